#include "plugin/model/stream_params.h"

#include "plugin/platform/frames.h"
#include "plugin/util/cos_access.h"
#include "plugin/util/text.h"

namespace {

std::int32_t NumberOf(CosObj dict, std::string_view key)
{
    const CosObj value = EntryOf(dict, key);
    return IsA(value, CosType::Integer) || IsA(value, CosType::Fixed) ? Cos::IntegerValue(value) : 0;
}

void ReadImageFacts(CosObj dict, STREAMPARAMS& params)
{
    params.m_nWidth = NumberOf(dict, "Width");
    params.m_nHeight = NumberOf(dict, "Height");
    params.m_nBitsPerComponent = NumberOf(dict, "BitsPerComponent");
    const CosObj colorSpace = EntryOf(dict, "ColorSpace");
    const ColorFamily family = ColorSpaceCode(FamilyNameOf(colorSpace));
    if (IsA(colorSpace, CosType::Name) || family == ColorFamily::Indexed)
        params.m_nColorSpace = family;
}

void AddDecodeParam(CosObj key, CosObj value, FILTERSLOT& slot)
{
    const Atom name = Cos::NameValue(key);
    if (IsA(value, CosType::Integer))
        slot.m_params.push_back({TextOf(name), ParamType::Integer, Cos::IntegerValue(value)});
    else if (IsA(value, CosType::Boolean))
        slot.m_params.push_back({TextOf(name), ParamType::Boolean, Cos::BooleanValue(value)});
    else
        slot.m_keptParams.push_back({name, value});
}

FILTERSLOT ReadFilterSlot(CosObj filter, CosObj decodeParms)
{
    FILTERSLOT slot;
    slot.SetName(FromHostEncoding(NameOf(filter)));
    slot.m_strParamsFilter = slot.m_strFilter;
    if (IsA(decodeParms, CosType::Dict))
        ForEachEntry(decodeParms, [&](CosObj key, CosObj value) { AddDecodeParam(key, value, slot); });
    return slot;
}

/// A single filter, and its parameters, may each be written with or without an array around them.
std::int32_t CountOf(CosObj oneOrMany)
{
    return IsA(oneOrMany, CosType::Array) ? Cos::ArrayLength(oneOrMany) : IsA(oneOrMany, CosType::Name);
}

CosObj ItemOf(CosObj oneOrMany, int index, int count)
{
    return count == 1 && !IsA(oneOrMany, CosType::Array) ? oneOrMany : ElementOf(oneOrMany, index);
}

void ReadFilters(CosObj dict, STREAMPARAMS& params)
{
    const bool external = params.m_nSource == SOURCE_EXTERNAL;
    const CosObj filters = EntryOf(dict, external ? "FFilter" : "Filter");
    const CosObj decodeParms = EntryOf(dict, external ? "FDecodeParms" : "DecodeParms");
    const std::int32_t count = CountOf(filters);
    params.m_nFilters = std::min(count, kMaxFilters);
    params.m_bTooManyFilters = count > kMaxFilters;
    params.m_bSourceDecoded = !external || count == 0;
    for (int i = 0; i < params.m_nFilters; ++i) {
        params.m_decode[i] = ReadFilterSlot(ItemOf(filters, i, count), ItemOf(decodeParms, i, count));
        params.m_encode[i] = SeedEncodeSlot(params.m_decode[i], params);
    }
}

STREAMPARAMS ReadStreamParams(CosObj stream)
{
    const CosObj dict = Cos::CopyAs(Cos::StreamDict(stream), Placement::Direct);
    STREAMPARAMS params{.m_nType = ObjectKind::Stream, .m_streamDict = dict};
    params.m_strType = FromHostEncoding(NameOf(EntryOf(dict, "Type")));
    params.m_strSubtype = FromHostEncoding(NameOf(EntryOf(dict, "Subtype")));
    params.m_bImage = params.m_strSubtype == "Image";
    params.m_bForm = params.m_strSubtype == "Form" || NumberOf(dict, "PatternType") != 0;
    if (params.m_bImage)
        ReadImageFacts(dict, params);
    if (const std::optional<QString> path = ExternalFileOf(dict)) {
        params.m_nSource = SOURCE_EXTERNAL;
        params.m_strPath = *path;
    }
    ReadFilters(dict, params);
    return params;
}

} // namespace

std::optional<STREAMPARAMS> GetStreamParams(CosObj stream)
{
    std::optional<STREAMPARAMS> params;
    AlertOnError([&] { params = ReadStreamParams(stream); });
    return params;
}

std::optional<QString> ExternalFileOf(CosObj streamDict)
{
    const CosObj file = EntryOf(streamDict, "F");
    if (!IsA(file, CosType::String) && !IsA(file, CosType::Dict))
        return std::nullopt;
    const FileSpec spec = PDModel::FileSpecFromCosObj(file);
    return PDModel::FileSpecIsValid(spec) ? TextOf(OwnedPath(PDModel::AcquireFileSpecPath(spec))) : QString();
}

FILTERSLOT SeedEncodeSlot(const FILTERSLOT& decode, const STREAMPARAMS& params)
{
    if (decode.m_nFilter == Filter::Unlisted)
        return {.m_nFilter = Filter::Unlisted, .m_strFilter = decode.m_strFilter};
    FILTERSLOT slot = SeedSlot(g_encodeParamDefaults, decode.m_nFilter);
    for (FILTERPARAMS& param : slot.m_params) {
        if (param.m_strName == "Colors")
            param.m_nValue = ColorSpaceComponents(params.m_nColorSpace);
        else if (param.m_strName == "Rows")
            param.m_nValue = params.m_nHeight;
        else if (param.m_strName == "Columns")
            param.m_nValue = params.m_nWidth;
    }
    return slot;
}

QString DataSourceText(const STREAMPARAMS& params)
{
    return Format(params.m_nSource == SOURCE_FILE ? "Data is loaded from a file: \r\n\r\n %s"
                                                  : "Data is stored in an external file: \r\n\r\n %s",
                  params.m_strPath);
}
