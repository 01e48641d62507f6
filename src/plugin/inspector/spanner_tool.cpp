#include "plugin/inspector/spanner_tool.h"

#include "plugin/platform/frames.h"
#include "plugin/platform/host_tables.h"
#include "plugin/platform/host_text.h"

namespace {

Tool g_objSelTool;

Atom ObjSelToolGetType(Tool*)
{
    return AtomOf("MRVN:PDFVellumKitSel");
}

} // namespace

void RegisterObjSelTool()
{
    Attempt([] {
        g_objSelTool = {};
        g_objSelTool.getType = MakeCallback(&ObjSelToolGetType);
        AcroView::RegisterTool(&g_objSelTool);
    });
}

void ToggleObjSelTool(void*)
{
    Attempt([] { AcroView::SetActiveTool(IsObjSelToolActive() ? AcroView::DefaultTool() : &g_objSelTool); });
}

bool IsObjSelToolActive()
{
    return AcroView::ActiveTool() == &g_objSelTool;
}

bool IsObjSelToolMarked(void*)
{
    return AcroView::ActiveDoc() != nullptr && IsObjSelToolActive();
}
