#pragma once

#include "host/pdf/document.h"
#include "host/pdf/mupdf.h"

namespace host {

struct OpenedPdf {
    PdfPtr pdf; ///< Null when the prompt gave up.
    /// The one that worked. Nothing for an encrypted document that needs none to be read (see
    /// EncryptsOnlyChosenStreams), which opens without asking.
    std::optional<QString> password;
};

/// Throws an Error that gives the reason, and leaves naming the file to the caller.
OpenedPdf OpenPdf(const QString& path, const Document::PasswordPrompt& prompt);

} // namespace host
