/*
 * Cuts a Type 1 font file into the three parts whose lengths a PDF states for an embedded one.
 * Segment headers go first, since they would otherwise lie within the parts; then the "eexec"
 * keyword and the closing zeros mark the two cuts.
 */
#include "host/fonts/type1_file.h"

#include <QtEndian>

#include <cctype>

namespace host {
namespace {

constexpr char kSegmentMarker = '\x80';
constexpr qsizetype kSegmentHeaderSize = 6;
constexpr qsizetype kSegmentLengthOffset = 2;
constexpr int kTrailerZeros = 512;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

QByteArray WithoutSegmentHeaders(const QByteArray& file)
{
    if (!file.startsWith(kSegmentMarker))
        return file;
    QByteArray joined;
    // A header is the marker, a type byte and a length of four bytes. The closing segment has no
    // length, so it is too short to be read as another header. A length beyond the end yields what
    // is left and ends the loop.
    for (qsizetype at = 0; at + kSegmentHeaderSize <= file.size() && file[at] == kSegmentMarker;) {
        const qsizetype length = qFromLittleEndian<quint32>(file.constData() + at + kSegmentLengthOffset);
        joined += file.mid(at + kSegmentHeaderSize, length);
        at += kSegmentHeaderSize + length;
    }
    return joined;
}

/// The zeros are counted, because the encrypted part may itself end in one.
qsizetype StartOfTrailer(const QByteArray& font, qsizetype encryptedStart)
{
    qsizetype start = font.lastIndexOf("cleartomark");
    // Without a "cleartomark" after the keyword the trailer is empty.
    if (start < encryptedStart)
        return font.size();
    int zeros = 0;
    // Goes backwards and moves the start only at a zero, so blanks before the first zero stay with
    // the encrypted part. The keyword stops the scan at the latest.
    for (qsizetype at = start - 1; zeros < kTrailerZeros && (font[at] == '0' || IsBlank(font[at])); --at) {
        if (font[at] == '0') {
            start = at;
            ++zeros;
        }
    }
    return std::max(start, encryptedStart);
}

/// The format promises that binary data does not begin with four hexadecimal digits.
bool IsHexadecimal(const QByteArray& encrypted)
{
    return std::ranges::all_of(encrypted.left(4), [](unsigned char c) { return std::isxdigit(c) != 0; });
}

} // namespace

std::optional<EmbeddableProgram> SplitType1File(const QByteArray& file)
{
    const QByteArray font = WithoutSegmentHeaders(file);
    const QByteArray keyword = "currentfile eexec";
    qsizetype encryptedStart = font.indexOf(keyword);
    if (encryptedStart < 0)
        return std::nullopt;
    encryptedStart += keyword.size();
    while (encryptedStart < font.size() && IsBlank(font[encryptedStart]))
        ++encryptedStart;

    const QByteArray clearText = font.left(encryptedStart);
    const QByteArray trailer = font.mid(StartOfTrailer(font, encryptedStart));
    QByteArray encrypted = font.mid(encryptedStart).chopped(trailer.size());
    // fromHex() skips line breaks. The lengths below are taken after it, so they count binary
    // bytes.
    if (IsHexadecimal(encrypted))
        encrypted = QByteArray::fromHex(encrypted);
    return EmbeddableProgram{clearText + encrypted + trailer, {clearText.size(), encrypted.size(), trailer.size()}};
}

} // namespace host
