/*
 * Opens the data of a stream as stored, only decrypted, or fully decoded, and measures its stored
 * length. The bytes come from the entry's buffer when the data is new, and that buffer is not
 * encrypted; otherwise they come from the source file, as encrypted there. OpenUndecoded evens out
 * this difference, OpenDecoded puts one filter after another on top, and DataStream hands the
 * result to the caller. Most filters work only as they are read, so damage can show both on
 * opening and in a later Read.
 */
#include "host/pdf/streams.h"

#include "host/pdf/document.h"
#include "host/pdf/encryption.h"
#include "host/pdf/object_store.h"
#include "host/pdf/source_file.h"

namespace host {
namespace {

Error Damaged(int number, const QString& reason)
{
    return {ErrorCode::DamagedStream, QString("The data of stream %1 cannot be read (%2).").arg(number).arg(reason)};
}

// Turns a failure inside the filters into an exception. The first failure is kept, so each later
// Read throws it again instead of reporting a plain end of data.
class DataStream : public ReadStream {
public:
    DataStream(int number, StreamPtr source) : m_number(number), m_source(std::move(source)) {}

    std::size_t Read(std::span<char> buffer) override
    {
        // A filter that fails only ends its data early.
        const SwallowedErrors errors;
        auto* target = reinterpret_cast<unsigned char*>(buffer.data());
        const std::size_t count =
            Call([&](fz_context* ctx) { return fz_read(ctx, m_source.get(), target, buffer.size()); });
        if (!m_failure)
            m_failure = errors.Last();
        if (m_failure)
            throw Damaged(m_number, *m_failure);
        return count;
    }

private:
    int m_number;
    StreamPtr m_source;
    std::optional<QString> m_failure;
};

// The stream holds its own reference to the buffer, so callers may pass one that is about to go.
StreamPtr OpenBuffer(fz_buffer* buffer)
{
    return StreamPtr(Call([&](fz_context* ctx) { return fz_open_buffer(ctx, buffer); }));
}

// The entry is a copy, but its `obj` and `stm_buf` still belong to the document.
pdf_xref_entry LoadStream(Document& document, int number)
{
    const std::optional<pdf_xref_entry> entry = document.Objects().Load(number);
    if (!entry || !IsStream(*entry))
        throw Error(ErrorCode::WrongType, QString("Object %1 is not a stream.").arg(number));
    return *entry;
}

std::string EncryptNewData(Document& document, int number, const pdf_xref_entry& entry)
{
    return EncryptStream(document, {number, GenerationOf(entry)}, entry.obj, BytesOf(entry.stm_buf));
}

StreamPtr OpenUndecoded(Document& document, int number, bool asStored)
{
    pdf_document* pdf = document.Pdf();
    const pdf_xref_entry entry = LoadStream(document, number);
    // New data lies here in the clear, so it is the stored form that takes work: it has to be
    // encrypted first. For data from the file it is the other way round.
    if (entry.stm_buf != nullptr) {
        if (asStored && pdf->crypt != nullptr)
            return OpenBuffer(NewBuffer(EncryptNewData(document, number, entry)).get());
        return OpenBuffer(entry.stm_buf);
    }
    // Measured, since the declared length may be wrong, and the filter must stop where the data
    // does.
    const std::int64_t length = StoredLength(document, number);
    StreamPtr stored(Call([&](fz_context* ctx) { return fz_open_null_filter(ctx, pdf->file, length, entry.stm_ofs); }));
    // An empty stream lacks the initialisation vector that AES would ask for.
    if (asStored || length == 0)
        return stored;
    return DecryptStream(document, {number, GenerationOf(entry)}, entry.obj, std::move(stored));
}

/// MuPDF has no filter for it, only a loader of whole images.
StreamPtr DecodeJpx(fz_stream* encoded)
{
    const BufferPtr data(Call([&](fz_context* ctx) { return fz_read_all(ctx, encoded, 0); }));
    const PixmapPtr image(Call([&](fz_context* ctx) { return fz_load_jpx(ctx, data->data, data->len, nullptr); }));
    // The result is the bare samples, row after row: 50 rows with a stride of 300 bytes make 15000
    // bytes.
    const std::size_t size = static_cast<std::size_t>(image->stride) * image->h;
    return OpenBuffer(NewBuffer({reinterpret_cast<const char*>(image->samples), size}).get());
}

StreamPtr Decode(pdf_document* pdf, const StreamFilter& filter, StreamPtr encoded)
{
    // OpenUndecoded has already decrypted the data, before the first filter.
    if (filter.name == PDF_NAME(Crypt))
        return encoded;
    if (filter.name == PDF_NAME(JPXDecode))
        return DecodeJpx(encoded.get());

    // A dictionary with just this one filter lets MuPDF build a single step of the chain, so that
    // an error can name the filter at fault.
    const ObjPtr dict = Make([&](fz_context* ctx) { return pdf_new_dict(ctx, pdf, 2); });
    StreamPtr decoded(Call([&](fz_context* ctx) {
        // An entry that is no name goes in as /None, and so ends as an unknown filter below.
        pdf_dict_put(ctx, dict.get(), PDF_NAME(Filter), pdf_is_name(ctx, filter.name) ? filter.name : PDF_NAME(None));
        pdf_dict_put(ctx, dict.get(), PDF_NAME(DecodeParms), filter.params);
        return pdf_open_inline_stream(ctx, pdf, dict.get(), 0, encoded.get(), nullptr);
    }));
    // That is how MuPDF answers a filter that it does not know.
    if (decoded == encoded)
        throw Error(ErrorCode::DamagedStream, QString("unknown filter /%1").arg(pdf_to_name(Context(), filter.name)));
    return decoded;
}

// The filters apply in the order listed: for [/ASCII85Decode /FlateDecode] the text encoding is
// undone first, and its output is then inflated.
StreamPtr OpenDecoded(Document& document, int number)
{
    const std::vector<StreamFilter> filters = FiltersOf(LoadStream(document, number).obj);
    if (filters.size() > kLongestFilterChain)
        throw Damaged(number, "too many filters");
    StreamPtr data = OpenUndecoded(document, number, false);
    try {
        for (const StreamFilter& filter : filters)
            data = Decode(document.Pdf(), filter, std::move(data));
    } catch (const Error& error) {
        // Running out of memory says nothing about the stream, so it is not reported as damage.
        if (error.Code() == ErrorCode::NoMemory)
            throw;
        throw Damaged(number, error.Message());
    }
    return data;
}

// Only a string or a dictionary can be a file specification; a name under /F does not count.
bool NamesExternalFile(pdf_obj* dict)
{
    pdf_obj* file = pdf_dict_get(Context(), dict, PDF_NAME(F));
    return pdf_is_string(Context(), file) || pdf_is_dict(Context(), file);
}

} // namespace

// `stream` must be a reference, as its number is taken from it. Data kept in an external file
// reads as empty in every mode; OpenOwnData gives the bytes that the object itself holds.
std::unique_ptr<ReadStream> OpenStream(Document& document, pdf_obj* stream, StreamMode mode)
{
    const int number = pdf_to_num(Context(), stream);
    if (NamesExternalFile(LoadStream(document, number).obj))
        return std::make_unique<DataStream>(number, OpenBuffer(NewBuffer({}).get()));
    return OpenOwnData(document, number, mode);
}

std::unique_ptr<ReadStream> OpenOwnData(Document& document, int number, StreamMode mode)
{
    return std::make_unique<DataStream>(number, mode == StreamMode::Decoded
                                                    ? OpenDecoded(document, number)
                                                    : OpenUndecoded(document, number, mode == StreamMode::Stored));
}

std::int64_t StoredLength(Document& document, int number)
{
    const pdf_xref_entry entry = LoadStream(document, number);
    if (entry.stm_buf == nullptr)
        return MeasureStream(document.Pdf(), entry.stm_ofs, document.Objects().DeclaredLength(number));
    if (document.Pdf()->crypt == nullptr)
        return std::ssize(BytesOf(entry.stm_buf));
    // Encryption can change the size, so the data is encrypted just to be counted: under AES, 10
    // bytes become 32, a vector of 16 and one padded block.
    return std::ssize(EncryptNewData(document, number, entry));
}

std::vector<StreamFilter> FiltersOf(pdf_obj* streamDict)
{
    fz_context* ctx = Context();
    // Treats a single object as a list of one, so that /Filter and /DecodeParms can each be an
    // array or not. Past the end it gives null.
    const auto element = [&](pdf_obj* list, int index) {
        pdf_obj* single = index == 0 ? list : PDF_NULL;
        return pdf_resolve_indirect(ctx, pdf_is_array(ctx, list) ? pdf_array_get(ctx, list, index) : single);
    };
    pdf_obj* names = pdf_dict_get(ctx, streamDict, PDF_NAME(Filter));
    pdf_obj* params = pdf_dict_geta(ctx, streamDict, PDF_NAME(DecodeParms), PDF_NAME(DP));

    std::vector<StreamFilter> filters;
    // A single name has an array length of 0 and still needs one pass. Without any filter that
    // pass finds null, and the result is empty. A null in the array is skipped along with its
    // parameters, so the other pairs stay together.
    for (int i = 0; i < std::max(pdf_array_len(ctx, names), 1); ++i) {
        if (pdf_obj* name = element(names, i); name != PDF_NULL)
            filters.push_back({name, element(params, i)});
    }
    return filters;
}

} // namespace host
