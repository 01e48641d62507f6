/*
 * Parses page content that a test writes as bytes, and turns its elements into short strings to
 * compare. Parse adds a page and goes through Open, which opens the built file and keeps the first
 * page's content in `page`. The ContentRef they answer is borrowed from there, and lasts until the
 * next Parse or Open.
 */
#include "content_fixture.h"

namespace {

std::string Joined(std::initializer_list<Fixed> numbers)
{
    QStringList texts;
    // Adding 0.0 makes a negative zero plain: -0.001 rounds to -0, which could print with its
    // sign.
    for (const Fixed number : numbers)
        texts += QString::number(std::round(host::FixedToFloat(number) * 100) / 100 + 0.0);
    return texts.join(' ').toStdString();
}

// Recurses by way of the global Outline, which this one would hide without the `::`.
std::string Outline(ElementRef element)
{
    const std::string box = '(' + Text(PDFEditRead::BoxOf(element)) + ')';
    switch (PDFEditRead::TypeOf(element)) {
    case ElementType::Text: return "text" + box;
    case ElementType::Path: return "path" + box;
    case ElementType::Image: return "image" + box;
    case ElementType::Shading: return "shading" + box;
    case ElementType::Container: return "marked{" + ::Outline(PDFEditRead::ContainerContent(element)) + '}';
    case ElementType::Group: return "group{" + ::Outline(PDFEditRead::GroupContent(element)) + '}';
    case ElementType::Form:
        // Form content is acquired, so the temporary holder releases it once its text is made.
        return "form" + box + '{' + ::Outline(HeldContent(PDFEditWrite::AcquireFormContent(element)).get()) + '}';
    }
    return {};
}

} // namespace

ContentRef ContentTest::Parse(const QByteArray& content, const QByteArray& resources)
{
    // Put back after opening, so that the next Parse adds its page as the first again; objects
    // added earlier stay.
    PdfBuilder objects = pdf;
    pdf.AddPage(content, "/Resources << " + resources + " >>");
    const ContentRef parsed = Open();
    pdf = std::move(objects);
    return parsed;
}

ContentRef ContentTest::Open()
{
    if (document != nullptr)
        bareHost.Close(*document);
    document = &bareHost.OpenBytes(pdf.Build());
    page = AcquireFirstPage();
    return page.get();
}

HeldContent ContentTest::AcquireFirstPage()
{
    const PageRef first = PDModel::AcquirePage(document->Ref(), 0);
    HeldContent content(PagePDEContent::Acquire(first, bareHost.GetKernel().NewExtension()));
    PDModel::ReleasePage(first);
    return content;
}

int ContentTest::AddForm(const QByteArray& content, const QByteArray& entries)
{
    return pdf.AddStream("/Subtype /Form /BBox [0 0 100 100] " + entries, content);
}

std::string Text(const FixedRect& box)
{
    return Joined({box.left, box.bottom, box.right, box.top});
}

std::string Text(const FixedMatrix& matrix)
{
    return Joined({matrix.a, matrix.b, matrix.c, matrix.d, matrix.h, matrix.v});
}

std::string Outline(ContentRef content)
{
    std::string outline;
    for (int i = 0; i < PDFEditRead::ElementCount(content); ++i)
        outline += (i > 0 ? " " : "") + Outline(At(content, i));
    return outline;
}

ErrorCode RaisedBy(const std::function<void()>& body)
{
    const auto error = host::Attempt(body);
    return error ? error->Code() : ErrorCode::None;
}
