#pragma once

#include <QWidget>

/// A page of the preferences sheet; its window title is its caption. The controls start from the present
/// preferences and are their working copy.
class PrefsPage : public QWidget {
public:
    /// Makes what the controls show the preferences.
    virtual void Store() const = 0;
};
