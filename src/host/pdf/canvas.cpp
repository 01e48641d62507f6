#include "host/pdf/canvas.h"

#include "host/pdf/document.h"
#include "host/pdf/object_store.h"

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

using ProcessorPtr = Owned<pdf_processor, pdf_drop_processor>;
using DefaultSpacesPtr = Owned<fz_default_colorspaces, fz_drop_default_colorspaces>;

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

} // namespace

Canvas::Canvas(Document& document, std::chrono::milliseconds timeLimit)
    : m_document(document), m_timeLimit(timeLimit),
      m_list(Call([](fz_context* ctx) { return fz_new_display_list(ctx, fz_infinite_rect); })),
      m_device(Call([&](fz_context* ctx) { return fz_new_list_device(ctx, m_list.get()); })),
      m_deadline(timeLimit, m_cookie)
{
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

DisplayList Canvas::Finish()
{
    if (m_deadline.End())
        throw DrawingStopped(m_timeLimit);
    Call([&](fz_context* ctx) { fz_close_device(ctx, m_device.get()); });
    m_device.reset();
    return DisplayList(m_list.release());
}

void Canvas::Run(pdf_obj* resources, const QTransform& toPixels,
                 const std::function<void(fz_context*, pdf_processor*)>& operators)
{
    if (IsAborted(m_cookie))
        return;

    m_document.HoldCache();
    const DefaultSpacesPtr spaces = DefaultSpacesOf(resources);
    const SwallowedErrors swallowed;
    ProcessorPtr processor;
    try {
        Call([&](fz_context* ctx) {
            fz_set_default_colorspaces(ctx, m_device.get(), spaces.get());
            processor.reset(pdf_new_run_processor(ctx, m_device.get(), ToMuPdf(toPixels), "View", nullptr, spaces.get(),
                                                  &m_cookie));
            operators(ctx, processor.get());
        });
    } catch (const Error& error) {
        m_lastError = error;
    }
    try {
        // Closing ends the clips and groups that the content left open.
        Call([&](fz_context* ctx) { pdf_close_processor(ctx, processor.get()); });
    } catch (const Error& error) {
        m_lastError = error;
    }
    if (const std::optional<QString> message = swallowed.Last())
        m_lastError = Error(ErrorCode::DamagedStream, *message);
}

} // namespace host
