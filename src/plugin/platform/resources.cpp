/*
 * Loads icons and cursors by name from the module's SVG resources; cursors are rendered for the
 * screen's pixel ratio.
 */
#include "plugin/platform/resources.h"

#include <QGuiApplication>

QIcon LoadIcon(const QString& name)
{
    return QIcon(":/vellumkit/icons/" + name + ".svg");
}

QCursor LoadCursor(const QString& name, QPoint hotSpot)
{
    constexpr QSize kCursorSize(32, 32);
    const QIcon picture(":/vellumkit/cursors/" + name + ".svg");
    return QCursor(picture.pixmap(kCursorSize, qApp->devicePixelRatio()), hotSpot.x(), hotSpot.y());
}
