/*
 * Gives the content parser broken, deeply nested and oversized input, and checks that the sound
 * drawing around it still comes out. Shared objects go into `pdf` before Parse, which puts the
 * builder back as it found it, so their references hold for each case.
 */
#include "content_fixture.h"

using namespace PDFEditRead;

namespace {

using Damage = ContentTest;

TEST_F(Damage, WhatFollowsAFaultIsStillFound)
{
    const QByteArray faults[] = {
        "Q Q EMC EX ET q q",
        "1 2 cm 3 re 4 l w Tf Tj TJ Do sh gs ' \" sc f S",
        "(a) /b [1] m << /a 1 >> 1 2 3 unknown ] >> ) } true null R endobj",
        "/No Do /No sh /No gs /No cs /No scn /No 1 Tf /Number Do /Number sh /Number gs /Number cs /Untyped Do",
        "[ (open) 1 2 h /P << /open [ DP",
        "BI 7 /W ID (x EI",
        "BI /D " + QByteArray(100000, '[') + " ID x EI",
        QByteArray(100000, '[') + " h " + QByteArray(100000, '<') + " h",
        "1 0 0 1 7 7 cm " + QByteArray("q 1 0 0 1 1 1 cm ").repeated(70000) + QByteArray("Q ").repeated(70000)
            + "1 0 0 1 -7 -7 cm",
    };
    const QByteArray resources = "/XObject << /Number 1 /Untyped " + Ref(pdf.AddStream({}, ""))
                                 + " >> /Shading << /Number 1 >> /ExtGState 2 /ColorSpace << /Number 1 >>";
    // The path spans 1 to 1 + 3 and 2 to 2 + 4. No fault may leave the matrix changed: one Q lost
    // among the 70000 would give (2 3 5 7).
    for (const QByteArray& fault : faults)
        EXPECT_EQ(Outline(Parse(fault + " 1 2 3 4 re f", resources)), "path(1 2 4 6)") << fault.left(60).data();
}

TEST_F(Damage, TextInABrokenFontIsMeasuredWithASubstitute)
{
    const QByteArray garbage = Ref(pdf.AddStream({}, "no font"));
    const QByteArray fonts[] = {
        "null",
        "7",
        "<< /Subtype /Type0 /Encoding /Nowhere /DescendantFonts [] >>",
        "<< /Subtype /TrueType /BaseFont /X /FontDescriptor << /FontFile2 " + garbage + " >> >>",
    };
    for (const QByteArray& font : fonts) {
        const FixedRect box = BoxOf(At(Parse("BT /F 10 Tf (Word) Tj", "/Font << /F " + font + " >>"), 0));
        // The text starts at 0, so this is its width: Helvetica's W, o, r and d take 944 + 556 +
        // 333 + 556 thousandths, 23.9 at size 10.
        EXPECT_NEAR(host::FixedToFloat(box.right), 24, 3) << font.data();
        EXPECT_GT(box.top, box.bottom) << font.data();
    }
}

TEST_F(Damage, NumbersBeyondTheRangeSaturate)
{
    const QByteArray huge = "999999999.9 ";
    // Forty scalings by about 1e9 make 1e360, more than a double holds. The Q after them must
    // bring the last path back to its place.
    const QByteArray explode = (huge + "0 0 " + huge + "0 0 cm ").repeated(40);
    const ContentRef content = Parse("-99999 5 999999999 1 re f q " + huge + "w " + huge + "J 0 0 1 1 re S " + explode
                                     + "0 0 m 1 1 2 -2 3 3 c S BT /F " + huge + "Tf (a) Tj ET Q 1 2 3 4 re f");
    EXPECT_EQ(BoxOf(At(content, 0)), (FixedRect{kFixedMin, FixedFromInt(6), kFixedMax, FixedFromInt(5)}));
    EXPECT_THAT(Outline(content), testing::EndsWith(" path(1 2 4 6)"));
}

TEST_F(Damage, SectionsCloseSoundlyAndNestOnlySoDeep)
{
    EXPECT_EQ(Outline(Parse("/A BMC BX 0 0 1 1 re f EMC EX /B BMC 0 0 2 2 re f")),
              "marked{group{path(0 0 1 1)}} marked{path(0 0 2 2)}");

    // Only 32 sections become containers, but the rest still count: of 49999 EMC, 49968 close
    // those and 31 close containers, which leaves the outermost open.
    const ContentRef content = Parse(QByteArray("/A BMC ").repeated(50000) + "0 0 1 1 re f "
                                     + QByteArray("EMC ").repeated(49999) + "0 0 2 2 re f EMC 0 0 3 3 re f");
    EXPECT_THAT(Outline(content), testing::MatchesRegex(R"((marked\{){32}path\(0 0 1 1\)\}{31})"
                                                        R"( path\(0 0 2 2\)\} path\(0 0 3 3\))"));
}

TEST_F(Damage, ADamagedOrExplodingStreamGivesItsBeginning)
{
    const auto filtered = [&](const QByteArray& filter, const QByteArray& data) {
        return Ref(pdf.AddStream("/Filter " + filter, data)) + ' ';
    };
    // Byte 0x81 repeats the next one 257 - 129 = 128 times: 128 MiB of blanks for each of the
    // thousand references.
    const QByteArray blanks = QByteArray("\x81 ").repeated(1 << 20);
    // Level 0 stores the text as it is. mid(4) drops Qt's length prefix, chopped(12) the 4-byte
    // checksum and "9 9 re f", so only the first path is whole.
    const QByteArray contents = filtered("/FlateDecode", qCompress("0 0 1 1 re f 0 0 9 9 re f", 0).mid(4).chopped(12))
                                + filtered("/FlateDecode", "garbage") + filtered("[]", "n 0 0 2 2 re f")
                                + filtered("[/FlateDecode /RunLengthDecode]", Deflate(blanks)).repeated(1000);
    pdf.AddPage({}, "/Contents [" + contents + "]");
    EXPECT_EQ(Outline(Open()), "path(0 0 1 1) path(0 0 2 2)");
}

} // namespace
