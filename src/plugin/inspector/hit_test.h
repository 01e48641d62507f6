// Finds the object under a point of a page.
#pragma once

#include "plugin/inspector/content_hit.h"

// The find filters. A kind that is switched off is never hit, but forms are searched inside all the same.
inline bool g_findAnnots = true;
inline bool g_findForms = true;
inline bool g_findImages = true;
inline bool g_findText = true;
inline bool g_findPaths = true;
inline bool g_findShadings = true;

struct HitQuery {
    FixedPoint point;
    Fixed margin = 0; ///< What is left free of an element along each edge that it shares with its parent.
    int overlapLevel = 0; ///< How many candidates to pass over.
};

struct HitResult {
    CContentHit hit; ///< Without its view and page index. Of kind HIT_NONE when the candidates ran out.
    int passedOver = 0;
};

/// Every object whose box holds the point is a candidate. The annotations come first, from the topmost down,
/// then the page's content in painting order; what a form or an appearance holds comes before the form itself,
/// and an annotation's appearances before the annotation. Whatever is broken is left out.
HitResult HitTestPage(PageRef page, const HitQuery& query);
