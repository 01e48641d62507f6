// Writes the sample document: one page with one of each thing that the Spanner Tool can find.
#include "support/pdf_builder.h"

#include <QFile>
#include <QPoint>
#include <QSaveFile>

#include <array>
#include <cmath>
#include <iostream>

namespace {

// Drawn at 140 by 100 points on the Image card, this makes two samples to the point both ways;
// another ratio of width to height would stretch the picture.
constexpr int kImageWidth = 280;
constexpr int kImageHeight = 200;

// The tool finds what is painted first, so backgrounds are painted last, as tints.
constexpr const char* kHeading = R"(BT 0.16 0.2 0.45 rg /Bold 34 Tf 48 728 Td (PDFVellumKit) Tj
/Regular 14 Tf 0 -28 Td (See what a page is made of, and change it.) Tj ET
q 0.95 0 0 0.95 516 726 cm /Rosette Do Q
q /Tint gs 0 660 612 132 re W n /Dawn sh Q
BT 0.2 0.23 0.3 rg /Regular 12 Tf 18 TL 48 620 Td
(Switch on the Spanner Tool in the toolbar, and point at anything on this page.) Tj
(Rest the pointer to read about the object. Click to find it in the tree of the document.) '
(Where objects overlap, the up and down arrow keys step through them.) ' ET
)";

constexpr const char* kFooting = R"(0.8 0.82 0.87 RG 0.5 w 48 78 m 564 78 l S
BT 0.45 0.48 0.55 rg /Regular 9 Tf 48 62 Td
(Editing is off until you allow it under Edit > Preferences.) Tj ET
)";

/// Each drawing fills 140 by 150 points.
struct Card {
    const char* title;
    const char* caption;
    // Content operators, with the origin at the lower left corner of the drawing area. DrawCards
    // wraps them in q and Q, so the clip that the Shading card leaves in force ends there. Names
    // such as /Hills must be among the resources in BuildSample.
    const char* drawing;
};

constexpr auto kCards = std::to_array<Card>({
    {"Text", "Runs, fonts and render modes", R"(BT 0.16 0.2 0.45 rg /Serif 76 Tf 8 76 Td (Aa) Tj ET
q BT 0.85 0.33 0.31 RG 1 Tr /Bold 30 Tf 8 40 Td (Outline) Tj ET Q
BT 0.2 0.23 0.3 rg /Mono 11 Tf 8 14 Td (\(Hello\) Tj) Tj ET)"},
    {"Image", "Size, resolution and filters", "140 0 0 100 0 25 cm /Hills Do"},
    {"Paths", "Fills, strokes and overlaps", R"(q /Glass gs
0.18 0.53 0.81 rg 6 64 70 70 re f
0.96 0.65 0.14 rg 50 50 m 134 50 l 92 128 l f Q
0.85 0.33 0.31 RG 4 w 1 J 8 22 m 48 72 84 -18 132 30 c S)"},
    {"Shading", "Functions and colour spaces", R"(130 75 m 130 108 103 135 70 135 c 37 135 10 108 10 75 c
10 42 37 15 70 15 c 103 15 130 42 130 75 c W n /Glow sh)"},
    {"Forms", "A form drawn inside a form", "1.3 0 0 1.3 70 75 cm /Rosette Do"},
    {"Annotations", "With their appearances", "BT 0.2 0.23 0.3 rg /Regular 12 Tf 8 28 Td (Worth a second look) Tj ET"},
});

QByteArray DrawCards()
{
    constexpr int kColumns = 3;
    QByteArray content;
    for (int i = 0; const Card& card : kCards) {
        // The division drops its remainder before the multiplication: card 4 goes to column 1 and
        // row 1, at x = 48 + 176 = 224 and y = 336 - 232 = 104. Cards of 164 by 220 thus stand 12
        // points apart both ways.
        const QPoint corner(48 + i % kColumns * 176, 336 - i / kColumns * 232);
        // The background comes last and multiplies with what is beneath it, so text and drawing
        // stay visible. The inner Q has to come before it, or the drawing's matrix would shift it.
        content += "q 1 0 0 1 " + QByteArray::number(corner.x()) + ' ' + QByteArray::number(corner.y()) + " cm\n"
                   + "BT 0.16 0.2 0.45 rg /Bold 14 Tf 12 194 Td (" + card.title + ") Tj\n"
                   + "0.45 0.48 0.55 rg /Regular 10 Tf 0 -16 Td (" + card.caption + ") Tj ET\n" + "q 1 0 0 1 12 12 cm\n"
                   + card.drawing + "\nQ\n/Tint gs 0.95 0.96 0.98 rg 0 0 164 220 re f Q\n";
        ++i;
    }
    return content;
}

using Rgb = std::array<double, 3>;

/// Hills under an evening sky. Both coordinates run from 0 to 1, from the upper left corner.
Rgb Landscape(double x, double y)
{
    // The nearest ridge is tried first and hides those behind it. As y grows downwards, its crest
    // is the lowest, around 0.82 against 0.56 for ridge 0, and its colour the darkest.
    for (const int ridge : {2, 1, 0}) {
        const double crest =
            0.56 + 0.13 * ridge + 0.06 * std::sin(7 * x + 2.3 * ridge) + 0.02 * std::sin(19 * x + ridge);
        if (y > crest)
            return {0.46 - 0.17 * ridge, 0.33 - 0.09 * ridge, 0.56 - 0.11 * ridge};
    }
    // The factor 280 / 200 brings the distance across to the unit of the height, for a round disc
    // with a radius of 28 samples. Tested after the ridges, it sets behind them.
    if (std::hypot((x - 0.68) * kImageWidth / kImageHeight, y - 0.42) < 0.14)
        return {1, 0.95, 0.75};
    // Sky reaches down to y = 0.64 at the most, where red would be 1.168: times 255 that is 298,
    // too much for a byte, hence the limit.
    return {std::min(1.0, 0.4 + 1.2 * y), 0.45 + 0.4 * y, 0.8 - 0.6 * y};
}

int AddImage(PdfBuilder& pdf)
{
    QByteArray samples;
    for (int y = 0; y < kImageHeight; ++y)
        for (int x = 0; x < kImageWidth; ++x)
            for (const double component : Landscape(1.0 * x / kImageWidth, 1.0 * y / kImageHeight))
                samples += static_cast<char>(std::lround(component * 255));
    return pdf.AddStream("/Type /XObject /Subtype /Image /Width " + QByteArray::number(kImageWidth) + " /Height "
                             + QByteArray::number(kImageHeight)
                             + " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /FlateDecode",
                         Deflate(samples));
}

int AddForm(PdfBuilder& pdf, const QByteArray& box, const QByteArray& resources, const QByteArray& content)
{
    return pdf.AddStream("/Type /XObject /Subtype /Form /BBox [" + box + "] /Resources << " + resources + " >>",
                         content);
}

int AddRosette(PdfBuilder& pdf)
{
    const int petal = AddForm(pdf, "-13 8 13 48", {}, "0 8 m 16 22 12 38 0 48 c -12 38 -16 22 0 8 c f");
    // The matrix turns by 45 degrees, and without q and Q the turns add up: two petals, repeated
    // four times, make 8 * 45 = 360 degrees. The petal sets no colour, so it takes the one set
    // before its Do.
    const QByteArray drawAndTurn = " rg /Petal Do 0.7071 0.7071 -0.7071 0.7071 0 0 cm\n";
    return AddForm(pdf, "-50 -50 50 50", "/XObject << /Petal " + Ref(petal) + " >>",
                   ("0.96 0.65 0.14" + drawAndTurn + "0.3 0.75 0.72" + drawAndTurn).repeated(4));
}

int AddShading(PdfBuilder& pdf, const QByteArray& geometry, const QByteArray& from, const QByteArray& to)
{
    const int function = pdf.Add("<< /FunctionType 2 /Domain [0 1] /N 1 /C0 [" + from + "] /C1 [" + to + "] >>");
    return pdf.Add("<< " + geometry + " /ColorSpace /DeviceRGB /Function " + Ref(function) + " >>");
}

int AddFont(PdfBuilder& pdf, const QByteArray& name)
{
    // Neither widths nor a font file are given, which PDF allows for its 14 standard fonts alone,
    // so the name has to be one of those.
    return pdf.Add("<< /Type /Font /Subtype /Type1 /BaseFont /" + name + " /Encoding /WinAnsiEncoding >>");
}

// The rectangles are in page coordinates and do not follow the sixth card if it moves. Its drawing
// starts at 412, 116, so its text at 420, 144 falls under the marker. Each rectangle has the size
// of its form's box, 124 by 44 and 116 by 16, so the appearances are not scaled.
QByteArray AddAnnotations(PdfBuilder& pdf, int boldFont)
{
    const int stampLook = AddForm(pdf, "0 0 124 44", "/Font << /Bold " + Ref(boldFont) + " >>",
                                  "0.13 0.55 0.4 RG 3 w 2 2 120 40 re S\n"
                                  "BT 0.13 0.55 0.4 rg /Bold 18 Tf 11 15.5 Td (APPROVED) Tj ET");
    const int stamp = pdf.Add("<< /Type /Annot /Subtype /Stamp /Name /Approved /F 4 /Rect [420 196 544 240] "
                              "/Contents (A stamp with an appearance of its own) /AP << /N "
                              + Ref(stampLook) + " >> >>");
    const int markerLook = AddForm(pdf, "0 0 116 16", "/ExtGState << /Marker << /BM /Multiply >> >>",
                                   "/Marker gs 1 0.9 0.3 rg 0 0 116 16 re f");
    const int marker = pdf.Add("<< /Type /Annot /Subtype /Highlight /F 4 /C [1 0.9 0.3] /Rect [417 140 533 156] "
                               "/QuadPoints [417 156 533 156 417 140 533 140] /Contents (A highlight) /AP << /N "
                               + Ref(markerLook) + " >> >>");
    return '[' + Ref(stamp) + ' ' + Ref(marker) + ']';
}

QByteArray BuildSample()
{
    PdfBuilder pdf;
    const int bold = AddFont(pdf, "Helvetica-Bold");
    // Grows piece by piece into the page's entries. Later pieces close the dictionaries that
    // earlier ones left open, so their order matters.
    QByteArray entries = "/Resources << /Font << /Bold " + Ref(bold);
    entries += " /Regular " + Ref(AddFont(pdf, "Helvetica"));
    entries += " /Serif " + Ref(AddFont(pdf, "Times-Italic"));
    entries += " /Mono " + Ref(AddFont(pdf, "Courier"));
    entries += " >> /XObject << /Hills " + Ref(AddImage(pdf));
    entries += " /Rosette " + Ref(AddRosette(pdf));
    entries += " >> /Shading << /Dawn "
               + Ref(AddShading(pdf, "/ShadingType 2 /Coords [0 0 612 0]", "0.72 0.84 0.98", "1 0.93 0.86"));
    // The end circle has a radius of 62 about 70, 75, just past the card's clip of radius 60, so
    // no rim stays unpainted.
    entries +=
        " /Glow " + Ref(AddShading(pdf, "/ShadingType 3 /Coords [50 98 0 70 75 62]", "0.8 0.97 0.95", "0.1 0.35 0.62"));
    entries +=
        " >> /ExtGState << /Glass << /Type /ExtGState /ca 0.8 >> /Tint << /Type /ExtGState /BM /Multiply >> >> >>";
    entries += " /Annots " + AddAnnotations(pdf, bold);
    pdf.AddPage(kHeading + DrawCards() + kFooting, entries);
    return pdf.Build();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: make_sample FILE.pdf\n";
        return EXIT_FAILURE;
    }
    // Nothing replaces the target until commit, so a failure before it leaves an earlier sample as
    // it was.
    QSaveFile file(QFile::decodeName(argv[1]));
    if (!file.open(QIODevice::WriteOnly) || file.write(BuildSample()) < 0 || !file.commit()) {
        std::cerr << argv[1] << ": " << qPrintable(file.errorString()) << '\n';
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
