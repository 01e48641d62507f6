#pragma once

#include "plugin/model/filters.h"

#include <QTreeWidget>

/// Lists the parameters of one filter, and edits them in place.
class FilterParamList : public QTreeWidget {
    Q_OBJECT

public:
    explicit FilterParamList(QWidget* parent = nullptr);

    /// Call it before all else. The parameters must stay until others are shown.
    void FillParamList(std::vector<FILTERPARAMS>& params);

    void OnAddParam();
    void OnEditParam();
    void OnDeleteParam();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;

private:
    void OnParamDblClk(QPoint position);
    void OnParamRename(QTreeWidgetItem* item);

    std::optional<int> SelectedParam();
    void RefillAndSelect(int row);

    std::vector<FILTERPARAMS>* m_params = nullptr;
};
