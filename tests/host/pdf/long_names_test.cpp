/*
 * Checks that names too long for MuPDF keep their full spelling when a file is read, edited,
 * copied and saved. The parameterized tests run twice, with the page's resources as an object of
 * their own and inside an object stream. OpenPage comes first in each of them, since it sets the
 * object numbers by which the other methods find the resources; the check of the saved file reads
 * from the document's current path, so it belongs after a save. The last test shows the limit,
 * where two names become one key.
 */
#include "cos_fixture.h"

namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

// Longer than MuPDF keeps of a name, with escapes on both sides of where it cuts.
const QByteArray kFontKey = "Font#20key" + QByteArray(130, 'k') + "#28end";
// The same key with its escapes resolved: #20 is a space and #28 an opening parenthesis. It has 8
// + 130 + 4 = 142 characters, so the second escape lies beyond the 127 of kLongestKept.
const std::string kWholeFontKey = "Font key" + std::string(130, 'k') + "(end";
const std::string kWholeValue(200, 'v');
const std::string kLongestKept(127, 'n');

std::string SpellingOf(Atom name)
{
    return std::string(Core::AtomText(name));
}

std::vector<std::string> KeysOf(CosObj dict)
{
    std::vector<std::string> keys;
    Cos::Enumerate(
        dict,
        [](CosObj key, CosObj, void* found) {
            static_cast<std::vector<std::string>*>(found)->push_back(SpellingOf(Cos::NameValue(key)));
            return true;
        },
        &keys);
    return keys;
}

/// The page's font is under a long key in its resources, which lie on their own or in an object stream.
class LongNames : public CosFixture, public testing::WithParamInterface<bool> {
protected:
    void OpenPage()
    {
        const int font = m_pdf.Add("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
        const QByteArray resources = "<< /Font << /" + kFontKey + ' ' + Ref(font) + " >> /Long /"
                                     + QByteArray::fromStdString(kWholeValue) + " >>";
        m_font = font;
        m_resources = GetParam() ? m_pdf.AddCompressed(resources) : m_pdf.Add(resources);
        // The content selects the font by the same long key, so the two spellings have to go on
        // matching after a save for the text to be found.
        m_pdf.AddPage("BT /" + kFontKey + " 12 Tf 20 20 Td (Hello Type) Tj ET", "/Resources " + Ref(m_resources));
        Open(m_pdf.Build());
    }

    CosObj Resources() const { return Cos::ObjectByNumber(m_doc, m_resources); }
    CosObj Fonts() const { return Get(Resources(), "Font"); }

    /// qpdf's reading of the resources in the saved file, and poppler's of the page.
    void ExpectWholeInSavedFile() const
    {
        const std::string saved = QpdfObject(m_document->Path(), m_resources).toStdString();
        // The space at the end shows that the name stops there, neither cut nor lengthened.
        EXPECT_THAT(saved, HasSubstr("/Font#20key" + std::string(130, 'k') + "#28end "));
        EXPECT_THAT(saved, HasSubstr("/Long /" + kWholeValue + ' '));
        EXPECT_EQ(PdfToText(m_document->Path()).trimmed(), "Hello Type");
        EXPECT_EQ(QpdfComplaints(m_document->Path()), "");
    }

    int m_font = 0;
    int m_resources = 0;
};

INSTANTIATE_TEST_SUITE_P(Objects, LongNames, testing::Bool(),
                         [](const auto& info) { return info.param ? "InAnObjectStream" : "OnTheirOwn"; });

TEST_P(LongNames, AFileJustOpenedShowsThemWhole)
{
    OpenPage();
    EXPECT_THAT(KeysOf(Fonts()), testing::ElementsAre(kWholeFontKey));
    EXPECT_EQ(SpellingOf(Cos::NameValue(Get(Resources(), "Long"))), kWholeValue);
    EXPECT_TRUE(Cos::DictKnown(Fonts(), AtomOf(kWholeFontKey)));
    EXPECT_EQ(Cos::ObjectNumber(Cos::DictGet(Fonts(), AtomOf(kWholeFontKey))), m_font);
    EXPECT_EQ(m_document->Flags(), 0);
}

TEST_P(LongNames, AnObjectWrittenAgainKeepsThemWhole)
{
    OpenPage();
    // Any change will do: it makes Save write the resources again, with the long names in them.
    Put(Resources(), "Added", Integer(1));
    m_document->Save();
    ExpectWholeInSavedFile();
    m_document->SaveAs(m_host.TempPath("copy.pdf"));
    ExpectWholeInSavedFile();
}

TEST_P(LongNames, NamesFromThePlugInAndCopiesKeepThemWhole)
{
    OpenPage();
    const CosObj fonts = Fonts();
    // Fetched before the key is removed, as the dictionary no longer leads to the font afterwards.
    const CosObj font = Cos::DictGet(fonts, AtomOf(kWholeFontKey));
    Cos::DictRemove(fonts, AtomOf(kWholeFontKey));
    EXPECT_THAT(KeysOf(fonts), testing::IsEmpty());
    const CosObj value = Cos::NewName(m_doc, kDirect, AtomOf(kWholeValue));
    Cos::DictPut(Resources(), AtomOf("Long"), value);
    Cos::DictPut(fonts, AtomOf(kWholeFontKey), font);
    EXPECT_THAT(KeysOf(fonts), testing::ElementsAre(kWholeFontKey));
    EXPECT_EQ(SpellingOf(Cos::NameValue(value)), kWholeValue);
    m_document->Save();
    ExpectWholeInSavedFile();

    // A copy within the document, and one into another, which has never seen the names.
    const CosObj direct = Cos::CopyAs(Resources(), kDirect);
    Put(Root(), "Copied", direct);
    PdfBuilder empty;
    empty.AddPage();
    host::Document& other = m_host.Open(m_host.WriteFile("other.pdf", empty.Build()));
    // The font is an indirect object, so the copy has to bring it along into the other document.
    const CosObj copy = Cos::Copy(direct, other.CosRef(), CopyDepth::CopyIndirect);
    Cos::DictPut(Cos::Root(other.CosRef()), AtomOf("Copied"), copy);
    EXPECT_THAT(KeysOf(Get(copy, "Font")), testing::ElementsAre(kWholeFontKey));
    for (host::Document* document : {m_document, &other}) {
        document->Save();
        const std::string saved = ReadWholeFile(document->Path()).toStdString();
        EXPECT_THAT(saved, HasSubstr("/Copied << /Font << /Font#20key" + std::string(130, 'k') + "#28end "));
        EXPECT_THAT(saved, HasSubstr("/Long /" + kWholeValue + ' '));
    }
}

using SharedStart = CosFixture;

TEST_F(SharedStart, TwoNamesThatMuPdfTakesForOneAreSpelledAsTheFirst)
{
    OpenWith("/Names << /" + QByteArray::fromStdString(kLongestKept) + "first 1 >>");
    const CosObj names = Get("Names");
    // The first 127 characters are equal, so this finds the entry that is there: its value goes
    // from 1 to 2, its key stays as the file spelled it, and no second entry appears.
    Cos::DictPut(names, AtomOf(kLongestKept + "second"), Integer(2));
    EXPECT_THAT(KeysOf(names), testing::ElementsAre(kLongestKept + "first"));
    m_document->Save();
    EXPECT_THAT(ReadWholeFile(m_document->Path()).toStdString(),
                AllOf(HasSubstr("/Names << /" + kLongestKept + "first 2 >>"), Not(HasSubstr("second"))));
}

} // namespace
