/*
 * Builds two small PDF files in memory, for the walk to go over. Each function adds objects to a
 * PdfBuilder, keeps the numbers it gets back, and writes them as references into the objects that
 * follow. Where two objects refer to each other, one number is reserved first and its content set
 * once the other exists. Build comes last and returns the bytes.
 */
#include "fixtures.h"

#include "support/pdf_builder.h"

namespace {

int AddFont(PdfBuilder& pdf, const QByteArray& name)
{
    return pdf.Add("<< /Type /Font /Subtype /Type1 /BaseFont /" + name + " /Encoding /WinAnsiEncoding >>");
}

/// A gradient of grey, 4 by 4 pixels.
int AddImage(PdfBuilder& pdf, bool compressed)
{
    // Sixteen bytes, one for each pixel, since a pixel has 8 bits and one grey component. The
    // spaces part the four rows and are skipped in decoding.
    const QByteArray pixels = QByteArray::fromHex("10203040 50607080 90A0B0C0 D0E0F0FF");
    // The filter entry and the deflated data belong together: one without the other would make the
    // image unreadable.
    if (compressed)
        return pdf.AddStream("/Type /XObject /Subtype /Image /Width 4 /Height 4 /BitsPerComponent 8 "
                             "/ColorSpace /DeviceGray /Filter /FlateDecode",
                             Deflate(pixels));
    return pdf.AddStream(
        "/Type /XObject /Subtype /Image /Width 4 /Height 4 /BitsPerComponent 8 /ColorSpace /DeviceGray", pixels);
}

int AddShading(PdfBuilder& pdf)
{
    // An axial gradient, red at x = 0 and blue at x = 200. The exponent 1 makes the change between
    // them linear.
    return pdf.Add("<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 200 0] "
                   "/Function << /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 0 1] /N 1 >> >>");
}

// The names F1, Im and GS are those that the content streams use, so a change here has to be made
// there too.
QByteArray Resources(int font, int image, int gstate)
{
    return "<< /Font << /F1 " + Ref(font) + " >> /XObject << /Im " + Ref(image) + " >> /ExtGState << /GS " + Ref(gstate)
           + " >> >>";
}

} // namespace

QByteArray FirstDocument()
{
    PdfBuilder pdf;
    const int font = AddFont(pdf, "Helvetica");
    const int image = AddImage(pdf, false);
    // Half opaque, for strokes (CA) and for fills (ca).
    const int gstate = pdf.Add("<< /Type /ExtGState /CA 0.5 /ca 0.5 >>");
    const int shading = AddShading(pdf);
    // A blue square from 5 to 45 in both directions, with the image from 15 to 35 on top.
    const int inner =
        pdf.AddStream("/Type /XObject /Subtype /Form /BBox [0 0 50 50] /Resources " + Resources(font, image, gstate),
                      "0 0 1 rg 5 5 40 40 re f q 20 0 0 20 15 15 cm /Im Do Q");
    // Holds the inner form, so that there are forms within forms. Moved by 25, the blue square
    // reaches from 30 to 70 on the red ground.
    const int outer = pdf.AddStream("/Type /XObject /Subtype /Form /BBox [0 0 100 100] /Resources << /XObject << "
                                    "/Inner "
                                        + Ref(inner) + " >> >>",
                                    "1 0 0 rg 0 0 100 100 re S q 1 0 0 1 25 25 cm /Inner Do Q");
    // The box is 80 by 40, as large as the rectangle of the square annotation that shows it, so it
    // is drawn unscaled.
    const int appearance =
        pdf.AddStream("/Type /XObject /Subtype /Form /BBox [0 0 80 40] /Resources " + Resources(font, image, gstate),
                      "0.9 g 0 0 80 40 re f BT /F1 10 Tf 4 15 Td (Note) Tj ET q 30 0 0 30 45 5 cm "
                      "/Im Do Q");
    // The first page lists the field among its annotations and the field names that page, so the
    // number is needed before the field can be written.
    const int field = pdf.Reserve();
    const int square = pdf.Add("<< /Type /Annot /Subtype /Square /Rect [400 600 480 640] /C [1 0 0] /Contents "
                               "(A square) /AP << /N "
                               + Ref(appearance) + " >> >>");
    const int link = pdf.Add("<< /Type /Annot /Subtype /Link /Rect [50 50 200 70] /Border [0 0 1] /A << /S /URI "
                             "/URI (about:blank) >> >>");
    const QByteArray pageResources = "<< /Font << /F1 " + Ref(font) + " >> /XObject << /Im " + Ref(image) + " /Fm "
                                     + Ref(outer) + " >> /ExtGState << /GS " + Ref(gstate) + " >> /Shading << /Sh "
                                     + Ref(shading) + " >> >>";
    // The green rectangle and the half-transparent red one overlap from 150 to 222 across and from
    // 550 to 600 up. The gradient is moved to x = 72 and clipped to 200 by 100, just as wide as
    // its axis. The places are also listed as targets for the pointer in the page steps, so moving
    // something here can make those points miss.
    const int first = pdf.AddPage("BT /F1 24 Tf 72 700 Td (Walking the tree) Tj ET "
                                  "0 0.5 0 rg 72 500 150 100 re f "
                                  "q /GS gs 1 0 0 rg 150 550 150 100 re f Q "
                                  "q 100 0 0 100 350 400 cm /Im Do Q "
                                  "q 72 200 200 100 re W n 1 0 0 1 72 200 cm /Sh sh Q "
                                  "q 1 0 0 1 350 150 cm /Fm Do Q "
                                  "BT /F1 12 Tf 72 120 Td (Second line) Tj ET",
                                  "/Resources " + pageResources + " /Annots [" + Ref(square) + ' ' + Ref(link) + ' '
                                      + Ref(field) + "]");
    // The second page's content is split over two streams, one plain and one compressed. AddPage
    // gets no content of its own for it; the Contents array names both streams instead.
    const int caption = pdf.AddStream({}, "BT /F1 18 Tf 72 700 Td (Page two) Tj ET ");
    const int body = pdf.AddStream("/Filter /FlateDecode",
                                   Deflate("q 200 0 0 200 200 300 cm /Im Do Q 0 0 1 RG 4 w 72 72 m 540 720 l S"));
    pdf.AddPage({}, "/Contents [" + Ref(caption) + ' ' + Ref(body) + "] /Resources << /Font << /F1 " + Ref(font)
                        + " >> /XObject << /Im " + Ref(image) + " >> >> /Rotate 90");
    // The text is the same as the field's value, and the box of 150 by 20 fits its rectangle, from
    // 72 to 222 and from 400 to 420.
    const int fieldLook = pdf.AddStream("/Type /XObject /Subtype /Form /BBox [0 0 150 20] /Resources << /Font << /F1 "
                                            + Ref(font) + " >> >>",
                                        "/Tx BMC BT /F1 12 Tf 2 5 Td (typed) Tj ET EMC");
    pdf.Set(field, "<< /Type /Annot /Subtype /Widget /FT /Tx /T (Name) /V (typed) /DA (/F1 12 Tf 0 g) /Rect [72 "
                   "400 222 420] /P "
                       + Ref(first) + " /AP << /N " + Ref(fieldLook) + " >> >>");
    // The outline and its only item refer to each other, so the outline's number is reserved too.
    const int outline = pdf.Reserve();
    const int item =
        pdf.Add("<< /Title (First page) /Parent " + Ref(outline) + " /Dest [" + Ref(first) + " /XYZ 0 792 0] >>");
    pdf.Set(outline, "<< /Type /Outlines /First " + Ref(item) + " /Last " + Ref(item) + " /Count 1 >>");
    // The field has to be listed here as well as in the page's annotations to belong to the form.
    pdf.AddToCatalog("/AcroForm << /Fields [" + Ref(field) + "] /DA (/F1 12 Tf 0 g) /DR << /Font << /F1 " + Ref(font)
                     + " >> >> >> /Outlines " + Ref(outline) + " /PageMode /UseOutlines");
    return pdf.Build();
}

QByteArray SecondDocument()
{
    PdfBuilder pdf;
    const int font = AddFont(pdf, "Times-Roman");
    const int image = AddImage(pdf, true);
    // One array in an object of its own, used both as the note's colour and by an entry of the
    // catalog, so a change to it shows in two places.
    const int shared = pdf.Add("[0.2 0.4 0.6]");
    const int gstate = pdf.Add("<< /Type /ExtGState /LW 3 >>");
    // The note names its popup and the popup names the note as its parent.
    const int popup = pdf.Reserve();
    const int note = pdf.Add("<< /Type /Annot /Subtype /Text /Rect [300 700 320 720] /Contents (Remember) /C "
                             + Ref(shared) + " /Popup " + Ref(popup) + " >>");
    pdf.Set(popup, "<< /Type /Annot /Subtype /Popup /Rect [320 600 500 700] /Parent " + Ref(note) + " >>");
    const int data = pdf.AddStream("/Type /EmbeddedFile /Filter /FlateDecode", Deflate("Some attached text.\n"));
    const int form = pdf.AddStream("/Type /XObject /Subtype /Form /BBox [0 0 60 60] /Resources << /XObject << /Im "
                                       + Ref(image) + " >> >>",
                                   "q 60 0 0 60 0 0 cm /Im Do Q");
    // F1 and F2 are two names for the same font object.
    const QByteArray resources = "<< /Font << /F1 " + Ref(font) + " /F2 " + Ref(font) + " >> /XObject << /Im "
                                 + Ref(image) + " /Fm " + Ref(form) + " >> /ExtGState << /GS " + Ref(gstate) + " >> >>";
    // The inline image has 2 by 2 grey pixels, so exactly four bytes lie between ID and EI. None
    // of them is zero, which would end the C string early.
    pdf.AddPage("BT /F1 20 Tf 100 650 Td (The other document) Tj /F2 10 Tf 0 -30 Td (Small print) Tj ET "
                "q /GS gs 0.2 0.4 0.6 RG 100 300 200 200 re S Q "
                "q 1 0 0 1 350 300 cm /Fm Do Q "
                "BI /W 2 /H 2 /BPC 8 /CS /G ID \x40\xC0\xC0\x40 EI",
                "/Resources " + resources + " /Annots [" + Ref(note) + ' ' + Ref(popup) + "] /UserUnit 1");
    // The name tree leads from note.txt to a file specification, and from there to the embedded
    // stream.
    pdf.AddToCatalog("/Names << /EmbeddedFiles << /Names [(note.txt) << /Type /Filespec /F (note.txt) /EF << /F "
                     + Ref(data) + " >> >>] >> >> /Colors " + Ref(shared) + " /Lang (en-GB)");
    return pdf.Build();
}
