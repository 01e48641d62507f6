#pragma once

#include "plugin/platform/dialog.h"

#include <array>
#include <memory>

class QCheckBox;

namespace Ui {
class AnnotationFlags;
}

/// Edits the flags of an annotation, as check boxes and as a number. OK with nothing changed answers IDCANCEL.
class CDlgEditFlats : public CDialog {
    Q_OBJECT

public:
    explicit CDlgEditFlats(QWidget* parent = nullptr);
    ~CDlgEditFlats() override;

    std::int32_t m_nFlags = 0; ///< In and out.
    bool m_bChanged = false; ///< Out.

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    void OnFlagsTextChange();
    void OnFlagCheck(int bit);

    std::uint32_t TypedFlags() const;
    void ShowInText(std::uint32_t flags);
    void ShowInBoxes(std::uint32_t flags);

    std::unique_ptr<Ui::AnnotationFlags> m_ui;
    std::array<QCheckBox*, 9> m_boxes{}; ///< From the lowest bit up. Each is a tab stop of its own.
};
