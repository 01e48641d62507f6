/*
 * Checks the measuring of shown text: run boxes, character counts, fonts, text state and matrices.
 * One test compares run boxes with those of pdftotext on the same file. Another walks through font
 * kinds with widths chosen so that the expected boxes can be worked out by hand. The last follows
 * one run through changes of graphics state and reads back what it keeps.
 */
#include "content_fixture.h"
#include "support/external_tools.h"

#include <QRegularExpression>

using namespace PDFEditRead;
using host::FixedToFloat;

namespace {

using TextRuns = ContentTest;

// At size 10, the ascent and descent make boxes reach from -3 to 9.
const QByteArray kDescriptor = "/FontDescriptor << /FontName /Any /Flags 32 /Ascent 900 /Descent -300 >>";

// The metrics go into the descendant font, where a composite font keeps its /DW, /W and /W2
// entries.
QByteArray CompositeFont(const QByteArray& encoding, const QByteArray& metrics)
{
    return "<< /Type /Font /Subtype /Type0 /BaseFont /Any /Encoding " + encoding
           + " /DescendantFonts [<< /Type /Font /Subtype /CIDFontType2 /BaseFont /Any " + kDescriptor
           + " /CIDSystemInfo << /Registry (Adobe) /Ordering (Japan1) /Supplement 2 >> " + metrics + " >>] >>";
}

TEST_F(TextRuns, BoxesAgreeWithAnotherReader)
{
    const QByteArray fonts = "/Font << /H " + kHelvetica + " /T << /Type /Font /Subtype /Type1 /BaseFont /Times-Bold >>"
                             + " /W << /Type /Font /Subtype /TrueType /BaseFont /Any /Encoding /WinAnsiEncoding"
                             + " /FirstChar 65 /LastChar 67 /Widths [400 900 650] " + kDescriptor + " >> >>";
    // Each string is a different word of plain letters, so it can serve below as its own search
    // pattern. Between them they vary spacing, scaling, rise, kerning and rotation.
    const ContentRef content = Parse("BT /H 20 Tf 50 750 Td (Plain) Tj 100 0 Td /T 14 Tf (Bold) Tj"
                                     " -100 -40 TD /W 18 Tf (ABCA) Tj /H 20 Tf 1 Tc (Spaced) ' 0 Tc"
                                     " T* 60 Tz (Narrow) Tj 100 Tz T* [-900 (Ke) 60 (rn) -30 (ed) -2000] TJ (After) Tj"
                                     " T* 7 Ts (Risen) Tj 0 Ts 1.5 0 0 2 70 450 Tm (Scaled) Tj 3 .5 (Quote) \" ET"
                                     " 0 1 -1 0 400 100 cm BT 0 Tc (Turned) Tj ET",
                                     fonts);
    const QString words = RunTool("pdftotext", {"-bbox", document->Path(), "-"}).output;

    ASSERT_EQ(ElementCount(content), 11);
    for (int i = 0; i < ElementCount(content); ++i) {
        // The strings of one TJ form one run, so the kerned pieces come back as a single word.
        const std::string word(RunBytes(At(content, i), 0));
        const QString pattern = R"re(xMin="(\S+)" yMin="(\S+)" xMax="(\S+)" yMax="(\S+)">)re" + QString(word.c_str());
        const auto match = QRegularExpression(pattern).match(words);
        ASSERT_TRUE(match.hasMatch()) << word << words.toStdString();
        const FixedRect box = RunBox(At(content, i), 0);
        EXPECT_NEAR(FixedToFloat(box.left), match.captured(1).toDouble(), 0.01) << word;
        // The tool measures down from the top of the page, so the 792-unit height turns our top
        // edge into its yMin.
        EXPECT_NEAR(792 - FixedToFloat(box.top), match.captured(2).toDouble(), 0.01) << word;
        EXPECT_NEAR(FixedToFloat(box.right), match.captured(3).toDouble(), 0.01) << word;
        EXPECT_NEAR(792 - FixedToFloat(box.bottom), match.captured(4).toDouble(), 0.01) << word;
    }
}

TEST_F(TextRuns, EveryKindOfFontIsMeasuredByItsOwnWidths)
{
    struct Case {
        QByteArray font;
        QByteArray shown;
        int charCount;
        const char* outline;
    };
    // In the first case 2.22 + 2.78 + 5 of word spacing + 2.22 gives 12.22, where the next run
    // starts. A TJ holding just a number makes no element but moves on by 5. For /Identity-H, 200
    // + 300 + 450 + the default 700 gives 16.5. Vertically, the first glyph ends at -10, spacing
    // and the 200 lead to -11, and the second glyph ends at -16. The Type 3 width of z lies
    // outside /Widths and counts as 0.
    const Case cases[] = {
        {kHelvetica, "5 Tw (i i) Tj (i) Tj", 3, "text(0 -2.07 12.22 7.18) text(12.22 -2.07 14.44 7.18)"},
        {kHelvetica, "() Tj [-500] TJ (i) Tj", 0, "text(0 0 0 0) text(5 -2.07 7.22 7.18)"},
        // Word spacing is for the one-byte code 32 alone.
        {CompositeFont("/Identity-H", "/DW 700 /W [1 [200 300] 30 40 450]"), "5 Tw <0001000200200063> Tj", 4,
         "text(0 -3 16.5 9)"},
        {CompositeFont("/90ms-RKSJ-H", "/W [231 389 500]"), "<4188a042> Tj", 3, "text(0 -3 20 9)"},
        {CompositeFont("/Identity-V", "/W2 [2 [-500 500 880]]"), "1 Tc [<0001> 200 <0002>] TJ <0001> Tj", 2,
         "text(-5 -16 5 0) text(-5 -25 5 -15)"},
        {"<< /Subtype /Type3 /FontMatrix [.01 0 0 -.01 0 0] /FontBBox [0 -70 90 10] /FirstChar 97 /Widths [50 125] >>",
         "(abz) Tj", 3, "text(0 -1 17.5 7)"},
    };
    for (const Case& each : cases) {
        const ContentRef content = Parse("BT /F 10 Tf " + each.shown, "/Font << /F " + each.font + " >>");
        EXPECT_EQ(Outline(content), each.outline) << each.shown.data();
        EXPECT_EQ(RunCharCount(At(content, 0), 0), each.charCount) << each.shown.data();
    }
}

TEST_F(TextRuns, ARunTellsItsFontStateMatrixAndBytes)
{
    const int font = pdf.Add(kHelvetica);
    // The font comes from /G with size 10; the missing font is set inside q, so Q must bring the
    // first one back.
    const ContentRef content = Parse("/G gs 1 Tc 2 Tw 50 Tz 3 Ts 2 Tr q BT /Missing 9 Tf (a) Tj ET Q"
                                     " 1 0 0 1 100 0 cm BT 0 2 -2 0 0 50 Tm [-1000 (i\\000) <69>] TJ ET",
                                     "/ExtGState << /G << /Font [" + Ref(font) + " 10] >> >>");
    EXPECT_EQ(Cos::TypeOf(RunFont(At(content, 0), 0).object), CosType::Null);

    const ElementRef text = At(content, 1);
    EXPECT_EQ(RunCount(text), 1);
    EXPECT_TRUE(Cos::Equal(CosObjOfFont(RunFont(text, 0)), Object(font)));
    // The length is given because the bytes include a zero, which would end a plain literal early.
    EXPECT_EQ(RunBytes(text, 0), std::string_view("i\0i", 3));
    // The leading -1000 moves 10 units, halved to 5 by the scaling. The matrix turns and doubles
    // that into 10 upwards, from 50 to 60.
    EXPECT_EQ(Text(TextMatrix(text)), "0 2 -2 0 100 60");
    EXPECT_THAT(RunTextState(text, 0), testing::FieldsAre(FixedFromInt(1), FixedFromInt(2), 2, FixedFromInt(10),
                                                          FixedFromInt(50), FixedFromInt(3)));
}

} // namespace
