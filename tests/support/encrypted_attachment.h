// A file whose attachment alone is encrypted, as some writers protect attachments: AES-256, with strings and
// streams in the clear unless a stream names a crypt filter of its own.
#pragma once

#include "support/pdf_builder.h"

struct AttachmentEncryption {
    /// The /Encrypt dictionary's crypt filters for strings and streams.
    QByteArray defaults = "/StmF /Identity /StrF /Identity";
    /// Whether the embedded file names its crypt filter in /Filter, or comes under /EFF by its /Type.
    bool namesItsFilter = true;
};

/// The user password, which opens the attachment's crypt filter /StdCF.
inline constexpr char kAttachmentPassword[] = "user";

/// The numbers of the objects.
struct EncryptedAttachment {
    int stream;
    int encryption;
};

/// Encrypts the document so, and adds to its catalog the attachment "attachment.txt" with this data.
EncryptedAttachment AddEncryptedAttachment(PdfBuilder& pdf, const QByteArray& data,
                                           const AttachmentEncryption& how = {});
