// What the Spanner Tool writes beside the pointer: the info popup and the two level labels. Points and
// rectangles are in device space.
#pragma once

#include "plugin/inspector/content_hit.h"

#include <QRect>

/// An empty text shows nothing.
void ShowInfoPopup(PageViewRef view, DevicePoint pointer, QString text, int overlapLevel);
/// Never raises.
void HideInfoPopup();
/// Empty while there is no popup to be seen.
QRect InfoPopupRect();

/// The box that a popup with that text takes.
DeviceRect PlaceInfoPopup(PageViewRef view, DevicePoint pointer, const QString& text);
/// The box around a text of that size: beside the pointer, on the sides that have more room.
QRect PlaceInfoPopup(const QRect& aperture, QPoint pointer, QSize text);

/// Shows the hit's nesting level above the pointer and any overlap level below, unless the popup is in the way.
void ShowLevelLabels(const CContentHit& hit, DevicePoint pointer, int overlapLevel);
/// Never raises.
void HideLevelLabels();
