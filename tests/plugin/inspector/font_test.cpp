/*
 * Checks what the inspector tells about the font of a text run, how font names are matched to
 * installed fonts, and how embedding and un-embedding change a file. The fixture composes font
 * dictionaries as text, puts one to use on a page, and reads the page back as stored bytes, as
 * shown pixels or as information text. The embedding tests save a copy before and after the
 * command and compare the two with outside tools, so that the judgement does not rest on the code
 * under test. Results depend on the installed fonts, among them the DejaVu, Liberation and Nimbus
 * families.
 */
#include "info_test.h"
#include "plugin/inspector/fonts/system_fonts.h"
#include "plugin/inspector/spanner_tool.h"
#include "plugin/prefs/preferences.h"
#include "plugin/util/cos_access.h"

#include <QRegularExpression>

namespace {

class Fonts : public InfoTest {
protected:
    // The entries go into the dictionary as they are, so they have to be whole pairs of key and
    // value.
    static QByteArray Simple(const QByteArray& name, const QByteArray& entries = {})
    {
        return "<< /Type /Font /Subtype /Type1 /BaseFont /" + name + ' ' + entries + " >>";
    }

    // Returns a key with its value, ready to be put into a font dictionary. The program is no real
    // font but a readable phrase, which a search of the saved bytes can find.
    QByteArray Descriptor(const QByteArray& name)
    {
        const int program = pdf.AddStream("/Subtype /Type1C", "THE FONT PROGRAM");
        return "/FontDescriptor << /Type /FontDescriptor /Flags 32 /FontName /" + name + " /CharSet (/H/i) /FontFile3 "
               + Ref(program) + " >>";
    }

    // The descriptor belongs to the descendant, not to the outer font, and the name occurs in
    // three places: the font, its descendant and the descriptor. Identity-H makes every code two
    // bytes long.
    QByteArray Composite(const QByteArray& name)
    {
        return "<< /Type /Font /Subtype /Type0 /Encoding /Identity-H /BaseFont /" + name
               + " /DescendantFonts [<< /Type /Font /Subtype /CIDFontType0 /CIDSystemInfo << /Registry (Adobe) "
                 "/Ordering (Identity) /Supplement 0 >> /BaseFont /"
               + name + ' ' + Descriptor(name) + " >>] >>";
    }

    void ShowText(const QByteArray& fontDict, const QByteArray& operators = "(Hi) Tj")
    {
        // The font is added first, because the resources of the page refer to it by number.
        font = pdf.Add(fontDict);
        Show("BT /F 60 Tf 110 210 Td " + operators + " ET", "/Font << /F " + Ref(font) + " >>");
    }

    /// The bytes of the page's content stream, as the file holds them.
    QByteArray StoredContents() const
    {
        const CosDoc cosDoc = PDModel::CosDocOf(doc);
        const CosObj page = ElementOf(EntryOf(EntryOf(Cos::Root(cosDoc), "Pages"), "Kids"), 0);
        QByteArray bytes;
        ReadStreamPieces(EntryOf(page, "Contents"), StreamMode::Stored, [&](std::string_view piece) {
            bytes.append(piece);
            return true;
        });
        return bytes;
    }

    /// The page as the viewer shows it now, one pixel to the point.
    QImage Shown()
    {
        constexpr QSizeF kPageSize(612, 792);
        // Page coordinates start at the bottom left, so the top left corner, where the copy
        // begins, is at the full height of 792.
        return Screen().copy(QRect(WindowPoint({0, kPageSize.height()}), kPageSize.toSize()));
    }

    /// The lines of the font section that follow the font's name.
    QString FontFacts() { return TextAt().section("\nType: ", 1).section("\n\n", 0, 0); }

    // The object number of the font under test, which the reports show as its ID; zero until a
    // test adds a font.
    int font = 0;
};

/// Two renderers of one font differ at the edges of the glyphs; another font differs at most of its ink.
constexpr double kOtherRenderer = 0.1;

/// Among the pixels that are dark in either picture, the share that is light in the other.
double InkMismatch(const QImage& a, const QImage& b)
{
    // Both pictures have to be of the same size, as the second is read at the coordinates of the
    // first. With 200 dark pixels, of which 4 are light in the other picture, the result is 0.02.
    // Two blank pictures give 0/0, which is not a number and is less than no limit, so an empty
    // page cannot pass as a match.
    int ink = 0;
    int different = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const int grayA = qGray(a.pixel(x, y));
            const int grayB = qGray(b.pixel(x, y));
            ink += std::min(grayA, grayB) < 128;
            // A difference of more than 128 needs one of the two grays to be below 128, so each
            // pixel counted here is counted as ink too, and the share cannot exceed 1.
            different += std::abs(grayA - grayB) > 128;
        }
    }
    return static_cast<double>(different) / ink;
}

TEST_F(Fonts, TellsEverythingAboutATextRun)
{
    font = pdf.Add(Simple("Courier"));
    // The resources also hold /Twin, a font that looks just like /F, so the report has to find the
    // name by the font object in use and not by its looks. Render mode 6 fills, strokes and clips,
    // which is why all three sections are expected.
    Show("/G gs BT /F 50 Tf 6 Tr 1.5 Tc 2 Tw 0.5 g 3 w 110 210 Td (Hi) Tj ET",
         "/Font << /Twin " + Simple("Courier") + " /F " + Ref(font) + " >> /ExtGState << /G << /TK false >> >>");
    const QString fontSection = "Text: On Page :  page# 1\n"
                                "Font:\n"
                                "   ResName: F  (ID:3)\n"
                                "   Name: Courier\n"
                                "Type: Type1  (Base 14 Font)\n";
    // The fill is the 0.5 set on the page. No stroke colour is set there, so it is the default
    // black.
    const QString paint = "\nFill:\n"
                          "   ColorSpace:  DeviceGray\n"
                          "   Color [G: 0.500]\n"
                          "\nStroke:\n"
                          "   ColorSpace:  DeviceGray\n"
                          "   Color [G: 0.000]\n"
                          "   Width: 3.00\n"
                          "\nClipping Path:\n";

    // How far a run's box reaches is the host's to say.
    EXPECT_EQ(TextAt().remove(QRegularExpression(", y=.*")),
              fontSection
                  + "\nText Run Data:\n"
                    "   Num Chars: 2\n"
                    "   Char Code: 48 69 \n"
                    "\nGraphic State:\n"
                    "   ResName: G\n"
                    "   Knockout: False\n"
                    "   Transform(CTM):[1.00 0.00 0.00 1.00 110.00 210.00 ]\n"
                    "   BBox: x=110.00\n"
                  + paint
                  + "\nText State:\n"
                    "   Size: 50.00\n"
                    "   CharSpacing: 1.50\n"
                    "   WordSpacing: 2.00\n"
                    "   RenderMode: 6\n"
                    "   HScale: 100.00\n");

    // Each switch removes a section of its own; the font, the colours and the clipping path stay.
    // The text is built again without another look at the page.
    g_popupDispTextRun = g_popupDispGraphState = g_popupDispTextState = false;
    EXPECT_EQ(BuildInfoText(), fontSection + paint);
}

TEST_F(Fonts, NamesTheResourceByItsWholeKey)
{
    // Longer than MuPDF keeps of a name.
    const QByteArray key = "Font#20" + QByteArray(140, 'k');
    // #20 stands for a space, so the report has to show the decoded name, all 145 characters of
    // it.
    font = pdf.Add(Simple("Courier"));
    Show("BT /" + key + " 60 Tf 110 210 Td (Hi) Tj ET", "/Font << /" + key + ' ' + Ref(font) + " >>");
    EXPECT_THAT(TextAt(), Holds("\n   ResName: Font " + QString(140, u'k') + "  (ID:3)\n   Name: Courier\n"));
}

TEST_F(Fonts, TellsHowAFontIsEmbeddedOrSubstituted)
{
    const QString singleByte = "   Multibyte : false (1 Bytes/Char)";
    const QString absent = "   Encoding: Built-In\n   Embedded: false\n" + singleByte;
    const std::pair<QByteArray, QString> cases[] = {
        {Simple("ABCDEF+Helvetica,Bold"), "Type1  (Base 14 Font)"},
        {Simple("DejaVu#20Sans"), "Type1\n" + absent},
        {Simple("Arial"), "Type1\n *Font Substituted:  Guess: LiberationSans\n" + absent},
        {Simple("Nonesuch"), "Type1\n *Font Substituted:  Not On System, Unknown Substitution\n" + absent},
        {Simple("ABCDEF+Helvetica", "/Encoding /WinAnsiEncoding " + Descriptor("Helvetica")),
         "Type1\n   Encoding: WinAnsiEncoding\n   Embedded: true\n   Embed Type: Type1C\n   Subset: true\n"
             + singleByte},
        {Composite("Wide"), "Type0\n   Descendant: CIDFontType0\n   Encoding: Identity-H\n   Embedded: true\n"
                            "   Embed Type: Type1C\n   Subset: true\n   Multibyte : true (2 Bytes/Char)"},
    };
    for (const auto& [dict, facts] : cases) {
        ShowText(dict);
        EXPECT_EQ(FontFacts(), facts) << dict.data();
    }
}

TEST_F(Fonts, CutsTheCodesOfALongRun)
{
    // 600 bytes at two bytes to the character make 300 characters, each with the code 4141. The
    // list stops after 255 of them and ends with dots, while the counts stay those of the whole
    // run. Render mode 3 paints nothing, so one line about transparent text replaces the fill and
    // stroke.
    ShowText(Composite("Wide"), "3 Tr (" + QByteArray(600, 'A') + ") Tj");
    const QString text = TextAt();
    EXPECT_THAT(text, Holds("   Num Chars: 300\n   Num Bytes: 600\n   Char Code: 4141 4141 "));
    EXPECT_EQ(text.count("4141 "), 255);
    EXPECT_THAT(text, Holds(" ...\n"));
    EXPECT_THAT(text, Holds("\nTransparent Text\n\nText State:"));
}

TEST_F(Fonts, MatchesNamesToTheInstalledFonts)
{
    // Tags before or behind the name, letter case and underscores do not spoil an exact match.
    // Anything else that is found is a guess: a base 14 name or its relative goes to a look-alike
    // family, Oblique counts as Italic, and style words without an installed face are dropped, so
    // that DejaVuSerif-Black ends at DejaVuSerif. "Z00" is matched by its beginning. An empty name
    // finds nothing.
    const struct {
        QByteArray wanted, found;
        bool exact;
    } cases[] = {
        {"ABCDEF+dejavu_sans-bold", "DejaVuSans-Bold", true},
        {"DejaVuSerif+123456", "DejaVuSerif", true},
        {"Helvetica", "NimbusSans-Regular", false},
        {"Times-BoldItalic", "NimbusRoman-BoldItalic", false},
        {"Arial,Bold", "LiberationSans-Bold", false},
        {"TimesNewRomanPS-ItalicMT", "LiberationSerif-Italic", false},
        {"LiberationMono-Oblique", "LiberationMono-Italic", false},
        {"LiberationMono-LightBoldObl", "LiberationMono-BoldItalic", false},
        {"DejaVuSerif-Condensed-Wide-Bold", "DejaVuSerif-Bold", false},
        {"DejaVuSerif-Black", "DejaVuSerif", false},
        {"Z00", "Z003-MediumItalic", false},
        {"-Nonesuch", "", false},
        {"", "", false},
    };
    QByteArray fonts;
    for (const auto& row : cases)
        fonts += Simple(row.wanted);
    // The array has to be added before Show, which opens the document that the loop reads. The
    // page itself stays empty, since matching needs only the dictionaries.
    const int array = pdf.Add('[' + fonts + ']');
    Show("");

    // The index goes up inside the call, in step with the cases, because the array holds the fonts
    // in the same order.
    for (int index = 0; const auto& [wanted, found, exact] : cases) {
        const SysFontMatch match =
            FindMatchingSysFont(ElementOf(Cos::ObjectByNumber(PDModel::CosDocOf(doc), array), index++));
        EXPECT_EQ(std::pair(match.name, match.exact), std::pair(found, exact)) << wanted.data();
    }
}

TEST_F(Fonts, EmbeddingKeepsTheLettersAndTheLook)
{
    // Each row reaches its letters through another encoding: differences over the built-in one,
    // the built-in one alone, and MacRoman, where the codes 216 and 237 are é and ü. The last font
    // is installed under its own name, so its message only informs and is answered with OK.
    const struct {
        QByteArray dict, text;
        QString message;
        QMessageBox::StandardButton answer;
    } cases[] = {
        {Simple("Helvetica", "/Encoding << /Differences [1 /W /eacute /fi] >>"), R"((\001\002\003g))",
         "Helvetica:  This Font does not exist on the system\n\nDo you want to use :\n\nNimbusSans-Regular\n\nas a "
         "Substitute?",
         QMessageBox::Yes},
        {Simple("Times-Roman"), "(W\\256\\341'g)", "NimbusRoman-Regular\n\nas a Substitute?", QMessageBox::Yes},
        {"<< /Type /Font /Subtype /TrueType /BaseFont /LiberationMono /Encoding /MacRomanEncoding /FirstChar 32 "
         "/LastChar 255 /Widths ["
             + QByteArray("600 ").repeated(224) + "] >>",
         "(W\\216\\237g)", "LiberationMono\n\nFound Matching System Font", QMessageBox::Ok},
    };
    // Anything drawn over the page would count as a mismatch when the screen is compared.
    g_showObjSelect = g_showLevels = g_showInfoPopups = false;
    for (const auto& row : cases) {
        SCOPED_TRACE(row.dict.data());
        ShowText(row.dict, row.text + " Tj");
        // The copy and the contents are taken before the command, as it changes the open document.
        const QString before = SaveCopy("before.pdf");
        const QByteArray contents = StoredContents();
        Choose({"Simple Embed", "Full Embed"}, [&] {
            dialogs.ExpectMessage(row.message, row.answer);
            dialogs.ExpectMessage("Has been Successfully Embedded into the PDF");
        });
        const QString after = SaveCopy("after.pdf");

        // The two heading lines of the listing are skipped. The rest says embedded, not a subset
        // and no Unicode map, followed by the number of the font object, which has to be the old
        // one so that references to it still hold.
        const QString listed = QString(RunTool("pdffonts", {after}).output).trimmed().section('\n', 2).simplified();
        EXPECT_THAT(listed, Holds(QString(" yes no no %1 0").arg(font)));
        EXPECT_EQ(PdfToText(after), PdfToText(before));
        // The same outside renderer draws both copies here, so the limit can be much tighter than
        // for the screen below.
        EXPECT_LT(InkMismatch(DrawnElsewhere(before), DrawnElsewhere(after)), 0.02);
        // The page is drawn anew with the font that it holds now, from the same content stream.
        EXPECT_LT(InkMismatch(Shown(), DrawnElsewhere(after)), kOtherRenderer);
        EXPECT_EQ(StoredContents(), contents);
        EXPECT_THAT(TextAt(), Holds("Embedded: true"));
    }
}

TEST_F(Fonts, ADeclinedOrFailedEmbeddingChangesNothing)
{
    // The only letter in use is a Chinese character, for which the substitute has no glyph, so the
    // embedding fails even after a Yes.
    ShowText(Simple("Helvetica", "/Encoding << /Differences [1 /uni4E2D] >> /FirstChar 1 /LastChar 1 /Widths [900]"),
             "(\\001) Tj");
    Choose({"Simple Embed", "Full Embed"}, [&] { dialogs.ExpectMessage("as a Substitute?", QMessageBox::No); });
    Choose({"Simple Embed", "Full Embed"}, [&] {
        dialogs.ExpectMessage("as a Substitute?", QMessageBox::Yes);
        dialogs.ExpectMessage("There was an Error embedding this font:\n\nNimbusSans-Regular\n\n");
    });
    // One check covers both attempts. The failed one has to leave no half-made font behind either.
    EXPECT_FALSE(IsModified());
}

TEST_F(Fonts, UnembeddingTakesTheProgramAndTheSubsetTagOutOfTheFile)
{
    // Helvetica is one of the base 14 and is removed without a question. Arial asks because only a
    // similar font is installed, and a composite font because it could not be embedded again.
    const std::pair<QByteArray, QStringList> cases[] = {
        {Simple("ABCDEF+Helvetica", Descriptor("ABCDEF+Helvetica")), {}},
        {Simple("ABCDEF+Arial", Descriptor("ABCDEF+Arial")),
         {"Arial:  This Font does not exist on the system\n\nA similar font was found: LiberationSans\n\nIf this"}},
        {Composite("ABCDEF+DejaVuSans"), {"Composite Fonts cannot be Re-Embedded"}},
    };
    for (const auto& [dict, questions] : cases) {
        ShowText(dict);
        // Answering No comes first, to show that it leaves the document alone; with no questions
        // the loop does nothing.
        for (const QString& question : questions)
            Choose({"Simple Embed", "Un-Embed"}, [&] { dialogs.ExpectMessage(question, QMessageBox::No); });
        EXPECT_FALSE(IsModified());

        const QByteArray contents = StoredContents();
        // The name comes from a structured binding, which not every compiler lets a lambda
        // capture; the initializer makes an ordinary reference of it.
        Choose({"Simple Embed", "Un-Embed"}, [&, &questions = questions] {
            for (const QString& question : questions)
                dialogs.ExpectMessage(question, QMessageBox::Yes);
            dialogs.ExpectMessage("Has been Successfully Removed from the PDF");
        });
        EXPECT_EQ(StoredContents(), contents);
        const QByteArray saved = ReadWholeFile(SaveCopy());
        // The descriptor itself has to stay, as its metrics still describe the font; only what
        // belongs to the program goes.
        EXPECT_TRUE(saved.contains("/FontName"));
        // The search runs over the raw file, so dropping the reference is not enough: the
        // program's stream has to be gone as well, and the tag from every name that had it.
        for (const char* const gone : {"THE FONT PROGRAM", "Type1C", "FontFile", "CharSet", "ABCDEF"})
            EXPECT_FALSE(saved.contains(gone)) << gone;
    }
}

} // namespace
