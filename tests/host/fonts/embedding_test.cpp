/*
 * Checks that a font which a PDF merely names can be replaced by an embedded system font without
 * changing the page. Open builds a one-page file around a font dictionary, Embed creates the new
 * font, and ExpectSameLook puts it in place, saves, and compares both files through external
 * tools. InkApart gives the visual difference as a fraction. Other tests check what the new font
 * keeps from the old one, the forms a Type 1 file may take, and the cases that must be refused.
 */
#include "host/fonts/system_fonts.h"
#include "host/fonts/type1_file.h"
#include "hostapi/pdf_edit.h"
#include "support/bare_host.h"
#include "support/external_tools.h"
#include "support/pdf_builder.h"

#include <QImage>
#include <QPoint>

#include <gmock/gmock.h>

#include <ranges>

using host::FontFormat;
using host::SystemFont;
using testing::HasSubstr;

namespace {

// Both constants end in a space so that further entries can be appended directly.
const QByteArray kHelvetica = "/Subtype /Type1 /BaseFont /Helvetica ";
const QByteArray kWidths = "/FirstChar 65 /LastChar 67 /Widths [700 800 900] ";

/// The file with that ending, of the several that an installed font may have.
SystemFont Installed(const QString& name, const QString& ending, FontFormat format)
{
    // One name may match several files, so the ending picks among them. The path is empty when
    // nothing matches.
    const QString files = RunTool("fc-list", {"-f", "%{file}\n", ":postscriptname=" + name}).output;
    return {name.toStdString(), {format, files.split('\n').filter(ending).value(0)}};
}

/// How much of their ink two pictures of a page do not share, even within a pixel's distance.
double InkApart(const QImage& a, const QImage& b)
{
    // A point outside the picture is not ink, so neighbours beyond the edge and pictures of
    // unequal size need no special case.
    const auto isInk = [](const QImage& image, QPoint at) { return image.valid(at) && qGray(image.pixel(at)) < 160; };
    int ink = 0;
    int apart = 0;
    // Runs both ways, so ink that vanished and ink that was added both count.
    for (const auto& [one, other] : {std::pair(a, b), std::pair(b, a)}) {
        for (int i = 0; i < one.width() * one.height(); ++i) {
            const QPoint at(i % one.width(), i / one.width());
            if (!isInk(one, at))
                continue;
            ++ink;
            // n runs over the 3 by 3 square around the point: 0 is (-1, -1), 4 the point itself
            // and 5 is (1, 0). A pixel counts as apart when none of the nine is ink in the other
            // picture.
            apart += std::ranges::none_of(std::views::iota(0, 9),
                                          [&](int n) { return isInk(other, at + QPoint(n % 3 - 1, n / 3 - 1)); });
        }
    }
    // Two blank pictures answer 1, the worst value, so an empty rendering cannot pass as a match.
    return ink > 0 ? static_cast<double>(apart) / ink : 1;
}

class Embedding : public testing::Test {
protected:
    void Open(const QByteArray& fontEntries, const QByteArray& text)
    {
        if (document != nullptr)
            bareHost.Close(*document);
        // Works on a copy, so objects a test added to pdf keep their numbers and may serve several
        // calls, while each call adds its own font and page.
        PdfBuilder file = pdf;
        fontNumber = file.Add("<< /Type /Font " + fontEntries + " >>");
        // The font resources are an object of their own, so that a test can exchange /F without
        // touching the page.
        fontsNumber = file.Add("<< /F " + Ref(fontNumber) + " >>");
        file.AddPage("BT /F 24 Tf 5 10 Td " + text + " Tj ET",
                     "/MediaBox [0 0 200 40] /Resources << /Font " + Ref(fontsNumber) + " >>");
        document = &bareHost.OpenBytes(file.Build());
    }

    CosObj Object(int number) const { return Cos::ObjectByNumber(document->CosRef(), number); }
    // Answers a new font dictionary. The page goes on using the old one until somebody puts the
    // new one into its resources.
    CosObj Embed(SystemFont font) const { return PDFEditWrite::CreateEmbeddedFont(&font, Object(fontNumber)).object; }

    /// Embeds, saves, and has another reader compare the two files. Answers the new font.
    CosObj ExpectSameLook(const SystemFont& font, const char* type)
    {
        const QString before = document->Path();
        const QString after = bareHost.TempPath("embedded.pdf");
        const CosObj embedded = Embed(font);
        // Creating the font alone must not count as a change; the DictPut that follows is what
        // alters the document.
        EXPECT_FALSE(document->IsModified());
        Cos::DictPut(Object(fontsNumber), Core::AtomFromString("F"), embedded);
        document->SaveAs(after);

        EXPECT_EQ(QpdfComplaints(after), "");
        // The pattern ends with the columns for embedded and subset: yes no means that the font is
        // in the file, and whole. The name is that of the system font, with ZapfDingbats as the
        // one exception.
        EXPECT_THAT(RunTool("pdffonts", {after}).output.toStdString(),
                    testing::ContainsRegex("(ZapfDingbats|" + font.name + ") +" + type + " +[A-Za-z]+ +yes no"));
        EXPECT_EQ(PdfToText(after).toStdString(), PdfToText(before).toStdString());
        // Up to 3 percent of the ink may differ, as the two renderings use different outlines for
        // the same letters.
        EXPECT_LT(InkApart(Render(before), Render(after)), 0.03);
        return embedded;
    }

    static QImage Render(const QString& path)
    {
        // At 72 dots per inch one point is one pixel, so the page is 200 by 40 pixels. Without an
        // output name the tool writes the picture to its standard output.
        const ToolResult result = RunTool("pdftoppm", {"-r", "72", path});
        EXPECT_EQ(result.errors.toStdString(), "");
        return QImage::fromData(result.output);
    }

    /// Liberation Sans, reached by code without any encoding: there, code 0x8E is an e with an acute accent.
    QByteArray SymbolicTrueType()
    {
        // Adds the program to pdf, so this must run before Open takes its copy. Calling it within
        // Open's arguments meets that.
        const int program = pdf.AddStream({}, ReadWholeFile(trueType.file.path));
        return "/Subtype /TrueType /BaseFont /ABCDEF+LiberationSans /FirstChar 142 /LastChar 142 /Widths [556]"
               " /FontDescriptor << /FontName /ABCDEF+LiberationSans /Flags 4 /FontFile2 "
               + Ref(program) + " >> ";
    }

    QByteArray ToUnicode(const QByteArray& pair)
    {
        // Maps a single code, given as a pair such as <8e> <00e9>. It adds a stream to pdf, so it
        // too must run before Open takes its copy.
        const QByteArray map = "1 begincodespacerange <00> <ff> endcodespacerange 1 beginbfchar " + pair + " endbfchar";
        return "/ToUnicode " + Ref(pdf.AddStream({}, map)) + ' ';
    }

    BareHost bareHost;
    PdfBuilder pdf;
    // Belongs to the host and is replaced by each Open; the two numbers below refer to that latest
    // file.
    host::Document* document = nullptr;
    int fontNumber = 0;
    int fontsNumber = 0;
    const SystemFont trueType = *host::FindSystemFont("LiberationSans");
    const SystemFont openType = Installed("NimbusSans-Regular", ".otf", FontFormat::Cff);
    const SystemFont type1 = Installed("NimbusSans-Regular", ".t1", FontFormat::Type1);
};

TEST_F(Embedding, EveryEncodingKeepsItsLettersInEveryFormat)
{
    // The raw strings leave the octal escapes for the PDF to decode. With /Differences [65 /Zcaron
    // /germandbls], codes 65 and 66 change while C keeps its place in the base encoding. The last
    // case sets widths unlike the font's own, which must still govern the spacing.
    const std::pair<QByteArray, QByteArray> cases[] = {
        {"", R"((It's `a' \341\350\256))"},
        {"/FontDescriptor << /FontName /Helvetica /Flags 4 >>", "(Said to be)"},
        {"/Encoding /WinAnsiEncoding", R"((\304\351\200\223'\265))"},
        {"/Encoding /MacRomanEncoding", R"((\200\216\247\322\317))"},
        {"/Encoding << /Differences [65 /Zcaron /germandbls] >>", R"((ABC'\341))"},
        {kWidths + "/Encoding << /BaseEncoding /WinAnsiEncoding /Differences [66 /Lslash] >>", "(ABC)"},
    };
    for (const auto& [font, type] : {std::pair(trueType, "TrueType"), {openType, "Type 1C"}, {type1, "Type 1"}}) {
        for (const auto& [entries, text] : cases) {
            SCOPED_TRACE(type + (' ' + entries).toStdString());
            // Opens afresh for each pair, because ExpectSameLook leaves its document changed.
            Open(kHelvetica + entries, text);
            ExpectSameLook(font, type);
        }
    }
}

TEST_F(Embedding, TheFontKeepsItsOwnEntries)
{
    const int encoding = pdf.Add("<< /BaseEncoding /MacRomanEncoding /Differences [66 /Z] >>");
    Open(kHelvetica + kWidths + ToUnicode("<41> <0416>") + "/Encoding " + Ref(encoding), "(ABC)");
    const CosObj old = Object(fontNumber);
    const auto entry = [](CosObj font, const char* key) { return Cos::DictGet(font, Core::AtomFromString(key)); };
    const CosObj embedded = Embed(trueType);
    // Equality here means the same object or value as in the old font, so a code keeps its meaning
    // and its text: 0x41 still reads as U+0416.
    for (const char* key : {"Encoding", "ToUnicode", "FirstChar", "LastChar"})
        EXPECT_TRUE(Cos::Equal(entry(embedded, key), entry(old, key))) << key;
    EXPECT_EQ(Cos::IntegerValue(Cos::ArrayGet(entry(embedded, "Widths"), 2)), 900);
    // The old font still lacks a descriptor, which shows that embedding built a new dictionary and
    // left the old one alone.
    EXPECT_EQ(Cos::TypeOf(entry(old, "FontDescriptor")), CosType::Null);
}

TEST_F(Embedding, ABuiltInEncodingKeepsItsLetters)
{
    for (const auto& [name, twin] : {std::pair("Symbol", "StandardSymbolsPS"), {"ZapfDingbats", "D050000L"}}) {
        SCOPED_TRACE(name);
        Open("/Subtype /Type1 /BaseFont /" + QByteArray(name), "(abgW\\245)");
        ExpectSameLook(Installed(twin, ".otf", FontFormat::Cff), "Type 1C");
        Open("/Subtype /Type1 /BaseFont /" + QByteArray(name), "(abgW\\245)");
        ExpectSameLook(Installed(twin, ".t1", FontFormat::Type1), "Type 1");
    }
    // Here /ToUnicode alone tells which letter code 0x8E stands for.
    Open(SymbolicTrueType() + ToUnicode("<8e> <00e9>"), "<8e8e>");
    ExpectSameLook(trueType, "TrueType");
}

TEST_F(Embedding, AType1FileMayBeSegmentedOrHexadecimal)
{
    const auto plain = host::SplitType1File(ReadWholeFile(type1.file.path));
    ASSERT_TRUE(plain);
    // The three parts follow one another in the data: clear text up to eexec, the encrypted part,
    // and the trailer of 512 zeros.
    const QByteArray clearText = plain->data.left(plain->partLengths[0]);
    const QByteArray encrypted = plain->data.mid(plain->partLengths[0], plain->partLengths[1]);
    const QByteArray trailer = plain->data.right(plain->partLengths[2]);
    EXPECT_TRUE(clearText.trimmed().endsWith("eexec"));
    EXPECT_EQ(trailer.count('0'), 512);

    // Writes the same font with its encrypted part in hexadecimal. Preparing it for embedding must
    // give back the binary form, byte for byte.
    const SystemFont hexadecimal(
        type1.name,
        {FontFormat::Type1, bareHost.WriteFile("font.pfa", clearText + encrypted.toHex() + '\n' + trailer)});
    EXPECT_EQ(host::FontProgram(hexadecimal.file).ForEmbedding().data, plain->data);

    Open(kHelvetica, "(Segments)");
    ExpectSameLook(Installed("NimbusSans-Regular", ".pfb", FontFormat::Type1), "Type 1");
}

TEST_F(Embedding, AFontThatWouldLoseLettersIsRefused)
{
    // The reasons in turn: a letter the font lacks, symbols it lacks, a symbolic font that does
    // not say what its codes mean, and a code without a known letter. In the fifth, /ToUnicode
    // calls code 142 an accented e while /WinAnsiEncoding makes it Zcaron. The last two are font
    // types that are not accepted.
    const std::pair<QByteArray, const char*> cases[] = {
        {kHelvetica + "/Encoding << /Differences [65 /uni4E00] >>", "uni4E00"},
        {"/Subtype /Type1 /BaseFont /ZapfDingbats", "no glyph"},
        {"/Subtype /TrueType /BaseFont /Pictures /FontDescriptor << /Flags 4 >>", "does not tell"},
        {SymbolicTrueType(), "code 142"},
        {SymbolicTrueType() + ToUnicode("<8e> <00e9>") + "/Encoding /WinAnsiEncoding", "code 142"},
        {"/Subtype /Type0", "Only"},
        {"/Subtype /Type3", "Only"},
    };
    for (const auto& [entries, reason] : cases) {
        // The page shows just A, so a complaint about code 142 comes from what the font declares,
        // not from the text on the page.
        Open(entries, "(A)");
        const auto error = host::Attempt([&] { Embed(trueType); });
        // The word embedded takes the place of a message when nothing was raised, so the mismatch
        // names what happened.
        EXPECT_THAT(error ? error->what() : "embedded", HasSubstr(reason)) << entries.data();
        EXPECT_FALSE(document->IsModified());
    }

    // The widths cover 65 to 67, so the unknown letter at 70 does not count and embedding
    // succeeds.
    Open(kHelvetica + kWidths + "/Encoding << /Differences [70 /uni4E00] >>", "(A)");
    EXPECT_FALSE(host::Attempt([&] { Embed(trueType); })) << "a code without a width is not in use";
    EXPECT_TRUE(host::Attempt([&] { Embed({"Gone", {FontFormat::TrueType, bareHost.TempPath("gone.ttf")}}); }));
}

} // namespace
