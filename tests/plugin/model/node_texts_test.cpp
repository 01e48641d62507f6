/*
 * Checks what nodes tell about their objects: row labels, info texts, hexadecimal values, class
 * names and the commands they allow. Each test opens one document that packs its cases under
 * catalog keys or into an array, and looks the nodes up by path with At. An array index in a path
 * follows from the order of the cases, so a case put in between moves those behind it.
 */
#include "node_test.h"

using testing::EndsWith;
using testing::HasSubstr;

using NodeTexts = NodeTest;

TEST_F(NodeTexts, ItemsTellTypeAndValue)
{
    const QByteArray sixty(60, 'x');
    // 616263 holds the bytes of abc but, written in hex, is shown in hex. A line break ends the
    // text, except at the start, where it becomes a space. Strings are cut after 50 characters, an
    // annotation's /Contents after 17. The bytes \376\377 mark UTF-16, which makes \004\026
    // U+0416. 999 0 R names no object and reads as an indirect null.
    const std::vector<std::pair<QByteArray, QString>> cases = {
        {"null", "(Null) NULL"},
        {"999 0 R", "(I:Null) NULL"},
        {"true", "(Boolean) TRUE"},
        {"-5", "(Integer) -5"},
        {Ref(pdf.Add("7")), "(I:Integer) 7"},
        {"0.3", "(Fixed) 0.30001"},
        {"-1.5", "(Fixed) -1.50000"},
        {"/Caf#E9", "(Name) Café"},
        {"(abc\\ndef)", "(String) abc"},
        {"(\\nabc)", "(String)  abc"},
        {"(" + sixty + ")", "(String) " + sixty.left(50) + "..."},
        {R"((\376\377\004\026))", "(String) Ж"},
        {"<616263>", "(String) <0x0> 616263"},
        {"<< >>", "(Dictionary) 0 Entries"},
        {"[1 2]", "(Array) 2 Entries"},
        {Ref(pdf.AddStream("", "abc")), "(Stream) Stream Bytes: 3"},
        {Ref(pdf.AddStream("/Type /XObject /Subtype /Form", "")), "(XObject:Form) Stream Bytes: 0"},
        {Ref(pdf.AddStream("/PatternType 1", "")), "(Pattern:1) Stream Bytes: 0"},
        {"<< /Type /Pages /Count 4 >>", "4 Pages"},
        {"<< /Type /Page >>", "Page#-1"},
        {"<< /Type /Annot >>", "(No Subtype) 1 Entries"},
        {"<< /Type /Annot /Subtype /Widget /FT /Tx /T (Name) >>", "(Text:Name) 4 Entries"},
        {"<< /Type /Annot /Subtype /Text /Contents (" + sixty + ") >>", "(Text) " + sixty.left(17) + "..."},
    };
    QByteArray elements;
    QStringList expected;
    for (const auto& [object, label] : cases) {
        elements += object + ' ';
        // The size before the append is the row's index, 0 for the first case.
        expected << QString("[%1] = %2").arg(expected.size()).arg(label);
    }
    Open("/A [" + elements + "]");

    At("A").BuildChildren();

    EXPECT_EQ(Rows(At("A")), expected);
    EXPECT_EQ(root->GetTreeItem()->text(0), "Document Catalog (3 Entries)");
    // 4 is the case that refers to a separate 7; 3 and 14 are a number and an array written in
    // place.
    EXPECT_EQ(At("A/[4]").GetOverlay(), NODE_OVERLAY_INDIRECT);
    EXPECT_EQ(At("A/[3]").GetOverlay(), NODE_OVERLAY_NONE);
    EXPECT_EQ(At("A/[14]").GetOverlay(), NODE_OVERLAY_NONE);
}

TEST_F(NodeTexts, InfoTextsListIdentityAndChildren)
{
    Open("/D " + Ref(pdf.Add("<< /A 1 /B [/x] >>")) + R"( /U (\376\377\000\033el\000\033\003\251) /S (ab) /H <6162>)");

    EXPECT_EQ(At("D/B/[0]").GetInfoText(), "Cos Type: Name\r\n\r\nValue = x");
    EXPECT_EQ(At("D/B").GetInfoText(), "Cos Type: Array\r\n1 Entries:\r\n    [0] = (Name) x");
    // 3 is the number of the first object added to pdf, so adding one before /D changes this text.
    EXPECT_EQ(At("D").GetInfoText(), "Cos Type: Dictionary\r\nIndirect Object:\r\n    ID: 3\r\n    Generation: 0\r\n"
                                     "2 Entries:\r\n   * A = (Integer) 1\r\n   * B = (Array) 1 Entries");
    EXPECT_EQ(At("S").GetInfoText(), "Cos Type: String\r\nLength = 2 Bytes\r\nEncoding:  PDFText\r\n\r\nValue = ab");
    EXPECT_EQ(At("H").GetInfoText(),
              "Cos Type: String\r\nLength = 2 Bytes\r\nEncoding:  PDFText\r\n\r\nValue = <0x0> 6162");
    // Five pairs of bytes: the UTF-16 mark, an escape, the letters el, an escape, and 03 A9 for Ω.
    // The escapes frame the language and stay out of the value.
    EXPECT_EQ(At("U").GetInfoText(), "Cos Type: String\r\nLength = 10 Bytes\r\nEncoding:  Unicode\r\n"
                                     "   Language: Greek\r\n   Script: Greek\r\n\r\nValue = Ω");
    EXPECT_THAT(
        root->GetInfoText().toStdString(),
        testing::AllOf(testing::StartsWith("Type: Document Catalog\r\n    Cos Type: Dictionary\r\n    Indirect"),
                       HasSubstr("\r\n   * Pages = (Page List) 1 Pages")));
}

TEST_F(NodeTexts, HexadecimalModeChangesNoDocument)
{
    Open("/I 255 /N -1 /U <FEFF0416> /Annots [<< /F 5 >>]");
    for (const char* const key : {"I", "N", "U"})
        At(key).SetHexMode(true);
    // At has already reached the three nodes; building the rest must keep them, or their mode is
    // lost and the values below come out in decimal.
    root->BuildChildren();

    EXPECT_EQ(At("I").GetValueText(), "0x00FF");
    EXPECT_EQ(At("N").GetValueText(), "0xFFFFFFFF");
    EXPECT_THAT(At("U").GetValueText().trimmed().toStdString(), EndsWith("> 0416"));
    // Hex mode was not set on this node; annotation flags use it by themselves. 5 is 1 + 4, so the
    // first and third flags are on and the second is off.
    EXPECT_THAT(At("Annots/[0]/F").GetInfoText().toStdString(),
                HasSubstr("Value = 0x0005\r\n\r\nActive Flags:\r\n(0x0001) Invisible: **TRUE**\r\n"
                          "(0x0002) Hidden: FALSE\r\n(0x0004) Printable: **TRUE**"));
    EXPECT_FALSE(IsModified());
}

TEST_F(NodeTexts, ClassFollowsFromPlaceAndDictionary)
{
    const QByteArray plain = Ref(pdf.AddStream("", ""));
    const QByteArray form = Ref(pdf.AddStream("/Subtype /Form /BBox [0 0 1 1] /Matrix [1 0 0 1 0 0]", ""));
    // One plain stream stands under many keys, so where its class differs, the place decides. /Low
    // has its type in lower case and is a mere dictionary, whose /Rect stays an array, while the
    // /BleedBox of a real page is a rectangle even when empty.
    Open("/Annots [<< /Rect [0 0 1 1] /F 4 /AP << /N " + plain + " /D << /On " + plain + " >> >> >>]"
         + " /Low << /Type /catalog /Rect [] /AP << /N " + plain + " >> /Thumb " + plain + " /Contents " + form + " >>"
         + " /Page << /Type /Page /BleedBox [] /Contents [" + form + "] >>" + " /XObject << /Form " + form + " /PS "
         + plain + " >> /Pattern << /P " + plain + " >> /CharProcs << /a " + plain + " >> /Thumb [" + plain + "]");

    const std::pair<const char*, const char*> cases[] = {
        {"Annots/[0]", "Annotation"},
        {"Annots/[0]/Rect", "Rectangle"},
        {"Annots/[0]/F", "AnnotFlags"},
        {"Annots/[0]/AP/N", "XObject"},
        {"Annots/[0]/AP/D/On", "XObject"},
        {"Low", "Dictionary"},
        {"Low/Rect", "Array"},
        {"Low/AP/N", "Stream"},
        {"Low/Thumb", "Stream"},
        {"Low/Contents", "Contents"},
        {"Page/BleedBox", "Rectangle"},
        {"Page/Contents", "Content Array"},
        {"Page/Contents/[0]", "Contents"},
        {"XObject/Form", "XObject"},
        {"XObject/Form/BBox", "Rectangle"},
        {"XObject/Form/Matrix", "Matrix"},
        {"XObject/PS", "Stream"},
        {"Pattern/P", "Pattern"},
        {"CharProcs/a", "CharProc"},
        {"Thumb/[0]", "Thumbnail"},
    };
    for (const auto& [path, className] : cases)
        EXPECT_EQ(At(path).GetNodeClassName(), className) << path;
}

TEST_F(NodeTexts, CapabilitiesNeedBothNodeAndPermission)
{
    Open("/I 1 /Parent << >> /Annots [<< /Rect [0 0 1 1 5] >>] /Contents "
         + Ref(pdf.AddStream("/Matrix [1 0 0 1 0 0]", "")));
    // Sets the global mask before asking the node, then packs the eight answers into one number in
    // the order of the array: bit 0 for adding, 1 for modifying, 2 for deleting, up to 7 for
    // copying.
    const auto allowed = [&](const char* path, Capabilities permissions) {
        g_allowMask = permissions;
        const CPDFNodeCos& node = At(path);
        const bool can[] = {node.CanAdd(),      node.CanModify(),    node.CanDelete(), node.CanDraw(),
                            node.CanNavigate(), node.CanHighlight(), node.CanPaste(),  node.CanCopy()};
        Capabilities mask = 0;
        for (std::size_t bit = 0; bit < std::size(can); ++bit)
            mask |= can[bit] ? 1U << bit : 0;
        return mask;
    };

    // Path, permissions, result. Annots can do 0xC7; when 0xF8 withholds the lowest three bits,
    // 0xC0 is left. A rectangle needs its four numbers, so [3] can be modified and copied, 0x82,
    // while the surplus [4] can be deleted too, 0x86.
    const std::tuple<const char*, Capabilities, Capabilities> cases[] = {
        {"Annots", 0xFF, 0xC7},
        {"Annots", 0xF8, 0xC0},
        {"Annots/[0]", 0xFF, 0xF7},
        {"Annots/[0]", NODE_ALLOW_ALL, 0xE7},
        {"Annots/[0]/Rect", 0xFF, 0xC4},
        {"Annots/[0]/Rect/[3]", 0xFF, 0x82},
        {"Annots/[0]/Rect/[4]", 0xFF, 0x86},
        {"I", NODE_ALLOW_ALL, 0xE6},
        {"Parent", NODE_ALLOW_ALL, 0xE0},
        {"Contents", NODE_ALLOW_ALL | 0xFF, 0xEE},
        {"Contents/Length", 0xFF, 0x80},
        {"Contents/Matrix/[5]", 0xFF, 0x02},
    };
    for (const auto& [path, permissions, expected] : cases)
        EXPECT_EQ(allowed(path, permissions), expected) << path << " with " << permissions;
}
