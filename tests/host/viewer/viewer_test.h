/*
 * Gives the viewer tests a shared fixture: small documents with a known red square, short ways to
 * the parts of the viewer, and a look at single pixels in device space.
 */
#pragma once

#include "host/viewer/document_tabs.h"
#include "host/viewer/viewer.h"
#include "support/plug_in_test.h"

class ViewerTest : public PlugInTest {
protected:
    // Opaque, as 0xAARRGGBB, to compare equal to the pixels of a grabbed image.
    static constexpr QRgb kRed = 0xFFFF0000;
    static constexpr QRgb kGreen = 0xFF00FF00;
    static constexpr QRgb kBlue = 0xFF0000FF;
    static constexpr QRgb kWhite = 0xFFFFFFFF;

    // The object number of the first page in a document from Pdf(). It depends on the order in
    // which PdfBuilder numbers its objects.
    static constexpr int kFirstPage = 4;
    // Left, top, right, bottom, with y pointing up, so the top of 300 exceeds the bottom of 200.
    // Must agree with the rectangle drawn in Pdf().
    static constexpr FixedRect kSquare{FixedFromInt(100), FixedFromInt(300), FixedFromInt(200), FixedFromInt(200)};

    /// The first page has kSquare in red; the others are blank.
    static QByteArray Pdf(const QByteArray& firstPageEntries = {}, int pageCount = 1)
    {
        PdfBuilder pdf;
        pdf.AddPage("1 0 0 rg 100 200 100 100 re f", firstPageEntries);
        for (int i = 1; i < pageCount; ++i)
            pdf.AddPage();
        return pdf.Build();
    }

    static CosObj Object(DocRef doc, int number) { return Cos::ObjectByNumber(PDModel::CosDocOf(doc), number); }

    static void PutInteger(DocRef doc, int number, std::string_view key, int value)
    {
        Cos::DictPut(Object(doc, number), Core::AtomFromString(key),
                     Cos::NewInteger(PDModel::CosDocOf(doc), Placement::Direct, value));
    }

    host::MainWindow& Window() { return bench.GetViewer().Window(); }
    host::DocumentTabs& Tabs() { return Window().Tabs(); }
    // Needs an open document, and means another view once a different tab is active.
    host::PageView& Pages() { return Tabs().Active()->Pages(); }
    ExtensionId NewExtension() { return bench.GetViewer().GetKernel().NewExtension(); }

    /// What the window shows at a point of device space.
    QRgb Shown(int x, int y)
    {
        // Subtracting the scroll origin gives window coordinates: with the origin at 400,500, the
        // point 505,605 is read at 105,105.
        const QPoint point = QPoint(x, y) - Pages().Origin();
        return bench.PageWindow().grab({point, QSize(1, 1)}).toImage().pixel(0, 0);
    }
};
