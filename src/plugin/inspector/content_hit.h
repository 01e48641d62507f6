// What the Spanner Tool knows of the object under the pointer.
#pragma once

#include "hostapi/acro_view.h"
#include "plugin/util/graphics_state.h"

#include <QString>

#include <string>
#include <vector>

/// What was hit. The pattern, graphics-state and colour-space codes are never hits: they are the keys
/// under which a hit's resources are looked up.
enum HitKind : std::int32_t {
    HIT_NONE,
    HIT_PAGE,
    HIT_ANNOT,
    HIT_ANNOT_FORM, ///< A form inside an appearance, or the appearance itself.
    HIT_ANNOT_IMAGE,
    HIT_PAGE_FORM,
    HIT_PAGE_IMAGE,
    HIT_ANNOT_TEXT,
    HIT_PAGE_TEXT,
    HIT_ANNOT_PATH,
    HIT_PAGE_PATH,
    HIT_ANNOT_PATTERN,
    HIT_PAGE_PATTERN,
    HIT_ANNOT_SHADING,
    HIT_PAGE_SHADING,
    HIT_ANNOT_EXTGSTATE,
    HIT_PAGE_EXTGSTATE,
    HIT_ANNOT_STROKE_CS,
    HIT_ANNOT_FILL_CS,
    HIT_PAGE_STROKE_CS,
    HIT_PAGE_FILL_CS,
};

constexpr bool IsFormKind(HitKind kind)
{
    return kind == HIT_ANNOT_FORM || kind == HIT_PAGE_FORM;
}

constexpr bool IsImageKind(HitKind kind)
{
    return kind == HIT_ANNOT_IMAGE || kind == HIT_PAGE_IMAGE;
}

constexpr bool IsTextKind(HitKind kind)
{
    return kind == HIT_ANNOT_TEXT || kind == HIT_PAGE_TEXT;
}

constexpr bool IsPathKind(HitKind kind)
{
    return kind == HIT_ANNOT_PATH || kind == HIT_PAGE_PATH;
}

constexpr bool IsShadingKind(HitKind kind)
{
    return kind == HIT_ANNOT_SHADING || kind == HIT_PAGE_SHADING;
}

/// How far each side of a box is drawn in.
struct Insets {
    Fixed left = 0;
    Fixed top = 0;
    Fixed right = 0;
    Fixed bottom = 0;
};

/// A plain value. Its handles are the document's own, and are not to be used once that has changed or closed.
struct CContentHit {
    static constexpr std::size_t kMaxTextStored = 510;

    HitKind m_kind = HIT_NONE;
    /// What leads to the hit, outermost first: the annotation and its appearance, if any, then the enclosing
    /// forms, then the form, image or shading that was hit. Text and paths add nothing of their own.
    std::vector<CosObj> m_chain;
    FixedRect m_bbox; ///< In page space.
    FixedMatrix m_matrix; ///< From the element's own space to page space.
    Insets m_insets;
    /// 1 for page content and for an annotation, 2 for an appearance, and one more inside each form.
    int m_level = 0;
    int m_pageIndex = 0;
    PageViewRef m_pageView = nullptr;
    bool m_inAnnot = false; ///< It is an appearance, or lies in one.

    // Images
    bool m_inlineImage = false; ///< The chain then ends with its dictionary.
    ImageAttributes m_imageAttrs;

    // Text runs
    CosObj m_fontObj;
    std::string m_text; ///< The character codes, cut to kMaxTextStored bytes.
    int m_textLen = 0; ///< In bytes, before the cut.
    int m_charCount = 0;
    TextState m_textState;

    // Paths
    PaintOps m_paintOp = 0;

    // Every element of a content
    bool m_hasGState = false;
    GraphicsState m_gstate;
    CosObj m_extGStateObj;

    // Text runs and paths. A side that is not painted has an empty name and null objects.
    PaintSides m_paintSides = 0;
    QString m_fillCSName; ///< The family: "DeviceRGB", "Pattern" and so on.
    CosObj m_fillCSObj;
    CosObj m_fillPatternObj;
    CosObj m_fillShadingObj;
    QString m_strokeCSName;
    CosObj m_strokeCSObj;
    CosObj m_strokePatternObj;
    CosObj m_strokeShadingObj;
};

/// The current hit; of kind HIT_NONE while there is none. Any change of its document resets it, so whatever
/// may change the document or run the event loop works on a copy.
inline CContentHit g_contentHit;
