#include "plugin/editors/stream/data_files.h"

#include "plugin/editors/stream/export_forms.h"
#include "plugin/platform/files.h"
#include "plugin/platform/message_box.h"
#include "plugin/util/text.h"

#include <QDir>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

namespace {

/// For an editor whose helper is still closing the file.
constexpr unsigned long kSettleMilliseconds = 100;

struct ExternalEditor {
    bool isUsed = false;
    QString program;
    QString extension;
};

ExternalEditor EditorOf(StreamView view)
{
    switch (view) {
    case STREAMVIEW_TEXT: return {g_useExternalTextEditor, g_externalTextEditorPath, "txt"};
    case STREAMVIEW_XML: return {g_useExternalXMLEditor, g_externalXMLEditorPath, "xml"};
    case STREAMVIEW_HEX: return {g_useExternalHexEditor, g_externalHexEditorPath, "bin"};
    case STREAMVIEW_RENDERED: break;
    }
    return {};
}

std::nullopt_t Fail(const QString& message)
{
    AfxMessageBox(message, MessageIcon::Exclamation);
    return std::nullopt;
}

bool RunToEnd(const QString& program, const QString& file)
{
    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);

    process.start(program, {file});
    if (!process.waitForStarted(-1)) {
        Fail(Format("The external editor could not be started.\n\n%s\n%s", program, process.errorString()));
        return false;
    }
    loop.exec();
    // It may have been in the middle of writing.
    if (process.state() != QProcess::NotRunning || process.exitStatus() == QProcess::CrashExit) {
        Fail("The external editor did not end normally. The data is unchanged.");
        return false;
    }
    QThread::msleep(kSettleMilliseconds);
    return true;
}

} // namespace

std::optional<QByteArray> ReadDataFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ReportFileError(file);
        return std::nullopt;
    }
    const long length = file.size();
    if (length > kMaxStreamBytes)
        return Fail(path + "\n\nThe file is too large to load.");

    QByteArray bytes = file.read(length);
    if (bytes.size() < length)
        return Fail(Format("Not all data read.\n FileLen = %ld\n BytesRead = %ld", length, long{bytes.size()}));
    return bytes;
}

bool HasExternalEditor(StreamView view)
{
    const ExternalEditor editor = EditorOf(view);
    return editor.isUsed && !editor.program.isEmpty();
}

std::optional<QByteArray> EditStreamDataExternally(StreamView view, std::string_view bytes)
{
    if (bytes.empty())
        return Fail("There is no data to give to the external editor.");

    // In a folder that only the user can enter, nobody else can plant the file or read it.
    const QDir shared(TextOf(OwnedPath(AcroSupport::TemporaryPath(nullptr))));
    const QTemporaryDir folder(shared.absoluteFilePath(kAppName + QString("-XXXXXX")));
    if (!folder.isValid())
        return Fail(shared.path() + "\n\n" + folder.errorString());

    const ExternalEditor editor = EditorOf(view);
    const QString path = folder.filePath("PDFStreamData." + editor.extension);
    const auto writeBytes = [&](QIODevice& file) { return WriteBytes(file, bytes); };
    if (WriteFile(path, writeBytes) != WriteResult::Written || !RunToEnd(editor.program, path))
        return std::nullopt;
    return ReadDataFile(path);
}
