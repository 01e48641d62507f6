#pragma once

#include <QPlainTextEdit>

/// An edit for text that is data: whatever the user does not touch comes back exactly as it went in, be it
/// a line end of any style, a no-break space, a separator, a control character or a zero. New lines end
/// the way most lines of the text do, and with LF in a text that had none.
///
/// Use these two in place of setPlainText and toPlainText, which lose all that.
class ExactTextEdit : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit ExactTextEdit(QWidget* parent = nullptr);

    /// Clears the modified mark and the undo history.
    void SetExactText(const QString& text);
    QString ExactText() const;

    bool IsModified() const { return document()->isModified(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    QMimeData* createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    void InsertUnmarked(const QString& text);

    QString m_usualLineEnd = "\n";
};
