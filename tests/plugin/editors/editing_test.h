#pragma once

#include "plugin/editors/dlg_create_cos_obj.h"
#include "plugin/model/node_factory.h"
#include "plugin/platform/frames.h"
#include "plugin/prefs/dlg_msg_with_chk.h"
#include "support/plug_in_test.h"

#include <QLabel>

/// A document with one dictionary or array to work on, and a node that shows it.
class EditingTest : public PlugInTest {
protected:
    /// Other objects go into pdf first.
    CPDFNodeCos& Open(const QByteArray& container)
    {
        pdf.Set(subject, container);
        pdf.AddPage();
        pdf.AddToCatalog("/Subject " + Ref(subject));
        doc = bench.OpenBytes(pdf.Build());
        node = CreateNode(PDModel::CosDocOf(doc), Object(subject), nullptr, "Subject");
        return *node;
    }

    CosObj Object(int number) const { return Cos::ObjectByNumber(PDModel::CosDocOf(doc), number); }
    bool IsModified() const { return (PDModel::FlagsOfDoc(doc) & DOC_NEEDS_SAVE) != 0; }

    /// Answers the file's path.
    QString Save()
    {
        QString path = bench.TempPath("saved.pdf");
        EXPECT_TRUE(bench.SaveAs(doc, path));
        return path;
    }

    QByteArray Saved() { return QpdfObject(Save(), subject); }

    void ExpectWarning(const QString& text, const QString& button)
    {
        dialogs.Expect<CDlgMsgWithChk>([=](QDialog& box) {
            EXPECT_THAT(TextOf(box, "IDC_MSG_TEXT").toStdString(), testing::HasSubstr(text.toStdString()));
            PressLabel(box, button);
        });
    }

    /// OK brings up the message, and the dialog stays with the text.
    void ExpectRefusal(QDialog& dialog, const QString& field, const QString& text, const QString& message)
    {
        SCOPED_TRACE(text.toStdString());
        SetText(dialog, field, text);
        dialogs.ExpectMessage(message);
        PressOk(dialog);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(TextOf(dialog, field), text);
    }

    /// Adds an entry of that type to a dictionary; the step fills in the rest.
    void Add(const QString& key, const QString& type, const std::function<void(QDialog&)>& step = {})
    {
        dialogs.Expect<DlgCreateCosObj>([&](QDialog& dialog) {
            Choose(dialog, "IDC_TYPE", type);
            SetText(dialog, "IDC_NAME", key);
            if (step)
                step(dialog);
            PressOk(dialog);
        });
        EXPECT_TRUE(node->AddEntry()) << key.toStdString();
    }

    PdfBuilder pdf;
    const int subject = pdf.Reserve();
    DocRef doc = DocRef::None;
    std::unique_ptr<CPDFNodeCos> node;

private:
    ScopedFrame m_frame;
};
