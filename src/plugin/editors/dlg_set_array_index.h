#pragma once

#include "plugin/platform/dialog.h"

#include <memory>

namespace Ui {
class SetArrayIndex;
}

/// Asks where in an array a pasted element is to go.
class CDlgSetArrayIndex : public CDialog {
    Q_OBJECT

public:
    explicit CDlgSetArrayIndex(QWidget* parent = nullptr);
    ~CDlgSetArrayIndex() override;

    std::int32_t m_nCount = 0; ///< In: the array's length.
    std::int32_t m_nIndex = 0; ///< Out: m_nCount for the end.
    bool m_bReplace = false; ///< Out: never set for the end.

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    void OnIndexChange();

    std::unique_ptr<Ui::SetArrayIndex> m_ui;
};
