/*
 * Checks how the host lists installed fonts, matches a PDF font to one of them, and reads
 * embedding rights and encodings. PDF fonts are made by putting a dictionary's source text into a
 * one-page document and reading the object back by its number, so matching works on parsed PDF
 * data. Results are compared by name, with "none" standing for no match. The tests need certain
 * fonts on the machine, DejaVuSans among them.
 */
#include "host/fonts/system_fonts.h"
#include "hostapi/pdf_edit.h"
#include "support/bare_host.h"
#include "support/external_tools.h"
#include "support/pdf_builder.h"

#include <QtEndian>

#include <gmock/gmock.h>

namespace {

class Fonts : public testing::Test {
protected:
    CosObj Object(const QByteArray& source)
    {
        PdfBuilder pdf;
        const int number = pdf.Add(source);
        pdf.AddPage();
        // One test may open several documents, so the counter gives them separate names: 1.pdf,
        // 2.pdf and so on.
        const QString name = QString::number(++m_documents) + ".pdf";
        return Cos::ObjectByNumber(bareHost.OpenBytes(pdf.Build(), name).CosRef(), number);
    }

    ContentFont Named(const QByteArray& name)
    {
        return PDFEditWrite::FontFromCosObj(Object("<< /BaseFont /" + name + " >>"));
    }

    BareHost bareHost;

private:
    int m_documents = 0;
};

std::string NameOf(SysFontRef font)
{
    return font ? std::string(Core::AtomText(PDSysFont::Name(font))) : "none";
}

TEST_F(Fonts, EachInstalledNameIsListedOnceInOrder)
{
    using Names = std::vector<std::string>;
    Names names;
    PDSysFont::Enumerate(
        [](SysFontRef font, void* list) {
            static_cast<Names*>(list)->push_back(NameOf(font));
            return true;
        },
        &names);
    // The search stops at the first neighbours whose left name is greater than or equal to the
    // right one. Reaching the end therefore proves both ascending order and the absence of
    // duplicates.
    EXPECT_EQ(std::ranges::adjacent_find(names, std::greater_equal()), names.end());
    EXPECT_THAT(names, testing::IsSupersetOf({"DejaVuSans", "LiberationSerif-Bold", "NimbusSans-Regular"}));

    int calls = 0;
    // The callback answers true at count 1 and false at count 2, so a listing that ignored the
    // answer would go on to a third call.
    PDSysFont::Enumerate([](SysFontRef, void* count) { return ++*static_cast<int*>(count) < 2; }, &calls);
    EXPECT_EQ(calls, 2);
}

TEST_F(Fonts, OnlyTheSameFontOrAMetricTwinStandsIn)
{
    // The patterns accept the named font itself where it is installed, or else its substitute.
    // "Helvetica-Feather" shows that sharing the start of a name is not enough.
    const std::pair<const char*, const char*> cases[] = {
        {"ABCDEF+DejaVuSans,Bold", "DejaVuSans-Bold"},
        {"DejaVuSans-Italic", "DejaVuSans-Oblique|none"},
        {"Helvetica", "Helvetica|NimbusSans-Regular"},
        {"Arial,BoldItalic", "(Arial|LiberationSans)-BoldItalic(MT)?"},
        {"TimesNewRomanPS-BoldMT", "TimesNewRomanPS-BoldMT|LiberationSerif-Bold"},
        {"Times-Roman", "Times-Roman|NimbusRoman-Regular"},
        {"Courier-Oblique", "Courier.*|NimbusMonoPS-Italic"},
        {"Symbol", "Symbol(MT)?|StandardSymbolsPS"},
        {"Helvetica-Feather", "none"},
        {"NoSuchFont", "none"},
        {"", "none"},
    };
    for (const auto& [name, found] : cases)
        EXPECT_THAT(NameOf(PDSysFont::FindForFont(Named(name))), testing::MatchesRegex(found)) << name;

    EXPECT_EQ(NameOf(PDFEditRead::SysFontOf(Named("DejaVu#20Sans"))), "DejaVuSans");
    EXPECT_EQ(NameOf(PDFEditRead::SysFontOf(Named("Arimo-BoldMT"))), "none");
}

TEST_F(Fonts, ProtectionComesFromTheFontsEmbeddingRights)
{
    const QByteArray original = ReadWholeFile(host::FindSystemFont("DejaVuSans")->file.path);
    // A table record holds the tag, a checksum and then the table's offset, four bytes each, so
    // the offset lies 8 bytes past the start of "OS/2".
    const qsizetype table = qFromBigEndian<quint32>(original.constData() + original.indexOf("OS/2") + 8);
    // 6 is 2 and 4 together and gets the answer of 4, which still permits embedding. 0x208 adds
    // 0x200 to 8 and turns its 0 into 3.
    const std::pair<quint16, FontProtection> cases[] = {{0, 0}, {2, 3}, {4, 2}, {8, 0}, {6, 2}, {0x208, 3}};
    for (const auto& [rights, protection] : cases) {
        QByteArray patched = original;
        // The value is a quint16, so exactly two bytes are overwritten, those of the rights field
        // 8 bytes into the table.
        qToBigEndian(rights, patched.data() + table + 8);
        host::SystemFont font("Patched", {host::FontFormat::TrueType, bareHost.WriteFile("patched.ttf", patched)});
        EXPECT_EQ(PDSysFont::Attributes(&font).protection, protection) << rights;
        const auto refusal =
            host::Attempt([&] { PDFEditWrite::CreateEmbeddedFont(&font, Named("Times-Roman").object); });
        EXPECT_EQ(refusal.has_value(), protection == 3) << rights;
    }
}

TEST_F(Fonts, ADictionaryTellsItsEncoding)
{
    const std::pair<QByteArray, const char*> cases[] = {
        {"", ""},
        {"/Encoding /MacRomanEncoding", "MacRomanEncoding"},
        {"/Encoding << /BaseEncoding /WinAnsiEncoding >>", "WinAnsiEncoding"},
        {"/Encoding << /BaseEncoding /WinAnsiEncoding /Differences [1 /a] >>", "Custom"},
    };
    for (const auto& [entry, name] : cases) {
        const ModelFont font = PDModel::FontFromCosObj(Object("<< /Type /Font /Subtype /Type1 " + entry + " >>"));
        EXPECT_EQ(Core::AtomText(PDModel::FontEncodingName(font)), name);
    }
    // A dictionary that is not a font gives a null object rather than an error.
    EXPECT_EQ(Cos::TypeOf(PDModel::FontFromCosObj(Object("<< /Type /Page >>")).object), CosType::Null);
}

} // namespace
