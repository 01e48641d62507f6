#pragma once

#include "plugin/inspector/info/info_text.h"
#include "spanner_fixture.h"

/// A test that points the Spanner Tool at a page of its own making.
class InfoTest : public SpannerTest {
protected:
    /// Where the tests put what they point at.
    static constexpr QPointF kSpot{130, 230};
    static constexpr const char* kSquare = " 100 200 60 60 re ";

    static QByteArray Resources(const QByteArray& entries) { return "/Resources << " + entries + " >> "; }

    /// Shows a document of this one page and the objects in `pdf`, in place of the last, with the tool on.
    void Show(const QByteArray& content, const QByteArray& resources = {}, const QByteArray& entries = {})
    {
        if (doc != DocRef::None)
            bench.Close(doc);
        PdfBuilder withPage = pdf;
        withPage.AddPage(content, Resources(resources) + entries);
        Show(bench.OpenBytes(withPage.Build()));
    }

    void Show(DocRef opened)
    {
        doc = opened;
        bench.SetZoom(1.0);
        if (!Button().isChecked())
            Button().trigger();
    }

    QString TextAt(QPointF point = kSpot) { return BuildInfoText(HitAt(point)); }

    /// Runs a command of the context menu. The script queues the dialogs that follow it.
    void Choose(
        const QStringList& path, const std::function<void()>& script = [] {})
    {
        bench.MovePointer(kSpot);
        dialogs.ExpectMenu(path);
        script();
        bench.RightClick(kSpot);
    }

    QString SaveCopy(const QString& name = "saved.pdf")
    {
        QString path = bench.TempPath(name);
        EXPECT_TRUE(bench.SaveAs(doc, path));
        EXPECT_EQ(QpdfComplaints(path), "");
        return path;
    }

    /// As another reader draws the first page, one pixel to the point.
    static QImage DrawnElsewhere(const QString& path) { return PopplerPicture(path); }

    bool IsModified() const { return (PDModel::FlagsOfDoc(doc) & DOC_NEEDS_SAVE) != 0; }

    DocRef doc = DocRef::None;
};

inline auto Holds(const QString& part)
{
    return testing::ResultOf([](const QString& text) { return text.toStdString(); },
                             testing::HasSubstr(part.toStdString()));
}
