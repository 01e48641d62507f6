/*
 * Pins down how objects behave when reached through handles: reading by type, number limits,
 * equality, editing of containers, handle lifetime and copying. Most tests write PDF source into
 * the catalog, open it and compare what the Cos calls answer. A recurring distinction is between
 * direct objects, which live inside their container, and indirect ones, which have a number and
 * can be shared, destroyed or missing. Refused calls are checked by error code, often followed by
 * a look at whether the container is still as it was.
 */
#include "cos_fixture.h"
#include "plugin/platform/owned.h"

namespace {

using CosObjects = CosFixture;

std::string KeysOf(CosObj dict)
{
    std::string keys;
    // The callback has to convert to a plain function pointer and so can capture nothing; the
    // result string travels through the void pointer instead.
    const CosEnumProc add = [](CosObj key, CosObj, void* list) {
        // The slash is written even for an empty name, which makes an empty key visible as two
        // slashes in a row.
        static_cast<std::string*>(list)->append("/").append(Core::AtomText(Cos::NameValue(key)));
        return true;
    };
    Cos::Enumerate(dict, add, &keys);
    return keys;
}

TEST_F(CosObjects, ReadsEveryTypeDirectAndIndirect)
{
    const std::vector<std::pair<QByteArray, CosType>> cases{
        {"null", CosType::Null},   {"-7", CosType::Integer},       {"1.5", CosType::Fixed},  {"true", CosType::Boolean},
        {"/A#20B", CosType::Name}, {"(a\\000b)", CosType::String}, {"<< >>", CosType::Dict}, {"[ ]", CosType::Array}};
    QByteArray direct, indirect;
    for (const auto& [text, type] : cases) {
        direct += text + ' ';
        // Add gives the text an object number of its own, so the second array holds references to
        // the same values that the first one holds in place.
        indirect += Ref(m_pdf.Add(text)) + ' ';
    }
    OpenWith("/Direct [" + direct + "] /Indirect [" + indirect + "]");

    for (const bool isIndirect : {false, true}) {
        const auto at = [&](int i) { return Cos::ArrayGet(Get(isIndirect ? "Indirect" : "Direct"), i); };
        for (int i = 0; i < std::ssize(cases); ++i) {
            EXPECT_EQ(Cos::TypeOf(at(i)), cases[i].second) << i;
            EXPECT_EQ(Cos::IsIndirect(at(i)), isIndirect) << i;
        }
        EXPECT_EQ(Cos::IntegerValue(at(1)), -7);
        EXPECT_EQ(Cos::FixedValue(at(2)), kFixedOne * 3 / 2);
        EXPECT_TRUE(Cos::BooleanValue(at(3)));
        EXPECT_EQ(Cos::NameValue(at(4)), AtomOf("A B"));
        // The length is given because a view made from the bare literal would end at the zero byte
        // and hold just "a".
        EXPECT_EQ(Cos::StringValue(at(5)), std::string_view("a\0b", 3));
        // Null, a name, a string and a dictionary are not numbers, and asking for an integer
        // raises instead of answering 0. For the indirect round this also shows that the reference
        // is resolved before the type is checked.
        for (int i : {0, 4, 5, 6})
            EXPECT_EQ(CodeOf([&] { Cos::IntegerValue(at(i)); }), ErrorCode::WrongType) << i;
        EXPECT_EQ(CodeOf([&] { Cos::ArrayLength(at(6)); }), ErrorCode::WrongType);
        EXPECT_EQ(CodeOf([&] { Cos::StreamDict(at(6)); }), ErrorCode::WrongType);
    }
}

TEST_F(CosObjects, NumbersSaturateAndKeepTheirDigits)
{
    OpenWith("/N [4294967297 -99999999999999999999999 12345678901.5 40000 1234.56 -2.75]");
    // Values out of range stop at the nearest limit instead of wrapping: 4294967297 is 2^32 + 1
    // and would wrap to 1. 40000 fits an int but not a Fixed, which ends just below 32768. For
    // 1234.56 the Fixed is 1234.56 * 65536 = 80908124.16 without its fraction, and -2.75 as an
    // integer is cut toward zero to -2.
    const std::vector<std::pair<int, Fixed>> expected{{INT_MAX, kFixedMax}, {INT_MIN, kFixedMin},
                                                      {INT_MAX, kFixedMax}, {40000, kFixedMax},
                                                      {1234, 80908124},     {-2, -kFixedOne * 11 / 4}};
    for (int i = 0; i < std::ssize(expected); ++i) {
        const CosObj number = Cos::ArrayGet(Get("N"), i);
        EXPECT_EQ(std::pair(Cos::IntegerValue(number), Cos::FixedValue(number)), expected[i]) << i;
    }
    // Fixed values come back bit for bit, including 1, the smallest step of 1/65536, and both ends
    // of the range.
    for (const Fixed value : {0, 1, -1, 6554, 0x12345679, kFixedMin, kFixedMax}) {
        Put(Root(), "F", Cos::NewFixed(m_doc, kDirect, value));
        EXPECT_EQ(Cos::FixedValue(Get("F")), value);
    }
}

TEST_F(CosObjects, ANumberBeyondItsValueIsSpelledAsTheFileHasIt)
{
    // The first six numbers lie outside what their type can report, the other seven do not. The
    // borders are close: -32768.5 is below the lowest Fixed while -32768.0 is exactly that value,
    // and 32767.99999 is above the highest one, about 32767.99998. The integer 40000 has no
    // spelling although its Fixed saturates, since its integer value is exact.
    const QByteArray numbers = "[4294967297 -3000000000 40000.5 12345678901.5 -32768.5 32767.99999 "
                               "2147483647 -7 40000 1234.56 -32768.0 32767.99 0.000001]";
    const std::vector<std::string> expected{"4294967297",    "-3000000000", "40000.5",
                                            "12345678901.5", "-32768.5",    "32767.99999"};
    // The same numbers are placed directly, inside a nested dictionary, in an object of their own
    // and in a compressed object, so that the spelling is shown not to depend on where the number
    // was read.
    OpenWith("/Direct " + numbers + " /Nested [<< /In " + numbers + " >>] /Alone " + Ref(m_pdf.Add(numbers))
             + " /Packed " + Ref(m_pdf.AddCompressed(numbers)) + " /Real " + Ref(m_pdf.Add("40000.25"))
             + " /Near 40000.75");
    const auto spelling = [](CosObj number) {
        const HostMemory<char> text(Cos::NumberSpelling(number));
        // A null answer means that the value already says everything; it becomes an empty string
        // so that the loop below can compare both kinds alike.
        return text ? std::string(text.get()) : "";
    };
    const CosObj nested = Get(Cos::ArrayGet(Get("Nested"), 0), "In");
    for (const CosObj array : {Get("Direct"), nested, Get("Alone"), Get("Packed")}) {
        for (int i = 0; i < Cos::ArrayLength(array); ++i) {
            const CosObj number = Cos::ArrayGet(array, i);
            EXPECT_EQ(spelling(number), i < std::ssize(expected) ? expected[i] : "") << i;
            EXPECT_TRUE(Cos::Equal(number, Cos::ArrayGet(Get("Direct"), i))) << i;
        }
    }
    EXPECT_EQ(spelling(Get("Real")), "40000.25");
    EXPECT_EQ(Cos::FixedValue(Get("Real")), kFixedMax);
    // 40000.75 and 40000.5 both saturate to kFixedMax, so equality that compared the values alone
    // would take them for the same number.
    EXPECT_FALSE(Cos::Equal(Get("Near"), Cos::ArrayGet(Get("Direct"), 2)));
    // A number made by the program never had digits in a file, so even the highest Fixed has no
    // spelling.
    EXPECT_EQ(spelling(Cos::NewFixed(m_doc, kDirect, kFixedMax)), "");
    EXPECT_EQ(CodeOf([&] { Cos::NumberSpelling(Get("Nested")); }), ErrorCode::WrongType);
}

TEST_F(CosObjects, EqualityGoesByNumberIdentityOrValue)
{
    const int five = m_pdf.Add("5");
    OpenWith("/A [] /B [] /S (x) /T (x) /I 5 /R 5.0 /X " + Ref(five) + " /Y " + Ref(m_pdf.Add("5")));
    EXPECT_TRUE(Cos::Equal(Get("S"), Get("T")));
    EXPECT_TRUE(Cos::Equal(Get("I"), Integer(5)));
    EXPECT_TRUE(Cos::Equal(Get("X"), Cos::ObjectByNumber(m_doc, five)));
    EXPECT_TRUE(Cos::Equal(Get("Absent"), Cos::NewNull()));
    // Two empty arrays are separate containers, 5 and 5.0 differ in type, a direct 5 is not the
    // indirect one, and two indirect objects differ by number although both hold 5.
    for (const auto& [a, b] : {std::pair{"A", "B"}, {"I", "R"}, {"I", "X"}, {"X", "Y"}})
        EXPECT_FALSE(Cos::Equal(Get(a), Get(b))) << a << b;

    // Putting a direct array under a second key shares it instead of copying it, so both keys must
    // lead to the very same handle.
    Put(Root(), "C", Get("A"));
    const CosObj first = Get("A");
    const CosObj again = Get("C");
    EXPECT_EQ(std::tie(first.first, first.second), std::tie(again.first, again.second));
}

TEST_F(CosObjects, DictionariesHoldNullsAndEmptyKeysAndKeepTheirOrder)
{
    // The lone slash is an empty name, with 3 as its value. The keys are out of alphabetical order
    // on purpose, so that sorting would show.
    OpenWith("/D << /Z 1 /N null / 3 /A 4 /M 5 >>");
    const CosObj dict = Get("D");
    // A key whose value is null still counts as present until it is removed.
    EXPECT_TRUE(Cos::DictKnown(dict, AtomOf("N")));
    EXPECT_EQ(Cos::IntegerValue(Get(dict, "")), 3);
    Cos::DictRemove(dict, AtomOf("N"));
    Put(dict, "B", {});
    // Removing /N closes the gap without moving the others, and /B comes last even though its
    // value is null.
    EXPECT_EQ(KeysOf(dict), "/Z//A/M/B");
    EXPECT_EQ(CodeOf([&] { Cos::DictPut(dict, AtomOf(std::string_view("a\0b", 3)), {}); }), ErrorCode::BadParameter);
}

TEST_F(CosObjects, ALargeDictionaryFindsItsKeysAfterRemovals)
{
    OpenWith("");
    const CosObj dict = Cos::NewDict(m_doc, kDirect, 0);
    // 7919 and 1000 share no factor, so the 300 keys are distinct but scattered: 0, 919, 838, 757
    // and so on. Key 7 would be 433 and is "Type" instead, which mixes a name with the numeric
    // ones.
    const auto key = [](int i) { return AtomOf(i == 7 ? QString("Type") : QString::number(i * 7919 % 1000)); };
    for (int i = 0; i < 300; ++i)
        Cos::DictPut(dict, key(i), i % 2 == 0 ? CosObj{} : Integer(i));
    for (int i = 0; i < 300; i += 3)
        Cos::DictRemove(dict, key(i));
    // Multiples of 3 are gone and the other 200 keys remain. Those with an even index hold null,
    // so presence is again separate from value.
    for (int i = 0; i < 300; ++i)
        EXPECT_EQ(Cos::DictKnown(dict, key(i)), i % 3 != 0) << i;
    EXPECT_EQ(Cos::IntegerValue(Get(dict, "Type")), 7);
}

TEST_F(CosObjects, AnEnumerationMayEmptyItsContainerOrStop)
{
    OpenWith("/D << /A 1 /B 2 /C 3 >>");
    // Not const, because its address is handed to the callback below as a plain void pointer.
    CosObj dict = Get("D");
    EXPECT_FALSE(Cos::Enumerate(
        dict, [](CosObj, CosObj, void*) { return false; }, nullptr));
    // The callback removes the entry it is being shown. The walk must neither skip the next key
    // nor stop early, or the dictionary would not end up empty.
    const CosEnumProc remove = [](CosObj key, CosObj, void* owner) {
        Cos::DictRemove(*static_cast<CosObj*>(owner), Cos::NameValue(key));
        return true;
    };
    EXPECT_TRUE(Cos::Enumerate(dict, remove, &dict));
    EXPECT_EQ(KeysOf(dict), "");
}

TEST_F(CosObjects, ArraysGrowAndRefuseWhatCannotBeStored)
{
    OpenWith("/A [0 [1]]");
    const CosObj array = Get("A");
    // The steps give [0 [1] null 3], then [9 0 [1] null 3], then [9 [1] null 3]. Writing past the
    // end fills the gap at index 2 with null.
    Cos::ArrayPut(array, 3, Integer(3));
    Cos::ArrayInsert(array, 0, Integer(9));
    Cos::ArrayRemove(array, 1);
    EXPECT_EQ(Cos::IntegerValue(Cos::ArrayGet(array, 0)), 9);
    EXPECT_EQ(Cos::TypeOf(Cos::ArrayGet(array, 2)), CosType::Null);
    EXPECT_EQ(Cos::IntegerValue(Cos::ArrayGet(array, 3)), 3);

    const auto other = host::Document::CreateTemporary();
    EXPECT_EQ(CodeOf([&] { Cos::ArrayPut(array, 0, Cos::Root(other->CosRef())); }), ErrorCode::BadParameter);
    // The inner array is part of the outer one, so storing the outer one in it would make a direct
    // object contain itself.
    EXPECT_EQ(CodeOf([&] { Cos::ArrayPut(Cos::ArrayGet(array, 1), 0, array); }), ErrorCode::BadParameter);
    EXPECT_EQ(CodeOf([&] { Cos::ArrayPut(array, INT_MAX, {}); }), ErrorCode::BadParameter);
    // The last index is 3, so 4 is the first one out of range. The length afterwards shows that
    // the refused calls left nothing behind.
    EXPECT_EQ(CodeOf([&] { Cos::ArrayRemove(array, 4); }), ErrorCode::BadParameter);
    EXPECT_EQ(Cos::ArrayLength(array), 4);
}

TEST_F(CosObjects, HandlesDoNotOutliveTheirObjectOrDocument)
{
    OpenWith("/Direct [1] /Indirect " + Ref(m_pdf.Add("[2]")));
    const CosObj direct = Get("Direct");
    const CosObj indirect = Get("Indirect");
    // Destroying a direct object has no effect, since it belongs to its container. Destroying an
    // indirect one makes its handles stale, and references to it read as null.
    Cos::Destroy(Get("Direct"));
    Cos::Destroy(indirect);
    EXPECT_EQ(Cos::ArrayLength(direct), 1);
    EXPECT_EQ(CodeOf([&] { Cos::TypeOf(indirect); }), ErrorCode::StaleHandle);
    EXPECT_EQ(Cos::TypeOf(Get("Indirect")), CosType::Null);

    const CosObj scalar = Integer(1);
    m_host.Close(*m_document);
    // The same file is opened again, so a handle that merely named a position in it would find a
    // matching object. Handles from the closed document must still be refused, as must made-up
    // bits.
    Open(m_pdf.Build());
    for (const CosObj stale : {direct, scalar, CosObj{0xDEADBEEF, 0xDEADBEEF}})
        EXPECT_EQ(CodeOf([&] { Cos::TypeOf(stale); }), ErrorCode::StaleHandle);
}

TEST_F(CosObjects, ADanglingReferenceNeverComesToMeanANewObject)
{
    OpenWith("/A [5 0 R 6 3 R]");
    const CosObj dangling = Cos::ArrayGet(Get("A"), 1);
    // 5 and 6 are passed over because the file refers to them, although it has no such objects.
    // Had the new dictionary received 6, the dangling reference could have come to point at it.
    EXPECT_EQ(Cos::ObjectNumber(Cos::NewDict(m_doc, kIndirect, 0)), 7);
    Put(Root(), "Again", dangling);
    EXPECT_EQ(Cos::TypeOf(Get("Again")), CosType::Null);
    // The reference is stored as it was read, with its generation, even though it leads nowhere.
    EXPECT_EQ(Cos::Generation(Get("Again")), 3);
    EXPECT_FALSE(Cos::IsIndirect(Cos::ObjectByNumber(m_doc, 6)));
}

TEST_F(CosObjects, CyclesOfReferencesAndEndlessNestingReadAsNull)
{
    // The number has to be reserved first, because the object's own text refers to it.
    const int loop = m_pdf.Reserve();
    m_pdf.Set(loop, Ref(loop));
    OpenWith("/Loop " + Ref(loop) + " /Deep " + Ref(m_pdf.Add(QByteArray(50'000, '[') + QByteArray(50'000, ']'))));
    EXPECT_EQ(Cos::TypeOf(Get("Loop")), CosType::Null);
    EXPECT_EQ(Cos::TypeOf(Get("Deep")), CosType::Null);
}

TEST_F(CosObjects, ACopySharesOrCopiesIndirectObjects)
{
    // Reserving the number allows a cycle: the dictionary lists the stream twice, and the stream
    // points back to the dictionary. 99 is a reference without an object.
    const int first = m_pdf.Reserve();
    const int stream = m_pdf.AddStream("/Filter /FlateDecode /Back " + Ref(first) + " /Hex <79>", Deflate("data"));
    m_pdf.Set(first, "<< /List [ " + Ref(stream) + ' ' + Ref(stream) + " 99 0 R ] /Text (x) >>");
    OpenWith("/First " + Ref(first));
    Cos::SetHexForm(Get(Get("First"), "Text"), true);
    const auto element = [](CosObj dict, int i) { return Cos::ArrayGet(Get(dict, "List"), i); };

    const CosObj shallow = Cos::Copy(Get("First"), m_doc, CopyDepth::ShareIndirect);
    // The list is a direct array and is therefore copied, while the stream in it keeps its number
    // and is shared.
    EXPECT_FALSE(Cos::Equal(Get(shallow, "List"), Get(Get("First"), "List")));
    EXPECT_EQ(Cos::ObjectNumber(element(shallow, 0)), stream);
    EXPECT_EQ(Cos::ObjectNumber(element(shallow, 2)), 99);
    const CosObj direct = Cos::CopyAs(Get("First"), kDirect);
    EXPECT_FALSE(Cos::IsIndirect(direct));
    EXPECT_EQ(Cos::ObjectNumber(element(direct, 0)), stream);

    const auto other = host::Document::CreateTemporary();
    // Objects cannot be shared between documents, so the stream is copied too, despite
    // ShareIndirect.
    const CosObj deep = Cos::Copy(Get("First"), other->CosRef(), CopyDepth::ShareIndirect);
    EXPECT_FALSE(m_document->IsModified());
    // With the source closed, the checks below succeed only if the copy holds its own data.
    m_host.Close(*m_document);
    // The stream listed twice must be copied once, and its way back must lead to the new
    // dictionary. The dangling reference turns into a plain null.
    EXPECT_TRUE(Cos::Equal(element(deep, 0), element(deep, 1)));
    EXPECT_TRUE(Cos::Equal(Get(element(deep, 0), "Back"), deep));
    EXPECT_FALSE(Cos::IsIndirect(element(deep, 2)));
    EXPECT_EQ(Read(element(deep, 0)), "data");
    EXPECT_TRUE(Cos::HasHexForm(Get(deep, "Text")));
    EXPECT_TRUE(Cos::HasHexForm(Get(element(deep, 0), "Hex")));
}

TEST_F(CosObjects, ALongChainOfReferencesIsCopied)
{
    constexpr int kLength = 30'000;
    int head = m_pdf.Add("(end)");
    // Every object is an array holding a reference to the one before, so the copy has to follow
    // 30,000 links; one level of recursion for each could use up the stack.
    for (int i = 0; i < kLength; ++i)
        head = m_pdf.Add('[' + Ref(head) + ']');
    OpenWith("/Head " + Ref(head));

    CosObj link = Cos::Copy(Get("Head"), m_doc, CopyDepth::CopyIndirect);
    for (int i = 0; i < kLength; ++i)
        link = Cos::ArrayGet(link, 0);
    EXPECT_EQ(Cos::StringValue(link), "end");
    // The copied string has a number above the highest one in the chain, so it is a new object and
    // not the original.
    EXPECT_GT(Cos::ObjectNumber(link), head);
}

} // namespace
