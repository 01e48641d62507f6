// The viewer names itself in the titles of its own windows. It does not set an application display name, which Qt
// would append to every window's title, the plug-ins' windows too, whose titles are theirs to choose.
#pragma once

#include <QString>

namespace host {

inline constexpr auto kViewerName = "VellumKit";

/// "title — VellumKit", or the name alone for a window without a title of its own.
inline QString ViewerCaption(const QString& title = {})
{
    return title.isEmpty() ? QString(kViewerName) : title + QString::fromUtf8(" \u2014 ") + kViewerName;
}

} // namespace host
