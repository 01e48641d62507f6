#pragma once

#include "plugin/model/stream_params.h"
#include "plugin/platform/dialog.h"

#include <memory>

namespace Ui {
class CreatePdfObject;
}

/// Asks for a new entry of a dictionary or a new element of an array. Run again, it still holds the input.
class DlgCreateCosObj : public CDialog {
    Q_OBJECT

public:
    explicit DlgCreateCosObj(QWidget* parent = nullptr);
    ~DlgCreateCosObj() override;

    bool m_bArrayMode = false;
    std::int32_t m_nCount = 0; ///< In array mode, the array's length.
    QString m_strTitleName;

    STREAMPARAMS m_params; ///< Out: the object, with its key or index.
    bool m_bReplace = false; ///< Out: it takes the place of the element at that index.

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    void OnTypeChange();
    void OnIndexChange();
    void OnHexadecimal();
    void OnBooleanValue();
    void OnAdvanced();

    void KeepTypedValue();
    void LayoutForType();
    void ShowDataSourceText();
    QString ValueText() const;
    bool HasTypedData() const;

    bool ValidateInput();
    bool TakePosition();
    bool TakeValue();
    bool TakeInteger();
    bool TakeFixed();
    bool TakeName();
    bool TakeData();
    bool TakeEntryCount();
    bool TakeReference();

    std::unique_ptr<Ui::CreatePdfObject> m_ui;
    bool m_bInitDone = false;
};
