#pragma once

#include "plugin/model/filters.h"
#include "plugin/platform/dialog.h"

#include <memory>

namespace Ui {
class FilterParameter;
}

/// Edits one parameter of a filter.
class CDlgEditIntBool : public CDialog {
    Q_OBJECT

public:
    explicit CDlgEditIntBool(QWidget* parent = nullptr);
    ~CDlgEditIntBool() override;

    FILTERPARAMS m_param; ///< In and out.
    bool m_bExisting = false; ///< Locks the name and the type.

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    void OnTypeChange();

    void ShowFieldForType();
    bool IsBoolean() const;

    std::unique_ptr<Ui::FilterParameter> m_ui;
};
