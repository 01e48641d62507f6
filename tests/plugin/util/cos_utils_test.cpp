/*
 * Checks the helpers that compare, look up, replace, duplicate and measure Cos objects. A test
 * adds objects to `pdf` and keeps their numbers, opens the result, and then fetches the objects by
 * number. Many checks compare object numbers and not contents, because that tells a kept reference
 * from a copy of what it refers to.
 */
#include "plugin/platform/frames.h"
#include "plugin/util/cos_access.h"
#include "plugin/util/cos_compare.h"
#include "plugin/util/cos_utils.h"
#include "support/bare_host.h"
#include "support/pdf_builder.h"
#include "support/printers.h"

#include <gmock/gmock.h>

namespace {

class CosUtils : public testing::Test {
protected:
    // Object() works only after this call, and what is added to `pdf` later is not in the open
    // document.
    void Open() { m_doc = m_host.OpenBytes(pdf.Build()).CosRef(); }
    CosObj Object(int number) const { return Cos::ObjectByNumber(m_doc, number); }

    PdfBuilder pdf;

private:
    BareHost m_host;
    CosDoc m_doc = CosDoc::None;
};

TEST_F(CosUtils, ComparesByContents)
{
    const QByteArray oneTwo = Ref(pdf.Add("[1 2]"));
    const QByteArray oneThree = Ref(pdf.Add("[1 3]"));
    // `equal` is for `a` compared with `b` in that order: a key that only `b` has is passed over,
    // while one that only `a` has makes them differ. Types count, so 1 is not 1.0, and a zero byte
    // does not end a string. An /op in `a` is matched by an /OP in `b`. In the last case the
    // arrays count as equal although they refer to different arrays.
    const struct {
        QByteArray a, b;
        bool equal;
    } cases[] = {
        {"[(a) /N 1.5 true]", "[(a) /N 1.5 true]", true},
        {"1", "1.0", false},
        {"<0001>", "<0002>", false},
        {"[1 2]", "[1 3]", false},
        {"[1]", "[1 2]", false},
        {"<< /op true >>", "<< /OP true >>", true},
        {"<< /op true >>", "<< /OP false >>", false},
        {"<< /a 1 >>", "<< /a 1 /b 2 >>", true},
        {"<< /a 1 /b 2 >>", "<< /a 1 >>", false},
        {"<< /a << /b 1 >> >>", "<< /a << /b 2 >> >>", false},
        {"[" + oneTwo + "]", "[" + oneThree + "]", true},
    };
    QByteArray pairs;
    for (const auto& pair : cases)
        pairs += pair.a + ' ' + pair.b + ' ';
    const int array = pdf.Add('[' + pairs + ']');
    Open();

    // Pair i lies at the elements 2i and 2i + 1 of the array, so the third pair is at 4 and 5.
    for (int index = 0; const auto& [a, b, equal] : cases) {
        EXPECT_EQ(CosObjDeepEqual(ElementOf(Object(array), index), ElementOf(Object(array), index + 1)), equal)
            << a.data() << " and " << b.data();
        index += 2;
    }
}

TEST_F(CosUtils, ComparisonEndsOnCyclesAndOnObjectsThatBranchWithoutEnd)
{
    // Each of the 25 rungs refers four times to the one below, which makes 4^25, about 10^15, ways
    // down. Following each of them would never end in practice.
    const auto addLadder = [&] {
        int rung = pdf.Add("<< >>");
        for (int i = 0; i < 25; ++i)
            rung = pdf.Add("<< /K [" + (Ref(rung) + ' ').repeated(4) + "] >>");
        return rung;
    };
    const auto addLoop = [&] {
        const int loop = pdf.Reserve();
        pdf.Set(loop, "<< /K [" + Ref(loop) + "] >>");
        return loop;
    };
    const int ladders[] = {addLadder(), addLadder()};
    const int loops[] = {addLoop(), addLoop()};
    Open();

    // The ladders are built alike, and so are the loops, yet the answer is "not equal": the
    // comparison has to end, even without finding them equal. An object compared with itself is
    // equal despite its cycle.
    EXPECT_FALSE(CosObjDeepEqual(Object(ladders[0]), Object(ladders[1])));
    EXPECT_FALSE(CosObjDeepEqual(Object(loops[0]), Object(loops[1])));
    EXPECT_TRUE(CosObjDeepEqual(Object(loops[0]), Object(loops[0])));
}

TEST_F(CosUtils, FindsTheObjectItselfBeforeItsEqual)
{
    const int twins[] = {pdf.Add("<< /N 1 >>"), pdf.Add("<< /N 1 >>"), pdf.Add("<< /N 1 >>")};
    const int dict = pdf.Add("<< /A " + Ref(twins[0]) + " /B " + Ref(twins[1]) + " >>");
    Open();

    // /A holds an equal dictionary, but /B holds the very object, which has to win.
    EXPECT_EQ(TextOf(FindDictKeyForValue(Object(dict), Object(twins[1]), ValueMatch::SameOrEqual).key), "B");
    // The third twin is not in the dictionary, so the first equal value is taken; with
    // ValueMatch::Same nothing is found.
    const FoundEntry equal = FindDictKeyForValue(Object(dict), Object(twins[2]), ValueMatch::SameOrEqual);
    EXPECT_EQ(Cos::ObjectNumber(equal.value), twins[0]);
    EXPECT_FALSE(FindDictKeyForValue(Object(dict), Object(twins[2]), ValueMatch::Same));
}

TEST_F(CosUtils, ReplacingContentsKeepsReferencesAndSurvivesItsOwnSource)
{
    const int shared = pdf.Add("(shared)");
    const int target = pdf.Add("<< /Old 1 /Inner << /Direct [" + Ref(shared) + "] /Ref " + Ref(shared) + " >> >>");
    Open();

    EXPECT_FALSE(ReplaceDictContents(Object(target), Object(shared)));
    EXPECT_EQ(IntegerEntry(Object(target), "Old"), 1);

    // The source lies inside the target and goes away with the old contents, so it has to be
    // copied before they are removed. The references in it must stay references to the same
    // object, also inside the nested array.
    ASSERT_TRUE(ReplaceDictContents(Object(target), EntryOf(Object(target), "Inner")));
    EXPECT_FALSE(Cos::DictKnown(Object(target), AtomOf("Old")));
    EXPECT_EQ(Cos::ObjectNumber(EntryOf(Object(target), "Ref")), shared);
    EXPECT_EQ(Cos::ObjectNumber(ElementOf(EntryOf(Object(target), "Direct"), 0)), shared);

    ASSERT_TRUE(ReplaceDictContents(Object(target), Object(target)));
    EXPECT_EQ(Cos::ObjectNumber(EntryOf(Object(target), "Ref")), shared);
}

// The host refuses to copy an entry nested deeper than it copies, after the entry before it.
TEST_F(CosUtils, FailedCopyLeavesTheTargetAsItWas)
{
    constexpr int kDepth = 300;
    const int target = pdf.Add("<< /Old 1 >>");
    const int source = pdf.Add("<< /A 2 >>");
    Open();
    // Each array is put in while it is empty, and so the nesting grows without a limit.
    CosObj holder = Cos::NewArray(Cos::DocOf(Object(source)), Placement::Direct, 1);
    PutEntry(Object(source), "Deep", holder);
    for (int depth = 0; depth < kDepth; ++depth) {
        const CosObj inner = Cos::NewArray(Cos::DocOf(holder), Placement::Direct, 1);
        Cos::ArrayPut(holder, 0, inner);
        holder = inner;
    }

    // Shows that the target is changed only after the whole copy has succeeded.
    EXPECT_FALSE(ReplaceDictContents(Object(target), Object(source)));
    EXPECT_EQ(IntegerEntry(Object(target), "Old"), 1);
    EXPECT_FALSE(Cos::DictKnown(Object(target), AtomOf("A")));
}

TEST_F(CosUtils, DuplicatesWholeWithTheOppositePlacement)
{
    const int stream = pdf.AddStream("", "data");
    const int dict = pdf.Add("<< /Big 100000 /Stream " + Ref(stream) + " >>");
    Open();

    // The indirect dictionary gives a direct copy, and that one gives an indirect copy under a new
    // number. The stream inside stays a reference to the same object.
    const CosObj direct = DuplicateWithIndirection(Object(dict));
    const CosObj indirect = DuplicateWithIndirection(direct);
    EXPECT_FALSE(Cos::IsIndirect(direct));
    EXPECT_GT(Cos::ObjectNumber(indirect), dict);
    EXPECT_EQ(IntegerEntry(indirect, "Big"), 100000);
    EXPECT_EQ(Cos::ObjectNumber(EntryOf(indirect, "Stream")), stream);
    // A PDF stream has to be an indirect object, so it has no direct duplicate and the result is
    // null.
    EXPECT_TRUE(IsNull(DuplicateWithIndirection(Object(stream))));
}

TEST_F(CosUtils, CountsDecodedBytesUpToTheLimit)
{
    const int stream = pdf.AddStream("/Filter /FlateDecode", Deflate(QByteArray(300'000, 'x')));
    Open();

    // The limit is inclusive: 300,000 bytes pass a limit of 300,000, and one less gives no length
    // at all.
    EXPECT_EQ(GetDecodedStreamLength(Object(stream), 300'000), 300'000);
    EXPECT_EQ(GetDecodedStreamLength(Object(stream), 299'999), std::nullopt);
}

TEST_F(CosUtils, ReadsTheBoxAndMatrixOfAFormWholeOrNotAtAll)
{
    const int good = pdf.AddStream("/BBox [-40000 0.5 612 40000] /Matrix [2 0 0 3 4 5]", "");
    const int bad = pdf.AddStream("/BBox [0 0 612] /Matrix [2 0 0 3 4 /Five]", "");
    Open();

    // The file gives left, bottom, right, top, while FixedRect takes the top before the right and
    // the bottom last. Values of 40000 either way do not fit the fixed-point range and are clamped
    // to its ends.
    EXPECT_EQ(GetFormBBox(Object(good)), (FixedRect{kFixedMin, kFixedMax, FixedFromInt(612), kFixedOne / 2}));
    EXPECT_EQ(GetFormMatrix(Object(good)),
              (FixedMatrix{FixedFromInt(2), 0, 0, FixedFromInt(3), FixedFromInt(4), FixedFromInt(5)}));
    EXPECT_EQ(GetFormBBox(Object(bad)), std::nullopt);
    // A single entry that is not a number discards the five valid ones too, and the default matrix
    // is returned.
    EXPECT_EQ(GetFormMatrix(Object(bad)), FixedMatrix{});
}

} // namespace
