/*
 * Draws a recorded list into an image whose memory a MuPDF pixmap shares, so nothing is copied
 * afterwards. The list runs under a Deadline, and the outcome is sorted once that has ended: time
 * up throws, an abort gives a null image, another failure is thrown again, and otherwise the image
 * is returned.
 */
#include "host/pdf/display_list.h"

#include "host/pdf/deadline.h"
#include "host/pdf/drawing_time.h"
#include "host/pdf/list_drawing.h"

namespace host {
namespace {

// At four bytes a pixel this comes to 1 GiB, as for 16384 by 16384.
constexpr std::int64_t kMaxPixels = 1 << 28;

} // namespace

void DisplayList::Drop::operator()(fz_display_list* list) const
{
    fz_drop_display_list(Context(), list);
}

QImage NewTransparentImage(QSize size)
{
    QImage image;
    // Widened before multiplying, since 65536 by 65536 would overflow an int.
    if (std::int64_t{size.width()} * size.height() <= kMaxPixels)
        image = QImage(size, QImage::Format_RGBA8888_Premultiplied);
    // Also null when Qt cannot allocate the memory or the size is empty.
    if (image.isNull()) {
        throw Error(ErrorCode::TooLarge,
                    QString("A picture of %1 by %2 pixels cannot be drawn.").arg(size.width()).arg(size.height()));
    }
    image.fill(Qt::transparent);
    return image;
}

QImage DrawList(const DisplayList& list, double scale, const QRect& pixels, std::chrono::milliseconds timeLimit,
                fz_cookie& cookie)
{
    QImage image = NewTransparentImage(pixels.size());
    // MuPDF wants the far edges, not the size: x 100 and width 50 give 100 to 150.
    const fz_irect area{pixels.x(), pixels.y(), pixels.x() + pixels.width(), pixels.y() + pixels.height()};
    uchar* const samples = image.bits();
    const PixmapPtr pixmap(Call([&](fz_context* ctx) {
        return fz_new_pixmap_with_bbox_and_data(ctx, fz_device_rgb(ctx), area, nullptr, 1, samples);
    }));
    const DevicePtr device(Call([&](fz_context* ctx) { return fz_new_draw_device(ctx, fz_identity, pixmap.get()); }));

    Deadline deadline(timeLimit, cookie);
    const auto factor = static_cast<float>(scale);
    std::optional<Error> failure;
    try {
        Call([&](fz_context* ctx) {
            fz_run_display_list(ctx, list.Get(), device.get(), fz_scale(factor, factor), fz_rect_from_irect(area),
                                &cookie);
            fz_close_device(ctx, device.get());
        });
    } catch (const Error& error) {
        failure = error;
    }
    // A drawing that was stopped leaves groups open, which closing the device complains of.
    if (deadline.End())
        throw DrawingStopped(timeLimit);
    if (IsAborted(cookie))
        return {};
    if (failure)
        throw Error(*failure);
    return image;
}

} // namespace host
