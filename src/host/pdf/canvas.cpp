#include "host/pdf/canvas.h"

#include "host/pdf/document.h"
#include "host/pdf/object_store.h"

#include <atomic>
#include <condition_variable>

// MuPDF looks at its cookie only between operators, so a few kilobytes that decode to terabytes of blanks
// would hold it for ever. The linker (--wrap) sends its interpreter here to open each content stream.
extern "C" fz_stream* __real_pdf_open_contents_stream(fz_context*, pdf_document*, pdf_obj*);
extern "C" fz_stream* __wrap_pdf_open_contents_stream(fz_context* ctx, pdf_document* pdf, pdf_obj* contents)
{
    constexpr std::uint64_t kMaxContentBytes = 512 << 20;
    fz_stream* const whole = __real_pdf_open_contents_stream(ctx, pdf, contents);
    fz_stream* volatile bounded = nullptr;
    fz_try(ctx) bounded = fz_open_null_filter(ctx, whole, kMaxContentBytes, 0);
    fz_always(ctx) fz_drop_stream(ctx, whole);
    fz_catch(ctx) fz_rethrow(ctx);
    return bounded;
}

namespace host {
namespace {

constexpr std::int64_t kMaxPixels = 1 << 28;

using ProcessorPtr = Owned<pdf_processor, pdf_drop_processor>;
using DefaultSpacesPtr = Owned<fz_default_colorspaces, fz_drop_default_colorspaces>;

QImage NewImage(QSize size)
{
    QImage image;
    if (std::int64_t{size.width()} * size.height() <= kMaxPixels)
        image = QImage(size, QImage::Format_RGBA8888_Premultiplied);
    if (image.isNull()) {
        throw Error(ErrorCode::TooLarge,
                    QString("A picture of %1 by %2 pixels cannot be drawn.").arg(size.width()).arg(size.height()));
    }
    image.fill(Qt::transparent);
    return image;
}

float ToSingle(double value)
{
    constexpr double kLimit = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(value, -kLimit, kLimit));
}

fz_matrix ToMuPdf(const QTransform& matrix)
{
    return {ToSingle(matrix.m11()), ToSingle(matrix.m12()), ToSingle(matrix.m21()),
            ToSingle(matrix.m22()), ToSingle(matrix.dx()),  ToSingle(matrix.dy())};
}

/// The device colour spaces, or what /DefaultRGB and its kin put in their place.
DefaultSpacesPtr DefaultSpacesOf(pdf_obj* resources)
{
    DefaultSpacesPtr spaces(Call([](fz_context* ctx) { return fz_new_default_colorspaces(ctx); }));
    try {
        spaces.reset(
            Call([&](fz_context* ctx) { return pdf_update_default_colorspaces(ctx, spaces.get(), resources); }));
    } catch (const Error&) {
        // A damaged default is no reason to draw nothing.
    }
    return spaces;
}

void AbortWhenLate(const std::stop_token& finished, std::chrono::milliseconds limit, fz_cookie* cookie)
{
    std::mutex mutex;
    std::unique_lock lock(mutex);
    std::condition_variable_any().wait_for(lock, finished, limit, [] { return false; });
    if (!finished.stop_requested())
        std::atomic_ref(cookie->abort) = 1;
}

} // namespace

Canvas::Canvas(Document& document, const QRect& pixels, std::chrono::milliseconds timeLimit)
    : m_document(document), m_timeLimit(timeLimit), m_image(NewImage(pixels.size()))
{
    const fz_irect area{pixels.x(), pixels.y(), pixels.x() + pixels.width(), pixels.y() + pixels.height()};
    uchar* const samples = m_image.bits();
    m_pixmap.reset(Call([&](fz_context* ctx) {
        return fz_new_pixmap_with_bbox_and_data(ctx, fz_device_rgb(ctx), area, nullptr, 1, samples);
    }));
    m_watchdog = std::jthread(AbortWhenLate, m_timeLimit, &m_cookie);
}

void Canvas::DrawContent(pdf_obj* contents, pdf_obj* resources, const QRectF& clip, const QTransform& toPixels)
{
    m_document.Objects().NoteDrawn(contents);
    Run(resources, toPixels, [&](fz_context* ctx, pdf_processor* processor) {
        processor->op_q(ctx, processor);
        processor->op_re(ctx, processor, ToSingle(clip.x()), ToSingle(clip.y()), ToSingle(clip.width()),
                         ToSingle(clip.height()));
        processor->op_W(ctx, processor);
        processor->op_n(ctx, processor);
        // The declaration names the two the other way round; MuPDF takes the resources first.
        // NOLINTNEXTLINE(readability-suspicious-call-argument)
        pdf_process_contents(ctx, processor, m_document.Pdf(), resources, contents, &m_cookie);
    });
}

void Canvas::DrawForm(pdf_obj* form, pdf_obj* outerResources, const QTransform& toPixels)
{
    Run(outerResources, toPixels, [&](fz_context* ctx, pdf_processor* processor) {
        processor->op_Do_form(ctx, processor, nullptr, form, outerResources);
    });
}

QImage Canvas::Finish()
{
    m_watchdog = {};
    if (m_cookie.abort != 0)
        throw DrawingStopped(m_timeLimit);
    m_pixmap.reset();
    return std::move(m_image);
}

void Canvas::Run(pdf_obj* resources, const QTransform& toPixels,
                 const std::function<void(fz_context*, pdf_processor*)>& operators)
{
    if (std::atomic_ref(m_cookie.abort) != 0)
        return;

    m_document.HoldCache();
    const DefaultSpacesPtr spaces = DefaultSpacesOf(resources);
    const SwallowedErrors swallowed;
    DevicePtr device;
    ProcessorPtr processor;
    try {
        Call([&](fz_context* ctx) {
            device.reset(fz_new_draw_device(ctx, fz_identity, m_pixmap.get()));
            fz_set_default_colorspaces(ctx, device.get(), spaces.get());
            processor.reset(
                pdf_new_run_processor(ctx, device.get(), ToMuPdf(toPixels), "View", nullptr, spaces.get(), &m_cookie));
            operators(ctx, processor.get());
        });
    } catch (const Error& error) {
        m_lastError = error;
    }
    try {
        // Closing ends the clips and groups that are still open, and only then does their content show.
        Call([&](fz_context* ctx) {
            pdf_close_processor(ctx, processor.get());
            fz_close_device(ctx, device.get());
        });
    } catch (const Error& error) {
        m_lastError = error;
    }
    if (const std::optional<QString> message = swallowed.Last())
        m_lastError = Error(ErrorCode::DamagedStream, *message);
}

} // namespace host
