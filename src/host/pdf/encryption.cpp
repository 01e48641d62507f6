#include "host/pdf/encryption.h"

#include "host/pdf/objects.h"
#include "host/pdf/streams.h"

namespace host {
namespace {

using CryptPtr = Owned<pdf_crypt, pdf_drop_crypt>;

constexpr int kFirstVersionWithCryptFilters = 4;
constexpr std::size_t kKeySize = 32;

/// The name of the stream's crypt filter, or the null object for the document's default.
pdf_obj* CryptFilterOf(pdf_document* pdf, pdf_obj* dict)
{
    fz_context* ctx = Context();
    if (pdf->crypt == nullptr)
        return PDF_NAME(Identity);
    for (const StreamFilter& filter : FiltersOf(dict)) {
        if (filter.name == PDF_NAME(Crypt)) {
            pdf_obj* name = pdf_resolve_indirect(ctx, pdf_dict_get(ctx, filter.params, PDF_NAME(Name)));
            return pdf_is_name(ctx, name) ? name : PDF_NAME(Identity);
        }
    }
    pdf_obj* type = pdf_resolve_indirect(ctx, pdf_dict_get(ctx, dict, PDF_NAME(Type)));
    if (type == PDF_NAME(XRef) || (type == PDF_NAME(Metadata) && !pdf_crypt_encrypt_metadata(ctx, pdf->crypt)))
        return PDF_NAME(Identity);
    return PDF_NULL;
}

/// MuPDF encrypts everything with the filter for strings. This is the document's cipher with another in its place.
CryptPtr CipherWith(pdf_document* pdf, pdf_obj* filter)
{
    pdf_obj* trailer = pdf_trailer(Context(), pdf);
    const ObjPtr encrypt = ShallowCopy(pdf_dict_get(Context(), trailer, PDF_NAME(Encrypt)));
    return CryptPtr(Call([&](fz_context* ctx) {
        pdf_dict_put(ctx, encrypt.get(), PDF_NAME(StrF),
                     filter != PDF_NULL ? filter : pdf_dict_get(ctx, encrypt.get(), PDF_NAME(StmF)));
        pdf_crypt* cipher = pdf_new_crypt(ctx, encrypt.get(), pdf_dict_get(ctx, trailer, PDF_NAME(ID)));
        std::copy_n(pdf_crypt_key(ctx, pdf->crypt), kKeySize, pdf_crypt_key(ctx, cipher));
        return cipher;
    }));
}

std::string Encrypt(pdf_crypt* cipher, ObjectId owner, std::string_view bytes)
{
    // Room for an initialisation vector and a block of padding, so that appending cannot throw through MuPDF.
    constexpr std::size_t kLargestGrowth = 32;
    std::string encrypted;
    encrypted.reserve(bytes.size() + kLargestGrowth);
    const auto append = [](fz_context*, void* target, const unsigned char* data, std::size_t size) {
        static_cast<std::string*>(target)->append(reinterpret_cast<const char*>(data), size);
    };
    Call([&](fz_context* ctx) {
        pdf_encrypt_data(ctx, cipher, owner.number, owner.generation, append, &encrypted,
                         reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    });
    return encrypted;
}

} // namespace

std::string EncryptString(pdf_document* pdf, ObjectId owner, std::string_view bytes)
{
    return pdf->crypt != nullptr ? Encrypt(pdf->crypt, owner, bytes) : std::string(bytes);
}

std::string EncryptStream(pdf_document* pdf, ObjectId owner, pdf_obj* dict, std::string_view bytes)
{
    pdf_obj* filter = CryptFilterOf(pdf, dict);
    if (filter == PDF_NAME(Identity))
        return std::string(bytes);
    if (pdf_crypt_version(Context(), pdf->crypt) < kFirstVersionWithCryptFilters)
        return Encrypt(pdf->crypt, owner, bytes);
    return Encrypt(CipherWith(pdf, filter).get(), owner, bytes);
}

StreamPtr DecryptStream(pdf_document* pdf, ObjectId owner, pdf_obj* dict, StreamPtr stored)
{
    pdf_obj* filter = CryptFilterOf(pdf, dict);
    if (filter == PDF_NAME(Identity))
        return stored;
    const auto open = [&](fz_context* ctx) {
        if (filter == PDF_NULL)
            return pdf_open_crypt(ctx, stored.get(), pdf->crypt, owner.number, owner.generation);
        return pdf_open_crypt_with_filter(ctx, stored.get(), pdf->crypt, filter, owner.number, owner.generation);
    };
    return StreamPtr(Call(open, ErrorCode::DamagedStream));
}

} // namespace host
