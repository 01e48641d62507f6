/*
 * SetText breaks long lines into pieces and records each break it adds in m_addedBreaks;
 * TextBetween leaves those breaks out again, for GetText and for copying. Both rely on indexes
 * into m_shown being positions in the document, so the text, the breaks and the document change
 * together.
 */
#include "plugin/treewnd/controls/text_view.h"

#include <QMimeData>

#include <algorithm>

TextView::TextView(QWidget* parent) : QPlainTextEdit(parent)
{
    setReadOnly(true);
    setUndoRedoEnabled(false);
    setLineWrapMode(NoWrap);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setTabChangesFocus(true);
}

void TextView::SetText(const QString& text)
{
    std::vector<qsizetype> addedBreaks;
    // Room enough: each added break follows at least kMaxLineLength characters of the text, so
    // there are at most size / kMaxLineLength of them.
    QString shown(text.size() + text.size() / kMaxLineLength, Qt::Uninitialized);

    // On raw pointers, as this runs over millions of characters whenever a stream is selected.
    auto* const start = reinterpret_cast<char16_t*>(shown.data());
    char16_t* out = start;
    const char16_t* lineStart = start;
    const char16_t* in = QStringView(text).utf16();
    for (const char16_t* const end = in + text.size(); in != end; ++in) {
        if (*in == u'\r' || *in == u'\n') {
            if (*in == u'\r' && in + 1 != end && in[1] == u'\n')
                ++in;
            *out++ = u'\n';
            lineStart = out;
            continue;
        }
        // A break is added only when the line goes on after it. It never parts a surrogate pair,
        // so a piece can be 2049 units long.
        if (out - lineStart >= kMaxLineLength && !(QChar::isHighSurrogate(out[-1]) && QChar::isLowSurrogate(*in))) {
            addedBreaks.push_back(out - start);
            *out++ = u'\n';
            lineStart = out;
        }
        *out++ = *in;
    }
    shown.truncate(out - start);

    // Laying out a long text anew takes long, and would lose the reader's place for nothing.
    if (shown == m_shown && addedBreaks == m_addedBreaks)
        return;
    m_shown = std::move(shown);
    m_addedBreaks = std::move(addedBreaks);
    setPlainText(m_shown);
}

QString TextView::GetText() const
{
    return TextBetween(0, m_shown.size());
}

QMimeData* TextView::createMimeDataFromSelection() const
{
    auto* const copied = new QMimeData;
    copied->setText(TextBetween(textCursor().selectionStart(), textCursor().selectionEnd()));
    return copied;
}

QString TextView::TextBetween(qsizetype from, qsizetype to) const
{
    QString text;
    for (auto added = std::ranges::lower_bound(m_addedBreaks, from); added != m_addedBreaks.end() && *added < to;
         ++added) {
        // With "ab", an added break at 2 and "cd" shown, this appends "ab" and goes on from 3 for
        // "cd".
        text += QStringView(m_shown).mid(from, *added - from);
        from = *added + 1;
    }
    return text += QStringView(m_shown).mid(from, to - from);
}
