// Stream data that comes from outside the program. Whatever fails here has been reported to the user.
#pragma once

#include "plugin/editors/stream/stream_text.h"

/// All of the file, or none.
std::optional<QByteArray> ReadDataFile(const QString& path);

/// Whether the preferences name a program for editing in this view.
bool HasExternalEditor(StreamView view);

/// Runs that program on a temporary file with the bytes, and answers what the file holds when it has ended. Events
/// are handled meanwhile: the caller keeps the user out of its window.
std::optional<QByteArray> EditStreamDataExternally(StreamView view, std::string_view bytes);
