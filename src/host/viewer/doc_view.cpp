#include "host/viewer/doc_view.h"

#include "host/viewer/guard.h"

#include <QFileInfo>

#include <deque>

namespace host {

/// What plug-ins point at. It outlives its view, so that no later view can take over its address.
struct ViewHandle : Referent<DocViewRef>, Referent<PageViewRef> {
    DocView* view = nullptr;
};

namespace {

ViewHandle& NewHandle()
{
    static std::deque<ViewHandle> handles;
    return handles.emplace_back();
}

DocView& ViewOf(const ViewHandle& handle)
{
    if (handle.view == nullptr)
        throw Error(ErrorCode::StaleHandle, QObject::tr("The document has been closed."));
    return *handle.view;
}

/// Selections come and go with every move of the pointer, so failures are told later.
template <typename Signature, typename... Args>
void Tell(Callback<Signature> callback, Args... args)
{
    if (callback)
        Guard::Current().RunPlugIn([&] { callback.proc(args...); }, Guard::Report::Later);
}

} // namespace

DocView::DocView(Document& document) : m_document(document), m_handle(NewHandle()), m_pages(document, &m_handle)
{
    m_handle.view = this;
    QObject::connect(&m_pages, &PageView::Zoomed, &m_pages, [this] { ShowSelection(); });
}

DocView::~DocView()
{
    m_handle.view = nullptr;
}

DocView& DocView::Of(DocViewRef view)
{
    return ViewOf(Unwrap<ViewHandle>(view));
}

DocView& DocView::Of(PageViewRef view)
{
    return ViewOf(Unwrap<ViewHandle>(view));
}

DocViewRef DocView::Ref() const
{
    return &m_handle;
}

QString DocView::Name() const
{
    return QFileInfo(m_document.Path()).fileName();
}

QString DocView::Title() const
{
    return m_document.IsModified() ? Name() + " *" : Name();
}

void DocView::SetSelection(const SelectionServer& server, void* data, bool highlight)
{
    ClearSelection(highlight);
    m_selection = Selection{&server, data, m_pages.PageIndex()};
    Tell(server.gettingSelection, Ref(), data);
}

void DocView::ClearSelection(bool highlight)
{
    // A server may make another selection while it loses this one.
    while (const std::optional<Selection> lost = std::exchange(m_selection, std::nullopt))
        Tell(lost->server->losingSelection, Ref(), lost->data, highlight);
}

void DocView::ShowSelection()
{
    if (m_selection && m_selection->pageIndex == m_pages.PageIndex())
        Tell(m_selection->server->showSelection, Ref(), m_selection->data);
}

} // namespace host
