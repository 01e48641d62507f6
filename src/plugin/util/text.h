// Small jobs on text.
#pragma once

#include "plugin/platform/host_text.h"

#include <QByteArrayList>

/// A PDF text string, in PDFDocEncoding or in UTF-16 with its mark, as wide text.
QString PdfTextToCString(std::string_view pdfText);

/// The name of the document's file without its folder; "No Document" for none.
QString GetDocFileName(DocRef doc);

/// Every line end, be it CR, LF or CR LF, becomes CR LF.
QString ConvertToCRLF(QStringView text);

/// Whether the text, once trimmed, holds nothing but digits and minus signs.
bool IsDecimalInteger(QStringView text);

enum class TextClass { HasZeroByte = -1, Printable = 0, HasControlByte = 1 };

/// Judges by the first byte that is not printable; tab, LF, CR and the bytes from 0x80 on are printable.
TextClass ClassifyText(std::string_view bytes);

/// The text as it must stand between double quotes in a script.
QString EscapeForScript(QString text);

/// Inserts the indent after every line feed.
QString IndentLines(const QString& text, const QString& indent);

/// Like printf, and never by the locale. A QString is passed for "%s" as it is.
template <typename... Args>
QString Format(const char* format, const Args&... args)
{
    const auto hold = []<typename Arg>(const Arg& arg) {
        if constexpr (std::is_same_v<Arg, QString>)
            return arg.toUtf8();
        else
            return std::decay_t<const Arg>(arg);
    };
    const auto pass = []<typename Held>(const Held& held) {
        if constexpr (std::is_same_v<Held, QByteArray>) {
            return held.constData();
        } else {
            static_assert(std::is_scalar_v<Held>);
            return held;
        }
    };
    return QString::asprintf(format, pass(hold(args))...);
}
