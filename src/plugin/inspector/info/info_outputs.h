// The places that an info text can be sent to.
#pragma once

#include "hostapi/acro_view.h"

#include <QString>

/// Asks for the file, and again after a failure. False when the user cancels.
bool SaveInfoTextToFile(const QString& text);

/// Under the name of the active document.
void PrintInfoText(const QString& text);

void CopyTextToClipboard(const QString& text);

enum class InfoAnnotation { FreeText, Note };

/// A note sits on the click; free text stands where the popup for this text would, and points at the click.
void AddInfoAnnotation(PageViewRef view, DevicePoint click, InfoAnnotation kind, const QString& text,
                       const DeviceRect& popupRect);
