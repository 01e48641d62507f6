#include "plugin/model/builders.h"
#include "plugin/platform/frames.h"
#include "plugin/platform/message_box.h"
#include "plugin/util/cos_access.h"

#include <algorithm>

namespace {

/// The data of a new stream, open for reading. An external source has none.
class DataReader {
public:
    explicit DataReader(const STREAMPARAMS& params)
    {
        if (params.m_nSource == SOURCE_FILE) {
            m_file.reset(AcroSupport::OpenFile(nullptr, NewHostPath(params.m_strPath).get()));
            m_stream.reset(AcroSupport::OpenFileStream(m_file.get()));
        } else if (params.m_nSource == SOURCE_LOCAL) {
            m_bytes = params.m_data ? *params.m_data : MakeStringBytes(params, NarrowEncoding::Host);
            m_stream.reset(AcroSupport::OpenMemoryStream(BytesOf(m_bytes)));
        }
    }

    StreamRef Stream() const { return m_stream.get(); }

private:
    QByteArray m_bytes;
    OwnedFile m_file;
    OwnedStream m_stream; ///< Last, so that it is closed before what it reads.
};

/// The null object for no filter.
CosObj NewFilterName(CosDoc doc, const FILTERSLOT& slot)
{
    if (slot.m_nFilter == Filter::None || slot.m_strFilter == "None")
        return Cos::NewNull();
    return Cos::NewName(doc, Placement::Direct, AtomOf(slot.m_strFilter));
}

/// The null object for no parameters.
CosObj NewDecodeParmsDict(CosDoc doc, const FILTERSLOT& slot)
{
    const bool keepsParams = !slot.m_keptParams.empty() && slot.m_strFilter == slot.m_strParamsFilter;
    if (slot.m_params.empty() && !keepsParams)
        return Cos::NewNull();

    const CosObj dict = Cos::NewDict(doc, Placement::Direct, 0);
    if (keepsParams) {
        for (const auto& [key, value] : slot.m_keptParams)
            Cos::DictPut(dict, key, Cos::IsIndirect(value) ? value : Cos::CopyAs(value, Placement::Direct));
    }
    for (const FILTERPARAMS& param : slot.m_params) {
        Cos::DictPut(dict, AtomOf(param.m_strName),
                     param.m_nType == ParamType::Integer
                         ? Cos::NewInteger(doc, Placement::Direct, param.m_nValue)
                         : Cos::NewBoolean(doc, Placement::Direct, param.m_nValue != 0));
    }
    return dict;
}

/// One object for each of the record's slots that names a filter, in an array when there are several slots.
/// The null object when all of them are null.
CosObj NewPerFilter(CosDoc doc, const STREAMPARAMS& params, const FilterSlots& filterSlots,
                    CosObj (*make)(CosDoc, const FILTERSLOT&))
{
    std::vector<CosObj> items;
    for (int i = 0; i < params.m_nFilters; ++i) {
        if (!IsNull(NewFilterName(doc, params.m_decode[i])))
            items.push_back(make(doc, filterSlots[i]));
    }
    if (std::ranges::all_of(items, IsNull))
        return Cos::NewNull();
    if (params.m_nFilters == 1)
        return items.front();
    const CosObj array = Cos::NewArray(doc, Placement::Direct, params.m_nFilters);
    for (const CosObj item : items)
        Cos::ArrayPut(array, Cos::ArrayLength(array), item);
    return array;
}

CosObj NewFileSpecString(CosDoc doc, const QString& path)
{
    const FileSpec spec = PDModel::FileSpecFromPath(PDModel::DocOfCosDoc(doc), nullptr, NewHostPath(path).get());
    return PDModel::CosObjOfFileSpec(spec);
}

/// The null object takes the entry out.
void SetEntry(CosObj dict, std::string_view key, CosObj value)
{
    if (IsNull(value))
        Cos::DictRemove(dict, AtomOf(key));
    else
        PutEntry(dict, key, value);
}

void SetNameEntry(CosDoc doc, CosObj dict, std::string_view key, const QString& name)
{
    if (name != FromHostEncoding(NameOf(EntryOf(dict, key))))
        SetEntry(dict, key, name.isEmpty() ? Cos::NewNull() : Cos::NewName(doc, Placement::Direct, AtomOf(name)));
}

CosObj NewAttributes(CosDoc doc, const STREAMPARAMS& params)
{
    const CosObj dict = IsA(params.m_streamDict, CosType::Dict)
                            ? Cos::Copy(params.m_streamDict, doc, CopyDepth::ShareIndirect)
                            : Cos::NewDict(doc, Placement::Direct, 0);
    SetNameEntry(doc, dict, "Type", params.m_strType);
    SetNameEntry(doc, dict, "Subtype", params.m_strSubtype);
    for (const char* key : {"Filter", "FFilter", "DecodeParms", "FDecodeParms", "DL", "Length"})
        Cos::DictRemove(dict, AtomOf(key));

    // A file specification says more than its path, so it stays for as long as the path does.
    const bool external = params.m_nSource == SOURCE_EXTERNAL;
    if (!external)
        Cos::DictRemove(dict, AtomOf("F"));
    else if (ExternalFileOf(dict) != params.m_strPath)
        PutEntry(dict, "F", NewFileSpecString(doc, params.m_strPath));

    SetEntry(dict, external ? "FFilter" : "Filter", NewPerFilter(doc, params, params.m_decode, NewFilterName));
    SetEntry(dict, external ? "FDecodeParms" : "DecodeParms",
             NewPerFilter(doc, params, params.m_decode, NewDecodeParmsDict));
    return dict;
}

} // namespace

std::optional<CosObj> CreateStreamObject(CosDoc doc, const STREAMPARAMS& params)
{
    QString failure = "Object Creation Failed\n\n";
    if (params.m_bTooManyFilters) {
        AfxMessageBox(failure + "The stream has more than six filters.", MessageIcon::Stop);
        return std::nullopt;
    }

    std::optional<CosObj> stream;
    const std::optional<HostError> error = Attempt([&] {
        const DataReader data(params);
        const CosObj attributes = NewAttributes(doc, params);
        const bool encode = params.m_bSourceDecoded && params.m_nSource != SOURCE_EXTERNAL;
        const CosObj encodeParams = NewPerFilter(doc, params, params.m_encode, NewDecodeParmsDict);
        failure = "StreamCreation Failed\n\n";
        stream = Cos::NewStream(doc, data.Stream(), encode ? SourceData::Decoded : SourceData::Encoded, attributes,
                                encodeParams);
    });
    if (error)
        AfxMessageBox(failure + error->Text(), MessageIcon::Stop);
    return stream;
}
