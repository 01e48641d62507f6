#pragma once

#include <QPlainTextEdit>

#include <vector>

/// Shows a text of any size and shape, read-only. Qt lays out a line as a whole, which takes minutes for one of
/// megabytes, so a very long line is shown in pieces. What is copied is the line as it was.
class TextView : public QPlainTextEdit {
    Q_OBJECT

public:
    static constexpr qsizetype kMaxLineLength = 2048;

    explicit TextView(QWidget* parent = nullptr);

    void SetText(const QString& text);
    /// As it was set, but with LF for every line end.
    QString GetText() const;
    /// With LF between the pieces of a long line too.
    const QString& GetShownText() const { return m_shown; }

protected:
    QMimeData* createMimeDataFromSelection() const override;

private:
    QString TextBetween(qsizetype from, qsizetype to) const;

    QString m_shown; ///< Its indexes are the document's positions.
    std::vector<qsizetype> m_addedBreaks; ///< Ascending indexes of the line ends that the text did not have.
};
