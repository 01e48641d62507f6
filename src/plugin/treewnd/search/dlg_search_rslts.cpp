/*
 * Lists the paths that a search found and reports the chosen one through FindInTree. FillResults
 * writes the headings and measures the widest path before it hands the paths to the model, which
 * holds them from then on and lends them out through Results. A row has the same number as its
 * path in ResultPaths, so the current row is all that OnFindInTree needs.
 */
#include "plugin/treewnd/search/dlg_search_rslts.h"

#include "plugin/platform/frames.h"
#include "plugin/platform/window_placement.h"
#include "plugin/util/text.h"
#include "ui_search_results.h"

#include <QAbstractListModel>
#include <QScreen>

namespace {

constexpr int kColumnPadding = 10;

} // namespace

/// Writes a path out only when its row is shown: all the texts of a long chain would not fit into memory.
class CDlgSearchRslts::Model : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    const ResultPaths& Paths() const { return m_paths; }

    void SetPaths(ResultPaths paths)
    {
        // A reset makes the view forget its rows and its current index, so FillResults has to
        // select a row again afterwards.
        beginResetModel();
        m_paths = std::move(paths);
        endResetModel();
    }

    // The view also asks for the children of a row, and a flat list has to answer 0 there.
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : m_paths.Count(); }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        // A row has room for one line.
        return AttemptOr({}, [&] { return m_paths.TextAt(index.row()); }).replace(u'\n', u' ');
    }

private:
    ResultPaths m_paths;
};

CDlgSearchRslts::CDlgSearchRslts(QWidget* parent)
    : CDialog(parent), m_ui(std::make_unique<Ui::SearchResultList>()), m_model(new Model(this))
{
    m_ui->setupUi(this);
    // The view does not take ownership of the model. The dialog deletes it, as its parent.
    m_ui->IDC_RESULTS->setModel(m_model);
    Connect(m_ui->IDC_FIND_IN_TREE, &QPushButton::clicked, this, &CDlgSearchRslts::OnFindInTree);
    Connect(m_ui->IDC_RESULTS, &QTreeView::doubleClicked, this, &CDlgSearchRslts::OnFindInTree);
}

CDlgSearchRslts::~CDlgSearchRslts() = default;

void CDlgSearchRslts::FillResults(const SearchQuery& query, ResultPaths paths)
{
    m_ui->IDC_QUERY->setText(query.flags & SEARCH_BY_ID ? Format("Indirect ID: %d", query.id)
                                                        : Format("Text: %s", query.text));
    m_ui->IDC_FOUND->setText(Format("Found: %d", paths.Count()));
    m_ui->IDC_FIND_IN_TREE->setEnabled(paths.Count() > 0);

    QTreeView& list = *m_ui->IDC_RESULTS;
    const QFontMetricsF metrics(list.font());
    const auto measure = [&](const QString& text) { return metrics.horizontalAdvance(text); };
    // The column is sized from the paths and not from the rows, which would all have to be written
    // out for it. The winner is measured once more as a whole, since its steps side by side need
    // not add up to exactly the same width. An empty list leaves just the padding.
    const int width = qCeil(measure(paths.WidestText(measure))) + kColumnPadding;
    // Everything that reads the paths has to come before this move.
    m_model->SetPaths(std::move(paths));
    list.setColumnWidth(0, std::min(width, list.header()->maximumSectionSize()));
    // In an empty list this index is invalid, so no row is current and OnFindInTree does nothing.
    list.setCurrentIndex(m_model->index(0));
}

const ResultPaths& CDlgSearchRslts::Results() const
{
    return m_model->Paths();
}

void CDlgSearchRslts::ShowBeside(const QWidget& window)
{
    if (isVisible())
        return;
    // The size of a widget leaves out its window frame, while frameGeometry() and move() count it
    // in, so the margins are added before a place is chosen.
    const QMargins frame = FrameMargins(*this, window);
    const QRect screen = window.screen()->availableGeometry();
    move(PlaceBeside(window.frameGeometry(), size().grownBy(frame), screen).topLeft());
    show();
}

void CDlgSearchRslts::Uncover(const QRect& area)
{
    if (isVisible())
        move(MoveClearOf(frameGeometry(), area, screen()->availableGeometry()).topLeft());
}

void CDlgSearchRslts::OnFindInTree()
{
    // PathAt returns a copy, so a slot may refill the list without losing the path it was given.
    if (const QModelIndex current = m_ui->IDC_RESULTS->currentIndex(); current.isValid())
        Q_EMIT FindInTree(Results().PathAt(current.row()));
}
