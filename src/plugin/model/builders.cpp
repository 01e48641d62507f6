/*
 * Makes the COS object that a record asks for. CreateCosObject picks the branch by kind and hands
 * streams on to CreateStreamObject; strings go through NewCosString, which gets their bytes from
 * MakeStringBytes. There a hex dump, Unicode text and narrow text each take their own way.
 * CanEncode runs the narrow way and back again to learn whether a text survives it.
 */
#include "plugin/model/builders.h"

#include "plugin/model/cos_values.h"
#include "plugin/platform/message_box.h"
#include "plugin/util/hex.h"
#include "plugin/util/text.h"

namespace {

Placement PlacementOf(const STREAMPARAMS& params)
{
    return params.m_bIndirect ? Placement::Indirect : Placement::Direct;
}

QByteArray Narrow(const QString& text, NarrowEncoding encoding)
{
    if (encoding == NarrowEncoding::Host)
        return ToHostEncoding(text);
    return ToByteArray(ASExtra::PdfDocText(NewHostText(text).get()));
}

QByteArray UnicodeBytes(const STREAMPARAMS& params)
{
    const OwnedText text = NewHostText(params.m_strText);
    // The escape that names a language may leave out the country, but not the other way round.
    if (params.m_nLanguage == 0)
        return ToByteArray(kUnicodeMark) + ToByteArray(ASExtra::BigEndianText(text.get()));
    ASExtra::SetLanguage(text.get(), params.m_nLanguage);
    ASExtra::SetCountry(text.get(), params.m_nCountry);
    return ToByteArray(ASExtra::PdfText(text.get()));
}

std::optional<CosObj> FindObject(CosDoc doc, std::int32_t number)
{
    const CosObj object = Cos::ObjectByNumber(doc, number);
    // A number without an object is recognised by a result that is not indirect.
    if (Cos::IsIndirect(object))
        return object;
    AfxMessageBox("Not a valid Object#");
    return std::nullopt;
}

} // namespace

std::optional<CosObj> CreateCosObject(CosDoc doc, const STREAMPARAMS& params)
{
    const Placement placement = PlacementOf(params);
    // m_nValue has several uses: a size hint here, the value of an integer, the number of a
    // referenced object. Only the hint is clamped, so -5 becomes 0 for a dictionary but stays -5
    // as an integer.
    const std::int32_t sizeHint = std::max(params.m_nValue, 0);
    switch (params.m_nType) {
    // Leaves the switch for the null at the end, which ignores the placement.
    case ObjectKind::Null: break;
    case ObjectKind::Integer: return Cos::NewInteger(doc, placement, params.m_nValue);
    case ObjectKind::Fixed:
        return Cos::NewFixed(doc, placement, AcroSupport::FixedFromText(BytesOf(ToHostEncoding(params.m_strText))));
    case ObjectKind::Boolean: return Cos::NewBoolean(doc, placement, params.m_bValue);
    case ObjectKind::Name: return Cos::NewName(doc, placement, AtomOf(params.m_strText));
    case ObjectKind::String: return NewCosString(doc, params);
    case ObjectKind::Dict: return Cos::NewDict(doc, placement, sizeHint);
    case ObjectKind::Array: return Cos::NewArray(doc, placement, sizeHint);
    case ObjectKind::Stream: return CreateStreamObject(doc, params);
    case ObjectKind::Reference: return FindObject(doc, params.m_nValue);
    }
    return Cos::NewNull();
}

CosObj NewCosString(CosDoc doc, const STREAMPARAMS& params)
{
    const QByteArray bytes = MakeStringBytes(params, NarrowEncoding::PdfDoc);
    const CosObj string = Cos::NewString(doc, PlacementOf(params), BytesOf(bytes));
    Cos::SetHexForm(string, params.m_bHex);
    return string;
}

QByteArray MakeStringBytes(const STREAMPARAMS& params, NarrowEncoding encoding)
{
    // Hex goes first, and then the encoding, language and country play no part. With m_bUnicode
    // set, the dump "0041" gives the mark followed by the bytes 00 41.
    if (params.m_bHex)
        return ToByteArray(params.m_bUnicode ? kUnicodeMark : "") + HexDumpToBytes(params.m_strText);
    return params.m_bUnicode ? UnicodeBytes(params) : Narrow(params.m_strText, encoding);
}

bool CanEncode(const QString& text, NarrowEncoding encoding)
{
    // A character that was lost comes back as '?', so the texts differ; a '?' that was in the text
    // from the start does no harm.
    const QByteArray bytes = Narrow(text, encoding);
    return text == (encoding == NarrowEncoding::Host ? FromHostEncoding(bytes) : PdfTextToCString(BytesOf(bytes)));
}
