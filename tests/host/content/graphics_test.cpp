/*
 * Parses short content strings and checks the elements they give: boxes, paint operators, colours,
 * extended graphics states and images. Where geometry matters, an element tree is flattened by
 * Outline into text that names each element with its box. Other tests read the graphics state
 * stored with an element, so painting several times in one content shows what q, Q and gs do to
 * later elements. The last tests cover where inline image data ends, split content streams and
 * errors for wrong requests.
 */
#include "content_fixture.h"

using namespace PDFEditRead;
using host::FloatToFixed;

namespace {

using Graphics = ContentTest;

TEST_F(Graphics, BoxesFollowThePathsTheMatrixAndTheClip)
{
    // Curves are bounded by their true extremes, not their control points: heights 0, 40, 40, 0
    // peak at 40 * 0.75 = 30. A stroke adds half its width before the matrix applies, so 10 to 20
    // with width 2 becomes 9 to 21, then 18 to 42 when doubled. Subpaths with a lone move add
    // nothing. Path boxes ignore the clip, while a shading fills it: 10 to 60 cut by 30 to 130
    // leaves 30 to 60.
    const std::pair<const char*, const char*> cases[] = {
        {"10 20 -5 30 re f", "path(5 20 10 50)"},
        {"0 0 m 0 40 40 40 40 0 c f", "path(0 0 40 30)"},
        {"0 0 m 0 90 90 0 v f 0 0 m 0 90 90 0 y f", "path(0 0 90 40) path(0 0 90 40)"},
        {"500 500 m 1 1 m 9 5 l 600 600 m f", "path(1 1 9 5)"},
        {"0 0 m 10 0 l h 0 90 0 0 v f", "path(0 0 10 40)"},
        {"4 w 10 10 m 50 10 l S", "path(8 8 52 12)"},
        {"2 0 0 3 0 0 cm 2 w 10 10 10 10 re B", "path(18 27 42 63)"},
        {"q 1 0 0 1 100 0 cm 0 1 -1 0 0 0 cm 0 0 20 10 re f Q 0 0 1 1 re f", "path(90 0 100 20) path(0 0 1 1)"},
        {"0 0 5 5 re W n 50 50 5 5 re f 1 1 2 2 re n", "path(50 50 55 55) path(1 1 3 3)"},
        {"/S sh q 10 10 50 50 re W n 30 0 100 100 re W* n /S sh Q /S sh",
         "shading(0 0 612 792) shading(30 10 60 60) shading(0 0 612 792)"},
        {"2 0 0 2 0 0 cm 0 0 15 100 re W f /Boxed sh", "path(0 0 30 200) shading(20 20 30 40)"},
        {"BT /F 100 Tf 7 Tr 0 50 Td (I) Tj ET /S sh", "text(0 29.3 27.8 121.8) shading(0 29.3 27.8 121.8)"},
        {"/A BMC 0 0 1 1 re f /OC << /K [(a) << /n 1 >>] >> BDC BX 0 0 2 2 re f EX EMC EMC /P MP 0 0 3 3 re f",
         "marked{path(0 0 1 1) marked{group{path(0 0 2 2)}}} path(0 0 3 3)"},
    };
    // The second shading has its own BBox. Doubled it spans 20 to 40, and the clip that ends at x
    // = 30 cuts it to 20 20 30 40.
    const QByteArray resources =
        "/Shading << /S << /ShadingType 2 >> /Boxed << /BBox [10 10 20 20] >> >> /Font << /F " + kHelvetica + " >>";
    for (const auto& [content, outline] : cases)
        EXPECT_EQ(Outline(Parse(content, resources)), outline) << content;

    // The fill covers 5 to 6 and the widened stroke 7 to 11, so their union is 5 to 11. The empty
    // /C must add nothing; a zero box would drag the corner to the origin.
    EXPECT_EQ(Text(BoxOf(At(Parse("/A BMC 5 5 1 1 re f /B BMC 2 w 8 8 2 2 re S EMC /C BMC EMC EMC"), 0))), "5 5 11 11");
}

TEST_F(Graphics, EachPaintingOperatorTellsItsSides)
{
    // The value is a sum of bits: 1 strokes, 2 fills by nonzero winding, 4 fills by even-odd, so
    // B* is 1 + 4 = 5. Closing the path, as s and b do, leaves no trace in it.
    const std::pair<QByteArray, PaintOps> cases[] = {{"n", 0},  {"S", 1}, {"s", 1},  {"f", 2}, {"F", 2},
                                                     {"f*", 4}, {"B", 3}, {"B*", 5}, {"b", 3}, {"b*", 5}};
    for (const auto& [name, paintOps] : cases)
        EXPECT_EQ(PathPaintOps(At(Parse("0 0 1 1 re " + name), 0)), paintOps) << name.data();
}

TEST_F(Graphics, ColorsNameTheDocumentsOwnObjects)
{
    const int inks = pdf.Add("[/DeviceN [/a /b /c /d /e] /DeviceCMYK null]");
    const int icc = pdf.Add("[/ICCBased " + Ref(pdf.AddStream("/N 3", "")) + "]");
    const int pattern = pdf.AddStream("/PatternType 1", "");
    // Three paints show three states: the first with the initial colour of /Inks, the second
    // inside q with a pattern and a CMYK stroke, the third after Q has brought back both spaces.
    const ContentRef content = Parse("/Inks cs /Icc CS .25 .5 1 SC 0 0 1 1 re B"
                                     " q /Tiles cs .5 0 0 /P scn 0 .5 0 1 K 0 0 1 1 re B Q"
                                     " 0 0 0 0 .75 scn 0 0 1 1 re B",
                                     "/ColorSpace << /Inks " + Ref(inks) + " /Icc " + Ref(icc)
                                         + " /Tiles [/Pattern /DeviceRGB] >> /Pattern << /P " + Ref(pattern) + " >>");

    const GraphicsState first = GraphicsStateOf(At(content, 0));
    EXPECT_EQ(first.flags, GSTATE_PRESENT);
    EXPECT_TRUE(Cos::Equal(CosObjOfColorSpace(first.fill.colorSpace), Object(inks)));
    EXPECT_EQ(ComponentCount(first.fill.colorSpace), 5);
    // No components were given after cs, so this is the initial value of a DeviceN space, full
    // tint for each ink.
    EXPECT_EQ(first.fill.components[4], kFixedOne);
    EXPECT_EQ(Core::AtomText(ColorSpaceFamily(first.stroke.colorSpace)), "ICCBased");
    // The count comes from /N of the profile stream, since the space's array does not hold it.
    EXPECT_EQ(ComponentCount(PDFEditWrite::ColorSpaceFromCosObj(Object(icc))), 3);

    const GraphicsState second = GraphicsStateOf(At(content, 1));
    EXPECT_EQ(Core::AtomText(second.fill.colorSpace.family), "Pattern");
    EXPECT_TRUE(Cos::Equal(CosObjOfPattern(second.fill.pattern), Object(pattern)));
    // An uncoloured pattern carries components for its underlying space beside the pattern itself.
    EXPECT_EQ(second.fill.components[0], FloatToFixed(.5));
    EXPECT_EQ(ComponentCount(second.stroke.colorSpace), 4);
    // K selects a device space without naming any object in the document, so there is none to hand
    // out.
    EXPECT_EQ(Cos::TypeOf(second.stroke.colorSpace.object), CosType::Null);

    const GraphicsState third = GraphicsStateOf(At(content, 2));
    EXPECT_EQ(third.fill.components[4], FloatToFixed(.75));
    EXPECT_EQ(third.stroke.components[0], FloatToFixed(.25));
    // The pattern belonged to the state that Q discarded, and scn in /Inks brings none.
    EXPECT_EQ(Cos::TypeOf(third.fill.pattern.object), CosType::Null);
}

TEST_F(Graphics, ExtendedStatesSetTheLineAndAnswerForTheirEntries)
{
    // /OP stands without /op, and /BM is a list, so the test covers both fallbacks: /OP then holds
    // for fills too, and the first blend mode is reported.
    const int full = pdf.Add("<< /LW 6 /LC 2 /LJ 1 /ML 3 /D [[4 2] 0] /RI /Saturation /OP true /AIS true"
                             " /BM [/Multiply /Normal] /SMask << /S /Alpha >> >>");
    const ContentRef content =
        Parse("1 J 2 j 5 M [1 2 3 4 5 6 7 8 9 10 11 12] 0 d /Perceptual ri 0 0 9 9 re S"
              " /Full gs 0 0 9 9 re S /Plain gs 0 0 9 9 re S",
              "/ExtGState << /Full " + Ref(full) + " /Plain << /OP true /op false /SMask /None >> >>");
    // Divides the fixed-point values by one, which suffices because the lengths used here are
    // whole numbers.
    const auto lineOf = [](const GraphicsState& state) {
        return std::tuple(state.lineWidth / kFixedOne, state.lineCap, state.lineJoin, state.miterLimit / kFixedOne,
                          state.dash.count, state.dash.entries[0] / kFixedOne, Core::AtomText(state.renderIntent));
    };
    const auto entriesOf = [](ContentExtGState state) {
        return std::tuple(StrokeOverprint(state), FillOverprint(state), AlphaIsShape(state),
                          Core::AtomText(BlendMode(state)), HasSoftMask(state), SoftMaskName(state));
    };
    using testing::FieldsAre;

    // The width is the default 1, as no operator set it; twelve dash entries show that a long
    // pattern is kept in full.
    EXPECT_THAT(lineOf(GraphicsStateOf(At(content, 0))), FieldsAre(1, 1, 2, 5, 12, 1, "Perceptual"));

    const GraphicsState second = GraphicsStateOf(At(content, 1));
    EXPECT_THAT(lineOf(second), FieldsAre(6, 2, 1, 3, 2, 4, "Saturation"));
    EXPECT_EQ(second.flags, GSTATE_PRESENT | GSTATE_HAS_EXTGSTATE);
    EXPECT_TRUE(Cos::Equal(CosObjOfExtGState(second.extGState), Object(full)));
    // A soft mask given as a dictionary is present but has no name, hence Invalid.
    EXPECT_THAT(entriesOf(second.extGState), FieldsAre(true, true, true, "Multiply", true, Atom::Invalid));

    const GraphicsState third = GraphicsStateOf(At(content, 2));
    // /Plain has no line entries, so the values set through /Full remain. The questions about its
    // own entries do not fall back to /Full: blend mode and alpha shape return to their defaults.
    EXPECT_EQ(lineOf(third), lineOf(second));
    // /SMask /None counts as an entry that is present, and its name tells that it switches the
    // mask off.
    EXPECT_THAT(entriesOf(third.extGState),
                FieldsAre(true, false, false, "Normal", true, Core::AtomFromString("None")));
}

TEST_F(Graphics, ImagesTellTheirAttributesAndObjects)
{
    // Gives no bit depth; as an image mask it reports 1 bit per component.
    const int image = pdf.AddStream("/Subtype /Image /Width 3 /Height 2 /ImageMask true /Intent /Perceptual", "ab");
    const ContentRef content =
        Parse("20 0 0 10 5 5 cm /I Do BI /W 2 /H 1 /BPC 8 /CS [/I /RGB 0 <000000>] /F [/AHx] /I true ID 0000> EI",
              "/XObject << /I " + Ref(image) + " >>");
    ASSERT_EQ(Outline(content), "image(5 5 25 15) image(5 5 25 15)");
    EXPECT_EQ(Text(MatrixOf(At(content, 0))), "20 0 0 10 5 5");
    EXPECT_TRUE(ImageIsXObject(At(content, 0)));
    EXPECT_TRUE(Cos::Equal(CosObjOfImage(At(content, 0)), Object(image)));
    EXPECT_THAT(AttributesOfImage(At(content, 0)), testing::FieldsAre(0, 3, 2, 1, Core::AtomFromString("Perceptual")));

    EXPECT_FALSE(ImageIsXObject(At(content, 1)));
    EXPECT_THAT(AttributesOfImage(At(content, 1)), testing::FieldsAre(IMAGE_IS_INDEXED, 2, 1, 8, Atom::Invalid));
    // Reads the dictionary made for the inline image, whose short names are expanded. /I as a key
    // means Interpolate, while as a colour space it means Indexed.
    const auto entry = [&](const char* key) {
        return Cos::DictGet(CosObjOfImage(At(content, 1)), Core::AtomFromString(key));
    };
    const auto nameAt = [](CosObj array, int i) { return Core::AtomText(Cos::NameValue(Cos::ArrayGet(array, i))); };
    EXPECT_TRUE(Cos::BooleanValue(entry("Interpolate")));
    EXPECT_EQ(nameAt(entry("Filter"), 0), "ASCIIHexDecode");
    EXPECT_EQ(nameAt(entry("ColorSpace"), 0), "Indexed");
    EXPECT_EQ(nameAt(entry("ColorSpace"), 1), "DeviceRGB");
    // Making that dictionary must not count as a change to the document.
    EXPECT_FALSE(document->IsModified());
}

TEST_F(Graphics, AnInlineImageEndsWhereItsDataDoes)
{
    // These 24 bytes contain a false EI followed by a rectangle and an unclosed string. Ending the
    // image there would show an extra path or swallow the rest of the content.
    const QByteArray trap = " EI 0 0 9 9 re f (      ";
    // Level 0 stores the bytes uncompressed, so the false EI stays visible in the Flate data;
    // mid(4) drops the length that Qt puts in front.
    const QByteArray stored = qCompress(trap, 0).mid(4);
    ASSERT_TRUE(stored.contains(trap));
    // The first three have a size known from the attributes: 24 * 1, 4 * 3 components * 2 rows,
    // and 89 bits rounded up to 12 bytes * 2 rows, each 24. The filtered ones end where their
    // coding ends: \x17 copies 23 + 1 bytes and \x80 closes the run, and ~> closes the base-85
    // data. The last two promise more than is there or cannot be unpacked, yet must still end at
    // the final EI.
    const QByteArray cases[] = {
        "/W 24 /H 1 /BPC 8 /CS /G ID " + trap + "EI",
        "/W 4 /H 2 /BPC 8 /CS /Named ID\r\n" + trap + "\nEI",
        "/W 89 /H 2 /IM true ID " + trap + " EI",
        "/W 24 /H 1 /BPC 8 /CS /G /F /Fl ID " + stored + " EI",
        "/W 24 /H 1 /BPC 8 /CS /G /F /RL ID \x17" + trap + "\x80 EI",
        "/W 4 /H 1 /BPC 8 /CS /G /F /A85 ID  EI aaa bbb ccc ddd eee fff ggg~> EI",
        "/W 9999 /H 9999 /BPC 8 /CS /G ID ( EI \xFF\xFE( EI",
        "/W 1 /H 1 /F /Fl ID (not packed EI",
    };
    for (const QByteArray& image : cases) {
        EXPECT_EQ(Outline(Parse("BI " + image + " 0 0 5 5 re f", "/ColorSpace << /Named [/CalRGB << >>] >>")),
                  "image(0 0 1 1) path(0 0 5 5)")
            << image.data();
    }
}

TEST_F(Graphics, AContentArrayIsOneContentWithTheResourcesOfThePageTree)
{
    QByteArray streams;
    // The breaks fall between tokens, so joining must separate the parts: 2 and 3 may not become
    // 23, and the comment must end before /I. Null entries are skipped.
    for (const char* part : {"q 2 0 0 2 0 0 cm 1 2", "3 4 re f % a comment", "/I", "Do Q"})
        streams += Ref(pdf.AddStream({}, part)) + " null ";
    const int image = pdf.AddStream("/Subtype /Image", "");
    const int first = pdf.AddPage({}, "/Contents [" + streams + "]");
    // The page has no /Resources of its own, so /I must be found on its parent. This replaces the
    // whole node, so it has to list the page again.
    pdf.Set(PdfBuilder::kPages, "<< /Type /Pages /Count 1 /Kids [" + Ref(first) + "] /Resources << /XObject << /I "
                                    + Ref(image) + " >> >> >>");
    EXPECT_EQ(Outline(Open()), "path(2 4 8 12) image(0 0 2 2)");
}

TEST_F(Graphics, AskingTheWrongElementRaises)
{
    // The text object is left open on purpose; its element exists nonetheless.
    const ContentRef content = Parse("0 0 1 1 re f BT (a) Tj");
    EXPECT_EQ(RaisedBy([&] { At(content, 2); }), ErrorCode::BadParameter);
    EXPECT_EQ(RaisedBy([&] { At(content, -1); }), ErrorCode::BadParameter);
    // The text has one run, so index 1 is out of range. A path has no runs at all, which is a
    // different error from a bad index.
    EXPECT_EQ(RaisedBy([&] { RunBox(At(content, 1), 1); }), ErrorCode::BadParameter);
    EXPECT_EQ(RaisedBy([&] { RunBox(At(content, 0), 0); }), ErrorCode::WrongType);
    EXPECT_EQ(RaisedBy([&] { PDFEditWrite::AcquireFormContent(At(content, 0)); }), ErrorCode::WrongType);
}

} // namespace
