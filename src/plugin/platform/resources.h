// The pictures and texts compiled into the module, from res/.
#pragma once

#include <QCursor>
#include <QIcon>

/// res/icons/NAME.svg
QIcon LoadIcon(const QString& name);

/// res/cursors/NAME.svg, drawn 32 pixels square, with the hot spot in those pixels.
QCursor LoadCursor(const QString& name, QPoint hotSpot);

inline const QString IDI_PLUGIN = "plugin";
inline const QString IDB_MAIN_BUTTON = "plugin";
inline const QString IDB_ABOUT_LOGO = "plugin";
inline const QString IDB_OBJSEL_BUTTON = "spanner";

// These are whole paths.
inline const QString IDB_ABOUT_BACKGROUND = ":/vellumkit/pictures/about_background.svg";
inline const QString IDR_AGREEMENT_TEXT = ":/vellumkit/texts/license.txt";
