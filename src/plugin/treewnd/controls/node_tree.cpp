#include "plugin/treewnd/controls/node_tree.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <ranges>
#include <vector>

namespace {

constexpr QSize kIconSize(16, 16);
/// The column is as wide as the widest of the rows that the view can show and of half this many on either side.
constexpr int kMeasuredRows = 100;
/// Texts whose sizes are remembered, many times the rows that are measured at once.
constexpr qsizetype kMaxRememberedSizes = 10'000;

} // namespace

/// Measures each text once. The column's width is asked for on every scroll, and laying out the texts of the rows
/// around the visible ones would cost more than anything else that the tree does.
class NodeTree::RowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Every row has an icon of the same size, so the text alone decides.
        const QString text = index.data(Qt::DisplayRole).toString();
        if (const auto known = m_sizes.constFind(text); known != m_sizes.cend())
            return *known;
        if (m_sizes.size() >= kMaxRememberedSizes)
            m_sizes.clear();
        return *m_sizes.insert(text, QStyledItemDelegate::sizeHint(option, index));
    }

    /// After a change of font or style.
    void Forget() { m_sizes.clear(); }

private:
    mutable QHash<QString, QSize> m_sizes;
};

NodeTree::NodeTree(QWidget* parent) : QTreeWidget(parent), m_delegate(new RowDelegate(this))
{
    setItemDelegate(m_delegate);
    setHeaderHidden(true);
    setUniformRowHeights(true);
    setIconSize(kIconSize);
    setExpandsOnDoubleClick(false);
    setTextElideMode(Qt::ElideNone);
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { resizeColumnToContents(0); });
}

void NodeTree::MarkWhileOpen(const QTreeWidgetItem& item, const QMenu& menu)
{
    selectionModel()->select(indexFromItem(&item), QItemSelectionModel::ClearAndSelect);
    connect(&menu, &QMenu::aboutToHide, this,
            [this] { selectionModel()->select(currentIndex(), QItemSelectionModel::ClearAndSelect); });
}

void NodeTree::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    QScrollBar& bar = *horizontalScrollBar();
    const int before = bar.value();
    QTreeWidget::scrollTo(index, hint);
    updateGeometries(); // The bar's range lags behind a column that has just grown.
    const int arrowStart = visualRect(index).left() + bar.value() - indentation();
    bar.setValue(std::clamp(before, arrowStart - viewport()->width() / 2, arrowStart));
}

/// A row reaches across the view, and beyond it when its text does.
int NodeTree::sizeHintForColumn(int column) const
{
    return std::max(WidestRowInReach(column), viewport()->width());
}

// QTreeView measures the rows above the last one once that one is in view, and whether it is depends on the
// horizontal bar, which depends on the width in turn: a row as far above the last one as the rows measured made the
// bar come and go for ever. These rows depend only on the first one shown and on the height of the view without bars.
int NodeTree::WidestRowInReach(int column) const
{
    // While the rows are being laid out anew there is no first one; the column keeps its width until there is.
    QModelIndex index = indexAt(QPoint());
    if (!index.isValid())
        return topLevelItemCount() > 0 ? columnWidth(column) : 0;
    const int shown = maximumViewportSize().height() / std::max(rowHeight(index), 1) + 1;
    int above = 0;
    for (; above < kMeasuredRows / 2 && indexAbove(index).isValid(); ++above)
        index = indexAbove(index);

    QStyleOptionViewItem option;
    initViewItemOption(&option);
    int widest = 0;
    QHash<QModelIndex, int> levels;
    for (int row = 0; row < above + shown + kMeasuredRows / 2 && index.isValid(); ++row, index = indexBelow(index)) {
        const QModelIndex cell = index.siblingAtColumn(column);
        widest = std::max(widest, IndentOf(cell, levels) + itemDelegateForIndex(cell)->sizeHint(option, cell).width());
    }
    return widest;
}

int NodeTree::IndentOf(const QModelIndex& index, QHash<QModelIndex, int>& levels) const
{
    if (index.column() != 0)
        return 0;
    // Up to the nearest ancestor whose level is known, then down again.
    std::vector<QModelIndex> unknown;
    QModelIndex parent = index.parent();
    for (; parent.isValid() && !levels.contains(parent); parent = parent.parent())
        unknown.push_back(parent);
    int level = parent.isValid() ? levels.value(parent) : (rootIsDecorated() ? 1 : 0);
    for (const QModelIndex& ancestor : unknown | std::views::reverse)
        levels.insert(ancestor, ++level);
    return level * indentation();
}

void NodeTree::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        m_delegate->Forget();
    QTreeWidget::changeEvent(event);
}

// Expanding everything below would go on for ever where objects are shared, and each of them can be reached again
// by every path that leads to it.
void NodeTree::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Asterisk && currentIndex().isValid())
        expand(currentIndex());
    else if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier)
        RequestMenuForCurrent(mapToGlobal(QPoint()));
    else
        QTreeWidget::keyPressEvent(event);
}

void NodeTree::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::RightButton)
        QTreeWidget::mousePressEvent(event);
}

void NodeTree::mouseMoveEvent(QMouseEvent* event)
{
    if (!event->buttons().testFlag(Qt::RightButton))
        QTreeWidget::mouseMoveEvent(event);
}

void NodeTree::contextMenuEvent(QContextMenuEvent* event)
{
    if (event->reason() == QContextMenuEvent::Mouse)
        RequestMenu(itemAt(event->pos()), event->globalPos());
    else
        RequestMenuForCurrent(event->globalPos());
}

void NodeTree::RequestMenuForCurrent(QPoint withoutItem)
{
    if (currentItem() != nullptr)
        scrollTo(currentIndex());
    RequestMenu(currentItem(), withoutItem);
}

void NodeTree::RequestMenu(QTreeWidgetItem* item, QPoint withoutItem)
{
    Q_EMIT MenuRequested(item, item != nullptr ? viewport()->mapToGlobal(EndOfText(*item)) : withoutItem);
}

QPoint NodeTree::EndOfText(const QTreeWidgetItem& item) const
{
    const QRect row = visualItemRect(&item);
    const int end = row.left() + sizeHintForIndex(indexFromItem(&item)).width();
    return {std::clamp(end, 0, viewport()->width()), row.top()};
}
