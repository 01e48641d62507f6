#pragma once

#include "plugin/platform/dialog.h"

/// The application's name: the title of message boxes, the name of the module and of its profile.
inline constexpr QLatin1StringView kAppName{"PDFVellumKit"};

enum class MessageIcon { None, Information, Exclamation, Stop };

enum class MessageButtons { Ok, YesNo };

/// Shows plain text, and answers IDOK, IDYES or IDNO.
DialogResult AfxMessageBox(const QString& text, MessageIcon icon = MessageIcon::None,
                           MessageButtons buttons = MessageButtons::Ok);
