#pragma once

#include <QSplitter>

/// Two widgets, one above the other, with a bar between them that the user drags. The lower one takes up
/// changes of size.
class CSplitCtrl : public QSplitter {
    Q_OBJECT

public:
    static constexpr int kMinPaneHeight = 40;

    CSplitCtrl(QWidget* upper, QWidget* lower, QWidget* parent = nullptr);

    /// The top of the bar, in the parent's coordinates.
    int GetPos() const;
    /// Moves it as far as the widgets' least heights allow. Ignores a position that is not positive.
    void SetPos(int top);
};
