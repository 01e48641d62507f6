/*
 * Builds a TrueType file from loose tables: a header, a directory in ascending order of tags,
 * which the map provides, and the padded tables. The checksum of the whole goes into "head" last,
 * as it covers all the rest.
 */
#include "host/fonts/true_type_file.h"

#include <QDataStream>
#include <QIODevice>
#include <QtEndian>

#include <bit>

namespace host {
namespace {

constexpr quint32 kHeadTag = 0x68656164;

// The size must be a multiple of four, or the last read passes the end. The sum wraps at 32 bits,
// as the format wants.
quint32 Checksum(const QByteArray& padded)
{
    quint32 sum = 0;
    for (qsizetype at = 0; at < padded.size(); at += sizeof sum)
        sum += qFromBigEndian<quint32>(padded.constData() + at);
    return sum;
}

} // namespace

QByteArray JoinTrueTypeTables(std::map<quint32, QByteArray> tables)
{
    constexpr quint32 kVersion = 0x00010000;
    constexpr quint32 kChecksumOfFile = 0xB1B0AFBA;
    constexpr qsizetype kHeaderSize = 12;
    constexpr qsizetype kEntrySize = 16;
    constexpr qsizetype kAdjustmentInHead = 8;

    // Both the checksum of "head" and that of the file are taken with zero in this field.
    tables[kHeadTag].replace(kAdjustmentInHead, sizeof(quint32), QByteArray(sizeof(quint32), '\0'));
    const auto count = static_cast<quint16>(tables.size());
    // With 10 tables this is 8, and the three search fields become 128, 3 and 32.
    const quint16 searched = std::bit_floor(count);
    QByteArray file;
    QDataStream directory(&file, QIODevice::WriteOnly);
    directory << kVersion << count << quint16(searched * kEntrySize) << quint16(std::countr_zero(searched))
              << quint16((count - searched) * kEntrySize);

    QByteArray body;
    qsizetype headOffset = 0;
    for (const auto& [tag, table] : tables) {
        const qsizetype offset = kHeaderSize + count * kEntrySize + body.size();
        // A table of 5 bytes takes up 8, while its directory entry still says 5.
        const QByteArray padded = table.leftJustified((table.size() + 3) / 4 * 4, '\0');
        directory << tag << Checksum(padded) << quint32(offset) << quint32(table.size());
        body += padded;
        if (tag == kHeadTag)
            headOffset = offset;
    }
    file += body;
    qToBigEndian(kChecksumOfFile - Checksum(file), file.data() + headOffset + kAdjustmentInHead);
    return file;
}

} // namespace host
