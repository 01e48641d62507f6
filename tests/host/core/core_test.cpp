/*
 * Exercises the basic services a plug-in gets from the host: atoms, raised errors, fixed-point
 * arithmetic, matrices, text encodings and files. The error tests nest Attempt frames around a
 * call that fails, and check which frame receives the error and that no other sees it. The rest
 * call one service at a time and compare exact results, mostly at the limits of its range.
 */
#include "plugin/platform/frames.h"
#include "plugin/platform/host_text.h"
#include "support/bare_host.h"
#include "support/printers.h"

#include <gmock/gmock.h>

namespace {

using namespace std::string_view_literals;
using testing::HasSubstr;

class CoreTest : public testing::Test {
protected:
    // The test framework makes a new fixture for each test, so atoms and frames from one test do
    // not reach the next.
    BareHost bare;
};

TEST_F(CoreTest, AtomsOutgrowSixteenBitsWithoutIssuingTheReservedOnes)
{
    // 70,000 names exceed the 65,536 values of sixteen bits. Each must avoid the two reserved
    // atoms, give back its text and be found again under the same atom.
    for (int index = 0; index < 70'000; ++index) {
        const std::string text = "name" + std::to_string(index);
        const Atom atom = AtomOf(std::string_view(text));
        ASSERT_THAT(atom, testing::Not(testing::AnyOf(Atom::None, Atom::Invalid)));
        ASSERT_EQ(Core::AtomText(atom), text);
        ASSERT_EQ(AtomOf(std::string_view(text)), atom);
    }
    // The empty string is a real name with an atom of its own.
    EXPECT_NE(AtomOf(""), Atom::None);
}

// A plain function, so it can be called from a lambda or passed by address to the host's own
// Attempt.
void OpenMissingFile()
{
    AcroSupport::OpenFile(nullptr, NewHostPath("/no/such/file").get());
}

TEST_F(CoreTest, ARaiseUnwindsToTheNewestFrameWithItsText)
{
    const auto witness = std::make_shared<int>();
    const auto outer = Attempt([&] {
        const auto inner = Attempt([&] {
            // Held, so that the raise must release it.
            // NOLINTNEXTLINE(performance-unnecessary-copy-initialization)
            const auto held = witness;
            OpenMissingFile();
        });
        // Two owners existed while the lambda ran. A count of 1 shows that unwinding destroyed the
        // captured copy's duplicate.
        EXPECT_EQ(witness.use_count(), 1);
        ASSERT_TRUE(inner);
        EXPECT_THAT(inner->Text().toStdString(), HasSubstr("/no/such/file"));
    });
    // Empty, because the inner frame took the error and the lambda then ran to its end.
    EXPECT_FALSE(outer);

    // No frame is left behind, so the next raise is the host's own.
    EXPECT_THROW(OpenMissingFile(), host::Error);
}

TEST_F(CoreTest, ARaiseInACallbackWithoutAFrameStopsAtTheHostsGuard)
{
    const auto outer = Attempt([] {
        // The host's guard lies nearer to the raise than the plug-in's frame, so the error must
        // stop here and leave the outer frame empty.
        const auto error = host::Attempt(&OpenMissingFile);
        EXPECT_EQ(error.value().Code(), ErrorCode::FileError);
    });
    EXPECT_FALSE(outer);
}

TEST_F(CoreTest, AnUnboundSelectorRaises)
{
    // Tries a small selector and a very large one; both must raise, not call through an empty
    // slot.
    for (const Selector selector : std::array<Selector, 2>{7, 60'000}) {
        const auto error = Attempt([&] { Operation<void()>{Table::Win, selector}(); });
        EXPECT_EQ(error.value().Code(), ErrorCode::UnboundOperation);
    }
}

TEST_F(CoreTest, FixedArithmeticRoundsAndSaturates)
{
    // 0.3 * 65536 is 19660.8, rounded to 19661. The leading space and plus sign are accepted, and
    // reading stops at the x.
    EXPECT_EQ(AcroSupport::FixedFromText(" +0.3x"), 19661);
    EXPECT_EQ(AcroSupport::FixedFromText("-1.5"), -0x18000);
    EXPECT_EQ(AcroSupport::FixedFromText("40000"), kFixedMax);
    EXPECT_EQ(AcroSupport::FixedMultiply(kFixedMin, kFixedMax), kFixedMin);
    // Division by zero saturates by the sign of the dividend. In the next line the divisor is the
    // raw value -1, a tiny fraction, so the quotient overflows upwards.
    EXPECT_EQ(AcroSupport::FixedDivide(-kFixedOne, 0), kFixedMin);
    EXPECT_EQ(AcroSupport::FixedDivide(kFixedMin, -1), kFixedMax);
    EXPECT_EQ(AcroSupport::FloatToFixed(std::nan("")), 0);
}

TEST_F(CoreTest, TheInnerMatrixAppliesFirst)
{
    const FixedMatrix quarterTurn{0, kFixedOne, -kFixedOne, 0, 0, 0};
    const FixedMatrix shift{.h = FixedFromInt(10)};
    // The members run left, top, right, bottom. The shift moves x to 10 to 14, and the turn then
    // makes that the y range. In the opposite order the box would span x from 8 to 10.
    const FixedRect box{0, FixedFromInt(2), FixedFromInt(4), 0};
    EXPECT_EQ(AcroSupport::TransformRect(AcroSupport::ConcatMatrices(quarterTurn, shift), box),
              (FixedRect{FixedFromInt(-2), FixedFromInt(14), 0, FixedFromInt(10)}));
}

TEST_F(CoreTest, EveryByteSurvivesBothEightBitEncodings)
{
    QByteArray bytes;
    for (int code = 0; code < 256; ++code)
        bytes += static_cast<char>(code);
    EXPECT_EQ(ToHostEncoding(FromHostEncoding(bytes)), bytes);

    const OwnedText text(ASExtra::TextFromPdfText(BytesOf(bytes)));
    EXPECT_EQ(ToByteArray(ASExtra::PdfDocText(text.get())), bytes);
    // The euro sign sits at 0xA0 in PDFDocEncoding but at 0x80 in the host's encoding, so mixing
    // up the two would show here.
    EXPECT_EQ(WideTextOf(text)[0xA0], u'€');
    EXPECT_EQ(FromHostEncoding(bytes)[0x80], u'€');
    // A letter without a code in the host's encoding becomes a question mark.
    EXPECT_EQ(ToHostEncoding(u"aλ"), "a?");
}

TEST_F(CoreTest, AUnicodeStringKeepsItsLanguageAndCountry)
{
    // The literal is split because the e of elGR would otherwise be read as another hex digit of
    // \x1B. The sv suffix keeps the embedded zero bytes.
    constexpr auto kBytes = "\xFE\xFF\0\x1B"
                            "elGR\0\x1B\x03\xBB"sv;
    const OwnedText text(ASExtra::TextFromPdfText(kBytes));
    EXPECT_EQ(WideTextOf(text), u"λ");
    // The two letters are packed with the first in the high byte: e is 0x65 and l is 0x6C.
    EXPECT_EQ(ASExtra::Language(text.get()), 0x656C);
    EXPECT_EQ(ASExtra::Country(text.get()), 0x4752);
    EXPECT_EQ(ASExtra::BestScript(text.get()), Script::Greek);
    EXPECT_EQ(ASExtra::PdfText(text.get()), kBytes);

    // In PDFDocEncoding these two letters would pass for the byte-order mark.
    EXPECT_EQ(ASExtra::PdfText(NewHostText(u"þÿ").get()), "\xFE\xFF\0\xFE\0\xFF"sv);
}

TEST_F(CoreTest, AFileIsReadThroughAPathThatNoEightBitEncodingHolds)
{
    const QString name = bare.WriteFile("文書 λ.bin", "abc");
    const OwnedPath path = NewHostPath(name);
    EXPECT_EQ(TextOf(path), name);

    const OwnedFile file(AcroSupport::OpenFile(nullptr, path.get()));
    // Declared after the file and path, so it is released before them.
    const OwnedStream stream(AcroSupport::OpenFileStream(file.get()));
    std::array<char, 8> buffer{};
    // The buffer is larger than the file, so the returned count of 3 sets the length of the text.
    EXPECT_EQ(std::string_view(buffer.data(), AcroSupport::ReadStream(stream.get(), buffer)), "abc");
}

} // namespace
