// Page numbers as the page tree itself tells them, through /Parent, /Kids and /Count.
#pragma once

#include "hostapi/cos.h"

#include <memory>

/// The /Count of a /Pages node. Anything else counts as one page.
int CountPages(CosObj node);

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
