#include "plugin/model/scalar_nodes.h"

#include "plugin/model/cos_values.h"
#include "plugin/platform/frames.h"
#include "plugin/util/cos_utils.h"
#include "plugin/util/hex.h"
#include "plugin/util/locale_names.h"
#include "plugin/util/text.h"

namespace {

constexpr Capabilities kValueCapabilities = NODE_CAN_COPY | NODE_CAN_DELETE | NODE_CAN_MODIFY;

/// Makes up, at five decimals, for a fixed number that lies just below the decimal it stands for.
constexpr double kFixedBias = 0.000004;

/// From the lowest bit upwards.
constexpr std::array kAnnotFlagNames = {"Invisible", "Hidden",   "Printable", "NoZoom",      "NoRotate",
                                        "NoView",    "ReadOnly", "Locked",    "ToggleNoView"};

template <std::invocable Reader>
QString TextOrNull(Reader read)
{
    return AttemptOr(QStringLiteral("NULL"), read);
}

QString DescribeEncoding(const CosStringText& string)
{
    if (!string.isUnicode)
        return "\r\nEncoding:  PDFText";

    QString lines = "\r\nEncoding:  Unicode";
    if (string.country != 0)
        lines += Format("\r\n   Country: %s", CountryName(string.country));
    if (string.language != 0)
        lines += Format("\r\n   Language: %s", LanguageName(string.language));
    if (string.script != Script::Roman)
        lines += Format("\r\n   Script: %s", ScriptName(string.script));
    return lines;
}

} // namespace

CPDFNodeNull::CPDFNodeNull(CosObj object, CPDFNodeCos* parent, const QString& key)
    : CPDFNodeCos(object, parent, key, NODE_IMAGE_NONE, NODE_CAN_DELETE)
{
}

CPDFNodeUnknown::CPDFNodeUnknown(CosObj object, CPDFNodeCos* parent, const QString& key)
    : CPDFNodeCos(object, parent, key, NODE_IMAGE_NONE, NODE_CAN_DELETE)
{
}

QString CPDFNodeUnknown::GetInfoText() const
{
    return m_explanation.isEmpty() ? CPDFNodeCos::GetInfoText() : m_explanation;
}

CPDFNodeBool::CPDFNodeBool(CosObj object, CPDFNodeCos* parent, const QString& key)
    : CPDFNodeCos(object, parent, key, NODE_IMAGE_BOOL, kValueCapabilities)
{
}

QString CPDFNodeBool::GetValueText() const
{
    QString text = "NULL";
    AlertOnError([&] { text = Cos::BooleanValue(GetCosObj()) ? "TRUE" : "FALSE"; });
    return text;
}

CPDFNodeInteger::CPDFNodeInteger(CosObj object, CPDFNodeCos* parent, const QString& key)
    : CPDFNodeCos(object, parent, key, NODE_IMAGE_INTEGER, kValueCapabilities)
{
}

QString CPDFNodeInteger::GetValueText() const
{
    return TextOrNull([this] {
        if (QString spelling = GetNumberSpelling(GetCosObj()); !spelling.isEmpty())
            return spelling;
        const std::int32_t value = Cos::IntegerValue(GetCosObj());
        return IsHexMode() ? Format("0x%04X", static_cast<std::uint32_t>(value)) : QString::number(value);
    });
}

CPDFNodeAnnotFlags::CPDFNodeAnnotFlags(CosObj object, CPDFNodeCos* parent, const QString& key)
    : CPDFNodeInteger(object, parent, key)
{
    SetCapabilities(NODE_CAN_COPY | NODE_CAN_MODIFY);
    SetHexMode(true);
}

QString CPDFNodeAnnotFlags::GetInfoText() const
{
    const std::int32_t flags = Cos::IntegerValue(GetCosObj());
    QString text = CPDFNodeInteger::GetInfoText() + "\r\n\r\nActive Flags:";
    for (int bit = 1; const char* const name : kAnnotFlagNames) {
        text += Format("\r\n(0x%04x) %s: %s", bit, name, (flags & bit) != 0 ? "**TRUE**" : "FALSE");
        bit <<= 1;
    }
    return text;
}

CPDFNodeFixed::CPDFNodeFixed(CosObj object, CPDFNodeCos* parent, const QString& key)
    : CPDFNodeCos(object, parent, key, NODE_IMAGE_FIXED, kValueCapabilities)
{
}

QString CPDFNodeFixed::GetValueText() const
{
    return TextOrNull([this] {
        if (QString spelling = GetNumberSpelling(GetCosObj()); !spelling.isEmpty())
            return spelling;
        return Format("%.5f", AcroSupport::FixedToFloat(Cos::FixedValue(GetCosObj())) + kFixedBias);
    });
}

CPDFNodeName::CPDFNodeName(CosObj object, CPDFNodeCos* parent, const QString& key)
    : CPDFNodeCos(object, parent, key, NODE_IMAGE_NAME, kValueCapabilities)
{
}

QString CPDFNodeName::GetValueText() const
{
    return TextOrNull([this] { return TextOf(Cos::NameValue(GetCosObj())); });
}

CPDFNodeString::CPDFNodeString(CosObj object, CPDFNodeCos* parent, const QString& key)
    : CPDFNodeCos(object, parent, key, NODE_IMAGE_STRING, kValueCapabilities)
{
}

QString CPDFNodeString::GetValueText() const
{
    return TextOrNull([this] {
        std::string_view bytes = Cos::StringValue(GetCosObj());
        if (!IsHexMode())
            return PdfTextToCString(bytes);
        if (bytes.starts_with(kUnicodeMark))
            bytes.remove_prefix(kUnicodeMark.size());
        return BytesToHexDump(bytes).text;
    });
}

QString CPDFNodeString::GetInfoText() const
{
    const auto length = static_cast<int>(Cos::StringValue(GetCosObj()).size());
    return GetInfoHeader() + Format("\r\nLength = %d Bytes", length) + DescribeEncoding(GetCosStringText(GetCosObj()))
           + "\r\n\r\nValue = " + GetValueText();
}

bool CPDFNodeString::IsHexMode() const
{
    return AttemptOr(false, [this] { return Cos::HasHexForm(GetCosObj()); });
}

void CPDFNodeString::SetHexMode(bool on)
{
    Cos::SetHexForm(GetCosObj(), on);
}
