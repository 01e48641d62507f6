/*
 * Implements the calls by which plug-ins read page and form content, and binds them to their table
 * entries. The functions unwrap a reference, ask the Element or Content behind it, and report a
 * bad argument by throwing an error code. Content from the two acquire calls and elements from
 * CreateForm belong to the plug-in until it releases them; elements and inner content reached from
 * these end with their owner. A text element is shown as having exactly one run.
 */
#include "host/content/content_tables.h"

#include "host/content/content.h"
#include "host/content/content_cache.h"
#include "host/content/object_facts.h"
#include "host/content/painter.h"
#include "host/content/state_table.h"
#include "host/core/kernel.h"
#include "host/pdf/boxes.h"
#include "host/pdf/handles.h"
#include "host/pdf/page.h"

namespace host {
namespace {

ContentRef AcquirePageContent(PageRef pageRef, ExtensionId extension)
{
    Kernel::Current().CheckExtension(extension);
    const Page& page = Unwrap<Page>(pageRef);
    return new Content(ContentCache::Of(page.GetDocument()).OfPage(page), std::make_unique<State>(State::Initial()));
}

void SetPageContent(PageRef page, ExtensionId extension)
{
    Kernel::Current().CheckExtension(extension);
    Unwrap<Page>(page).GetDocument().Refresh();
}

ElementRef CreateForm(CosObj stream, CosObj resources, const FixedMatrix& matrix)
{
    const ObjPtr object = FromHandle(stream);
    if (!pdf_is_stream(Context(), object.get()))
        throw ErrorOfCode(ErrorCode::WrongType);
    // A handle that does not lead to a dictionary means that the form's own Resources entry is
    // used. A dictionary that is given must come from the stream's document, because
    // AcquireFormContent looks up only that one.
    if (!pdf_is_dict(Context(), FromHandle(resources).get()))
        resources = Resources(Document::Of(stream), nullptr).HandleOf(Entry(object.get(), "Resources"));
    else if (&Document::Of(resources) != &Document::Of(stream))
        throw ErrorOfCode(ErrorCode::BadParameter);
    return new LooseElement(FormItem({{stream}, {resources}}, object.get(), ToQt(matrix), State()));
}

ContentRef AcquireFormContent(ElementRef formRef)
{
    const Element& element = Unwrap<Element>(formRef);
    const Form& form = element.As<Form>();
    // The element's full state is what the form inherits. Parsing needs its text parameters, so it
    // is moved into the Content only afterwards.
    auto inherited = std::make_unique<State>(element.FullState());
    auto parsed = ContentCache::Of(Document::Of(form.stream.object)).OfForm(form, inherited->Text());
    return new Content(std::move(parsed), std::move(inherited));
}

void ReleaseContent(ContentRef content)
{
    // Only for content from an acquire call: an element deletes its inner content itself. Null
    // does nothing.
    delete static_cast<Content*>(content);
}

void ReleaseElement(ElementRef element)
{
    // Only for elements from CreateForm. The others live inside the vector of their Content and
    // were never allocated singly.
    delete static_cast<LooseElement*>(element);
}

std::int32_t ElementCount(ContentRef content)
{
    return static_cast<std::int32_t>(Unwrap<Content>(content).Elements().size());
}

ElementRef ElementAt(ContentRef content, std::int32_t index)
{
    const auto elements = Unwrap<Content>(content).Elements();
    if (index < 0 || index >= std::ssize(elements))
        throw ErrorOfCode(ErrorCode::BadParameter);
    // The vector is not changed after construction, so the pointer holds as long as the content.
    return &elements[index];
}

ElementType TypeOf(ElementRef element)
{
    return Unwrap<Element>(element).Type();
}

FixedRect BoxOf(ElementRef element)
{
    return Unwrap<Element>(element).Box();
}

FixedMatrix MatrixOfElement(ElementRef element)
{
    return Unwrap<Element>(element).GetItem().matrix;
}

GraphicsState GraphicsStateOf(ElementRef element)
{
    return Unwrap<Element>(element).FullState().ToGraphicsState();
}

ContentRef InnerContent(ElementRef section)
{
    // Stays with the element, which returns the same content on every call. Throws when the
    // element holds no items.
    return &Unwrap<Element>(section).Inner();
}

const TextRun& RunOf(ElementRef text, std::int32_t run)
{
    // The run is checked before the type: run 1 of a path gives BadParameter, and run 0 gives
    // WrongType.
    if (run != 0)
        throw ErrorOfCode(ErrorCode::BadParameter);
    return *Unwrap<Element>(text).As<std::unique_ptr<const TextRun>>();
}

/// The element, once it is known to be a text with that run.
const Element& TextWithRun(ElementRef text, std::int32_t run)
{
    // Called for its two checks alone; they throw, and the result is not needed.
    RunOf(text, run);
    return Unwrap<Element>(text);
}

std::int32_t RunCount(ElementRef text)
{
    return TypeOf(text) == ElementType::Text ? 1 : throw ErrorOfCode(ErrorCode::WrongType);
}

std::int32_t RunCharCount(ElementRef text, std::int32_t run)
{
    return RunOf(text, run).charCount;
}

FixedRect RunBox(ElementRef text, std::int32_t run)
{
    // With one run per text, the run's box, like its state, is that of the whole element.
    return TextWithRun(text, run).GetItem().box;
}

GraphicsState RunGraphicsState(ElementRef text, std::int32_t run)
{
    return TextWithRun(text, run).FullState().ToGraphicsState();
}

TextState RunTextState(ElementRef text, std::int32_t run)
{
    return TextWithRun(text, run).FullState().ToTextState();
}

ContentFont RunFont(ElementRef text, std::int32_t run)
{
    // The font may be an inherited one, which the item's own state alone would not show.
    return {TextWithRun(text, run).FullState().Text().font->object};
}

FixedMatrix TextMatrix(ElementRef text)
{
    // Asking for run 0 limits this to texts; MatrixOfElement takes any element.
    return TextWithRun(text, 0).GetItem().matrix;
}

std::string_view RunBytes(ElementRef text, std::int32_t run)
{
    // A view into the run and not a copy, so it must not be used after the content is released.
    return RunOf(text, run).bytes;
}

PaintOps PathPaintOps(ElementRef path)
{
    return Unwrap<Element>(path).As<Path>().paintOps;
}

const Image& ImageOf(ElementRef image)
{
    return *Unwrap<Element>(image).As<std::unique_ptr<const Image>>();
}

ImageAttributes AttributesOf(ElementRef image)
{
    return ImageOf(image).attributes;
}

bool ImageIsXObject(ElementRef image)
{
    // Only an image kept as a reference counts; the dictionary of an inline image is a direct
    // object.
    return pdf_is_indirect(Context(), ImageOf(image).object.get());
}

CosObj CosObjOfImage(ElementRef image)
{
    return ToHandle(Document::Of(ImageOf(image).doc), ImageOf(image).object.get());
}

CosObj CosObjOfForm(ElementRef form)
{
    return Unwrap<Element>(form).As<Form>().stream.object;
}

CosObj CosObjOfShading(ElementRef shading)
{
    return Unwrap<Element>(shading).As<Shading>().object;
}

} // namespace

void BindContent(Tables& tables)
{
    tables.Bind<AcquirePageContent>(PagePDEContent::Acquire);
    tables.Bind<ReleaseContent>(PagePDEContent::Release);
    tables.Bind<SetPageContent>(PagePDEContent::Set);

    tables.Bind<CreateForm>(PDFEditWrite::CreateForm);
    tables.Bind<AcquireFormContent>(PDFEditWrite::AcquireFormContent);

    tables.Bind<ElementCount>(PDFEditRead::ElementCount);
    tables.Bind<ElementAt>(PDFEditRead::ElementAt);
    tables.Bind<ReleaseContent>(PDFEditRead::ReleaseContent);
    tables.Bind<ReleaseElement>(PDFEditRead::ReleaseElement);
    tables.Bind<TypeOf>(PDFEditRead::TypeOf);
    tables.Bind<BoxOf>(PDFEditRead::BoxOf);
    tables.Bind<MatrixOfElement>(PDFEditRead::MatrixOf);
    tables.Bind<GraphicsStateOf>(PDFEditRead::GraphicsStateOf);
    // Containers and groups both hold Items, so one function serves both entries.
    tables.Bind<InnerContent>(PDFEditRead::ContainerContent);
    tables.Bind<InnerContent>(PDFEditRead::GroupContent);

    tables.Bind<RunCount>(PDFEditRead::RunCount);
    tables.Bind<RunCharCount>(PDFEditRead::RunCharCount);
    tables.Bind<RunBox>(PDFEditRead::RunBox);
    tables.Bind<RunGraphicsState>(PDFEditRead::RunGraphicsState);
    tables.Bind<RunTextState>(PDFEditRead::RunTextState);
    tables.Bind<RunFont>(PDFEditRead::RunFont);
    tables.Bind<TextMatrix>(PDFEditRead::TextMatrix);
    tables.Bind<RunBytes>(PDFEditRead::RunBytes);

    tables.Bind<PathPaintOps>(PDFEditRead::PathPaintOps);
    tables.Bind<AttributesOf>(PDFEditRead::AttributesOfImage);
    tables.Bind<ImageIsXObject>(PDFEditRead::ImageIsXObject);
    tables.Bind<CosObjOfImage>(PDFEditRead::CosObjOfImage);
    tables.Bind<CosObjOfForm>(PDFEditRead::CosObjOfForm);
    tables.Bind<CosObjOfShading>(PDFEditRead::CosObjOfShading);

    BindStateViews(tables);
}

} // namespace host
