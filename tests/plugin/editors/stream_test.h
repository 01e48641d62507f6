#pragma once

#include "editing_test.h"
#include "plugin/editors/dlg_stream_advanced.h"
#include "plugin/editors/exact_text_edit.h"
#include "plugin/editors/stream/dlg_edit_cos_stream.h"
#include "plugin/editors/stream/dlg_stream_data_edit.h"
#include "plugin/treewnd/controls/info_pane.h"

#include <QTest>

using Step = std::function<void(QDialog&)>;

inline CMVEdit& PaneOf(QDialog& editor)
{
    return Find<CMVEdit>(editor);
}

inline QString ShownText(QDialog& editor)
{
    return PaneOf(editor).Text().GetText();
}

inline bool IsEnabled(QDialog& dialog, const QString& control)
{
    return Find(dialog, control).isEnabled();
}

/// Types at the start of the data editor's text, and presses OK.
inline Step TypeAtStart(const QString& text)
{
    return [text](QDialog& dialog) {
        auto& edit = Find<ExactTextEdit>(dialog);
        ASSERT_FALSE(edit.isReadOnly());
        edit.insertPlainText(text);
        PressOk(dialog);
    };
}

/// A document whose subject holds streams, and a user in front of the stream editor.
class StreamTest : public EditingTest {
protected:
    StreamTest() { g_allowMask |= NODE_CAN_MODIFY | NODE_CAN_ADD; }

    /// The stream is the subject's entry /S. Answers its number.
    int OpenStream(const QByteArray& entries, const QByteArray& data)
    {
        const int stream = pdf.AddStream(entries, data);
        Open("<< /S " + Ref(stream) + " >>");
        return stream;
    }

    /// The step ends the dialog. True when the stream was replaced.
    bool Edit(const Step& step, const QString& key = "S")
    {
        dialogs.Expect<CDlgEditCosStream>(step);
        return node->GetChild(key)->Edit();
    }

    /// The editor is cancelled after the step.
    void Look(const Step& step, const QString& key = "S")
    {
        const Step thenCancel = [&](QDialog& editor) {
            step(editor);
            PressCancel(editor);
        };
        EXPECT_FALSE(Edit(thenCancel, key));
    }

    /// Presses Edit... and gets past its first warning. What else comes up is queued by the function given.
    void PressEdit(QDialog& editor, const std::function<void()>& expectations = {})
    {
        ExpectWarning("Before editing this stream", "YES");
        if (expectations)
            expectations();
        Press(editor, "IDC_EDIT");
    }

    void EditData(QDialog& editor, const Step& step)
    {
        PressEdit(editor, [&] { dialogs.Expect<CDlgStreamDataEdit>(step); });
    }

    void Advanced(QDialog& editor, const Step& step)
    {
        dialogs.Expect<CDlgStreamAdvanced>([&](QDialog& dialog) {
            step(dialog);
            PressOk(dialog);
        });
        Press(editor, "IDC_ADVANCED");
    }

    void SetOnlyFilter(QDialog& editor, const QString& name)
    {
        Advanced(editor, [&](QDialog& dialog) {
            SetText(dialog, "IDC_FILTER_COUNT", "1");
            Choose(dialog, "IDC_FILTER", name);
        });
    }

    void Load(QDialog& editor, const QByteArray& bytes)
    {
        WriteWholeFile(bench.TempPath("loaded"), bytes);
        dialogs.ExpectFile(bench.TempPath("loaded"));
        Press(editor, "IDC_LOAD");
    }

    int NumberOf(const QString& key = "S") { return Cos::ObjectNumber(node->GetChild(key)->GetCosObj()); }
    QByteArray SavedData(const QString& key = "S") { return QpdfDecodedStream(Save(), NumberOf(key)); }

    static QByteArray RawData(const QString& path, int number)
    {
        return RunTool("qpdf", {QString("--show-object=%1").arg(number), "--raw-stream-data", path}).output;
    }

    /// Among the first few numbers, which is where a small document's new objects go.
    std::ptrdiff_t CountObjects() const
    {
        return std::ranges::count_if(std::views::iota(1, 100), [this](int number) { return !IsNull(Object(number)); });
    }
};
