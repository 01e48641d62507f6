// The benchmarks that need a fresh process start this program again, in a child mode.
#pragma once

#include "measure.h"

#include <QString>

/// The option that names the mode; the file follows it.
inline const QString kChildOption = "child";

enum class ChildMode {
    Open, ///< Prints a line once the file's first page is painted.
    SearchMemory, ///< Prints the growth of the peak of memory while the search engine searches the file.
    LoadMemory, ///< The same while MuPDF loads the whole file.
};

struct ChildAnswer {
    QByteArray line; ///< The first that it printed, without its end.
    Seconds time; ///< From just before it was started until that line came.
};

/// Starts the child with its settings and temporary files in the folder, waits for its line and then for its end.
/// Throws when it fails.
ChildAnswer AskChild(ChildMode mode, const QString& file, const QString& folder);

/// In the child: does the mode's work and answers the exit status.
int RunChild(const QString& mode, const QString& file);
