// The search engine against MuPDF reading everything, in time and in memory.
#include "benchmarks.h"
#include "child.h"
#include "measure.h"
#include "mupdf_file.h"
#include "plugin/treewnd/search/cos_search.h"
#include "plugin/treewnd/tree_window.h"
#include "viewer_session.h"

#include <cstdio>
#include <stdexcept>

namespace {

constexpr int kRuns = 5;
constexpr int kMemoryRuns = 3;

/// The search dialog's choices for a text, but that case is ignored.
const SearchQuery kQuery{SEARCH_UNIQUE_PARENTS | SEARCH_STREAMS | SEARCH_STRINGS | SEARCH_NAMES | SEARCH_KEYS
                             | SEARCH_PAGE_TREE | SEARCH_NAME_TREE | SEARCH_ACROFORM | SEARCH_IGNORE_CASE,
                         0, 0, "Quillwort"};

/// From the root of the document's tree, as the tree window searches.
void SearchAll(ViewerSession& session)
{
    const CPDFNodeCos& root = *session.Tree().Window().GetRoot();
    const SearchResults results = CCosSearch(kQuery).Search(BuildSearchStartPath(root));
    if (results.paths.Count() != 0 || results.stopped || results.skippedStreams != 0)
        throw std::runtime_error("The search did not go through the document, or found something");
}

void LoadAll(MupdfFile& file)
{
    constexpr std::int64_t kDecodedBytes = 20'000'000;
    if (file.LoadEverything() < kDecodedBytes)
        throw std::runtime_error("MuPDF decoded less than the document holds");
}

/// In megabytes, the median of the children's answers.
double MemoryOf(Documents& documents, ChildMode mode)
{
    std::vector<double> growths;
    growths.reserve(kMemoryRuns);
    for (int run = 0; run < kMemoryRuns; ++run)
        growths.push_back(AskChild(mode, documents.PathOf(Fixture::Web), documents.NewFolder()).line.toDouble());
    return Median(std::move(growths));
}

/// Prints how much the peak grew while the work was done, in megabytes.
int PrintPeakGrowth(const std::function<void()>& work)
{
    TrimMemory();
    ResetPeakMemory();
    const std::int64_t before = ResidentMemory();
    work();
    std::printf("%f\n", static_cast<double>(PeakMemory() - before) / 1e6);
    return EXIT_SUCCESS;
}

} // namespace

double MeasureSearch(Documents& documents)
{
    const QString& path = documents.PathOf(Fixture::Web);
    ViewerSession session(path);
    // Each run begins with the document just opened, and the two take turns.
    std::vector<double> searches;
    std::vector<double> loads;
    for (int run = 0; run < kRuns; ++run) {
        session.Reopen();
        session.Tree();
        searches.push_back(TimeOf([&] { SearchAll(session); }).count());
        MupdfFile file(path);
        loads.push_back(TimeOf([&] { LoadAll(file); }).count());
    }
    Detail("search", "seconds for the search", Median(searches));
    Detail("search", "seconds for MuPDF", Median(loads));
    return Median(searches) / Median(loads);
}

double MeasureSearchMemory(Documents& documents)
{
    const double search = MemoryOf(documents, ChildMode::SearchMemory);
    const double load = MemoryOf(documents, ChildMode::LoadMemory);
    Detail("search-memory", "MB of growth in the search", search);
    Detail("search-memory", "MB of growth in MuPDF", load);
    return search / load;
}

int SearchForMemory(const QString& file)
{
    ViewerSession session(file);
    session.Tree();
    return PrintPeakGrowth([&] { SearchAll(session); });
}

int LoadForMemory(const QString& file)
{
    MupdfFile opened(file);
    return PrintPeakGrowth([&] { LoadAll(opened); });
}
