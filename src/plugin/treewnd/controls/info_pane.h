#pragma once

#include "plugin/treewnd/controls/picture_view.h"
#include "plugin/treewnd/controls/text_view.h"

#include <QStackedWidget>

class PrintJob;

/// Shows a text or a node's picture, and copies or prints it from its context menu.
class CMVEdit : public QStackedWidget {
    Q_OBJECT

public:
    static constexpr int kDefaultZoom = 700;
    /// A text of this length or more is cut.
    static constexpr qsizetype kTextLimit = 0x1000000;

    enum class Pitch : bool { Variable, Fixed };

    explicit CMVEdit(QWidget* parent = nullptr);

    /// The title and the document's name are for printing.
    void SetText(const QString& text, const QString& title = {}, const QString& docName = {},
                 Pitch pitch = Pitch::Variable);
    /// Shows the node's picture on the preferred background. False when it has none, and when a picture is shown
    /// already: that stays until the next SetText.
    bool SetImage(CPDFNodeCos* node, const QString& docName = {});
    bool IsImageMode() const { return currentWidget() == m_picture; }

    TextView& Text() const { return *m_text; }
    /// The zoom and the background are set here.
    PictureView& Picture() const { return *m_picture; }

    /// How many bytes make a line of a hexadecimal dump that fills the pane: groups of eight, at least two.
    int HexBytesPerLine() const;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void OnCopy();
    void OnPrint();
    void PrintImage(PrintJob& job, const QString& header) const;

    TextView* m_text;
    PictureView* m_picture;
    QString m_strTitle;
    QString m_strDocName;
};
