/*
 * Keeps one document at a time open in the workbench and turns whatever goes wrong on the way into
 * exceptions thrown by Check. Windows that no running Drive claims go to Answer, which collects
 * their texts as alerts. Step separates the phases: it settles the previous one, then forgets its
 * alerts, so that Alerts speaks for the current step. Open and Reopen both end in Adopt, which
 * starts the change tracking afresh.
 */
#include "session.h"

#include "host/pdf/document.h"
#include "host/pdf/page.h"
#include "plugin/prefs/dlg_msg_with_chk.h"
#include "plugin/prefs/preferences.h"
#include "second_reader.h"
#include "support/controls.h"

#include <QApplication>
#include <QEvent>
#include <QInputDialog>
#include <QRegularExpression>

#include <algorithm>

namespace {

constexpr std::chrono::seconds kStageTime{20};
constexpr int kMaxPages = 3;
constexpr int kMaxAlertLength = 160;

} // namespace

void Check(bool condition, const QString& otherwise)
{
    if (!condition)
        throw std::runtime_error(otherwise.toStdString());
}

Session::Session(QString path) : m_path(std::move(path))
{
    // A window is offered first to the step that Drive has installed. Answer gets it when there is
    // none or when that declines, as it does for a window of another type or for a second one.
    dialogs.onUnexpected = [this](QWidget& window) {
        // A copy, for the step may await another window meanwhile.
        if (const auto awaited = m_awaited; !awaited || !awaited(window))
            Answer(window);
    };
    g_allowMask |= NODE_CAN_ADD | NODE_CAN_MODIFY;
    g_showLevels = g_showObjSelect = g_popupDispTextRun = g_popupDispGraphState = g_popupDispTextState = true;
}

std::optional<QString> Session::Open()
{
    const DocRef doc = bench.Open(m_path);
    // A refusal is a valid result as long as the user was told why; one without an alert throws.
    if (doc == DocRef::None) {
        Check(!m_alerts.empty(), "The file was refused without a word");
        return Alerts();
    }
    Adopt(doc);
    Step("qpdf on the original");
    m_qpdfPassedOriginal = QpdfPassesSoon(m_path);
    return std::nullopt;
}

void Session::Reopen(const QString& path)
{
    Step("open the saved file");
    // The exchange empties m_doc before Close runs. It stays None until Adopt, which is what lets
    // Answer accept a password prompt in between.
    bench.Close(std::exchange(m_doc, DocRef::None));
    const DocRef doc = bench.Open(path);
    Check(doc != DocRef::None, "It is refused: " + Alerts());
    Adopt(doc);
    Check(!IsRepaired(), "It needs repair");
}

void Session::Adopt(DocRef doc)
{
    m_doc = doc;
    m_wasModified = false;
    changedEntries.clear();
    const host::Document& document = host::Document::Of(doc);
    // The flag is only ever raised here; CheckUnmodified lowers it. The connection ends when the
    // document is destroyed, so the captured reference is not used after that.
    QObject::connect(&document, &host::Document::FlagsChanged, &dialogs,
                     [this, &document] { m_wasModified |= document.IsModified(); });
}

bool Session::IsRepaired() const
{
    return m_doc != DocRef::None && (PDModel::FlagsOfDoc(m_doc) & DOC_WAS_REPAIRED) != 0;
}

void Session::SaveRepaired()
{
    // Drops the complaints gathered so far, on which the Settle inside Step would otherwise throw.
    dialogs.TakeComplaints();
    Step("save the repaired document");
    const bool saved = bench.Save(m_doc);
    Check(saved, Alerts());
    Reopen(host::Document::Of(m_doc).Path());
    Report(Topic::Done, "repaired documents saved and opened again");
}

int Session::PageCount() const
{
    return host::PageCount(host::Document::Of(m_doc));
}

int Session::FirstPages() const
{
    return std::min(PageCount(), kMaxPages);
}

void Session::BeginStage(const QString& name)
{
    Report(Topic::Stage, name);
    m_stage = name;
    m_stageTime.setRemainingTime(kStageTime);
    m_wasCutShort = false;
}

bool Session::HasTime()
{
    // The exchange makes the report appear once per stage. From then on the answer stays false
    // until BeginStage, and it is false before the first BeginStage too, for a default
    // QDeadlineTimer has already expired.
    if (m_stageTime.hasExpired() && !std::exchange(m_wasCutShort, true))
        Report(Topic::PassedOver,
               QString("the rest of the %1 stage: it had its %2 seconds").arg(m_stage).arg(kStageTime.count()));
    return !m_wasCutShort;
}

void Session::Step(const QString& what)
{
    // Settling comes first, so that late alerts and complaints still belong to the old step and a
    // failure is thrown before the new one is announced.
    Settle();
    m_alerts.clear();
    Report(Topic::Step, what);
}

void Session::Settle()
{
    QApplication::processEvents();
    // processEvents leaves deferred deletions alone, so they are sent explicitly. Complaints are
    // taken last, to include those that these events cause.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QStringList complaints = dialogs.TakeComplaints();
    Check(complaints.empty(), complaints.join(u'\n'));
}

void Session::CheckUnmodified()
{
    Step("look for changes");
    Check(!std::exchange(m_wasModified, false), "The document was modified");
}

/// A warning is overruled; a question about a loss, and that for a password, is declined.
void Session::Answer(QWidget& window)
{
    if (const auto* const box = qobject_cast<QMessageBox*>(&window)) {
        NoteAlert(box->text());
    } else if (qobject_cast<CDlgMsgWithChk*>(&window) != nullptr) {
        NoteAlert(TextOf(window, "IDC_MSG_TEXT"));
        PressOk(window);
    } else {
        // A password prompt is acceptable only while no document is open; any other window fails
        // the file.
        Check(m_doc == DocRef::None && qobject_cast<QInputDialog*>(&window) != nullptr, "It was not expected");
        NoteAlert("A password is needed.");
    }
}

void Session::NoteAlert(QString text)
{
    static const QRegularExpression numbers(R"(\b\d+\b)");
    text = text.replace(m_path, "FILE").simplified();
    if (!m_alerts.contains(text))
        m_alerts += text;
    // Numbers are masked only in the report, after the alert was stored with them: "Object 12 is
    // missing" is reported as "Object N is missing". Digits inside a word, as in "R12", stay.
    Report(Topic::Alert, text.replace(numbers, "N").left(kMaxAlertLength));
}
