/*
 * Converts text one unit at a time, so the length stays the same both ways. The host encoding is
 * left to HostEncoding, while PDFDocEncoding uses a table built at compile time, indexed to widen
 * and searched to narrow.
 */
#include "host/core/encoding.h"

#include "hostapi/host_encoding.h"

namespace host {
namespace {

/// Latin-1, except for two runs of codes.
constexpr std::array<char16_t, 256> kPdfDocCharacters = [] {
    constexpr std::u16string_view kFrom0x18 = u"˘ˇˆ˙˝˛˚˜";
    constexpr std::u16string_view kFrom0x80 = u"•†‡…—–ƒ⁄‹›−‰„“”‘’‚™ﬁﬂŁŒŠŸŽıłœšž\x9F€";
    // The runs cover 0x18 to 0x1F and 0x80 to 0xA0, so a lost character would shift all those
    // after it.
    static_assert(kFrom0x18.size() == 8 && kFrom0x80.size() == 33);

    std::array<char16_t, 256> characters{};
    for (std::size_t code = 0; code < characters.size(); ++code)
        characters[code] = static_cast<char16_t>(code);
    std::ranges::copy(kFrom0x18, characters.begin() + 0x18);
    std::ranges::copy(kFrom0x80, characters.begin() + 0x80);
    return characters;
}();

} // namespace

QString FromHostEncoding(std::string_view text)
{
    QString wide(std::ssize(text), Qt::Uninitialized);
    std::ranges::transform(text, wide.begin(), HostEncoding::Widen);
    return wide;
}

std::string ToHostEncoding(QStringView text)
{
    std::string narrow(text.size(), '\0');
    std::ranges::transform(text, narrow.begin(),
                           [](QChar character) { return HostEncoding::Narrow(character.unicode()).value_or('?'); });
    return narrow;
}

char16_t WidenPdfDoc(char byte)
{
    // A char may be signed, and byte 0x80 would then be a negative index.
    return kPdfDocCharacters[static_cast<unsigned char>(byte)];
}

std::optional<char> NarrowPdfDoc(char16_t unit)
{
    // Most units stand for themselves and need no search. The others are searched for: the euro
    // sign gives byte 0xA0, while U+00A0, whose place it takes, gives nothing.
    if (unit < kPdfDocCharacters.size() && kPdfDocCharacters[unit] == unit)
        return static_cast<char>(unit);
    const auto* const found = std::ranges::find(kPdfDocCharacters, unit);
    if (found == kPdfDocCharacters.end())
        return std::nullopt;
    return static_cast<char>(found - kPdfDocCharacters.begin());
}

} // namespace host
