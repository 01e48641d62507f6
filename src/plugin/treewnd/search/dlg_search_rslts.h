#pragma once

#include "plugin/platform/dialog.h"
#include "plugin/treewnd/search/search_query.h"

#include <memory>

namespace Ui {
class SearchResultList;
}

/// The modeless list of what the last search found.
class CDlgSearchRslts : public CDialog {
    Q_OBJECT

public:
    explicit CDlgSearchRslts(QWidget* parent);
    ~CDlgSearchRslts() override;

    void FillResults(const SearchQuery& query, ResultPaths paths);
    const ResultPaths& Results() const;

    /// Opens beside the window, so as to hide none of it where the screen has room. An open list stays where it is.
    void ShowBeside(const QWidget& window);
    /// Moves out of the way of that part of the screen, if it covers any of it.
    void Uncover(const QRect& area);

Q_SIGNALS:
    void FindInTree(const ResultPath& path);

private:
    class Model;

    void OnFindInTree();

    std::unique_ptr<Ui::SearchResultList> m_ui;
    Model* m_model;
};
