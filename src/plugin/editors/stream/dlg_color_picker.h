#pragma once

#include "plugin/editors/stream/color_mask.h"
#include "plugin/platform/dialog.h"

#include <QBrush>

#include <memory>

class CPDFNodeCos;

namespace Ui {
class ColorPicker;
}

/// Lets the user pick, in a node's picture, the colours that become transparent in an icon, and its background.
class CDlgColorPicker : public CDialog {
    Q_OBJECT

public:
    explicit CDlgColorPicker(QWidget* parent = nullptr);
    ~CDlgColorPicker() override;

    CPDFNodeCos* m_pNode = nullptr;

    const ColorMask& GetMask() const { return m_mask; }
    QBrush GetBackground() const;

protected:
    void OnInitDialog() override;

private:
    void OnBackgroundMode();
    void OnPickAdd(bool on);
    void OnPickRemove(bool on);
    void OnClearMask();
    void OnToleranceChange();
    void OnColorHover(QRgb color);
    void OnMaskColorAdd(QRgb color);
    void OnMaskColorRemove(QRgb color);

    std::unique_ptr<Ui::ColorPicker> m_ui;
    ColorMask m_mask;
};
