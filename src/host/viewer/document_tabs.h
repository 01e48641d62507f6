#pragma once

#include "host/viewer/doc_view.h"

#include <QTabWidget>

#include <vector>

namespace host {

/// The open documents, one to a tab. Its commands tell the user of a failure themselves, and answer
/// false or null for it, as they do when the user cancels.
class DocumentTabs : public QTabWidget {
    Q_OBJECT

public:
    explicit DocumentTabs(QWidget* parent);

    /// Null when no document is open.
    DocView* Active() const;
    /// Null for a document without a tab.
    DocView* Find(DocRef doc) const;
    void Activate(DocView& view);

    void ChooseAndOpen();
    /// A file that is open already only comes to the front.
    DocView* Open(const QString& path);
    /// The same, but throws its failure.
    DocView* OpenOrThrow(const QString& path);

    bool Save(DocView& view);
    bool ChooseAndSaveAs(DocView& view);
    bool SaveAs(DocView& view, const QString& path);

    /// Goes through the table's AcroView::CloseDoc, which a plug-in may have replaced.
    bool Close(DocView& view, bool discardChanges = false);
    /// Stops at the first document that stays open.
    bool CloseAll();
    /// What AcroView::CloseDoc does. Refuses while a plug-in is running.
    bool CloseUnreplaced(DocView& view, bool discardChanges);
    /// Closes every document without asking anyone.
    void DiscardAll();

Q_SIGNALS:
    void ActiveChanged();
    /// Which document is active, or the name, modified mark, page or zoom of one.
    void StateChanged();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Tab {
        std::unique_ptr<Document> document;
        std::unique_ptr<DocView> view;
    };

    DocView* FindIf(const std::function<bool(DocView&)>& matches) const;
    DocView* FindFile(const QString& path) const;
    DocView& Add(std::unique_ptr<Document> owned);
    void ShowTitle(DocView& view);
    bool SettleChanges(DocView& view);
    void Discard(DocView& view);
    void Remove(DocView& view);
    std::vector<Tab>::iterator TabOf(const DocView& view);

    std::vector<Tab> m_tabs;
};

} // namespace host
