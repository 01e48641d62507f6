#pragma once

#include "plugin/model/stream_params.h"
#include "plugin/platform/dialog.h"

#include <memory>

namespace Ui {
class AdvancedStream;
}

/// Edits the stream part of a record: data source, Type and Subtype, and the filters with their parameters.
class CDlgStreamAdvanced : public CDialog {
    Q_OBJECT

public:
    explicit CDlgStreamAdvanced(QWidget* parent = nullptr);
    ~CDlgStreamAdvanced() override;

    STREAMPARAMS* m_pParams = nullptr; ///< The caller's; only OK writes to it.

protected:
    void OnInitDialog() override;
    void OnOK() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OnBrowse();
    void OnSourceDecoded();
    void OnFilterCountChange();
    /// False when the user keeps the slot as it was.
    bool OnFilterTypeChange(Filter filter);
    void OnFilterNameEdit();
    /// False when the user keeps the slot as it was.
    bool TakeFilterName();

    void ShowCurrentSlot();
    void UpdateControls();
    void SetFilterName(const QString& name);
    QString ShownName(const FILTERSLOT& slot) const;
    int FilterCount() const;
    int CurrentTab() const;
    DataSource ChosenSource() const;

    bool CheckSource();
    bool CheckNames();
    bool CheckEncodeParams();

    std::unique_ptr<Ui::AdvancedStream> m_ui;
    FilterSlots m_decode;
    FilterSlots m_encode;
    bool m_bTakingName = false;
};
