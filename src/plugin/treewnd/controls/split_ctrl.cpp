/*
 * Stacks two panes in a vertical splitter and converts the bar's position between the splitter's
 * own coordinates and its parent's.
 */
#include "plugin/treewnd/controls/split_ctrl.h"

namespace {

constexpr int kBar = 1; ///< A splitter numbers a handle as the widget that follows it.
constexpr int kBarHeight = 6;

} // namespace

CSplitCtrl::CSplitCtrl(QWidget* upper, QWidget* lower, QWidget* parent) : QSplitter(Qt::Vertical, parent)
{
    setChildrenCollapsible(false);
    setHandleWidth(kBarHeight);
    for (QWidget* const pane : {upper, lower}) {
        pane->setMinimumHeight(kMinPaneHeight);
        addWidget(pane);
    }
    setStretchFactor(indexOf(upper), 0);
    setStretchFactor(indexOf(lower), 1);
}

int CSplitCtrl::GetPos() const
{
    return y() + widget(0)->height();
}

void CSplitCtrl::SetPos(int top)
{
    // moveSplitter counts from the splitter's own top: at a y() of 20, 120 becomes 100.
    if (top > 0)
        moveSplitter(top - y(), kBar);
}
