#include "plugin/editors/exact_text_edit.h"

#include <QMimeData>
#include <QTextBlock>

#include <algorithm>
#include <array>

// A text document keeps every character but those at which it starts a new block. Where such a break is not
// the usual line end, the separator that stands for it is marked with it. The mark is part of the
// separator's format, so it moves, goes and comes back with the separator through every edit and undo.
// A separator that only divides a very long line is marked with nothing.

namespace {

constexpr int kOriginalBreak = QTextFormat::UserProperty;

/// Qt lays out a block as a whole after every key, which takes a second for one of a megabyte.
constexpr qsizetype kMaxBlockLength = 4096;

constexpr std::array<QStringView, 3> kLineEnds{u"\n", u"\r\n", u"\r"};

/// With the document's own marks for the beginning and the end of a frame.
bool StartsBlock(char16_t unit)
{
    return unit == u'\n' || unit == u'\r' || unit == QChar::ParagraphSeparator || unit == 0xFDD0 || unit == 0xFDD1;
}

void ForEachBreak(QStringView text, const std::invocable<QStringView> auto& visit)
{
    const char16_t* const end = text.utf16() + text.size();
    for (const char16_t* at = text.utf16(); (at = std::find_if(at, end, StartsBlock)) != end;) {
        const qsizetype length = QStringView(at, end).startsWith(u"\r\n") ? 2 : 1;
        visit(QStringView(at, length));
        at += length;
    }
}

QString UsualLineEnd(QStringView text)
{
    std::array<qsizetype, kLineEnds.size()> counts{};
    ForEachBreak(text, [&](QStringView found) {
        if (const auto known = std::ranges::find(kLineEnds, found); known != kLineEnds.end())
            ++counts[known - kLineEnds.begin()];
    });
    return kLineEnds[std::ranges::max_element(counts) - counts.begin()].toString();
}

/// A text as the document gets it.
struct Blocks {
    QString text;
    std::vector<QStringView> breaks; ///< What each of its line feeds stands for.

    void AddBreak(QStringView original)
    {
        text += u'\n';
        breaks.push_back(original);
    }

    /// Divides a long line after a blank where it can, so that it looks like any other wrapped line.
    void AddLine(QStringView line)
    {
        while (line.size() > kMaxBlockLength) {
            qsizetype length = line.first(kMaxBlockLength).lastIndexOf(u' ') + 1;
            if (length == 0)
                length = kMaxBlockLength - line[kMaxBlockLength].isLowSurrogate();
            text += line.first(length);
            AddBreak(u"");
            line = line.sliced(length);
        }
        text += line;
    }
};

Blocks IntoBlocks(QStringView text)
{
    Blocks blocks;
    const QChar* lineStart = text.begin();
    ForEachBreak(text, [&](QStringView found) {
        blocks.AddLine({std::exchange(lineStart, found.end()), found.begin()});
        blocks.AddBreak(found);
    });
    blocks.AddLine({lineStart, text.end()});
    return blocks;
}

/// What the separator before the block stands for.
QString BreakBefore(const QTextBlock& block, const QString& usualLineEnd)
{
    const QVariant mark = block.charFormat().property(kOriginalBreak);
    return mark.isValid() ? mark.toString() : usualLineEnd;
}

} // namespace

ExactTextEdit::ExactTextEdit(QWidget* parent) : QPlainTextEdit(parent) {}

void ExactTextEdit::SetExactText(const QString& text)
{
    m_usualLineEnd = UsualLineEnd(text);
    setUndoRedoEnabled(false);
    const Blocks blocks = IntoBlocks(text);
    document()->setPlainText(blocks.text);

    QTextCursor cursor(document());
    cursor.beginEditBlock();
    QTextBlock block = document()->firstBlock();
    for (const QStringView found : blocks.breaks) {
        block = block.next();
        if (found == m_usualLineEnd)
            continue;
        QTextCharFormat mark;
        mark.setProperty(kOriginalBreak, found.toString());
        QTextCursor(block).setBlockCharFormat(mark);
    }
    cursor.endEditBlock();

    setUndoRedoEnabled(true);
    setTextCursor(cursor);
    document()->setModified(false);
}

QString ExactTextEdit::ExactText() const
{
    QTextBlock block = document()->firstBlock();
    QString text = block.text();
    for (block = block.next(); block.isValid(); block = block.next()) {
        text += BreakBefore(block, m_usualLineEnd);
        text += block.text();
    }
    return text;
}

void ExactTextEdit::keyPressEvent(QKeyEvent* event)
{
    // Left to itself, Shift+Enter would put U+2028 into the data.
    const bool newLine =
        event->matches(QKeySequence::InsertParagraphSeparator) || event->matches(QKeySequence::InsertLineSeparator);
    if (newLine && !isReadOnly())
        InsertUnmarked("\n");
    else
        QPlainTextEdit::keyPressEvent(event);
}

QMimeData* ExactTextEdit::createMimeDataFromSelection() const
{
    const QStringList pieces = textCursor().selectedText().split(QChar::ParagraphSeparator);
    QTextBlock block = document()->findBlock(textCursor().selectionStart());
    QString text = pieces.first();
    for (const QString& piece : pieces.sliced(1)) {
        block = block.next();
        text += BreakBefore(block, m_usualLineEnd).isEmpty() ? piece : '\n' + piece;
    }
    auto* const copied = new QMimeData;
    copied->setText(text);
    return copied;
}

void ExactTextEdit::insertFromMimeData(const QMimeData* source)
{
    if (source->hasText() && !isReadOnly())
        InsertUnmarked(source->text());
}

/// Text that is inserted the ordinary way takes the format, and so the mark, of what precedes it.
void ExactTextEdit::InsertUnmarked(const QString& text)
{
    QTextCursor cursor = textCursor();
    cursor.insertText(text, QTextCharFormat());
    setTextCursor(cursor);
}
