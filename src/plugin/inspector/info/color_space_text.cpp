/*
 * Turns a colour space object into indented text, following the spaces it rests on. Describe
 * handles an array by writing its number, its family and the parameters of that family; a bare
 * name goes to DescribeName, which adds the Default space that stands in for a device space. Base
 * and alternate spaces pass through Nested, which creates a new Describer one level deeper with
 * its own indent. The resources and the depth travel along, so a lookup works at each level and
 * the recursion ends.
 */
#include "plugin/inspector/info/color_space_text.h"

#include "plugin/inspector/info/hit_resources.h"
#include "plugin/util/color_space.h"
#include "plugin/util/cos_access.h"
#include "plugin/util/text.h"

namespace {

constexpr qsizetype kNamesLineLength = 50;

QString ListColorants(CosObj colorSpace, const QString& indent)
{
    QString text = indent + "Names: (";
    qsizetype column = indent.size() + 5;
    for (const QString& name : ColorantNames(colorSpace)) {
        column += name.size();
        // The column counts the indent and the names, not the separators. With an indent of 3 it
        // starts at 8; three names of 20 characters take it to 28, 48 and 68, so the third one
        // starts a new line and the column becomes 3 + 20 = 23.
        if (column > kNamesLineLength) {
            text += '\n' + indent;
            column = indent.size() + name.size();
        }
        text += name + ", ";
    }
    return text + ')';
}

/// Describes one colour space, and leaves each that it rests on to another describer.
class Describer {
public:
    Describer(CosObj resources, const ColorSpaceStyle& style, int depth = 0)
        : m_resources(resources), m_style(style), m_indent2(style.indent + "   "), m_depth(depth)
    {
    }

    QString Describe(CosObj colorSpace) const;
    QString DescribeName(std::string_view family) const;

private:
    QString Heading(std::string_view family) const { return m_style.omitFamily ? "" : FromHostEncoding(family); }
    QString Nested(CosObj colorSpace, const QString& indent, bool skipDefault) const;
    QString Alternate(CosObj alternate, const QString& margin, const QString& indent, bool skipDefault) const;
    QString Parameters(CosObj array) const;
    QString DeviceNParameters(CosObj array) const;
    QString IndexedParameters(CosObj array) const;
    QString IccParameters(CosObj array) const;
    QString SeparationParameters(CosObj array) const;

    CosObj m_resources;
    ColorSpaceStyle m_style;
    QString m_indent2;
    int m_depth;
};

QString Describer::Describe(CosObj colorSpace) const
{
    if (IsA(colorSpace, CosType::Name))
        return DescribeName(NameOf(colorSpace));
    // Anything but a name or an array, the null object included, gives an empty text, so callers
    // may pass on an entry that is absent.
    if (!IsA(colorSpace, CosType::Array))
        return {};
    const bool numbered = m_style.showNumber && Cos::IsIndirect(colorSpace);
    const QString number = numbered ? Format(": (ID:%d) ", Cos::ObjectNumber(colorSpace)) : QString();
    return number + Heading(FamilyNameOf(colorSpace)) + Parameters(colorSpace);
}

QString Describer::DescribeName(std::string_view family) const
{
    const std::string_view key = DefaultColorSpaceKey(family);
    if (key.empty() || m_style.skipDefault)
        return Heading(family);

    const CosObj standIn = EntryOf(m_resources, key);
    const QString indent = m_indent2 + "     ";
    if (IsNull(standIn) || !Cos::IsIndirect(standIn))
        return Heading(family) + Nested(standIn, indent, true);
    return Heading(family) + '\n' + indent + "   " + FromHostEncoding(key) + Nested(standIn, indent + "     ", true);
}

QString Describer::Nested(CosObj colorSpace, const QString& indent, bool skipDefault) const
{
    // Colour spaces in a damaged document can refer to themselves, so the depth, which starts at 0
    // and grows by one per level, has to be checked before going on.
    if (m_depth == kMaxColorSpaceDepth)
        return "...";
    // The style is built anew, so omitFamily holds for the outermost space alone: a nested one
    // names its family and, when it is an indirect array, shows its number.
    return Describer(m_resources, {.indent = indent, .skipDefault = skipDefault}, m_depth + 1).Describe(colorSpace);
}

QString Describer::Alternate(CosObj alternate, const QString& margin, const QString& indent, bool skipDefault) const
{
    // An absent alternate leaves out the label and the line break too.
    return IsNull(alternate) ? QString() : '\n' + margin + "   Alternate: " + Nested(alternate, indent, skipDefault);
}

QString Describer::Parameters(CosObj array) const
{
    // Families without a case here, such as the device spaces, have nothing to add after the
    // heading.
    switch (ColorSpaceCode(FamilyNameOf(array))) {
    case ColorFamily::DeviceN: return DeviceNParameters(array);
    case ColorFamily::Indexed: return IndexedParameters(array);
    case ColorFamily::ICCBased: return IccParameters(array);
    case ColorFamily::Separation: return SeparationParameters(array);
    default: return {};
    }
}

QString Describer::DeviceNParameters(CosObj array) const
{
    QString text;
    if (const CosObj names = ElementOf(array, 1); IsA(names, CosType::Array))
        text = Format(" (%d Components)", Cos::ArrayLength(names)) + '\n' + ListColorants(array, m_indent2);
    return text + Alternate(ElementOf(array, 2), m_indent2, m_indent2, true);
}

QString Describer::IndexedParameters(CosObj array) const
{
    QString text;
    if (const CosObj highestIndex = ElementOf(array, 2); IsA(highestIndex, CosType::Integer))
        text = Format(" (%d Colors)\n      Base: ", Cos::IntegerValue(highestIndex));
    return text + Nested(ElementOf(array, 1), m_indent2, m_style.skipDefault);
}

QString Describer::IccParameters(CosObj array) const
{
    const CosObj alternate = EntryOf(ElementOf(array, 1), "Alternate");
    return Format(" (%d Components)", ComponentCountOf(array))
           + Alternate(alternate, m_style.indent + m_indent2, m_indent2, m_style.skipDefault);
}

QString Describer::SeparationParameters(CosObj array) const
{
    return '\n' + m_indent2 + "   Name: " + FromHostEncoding(NameOf(ElementOf(array, 1)))
           + Alternate(ElementOf(array, 2), m_indent2, m_indent2 + "   ", m_style.skipDefault);
}

} // namespace

QString DescribeColorSpace(CosObj colorSpace, CosObj resources, const ColorSpaceStyle& style)
{
    return Describer(resources, style).Describe(colorSpace);
}

QString DescribeColorSpaceByName(std::string_view family, CosObj resources, const ColorSpaceStyle& style)
{
    return Describer(resources, style).DescribeName(family);
}

QStringList ColorantNames(CosObj colorSpace)
{
    QStringList names;
    // A Separation space holds a single name in this place instead of an array, and so gives an
    // empty list. Elements that are not names are passed over.
    if (const CosObj array = ElementOf(colorSpace, 1); IsA(array, CosType::Array)) {
        ForEachEntry(array, [&](CosObj name, CosObj) {
            if (IsA(name, CosType::Name))
                names << FromHostEncoding(NameOf(name));
        });
    }
    return names;
}

int ComponentCountOf(CosObj colorSpace)
{
    return PDFEditRead::ComponentCount(PDFEditWrite::ColorSpaceFromCosObj(colorSpace));
}
