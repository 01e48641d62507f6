// What the Spanner Tool's context menu offers for a hit.
#pragma once

#include "plugin/inspector/content_hit.h"

class QMenu;

enum HitCommand {
    ID_HIT_DO_NOTHING,
    ID_HIT_EXTRACT_IMAGE,
    ID_HIT_FULL_EMBED,
    ID_HIT_UNEMBED,

    ID_SAVEINFO_CLIPBOARD,
    ID_SAVEINFO_FILE,
    ID_SAVEINFO_FREETEXT,
    ID_SAVEINFO_NOTE,
    ID_SAVEINFO_PRINT,

    ID_HITNAV_PAGE,
    ID_HITNAV_CONTENT_STREAM,
    ID_HITNAV_ANNOT,
    ID_HITNAV_FORM,
    ID_HITNAV_IMAGE,
    ID_HITNAV_FONT,
    ID_HITNAV_EXTGSTATE,
    ID_HITNAV_FILL_DEFAULT_CS,
    ID_HITNAV_FILL_CS,
    ID_HITNAV_FILL_PATTERN,
    ID_HITNAV_FILL_SHADING,
    // Images and shadings, which have no sides, use these too.
    ID_HITNAV_STROKE_DEFAULT_CS,
    ID_HITNAV_STROKE_CS,
    ID_HITNAV_STROKE_PATTERN,
    ID_HITNAV_STROKE_SHADING,
};

/// Fills the menu. An item that is a command has its HitCommand as its data; one with a check mark has none,
/// and switches its option by itself.
void BuildHitContextMenu(QMenu& menu, const CContentHit& hit);
