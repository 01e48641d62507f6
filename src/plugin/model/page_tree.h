// Page numbers as the page tree itself tells them, through /Parent, /Kids and /Count.
#pragma once

#include "hostapi/cos.h"

#include <memory>
#include <optional>
#include <vector>

/// The /Count of a /Pages node. Anything else counts as one page.
int CountPages(CosObj node);

/// The positions in the /Kids that lead from the node down to the page, the node's own first; empty when the node
/// is the page. None when its /Kids do not lead there, or not within a bound. Any dictionary with /Kids counts as a
/// node, whatever its /Type, and a direct page is told by its identity.
std::optional<std::vector<int>> FindPathToPage(CosObj node, CosObj page);

/// Counted from 1. It is -1 when /Parent is not a dictionary, the parents run in a circle, or the counts are absurd.
int GetPageNumberOfDict(CosObj page);

/// While one lives, GetPageNumberOfDict remembers what it has counted, so that numbering all the kids of a node
/// takes linear time. The page tree must not change meanwhile.
class PageNumberingScope {
public:
    class Counter;

    PageNumberingScope();

private:
    friend int GetPageNumberOfDict(CosObj page);

    std::shared_ptr<Counter> m_counter;
};
