// Printing the tree's rows, with their icons and indentation.
#include "plugin/platform/printing.h"
#include "plugin/platform/wait_cursor.h"
#include "plugin/treewnd/controls/node_tree.h"
#include "plugin/treewnd/tree_window.h"
#include "plugin/util/text.h"

#include <QPainterPath>
#include <QScrollBar>

namespace {

constexpr double kMargin = 10;
constexpr double kIconGap = 4;
constexpr double kRowGap = 2;
/// Paper shows more detail than the screen.
constexpr int kIconOversampling = 4;
// Breaking anywhere keeps a long text without spaces within its line, and no clipping lets it run
// on below the rectangle.
constexpr int kTextFlags = Qt::TextWrapAnywhere | Qt::TextDontClip;

struct Row {
    QModelIndex index;
    int level;
};

/// Every row that no collapsed one hides, from the top.
std::vector<Row> ExpandedRows(const QTreeView& tree)
{
    // Uses its own stack and no recursion, so a deep tree costs no call depth.
    const QAbstractItemModel& model = *tree.model();
    std::vector<Row> rows;
    // Starts from the first top-level row only, the root, at level 0.
    std::vector<Row> pending{{model.index(0, 0), 0}};
    while (!pending.empty()) {
        // Copied before pop_back, which ends the life of the element that back() refers to.
        const Row row = rows.emplace_back(pending.back());
        pending.pop_back();
        // Children are pushed from last to first, so that they are popped from top to bottom: A,
        // B, C go on as C, B, A. A collapsed row counts as having none.
        for (int child = tree.isExpanded(row.index) ? model.rowCount(row.index) : 0; child-- > 0;)
            pending.push_back({model.index(child, 0, row.index), row.level + 1});
    }
    return rows;
}

/// The rows in the view, moved to the left as far as it is scrolled and none of them is cut.
std::vector<Row> VisibleRows(const QTreeView& tree)
{
    const int scrolled = tree.horizontalScrollBar()->value();
    std::vector<Row> rows;
    // The whole levels scrolled out to the left are the most that rows may be moved.
    int hiddenLevels = scrolled / tree.indentation();
    for (QModelIndex index = tree.indexAt({0, 0}); index.isValid(); index = tree.indexBelow(index)) {
        const QRect rect = tree.visualRect(index);
        // Only the top edge is tested, so a row cut by the lower edge of the view is still
        // printed.
        if (rect.top() >= tree.viewport()->height())
            break;
        // The level is read from the position on screen; one indentation is taken off for the
        // arrow column. With an indentation of 20 and 50 scrolled, a row at -10 gives (-10 + 50) /
        // 20 - 1 = 1.
        rows.push_back({index, (rect.left() + scrolled) / tree.indentation() - 1});
        // The shallowest row limits the move. In that example 50 / 20 allows 2 levels, but the row
        // at level 1 brings it down to 1 and is printed at level 0.
        hiddenLevels = std::min(hiddenLevels, rows.back().level);
    }
    for (Row& row : rows)
        row.level -= hiddenLevels;
    return rows;
}

/// Lays rows out across a page. A text too long for its line goes on below. Indentation ends in the middle of the
/// page, and a row that lies deeper still has its level written before it.
class RowPainter {
public:
    RowPainter(const QTreeView& tree, PrintJob& job)
        : m_tree(tree), m_painter(job.Painter()), m_body(job.BodyRect().adjusted(kMargin, 0, -kMargin, -kMargin)),
          m_lastLevel(static_cast<int>(m_body.width() / 2 / tree.indentation()))
    {
        // Set at once, because HeightOf measures with the painter's font before anything is drawn.
        m_painter.setFont(tree.font());
        m_painter.setPen(Qt::black);
    }

    const QRectF& Body() const { return m_body; }
    double HeightOf(const Row& row) const;
    void Paint(const Row& row, double top) const;

private:
    double IconLeft(const Row& row) const;
    QRectF TextRect(const Row& row, double top) const;
    QString TextOf(const Row& row) const;
    void PaintArrow(QPointF center, bool expanded) const;

    const QTreeView& m_tree;
    QPainter& m_painter;
    // Must stay declared before m_lastLevel, whose initial value is worked out from its width.
    QRectF m_body;
    // The deepest level that still gets its own indentation: a body 500 wide and an indentation of
    // 20 give 500 / 2 / 20 = 12.
    int m_lastLevel;
};

// Measures with the same rectangle and text as Paint uses. If the two differed, rows would overlap
// or leave gaps.
double RowPainter::HeightOf(const Row& row) const
{
    const double textHeight = m_painter.boundingRect(TextRect(row, 0), kTextFlags, TextOf(row)).height();
    return std::max<double>(textHeight, m_tree.iconSize().height()) + kRowGap;
}

void RowPainter::Paint(const Row& row, double top) const
{
    const QRectF iconRect(QPointF(IconLeft(row), top), m_tree.iconSize());
    const QPixmap icon =
        row.index.data(Qt::DecorationRole).value<QIcon>().pixmap(m_tree.iconSize() * kIconOversampling);
    // A pixmap of four times the size is drawn into a rectangle of normal size, so an icon of 16
    // by 16 can bring 64 by 64 pixels to the paper.
    m_painter.drawPixmap(iconRect, icon, icon.rect());
    if (m_tree.model()->hasChildren(row.index))
        PaintArrow({iconRect.left() - m_tree.indentation() / 2.0, iconRect.center().y()}, m_tree.isExpanded(row.index));
    m_painter.drawText(TextRect(row, top), kTextFlags, TextOf(row));
}

double RowPainter::IconLeft(const Row& row) const
{
    // The extra indentation leaves room for the arrow, which Paint centers half an indentation
    // left of the icon. With a last level of 12, a row at level 15 stands where one at level 12
    // does.
    return m_body.left() + (std::min(row.level, m_lastLevel) + 1) * m_tree.indentation();
}

QRectF RowPainter::TextRect(const Row& row, double top) const
{
    const double left = IconLeft(row) + m_tree.iconSize().width() + kIconGap;
    return {left, top, m_body.right() - left, m_body.height()};
}

QString RowPainter::TextOf(const Row& row) const
{
    const QString text = row.index.data().toString();
    // Levels are written counting from 1, so a row at level 13 below a last level of 12 begins
    // with "(level 14) ".
    return row.level > m_lastLevel ? Format("(level %d) ", row.level + 1) + text : text;
}

void RowPainter::PaintArrow(QPointF center, bool expanded) const
{
    // Both shapes are drawn around the origin and then moved to the center. Filling closes them,
    // so the first point need not be repeated.
    const QPolygonF down{QPointF(-3.5, -2), QPointF(3.5, -2), QPointF(0, 2.5)};
    const QPolygonF right{QPointF(-2, -3.5), QPointF(-2, 3.5), QPointF(2.5, 0)};
    QPainterPath arrow;
    arrow.addPolygon((expanded ? down : right).translated(center));
    m_painter.fillPath(arrow, Qt::darkGray);
}

/// Shrinks the rows when they would not fit.
void PaintPage(PrintJob& job, const RowPainter& rowPainter, std::span<const Row> rows)
{
    // Holds one more entry than there are rows; the last is the height of them all.
    std::vector<double> tops{0};
    for (const Row& row : rows)
        tops.push_back(tops.back() + rowPainter.HeightOf(row));
    const QRectF body = rowPainter.Body();
    // Never above 1, so short pages are not enlarged. Rows 1000 high in a body of 700 are drawn at
    // 0.7, in width as well.
    const double scale = body.height() / std::max(body.height(), tops.back());

    // Moves down only, because the rows' horizontal positions already include the left edge of the
    // body while `tops` begins at 0.
    job.Painter().setTransform(QTransform::fromTranslate(0, body.top()).scale(scale, scale));
    for (std::size_t index = 0; index < rows.size(); ++index)
        rowPainter.Paint(rows[index], tops[index]);
    // Without this, the next page would be drawn moved and shrunk too.
    job.Painter().resetTransform();
}

/// As many whole rows to a page as fit, and at least one.
std::vector<std::span<const Row>> Paginate(const RowPainter& rowPainter, std::span<const Row> rows)
{
    // The pages are views into the caller's rows, which must outlive them and must not be changed.
    std::vector<std::span<const Row>> pages;
    // No room at the start makes the first row open a page, since kRowGap keeps every height above
    // zero. pages.back() relies on that.
    double room = 0;
    for (const Row& row : rows) {
        const double height = rowPainter.HeightOf(row);
        // With a body of 700 and rows of 300, two fit and leave 100, so the third opens a page. A
        // row of 900 gets a page to itself, which PaintPage shrinks, and the negative room sends
        // the next row on.
        if (height > room) {
            pages.emplace_back(&row, 0);
            room = rowPainter.Body().height();
        }
        // Widens the last page by one row, which works because the rows lie next to each other in
        // memory.
        pages.back() = {pages.back().data(), pages.back().size() + 1};
        room -= height;
    }
    return pages;
}

QString HeaderFor(const QString& docName)
{
    return Format("COS Tree for %s             %s", docName, PrintTimestamp());
}

} // namespace

void CPDFVKView::OnPrintFullTree()
{
    const std::unique_ptr<PrintJob> job = PrintJob::Start(PrintJobName(m_strDocName, "_COSTree"));
    if (!job)
        return;

    const CWaitCursor wait;
    const RowPainter rowPainter(*m_tree, *job);
    // Kept in a variable of its own, because `pages` points into it until the last page is
    // painted.
    const std::vector<Row> rows = ExpandedRows(*m_tree);
    // All pages are laid out before the first is begun, because BeginPage is given their number.
    const std::vector<std::span<const Row>> pages = Paginate(rowPainter, rows);
    const QString header = HeaderFor(m_strDocName);
    for (const std::span<const Row> page : pages) {
        job->BeginPage(header, static_cast<int>(pages.size()));
        PaintPage(*job, rowPainter, page);
    }
}

void CPDFVKView::OnPrintTreeView()
{
    const std::unique_ptr<PrintJob> job = PrintJob::Start(PrintJobName(m_strDocName, "_COSTree.pdf"));
    if (!job)
        return;
    job->BeginPage(HeaderFor(m_strDocName));
    // What the view shows goes onto one page, shrunk if wrapped texts make it too high, so there
    // is no paging here.
    PaintPage(*job, RowPainter(*m_tree, *job), VisibleRows(*m_tree));
}
