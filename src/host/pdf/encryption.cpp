#include "host/pdf/encryption.h"

#include "host/pdf/document.h"
#include "host/pdf/objects.h"
#include "host/pdf/streams.h"

namespace host {
namespace {

using CryptPtr = Owned<pdf_crypt, pdf_drop_crypt>;

constexpr int kFirstVersionWithCryptFilters = 4;
constexpr std::size_t kKeySize = 32;

pdf_obj* EncryptionDict(pdf_document* pdf)
{
    return pdf_dict_get(Context(), pdf_trailer(Context(), pdf), PDF_NAME(Encrypt));
}

bool HasCryptFilters(pdf_document* pdf)
{
    return pdf->crypt != nullptr && pdf_crypt_version(Context(), pdf->crypt) >= kFirstVersionWithCryptFilters;
}

/// Whether the default filter under this key, /StmF or /StrF, leaves the data in the clear.
bool IsIdentityByDefault(pdf_document* pdf, pdf_obj* key)
{
    pdf_obj* filter = pdf_resolve_indirect(Context(), pdf_dict_get(Context(), EncryptionDict(pdf), key));
    return HasCryptFilters(pdf) && (filter == PDF_NULL || filter == PDF_NAME(Identity));
}

/// An embedded file without a crypt filter of its own comes under /EFF, which MuPDF does not know.
pdf_obj* EmbeddedFileFilter(pdf_document* pdf)
{
    pdf_obj* filter = pdf_resolve_indirect(Context(), pdf_dict_gets(Context(), EncryptionDict(pdf), "EFF"));
    return HasCryptFilters(pdf) && pdf_is_name(Context(), filter) ? filter : PDF_NULL;
}

/// The name of the stream's crypt filter, or the null object for the document's default.
pdf_obj* CryptFilterOf(const Document& document, pdf_obj* dict)
{
    fz_context* ctx = Context();
    pdf_document* pdf = document.Pdf();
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
    if (pdf_obj* filter = EmbeddedFileFilter(pdf); type == PDF_NAME(EmbeddedFile) && filter != PDF_NULL)
        return filter;
    // Such a document was opened for its default being the identity, whatever its dictionary says by now.
    return document.HasKey() ? PDF_NULL : PDF_NAME(Identity);
}

/// MuPDF encrypts everything with the filter for strings. This is the document's cipher with another in its place.
CryptPtr CipherWith(pdf_document* pdf, pdf_obj* filter)
{
    const ObjPtr encrypt = ShallowCopy(EncryptionDict(pdf));
    return CryptPtr(Call([&](fz_context* ctx) {
        pdf_dict_put(ctx, encrypt.get(), PDF_NAME(StrF),
                     filter != PDF_NULL ? filter : pdf_dict_get(ctx, encrypt.get(), PDF_NAME(StmF)));
        pdf_crypt* cipher = pdf_new_crypt(ctx, encrypt.get(), pdf_dict_get(ctx, pdf_trailer(ctx, pdf), PDF_NAME(ID)));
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

bool EncryptsOnlyChosenStreams(pdf_document* pdf)
{
    return IsIdentityByDefault(pdf, PDF_NAME(StmF)) && IsIdentityByDefault(pdf, PDF_NAME(StrF));
}

std::string EncryptString(pdf_document* pdf, ObjectId owner, std::string_view bytes)
{
    return pdf->crypt != nullptr ? Encrypt(pdf->crypt, owner, bytes) : std::string(bytes);
}

std::string EncryptStream(const Document& document, ObjectId owner, pdf_obj* dict, std::string_view bytes)
{
    pdf_document* pdf = document.Pdf();
    pdf_obj* filter = CryptFilterOf(document, dict);
    if (filter == PDF_NAME(Identity))
        return std::string(bytes);
    // Without the key, the default filter is the identity: what comes here has a filter of its own.
    if (!document.HasKey())
        throw Error(
            ErrorCode::CannotEncode,
            QString("Stream %1 cannot be encrypted: the document was opened without its password.").arg(owner.number));
    if (pdf_crypt_version(Context(), pdf->crypt) < kFirstVersionWithCryptFilters)
        return Encrypt(pdf->crypt, owner, bytes);
    return Encrypt(CipherWith(pdf, filter).get(), owner, bytes);
}

StreamPtr DecryptStream(const Document& document, ObjectId owner, pdf_obj* dict, StreamPtr stored)
{
    pdf_document* pdf = document.Pdf();
    pdf_obj* filter = CryptFilterOf(document, dict);
    if (filter == PDF_NAME(Identity))
        return stored;
    if (!document.HasKey())
        throw Error(
            ErrorCode::DamagedStream,
            QString("Stream %1 is encrypted, and the document was opened without its password.").arg(owner.number));
    const auto open = [&](fz_context* ctx) {
        if (filter == PDF_NULL)
            return pdf_open_crypt(ctx, stored.get(), pdf->crypt, owner.number, owner.generation);
        return pdf_open_crypt_with_filter(ctx, stored.get(), pdf->crypt, filter, owner.number, owner.generation);
    };
    return StreamPtr(Call(open, ErrorCode::DamagedStream));
}

} // namespace host
