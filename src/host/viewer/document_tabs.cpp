#include "host/viewer/document_tabs.h"

#include "host/core/kernel.h"
#include "host/viewer/guard.h"
#include "host/viewer/prompts.h"

#include <QFileInfo>
#include <QPainter>
#include <QTabBar>
#include <QTextDocument>

namespace host {

DocumentTabs::DocumentTabs(QWidget* parent) : QTabWidget(parent)
{
    setDocumentMode(true);
    setTabsClosable(true);
    setElideMode(Qt::ElideMiddle);
    tabBar()->setFocusPolicy(Qt::NoFocus); // The arrow keys belong to the page.

    connect(this, &QTabWidget::currentChanged, this, [this] {
        if (QWidget* pages = currentWidget())
            pages->setFocus();
        Q_EMIT ActiveChanged();
        Q_EMIT StateChanged();
    });
    connect(this, &QTabWidget::tabCloseRequested, this, [this](int index) { Close(*m_tabs[index].view); });
}

DocView* DocumentTabs::Active() const
{
    return FindIf([this](DocView& view) { return &view.Pages() == currentWidget(); });
}

DocView* DocumentTabs::Find(DocRef doc) const
{
    return FindIf([doc](const DocView& view) { return view.GetDocument().Ref() == doc; });
}

void DocumentTabs::Activate(DocView& view)
{
    setCurrentWidget(&view.Pages());
}

void DocumentTabs::ChooseAndOpen()
{
    const DocView* const active = Active();
    const QString folder = active != nullptr ? QFileInfo(active->GetDocument().Path()).path() : QString();
    for (const QString& path : AskFilesToOpen(this, folder))
        Open(path);
}

DocView* DocumentTabs::Open(const QString& path)
{
    DocView* view = nullptr;
    Guard::Current().Run([&] { view = OpenOrThrow(path); });
    return view;
}

DocView* DocumentTabs::OpenOrThrow(const QString& path)
{
    DocView* view = FindFile(path);
    if (view == nullptr) {
        auto document =
            Document::Open(path, [&](bool retry) { return AskPassword(this, QFileInfo(path).fileName(), retry); });
        if (!document)
            return nullptr;
        view = &Add(std::move(document));
    }
    Activate(*view);
    return view;
}

bool DocumentTabs::Save(DocView& view)
{
    return Guard::Current().Run([&] { view.GetDocument().Save(); });
}

bool DocumentTabs::ChooseAndSaveAs(DocView& view)
{
    const std::optional<QString> path = AskFileToSave(this, view.GetDocument().Path());
    return path && SaveAs(view, *path);
}

bool DocumentTabs::SaveAs(DocView& view, const QString& path)
{
    return Guard::Current().Run([&] {
        // The other tab's next Save would silently undo this one.
        if (const DocView* holder = FindFile(path); holder != nullptr && holder != &view)
            throw Error(ErrorCode::FileError, tr("Cannot save \"%1\": it is open in another tab.").arg(path));
        view.GetDocument().SaveAs(path);
    });
}

bool DocumentTabs::Close(DocView& view, bool discardChanges)
{
    bool closed = false;
    Guard::Current().Run(
        [&] { closed = Kernel::Current().tables.Entry(AcroView::CloseDoc)(view.Ref(), discardChanges); });
    return closed;
}

bool DocumentTabs::CloseAll()
{
    while (DocView* view = Active()) {
        if (!Close(*view))
            return false;
    }
    return !Guard::Current().IsPlugInRunning();
}

bool DocumentTabs::CloseUnreplaced(DocView& view, bool discardChanges)
{
    if (Guard::Current().IsPlugInRunning())
        return false;
    if (!discardChanges && view.GetDocument().IsModified() && !SettleChanges(view))
        return false;
    Discard(view);
    return true;
}

void DocumentTabs::DiscardAll()
{
    while (!m_tabs.empty())
        Discard(*m_tabs.back().view);
}

void DocumentTabs::paintEvent(QPaintEvent* event)
{
    QTabWidget::paintEvent(event);
    if (count() > 0)
        return;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Disabled, QPalette::WindowText));
    painter.drawText(rect(), Qt::AlignCenter, tr("Open a PDF with File > Open."));
}

DocView* DocumentTabs::FindIf(const std::function<bool(DocView&)>& matches) const
{
    const auto tab = std::ranges::find_if(m_tabs, [&](const Tab& each) { return matches(*each.view); });
    return tab != m_tabs.end() ? tab->view.get() : nullptr;
}

DocView* DocumentTabs::FindFile(const QString& path) const
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return FindIf([&](const DocView& view) {
        return !canonical.isEmpty() && QFileInfo(view.GetDocument().Path()).canonicalFilePath() == canonical;
    });
}

DocView& DocumentTabs::Add(std::unique_ptr<Document> owned)
{
    Document& document = *owned;
    DocView& view = *m_tabs.emplace_back(std::move(owned), std::make_unique<DocView>(document)).view;
    connect(&document, &Document::FlagsChanged, &view.Pages(), [this, &view] { ShowTitle(view); });
    connect(&document, &Document::PathChanged, &view.Pages(), [this, &view] { ShowTitle(view); });
    connect(&document, &Document::Closing, this, [this, &view] { Remove(view); });
    connect(&view.Pages(), &PageView::StateChanged, this, &DocumentTabs::StateChanged);
    addTab(&view.Pages(), {});
    ShowTitle(view);
    return view;
}

void DocumentTabs::ShowTitle(DocView& view)
{
    const int index = indexOf(&view.Pages());
    setTabText(index, view.Title().replace('&', "&&"));
    setTabToolTip(index, Qt::convertFromPlainText(view.GetDocument().Path(), Qt::WhiteSpaceNoWrap));
    Q_EMIT StateChanged();
}

bool DocumentTabs::SettleChanges(DocView& view)
{
    Activate(view);
    switch (AskAboutChanges(this, view.Name())) {
    case ChangesAnswer::Save: return Save(view);
    case ChangesAnswer::Discard: return true;
    case ChangesAnswer::Cancel: break;
    }
    return false;
}

/// The view stays while the plug-ins hear of the closing, and goes at the document's last signal.
void DocumentTabs::Discard(DocView& view)
{
    std::unique_ptr<Document> document = std::move(TabOf(view)->document);
    Guard::Current().RunPlugIn([&] { document.reset(); });
}

void DocumentTabs::Remove(DocView& view)
{
    view.ClearSelection(false);
    const auto tab = TabOf(view);
    const std::unique_ptr<DocView> leaving = std::move(tab->view);
    m_tabs.erase(tab);
    removeTab(indexOf(&view.Pages()));
}

std::vector<DocumentTabs::Tab>::iterator DocumentTabs::TabOf(const DocView& view)
{
    return std::ranges::find(m_tabs, &view, [](const Tab& tab) { return tab.view.get(); });
}

} // namespace host
