#include "second_reader.h"

#include "session.h"
#include "support/external_tools.h"

namespace {

constexpr int kProcessorSeconds = 10;
constexpr std::int64_t kMemoryBytes = std::int64_t{1} << 30;
constexpr int kSpareFactor = 4;
constexpr int kCommandNotFound = 127;
constexpr int kMaxComplaintLength = 600;

ToolResult RunQpdf(const QString& path, int shares)
{
    ToolResult result =
        RunTool("prlimit", {QString("--cpu=%1").arg(kProcessorSeconds * shares),
                            QString("--as=%1").arg(kMemoryBytes * shares), "--core=0", "qpdf", "--check", path});
    Check(result.status != kCommandNotFound, "qpdf is not installed");
    return result;
}

} // namespace

bool QpdfPassesSoon(const QString& path)
{
    return RunQpdf(path, 1).status == 0;
}

void CheckWithQpdf(const QString& path)
{
    const ToolResult result = RunQpdf(path, kSpareFactor);
    Check(result.status == 0, "qpdf passed the original, but now says:\n" + result.errors.left(kMaxComplaintLength));
}
