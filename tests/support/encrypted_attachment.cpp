/*
 * Encrypts one embedded file with AES-256 through MuPDF and writes the matching /Encrypt
 * dictionary, /ID and file specification into a PdfBuilder. A single pdf_crypt gives both the
 * ciphertext and the dictionary's hashes and wrapped keys, which is what makes them fit together.
 * The trailer and catalog entries are appended as text, so a second call on the same builder would
 * repeat /Encrypt and /Names.
 */
#include "support/encrypted_attachment.h"

#include "host/pdf/mupdf.h"

namespace {

using CryptPtr = host::Owned<pdf_crypt, pdf_drop_crypt>;

// In two's complement this sets every bit but the lowest two, which a /P value keeps at zero.
constexpr int kAllPermissions = -4;
// Sixteen characters. The array also holds a closing null, hence the "sizeof kFileId - 1" at each
// use.
constexpr char kFileId[] = "attachment only!";
// The sizes in an /Encrypt dictionary of AES-256.
constexpr qsizetype kHashSize = 48; ///< /O and /U
constexpr qsizetype kWrappedKeySize = 32; ///< /OE and /UE
constexpr qsizetype kPermissionsSize = 16;

QByteArray Hex(const unsigned char* bytes, qsizetype size)
{
    return '<' + QByteArray(reinterpret_cast<const char*>(bytes), size).toHex() + '>';
}

QByteArray Encrypt(pdf_crypt* crypt, const QByteArray& data)
{
    // The key of AES-256 does not depend on the object.
    QByteArray encrypted;
    // Appends, since the encrypted bytes may arrive in more than one piece.
    const auto append = [](fz_context*, void* target, const unsigned char* bytes, std::size_t size) {
        static_cast<QByteArray*>(target)->append(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(size));
    };
    host::Call([&](fz_context* ctx) {
        pdf_encrypt_data(ctx, crypt, 0, 0, append, &encrypted, reinterpret_cast<const unsigned char*>(data.data()),
                         data.size());
    });
    return encrypted;
}

} // namespace

EncryptedAttachment AddEncryptedAttachment(PdfBuilder& pdf, const QByteArray& data, const AttachmentEncryption& how)
{
    const host::ObjPtr ids = host::Make([](fz_context* ctx) { return pdf_new_array(ctx, nullptr, 2); });
    host::Call([&](fz_context* ctx) {
        pdf_array_push_string(ctx, ids.get(), kFileId, sizeof kFileId - 1);
        pdf_array_push_string(ctx, ids.get(), kFileId, sizeof kFileId - 1);
    });
    const CryptPtr crypt(host::Call([&](fz_context* ctx) {
        return pdf_new_encrypt(ctx, "owner", kAttachmentPassword, ids.get(), kAllPermissions, PDF_ENCRYPT_AES_256);
    }));

    fz_context* ctx = host::Context();
    // /P has to be the number that pdf_new_encrypt was given, because /Perms holds an encrypted
    // copy of it.
    const int encrypt = pdf.Add("<< /Filter /Standard /V 5 /R 6 /Length 256 /P " + QByteArray::number(kAllPermissions)
                                + " /CF << /StdCF << /AuthEvent /EFOpen /CFM /AESV3 /Length 32 >> >> " + how.defaults
                                + " /EFF /StdCF /O " + Hex(pdf_crypt_owner_password(ctx, crypt.get()), kHashSize)
                                + " /U " + Hex(pdf_crypt_user_password(ctx, crypt.get()), kHashSize) + " /OE "
                                + Hex(pdf_crypt_owner_encryption(ctx, crypt.get()), kWrappedKeySize) + " /UE "
                                + Hex(pdf_crypt_user_encryption(ctx, crypt.get()), kWrappedKeySize) + " /Perms "
                                + Hex(pdf_crypt_permissions_encryption(ctx, crypt.get()), kPermissionsSize) + " >>");
    // The same bytes that went into the array for pdf_new_encrypt, here as hex text.
    const QByteArray id = Hex(reinterpret_cast<const unsigned char*>(kFileId), sizeof kFileId - 1);
    pdf.AddToTrailer("/Encrypt " + Ref(encrypt) + " /ID [" + id + ' ' + id + ']');

    const QByteArray filter = how.namesItsFilter ? "/Filter [/Crypt] /DecodeParms [<< /Name /StdCF >>]" : "";
    // The data is encrypted before AddStream sees it, so /Length counts the ciphertext. Without a
    // /Filter, /Type /EmbeddedFile is what brings the stream under /EFF.
    const int stream = pdf.AddStream("/Type /EmbeddedFile " + filter, Encrypt(crypt.get(), data));
    const int spec = pdf.Add("<< /Type /Filespec /F (attachment.txt) /EF << /F " + Ref(stream) + " >> >>");
    pdf.AddToCatalog("/Names << /EmbeddedFiles << /Names [(attachment.txt) " + Ref(spec) + "] >> >>");
    return {stream, encrypt};
}
