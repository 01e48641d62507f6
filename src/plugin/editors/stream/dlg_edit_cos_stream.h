#pragma once

#include "plugin/editors/stream/stream_text.h"
#include "plugin/editors/stream/working_stream.h"
#include "plugin/platform/dialog.h"

#include <QTimer>

namespace Ui {
class StreamDataView;
}

/// The stream editor: shows a stream's data as text, XML, hexadecimal dump or picture, and builds a new stream of the
/// user's changes. It leaves the node and its stream as they are, and ends with IDOK only when there is a new one.
class CDlgEditCosStream : public CDialog {
    Q_OBJECT

public:
    /// The node must outlive the dialog.
    explicit CDlgEditCosStream(const CPDFNodeStream& node, QWidget* parent = nullptr);
    ~CDlgEditCosStream() override;

    QString m_strNodeName;
    QString m_strDocName; ///< The node's document's name when left empty.
    bool m_bShowAsText = false; ///< Starts with the data also where there is a picture.
    bool m_bReadOnly = false;

    /// After IDOK: the new stream, for the caller to put in the old one's place.
    TempCosObj TakeWorkingStream() { return m_working.Take(); }

protected:
    void OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // dlg_edit_cos_stream.cpp: the window and its views

    void ConnectControls();
    void ShowNewStream();
    void ShowNewData();
    void RefreshStreamView();
    void ShowText();
    QString ViewText() const;
    void UpdateControls();
    bool CanRender() const;
    QString Notice() const;
    DocRef Doc() const;

    void OnSaveToFile();
    void OnViewMode(int view);
    void OnBackgroundMode(int background);
    void OnBackgroundColor(const QColor& color);
    void OnResized();

    // stream_commands.cpp: what changes the working stream

    void OnEdit();
    void OnLoadFromFile();
    void OnAdvanced();
    void OnCreate();
    void OnRevert();
    bool AllowsTextEditing() const;
    void EditInternally(bool editable);
    void EditExternally();
    void TakeEdit(bool recreate);
    bool RebuildStream();

    std::unique_ptr<Ui::StreamDataView> m_ui;
    const CPDFNodeStream& m_node;
    WorkingStream m_working;
    std::unique_ptr<CPDFNodeStream> m_pTempNode; ///< Draws the working stream.
    bool m_bCanRender = false;
    StreamView m_nViewMode = STREAMVIEW_TEXT;
    int m_nHexBytesPerLine = 16;
    QTimer m_resizeTimer; ///< A dump is laid out anew only once the window has come to rest.
};
