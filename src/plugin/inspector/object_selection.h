// The document selection that outlines an object on its page.
#pragma once

#include "plugin/inspector/content_hit.h"

struct OBJSELECTION {
    HitKind m_kind = HIT_NONE; ///< Chooses the colour of the outline.
    DocViewRef m_doc = nullptr;
    int m_pageNum = 0; ///< From 1.
    FixedRect m_rect; ///< In page space, just as it is to be outlined.
};

void RegisterObjectSelectionServer();
Atom GetObjectSelectionType();

/// Makes it the selection of its document, in place of any other. AcroView::ClearSelection takes it off.
void SetObjectSelection(const OBJSELECTION& selection);
