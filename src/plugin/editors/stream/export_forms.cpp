/*
 * Writes a stream's data to an open device as raw bytes, as hexadecimal text or as a script
 * holding an image's pixels. All forms end in WriteBytes, which takes a short write for a failure.
 * The larger forms go out piece by piece and stop at the first piece that fails; what was written
 * before stays in the device.
 */
#include "plugin/editors/stream/export_forms.h"

#include "plugin/platform/frames.h"
#include "plugin/util/cos_access.h"
#include "plugin/util/hex.h"
#include "plugin/util/text.h"

#include <QIODevice>
#include <QImage>

namespace {

constexpr std::size_t kBytesPerGroup = 8;
constexpr std::size_t kBytesPerWrite = 0x10000;
constexpr int kPixelsPerLine = 10;

// Starts by closing the string literal that WriteJavaScriptIcon leaves open after the last pixel.
// A byte is two digits, so ReadIconData(4) returns eight characters, one pixel.
constexpr const char* kIconReader = R"(";

var nBytePos = 0;
var nPixPos = 0; )"
                                    R"(
// Icon get data function.
function ReadIconData(nBytes)
{
    var nChars = nBytes + nBytes;
    var nStart = nBytePos;
    nBytePos += nChars;
    return strLongHexData.substring(nStart, nBytePos);
}
)";

QByteArray HexDigits(std::string_view bytes)
{
    return ToByteArray(bytes).toHex().toUpper();
}

QByteArray GroupedHexDigits(std::string_view bytes)
{
    QByteArrayList groups;
    // substr shortens the last group: 20 bytes give groups of 8, 8 and 4.
    for (std::size_t start = 0; start < bytes.size(); start += kBytesPerGroup)
        groups += HexDigits(bytes.substr(start, kBytesPerGroup));
    return groups.join("  ");
}

bool WriteText(QIODevice& file, QByteArray text)
{
    return WriteBytes(file, BytesOf(text.replace('\n', "\r\n")));
}

} // namespace

bool WriteBytes(QIODevice& file, std::string_view bytes)
{
    return file.write(bytes.data(), std::ssize(bytes)) == std::ssize(bytes);
}

bool CopyStreamBytes(QIODevice& file, CosObj stream, StreamMode mode)
{
    // Stays false when a host error ends the read, as the assignment is then not reached.
    bool whole = false;
    AlertOnError([&] { whole = ReadStreamPieces(stream, mode, std::bind_front(WriteBytes, std::ref(file))); });
    return whole;
}

bool WriteHexString(QIODevice& file, std::string_view bytes, const HexStringLayout& layout)
{
    // Unformatted pieces join without a break, so their size only bounds the text held at once. A
    // formatted line needs a positive bytesPerLine, or the loop would not advance.
    const std::size_t step = layout.formatted ? layout.bytesPerLine : kBytesPerWrite;
    for (std::size_t offset = 0; offset < bytes.size(); offset += step) {
        const std::string_view piece = bytes.substr(offset, step);
        QByteArray text = layout.formatted && offset > 0 ? "\r\n" : "";
        if (layout.addresses)
            text += HexAddressLabel(offset, bytes.size()).toLatin1();
        text += layout.formatted ? GroupedHexDigits(piece) : HexDigits(piece);
        if (!WriteBytes(file, BytesOf(text)))
            return false;
    }
    return true;
}

bool WriteJavaScriptIcon(QIODevice& file, const QImage& image, const ColorMask& mask)
{
    QByteArray text = "var strLongHexData = \n\"";
    std::int64_t count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x, ++count) {
            // The count runs on across rows: in an image 4 pixels wide, the first break comes
            // before x = 2, y = 2.
            if (count > 0 && count % kPixelsPerLine == 0)
                text += "\" +\n\"";
            const QRgb pixel = image.pixel(x, y);
            // A masked pixel keeps its colour and only gets alpha 00. The padding keeps every
            // pixel at eight digits, so opaque blue is FF0000FF.
            text += mask.MatchMaskColor(pixel) ? "00" : "FF";
            text += QByteArray::number(pixel & RGB_MASK, 16).toUpper().rightJustified(6, '0');
        }
        if (!WriteText(file, std::exchange(text, {})))
            return false;
    }
    const QString icon =
        Format("\n var oIconData = {read: ReadIconData, width: %d, height: %d};\n", image.width(), image.height());
    return WriteText(file, kIconReader + icon.toLatin1());
}
