/*
 * Builds small PDFs whose pages draw form XObjects and checks the parsed elements. Each test adds
 * objects to the builder, opens a page and walks the element tree with At, entering a form through
 * Inside. Outlines expose boxes and nesting, while Identity tells whether two routes reached one
 * parse. The later tests edit, close or reset the document and compare what was acquired earlier
 * with what is acquired afterwards.
 */
#include "content_fixture.h"
#include "host/core/files.h"

using namespace PDFEditRead;

namespace {

using Forms = ContentTest;

HeldContent Inside(ElementRef form)
{
    // The holder keeps the form's content for as long as the caller keeps the result. In a nested
    // call the outer form's holder is a temporary that dies with the full expression, so the inner
    // content has to stand by itself.
    return HeldContent(PDFEditWrite::AcquireFormContent(form));
}

/// Two elements come from one parse exactly when they hand out the same bytes.
const void* Identity(const HeldContent& content)
{
    // Compares addresses, not text, so equal strings from two parses still differ. Element 0 must
    // be a text element, which is why the contents compared here begin by showing text.
    return RunBytes(At(content.get(), 0), 0).data();
}

TEST_F(Forms, HaveTheirOwnSpaceAndTheResourcesOfTheirDrawerWhenTheyLackAny)
{
    const int image = pdf.AddStream("/Subtype /Image", "");
    // Has no /Resources, so its names resolve in whatever draws it: the page knows /I but not /S,
    // and the owner form knows /S but not /I.
    const int bare = AddForm("/I Do /S sh", "/Matrix [2 0 0 2 1 1]");
    const int owner =
        AddForm("/I Do /B Do", "/Resources << /XObject << /B " + Ref(bare) + " >> /Shading << /S << >> >> >>");
    const ContentRef content = Parse("1 0 0 1 10 20 cm /B Do /O Do",
                                     "/XObject << /I " + Ref(image) + " /B " + Ref(bare) + " /O " + Ref(owner) + " >>");
    // Drawn from the page, the 100-unit box is doubled, moved by 1 and then by (10, 20), which
    // gives 11 21 211 221. Children are measured in the form's own space, so the image is the
    // plain unit square. An operator whose name is not found leaves no element.
    EXPECT_EQ(Outline(content), "form(11 21 211 221){image(0 0 1 1)}"
                                " form(10 20 110 120){form(1 1 201 201){shading(0 0 100 100)}}");
    // The element's matrix is the one in force at Do; the form's own /Matrix is not part of it,
    // though it does shape the box.
    EXPECT_EQ(Text(MatrixOf(At(content, 0))), "1 0 0 1 10 20");
    EXPECT_TRUE(Cos::Equal(CosObjOfForm(At(content, 0)), Object(bare)));
}

TEST_F(Forms, InheritTheStateOfEachPlaceThatDrawsThem)
{
    // Sets no width, font or colour space itself. The three operands of sc therefore make sense
    // only in the space the drawing place left behind.
    const int inner = AddForm("10 10 10 10 re S /M BMC .5 .5 .5 sc BT (i) Tj ET EMC");
    const int outer = AddForm("/In Do");
    const ContentRef content =
        Parse("/F 10 Tf 2 w 1 0 0 RG /Out Do /F 100 Tf 8 w 0 0 1 RG 0 0 0 rg /Out Do",
              "/Font << /F " + kHelvetica + " >> /XObject << /In " + Ref(inner) + " /Out " + Ref(outer) + " >>");
    const HeldContent first = Inside(At(Inside(At(content, 0)).get(), 0));
    const HeldContent second = Inside(At(Inside(At(content, 1)).get(), 0));

    // The stroke widens the 10 to 20 square by half the line width: 2 gives 9 to 21, and 8 gives 6
    // to 24 below. The text box grows tenfold with the font size.
    EXPECT_EQ(Outline(first.get()), "path(9 9 21 21) marked{text(0 -2.07 2.22 7.18)}");
    EXPECT_EQ(Outline(second.get()), "path(6 6 24 24) marked{text(0 -20.7 22.2 71.8)}");
    EXPECT_EQ(GraphicsStateOf(At(first.get(), 0)).stroke.components[0], kFixedOne);
    EXPECT_EQ(GraphicsStateOf(At(second.get(), 0)).stroke.components[2], kFixedOne);

    const ElementRef text = At(ContainerContent(At(second.get(), 1)), 0);
    // DeviceRGB comes from the page's rg, passed down through two forms; sc replaced just the
    // components.
    EXPECT_EQ(Core::AtomText(RunGraphicsState(text, 0).fill.colorSpace.family), "DeviceRGB");
    EXPECT_EQ(RunGraphicsState(text, 0).fill.components[1], kFixedOne / 2);
    EXPECT_EQ(RunTextState(text, 0).fontSize, FixedFromInt(100));
    EXPECT_EQ(Cos::TypeOf(RunFont(text, 0).object), CosType::Dict);
}

TEST_F(Forms, AreParsedOnceHoweverTheyAreReached)
{
    // The number is reserved first because the form's resources must name the form itself.
    const int form = pdf.Reserve();
    const QByteArray resources = "/XObject << /X " + Ref(form) + " >> /Font << /F " + kHelvetica + " >>";
    pdf.SetStream(form, "/Subtype /Form /BBox [0 0 9 9] /Resources << " + resources + " >>",
                  "q /F 5 Tf (a) Tj Q 3 w /X Do");
    const ContentRef content = Parse("/X Do 1 0 0 rg 7 w /F 30 Tf /X Do", resources);

    const HeldContent first = Inside(At(content, 0));
    // Fill colour, line width and font differ between the two Do operators, yet one parse serves
    // both. The next check follows the form into itself, which ends because content is acquired a
    // level at a time.
    EXPECT_EQ(Identity(Inside(At(content, 1))), Identity(first));
    EXPECT_EQ(Identity(Inside(At(first.get(), 1))), Identity(first));

    const FixedMatrix matrix{.h = FixedFromInt(50)};
    const CosObj ownResources = Cos::DictGet(Cos::StreamDict(Object(form)), Core::AtomFromString("Resources"));
    // Tries the form's own resources and a null object; both must lead to the parse already made
    // from the page.
    for (const CosObj given : {ownResources, CosObj{}}) {
        const ElementRef loose = PDFEditWrite::CreateForm(Object(form), given, matrix);
        EXPECT_EQ(Text(BoxOf(loose)), "50 0 59 9");
        const HeldContent appearance = Inside(loose);
        // Released before the content is read, so the content may not depend on the loose element.
        ReleaseElement(loose);
        EXPECT_EQ(Identity(appearance), Identity(first));
    }
}

TEST_F(Forms, AChangeIsSeenWhileWhatWasAcquiredStaysReadable)
{
    const int form = AddForm({});
    const ContentRef content =
        Parse("BT (a) Tj ET /X Do BI /W 1 /H 1 /IM true ID x EI", "/XObject << /X " + Ref(form) + " >>");
    // Nothing has changed yet, so acquiring the page again gives the same parse.
    EXPECT_EQ(Identity(AcquireFirstPage()), Identity(page));

    const CosObj box = Cos::DictGet(Cos::StreamDict(Object(form)), Core::AtomFromString("BBox"));
    // Index 2 is the right edge of the BBox. A fresh acquisition shows 40, while the content
    // acquired earlier still answers 100 below.
    Cos::ArrayPut(box, 2, Cos::NewInteger(document->CosRef(), Placement::Direct, 40));
    EXPECT_EQ(Text(BoxOf(At(AcquireFirstPage().get(), 1))), "0 0 40 100");

    bareHost.Close(*document);
    EXPECT_EQ(Text(BoxOf(At(content, 1))), "0 0 100 100");
    EXPECT_EQ(RunBytes(At(content, 0), 0), "a");
    // Boxes and bytes were kept with the content, but entering a form or naming an image's object
    // needs the closed document, so these raise.
    EXPECT_EQ(RaisedBy([&] { Inside(At(content, 1)); }), ErrorCode::StaleHandle);
    EXPECT_EQ(RaisedBy([&] { CosObjOfImage(At(content, 2)); }), ErrorCode::StaleHandle);
}

using PageContent = ContentTest;

TEST_F(PageContent, SettingItDrawsThePageAnewAndWritesNothing)
{
    const std::string stream = "BT (a) Tj ET";
    const int pageObject = pdf.AddPage(QByteArray::fromStdString(stream));
    Open();
    // Taken before Set, so the comparison below shows that the revision advanced although the
    // document stays unmodified.
    const std::uint64_t revision = document->Revision();
    const PageRef first = PDModel::AcquirePage(document->Ref(), 0);
    PagePDEContent::Set(first, bareHost.GetKernel().NewExtension());

    EXPECT_GT(document->Revision(), revision);
    EXPECT_NE(Identity(AcquireFirstPage()), Identity(page)) << "parsed anew";
    EXPECT_FALSE(document->IsModified());
    const CosObj contents = Cos::DictGet(Object(pageObject), Core::AtomFromString("Contents"));
    // Stored mode reads the bytes as they lie in the file, and the pointer takes over the opened
    // stream.
    const std::unique_ptr<host::ReadStream> stored(
        static_cast<host::ReadStream*>(Cos::OpenStream(contents, StreamMode::Stored)));
    EXPECT_EQ(stored->ReadAll(), stream);
    PDModel::ReleasePage(first);
}

} // namespace
