/*
 * Assembles a small PDF in memory in which one resource dictionary serves the page, an
 * annotation's appearance and a form with the same content. Three helpers add their objects to the
 * builder and return pieces of dictionary text that refer to those objects by number, and
 * PageDrawing joins the pieces. The dictionary's own number has to be reserved first, since the
 * form listed inside it points back to it.
 */
#include "support/content_page.h"

#include "support/pdf_builder.h"

namespace {

const QByteArray kSquare = "0 0 10 10 re f";

const QByteArray kDescriptor = "/FontDescriptor << /Type /FontDescriptor /FontName /Sans /Flags 32"
                               " /FontBBox [0 -200 1000 800] /ItalicAngle 0 /Ascent 800 /Descent -200"
                               " /CapHeight 700 /StemV 80 >>";

/// Codes 0000 to 00FF stand for A onwards.
const QByteArray kToUnicode = "/CIDInit /ProcSet findresource begin 12 dict begin begincmap /CMapName /Shifted def"
                              " 1 begincodespacerange <0000> <FFFF> endcodespacerange"
                              " 1 beginbfrange <0000> <00FF> <0041> endbfrange"
                              " endcmap CMapName currentdict /CMap defineresource pop end end";

// The returned piece ends in a space so that the next piece can follow it directly; Paint and
// XObjects do the same.
QByteArray Fonts(PdfBuilder& pdf)
{
    const int helvetica = pdf.Add("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
    // The three widths belong to the codes 32, 33 and 34 in turn.
    const int trueType = pdf.Add("<< /Type /Font /Subtype /TrueType /BaseFont /Arial,Bold /FirstChar 32 /LastChar 34"
                                 " /Widths [250 300 400] /Encoding /WinAnsiEncoding "
                                 + kDescriptor + " >>");
    // With d1 the glyph declares its width and box but no colour, so it is painted in the colour
    // current in the text. The font matrix scales 750 units to 0.75 of the font size.
    const int glyph = pdf.AddStream({}, "750 0 0 0 750 750 d1 0 0 750 750 re f");
    const int type3 =
        pdf.Add("<< /Type /Font /Subtype /Type3 /FontBBox [0 0 750 750] /FontMatrix [0.001 0 0 0.001 0 0]"
                " /CharProcs << /a "
                + Ref(glyph) + " >> /Encoding << /Differences [97 /a] >> /FirstChar 97 /LastChar 97 /Widths [750] >>");
    const int toUnicode = pdf.AddStream({}, kToUnicode);
    // Identity-H takes the two-byte code as the glyph's CID. In /W, CIDs 1 and 2 have the widths
    // 500 and 600, CIDs 10 to 20 have 700, and the rest fall back to 1000. The code 0002 is thus
    // 600 wide and reads as C.
    const int composite = pdf.Add(
        "<< /Type /Font /Subtype /Type0 /BaseFont /Sans /Encoding /Identity-H /ToUnicode " + Ref(toUnicode)
        + " /DescendantFonts [<< /Type /Font /Subtype /CIDFontType2 /BaseFont /Sans /CIDSystemInfo << /Registry (Adobe)"
          " /Ordering (Identity) /Supplement 0 >> "
        + kDescriptor + " /DW 1000 /W [1 [500 600] 10 20 700] >>] >>");
    return "/Font << /F1 " + Ref(helvetica) + " /F2 " + Ref(trueType) + " /F3 " + Ref(type3) + " /F4 " + Ref(composite)
           + " >> ";
}

QByteArray Paint(PdfBuilder& pdf)
{
    // The grey runs evenly from 0.2 at x = 0 to 0.9 at x = 200, so it is 0.55 in the middle of the
    // page.
    const int shading = pdf.Add("<< /ShadingType 2 /ColorSpace /DeviceGray /Coords [0 0 200 0]"
                                " /Function << /FunctionType 2 /Domain [0 1] /N 1 /C0 [0.2] /C1 [0.9] >> >>");
    // A square of side 10 repeated every 20 units covers a quarter of the area.
    const int tiling = pdf.AddStream("/Type /Pattern /PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 10 10]"
                                     " /XStep 20 /YStep 20 /Resources << >>",
                                     kSquare);
    const int shaded = pdf.Add("<< /Type /Pattern /PatternType 2 /Shading " + Ref(shading) + " >>");
    const int gstate = pdf.Add("<< /Type /ExtGState /LW 3 /CA 0.5 /ca 0.5 /BM /Multiply /SMask /None >>");
    // The indexed space has two entries of three bytes, red and green. The separation's tint 0 is
    // white and its tint 1 is black.
    return "/Shading << /Sh " + Ref(shading) + " >> /Pattern << /P0 " + Ref(tiling) + " /P1 " + Ref(shaded)
           + " >> /ExtGState << /GS " + Ref(gstate)
           + " >> /ColorSpace << /CS0 [/Indexed /DeviceRGB 1 <FF000000FF00>] /CS1 [/Separation /Spot /DeviceGray"
             " << /FunctionType 2 /Domain [0 1] /N 1 /C0 [1] /C1 [0] >>] /CS2 [/Pattern /DeviceRGB] >> ";
}

QByteArray XObjects(PdfBuilder& pdf, const QByteArray& content, int resources)
{
    // The length is passed because the first byte is zero, at which a plain C string would end.
    // One byte per pixel makes four.
    const int mask = pdf.AddStream("/Subtype /Image /Width 2 /Height 2 /BitsPerComponent 8 /ColorSpace /DeviceGray",
                                   QByteArray("\x00\x80\xC0\xFF", 4));
    const int image = pdf.AddStream("/Subtype /Image /Width 2 /Height 2 /BitsPerComponent 8 /ColorSpace /DeviceRGB"
                                    " /SMask "
                                        + Ref(mask),
                                    QByteArray(12, '\x7F'));
    const int square = pdf.AddStream("/Subtype /Form /BBox [0 0 10 10]", kSquare);
    // This form uses the dictionary that lists it as /Fm, so content that draws /Fm makes a form
    // that draws itself.
    const int itself = pdf.AddStream("/Subtype /Form /BBox [0 0 200 200] /Resources " + Ref(resources), content);
    return "/XObject << /Fm " + Ref(itself) + " /Fs " + Ref(square) + " /Im " + Ref(image) + " >> ";
}

} // namespace

QByteArray PageDrawing(const QByteArray& content)
{
    PdfBuilder pdf;
    const int resources = pdf.Reserve();
    // C++ does not fix which of the three helpers runs first, so object numbers may differ. The
    // text still fits, because references use the numbers that the builder returned.
    pdf.Set(resources, "<< " + Fonts(pdf) + Paint(pdf) + XObjects(pdf, content, resources)
                           + "/Properties << /MC << /Name (marked) >> >> >>");
    const QByteArray size = QByteArray::number(kContentPageSize);
    const QByteArray half = QByteArray::number(kContentPageSize / 2);
    const int appearance =
        pdf.AddStream("/Subtype /Form /BBox [0 0 " + size + ' ' + size + "] /Resources " + Ref(resources), content);
    // The rectangle is [100 100 200 200] while the appearance's box has side 200, so the content
    // shows here at half size.
    const int annot = pdf.Add("<< /Type /Annot /Subtype /Stamp /Rect [" + half + ' ' + half + ' ' + size + ' ' + size
                              + "] /AP << /N " + Ref(appearance) + " >> >>");
    pdf.AddPage(content, "/MediaBox [0 0 " + size + ' ' + size + "] /Resources " + Ref(resources) + " /Annots ["
                             + Ref(annot) + ']');
    return pdf.Build();
}
