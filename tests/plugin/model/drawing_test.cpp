#include "node_test.h"
#include "plugin/model/node_renderer.h"
#include "plugin/model/xobject_nodes.h"

namespace {

using enum Rendering::Status;

const QByteArray kRedAndBlue = "/Subtype /Image /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /ASCIIHexDecode ";
const QByteArray kRedAndBlueData = "FF0000 0000FF>";

class Drawing : public NodeTest {
protected:
    Rendering Render(const QString& path, double zoom = 1.0) { return RenderNode(At(path), zoom, Qt::white); }
};

} // namespace

TEST_F(Drawing, FormIsDrawnUprightFromTheCornerOfItsBox)
{
    const QByteArray upperLeftRed = "1 0 0 rg 50 100 100 50 re f";
    const int turned = pdf.AddStream("/Subtype /Form /BBox [250 150 50 50] /Matrix (wrong)", upperLeftRed);
    Open("/XObject << /A " + Ref(pdf.AddStream("/Subtype /Form /BBox [50 50 250 150]", upperLeftRed)) + " /B "
         + Ref(turned) + " >>");

    for (const char* const path : {"XObject/A", "XObject/B"}) {
        const QImage image = Render(path, 2.0).image;
        ASSERT_EQ(image.size(), QSize(400, 200)) << path;
        EXPECT_EQ(image.pixelColor(198, 98), Qt::red);
        EXPECT_EQ(image.pixelColor(202, 98), Qt::white);
        EXPECT_EQ(image.pixelColor(198, 102), Qt::white);
    }
    EXPECT_EQ(RenderNode(At("XObject/A"), 1.0, Qt::NoBrush).image.pixelColor(150, 75).alpha(), 0);
}

TEST_F(Drawing, SaysWhyThereIsNoPicture)
{
    const std::pair<QByteArray, Rendering::Status> cases[] = {
        {"/Subtype /Form /BBox [0 0 1]", NothingToDraw},
        {"/Subtype /Form /BBox [0 0 /x 1]", NothingToDraw},
        {"/Subtype /Form /BBox 5", NothingToDraw},
        {"/Subtype /Image /Width 0 /Height 0", NothingToDraw},
        {"/Subtype /Form /BBox [0 0 30000 30000]", TooLarge},
        {"/Subtype /Form /BBox [-99999999999 0 99999999999 1]", TooLarge},
        {"/Subtype /Image /Width 40000 /Height 1", TooLarge},
    };
    QByteArray streams;
    for (const auto& [entries, status] : cases)
        streams += Ref(pdf.AddStream(entries, "")) + ' ';
    Open("/XObject [" + streams + "] /Bad " + Ref(pdf.AddStream("/Type /XObject /Subtype /Image /Width (1)", "")));

    for (int index = 0; const auto& [entries, status] : cases)
        EXPECT_EQ(Render(QString("XObject/[%1]").arg(index++)).status, status) << entries.toStdString();
    dialogs.ExpectMessage("Invalid Image XObject");
    EXPECT_EQ(Render("Bad").status, NothingToDraw);
}

TEST_F(Drawing, DrawablesShareResourcesAndLeaveNothingBehind)
{
    const int image = pdf.AddStream(kRedAndBlue + "/Width 2 /Height 1", kRedAndBlueData);
    pdf.AddPage("20 0 0 10 0 0 cm /I Do",
                "/MediaBox [0 0 20 10] /Resources << /XObject << /I " + Ref(image) + " >> >>");
    Open();
    const QString contents = "Pages/Kids/[0]/Contents";

    for (const QImage& picture : {Render(contents).image, Render("Pages/Kids/[0]/Resources/XObject/I", 10.0).image,
                                  RenderNode(*At<CPDFNodeStream>(contents).Clone(), 1.0, Qt::white).image}) {
        ASSERT_EQ(picture.size(), QSize(20, 10));
        EXPECT_EQ(picture.pixelColor(1, 5), Qt::red);
        EXPECT_EQ(picture.pixelColor(18, 5), Qt::blue);
    }
    const NodePtr<CPDFNodeXObject> drawable = At(contents).GetDrawable();
    const int number = Cos::ObjectNumber(drawable->GetCosObj());
    EXPECT_TRUE(drawable->GetChild("Resources")->GetChild("XObject")->GetChild("I")->Shows(Object(image)));
    EXPECT_FALSE(IsModified());

    PutEntry(root->GetCosObj(), "Changed", Integer(1));
    ASSERT_TRUE(bench.Save(doc));
    EXPECT_FALSE(ReadWholeFile(bench.TempPath("test.pdf")).contains("/Form"));

    root.reset();
    EXPECT_EQ(drawable, nullptr);
    EXPECT_TRUE(IsNull(Object(number)));
}

TEST_F(Drawing, GlyphBoxComesFromItsMetrics)
{
    const std::pair<QByteArray, QSize> cases[] = {
        {"500 300 d0", {500, 300}}, {"\n600 0 0 -10 550 700 d1", {550, 700}}, {"500 0 d0", {0, 0}},
        {"500.5 300 d0", {0, 0}},   {"99999999999999999999 1 d0", {0, 0}},    {"", {0, 0}},
    };
    QByteArray procedures;
    for (const auto& [data, size] : cases)
        procedures += Ref(pdf.AddStream("", data)) + ' ';
    Open("/CharProcs [" + procedures + "]");

    for (int index = 0; const auto& [data, size] : cases)
        EXPECT_EQ(Render(QString("CharProcs/[%1]").arg(index++)).image.size(), size) << data.toStdString();
}

TEST_F(Drawing, ChainOfFormsLeadsToTheInnermostNode)
{
    const int inner = pdf.AddStream("/Subtype /Form", "");
    const int other = pdf.AddStream("/Subtype /Form", "");
    const int outer = pdf.AddStream("/Subtype /Form /Resources << /XObject << /In " + Ref(inner) + " >> >>", "");
    Open("/XObject << /Out " + Ref(outer) + " >>");
    const auto follow = [&](std::vector<CosObj> chain) { return At("XObject/Out").FindFormXObjectNode(chain); };

    EXPECT_EQ(follow({Object(outer)}), &At("XObject/Out"));
    const CPDFNodeCos* const innerNode = follow({Object(outer), Object(inner)});
    EXPECT_EQ(innerNode, &At("XObject/Out/Resources/XObject/In"));
    EXPECT_EQ(follow({Object(outer), Object(inner), Object(other)}), innerNode);
    EXPECT_EQ(follow({Object(outer), Object(other)}), nullptr);
    EXPECT_EQ(follow({Object(inner)}), nullptr);
}

TEST_F(Drawing, BitmapFileHasThreeBytesAPixel)
{
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(Qt::red);

    ASSERT_TRUE(SaveBitmapFile(image, bench.TempPath("a.bmp")));
    const QByteArray file = ReadWholeFile(bench.TempPath("a.bmp"));
    EXPECT_EQ(file.size(), 78);
    EXPECT_EQ(file.mid(54, 3).toHex(), "0000ff");
    EXPECT_FALSE(SaveBitmapFile(image, bench.TempPath("missing/a.bmp")));
}

TEST_F(Drawing, EveryKindOfNodeHasItsOwnIcon)
{
    QList<QImage> seen;
    for (int image = NODE_IMAGE_NONE; image <= NODE_IMAGE_ANNOT; ++image) {
        for (const NodeOverlay overlay : {NODE_OVERLAY_NONE, NODE_OVERLAY_INDIRECT}) {
            const QImage icon = NodeIcon(static_cast<NodeImage>(image), overlay).pixmap(16).toImage();
            EXPECT_GT(icon.pixelColor(8, 8).alpha(), 0) << image;
            EXPECT_FALSE(seen.contains(icon)) << image;
            seen << icon;
        }
    }
}
