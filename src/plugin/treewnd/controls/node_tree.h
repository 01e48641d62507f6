#pragma once

#include <QHash>
#include <QTreeWidget>

class QMenu;

/// The tree control of the tree window. A right click asks for a menu on an item without selecting it, so that
/// the pane and the page stay as they are.
class NodeTree : public QTreeWidget {
    Q_OBJECT

public:
    explicit NodeTree(QWidget* parent = nullptr);

    /// Shows the item as selected for as long as the menu is open.
    void MarkWhileOpen(const QTreeWidgetItem& item, const QMenu& menu);

    /// Sideways, it scrolls only as far as shows the start of the item.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

Q_SIGNALS:
    /// By the mouse, the menu key or Shift+F10. The item is null on empty space; the position is on the screen.
    void MenuRequested(QTreeWidgetItem* item, QPoint position);

protected:
    int sizeHintForColumn(int column) const override;
    void changeEvent(QEvent* event) override;
    /// "*" expands the current item alone; Shift+F10 asks for the menu as the menu key does.
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    class RowDelegate;

    /// Of the rows from the first one shown to the last one that the view has room for, and of those around them.
    int WidestRowInReach(int column) const;
    /// Where the cell's content starts, with the horizontal bar at its start.
    /// The rows measured together share most of their ancestors, whose levels are kept in `levels`: a deep tree
    /// would otherwise be climbed anew for each row.
    int IndentOf(const QModelIndex& index, QHash<QModelIndex, int>& levels) const;
    QPoint EndOfText(const QTreeWidgetItem& item) const;
    /// Of the current item, shown; the position is used when there is none.
    void RequestMenuForCurrent(QPoint withoutItem);
    /// At the end of the item's text, or at the position when there is no item.
    void RequestMenu(QTreeWidgetItem* item, QPoint withoutItem);

    RowDelegate* m_delegate;
};
