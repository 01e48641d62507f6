/*
 * Supplies the fuzzers' starting inputs: bare content streams from ContentSeeds, and whole PDF
 * files from TreeSeeds. Both draw on one table of streams, some of which TreeSeeds wraps with
 * PageDrawing. A further file is built object by object, to bring in outlines, annotations, names
 * and filters.
 */
#include "seeds.h"

#include "support/content_page.h"
#include "support/pdf_builder.h"

namespace {

/// Every kind of element, and every resource that PageDrawing offers.
const char* const kContents[] = {
    "0.5 g 10 10 50 50 re f 1 0 0 RG 2 w 20 120 m 80 180 l 60 100 40 60 20 20 c h S",
    "[3 2] 0 d 1 J 1 j 10 M 4 w 0 0 m 200 200 l S 10 150 30 30 re B* 70 150 m 90 190 l 110 150 l b",
    "BT /F1 24 Tf 10 150 Td (Hello) Tj 0 -30 Td [(A) -200 (B)] TJ 14 TL (x) ' 2 1 (y) \" ET",
    "BT /F3 40 Tf 2 Tr 1 0 0 RG 20 20 Td 3 Tc 5 Tw 120 Tz 2 Ts (aaa) Tj ET",
    "BT /F2 20 Tf 10 10 Td (! \") Tj /F4 20 Tf 0 30 Td <0001000A0014> Tj [<0002> 300 <00FF>] TJ ET",
    "BT /F1 48 Tf 7 Tr 10 10 Td (Clip) Tj ET /Sh sh",
    "q 50 0 0 50 10 10 cm /Im Do Q q 1 0 0 1 80 80 cm /Fs Do Q",
    "q 0.5 0 0 0.5 0 0 cm /Fm Do Q 1 0 0 rg 150 10 20 20 re f",
    "q 10 10 80 80 re W n /Sh sh Q /GS gs 0 0 1 rg 100 10 50 50 re f",
    "/Pattern cs /P0 scn 10 10 80 80 re f /CS2 cs 1 0 0 /P0 scn 100 100 50 50 re f /P1 scn 10 100 40 40 re f",
    "/CS0 cs 1 sc 10 10 40 40 re f /CS1 CS 0.7 SCN 4 w 60 60 40 40 re S 0.1 0.2 0.3 0.4 k 120 20 30 30 re f",
    "/MC /MC BDC BX 10 10 30 30 re f EX EMC /Span << /ActualText (x) >> BDC 50 50 20 20 re f EMC /P MP",
    "q 40 0 0 40 20 20 cm BI /W 2 /H 2 /CS /G /BPC 8 ID \n\x10\x40\x80\xFF\nEI Q",
    "q 1 0 0 1 300 300 cm 10 10 m 20 20 l S Q q 0 1 -1 0 150 0 cm 10 10 40 20 re f Q",
};

QByteArray DocumentWithEveryKindOfObject()
{
    PdfBuilder pdf;
    // Numbers are reserved first because the objects refer to each other: the outline item names
    // its parent and the page before either has been written.
    const int page = pdf.Reserve();
    const int outlines = pdf.Reserve();
    const int item =
        pdf.Add("<< /Title (One \\(1\\)) /Parent " + Ref(outlines) + " /Dest [" + Ref(page) + " /XYZ 0 792 null] >>");
    pdf.Set(outlines, "<< /Type /Outlines /First " + Ref(item) + " /Last " + Ref(item) + " /Count 1 >>");
    const int flate = pdf.AddStream("/Filter /FlateDecode", Deflate("hello hello hello"));
    // With two columns, a row is one tag byte and two data bytes, so six bytes make two rows. The
    // length is explicit because a zero byte would end a C string early.
    const int predicted = pdf.AddStream("/Filter /FlateDecode /DecodeParms << /Predictor 12 /Columns 2 >>",
                                        Deflate(QByteArray("\x02\x01\x02\x02\x00\x01", 6)));
    // A reader applies the filters in the order listed, so the data is deflated first and then hex
    // encoded.
    const int hex = pdf.AddStream("/Filter [/ASCIIHexDecode /FlateDecode]", Deflate("x").toHex() + '>');
    const int content = pdf.AddStream({}, "0 g 10 10 100 100 re f");
    pdf.Set(page, "<< /Type /Page /Parent " + Ref(PdfBuilder::kPages) + " /MediaBox [0 0 612 792] /Rotate 90 /Contents "
                      + Ref(content)
                      + " /Annots [<< /Subtype /Link /Rect [0 0 10 10] /A << /S /URI /URI (https://x.example) >> >>"
                        " << /Subtype /Text /Rect [20 20 40 40] /Contents <FEFF00410042> /Open true >>] >>");
    pdf.Set(PdfBuilder::kPages, "<< /Type /Pages /Kids [" + Ref(page) + "] /Count 1 >>");
    // Some escapes are left for the parser to resolve: \101 is the octal code of A, and #20 in a
    // name is a space.
    pdf.AddToCatalog("/Outlines " + Ref(outlines) + " /PageMode /UseOutlines /Names << /Dests << /Names [(a) ["
                     + Ref(page) + " /Fit]] >> >> /Extra [1 -2.5 true null (s\\n\\101) <00ff> /N#20ame [[] << >>]] "
                     + "/Data [" + Ref(flate) + ' ' + Ref(predicted) + ' ' + Ref(hex) + ']');
    return pdf.Build();
}

} // namespace

std::vector<QByteArray> ContentSeeds()
{
    // Each QByteArray is built up to the first zero byte of its string, so an entry must not
    // contain one.
    return {std::begin(kContents), std::end(kContents)};
}

std::vector<QByteArray> TreeSeeds()
{
    // Picked by position, so inserting an entry before the last of these changes which drawings
    // are used.
    return {DocumentWithEveryKindOfObject(), PageDrawing(kContents[0]), PageDrawing(kContents[5]),
            PageDrawing(kContents[8])};
}
