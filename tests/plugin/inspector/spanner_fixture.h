/*
 * Builds a small PDF in memory, opens it with the Spanner Tool switched on, and drives the pointer
 * in page coordinates. A test first adds pages and objects to the builder, then calls Start, and
 * only then moves or clicks. Results are read from two places: the global hit that the tool leaves
 * behind, and a grab of the page's window.
 */
#pragma once

#include "plugin/inspector/content_hit.h"
#include "plugin/platform/resources.h"
#include "support/plug_in_test.h"

#include <QAction>
#include <QTest>

/// A document under the active Spanner Tool.
class SpannerTest : public PlugInTest {
protected:
    /// Opens what has been built so far.
    DocRef Start(const QString& name = "test.pdf")
    {
        const DocRef doc = bench.OpenBytes(pdf.Build(), name);
        // At this zoom a page unit is one pixel, which the tests rely on when they compare sizes
        // on the screen.
        bench.SetZoom(1.0);
        // Triggering toggles the tool, so a second Start in one test would switch it off without
        // this check.
        if (!Button().isChecked())
            Button().trigger();
        return doc;
    }

    QAction& Button() { return bench.ToolButton("MRVN:ObjectSelTool"); }

    // The reference is to the global hit, so the next pointer move changes what an earlier call
    // returned.
    const CContentHit& HitAt(QPointF point)
    {
        bench.MovePointer(point);
        return g_contentHit;
    }

    /// In the pixels of the page's window.
    QPoint WindowPoint(QPointF point)
    {
        const PageViewRef view = bench.PageView();
        const DevicePoint device =
            AcroView::PointToDevice(view, {AcroSupport::FloatToFixed(point.x()), AcroSupport::FloatToFixed(point.y())});
        const DeviceRect aperture = AcroView::Aperture(view);
        return {device.x - aperture.left, device.y - aperture.top};
    }

    QImage Screen() { return bench.PageWindow().grab().toImage(); }
    QColor ColorAt(QPointF point) { return Screen().pixelColor(WindowPoint(point)); }

    /// Clicks, and waits until the tool is ready for another click.
    void Click(QPointF point)
    {
        bench.Click(point);
        // The tool shows this cursor while it deals with a click. A timeout ends only this helper,
        // not the test that called it.
        const QImage clickCursor = LoadCursor("click", {}).pixmap().toImage();
        ASSERT_TRUE(QTest::qWaitFor([&] { return Cursor() != clickCursor; }));
    }

    QImage Cursor() { return bench.PageWindow().cursor().pixmap().toImage(); }

    int AddForm(const QByteArray& content, const QByteArray& entries = "/BBox [0 0 100 100]")
    {
        return pdf.AddStream("/Subtype /Form " + entries, content);
    }

    int AddImage(const QByteArray& colorSpace = "/DeviceGray")
    {
        return pdf.AddStream("/Subtype /Image /Width 1 /Height 1 /BitsPerComponent 8 /ColorSpace " + colorSpace,
                             "\xC0");
    }

    int AddShading(const QByteArray& colorSpace = "/DeviceGray")
    {
        // The function yields one component, so the colour space must have one too. Grey rises
        // with x from 0.6 to 0.9: at 300 it is 0.75.
        return pdf.Add("<< /ShadingType 2 /Coords [0 0 600 0] /ColorSpace " + colorSpace
                       + " /Function << /FunctionType 2 /Domain [0 1] /N 1 /C0 [0.6] /C1 [0.9] >> >>");
    }

    int AddFont() { return pdf.Add("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"); }

    /// A page with an object of each kind, and an annotation with each in its appearance.
    void AddSampler(const QByteArray& pageEntries = {})
    {
        // The boxed objects are 60 units square, so the one starting at 120 has its centre at 150.
        // The clip bounds the shading, as sh alone would fill the page.
        const QByteArray content = "0.5 g 20 20 60 60 re f "
                                   "q 60 0 0 60 120 20 cm /Im Do Q "
                                   "BT /F 60 Tf 220 30 Td (M) Tj ET "
                                   "q 320 20 60 60 re W n /Sh sh Q "
                                   "q 1 0 0 1 420 20 cm /Fm Do Q ";
        // Each call adds new objects, so the page and the appearance share no resources.
        const auto resources = [this] {
            return "/Resources << /Font << /F " + Ref(AddFont()) + " >> /Shading << /Sh " + Ref(AddShading())
                   + " >> /XObject << /Im " + Ref(AddImage()) + " /Fm "
                   + Ref(AddForm("0 0 10 10 re f", "/BBox [0 0 60 60]")) + " >> >> ";
        };
        const int appearance = AddForm(content, "/BBox [0 0 560 100] " + resources());
        pdf.AddPage(content, resources() + pageEntries + " /Annots [" + Ref(AddAnnot("20 200 580 300", appearance))
                                 + ' ' + Ref(pdf.Add("<< /Type /Annot /Subtype /Link /Rect [20 400 80 460] >>")) + ']');
    }

    int AddAnnot(const QByteArray& rect, int appearance, const QByteArray& entries = {})
    {
        return pdf.Add("<< /Type /Annot /Subtype /Stamp /Rect [" + rect + "] /AP << /N " + Ref(appearance) + " >> "
                       + entries + " >>");
    }

    // Where the sampler's objects are.
    static constexpr QPointF kPath{50, 50};
    static constexpr QPointF kImage{150, 50};
    static constexpr QPointF kText{245, 50};
    static constexpr QPointF kShading{350, 50};
    static constexpr QPointF kForm{450, 50};
    static constexpr QPointF kPathInForm{425, 25};
    // The appearance's box and the annotation's rectangle are of equal size, so its content is
    // only shifted: the image at (150, 50) is met again at (170, 250).
    static constexpr QPointF kIntoAppearance{20, 200}; ///< To be added to the above.
    // Inside the annotation, but to the right of its last object, which ends at 500.
    static constexpr QPointF kAppearance{550, 250};
    static constexpr QPointF kLink{50, 430};
    static constexpr QPointF kBlank{300, 350};

    PdfBuilder pdf;
};

// Takes the corners in PDF order, while FixedRect is filled as left, top, right, bottom.
constexpr FixedRect Box(int left, int bottom, int right, int top)
{
    return {FixedFromInt(left), FixedFromInt(top), FixedFromInt(right), FixedFromInt(bottom)};
}
