#include "host/pdf/opening.h"

#include "host/pdf/encryption.h"

#include <QFile>
#include <QFileInfo>

namespace host {
namespace {

/// How far into a file readers look for its header.
constexpr int kHeaderRange = 1024;

QByteArray ReadStart(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        throw Error(ErrorCode::FileError, "There is no such file.");
    if (!info.isFile())
        throw Error(ErrorCode::FileError, "It is not a file.");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(ErrorCode::FileError, file.errorString() + '.');
    if (file.size() == 0)
        throw Error(ErrorCode::DamagedDocument, "The file is empty.");
    return file.read(kHeaderRange);
}

PdfPtr Parse(const QString& path)
{
    const bool hasHeader = ReadStart(path).contains("%PDF-");
    const QByteArray name = QFile::encodeName(path);
    try {
        return PdfPtr(Call([&](fz_context* ctx) { return pdf_open_document(ctx, name.constData()); }));
    } catch (const Error& error) {
        if (error.Code() == ErrorCode::NoMemory)
            throw;
        throw Error(error.Code(), hasHeader ? QString("The file is damaged beyond repair (%1).").arg(error.Message())
                                            : QString("It is not a PDF file."));
    }
}

bool Authenticate(pdf_document* pdf, const QString& password)
{
    const QByteArray utf8 = password.toUtf8();
    return Call([&](fz_context* ctx) { return pdf_authenticate_password(ctx, pdf, utf8.constData()); }) != 0;
}

/// The password that worked; nothing when the prompt gave up.
std::optional<QString> Ask(pdf_document* pdf, const Document::PasswordPrompt& prompt)
{
    if (!prompt)
        throw Error(ErrorCode::FileError, "It needs a password.");
    for (bool retry = false;; retry = true) {
        std::optional<QString> password = prompt(retry);
        if (!password || Authenticate(pdf, *password))
            return password;
    }
}

bool HasPageTree(pdf_document* pdf)
{
    return Call(
        [&](fz_context* ctx) { return pdf_is_dict(ctx, pdf_dict_getp(ctx, pdf_trailer(ctx, pdf), "Root/Pages")); });
}

/// MuPDF repairs a table that cannot be read, but not one that leaves out the catalog or the page tree.
void TryRepair(pdf_document* pdf)
{
    Call([&](fz_context* ctx) {
        fz_try(ctx)
        {
            std::fill_n(pdf->xref_index, pdf->max_xref_len, 0);
            pdf_repair_xref(ctx, pdf);
            pdf_repair_obj_stms(ctx, pdf);
            pdf_repair_trailer(ctx, pdf);
        }
        fz_catch(ctx) fz_rethrow_if(ctx, FZ_ERROR_MEMORY);
    });
}

/// A repair reads objects before the password is known, and afterwards decrypts the encryption dictionary too.
void ReloadWithKey(pdf_document* pdf)
{
    pdf_crypt* const cipher = pdf->crypt;
    if (cipher == nullptr || !pdf->repair_attempted)
        return;
    Call([&](fz_context* ctx) {
        pdf_clear_xref(ctx, pdf);
        pdf->crypt = nullptr;
        pdf_resolve_indirect(ctx, pdf_dict_get(ctx, pdf_trailer(ctx, pdf), PDF_NAME(Encrypt)));
        pdf->crypt = cipher;
        pdf_repair_obj_stms(ctx, pdf);
    });
}

} // namespace

OpenedPdf OpenPdf(const QString& path, const Document::PasswordPrompt& prompt)
{
    PdfPtr pdf = Parse(path);
    // MuPDF reads every object whether or not a password has been accepted, but with a key that is wrong.
    std::optional<QString> password;
    if (Authenticate(pdf.get(), {})) {
        password = QString();
    } else if (!EncryptsOnlyChosenStreams(pdf.get())) {
        password = Ask(pdf.get(), prompt);
        if (!password)
            return {};
    }
    if (!HasPageTree(pdf.get()) && !pdf->repair_attempted)
        TryRepair(pdf.get());
    ReloadWithKey(pdf.get());
    if (!HasPageTree(pdf.get()))
        throw Error(ErrorCode::DamagedDocument, "It has no catalog with a page tree (/Pages).");
    return {std::move(pdf), password};
}

} // namespace host
