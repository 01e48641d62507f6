/*
 * Checks the text, code name and hex helpers by comparing their results with written-out values.
 * Cases that need a document or a message box use the TextTest fixture, which supplies the bench
 * and the dialog driver, while the others call the helpers directly. The hex cases cover both
 * directions: bytes to a dump, and a dump back to bytes, along with the position at which bad
 * input is reported.
 */
#include "plugin/util/hex.h"
#include "plugin/util/locale_names.h"
#include "plugin/util/text.h"
#include "support/plug_in_test.h"

namespace {

using namespace std::string_view_literals;

using TextTest = PlugInTest;

TEST_F(TextTest, TheDocumentsNameLosesItsFolderAndNoCharacter)
{
    PdfBuilder pdf;
    pdf.AddPage();
    EXPECT_EQ(GetDocFileName(bench.OpenBytes(pdf.Build(), "文書.pdf")), "文書.pdf");
    EXPECT_EQ(GetDocFileName(DocRef::None), "No Document");
}

TEST(Text, SmallJobs)
{
    // CR, LF and CRLF each count as one line end, so the run \r\r\n\n after f is three ends and
    // not four.
    EXPECT_EQ(ConvertToCRLF(u"ab\rcd\ne\r\nf\r\r\n\n"), "ab\r\ncd\r\ne\r\nf\r\n\r\n\r\n");
    // The indent follows each line break, so the first line gets none and the empty end after the
    // last break does get one.
    EXPECT_EQ(IndentLines("a\nb\n", "  "), "a\n  b\n  ");
    EXPECT_EQ(EscapeForScript("\\n\"\r\n\t\u2028"), R"(\\n\"\r\n\t\u2028)");

    EXPECT_TRUE(IsDecimalInteger(u" -12 "));
    EXPECT_FALSE(IsDecimalInteger(u"1.5"));
    EXPECT_FALSE(IsDecimalInteger(u"\u0131")); // Its low byte is the digit 1.

    // The sv suffix keeps the zero byte inside the view. The earlier of the two bad bytes decides
    // the class, which the next line shows with them swapped.
    EXPECT_EQ(ClassifyText("ab\0\1"sv), TextClass::HasZeroByte);
    EXPECT_EQ(ClassifyText("ab\1\0"sv), TextClass::HasControlByte);
    EXPECT_EQ(ClassifyText("a\t\xE9"), TextClass::Printable);
}

TEST(Text, CodesAreNamedExactly)
{
    // The code holds two ASCII letters, high byte first: 0x55 0x53 is US. Lower case 0x7573 is not
    // accepted in its place.
    EXPECT_EQ(CountryName(0x5553), "United States of America");
    EXPECT_EQ(CountryName(0x7573), "Unknown or unspecified country");
    EXPECT_EQ(LanguageName(0x6465), "German");
    EXPECT_EQ(LanguageName(0x0065), "Unknown Language");
    EXPECT_EQ(ScriptName(Script::Cyrillic), "");
    EXPECT_EQ(ScriptName(Script{33}), "Unknown");
}

TEST(Hex, ADumpHasLabelsAndGroupsAndReadsBack)
{
    const QByteArray bytes = "0123456789abcdefghij";
    const HexDump dump = BytesToHexDump(BytesOf(bytes));
    // Twenty bytes make a full line of 16 and a rest of 4. Two spaces follow each full group of
    // eight, even at the end of a line, and the label is the offset of the line's first byte.
    EXPECT_EQ(dump.text, "<0x00> 3031323334353637  3839616263646566  \r\n<0x10> 6768696A");
    EXPECT_EQ(HexDumpToBytes(dump.text), bytes);
    // A single digit at the end becomes the high half of its byte, so 1 reads as 0x10.
    EXPECT_EQ(HexDumpToBytes(u"<0x0000> 0A 1"), "\x0A\x10");
    // A line that is exactly full still starts the next one, label included.
    EXPECT_EQ(BytesToHexDump(BytesOf(bytes.first(16))).text, "<0x00> 3031323334353637  3839616263646566  \r\n<0x10> ");
    EXPECT_EQ(BytesToHexDump("", {}).text, "");

    const HexDump cut = BytesToHexDump(std::string(1000, 'x'), {}, 200);
    EXPECT_FALSE(cut.whole);
    EXPECT_LE(cut.text.size(), 200);
    EXPECT_TRUE(cut.text.endsWith("...(String Too Large)"));
}

TEST(Hex, ADumpThatDoesNotFitStopsAfterAWholeByte)
{
    const struct {
        int bytesPerLine;
        qsizetype capacity;
        QString text;
        bool whole;
    } cases[] = {
        {16, 8, "01020304", true},         {16, 7, "01020304", false},
        {16, 5, "010203", false},          {16, 0, "01", false},
        {2, 16, "0102\r\n0304\r\n", true}, {2, 12, "0102\r\n0304\r\n", false},
        {2, 11, "0102\r\n03...", false},
    };
    // The capacity is no strict limit: with 7, the fourth byte is still written and makes 8
    // characters. Nor does a false whole prove that bytes are absent, as the rows for 7 and 12
    // hold all four.
    for (const auto& [bytesPerLine, capacity, text, whole] : cases) {
        const HexDump dump = BytesToHexDump("\x01\x02\x03\x04", {bytesPerLine, false}, capacity);
        EXPECT_EQ(dump.text, text) << capacity;
        EXPECT_EQ(dump.whole, whole) << capacity;
    }
}

TEST(Hex, AFaultIsFoundWhereAnEditorShowsIt)
{
    const struct {
        QString text;
        HexRules rules;
        HexFault fault;
        qsizetype position;
    } cases[] = {
        {"12 34", {}, HexFault::InvalidDigit, 2},
        {"12 34", {.formatted = true}, HexFault::None, 4},
        {"12\r\n3x", {.formatted = true}, HexFault::InvalidDigit, 4},
        {"12\n3x", {.formatted = true}, HexFault::InvalidDigit, 4},
        {"12<0x1 34", {.formatted = true}, HexFault::UnclosedLabel, 2},
        {"<1<2>", {.formatted = true}, HexFault::UnclosedLabel, 0},
        {"1λ", {}, HexFault::WideCharacter, 1},
        {"123", {}, HexFault::OddDigitCount, 2},
        {"123456", {.unicode = true}, HexFault::NotUnicode, 5},
    };
    // Positions count a CRLF as one character: in 12\r\n3x the x has index 5 but is reported at 4,
    // the same as with a bare \n.
    for (const auto& [text, rules, fault, position] : cases) {
        const HexCheck check = ValidateHexText(text, rules, Messages::Quiet);
        EXPECT_EQ(std::pair(check.fault, check.position), std::pair(fault, position)) << text.toStdString();
    }
}

TEST(Hex, AnIntegerHasAtMostEightDigits)
{
    EXPECT_EQ(ParseHexInteger(u" 0x1FF ", Messages::Quiet).value, 0x1FF);
    // Eight digits fill 32 bits, so all ones come out as -1.
    EXPECT_EQ(ParseHexInteger(u"FFFFFFFF", Messages::Quiet).value, -1);
    EXPECT_EQ(ParseHexInteger(u"123456789", Messages::Quiet).fault, HexFault::TooManyDigits);
    EXPECT_EQ(ParseHexInteger(u"0X12", Messages::Quiet).fault, HexFault::InvalidDigit);
    // The position counts from the start of the untrimmed text, leading space included.
    EXPECT_EQ(ParseHexInteger(u" 0x1g", Messages::Quiet).position, 4);
}

TEST_F(TextTest, TheUserMayAcceptAnOddDigitCount)
{
    // The answer is queued first because the call returns only once the box is closed. No accepts
    // the odd count, and Yes keeps the fault.
    dialogs.ExpectMessage("Odd Number of Hexadecimal Characters", QMessageBox::No);
    EXPECT_EQ(ValidateHexText(u"123", {}, Messages::Show).fault, HexFault::None);
    dialogs.ExpectMessage("Odd Number of Hexadecimal Characters", QMessageBox::Yes);
    EXPECT_EQ(ValidateHexText(u"123", {}, Messages::Show).fault, HexFault::OddDigitCount);
}

} // namespace
