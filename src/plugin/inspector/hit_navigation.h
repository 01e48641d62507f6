// From a hit to its node in the document's tree window.
#pragma once

#include "plugin/inspector/content_hit.h"

enum class HitTarget {
    Page,
    ContentStream, ///< The page's.
    Annot, ///< As the menu leads there: the page's node when the annotation has none, without a word.
    ClickedAnnot, ///< As a click leads there: a second visit expands the node, and a miss is told.
    Drawn, ///< The form or image itself; for a path or an inline image, the stream that holds it.
    Font,
    ExtGState,
    ColorSpace,
    DefaultColorSpace,
    Pattern,
    Shading,
};

/// Where a plain click leads.
HitTarget DefaultTargetOf(HitKind kind);

/// Selects the target's node, showing the tree window first if need be; the page view stays as it is. When the
/// node cannot be found, it selects the nearest one and says so. Reaching an annotation, XObject or content
/// stream twice in a row expands it. A pattern that the hit does not paint with leads nowhere, and the tree
/// stays as it is. A host error ends it silently.
///
/// The side matters to the colour spaces, patterns and shadings of text and paths. The hit must be a copy of
/// g_contentHit, which the tree window can cause to be reset.
void NavigateToHit(const CContentHit& hit, HitTarget target, PaintSides side = 0);

/// The next navigation is a first one, whatever it reaches.
void ForgetLastNavigation();
