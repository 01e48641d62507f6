#include "plugin/util/text.h"

#include <QFile>
#include <QFileInfo>

QString PdfTextToCString(std::string_view pdfText)
{
    return WideTextOf(OwnedText(ASExtra::TextFromPdfText(pdfText)));
}

QString GetDocFileName(DocRef doc)
{
    const FileRef file = doc == DocRef::None ? nullptr : PDModel::FileOfDoc(doc);
    if (file == nullptr)
        return "No Document";
    const OwnedPath path(AcroSupport::AcquirePathOfFile(file));
    const HostMemory<char> text(AcroSupport::DisplayText(AcroSupport::FileSystemOfFile(file), path.get()));
    return QFileInfo(QFile::decodeName(text.get())).fileName();
}

QString ConvertToCRLF(QStringView text)
{
    QString result(2 * text.size(), Qt::Uninitialized);
    QChar* out = result.data();
    QChar previous;
    for (const QChar character : text) {
        if (character != u'\r' && character != u'\n') {
            *out++ = character;
        } else if (character == u'\r' || previous != u'\r') {
            *out++ = u'\r';
            *out++ = u'\n';
        }
        previous = character;
    }
    result.truncate(out - result.constData());
    result.squeeze();
    return result;
}

bool IsDecimalInteger(QStringView text)
{
    return std::ranges::all_of(text.trimmed(), [](QChar c) { return (c >= u'0' && c <= u'9') || c == u'-'; });
}

TextClass ClassifyText(std::string_view bytes)
{
    constexpr unsigned char kDelete = 0x7F;
    const auto* const found = std::ranges::find_if(bytes, [](unsigned char byte) {
        return (byte < ' ' && byte != '\t' && byte != '\n' && byte != '\r') || byte == kDelete;
    });
    if (found == bytes.end())
        return TextClass::Printable;
    return *found == '\0' ? TextClass::HasZeroByte : TextClass::HasControlByte;
}

QString EscapeForScript(QString text)
{
    return text.replace(u'\\', R"(\\)")
        .replace(u'\n', R"(\n)")
        .replace(u'\r', R"(\r)")
        .replace(u'\t', R"(\t)")
        .replace(u'"', R"(\")")
        // To a script these two end a line as well.
        .replace(QChar::LineSeparator, R"(\u2028)")
        .replace(QChar::ParagraphSeparator, R"(\u2029)");
}

QString IndentLines(const QString& text, const QString& indent)
{
    // In one pass: QString::replace moves the whole rest of the text for each batch of matches, and splitting makes
    // a string of each line.
    QString indented;
    indented.reserve(text.size() + text.count(u'\n') * indent.size());
    qsizetype from = 0;
    for (qsizetype end = 0; (end = text.indexOf(u'\n', from)) >= 0; from = end + 1)
        indented.append(QStringView(text).sliced(from, end + 1 - from)).append(indent);
    return indented.append(QStringView(text).sliced(from));
}
