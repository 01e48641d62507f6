/*
 * Checks the info text of annotations, forms, shadings and images, for the most part against
 * literal strings. A test puts the objects under kSpot, shows the page, and reads the text that
 * TextAt makes of the hit there. Objects added to pdf are numbered in order from 3, and these
 * numbers come back in the "(ID:n)" parts, so one more object ahead of the others changes the
 * expected strings. The builder keeps its objects from one Show to the next within a test.
 */
#include "info_test.h"
#include "plugin/inspector/hit_test.h"

#include <QRegularExpression>

namespace {

// One inch wide and two high from (100, 200), so kSpot lies inside and resolutions are easy to
// reckon: 20 pixels across make 20 dpi.
constexpr const char* kPlace = "72 0 0 144 100 200 cm ";

class ObjectInfo : public InfoTest {
protected:
    void ShowImage(const QByteArray& entries, const QByteArray& data, const QByteArray& placement = kPlace)
    {
        // The stream is added while the arguments are put together, before Show copies pdf into
        // the new document.
        Show(placement + " /Im Do",
             "/XObject << /Im " + Ref(pdf.AddStream("/Subtype /Image " + entries, data)) + " >>");
    }
};

TEST_F(ObjectInfo, Annotations)
{
    const QString box = "\n   BBox: x=100.00, y=200.00, w=60.00, h=70.50\n";
    // An opacity of 1 leaves no line. A widget without /FT keeps its colon with nothing behind it,
    // and one without /T still gets its Field Name line.
    const std::pair<QByteArray, QString> cases[] = {
        {"/Subtype /Link /CA 0.5", "Annotation: (Link)" + box + "   Opacity: 0.50"},
        {"/Subtype /Widget /FT /Btn /T (Go) /CA 1", "Annotation: (Widget:Button)\n   Field Name: Go" + box},
        {"/Subtype /Widget /FT /Tx /T <FEFF03A9>", "Annotation: (Widget:Text)\n   Field Name: Ω" + box},
        {"/Subtype /Widget", "Annotation: (Widget:)\n   Field Name: " + box},
    };
    for (const auto& [entries, text] : cases) {
        Show("", "", "/Annots [<< /Rect [100 200 160 270.5] " + entries + " >>]");
        EXPECT_EQ(TextAt(), text);
    }
}

TEST_F(ObjectInfo, TextsAreTheSameAtAnyRotationAndZoom)
{
    // The small path shares two edges with its form, and at a small zoom those are drawn in further.
    const QPointF pathInForm = kPathInForm + kIntoAppearance + QPointF(2, 2);
    // The order counts: the checks at the end take the small path as text 0 and the link as text
    // 1.
    const QPointF points[] = {pathInForm,
                              kLink,
                              kPath,
                              kImage,
                              kText,
                              kShading,
                              kForm,
                              kImage + kIntoAppearance,
                              kText + kIntoAppearance,
                              kShading + kIntoAppearance,
                              kAppearance};
    const QString pathInFormText = "Path: On Annot : page# 1\n"
                                   "   BBox: x=440.00, y=220.00, w=10.00, h=10.00\n"
                                   "   Transform(CTM):[1.00 0.00 0.00 1.00 440.00 220.00 ]\n"
                                   "\nFill: (Non-Zero Winding Rule)\n"
                                   "   ColorSpace:  DeviceGray\n"
                                   "   Color [G: 0.500]";
    const QString link = "Annotation: (Link)\n   BBox: x=20.00, y=400.00, w=60.00, h=60.00\n";
    const double zooms[] = {1.0, 0.5, 3.0, 1.37};

    QStringList upright;
    for (int turns = 0; turns < 4; ++turns) {
        // The builder starts empty for each turn, or the pages of the earlier turns would still be
        // in it.
        pdf = {};
        AddSampler("/Rotate " + QByteArray::number(turns * 90));
        Show(bench.OpenBytes(pdf.Build()));
        for (const double zoom : zooms) {
            bench.SetZoom(zoom);
            QStringList texts;
            for (const QPointF point : points)
                texts << TextAt(point);
            // The first pass, unturned at zoom 1, sets the texts that the other 15 passes have to
            // repeat.
            if (upright.isEmpty())
                upright = texts;
            EXPECT_EQ(texts, upright) << "turned " << turns * 90 << ", zoom " << zoom;
        }
        // The Show that takes an open document does not close the one before it, so that happens
        // here; None keeps the other Show from closing it a second time.
        bench.Close(doc);
        doc = DocRef::None;
    }
    EXPECT_EQ(upright[0], pathInFormText);
    EXPECT_EQ(upright[1], link);
}

TEST_F(ObjectInfo, FormsAreNamedByWhatDrawsThem)
{
    // The objects become 3, 4 and 5. /Inside and /Wrong refer to the same objects under names that
    // must not turn up: a form and the graphics state it is drawn with are named by the resources
    // of the content that draws it.
    const int state = pdf.Add("<< /ca 0.5 >>");
    const int inner =
        pdf.AddStream("/Subtype /Form /BBox [0 0 30 30] /Matrix [2 0 0 2 0 0] /Group << /S /Transparency >> "
                          + Resources("/ExtGState << /Inside " + Ref(state) + " >>"),
                      "");
    const int outer = pdf.AddStream(
        "/Subtype /Form /BBox [0 0 300 300] /Group << /S /Transparency >> "
            + Resources("/XObject << /Inner " + Ref(inner) + " >> /ExtGState << /Half " + Ref(state) + " >>"),
        "/Half gs /Inner Do");
    Show("1 0 0 1 100 200 cm /Outer Do", "/XObject << /Outer " + Ref(outer) + " /Wrong " + Ref(inner) + " >>");

    // The inner form's box of 30 by 30 is doubled by its /Matrix and moved to (100, 200), so it
    // ends at (160, 260) and kSpot hits it. The opacity comes from the /Half gs that runs just
    // before it is drawn.
    EXPECT_EQ(TextAt(), "Form XObject: On Page : page# 1\n"
                        "   Levels Deep: 1\n"
                        "   ResName: Inner  (ID:4)\n"
                        "   BBox: x=100.00, y=200.00, w=60.00, h=60.00\n"
                        "   Transform(CTM):[2.00 0.00 0.00 2.00 100.00 200.00 ]\n"
                        "\nHas Transparency Group\n"
                        "   Extended Graphics State:\n"
                        "   ResName: Half  (ID:3)\n"
                        "   Opacity: 0.50");
    // This point is beyond the inner form but within the outer one, which reaches to (400, 500).
    // The gs inside the outer form acts on its content and not on the form itself, hence 1.0.
    EXPECT_EQ(TextAt({300, 400}), "Form XObject: On Page : page# 1\n"
                                  "   Levels Deep: 0\n"
                                  "   ResName: Outer  (ID:5)\n"
                                  "   BBox: x=100.00, y=200.00, w=300.00, h=300.00\n"
                                  "   Transform(CTM):[1.00 0.00 0.00 1.00 100.00 200.00 ]\n"
                                  "\nHas Transparency Group\n"
                                  "   Opacity: 1.0");
}

TEST_F(ObjectInfo, AnAppearanceIsNamedByItsKeyAndItsContentByItsResources)
{
    const int shading = pdf.Add("<< /ShadingType 2 /ColorSpace /DeviceGray /Coords [0 0 1 1] "
                                "/Function << /FunctionType 2 /Domain [0 1] /N 1 >> >>");
    // /BBox and /Rect are both 200 by 100, so the appearance is moved but not scaled. The clip
    // leaves the shading 60 by 60 points at the lower left: kSpot hits the shading, and (250, 250)
    // the form around it.
    const int appearance =
        pdf.AddStream("/Subtype /Form /BBox [0 0 200 100] " + Resources("/Shading << /Sh " + Ref(shading) + " >>"),
                      "0 0 60 60 re W n /Sh sh");
    Show("", "", "/Annots [<< /Subtype /Stamp /Rect [100 200 300 300] /AP << /N " + Ref(appearance) + " >> >>]");
    // This is a global, so it has to be turned back on at the end. The checks in between are
    // EXPECT, which carry on after a failure, so that line is still reached.
    g_findPaths = false;

    EXPECT_EQ(TextAt(), "Shading:On Annot:  page# 1\n"
                        "   ResName: Sh  (ID:3)\n"
                        "   BBox: x=100.00, y=200.00, w=60.00, h=60.00\n"
                        "   Transform(CTM):[1.00 0.00 0.00 1.00 100.00 200.00 ]\n"
                        "   ColorSpace: DeviceGray");
    EXPECT_THAT(TextAt({250, 250}),
                Holds("Form XObject: On Annot : page# 1\n   Levels Deep: 1\n   ResName: N  (ID:4)\n"));
    g_findPaths = true;
}

TEST_F(ObjectInfo, AnImageInAForm)
{
    // 20 x 10 pixels of 3 components make 600 bytes. In hex they take 1200 characters, and the end
    // mark makes 1201, shown as 200%.
    const QByteArray data = QByteArray(600, 'x').toHex() + '>';
    const int mask =
        pdf.AddStream("/Subtype /Image /Width 1 /Height 1 /ColorSpace /DeviceGray /BitsPerComponent 8", "x");
    const int image = pdf.AddStream("/Subtype /Image /Width 20 /Height 10 /ColorSpace /DeviceRGB /BitsPerComponent 8 "
                                    "/Filter [/ASCIIHexDecode] /SMask "
                                        + Ref(mask),
                                    data);
    const int form = pdf.AddStream("/Subtype /Form /BBox [0 0 612 792] "
                                       + Resources("/XObject << /Im " + Ref(image) + " >> /ExtGState << /G << >> >>"),
                                   "/G gs /Saturation ri " + QByteArray(kPlace) + "/Im Do");
    Show("/X Do", "/XObject << /X " + Ref(form) + " >> /ExtGState << /Wrong << >> >>");

    // Size gives the height before the width. 20 pixels over 1 inch are 20 dpi and 10 pixels over
    // 2 inches are 5. /G is a direct dictionary, so its name comes without an ID.
    EXPECT_EQ(TextAt(), "Image: On Page : page# 1\n"
                        "   Pos: x=100.00, y=201.00 pts (1.39, 2.79 inches)\n"
                        "   Size: 144.00 x 72.00 pts (2.00 x 1.00 inches)\n"
                        "   Transform(CTM):[72.00 0.00 0.00 144.00 100.00 200.00 ]\n"
                        "   Res: 20.00 x 5.00 dpi\n"
                        "\nSource Image:\n"
                        "   ResName: Im  (ID:4)\n"
                        "   Filter: ASCIIHexDecode, \n"
                        "   Compressed: 1201 bytes (200%)\n"
                        "   UnCompressed: 600 bytes\n"
                        "   Size: 20 x 10 pixels\n"
                        "   Components: 3\n"
                        "   Bits/Comp: 8\n"
                        "   ColorSpace: DeviceRGB\n"
                        "   Render Intent: Saturation\n"
                        "\nExtended Graphics State:\n"
                        "   ResName: G\n"
                        "   Has SMask: true\n");
}

TEST_F(ObjectInfo, InlineImages)
{
    // The byte counts follow from the entries: 10 x 10 x 3 = 300, 4 x 2 indices of one byte = 8,
    // and 8 x 2 single bits = 2. /Named is looked up in the resources of the page.
    const struct {
        QByteArray entries;
        int bytes;
        QString text;
    } cases[] = {
        {"/W 10 /H 10 /BPC 8 /CS /RGB /Intent /Perceptual", 300,
         "300 bytes\n   Size: 10 x 10 pixels\n   Components: 3\n   Bits/Comp: 8\n   ColorSpace: DeviceRGB\n"
         "   Render Intent: Perceptual\n\n"},
        {"/W 4 /H 2 /BPC 8 /CS /Named", 8,
         "8 bytes\n   Size: 4 x 2 pixels\n   Components: 1\n   Bits/Comp: 8\n"
         "   ColorSpace: Indexed (0 Colors)\n      Base: DeviceGray\n   Uses Indexed ColorSpace\n"},
        {"/W 8 /H 2 /IM true", 2,
         "2 bytes\n   Size: 8 x 2 pixels\n   Components: 0\n   Bits/Comp: 1\n\n   Is Mask: true\n"},
    };
    for (const auto& [entries, bytes, text] : cases) {
        // The parentheses are needed: added from the left, kPlace and "BI " would be two plain
        // pointers.
        Show(kPlace + ("BI " + entries) + " ID " + QByteArray(bytes, 'x') + " EI",
             "/ColorSpace << /Named [/Indexed /DeviceGray 0 <00>] >>");
        EXPECT_EQ(TextAt().section("Source Image:\n", 1),
                  "   In-Line Image\n   Filter: None\n   UnCompressed: " + text);
    }
}

TEST_F(ObjectInfo, AnImageXObjectMayUseTheShortKeys)
{
    // Each call adds another image to pdf, so the object number grows; it is cut out to let the
    // texts be compared.
    const auto textOf = [this](const QByteArray& entries) {
        ShowImage(entries, QByteArray(600, 'x'));
        return TextAt().remove(QRegularExpression(R"(\(ID:\d+\))"));
    };
    const QString spelledOut = textOf("/Width 20 /Height 10 /BitsPerComponent 8 /ColorSpace /DeviceRGB");

    EXPECT_THAT(spelledOut, Holds("Size: 20 x 10 pixels\n   Components: 3\n   Bits/Comp: 8\n   ColorSpace: DeviceRGB"));
    EXPECT_EQ(textOf("/W 20 /H 10 /BPC 8 /CS /DeviceRGB"), spelledOut);
    // A null value counts as no entry at all, so the short key has to be used although the long
    // one is written.
    EXPECT_EQ(
        textOf("/Width null /W 20 /Height null /H 10 /BitsPerComponent null /BPC 8 /ColorSpace null /CS /DeviceRGB"),
        spelledOut);
}

TEST_F(ObjectInfo, ResolutionsAgreeWithAnotherReaderHoweverTheImageIsTurned)
{
    // The resolution goes by the length of the image's own sides, the size by the upright box
    // around it. In the last row the width runs along (96, 72), 120 points, so 200 pixels give 120
    // dpi; the height runs along (-36, 48), 60 points, so 50 pixels give 60 dpi. The box is 96 +
    // 36 = 132 wide and 72 + 48 = 120 high.
    const std::pair<QByteArray, QString> cases[] = {
        {"120 0 0 48 100 200", "x=100.00, y=201.00 pts (1.39, 2.79 inches)\n   Size: 48.00 x 120.00 pts"},
        {"0 120 -48 0 160 200", "x=112.00, y=200.00 pts (1.56, 2.78 inches)\n   Size: 120.00 x 48.00 pts"},
        {"-120 0 0 -48 200 250", "x=81.00, y=202.00 pts (1.13, 2.81 inches)\n   Size: 48.00 x 120.00 pts"},
        {"96 72 -36 48 120 180", "x=84.00, y=181.00 pts (1.17, 2.51 inches)\n   Size: 120.00 x 132.00 pts"},
    };
    for (const auto& [matrix, placement] : cases) {
        ShowImage("/Width 200 /Height 50 /ColorSpace /DeviceGray /BitsPerComponent 8", QByteArray(10'000, 'x'),
                  matrix + " cm");
        const QString list = RunTool("pdfimages", {"-list", SaveCopy()}).output.trimmed();
        // The last line of the list is the image. Columns 3 and 4 hold its size in pixels, 12 and
        // 13 its resolution; the runs of spaces that align the columns must not count as empty
        // ones.
        const QStringList columns = list.section('\n', -1).split(' ', Qt::SkipEmptyParts);
        ASSERT_EQ(columns.size(), 16);

        const QString text = TextAt();
        EXPECT_THAT(text, Holds(placement));
        EXPECT_THAT(text, Holds(QString("Size: %1 x %2 pixels").arg(columns[3], columns[4])));
        // The list has whole numbers, so the fixed ".00" fits because these matrices give exactly
        // 120, 75 or 60 dpi.
        EXPECT_THAT(text, Holds(QString("Res: %1.00 x %2.00 dpi").arg(columns[12], columns[13])));
    }
}

TEST_F(ObjectInfo, BrokenImagesStillGetASaneText)
{
    const QByteArray gray = " /ColorSpace /DeviceGray /BitsPerComponent 8";
    // The rows stand for an unpacked size of 0, where a percentage would divide by zero; data that
    // does not inflate; a /Width that is a name and counts as 0; and a matrix that gives the
    // height no length, so that its resolution is 0.00. In that last row the width is 84.85 points
    // long, and 60 / 84.85 x 72 = 50.91.
    const struct {
        QByteArray entries, data, placement;
        QString part;
    } cases[] = {
        {"/Width 1 /Height 1" + gray, "", kPlace, "   Compressed: 0 bytes (0%)\n   UnCompressed: 0 bytes\n"},
        {"/Width 1 /Height 1 /Filter /FlateDecode" + gray, "not flate", kPlace,
         "   Compressed: 9 bytes\n   UnCompressed: Unknown (Damaged Data)\n   Size: 1 x 1 pixels\n"},
        {"/Width /Wide /Height 100000 /ColorSpace [/ICCBased 1]", "x", kPlace, "Res: 0.00 x 50000.00 dpi"},
        {"/Width 60 /Height 60" + gray, "x", "60 60 0 0 100 200 cm",
         "Size: 60.00 x 60.00 pts (0.83 x 0.83 inches)\n   Transform(CTM):[60.00 60.00 0.00 0.00 100.00 200.00 ]\n"
         "   Res: 50.91 x 0.00 dpi"},
    };
    for (const auto& [entries, data, placement, part] : cases) {
        ShowImage(entries, data, placement);
        EXPECT_THAT(TextAt(), Holds(part));
    }

    // 100000 x 100000 x 4 bytes do not fit in 32 bits. The size is reckoned from the entries, as
    // the data itself is a single byte.
    Show(kPlace + QByteArray("BI /W 100000 /H 100000 /BPC 8 /CS /CMYK /F /AHx ID 00> EI"));
    EXPECT_THAT(TextAt(), Holds("UnCompressed: 40000000000 bytes"));
}

} // namespace
