// The AcroView operations on the viewer as a whole: alerts, documents, tools and selections.
#include "host/core/encoding.h"
#include "host/core/files.h"
#include "host/viewer/acro_view_table.h"
#include "host/viewer/document_tabs.h"
#include "host/viewer/viewer.h"

#include <QFileInfo>

namespace host {
namespace {

DocumentTabs& Tabs()
{
    return MainWindow::Current().Tabs();
}

DocViewRef RefOrNull(const DocView* view)
{
    return view != nullptr ? view->Ref() : nullptr;
}

Tool& Checked(Tool* tool)
{
    if (tool == nullptr)
        throw ErrorOfCode(ErrorCode::BadParameter);
    return *tool;
}

void Alert(std::string_view text)
{
    Guard::Current().Alert(FromHostEncoding(text));
}

Modifiers ModifierKeys()
{
    return Tools::Current().ModifierKeys();
}

PathRef PlugInsFolder(FileSystemRef)
{
    const QFileInfo folder(Viewer::Current().plugInsFolder);
    return folder.isDir() ? NewPath(folder.absoluteFilePath()) : nullptr;
}

DocViewRef ActiveDoc()
{
    return RefOrNull(Tabs().Active());
}

DocViewRef OpenDoc(PathRef path, FileSystemRef)
{
    const QString file = TextOfPath(path);
    try {
        return RefOrNull(Tabs().OpenOrThrow(file));
    } catch (const Error&) {
        return nullptr;
    }
}

bool CloseDoc(DocViewRef view, bool discardChanges)
{
    return Tabs().CloseUnreplaced(DocView::Of(view), discardChanges);
}

DocRef DocOf(DocViewRef view)
{
    return DocView::Of(view).GetDocument().Ref();
}

PageViewRef PageViewOf(DocViewRef view)
{
    return DocView::Of(view).Pages().Ref();
}

DocViewRef ViewOfDoc(DocRef doc)
{
    return RefOrNull(Tabs().Find(Document::Of(doc).Ref()));
}

void BringToFront(DocViewRef view)
{
    Tabs().Activate(DocView::Of(view));
}

void RegisterTool(Tool* tool)
{
    Tools::Current().Register(Checked(tool));
}

Tool* ActiveTool()
{
    return &Tools::Current().Active();
}

Tool* DefaultTool()
{
    return &Tools::Current().Hand();
}

void SetActiveTool(Tool* tool)
{
    Tools::Current().Activate(Checked(tool));
}

Atom TypeOfTool(Tool* tool)
{
    Atom type = Atom::None;
    if (Checked(tool).getType)
        Guard::Current().RunPlugIn([&] { type = tool->getType.proc(tool); }, Guard::Report::Later);
    return type;
}

void SetCursor(const QCursor& cursor)
{
    if (DocView* view = Tabs().Active())
        view->Pages().viewport()->setCursor(cursor);
}

void RegisterSelectionServer(const SelectionServer* server)
{
    SelectionServers::Current().Register(server);
}

void SetSelection(DocViewRef view, Atom type, void* data, bool highlight)
{
    DocView::Of(view).SetSelection(SelectionServers::Current().OfType(type), data, highlight);
}

void ClearSelection(DocViewRef view, bool highlight)
{
    DocView::Of(view).ClearSelection(highlight);
}

} // namespace

void BindViewerOperations(Tables& tables)
{
    tables.Bind<Alert>(AcroView::Alert);
    tables.Bind<ModifierKeys>(AcroView::ModifierKeys);
    tables.Bind<PlugInsFolder>(AcroView::PlugInsFolder);

    tables.Bind<ActiveDoc>(AcroView::ActiveDoc);
    tables.Bind<OpenDoc>(AcroView::OpenDoc);
    tables.Bind<CloseDoc>(AcroView::CloseDoc);
    tables.Bind<DocOf>(AcroView::DocOf);
    tables.Bind<PageViewOf>(AcroView::PageViewOf);
    tables.Bind<ViewOfDoc>(AcroView::ViewOfDoc);
    tables.Bind<BringToFront>(AcroView::BringToFront);

    tables.Bind<RegisterTool>(AcroView::RegisterTool);
    tables.Bind<ActiveTool>(AcroView::ActiveTool);
    tables.Bind<DefaultTool>(AcroView::DefaultTool);
    tables.Bind<SetActiveTool>(AcroView::SetActiveTool);
    tables.Bind<TypeOfTool>(AcroView::TypeOfTool);
    tables.Bind<SetCursor>(AcroView::SetCursor);

    tables.Bind<RegisterSelectionServer>(AcroView::RegisterSelectionServer);
    tables.Bind<SetSelection>(AcroView::SetSelection);
    tables.Bind<ClearSelection>(AcroView::ClearSelection);
}

} // namespace host
