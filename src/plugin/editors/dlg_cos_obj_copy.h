#pragma once

#include "hostapi/cos.h"
#include "plugin/platform/dialog.h"

#include <memory>

namespace Ui {
class CosObjCopy;
}

/// Asks whether a paste keeps indirect references or copies the objects behind them.
class CDlgCosObjCopy : public CDialog {
    Q_OBJECT

public:
    explicit CDlgCosObjCopy(QWidget* parent = nullptr);
    ~CDlgCosObjCopy() override;

    CopyDepth m_nCopyMode = CopyDepth::ShareIndirect; ///< In and out.
    QString m_strMessage = "Source Cos Object may contain indirect. references";

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    std::unique_ptr<Ui::CosObjCopy> m_ui;
};
