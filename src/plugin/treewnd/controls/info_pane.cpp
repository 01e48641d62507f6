/*
 * Switches between a text page and a picture page, and copies or prints whichever is current.
 * SetText drops the picture's node and SetImage empties the text, so just one of them holds
 * content after a successful call. Both also store the title and document name that OnPrint later
 * uses for the header and the job. The current page decides, through IsImageMode, what the menu's
 * commands act on.
 */
#include "plugin/treewnd/controls/info_pane.h"

#include "plugin/model/cos_node.h"
#include "plugin/platform/frames.h"
#include "plugin/platform/printing.h"
#include "plugin/platform/wait_cursor.h"
#include "plugin/treewnd/controls/text_printing.h"
#include "plugin/util/text.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QMenu>
#include <QStyle>

namespace {

// Leaves room for the notice that SetText appends: 0xFFFFEC and its 17 characters make 0xFFFFFD,
// still below kTextLimit.
constexpr qsizetype kCutLength = 0xFFFFEC;

QFont FixedFontLike(const QFont& font)
{
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // QFontInfo gives a size in points even for a font that was set in pixels, where the font
    // itself would answer -1.
    fixed.setPointSizeF(QFontInfo(font).pointSizeF());
    return fixed;
}

QString OrElse(const QString& text, const char* fallback)
{
    return text.isEmpty() ? fallback : text;
}

} // namespace

CMVEdit::CMVEdit(QWidget* parent)
    : QStackedWidget(parent), m_text(new TextView(this)), m_picture(new PictureView(kDefaultZoom, this))
{
    for (QWidget* const page : std::initializer_list<QWidget*>{m_text, m_picture}) {
        page->setContextMenuPolicy(Qt::NoContextMenu);
        addWidget(page);
    }
    setFocusProxy(m_text);
    // The focus has to follow the page, or keys would go on to the hidden one.
    connect(this, &QStackedWidget::currentChanged, this, [this] { setFocusProxy(currentWidget()); });
}

void CMVEdit::SetText(const QString& text, const QString& title, const QString& docName, Pitch pitch)
{
    m_strTitle = OrElse(title, "Text for Node ??");
    m_strDocName = OrElse(docName, "??");
    // Without a node, the picture page is free again for the next SetImage.
    m_picture->SetNode(nullptr);

    // A new font would otherwise be applied to every line of the old text.
    if (const QFont wanted = pitch == Pitch::Fixed ? FixedFontLike(font()) : font(); m_text->font() != wanted) {
        m_text->SetText({});
        m_text->setFont(wanted);
    }
    m_text->SetText(text.size() < kTextLimit ? text : text.left(kCutLength) + "...Data Too Large");
    setCurrentWidget(m_text);
}

bool CMVEdit::SetImage(CPDFNodeCos* node, const QString& docName)
{
    if (node == nullptr || m_picture->GetNode() != nullptr)
        return false;

    const QString title = Format("Image for Node %s", node->GetItemText());
    m_picture->SetBackground(PreferredBackground());
    if (!m_picture->SetNode(node))
        return false;

    // Stored only on success, so that a failed call leaves the shown text with its own title and
    // name.
    m_strTitle = title;
    m_strDocName = OrElse(docName, "UnknownPDF");
    m_text->SetText({});
    setCurrentWidget(m_picture);
    return true;
}

// Counts how many groups fit beside the address, always allowing for a scroll bar. With 800
// pixels, a bar of 16 and digits 8 wide, there are 98 columns; (98 - 10) / 18 gives 4 groups, or
// 32 bytes. At 40 columns only one would fit, and the minimum of two makes it 16.
int CMVEdit::HexBytesPerLine() const
{
    constexpr int kAddressColumns = 10;
    constexpr int kGroupColumns = 18;
    constexpr int kGroupBytes = 8;
    constexpr int kMinGroups = 2;

    // At least one pixel, so that the division below cannot be by zero.
    const double column = std::max(1.0, QFontMetricsF(FixedFontLike(font())).horizontalAdvance(u'0'));
    const int usableWidth = width() - style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int columns = static_cast<int>(usableWidth / column);
    return kGroupBytes * std::max(kMinGroups, (columns - kAddressColumns) / kGroupColumns);
}

void CMVEdit::OnPrint()
{
    const std::unique_ptr<PrintJob> job = PrintJob::Start(PrintJobName(m_strDocName, "_COSNode"));
    if (!job)
        return;

    const CWaitCursor wait;
    const QString header = Format("Contents of %s        %s", m_strTitle, PrintTimestamp());
    if (IsImageMode())
        PrintImage(*job, header);
    else
        PrintPlainText(*job, header, m_text->GetShownText(), m_text->font());
}

void CMVEdit::OnCopy()
{
    if (IsImageMode())
        QGuiApplication::clipboard()->setImage(m_picture->GetImage());
    else
        m_text->copy();
}

void CMVEdit::contextMenuEvent(QContextMenuEvent* event)
{
    // popup returns while the menu is still open, so the menu lives on the heap and deletes itself
    // on closing.
    auto* const menu = new QMenu("CopyMenu", this);
    menu->setAttribute(Qt::WA_DeleteOnClose);

    QAction* const copy = menu->addAction("Copy");
    copy->setEnabled(IsImageMode() ? !m_picture->GetImage().isNull() : m_text->textCursor().hasSelection());
    Connect(copy, &QAction::triggered, this, &CMVEdit::OnCopy);
    Connect(menu->addAction("Print..."), &QAction::triggered, this, &CMVEdit::OnPrint);
    menu->popup(event->globalPos());
}

/// What the pane shows of it, made smaller if the paper is.
void CMVEdit::PrintImage(PrintJob& job, const QString& header) const
{
    const QRectF body = job.BodyRect();
    const QSize view = m_picture->viewport()->size();
    // The tighter side decides, and 1.0 keeps a small view from being enlarged: a view of 1200 by
    // 800 on a body of 600 by 800 gives 0.5.
    const double scale = std::min({1.0, body.width() / view.width(), body.height() / view.height()});

    job.BeginPage(header);
    // Moved before scaling, so that the offset of the body is not scaled as well.
    job.Painter().translate(body.topLeft());
    job.Painter().scale(scale, scale);
    m_picture->PaintImage(job.Painter());
}
