#pragma once

#include "hostapi/cos.h"
#include "plugin/platform/dialog.h"

#include <memory>

namespace Ui {
class CosObjValue;
}

/// Edits a scalar value, or asks for a name. Set m_nType and the value member of that type. OK with nothing
/// changed answers IDCANCEL. A name that it accepts survives the way into the host's encoding.
class CDlgEditCosObjSimple : public CDialog {
    Q_OBJECT

public:
    explicit CDlgEditCosObjSimple(QWidget* parent = nullptr);
    ~CDlgEditCosObjSimple() override;

    CosType m_nType = CosType::Null;
    bool m_bValue = false;
    std::int32_t m_nValue = 0;
    double m_dValue = 0;
    QString m_strValue; ///< A name or a string; for an integer, a spelling to show in place of m_nValue.
    bool m_bOption = false; ///< In and out: Hexadecimal for an integer, Unicode for a string.
    bool m_bHexText = false; ///< The string is given, and edited, as a hexadecimal dump.

    QString m_strName; ///< The node's key, for the caption.
    QString m_strLabel; ///< When set, the whole caption.
    bool m_bForce = false; ///< The value counts as changed even when it is untouched.

    bool m_bChanged = false; ///< Out: the value was edited, not just m_bOption.

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    void OnBooleanValue();
    void OnHexadecimal();

    QString Caption() const;
    QWidget& ShowValue();
    bool TakeValue();
    bool TakeName();
    bool TakeString();

    std::unique_ptr<Ui::CosObjValue> m_ui;
    bool m_bOptionChanged = false;
};
