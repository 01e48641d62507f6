#include "plugin/editors/stream/dlg_edit_cos_stream.h"

#include "plugin/editors/stream/stream_saving.h"
#include "plugin/model/xobject_nodes.h"
#include "plugin/platform/frames.h"
#include "plugin/platform/message_box.h"
#include "plugin/platform/wait_cursor.h"
#include "plugin/prefs/dlg_msg_with_chk.h"
#include "plugin/util/text.h"
#include "ui_stream_data.h"

#include <QKeyEvent>

namespace {

constexpr std::chrono::milliseconds kResizeRest{200};
constexpr std::string_view kZeroSubstitute = "\x80";

static_assert(kMaxTextLength >= CMVEdit::kTextLimit, "The pane marks where a text is cut");

void NumberButtons(QButtonGroup& group, int firstId)
{
    for (QAbstractButton* const button : group.buttons())
        group.setId(button, firstId++);
}

/// An image or a form is drawn wherever it is found, also where the tree takes it for a plain stream.
std::unique_ptr<CPDFNodeStream> MakeTempNode(const CPDFNodeStream& original, const WorkingStream& working)
{
    const bool isXObject = working.Params().m_bImage || working.Params().m_bForm;
    if (isXObject && dynamic_cast<const CPDFNodeXObject*>(&original) == nullptr)
        return std::make_unique<CPDFNodeXObject>(working.Object());
    std::unique_ptr<CPDFNodeStream> node = original.Clone();
    node->SetCosObj(working.Object());
    return node;
}

QString DecodedLengthText(const StreamData& data)
{
    if (data.state == DataState::Unreadable)
        return "unknown";
    return Format(data.state == DataState::Cut ? "more than %d" : "%d", static_cast<int>(data.bytes.size()));
}

} // namespace

CDlgEditCosStream::CDlgEditCosStream(const CPDFNodeStream& node, QWidget* parent)
    : CDialog(parent), m_ui(std::make_unique<Ui::StreamDataView>()), m_node(node), m_working(node.GetCosObj())
{
    m_ui->setupUi(this);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    m_ui->buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    NumberButtons(*m_ui->views, STREAMVIEW_TEXT);
    NumberButtons(*m_ui->backgrounds, static_cast<int>(Background::Pattern));
    m_resizeTimer.setSingleShot(true);
    m_resizeTimer.setInterval(kResizeRest);
    ConnectControls();
}

CDlgEditCosStream::~CDlgEditCosStream() = default;

void CDlgEditCosStream::ConnectControls()
{
    Connect(m_ui->IDC_EDIT, &QPushButton::clicked, this, &CDlgEditCosStream::OnEdit);
    Connect(m_ui->IDC_LOAD, &QPushButton::clicked, this, &CDlgEditCosStream::OnLoadFromFile);
    Connect(m_ui->IDC_SAVE, &QPushButton::clicked, this, &CDlgEditCosStream::OnSaveToFile);
    Connect(m_ui->IDC_ADVANCED, &QPushButton::clicked, this, &CDlgEditCosStream::OnAdvanced);
    Connect(m_ui->IDC_CREATE, &QPushButton::clicked, this, &CDlgEditCosStream::OnCreate);
    Connect(m_ui->IDC_REVERT, &QPushButton::clicked, this, &CDlgEditCosStream::OnRevert);
    Connect(m_ui->views, &QButtonGroup::idClicked, this, &CDlgEditCosStream::OnViewMode);
    Connect(m_ui->backgrounds, &QButtonGroup::idClicked, this, &CDlgEditCosStream::OnBackgroundMode);
    Connect(m_ui->IDC_BKGND_COLOR, &CColorButton::ColorChosen, this, &CDlgEditCosStream::OnBackgroundColor);
    Connect(&m_resizeTimer, &QTimer::timeout, this, &CDlgEditCosStream::OnResized);
    m_ui->IDC_STREAM_VIEW->Picture().AttachZoomSlider(*m_ui->IDC_ZOOM);
}

void CDlgEditCosStream::OnInitDialog()
{
    if (IsNull(m_node.GetCosObj())) {
        AfxMessageBox("Original Stream Object is NULL");
        return EndDialog(IDCANCEL);
    }
    const CWaitCursor wait;
    if (!m_working.Revert())
        return EndDialog(IDCANCEL);

    if (m_strDocName.isEmpty())
        m_strDocName = GetDocFileName(Doc());
    setWindowTitle(m_strNodeName.isEmpty() ? "Stream Data View" : m_strNodeName + " - Stream Data View");
    if (QAbstractButton* const background = m_ui->backgrounds->button(static_cast<int>(g_streamEditorBkGndSel)))
        background->setChecked(true);
    m_ui->IDC_BKGND_COLOR->SetColor(g_streamEditorBkGndColor);
    m_bReadOnly |= m_working.Params().m_bTooManyFilters;
    m_nViewMode = m_bShowAsText ? STREAMVIEW_TEXT : STREAMVIEW_RENDERED;
    ShowNewStream();
    m_ui->IDC_STREAM_VIEW->setFocus();
}

void CDlgEditCosStream::ShowNewStream()
{
    m_pTempNode = MakeTempNode(m_node, m_working);
    m_bCanRender = m_pTempNode->CanDraw();
    m_ui->IDC_STREAM_LENGTH->setText(QString::number(m_pTempNode->GetStreamLength()));
    m_ui->IDC_DECODED_LENGTH->setText(DecodedLengthText(m_working.Data()));
    ShowNewData();
}

void CDlgEditCosStream::ShowNewData()
{
    if (!m_working.Params().m_bImage && std::ssize(m_working.Data().Content()) > CPDFNodeStream::kMaxShownBytes)
        ShowWarning(IDS_WARN_DATA_TOO_LARGE);
    RefreshStreamView();
}

/// Only the view that is shown is ever made. One that the stream does not allow gives way to the next best.
void CDlgEditCosStream::RefreshStreamView()
{
    const CWaitCursor wait;
    CMVEdit& pane = *m_ui->IDC_STREAM_VIEW;
    pane.SetText({});
    if (m_nViewMode == STREAMVIEW_RENDERED && CanRender())
        m_bCanRender = pane.SetImage(m_pTempNode.get(), m_strDocName);

    if (m_nViewMode == STREAMVIEW_RENDERED && !CanRender())
        m_nViewMode = STREAMVIEW_TEXT;
    if (m_nViewMode != STREAMVIEW_RENDERED && m_working.Params().m_bImage)
        m_nViewMode = STREAMVIEW_HEX;
    if (!pane.IsImageMode())
        ShowText();
    UpdateControls();
}

void CDlgEditCosStream::ShowText()
{
    m_ui->IDC_STREAM_VIEW->SetText(ViewText(), m_pTempNode->GetItemText(), m_strDocName,
                                   m_nViewMode == STREAMVIEW_HEX ? CMVEdit::Pitch::Fixed : CMVEdit::Pitch::Variable);
}

QString CDlgEditCosStream::ViewText() const
{
    const StreamData& data = m_working.Data();
    if (m_working.Params().m_nSource != SOURCE_LOCAL)
        return DataSourceText(m_working.Params());
    if (data.state == DataState::Unreadable)
        return "Data Read Error";

    QString text = DataToText(data, FormOfView(m_nViewMode, data), m_nHexBytesPerLine);
    if (m_nViewMode == STREAMVIEW_XML)
        text = PrettyPrintXml(text, Doc()).value_or(text);
    return text.replace(QChar::Null, FromHostEncoding(kZeroSubstitute).front());
}

void CDlgEditCosStream::UpdateControls()
{
    const bool isRendered = m_nViewMode == STREAMVIEW_RENDERED;
    m_ui->IDC_NOTICE->setText(Notice());
    m_ui->IDC_NOTICE->setHidden(Notice().isEmpty());
    m_ui->views->button(m_nViewMode)->setChecked(true);
    m_ui->IDC_VIEW_TEXT->setEnabled(!m_working.Params().m_bImage);
    m_ui->IDC_VIEW_XML->setEnabled(!m_working.Params().m_bImage);
    m_ui->IDC_VIEW_RENDERED->setEnabled(CanRender());
    m_ui->IDC_PICTURE_CONTROLS->setVisible(isRendered);
    m_ui->IDC_EDIT->setEnabled(!m_bReadOnly && !isRendered);
    m_ui->IDC_LOAD->setEnabled(!m_bReadOnly);
    m_ui->IDC_ADVANCED->setEnabled(!m_bReadOnly);
    m_ui->IDC_CREATE->setEnabled(!m_working.IsCurrent());
    m_ui->IDC_REVERT->setEnabled(m_working.IsChanged());
}

/// Data that is in a file is not drawn: the pane names the file instead, which is a text.
bool CDlgEditCosStream::CanRender() const
{
    return m_bCanRender && m_working.Params().m_nSource == SOURCE_LOCAL;
}

QString CDlgEditCosStream::Notice() const
{
    if (m_working.Params().m_bTooManyFilters)
        return "This stream is read-only: it has more than six filters, and could not be built again with all of them.";
    if (m_working.Data().state != DataState::Whole && !m_bReadOnly)
        return "The data cannot be read whole. The stream can be rebuilt only from data that you supply.";
    if (!m_working.IsCurrent())
        return "The picture, the lengths and what Save To File writes will follow your changes after Create.";
    return {};
}

DocRef CDlgEditCosStream::Doc() const
{
    return PDModel::DocOfCosDoc(m_node.GetCosDoc());
}

void CDlgEditCosStream::OnSaveToFile()
{
    SaveStreamToFile(m_working.Object(), m_nHexBytesPerLine);
}

void CDlgEditCosStream::OnViewMode(int view)
{
    m_nViewMode = static_cast<StreamView>(view);
    RefreshStreamView();
}

void CDlgEditCosStream::OnBackgroundMode(int background)
{
    g_streamEditorBkGndSel = static_cast<Background>(background);
    m_ui->IDC_STREAM_VIEW->Picture().SetBackground(PreferredBackground());
}

void CDlgEditCosStream::OnBackgroundColor(const QColor& color)
{
    g_streamEditorBkGndColor = color;
    m_ui->IDC_STREAM_VIEW->Picture().SetBackground(PreferredBackground());
}

void CDlgEditCosStream::keyPressEvent(QKeyEvent* event)
{
    CMVEdit& pane = *m_ui->IDC_STREAM_VIEW;
    if (!(event->modifiers() & Qt::ControlModifier) || !pane.IsImageMode() || !pane.Picture().HandleZoomKey(*event))
        CDialog::keyPressEvent(event);
}

void CDlgEditCosStream::resizeEvent(QResizeEvent* event)
{
    CDialog::resizeEvent(event);
    if (event->oldSize().isValid() && event->oldSize().width() != event->size().width())
        m_resizeTimer.start();
}

void CDlgEditCosStream::OnResized()
{
    const int bytesPerLine = m_ui->IDC_STREAM_VIEW->HexBytesPerLine();
    if (m_nViewMode == STREAMVIEW_HEX && std::exchange(m_nHexBytesPerLine, bytesPerLine) != bytesPerLine)
        RefreshStreamView();
}
