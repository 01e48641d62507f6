/*
 * Opens arbitrary bytes as a document and drives the plug-in's hit testing, info texts and node
 * tree over them. Each read opens its own document, works within fixed limits on elements,
 * overlaps or nodes, and closes the document before it returns. A refused document counts as 0.
 * Pages, page content and nodes live in inner scopes, so that they are gone by the time the
 * document is closed.
 */
#include "support/hostile_input.h"

#include "host/core/error.h"
#include "host/pdf/page.h"
#include "plugin/inspector/hit_test.h"
#include "plugin/inspector/info/info_text.h"
#include "plugin/model/node_factory.h"
#include "plugin/platform/frames.h"
#include "plugin/platform/host_tables.h"
#include "plugin/platform/owned.h"

#include <queue>

namespace {

constexpr int kGridLines = 8;
constexpr int kMaxElements = 200;
constexpr int kMaxOverlaps = 6;
/// About what the tool leaves free along an element's edges at a zoom of 100%.
constexpr Fixed kMargin = kFixedOne;

FixedPoint FixedPointOf(QPointF point)
{
    return {AcroSupport::FloatToFixed(point.x()), AcroSupport::FloatToFixed(point.y())};
}

/// Containers and groups count as elements too, which bounds the depth.
void AddMiddles(std::vector<FixedPoint>& points, ContentRef content, int& remaining)
{
    // All levels of the recursion draw on the one counter, so 200 containers nested in each other
    // use it up just as 200 elements side by side do. The count is tested first, so that reaching
    // the end of a content costs nothing.
    for (int index = 0; index < PDFEditRead::ElementCount(content) && remaining-- > 0; ++index) {
        const ElementRef element = PDFEditRead::ElementAt(content, index);
        const ElementType type = PDFEditRead::TypeOf(element);
        if (type == ElementType::Container) {
            AddMiddles(points, PDFEditRead::ContainerContent(element), remaining);
        } else if (type == ElementType::Group) {
            AddMiddles(points, PDFEditRead::GroupContent(element), remaining);
        } else {
            const FixedRect box = PDFEditRead::BoxOf(element);
            // std::midpoint cannot overflow, as a plain sum of two far-off edges could.
            points.push_back({std::midpoint(box.left, box.right), std::midpoint(box.bottom, box.top)});
        }
    }
}

/// In page space: a grid over the crop box, then the middles of the first elements.
std::vector<FixedPoint> PointsOn(host::Page& page)
{
    std::vector<FixedPoint> points;
    const QRectF box = page.CropBox();
    for (int cell = 0; cell < kGridLines * kGridLines; ++cell) {
        // The middle of a cell, scaled up by kGridLines until the division below. Cell 9 is column
        // 1 of row 1, so its point lies 1.5 / 8 = 0.1875 of the width and of the height into the
        // box.
        const QPointF offset(box.width() * (cell % kGridLines + 0.5), box.height() * (cell / kGridLines + 0.5));
        points.push_back(FixedPointOf(box.topLeft() + offset / kGridLines));
    }
    // The grid is already in the list, so it is still tested when the page's elements cannot be
    // read.
    Attempt([&] {
        int remaining = kMaxElements;
        const OwnedPageContent content(PagePDEContent::Acquire(&page, g_extensionID));
        AddMiddles(points, content.get(), remaining);
    });
    return points;
}

/// Steps down through what overlaps at the point, as the arrow keys do.
int ReadHits(host::Page& page, FixedPoint point)
{
    int level = 0;
    // Adding the flag raises the level after a hit only, so the level is also the number of hits.
    // Hits at levels 0 and 1 and none at 2 answer 2; the cap of kMaxOverlaps ends a point that
    // keeps on hitting.
    for (bool found = true; found && level < kMaxOverlaps; level += found) {
        found = AttemptOr(false, [&] {
            const HitResult result = HitTestPage(&page, {point, kMargin, level});
            BuildInfoText(result.hit);
            return result.hit.m_kind != HIT_NONE;
        });
    }
    return level;
}

/// As the info pane shows them, in both of its modes.
void ReadTexts(CPDFNodeCos& node)
{
    node.GetItemText();
    node.GetLabel(true);
    node.GetShortValue();
    node.GetInfoHeader();
    // The node is left in hex mode.
    for (const bool hex : {false, true}) {
        node.SetHexMode(hex);
        node.GetValueText();
        node.GetInfoText();
    }
}

} // namespace

HostileInput::HostileInput()
{
    // Damaged input may well bring up message boxes, so an unexpected one is no complaint here.
    m_dialogs.onUnexpected = [](QWidget&) {};
}

// The host keeps the document. A caller that gets one has to pass it to m_host.Close.
host::Document* HostileInput::Open(const QByteArray& pdf)
{
    try {
        return &m_host.OpenBytes(pdf);
    } catch (const host::Error&) {
        return nullptr;
    }
}

int HostileInput::ReadPage(const QByteArray& pdf)
{
    host::Document* const document = Open(pdf);
    if (document == nullptr)
        return 0;
    int hits = 0;
    try {
        // Declared inside the try block so that the page is destroyed before its document is
        // closed.
        host::Page page(*document, 0);
        for (const FixedPoint point : PointsOn(page))
            hits += ReadHits(page, point);
    } catch (const host::Error&) {
        // The document has no first page to be had.
    }
    m_host.Close(*document);
    return hits;
}

int HostileInput::ReadTree(const QByteArray& pdf)
{
    host::Document* const document = Open(pdf);
    if (document == nullptr)
        return 0;
    int count = 0;
    // The root and the queue end with this lambda, ahead of Close. The queue is declared after the
    // root and so goes first.
    Attempt([&] {
        const CosDoc doc = document->CosRef();
        const std::unique_ptr<CPDFNodeCos> root = CreateNode(doc, Cos::Root(doc), nullptr, {});
        std::queue<NodePtr<CPDFNodeCos>> waiting;
        waiting.emplace(root.get());
        for (int queued = 1; !waiting.empty(); waiting.pop()) {
            CPDFNodeCos* const node = waiting.front();
            // A node may have gone away while it waited, which leaves its pointer null. The loop's
            // own step still pops it.
            if (node == nullptr)
                continue;
            ++count;
            // An attempt for each node, so that one that fails does not end the walk for those
            // still waiting.
            Attempt([&] {
                ReadTexts(*node);
                // A reference to an ancestor has its texts read but is not opened. Following it
                // would go round in the same circle until kMaxNodes.
                if (node->IsLeaf() || node->IsAncestorRef() || !node->BuildChildren())
                    return;
                // The root counts as the first queued node. With 1990 queued, at most 10 children
                // are taken, so the difference never falls below zero, which take requires.
                for (CPDFNodeCos* const child : node->Children() | std::views::take(kMaxNodes - queued)) {
                    waiting.emplace(child);
                    ++queued;
                }
            });
        }
    });
    m_host.Close(*document);
    return count;
}
