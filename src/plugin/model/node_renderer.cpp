#include "plugin/model/node_renderer.h"

#include "plugin/model/xobject_nodes.h"
#include "plugin/platform/frames.h"

#include <QPainter>

namespace {

/// At four bytes each, and the host needs as many again while it draws.
constexpr std::int64_t kMaxPixels = 100'000'000;

/// Whether the zoomed box, and its distance from the origin, stay within the range of fixed numbers.
bool IsInRange(const FixedRect& box, double zoom)
{
    const auto fits = [zoom](double low, double high) {
        return std::max({std::abs(low), std::abs(high), high - low}) * zoom < kFixedMax;
    };
    return fits(box.left, box.right) && fits(box.bottom, box.top);
}

Rendering Render(CPDFNodeCos& node, double zoom, const QBrush& background)
{
    using enum Rendering::Status;

    CPDFNodeXObject* const drawable = node.GetDrawable();
    const std::optional<FixedRect> box = drawable != nullptr ? drawable->GetDrawnBox() : std::nullopt;
    if (!box)
        return {NothingToDraw};
    if (!IsInRange(*box, zoom))
        return {TooLarge};

    drawable->SetZoom(zoom);
    const QSize size = drawable->GetDisplayRect().Size();
    if (size.isEmpty())
        return {NothingToDraw};
    if (std::int64_t{size.width()} * size.height() > kMaxPixels)
        return {TooLarge};

    QImage image(size, background.isOpaque() ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {TooLarge};
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.fillRect(image.rect(), background);
    const bool drawn = drawable->Draw(painter);
    painter.end();
    return drawn ? Rendering{Drawn, std::move(image)} : Rendering{Failed};
}

} // namespace

Rendering RenderNode(CPDFNodeCos& node, double zoom, const QBrush& background)
{
    Rendering rendering{Rendering::Status::Failed};
    AlertOnError([&] { rendering = Render(node, zoom, background); });
    return rendering;
}
