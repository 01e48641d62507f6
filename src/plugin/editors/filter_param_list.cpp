#include "plugin/editors/filter_param_list.h"

#include "plugin/editors/dlg_edit_int_bool.h"
#include "plugin/editors/input_checks.h"
#include "plugin/platform/frames.h"

#include <QHeaderView>
#include <QMouseEvent>

namespace {

constexpr int kNameColumn = 0;

QStringList RowOf(const FILTERPARAMS& param)
{
    if (param.m_nType == ParamType::Integer)
        return {param.m_strName, "int", QString::number(param.m_nValue)};
    return {param.m_strName, "bool", BooleanText(param.m_nValue != 0)};
}

} // namespace

FilterParamList::FilterParamList(QWidget* parent) : QTreeWidget(parent)
{
    header()->setSectionResizeMode(QHeaderView::Stretch);
    Connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int) { OnParamRename(item); });
}

void FilterParamList::FillParamList(std::vector<FILTERPARAMS>& params)
{
    clear();
    m_params = &params;
    for (const FILTERPARAMS& param : params) {
        auto* const item = new QTreeWidgetItem(RowOf(param));
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        addTopLevelItem(item);
    }
}

void FilterParamList::OnAddParam()
{
    CDlgEditIntBool dialog(this);
    if (dialog.DoModal() != IDOK)
        return;
    m_params->push_back(dialog.m_param);
    RefillAndSelect(topLevelItemCount());
}

void FilterParamList::OnEditParam()
{
    const std::optional<int> row = SelectedParam();
    if (!row)
        return;
    CDlgEditIntBool dialog(this);
    dialog.m_param = (*m_params)[*row];
    dialog.m_bExisting = true;
    if (dialog.DoModal() != IDOK)
        return;
    (*m_params)[*row] = dialog.m_param;
    RefillAndSelect(*row);
}

void FilterParamList::OnDeleteParam()
{
    if (const std::optional<int> row = SelectedParam()) {
        m_params->erase(m_params->begin() + *row);
        RefillAndSelect(*row);
    }
}

void FilterParamList::mouseDoubleClickEvent(QMouseEvent* event)
{
    AlertOnError([&] { OnParamDblClk(event->position().toPoint()); });
}

/// Only the name is edited in the list, whichever cell of its row is asked for.
bool FilterParamList::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    return QTreeWidget::edit(index.siblingAtColumn(kNameColumn), trigger, event);
}

void FilterParamList::OnParamDblClk(QPoint position)
{
    if (QTreeWidgetItem* const item = itemAt(position)) {
        setCurrentItem(item);
        OnEditParam();
    } else {
        OnAddParam();
    }
    setFocus();
}

void FilterParamList::OnParamRename(QTreeWidgetItem* item)
{
    QString& name = (*m_params)[indexOfTopLevelItem(item)].m_strName;
    const QString typed = item->text(kNameColumn);
    if (typed == name)
        return;
    if (!typed.isEmpty() && CheckNameCharacters(*this, typed))
        name = typed;
    else
        item->setText(kNameColumn, name);
}

std::optional<int> FilterParamList::SelectedParam()
{
    QTreeWidgetItem* const item = selectedItems().value(0);
    if (item == nullptr)
        return std::nullopt;
    const int row = indexOfTopLevelItem(item);
    if (row < std::ssize(*m_params) && (*m_params)[row].m_strName == item->text(kNameColumn))
        return row;
    FillParamList(*m_params);
    AfxMessageBox("Parameter Ordering error.\nTry Again");
    return std::nullopt;
}

/// Beyond the last row, the last one is selected.
void FilterParamList::RefillAndSelect(int row)
{
    FillParamList(*m_params);
    setCurrentItem(topLevelItem(std::min(row, topLevelItemCount() - 1)));
}
