/*
 * Runs qpdf over a saved file and sifts what it reports. A check that passes ends the matter at
 * once. Otherwise the complaints that bear the marks of a user's edits are dropped, and a second
 * run, which reads the objects out as JSON, adds its own complaints unsifted if it fails.
 */
#include "saved_files.h"

#include "support/external_tools.h"

namespace {

// Mere warnings also give qpdf a status other than this, so a file that has only warnings is
// sifted too.
constexpr int kPassed = 0;

/// What qpdf says of a page tree or of content that the user has changed; a content stream's /Filter is an entry
/// like any other.
const QStringList kUsersDoing = {
    "page object",
    "(content, offset",
    "errors while decoding content stream",
    "/Type key should be /Page",
    "operation for dictionary attempted on object of type",
    "operation for array attempted on object of type",
    "page tree",
    "pages tree",
    "/Pages structure",
    "kid ",
};

QStringList Complaints(const ToolResult& result)
{
    QStringList complaints;
    for (const QString& line : QString::fromUtf8(result.errors).split(u'\n', Qt::SkipEmptyParts)) {
        if (!line.startsWith("qpdf: operation succeeded with warnings") && !line.startsWith("qpdf: errors detected"))
            complaints += line;
    }
    // A failure without a word still yields a line, so that it cannot pass for an empty list.
    if (complaints.empty() && result.status != kPassed)
        complaints += QString("qpdf ended with status %1").arg(result.status);
    return complaints;
}

} // namespace

QStringList SavingFaults(const QString& path)
{
    const ToolResult check = RunTool("qpdf", {"--check", path});
    if (check.status == kPassed)
        return {};

    QStringList faults;
    for (const QString& line : Complaints(check)) {
        if (std::ranges::none_of(kUsersDoing, [&](const QString& text) { return line.contains(text); }))
            faults += line;
    }
    const ToolResult objects = RunTool("qpdf", {"--json=2", "--json-key=qpdf", "--json-stream-data=none", path});
    if (objects.status != kPassed)
        faults += Complaints(objects);
    return faults;
}
