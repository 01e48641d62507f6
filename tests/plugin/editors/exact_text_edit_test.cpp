/*
 * Checks that a text edit gives back exactly the text it was given, although Qt's document turns
 * the various line ends into blocks and a plain reading of it turns no-break spaces into blanks.
 * Text goes in through SetExactText, is changed by key presses, the clipboard or undo, and comes
 * out through ExactText for comparison with a plain string.
 */
#include "plugin/editors/exact_text_edit.h"
#include "support/printers.h"

#include <QClipboard>
#include <QRandomGenerator>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Positions are those of the cursor, where a CR LF counts as one.
void Select(ExactTextEdit& edit, int from, int to)
{
    QTextCursor cursor = edit.textCursor();
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    edit.setTextCursor(cursor);
}

TEST(ExactTextEdit, GivesBackEveryCodeUnit)
{
    QString text;
    // This takes in the null, lone control characters and surrogates, with a CR LF after every
    // 64th unit, starting with the first.
    for (int unit = 0; unit <= 0xFFFF; ++unit)
        text += QChar(unit) + QString(unit % 64 == 0 ? "\r\n" : "");
    ExactTextEdit edit;
    edit.SetExactText(text);
    EXPECT_FALSE(edit.IsModified());
    EXPECT_FALSE(edit.document()->isUndoAvailable());

    QTest::keyClicks(&edit, "x");

    EXPECT_TRUE(edit.IsModified());
    // Setting the text leaves the cursor at the start, so the x comes first. Comparing inside
    // EXPECT_TRUE keeps a failure from printing over 65,000 units.
    EXPECT_TRUE(edit.ExactText() == 'x' + text);
}

TEST(ExactTextEdit, NewLinesEndLikeMostOthers)
{
    // Without any line end the default is LF; two CRs outvote one LF, and two CR LFs one paragraph
    // separator. Return, Shift+Return and the line break in pasted text must all take the winner.
    const std::pair<QString, QString> cases[] = {{"a", "\n"}, {"a\rb\rc\n", "\r"}, {"a\r\nb\r\nc\u2029", "\r\n"}};
    ExactTextEdit edit;
    for (const auto& [text, lineEnd] : cases) {
        edit.SetExactText(text);
        edit.moveCursor(QTextCursor::End);
        QTest::keyClick(&edit, Qt::Key_Return);
        QTest::keyClick(&edit, Qt::Key_Return, Qt::ShiftModifier);
        QGuiApplication::clipboard()->setText("y\nz");
        edit.paste();
        EXPECT_EQ(edit.ExactText(), text + lineEnd + lineEnd + 'y' + lineEnd + 'z');
    }
}

TEST(ExactTextEdit, CutAndPasteKeepsNoBreakSpaces)
{
    ExactTextEdit edit;
    edit.SetExactText("a\u00A0b");
    edit.selectAll();
    edit.cut();
    edit.paste();
    EXPECT_EQ(edit.ExactText(), "a\u00A0b");
}

TEST(ExactTextEdit, AVeryLongLineIsDividedOnlyForShow)
{
    // The middle line has 27,000 characters, and its last 9,000 offer no blank to divide at.
    // Neither ExactText nor the clipboard may show the divisions.
    const QString text = "a\n" + QString("1 0 0 rg ").repeated(2000) + QString(9000, 'x') + "\nb";
    ExactTextEdit edit;
    edit.SetExactText(text);
    EXPECT_GT(edit.blockCount(), 6);
    EXPECT_TRUE(edit.ExactText() == text);

    edit.selectAll();
    edit.copy();
    EXPECT_TRUE(QGuiApplication::clipboard()->text() == text);
}

TEST(ExactTextEdit, LineEndsFollowRandomEditsAndTheirUndoing)
{
    const QStringList kinds{"a", "\u00A0", "\u2028", "\u2029", "\r\n", "\rb"};
    QRandomGenerator random(7);
    for (int round = 0; round < 200; ++round) {
        // One piece for each position of the cursor. CR LF is the usual line end.
        QStringList pieces(12, "\r\n");
        for (int i = 0; i < 10; ++i) {
            const QString& kind = kinds[random.bounded(kinds.size())];
            pieces += kind == "\rb" ? QStringList{"\r", "b"} : QStringList{kind};
        }
        const QString original = pieces.join("");
        ExactTextEdit edit;
        edit.SetExactText(original);

        for (int step = 0; step < 6; ++step) {
            const int from = random.bounded(static_cast<int>(pieces.size()));
            // One to three pieces go at a time. Of at least 22 pieces, six steps remove 18 at
            // most, so the list never runs empty.
            const int to = std::min(from + random.bounded(1, 4), static_cast<int>(pieces.size()));
            Select(edit, from, to);
            pieces.remove(from, to - from);
            const auto [key, typed] = std::array<std::pair<Qt::Key, QString>, 3>{
                {{Qt::Key_Delete, ""}, {Qt::Key_X, "x"}, {Qt::Key_Return, "\r\n"}}}[random.bounded(3)];
            QTest::keyClick(&edit, key);
            if (!typed.isEmpty())
                pieces.insert(from, typed);
            ASSERT_EQ(edit.ExactText(), pieces.join("")) << "round " << round;
        }
        // Undo may join several changes into one, so it is repeated until none is left. The
        // original line ends must return, not the usual one in their place.
        while (edit.document()->isUndoAvailable())
            edit.undo();
        ASSERT_EQ(edit.ExactText(), original) << "round " << round;
    }
}

} // namespace
