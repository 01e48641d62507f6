/*
 * Gathers points of a page worth hovering over: the middles of annotations, then those of page
 * elements, then a regular grid that also covers pages with little on them. Elements are followed
 * into containers, groups and forms, with matrices combined on the way so that the points are in
 * page coordinates. Points outside the crop box are dropped at the end.
 */
#include "hover_points.h"

#include "host/pdf/page.h"
#include "plugin/platform/frames.h"
#include "plugin/platform/host_tables.h"
#include "plugin/platform/owned.h"
#include "plugin/util/cos_utils.h"

namespace {

constexpr int kMaxAnnots = 50;
constexpr int kMaxElements = 300;
constexpr int kGridLines = 8;

QPointF MiddleOf(const FixedRect& box)
{
    const auto between = [](Fixed low, Fixed high) { return AcroSupport::FixedToFloat(std::midpoint(low, high)); };
    return {between(box.left, box.right), between(box.bottom, box.top)};
}

/// Containers and forms count as elements too, which bounds the depth.
void AddElements(std::vector<QPointF>& points, ContentRef content, const FixedMatrix& toPage, int& remaining)
{
    // The budget is shared by reference across all levels, so even a form that draws itself comes
    // to an end.
    for (int index = 0; index < PDFEditRead::ElementCount(content) && remaining-- > 0; ++index) {
        const ElementRef element = PDFEditRead::ElementAt(content, index);
        const ElementType type = PDFEditRead::TypeOf(element);
        if (type == ElementType::Container)
            AddElements(points, PDFEditRead::ContainerContent(element), toPage, remaining);
        else if (type == ElementType::Group)
            AddElements(points, PDFEditRead::GroupContent(element), toPage, remaining);
        else
            points.push_back(MiddleOf(AcroSupport::TransformRect(toPage, PDFEditRead::BoxOf(element))));

        if (type == ElementType::Form) {
            // What is inside a form has its own coordinates: the form's matrix and the element's
            // come before the way to the page.
            const FixedMatrix own = AcroSupport::ConcatMatrices(PDFEditRead::MatrixOf(element),
                                                                GetFormMatrix(PDFEditRead::CosObjOfForm(element)));
            const OwnedFormContent inner(PDFEditWrite::AcquireFormContent(element));
            AddElements(points, inner.get(), AcroSupport::ConcatMatrices(toPage, own), remaining);
        }
    }
}

} // namespace

std::vector<QPointF> HoverPoints(host::Page& page)
{
    std::vector<QPointF> points;
    for (int index = 0; index < std::min(PDModel::AnnotCount(&page), kMaxAnnots); ++index) {
        if (const Annot annot = PDModel::AnnotAt(&page, index); PDModel::AnnotIsValid(annot))
            points.push_back(MiddleOf(PDModel::AnnotRect(annot)));
    }

    int remaining = kMaxElements;
    const OwnedPageContent content(PagePDEContent::Acquire(&page, g_extensionID));
    AddElements(points, content.get(), {}, remaining);

    const QRectF box = page.CropBox();
    for (int cell = 0; cell < kGridLines * kGridLines; ++cell) {
        const int column = cell % kGridLines;
        const int row = cell / kGridLines;
        // The middle of a cell, still times 8: at a width of 612, column 0 gives 306, and the
        // division below makes it 38.25.
        const QPointF offset(box.width() * (column + 0.5), box.height() * (row + 0.5));
        points.push_back(box.topLeft() + offset / kGridLines);
    }
    std::erase_if(points, [&](QPointF point) { return !box.contains(point); });
    return points;
}
