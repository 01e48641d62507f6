/*
 * Checks what the info text says about paint: colours, colour spaces, patterns and the graphics
 * state of a path, and the search for the default colour space that stands in for a device space.
 * FillText and TextAt leave their hit in g_contentHit, and the tests that call
 * DescribePaintColorSpace or ResolveDefaultColorSpace directly work on that hit, so a lookup has
 * to come first. Objects are numbered from 3 in the order they are added, and the expected strings
 * and numbers depend on that order.
 */
#include "info_test.h"
#include "plugin/inspector/info/color_value_text.h"
#include "plugin/inspector/info/hit_resources.h"
#include "plugin/util/color_space.h"
#include "plugin/util/cos_access.h"

namespace {

// With exponent 1 and the default end values the function returns its input as one number, which
// suits an alternate space of one component such as DeviceGray.
constexpr const char* kTint = "<< /FunctionType 2 /Domain [0 1] /N 1 >>";

class PaintInfo : public InfoTest {
protected:
    /// What the text of a square that is filled after these operators says about the fill.
    QString FillText(const QByteArray& operators, const QByteArray& resources)
    {
        // kSquare begins and ends with a space, so operators can be joined to it on either side.
        Show(operators + kSquare + "f", resources);
        // Everything after the heading is returned, a graphics state passage included. If the
        // heading is not there the result is empty.
        return TextAt().section("(Non-Zero Winding Rule)\n", 1);
    }

    // The steps are half an inch and a quarter of an inch. Each call adds a new object, so two
    // calls with the same type give patterns that are alike in content but differ in number.
    QByteArray AddTiling(int paintType)
    {
        return Ref(pdf.AddStream("/PatternType 1 /TilingType 1 /BBox [0 0 9 9] /XStep 36 /YStep 18.0 /Resources << >> "
                                 "/PaintType "
                                     + QByteArray::number(paintType),
                                 "0 0 5 5 re f"));
    }
};

TEST_F(PaintInfo, TellsEverythingAboutAStrokedAndFilledPath)
{
    const int state = pdf.Add("<< /ca 0.5 /CA 0.25 /BM /Multiply /OP true /AIS true /SMask /None /TR /Identity "
                              "/BG2 /Default >>");
    // The cm moves the rectangle from (90, 180) to (100, 200). Half of the line width of 2 then
    // widens its box by 1 on each side, to 99, 199 and 62 by 62.
    Show("/G gs /Perceptual ri 1 0.5 0 RG 0 0.25 0.5 1 k 2 w 1 J 1 j [3 1.5 2] 0 d 1 0 0 1 10 20 cm 90 180 60 60 re B*",
         "/ExtGState << /G " + Ref(state) + " >>");

    // /OP without /op holds for filling as well as stroking, so both overprint lines appear, while
    // /SMask /None leaves no line.
    EXPECT_EQ(TextAt(), "Path: On Page : page# 1\n"
                        "   BBox: x=99.00, y=199.00, w=62.00, h=62.00\n"
                        "   Transform(CTM):[1.00 0.00 0.00 1.00 10.00 20.00 ]\n"
                        "\nStroke:\n"
                        "   ColorSpace:  DeviceRGB\n"
                        "   Color [R:1.000, G:0.500, B:0.000]\n"
                        "Fill: (Even-Odd Rule)\n"
                        "   ColorSpace:  DeviceCMYK\n"
                        "   Color [C:0.000 M:0.250 Y:0.500 K:1.000]\n"
                        "\nExtended Graphics State:\n"
                        "   ResName: G  (ID:3)\n"
                        "   Render Intent: Perceptual\n"
                        "   Blending Mode: Multiply\n"
                        "   Stroke Overprint Enabled\n"
                        "   Fill Overprint Enabled\n"
                        "   Alpla Is Shape: True\n"
                        "\nLine Attributes:\n"
                        "   Width: 2.00 points\n"
                        "   LineCap: Round\n"
                        "   Round Join\n"
                        "   Dash Pattern(3): 3 ,1.5,2 \n"
                        "\nColor Functions:\n"
                        " ,BG2 ,TR ");
    // Building the text must not mark the document as changed.
    EXPECT_FALSE(IsModified());
}

TEST_F(PaintInfo, TellsWhatDependsOnHowAPathIsPainted)
{
    // The f names the fill's opacity; S names the stroke's and adds the line attributes, here
    // mostly at their initial values; n has neither. The dash array has 12 entries, which the
    // heading counts, while the list ends with the eleventh.
    const std::pair<QByteArray, QString> cases[] = {
        {"f", "   ResName: G\n   Fill Opacity: 0.50"},
        {"S", "   ResName: G\n   Stroke Opacity: 0.25\n\nLine Attributes:\n   Width: 1.00 points\n   LineCap: Butt\n"
              "   Miter Join, Limit: 10.00 points\n   Dash Pattern(12): 1 ,2 ,3 ,4 ,5 ,6 ,7 ,8 ,9 ,10 ,11 "},
        {"n", "Invisible: (Not Drawn)\n\nExtended Graphics State:\n   ResName: G"},
    };
    for (const auto& [paint, ending] : cases) {
        // The parentheses join kSquare to a QByteArray first, as two plain character pointers
        // cannot be added.
        Show("/G gs [1 2 3 4 5 6 7 8 9 10 11 12] 0 d" + (kSquare + paint),
             "/ExtGState << /G << /ca 0.5 /CA 0.25 >> >>");
        EXPECT_EQ(TextAt().right(ending.size()), ending);
    }
}

TEST_F(PaintInfo, DescribesEachFamilyOfColorSpace)
{
    // The profile becomes object 3 and the array around it 4, the number that the texts show.
    const QByteArray profile = Ref(pdf.AddStream("/N 3 /Alternate /DeviceRGB", ""));
    const QByteArray icc = Ref(pdf.Add("[/ICCBased " + profile + "]"));
    // In the DeviceN row the 7 is no name: it is missing from the list of names, but its component
    // is still shown, as "No Name". An Indexed space shows the index as its value, and the ICC
    // space letters its components from A.
    const struct {
        QByteArray space, color;
        QString text;
    } cases[] = {
        {icc, "0 0.5 1",
         "   ResName: C  (ID:4)\n   ColorSpace:  ICCBased (3 Components)\n      Alternate: DeviceRGB\n"
         "   Color [A: 0.000, B: 0.500, C: 1.000, ]"},
        {"[/Indexed " + icc + " 1 <000000FFFFFF>]", "1",
         "   ResName: C\n   ColorSpace:  Indexed (1 Colors)\n      Base: : (ID:4) ICCBased (3 Components)\n"
         "            Alternate: DeviceRGB\n   Value: [ 1.000 ]"},
        {"[/Separation /Gold /DeviceGray " + QByteArray(kTint) + "]", "0.75",
         "   ResName: C\n   ColorSpace:  Separation\n      Name: Gold\n      Alternate: DeviceGray\n   Color [0.750]"},
        {"[/Lab << /WhitePoint [1 1 1] >>]", "50 -20 30",
         "   ResName: C\n   ColorSpace:  Lab\n   Color [ L:50.00, a:-20.000, b:30.000 ]"},
        {"[/CalGray << /WhitePoint [1 1 1] >>]", "0.5", "   ResName: C\n   ColorSpace:  CalGray\n   Color [G: 0.500]"},
        {"[/DeviceN [/AVeryLongColorantName /AnotherLongColorant /Red 7] /DeviceGray " + QByteArray(kTint) + "]",
         "0.1 0.2 0.3 0.4",
         "   ResName: C\n   ColorSpace:  DeviceN (4 Components) (4 Components)\n"
         "      Names: (AVeryLongColorantName, \n      AnotherLongColorant, Red, )\n         Alternate: DeviceGray\n"
         "   Color [AVeryLongColorantName: 0.100, \nAnotherLongColorant: 0.200, \nRed: 0.300, \nNo Name: 0.400, ]"},
    };
    for (const auto& [space, color, text] : cases)
        EXPECT_EQ(FillText("/C cs " + color + " scn", "/ColorSpace << /C " + space + " >>"), text);

    // The operators do not mention the default space; it is reported because the resources list
    // /DefaultRGB and the fill is in DeviceRGB.
    EXPECT_EQ(FillText("1 0 0 rg", "/ColorSpace << /DefaultRGB " + icc + " >>"),
              "   ColorSpace:  DeviceRGB\n           DefaultRGB: (ID:4) ICCBased (3 Components)\n" + QString(32, ' ')
                  + "Alternate: DeviceRGB\n   Color [R:1.000, G:0.000, B:0.000]");
}

TEST_F(PaintInfo, DescribesPatterns)
{
    // The two tilings and the shading become objects 3, 4 and 5. /S below is a direct dictionary,
    // so its name comes without an ID.
    const QByteArray colored = AddTiling(kColoredTiling);
    const QByteArray uncolored = AddTiling(kUncoloredTiling);
    const QByteArray shading = Ref(
        pdf.Add("<< /ShadingType 2 /ColorSpace /DeviceGray /Coords [0 0 1 1] /Function " + QByteArray(kTint) + " >>"));
    const QByteArray resources = "/ColorSpace << /C [/Pattern /DeviceRGB] >> /Pattern << /T " + colored + " /U "
                                 + uncolored + " /S << /PatternType 2 /ExtGState << >> /Shading " + shading + " >> >>";
    const QString tiling =
        "   ColorSpace:  Pattern   (Tiling)\n      XStep: 36.000 YStep: 18.000 (0.500 0.250 inches)\n";

    EXPECT_EQ(FillText("/Pattern cs /T scn", resources),
              "   ResName: T  (ID:3)\n" + tiling + "      (Self-Contained Color Info)");
    // An uncoloured tiling takes its colour from the operands in front of its name, in the space
    // that /C puts under /Pattern.
    EXPECT_EQ(FillText("/C cs 0 1 0 /U scn", resources),
              "   ResName: C\n" + tiling
                  + "      (Requires Color Info: DeviceRGB)\n         Color [R:0.000, G:1.000, B:0.000]");
    EXPECT_EQ(FillText("/Pattern cs /S scn", resources),
              "   ResName: S\n   ColorSpace:  Pattern  (Shading: (ID:5) ) \n       Shading ColorSpace: DeviceGray\n"
              "   Has Extended Graphics State");

    // A mesh shading is a stream and not a plain dictionary, so its /ColorSpace has to be found in
    // the stream's dictionary.
    const int mesh = pdf.AddStream("/ShadingType 4 /ColorSpace /DeviceRGB", "");
    EXPECT_THAT(FillText("/Pattern cs /M scn", "/Pattern << /M << /PatternType 2 /Shading " + Ref(mesh) + " >> >>"),
                Holds("(Shading: (ID:6) ) \n       Shading ColorSpace: DeviceRGB"));
}

TEST_F(PaintInfo, TellsTheStepsOfATilingAsTheFileHasThem)
{
    // Both steps are too large for a 16.16 fixed-point number, which ends below 32768, so they
    // have to be read as reals. 40000 / 72 = 555.556 and 36000.25 / 72 = 500.003 inches.
    const QByteArray tiling = Ref(pdf.AddStream(
        "/PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 9 9] /XStep 40000 /YStep 36000.25 /Resources << >>",
        "0 0 5 5 re f"));
    EXPECT_THAT(FillText("/Pattern cs /T scn", "/Pattern << /T " + tiling + " >>"),
                Holds("XStep: 40000.000 YStep: 36000.250 (555.556 500.003 inches)"));
}

TEST_F(PaintInfo, AHostErrorEndsTheColorPassage)
{
    // The colour space is an object of its own, so that it can be destroyed by its number once the
    // hit is made.
    const int colorSpace = pdf.Add("[/Pattern /DeviceRGB]");
    FillText("/C cs 0 1 0 /U scn",
             "/ColorSpace << /C " + Ref(colorSpace) + " >> /Pattern << /U " + AddTiling(kUncoloredTiling) + " >>");
    // FillText was called for the hit it leaves behind. With the space destroyed, the description
    // fails part of the way: what was written up to then has to stay, with the error text straight
    // after it.
    const CContentHit hit = g_contentHit;
    Cos::Destroy(Cos::ObjectByNumber(PDModel::CosDocOf(doc), colorSpace));

    EXPECT_EQ(DescribePaintColorSpace(hit, PAINT_FILL), "   ColorSpace:  PatternError Acquiring ColorSpace");
}

TEST_F(PaintInfo, EachSideKeepsItsOwnPatternFromOneTextToTheNext)
{
    // The fill's pattern is object 3 and the stroke's is 4, equal in content, so a mix-up shows in
    // the ID. The page lists the fill's pattern too, under a name that must not appear, because
    // the form has resources of its own.
    const QByteArray fill = AddTiling(kColoredTiling);
    const QByteArray stroke = AddTiling(kColoredTiling);
    const QByteArray form = Ref(pdf.AddStream("/Subtype /Form /BBox [0 0 612 792] "
                                                  + Resources("/Pattern << /F " + fill + " /S " + stroke + " >>"),
                                              "/Pattern cs /F scn /Pattern CS /S SCN" + QByteArray(kSquare) + "B"));
    Show("/X Do", "/XObject << /X " + form + " >> /Pattern << /OnThePage " + fill + " >>");

    const QString text = TextAt();
    EXPECT_THAT(text, Holds("Stroke:\n   ResName: S  (ID:4)\n"));
    EXPECT_THAT(text, Holds("Rule)\n   ResName: F  (ID:3)\n"));
    // This call builds the text again from the stored hit, which the first building must have left
    // as it was.
    EXPECT_EQ(BuildInfoText(), text);
    EXPECT_EQ(NameOf(GetHitColorSpaceObj(g_contentHit)), "Pattern");
}

TEST_F(PaintInfo, FindsTheDefaultColorSpaceUnderWhateverRestsOnADeviceSpace)
{
    const int standIn = pdf.Add("[/CalRGB << /WhitePoint [1 1 1] >>]");
    const QByteArray resources = "/ColorSpace << /DefaultRGB " + Ref(standIn)
                                 + " /P [/Pattern /DeviceRGB] /I [/Indexed [/Separation /S /DeviceRGB " + kTint
                                 + "] 0 <00>] >> /Pattern << /T " + AddTiling(kColoredTiling) + " /U "
                                 + AddTiling(kUncoloredTiling) + " /M << /PatternType 2 /Shading "
                                 + Ref(pdf.AddStream("/ShadingType 4 /ColorSpace /DeviceRGB", "")) + " >> >>";
    // Each row pairs operators with the number of the object to be found, 0 for none. /I leads
    // through Indexed and Separation to DeviceRGB, and /U through the space under /Pattern. A
    // coloured tiling and a shading pattern bring their own colours, and for gray there is no
    // /DefaultGray.
    const std::pair<QByteArray, int> cases[] = {{"1 0 0 rg", standIn},           {"/I cs", standIn},
                                                {"/P cs 1 0 0 /U scn", standIn}, {"/P cs /T scn", 0},
                                                {"/Pattern cs /M scn", 0},       {"0 g", 0}};

    for (const auto& [operators, expected] : cases) {
        FillText(operators, resources);
        const CContentHit& hit = g_contentHit;
        const CosObj found =
            ResolveDefaultColorSpace(hit, GetHitResources(hit, HIT_PAGE_FILL_CS), GetHitColorSpaceObj(hit), PAINT_FILL);
        EXPECT_EQ(Cos::ObjectNumber(found), expected) << operators.data();
    }
}

TEST_F(PaintInfo, AColorSpaceWithoutAFamilyNameTakesThatOfTheFill)
{
    const int standIn = pdf.Add("[/CalRGB << /WhitePoint [1 1 1] >>]");
    // A string in place of a name gives no family, so the family of the current fill, DeviceRGB,
    // is used, even when the stroke side is asked for. A null base gives nothing, and neither does
    // an ICCBased space, although its alternate is DeviceRGB.
    const std::tuple<QByteArray, PaintSides, int> cases[] = {
        {"[(no name) /DeviceGray]", PAINT_STROKE, standIn},
        {"(no name)", PAINT_FILL, standIn},
        {"[/Indexed [(no name)] 0 <00>]", PAINT_FILL, standIn},
        {"[/Indexed null 0 <00>]", PAINT_FILL, 0},
        {"[/ICCBased << /N 3 /Alternate /DeviceRGB >>]", PAINT_FILL, 0},
    };
    // The spaces are added before FillText, because the document is built there from what pdf
    // holds at that moment. They are fetched from the open document by these numbers later.
    std::vector<int> numbers;
    for (const auto& [colorSpace, side, expected] : cases)
        numbers.push_back(pdf.Add(colorSpace));
    FillText("1 0 0 rg", "/ColorSpace << /DefaultRGB " + Ref(standIn) + " >>");

    const CContentHit& hit = g_contentHit;
    for (int index = 0; const auto& [colorSpace, side, expected] : cases) {
        const CosObj found =
            ResolveDefaultColorSpace(hit, GetHitResources(hit, HIT_PAGE_FILL_CS),
                                     Cos::ObjectByNumber(PDModel::CosDocOf(doc), numbers[index++]), side);
        EXPECT_EQ(Cos::ObjectNumber(found), expected) << colorSpace.data();
    }
}

TEST_F(PaintInfo, AColorSpaceThatRestsOnItselfComesToAnEnd)
{
    // Reserve gives out the number before there is any content, which lets the array refer to
    // itself.
    const int loop = pdf.Reserve();
    pdf.Set(loop, "[/Indexed " + Ref(loop) + " 0 <00>]");
    // The dots stand where the description stops following bases. The cs operator alone sets the
    // initial colour, index 0.
    EXPECT_THAT(FillText("/C cs", "/ColorSpace << /C " + Ref(loop) + " >>"), Holds("Base: ...\n   Value: [ 0.000 ]"));
    // The search for a default space has to end on the same loop, with null as its answer.
    EXPECT_TRUE(IsNull(ResolveDefaultColorSpace(g_contentHit, {}, g_contentHit.m_fillCSObj, PAINT_FILL)));

    EXPECT_THAT(FillText("/C cs /U scn", "/ColorSpace << /C [/Pattern /Pattern] >> /Pattern << /U "
                                             + AddTiling(kUncoloredTiling) + " >>"),
                Holds("(Requires Color Info: Pattern)"));
}

TEST_F(PaintInfo, NamesAResourceRightOrNotAtAll)
{
    const QByteArray state = Ref(pdf.Add("<< /ca 0.5 >>"));
    // The state is set on the page and the form inherits it, but the form's resources decide the
    // name. Without any, the page's name is used. /Twin is equal in content yet another object, so
    // /Own, which refers to the state itself, is right. Where the form lists nothing but an unlike
    // state, the answer is Unknown and not the page's name.
    const std::pair<QByteArray, QString> cases[] = {
        {"", "ResName: OnThePage  (ID:3)"},
        {Resources("/ExtGState << /Twin << /ca 0.5 >> /Own " + state + " >>"), "ResName: Own  (ID:3)"},
        {Resources("/ExtGState << /Other << /ca 0.5 /BM /Screen >> >>"), "ResName: Unknown  (ID:3)"},
    };
    for (const auto& [resources, line] : cases) {
        const int form = pdf.AddStream("/Subtype /Form /BBox [0 0 612 792] " + resources, kSquare + QByteArray("f"));
        Show("/OnThePage gs /X Do", "/XObject << /X " + Ref(form) + " >> /ExtGState << /OnThePage " + state + " >>");
        EXPECT_THAT(TextAt(), Holds("Extended Graphics State:\n   " + line + '\n'));
    }
}

} // namespace
