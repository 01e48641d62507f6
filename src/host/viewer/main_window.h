#pragma once

#include "host/core/singular.h"
#include "host/viewer/bars.h"

#include <QMainWindow>

class QLabel;
class QSpinBox;

namespace host {

class DocumentTabs;
class DocView;

/// The window around the documents' tabs, with the viewer's own commands. Their actions' object names are
/// "Open", "Close", "Save", "SaveAs", "Quit", "PreviousPage", "NextPage", "GoToPage", "ZoomIn", "ZoomOut",
/// "ActualSize", "FitPage" and "Hand".
class MainWindow : public QMainWindow, public Singular<MainWindow> {
    Q_OBJECT

public:
    MainWindow();

    DocumentTabs& Tabs() const { return *m_tabs; }
    MenuBar& Menus() const { return *m_menus; }

    ToolBar& AddToolBar(const QString& title, const QString& name);
    /// Null when there is none.
    ToolBar* FindToolBar(const QString& name) const;
    void PlaceToolBar(ToolBar& bar, const ToolBarPosition& position);

Q_SIGNALS:
    /// The user has closed the window, and with it every document.
    void Closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void AddFileCommands(ToolBar& bar);
    void AddPageCommands(Menu& menu, ToolBar& bar);
    void AddZoomCommands(Menu& menu, ToolBar& bar);
    void AddHandTool(ToolBar& bar);
    QAction& AddCommand(QWidget& holder, const QString& name, const QString& title, const QKeySequence& keys,
                        const std::function<void()>& run);
    /// One that is enabled only while there is a document to run it on.
    QAction& AddDocumentCommand(QWidget& holder, const QString& name, const QString& title, const QKeySequence& keys,
                                const std::function<void(DocView&)>& run);
    void ShowState();

    DocumentTabs* m_tabs;
    MenuBar* m_menus;
    QSpinBox* m_pageNumber;
    QLabel* m_pageCount;
    QLabel* m_zoom;
    QAction* m_previousPage = nullptr;
    QAction* m_nextPage = nullptr;
    QAction* m_hand = nullptr;
    std::vector<QAction*> m_documentCommands;
};

} // namespace host
