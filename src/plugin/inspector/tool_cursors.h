#pragma once

#include "plugin/inspector/content_hit.h"

#include <QCursor>
#include <QHash>

/// The Spanner Tool's cursors, each loaded when it is first shown.
class ToolCursors {
public:
    void ShowForKind(HitKind kind);
    void ShowClick();

private:
    void Show(const QString& name);

    QHash<QString, QCursor> m_loaded;
};
