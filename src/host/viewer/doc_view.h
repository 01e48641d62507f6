#pragma once

#include "host/pdf/document.h"
#include "host/viewer/page_view.h"

namespace host {

struct ViewHandle;

/// What the viewer has for an open document: its page view and its selection.
class DocView {
public:
    explicit DocView(Document& document);
    ~DocView();
    DocView(const DocView&) = delete;
    DocView& operator=(const DocView&) = delete;

    /// Both throw for a view that has closed.
    static DocView& Of(DocViewRef view);
    static DocView& Of(PageViewRef view);

    DocViewRef Ref() const;
    Document& GetDocument() const { return m_document; }
    PageView& Pages() { return m_pages; }

    /// The file's name, without its folder.
    QString Name() const;
    /// The name with the modified mark.
    QString Title() const;

    void SetSelection(const SelectionServer& server, void* data, bool highlight);
    void ClearSelection(bool highlight);

private:
    struct Selection {
        const SelectionServer* server;
        void* data;
        int pageIndex;
    };

    void ShowSelection();

    Document& m_document;
    ViewHandle& m_handle;
    PageView m_pages;
    std::optional<Selection> m_selection;
};

} // namespace host
