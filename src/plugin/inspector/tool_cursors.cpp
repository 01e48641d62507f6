/*
 * Picks a cursor by the kind of object hit, or the click cursor, and sets it through the host.
 * Cursors are kept by name once loaded, and a kind that no test accepts gets the one for no hit.
 */
#include "plugin/inspector/tool_cursors.h"

#include "plugin/platform/resources.h"

namespace {

/// The tip of the arrow that they all have.
constexpr QPoint kHotSpot(2, 2);

constexpr auto IDCUR_OBJSEL_CLICK = "click";
constexpr auto IDCUR_HIT_NONE = "hit_none";
constexpr auto IDCUR_HIT_ANNOT = "hit_annot";
constexpr auto IDCUR_HIT_FORM = "hit_form";
constexpr auto IDCUR_HIT_IMAGE = "hit_image";
constexpr auto IDCUR_HIT_TEXT = "hit_text";
constexpr auto IDCUR_HIT_PATH = "hit_path";
constexpr auto IDCUR_HIT_SHADING = "hit_shading";

const char* CursorName(HitKind kind)
{
    if (kind == HIT_ANNOT)
        return IDCUR_HIT_ANNOT;
    if (IsFormKind(kind))
        return IDCUR_HIT_FORM;
    if (IsImageKind(kind))
        return IDCUR_HIT_IMAGE;
    if (IsTextKind(kind))
        return IDCUR_HIT_TEXT;
    if (IsPathKind(kind))
        return IDCUR_HIT_PATH;
    if (IsShadingKind(kind))
        return IDCUR_HIT_SHADING;
    return IDCUR_HIT_NONE;
}

} // namespace

void ToolCursors::ShowForKind(HitKind kind)
{
    Show(CursorName(kind));
}

void ToolCursors::ShowClick()
{
    Show(IDCUR_OBJSEL_CLICK);
}

void ToolCursors::Show(const QString& name)
{
    // Whatever LoadCursor returns is kept, so a name is loaded once for each ToolCursors, however
    // often the pointer moves. Without this step, value() would return a default cursor.
    if (!m_loaded.contains(name))
        m_loaded.insert(name, LoadCursor(name, kHotSpot));
    AcroView::SetCursor(m_loaded.value(name));
}
