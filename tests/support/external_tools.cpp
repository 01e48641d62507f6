/*
 * Runs qpdf and the poppler tools as child processes and hands back what they print, and reads and
 * writes whole files. Every tool goes through RunTool, which reports a failure in its result and
 * does not throw. The callers differ in what they make of it: QpdfEncrypt throws, QpdfComplaints
 * returns the messages, and the others return whatever output there was.
 */
#include "support/external_tools.h"

#include <QFile>
#include <QProcess>

#include <stdexcept>

namespace {

ToolResult RunQpdf(const QString& path, const QString& password, const QStringList& options)
{
    // With no password the option is still passed, with nothing after the equals sign.
    return RunTool("qpdf", QStringList{"--password=" + password, path} + options);
}

QString ShowObject(int number)
{
    return QString("--show-object=%1").arg(number);
}

[[noreturn]] void Fail(const QFile& file)
{
    throw std::runtime_error((file.fileName() + ": " + file.errorString()).toStdString());
}

} // namespace

ToolResult RunTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments, QIODevice::ReadOnly);
    // Minus one waits without a time limit, so a tool that hangs holds up the test. A program that
    // cannot be started ends up here too, and the result keeps its default status of -1.
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit)
        return {.errors = (program + ": " + process.errorString()).toUtf8()};
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

QByteArray QpdfComplaints(const QString& path, const QString& password)
{
    const ToolResult result = RunQpdf(path, password, {"--check"});
    // qpdf exits with 3 for warnings alone, so every status but 0 counts as a complaint.
    return result.status == 0 ? QByteArray() : result.errors + result.output;
}

QByteArray QpdfObject(const QString& path, int number, const QString& password)
{
    return RunQpdf(path, password, {ShowObject(number)}).output.trimmed();
}

QByteArray QpdfDecodedStream(const QString& path, int number, const QString& password)
{
    // Not trimmed, unlike QpdfObject: white space at either end belongs to the stream's data.
    return RunQpdf(path, password, {ShowObject(number), "--filtered-stream-data"}).output;
}

void QpdfEncrypt(const QString& source, const QString& target, const QString& userPassword)
{
    // The options follow the source, and "--" ends those of --encrypt: user password, owner
    // password, key length.
    const ToolResult result = RunQpdf(source, {}, {"--encrypt", userPassword, "owner", "256", "--", target});
    if (result.status != 0)
        throw std::runtime_error(result.errors.toStdString());
}

QString PdfToText(const QString& path)
{
    return QString::fromUtf8(RunTool("pdftotext", {"-layout", "-enc", "UTF-8", path, "-"}).output);
}

QImage PopplerPicture(const QString& path, int page)
{
    const QString number = QString::number(page);
    // Without an output name pdftoppm writes the picture to standard output. Empty output makes a
    // null image.
    return QImage::fromData(RunTool("pdftoppm", {"-r", "72", "-f", number, "-l", number, "-singlefile", path}).output);
}

QByteArray ReadWholeFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        Fail(file);
    return file.readAll();
}

void WriteWholeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // QFile buffers what it is given, so a full disk may not show before the flush. Leaving that
    // to the destructor would lose the error.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush())
        Fail(file);
}
