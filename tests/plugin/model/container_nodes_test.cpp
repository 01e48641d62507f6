/*
 * Changes PDF objects behind the tree's back and checks what the nodes make of it. A test opens a
 * document from a few entries, finds nodes by path, alters the objects, and usually calls
 * BuildChildren before it compares the rows. Until that call the tree may be out of date, which is
 * what FindStaleNode reports. Whether a node was kept or replaced is told by pointers that turn
 * null when their node is deleted.
 */
#include "node_test.h"
#include "plugin/model/container_nodes.h"

#include <QSignalSpy>

using testing::ElementsAre;
using Status = StaleCheck::Status;

using ContainerNodes = NodeTest;

TEST_F(ContainerNodes, DictionaryKeepsWhatStillMatches)
{
    Open("/D << /A 1 /B 2 /C 3 /Open << /X 1 >> /Shut << /X 1 >> >>");
    CPDFNodeCos& dict = At("D");
    EXPECT_TRUE(Rows(dict).empty()); // The placeholder has no row, only the arrow.
    EXPECT_EQ(dict.GetTreeItem()->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    const NodePtr<CPDFNodeCos> kept = &At("D/A");
    const NodePtr<CPDFNodeCos> replaced = &At("D/B");
    // One dictionary is expanded and the other only has its children built, which decides below
    // whether a refresh reaches into them.
    At("D/Open").Expand();
    At("D/Shut").BuildChildren();

    // A stays an integer, so its node is kept and takes on the new value and the overlay. B
    // becomes a name, and a change of type costs the node its place.
    PutEntry(dict.GetCosObj(), "A", Cos::NewInteger(cosDoc, Placement::Indirect, 10));
    PutEntry(dict.GetCosObj(), "B", Name("b"));
    Cos::DictRemove(dict.GetCosObj(), AtomOf("C"));
    PutEntry(dict.GetCosObj(), "New", Integer(4));
    PutEntry(At("D/Open").GetCosObj(), "X", Integer(2));
    PutEntry(At("D/Shut").GetCosObj(), "X", Integer(2));
    dict.BuildChildren();

    EXPECT_THAT(Rows(dict), ElementsAre("A = (I:Integer) 10", "B = (Name) b", "Open = (Dictionary) 1 Entries",
                                        "Shut = (Dictionary) 1 Entries", "New = (Integer) 4"));
    EXPECT_THAT(Rows(At("D/Open")), ElementsAre("X = (Integer) 2"));
    // A refresh of the parent passes over the closed dictionary, so its row still shows 1 where
    // the object already holds 2.
    EXPECT_THAT(Rows(At("D/Shut")), ElementsAre("X = (Integer) 1"));
    ASSERT_EQ(kept, &At("D/A"));
    EXPECT_EQ(kept->GetOverlay(), NODE_OVERLAY_INDIRECT);
    EXPECT_EQ(replaced, nullptr);

    // With true, nodes are replaced even where they still match.
    dict.BuildChildren(true);
    EXPECT_EQ(kept, nullptr);
}

TEST_F(ContainerNodes, ShiftedElementsGetTheirOwnClassAndChildren)
{
    Open("/A [<< /Type /Page >> << /Old 1 >> << /New 2 >> 3]");
    CPDFNodeCos& array = At("A");
    // Gives the second dictionary a child that would be wrong for the one that moves into its
    // place.
    At("A/[1]").BuildChildren();

    Cos::ArrayRemove(array.GetCosObj(), 0);
    array.BuildChildren();

    EXPECT_THAT(Rows(array),
                ElementsAre("[0] = (Dictionary) 1 Entries", "[1] = (Dictionary) 1 Entries", "[2] = (Integer) 3"));
    EXPECT_EQ(At("A/[1]").GetChild("Old"), nullptr);
    EXPECT_EQ(At("A/[1]/New").GetValueText(), "2");
}

TEST_F(ContainerNodes, LongArrayOfPairsFollowsAShift)
{
    // Names and integers alternate, so removing the first element changes the type at each
    // remaining index: 999 are left, with integers at the even ones.
    Open("/A [" + QByteArray("/n 1 ").repeated(500) + "]");
    CPDFNodeCos& array = At("A");
    array.Expand();

    Cos::ArrayRemove(array.GetCosObj(), 0);
    array.BuildChildren();

    const QStringList rows = Rows(array);
    ASSERT_EQ(rows.size(), 999);
    for (int i = 0; i < rows.size(); ++i)
        ASSERT_EQ(rows[i], QString(i % 2 == 0 ? "[%1] = (Integer) 1" : "[%1] = (Name) n").arg(i));
}

TEST_F(ContainerNodes, RemovesTheElementAtTheNodesIndex)
{
    Open("/Annots [<< /Rect [0 0 612 0] >>]");
    CPDFNodeCos& rect = At("Annots/[0]/Rect");
    const CPDFNodeCos& second = At("Annots/[0]/Rect/[1]");
    // Removal is refused until the mask allows it.
    EXPECT_FALSE(rect.RemoveChildValue(second));

    g_allowMask = NODE_ALLOW_ALL;
    ASSERT_TRUE(rect.RemoveChildValue(At("Annots/[0]/Rect/[3]")));
    rect.BuildChildren();
    // This changes the array only. The node is taken out by DeleteChild, after which the reference
    // to it must not be used. The node behind it moves up, so 612 goes from [2] to [1] and gets
    // the label of its new place.
    ASSERT_TRUE(rect.RemoveChildValue(second));
    rect.DeleteChild(&second);

    EXPECT_THAT(Rows(rect), ElementsAre("[0] Left = (Integer) 0", "[1] Bottom = (Integer) 612"));
    EXPECT_EQ(Cos::ArrayLength(rect.GetCosObj()), 2);
}

TEST_F(ContainerNodes, RefusedValueLeavesTheOldOne)
{
    Open("/A [1 2] /I 1");
    EXPECT_TRUE(At("A/[1]").ReplaceValue(Integer(5)));
    EXPECT_EQ(Cos::IntegerValue(ElementOf(At("A").GetCosObj(), 1)), 5);
    EXPECT_EQ(Rows(At("A"))[1], "[1] = (Integer) 5");

    // With the entry gone there is nothing left to replace. The call must not add it again, and
    // the node keeps its old text.
    Cos::DictRemove(root->GetCosObj(), AtomOf("I"));
    dialogs.ExpectMessage("could not be stored");
    EXPECT_FALSE(At("I").ReplaceValue(Integer(5)));
    EXPECT_EQ(At("I").GetValueText(), "1");
    EXPECT_TRUE(IsNull(EntryOf(root->GetCosObj(), "I")));
}

TEST_F(ContainerNodes, PlaceholdersFillOnlyAnEmptyContainer)
{
    Open("/Full [1] /Array [] /Dict << >>");
    EXPECT_FALSE(CPDFNodeCos::AddPlaceholders(At("Full").GetCosObj(), 3));
    EXPECT_FALSE(CPDFNodeCos::AddPlaceholders(At("Array").GetCosObj(), CPDFNodeCos::kMaxPlaceholders + 1));
    // Both refusals come before anything is written, so the document does not even count as
    // changed.
    EXPECT_FALSE(IsModified());

    EXPECT_TRUE(CPDFNodeCos::AddPlaceholders(At("Array").GetCosObj(), 3));
    EXPECT_TRUE(CPDFNodeCos::AddPlaceholders(At("Dict").GetCosObj(), 2));
    At("Dict").BuildChildren();
    // The count is read from the array itself and needs no refresh, unlike the rows of the
    // dictionary.
    EXPECT_EQ(At("Array").GetShortValue(), "3 Entries");
    EXPECT_THAT(Rows(At("Dict")), ElementsAre("Placeholder0 = (Null) NULL", "Placeholder1 = (Null) NULL"));
}

TEST_F(ContainerNodes, CyclesEndInAMarkerThatCanBeSelected)
{
    // The numbers are reserved first, because each object has to name itself in its own content.
    const int array = pdf.Reserve();
    const int stream = pdf.Reserve();
    pdf.Set(array, "[" + Ref(array) + "]");
    pdf.SetStream(stream, "/Self " + Ref(stream), "");
    Open("/A " + Ref(array) + " /S " + Ref(stream) + " /Parent << /X 1 >>");

    // The last one is no real cycle: the key Parent is enough to get the marker. Building twice
    // shows that a refresh adds no second one.
    for (const char* const path : {"A/[0]", "S/Self", "Parent"}) {
        CPDFNodeCos& node = At(path);
        node.BuildChildren();
        node.BuildChildren();
        EXPECT_THAT(Rows(node), ElementsAre("Reference to Ancestor Object")) << path;
        EXPECT_EQ(node.GetChildAt(0)->FindStaleNode().status, Status::Valid) << path;
    }
}

TEST_F(ContainerNodes, HighestMismatchIsTheStaleNode)
{
    const int doomed = pdf.Add("<< /X 1 >>");
    Open("/D << /A [1 2] /I 1 >> /Gone [" + Ref(doomed) + "]");
    CPDFNodeCos& element = At("D/A/[1]");
    CPDFNodeCos& belowDoomed = At("Gone/[0]/X");

    // Under a key, another integer still matches, and the node reads the new value. In an array
    // the same change makes the element's node stale, as the next step shows.
    PutEntry(At("D").GetCosObj(), "I", Integer(9));
    EXPECT_EQ(At("D/I").FindStaleNode().status, Status::Valid);
    EXPECT_EQ(At("D/I").GetValueText(), "9");

    Cos::ArrayPut(At("D/A").GetCosObj(), 1, Integer(9));
    EXPECT_EQ(element.FindStaleNode().node, &element);
    // The element is still stale, but now its ancestor is too, and the higher of the two is
    // reported.
    PutEntry(root->GetCosObj(), "D", Name("other"));
    EXPECT_EQ(element.FindStaleNode().node, &At("D"));

    // The array still refers to the destroyed object, which reads as null from here on.
    Cos::Destroy(Object(doomed));
    EXPECT_EQ(belowDoomed.FindStaleNode().node, &At("Gone/[0]"));
    EXPECT_EQ(At("Gone").GetValueText(), "\r\n[0] = NULL");
    At("Gone").BuildChildren();
    EXPECT_THAT(Rows(At("Gone")), ElementsAre("[0] = (I:Null) NULL"));

    // A node without a parent has nothing to be checked against.
    EXPECT_EQ(CreateNode(cosDoc, Integer(1), nullptr, "Temp")->FindStaleNode().status, Status::Unverifiable);
}

TEST_F(ContainerNodes, DeletingTheCurrentNodeSignalsNothing)
{
    Open("/D << /A << /X 1 >> /B 2 >>");
    tree->show();
    const std::function<void()> deletions[] = {
        [&] { At("D").BuildChildren(true); },
        [&] { At("D").DeleteChild(&At("D/A")); },
    };
    for (const auto& deletion : deletions) {
        const NodePtr<CPDFNodeCos> selected = &At("D/A/X");
        ASSERT_TRUE(selected->Select());
        EXPECT_TRUE(At("D/A").IsExpanded());
        // The spies are set up after the selection, so that they count only what the deletion
        // itself signals.
        const QSignalSpy current(tree.get(), &QTreeWidget::currentItemChanged);
        const QSignalSpy selection(tree.get(), &QTreeWidget::itemSelectionChanged);

        deletion();

        EXPECT_EQ(selected, nullptr);
        EXPECT_EQ(current.size() + selection.size(), 0);
        // The current item passes to the nearest ancestor that is left.
        EXPECT_EQ(CPDFNodeCos::FromItem(tree->currentItem()), &At("D"));
    }
    root.reset();
    EXPECT_EQ(tree->topLevelItemCount(), 0);
}

TEST_F(ContainerNodes, NodesOutliveTheWidget)
{
    Open("/D << /X 1 >>");
    At("D/X").Select();

    // The widget takes its items with it, so the nodes have to do without them from here on.
    tree.reset();

    EXPECT_FALSE(At("D/X").Select());
    EXPECT_TRUE(root->BuildChildren(true));
    EXPECT_EQ(At("D/X").GetValueText(), "1");
}

TEST_F(ContainerNodes, NestingThousandsDeepCostsNoStack)
{
    constexpr int kDepth = 5000;
    int inner = pdf.Add("7");
    for (int i = 0; i < kDepth; ++i)
        inner = pdf.Add("[" + Ref(inner) + "]");
    Open("/A " + Ref(inner));

    // There are as many steps as arrays: the entry A is the outermost one, and the last step leads
    // to the 7.
    const NodePtr<CPDFNodeCos> deepest = &At("A" + QString("/[0]").repeated(kDepth));
    EXPECT_EQ(deepest->FindStaleNode().status, Status::Valid);
    EXPECT_EQ(deepest->GetValueText(), "7");

    // Deleting the chain node within node would take a stack frame for each of the 5000 levels.
    root->BuildChildren(true);
    EXPECT_EQ(deepest, nullptr);
}

// A few kilobytes of an object stream hold millions of elements. The tree shows the first ones, and says how many
// it leaves out.
TEST_F(ContainerNodes, MillionsOfEntriesAreCutAndCounted)
{
    constexpr int kShown = CPDFNodeContainer::kMaxShownEntries;
    constexpr int kElements = 2'000'000;
    const int array = pdf.AddCompressed("[" + QByteArray("0 ").repeated(kElements) + "]");
    QByteArray entries;
    for (int i = 0; i < kShown + 2; ++i)
        entries += "/K" + QByteArray::number(i) + " 1 ";
    const int dict = pdf.AddCompressed("<< " + entries + ">>");
    Open("/A " + Ref(array) + " /D " + Ref(dict));
    ASSERT_LT(pdf.Build().size(), 500'000);

    CPDFNodeCos& node = At("A");
    node.Expand();
    // The marker is a child of its own, placed last at index kShown. It counts what is left out:
    // 2000000 - 100000 = 1900000.
    ASSERT_EQ(node.GetChildCount(), kShown + 1);
    EXPECT_EQ(Rows(node).back(), "1900000 More Entries Not Shown");
    EXPECT_EQ(Rows(node)[kShown - 1], "[99999] = (Integer) 0");
    EXPECT_EQ(node.GetShortValue(), "2000000 Entries");
    EXPECT_TRUE(node.GetInfoText().endsWith("\n    [99999] = (Integer) 0\r\n    1900000 More Entries Not Shown"));
    EXPECT_NE(node.FindChild("[99999]"), nullptr);
    // Elements past the limit have no node, so a search by name can't find them either.
    EXPECT_EQ(node.FindChild("[100000]"), nullptr);
    EXPECT_EQ(node.GetChildAt(kShown)->GetInfoText(), "The tree shows the first 100000 of the 2000000 entries.");

    // The marker follows the count, and goes when all fit.
    Cos::ArrayRemove(node.GetCosObj(), 0);
    node.BuildChildren();
    EXPECT_EQ(node.GetChildCount(), kShown + 1);
    EXPECT_EQ(Rows(node).back(), "1899999 More Entries Not Shown");

    CPDFNodeCos& keyed = At("D");
    keyed.Expand();
    ASSERT_EQ(keyed.GetChildCount(), kShown + 1);
    EXPECT_EQ(Rows(keyed).back(), "2 More Entries Not Shown");
    g_allowMask = NODE_ALLOW_ALL;
    // The marker stands for no single entry, so there is nothing to remove even when everything is
    // allowed.
    EXPECT_FALSE(keyed.RemoveChildValue(*keyed.GetChildAt(kShown)));
    // Two entries fewer leave exactly 100000, which fit without a marker.
    Cos::DictRemove(keyed.GetCosObj(), AtomOf("K0"));
    Cos::DictRemove(keyed.GetCosObj(), AtomOf("K1"));
    keyed.BuildChildren();
    EXPECT_EQ(keyed.GetChildCount(), kShown);
    EXPECT_TRUE(Rows(keyed).back().endsWith(" = (Integer) 1"));
}
