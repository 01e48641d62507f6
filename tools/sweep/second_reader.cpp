/*
 * Runs qpdf through prlimit, which caps its processor time and address space. Both `--check`
 * callers go through RunQpdf: one answers with a bool, the other throws through Check.
 */
#include "second_reader.h"

#include "session.h"

namespace {

constexpr int kProcessorSeconds = 10;
constexpr std::int64_t kMemoryBytes = std::int64_t{1} << 30;
constexpr int kCommandNotFound = 127;
constexpr int kMaxComplaintLength = 600;

} // namespace

ToolResult RunQpdf(const QStringList& arguments, int shares)
{
    // Limits grow with the shares: four of them give 40 seconds and 4 GiB.
    ToolResult result =
        RunTool("prlimit", QStringList{QString("--cpu=%1").arg(kProcessorSeconds * shares),
                                       QString("--as=%1").arg(kMemoryBytes * shares), "--core=0", "qpdf"}
                               + arguments);
    // Without this check, QpdfPassesSoon would take a missing qpdf for a file that does not pass.
    Check(result.status != kCommandNotFound, "qpdf is not installed");
    return result;
}

bool QpdfPassesSoon(const QString& path)
{
    return RunQpdf({"--check", path}, 1).status == 0;
}

void CheckWithQpdf(const QString& path)
{
    const ToolResult result = RunQpdf({"--check", path}, kQpdfSpareShares);
    Check(result.status == 0, "qpdf passed the original, but now says:\n" + result.errors.left(kMaxComplaintLength));
}
