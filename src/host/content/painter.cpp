/*
 * Follows the graphics state through the operators and turns each thing painted into an item with
 * a box, a matrix and a state. Path operators only gather bounds until PaintPath makes an item of
 * them, narrows the clip or does both. Text takes parameters from the state and, where that leaves
 * them open, from the inherited ones, and the inherited ones used are noted for Finish. The clip
 * is kept as bounds, not as a shape.
 */
#include "host/content/painter.h"

#include "host/content/object_facts.h"
#include "host/content/operation_reader.h"
#include "host/pdf/boxes.h"
#include "host/pdf/document.h"

namespace host {
namespace {

constexpr std::size_t kMaxSaved = 1 << 16;
constexpr std::int32_t kFirstClippingRenderMode = 4;

} // namespace

// An empty clip means that there is no limit, not that nothing shows. The resources and the
// inherited parameters are held by reference and must outlive the painter.
Painter::Painter(const Resources& resources, const Bounds& clip, const TextParameters& inherited)
    : m_resources(resources),
      m_inherited(inherited), m_graphics{State(), {}, clip.IsEmpty() ? Bounds::Everything() : clip},
      m_text(resources.GetDocument())
{
}

void Painter::Save()
{
    // Saves over the limit are counted so that each Restore still meets its own Save. With two
    // left out, the next two calls of Restore only count down, and the third brings a state back.
    if (m_saved.size() < kMaxSaved)
        m_saved.push_back(m_graphics);
    else
        ++m_savesLeftOut;
}

void Painter::Restore()
{
    if (m_savesLeftOut > 0) {
        --m_savesLeftOut;
    } else if (!m_saved.empty()) {
        m_graphics = std::move(m_saved.back());
        m_saved.pop_back();
    }
}

void Painter::MoveTo(QPointF point)
{
    m_path.current = m_path.subpathStart = point;
}

void Painter::LineTo(QPointF point)
{
    // Without a current point there is nothing to draw from, so the line only sets the start of a
    // subpath.
    if (!m_path.current)
        return MoveTo(point);
    m_path.bounds.Add(m_graphics.matrix.map(*m_path.current));
    m_path.bounds.Add(m_graphics.matrix.map(point));
    m_path.current = point;
}

void Painter::CurveTo(QPointF control1, QPointF control2, QPointF end)
{
    if (!m_path.current)
        return MoveTo(end);
    const QTransform& matrix = m_graphics.matrix;
    m_path.bounds.AddCurve(matrix.map(*m_path.current), matrix.map(control1), matrix.map(control2), matrix.map(end));
    m_path.current = end;
}

void Painter::ClosePath()
{
    if (m_path.subpathStart)
        LineTo(*m_path.subpathStart);
}

void Painter::AddRectangle(QPointF corner, QPointF size)
{
    // The size may be negative, as PDF allows. The path then goes on from the corner.
    m_path.bounds.Add(Bounds(corner, corner + size).Mapped(m_graphics.matrix));
    MoveTo(corner);
}

void Painter::PaintPath(PaintOps paintOps)
{
    // The path is taken out first, so that it is gone whichever way the function returns.
    const PathInProgress path = std::exchange(m_path, {});
    if (path.bounds.IsEmpty())
        return;
    // "W n" only narrows the clip, while a plain "n" still gives an item, one with no paint
    // operations.
    if (paintOps != 0 || !path.clips) {
        Item item = NewItem(ElementType::Path, path.bounds);
        item.details = Path{paintOps};
        m_items.Add(std::move(item));
    }
    if (path.clips)
        m_graphics.clip.Intersect(path.bounds);
}

void Painter::SetTextParameters(const TextParameters& changes)
{
    // Producers set them again for every run, which must not cost a state each time.
    const TextParameters& current = m_graphics.state.Text();
    if (const TextParameters changed = changes.Over(current); changed != current)
        GetStyle().text = changed;
}

void Painter::NextLine()
{
    m_text.StartLine({0, -*UseTextParameters().leading});
}

void Painter::ShowText(const Operands& operands)
{
    if (!operands.hasText && operands.arrayNumbers.empty())
        return;
    const TextParameters parameters = UseTextParameters();
    const TextSetter::Run run = m_text.Show(operands, parameters);
    // An array of numbers without a string goes through Show like other text, but gives no item.
    if (!operands.hasText)
        return;

    // QTransform applies the left factor first: from the run's space to user space, then to that
    // of the content.
    const QTransform matrix = run.matrix * m_graphics.matrix;
    const Bounds bounds = run.bounds.Mapped(matrix);
    if (*parameters.renderMode >= kFirstClippingRenderMode)
        m_textClip.Add(bounds);
    m_items.Add({ElementType::Text, bounds.ToFixed(), ToFixed(matrix), m_graphics.state,
                 std::make_unique<const TextRun>(TextRun{operands.text, run.charCount})},
                sizeof(TextRun) + operands.text.size());
}

void Painter::EndText()
{
    // The boxes of all the clipping runs are joined before they narrow the clip. Intersecting it
    // with each run in turn would leave nothing for two words that stand apart.
    if (!m_textClip.IsEmpty())
        m_graphics.clip.Intersect(std::exchange(m_textClip, {}));
}

void Painter::PaintXObject(const std::string& name)
{
    pdf_obj* const xobject = m_resources.Find("XObject", name);
    if (!pdf_is_stream(Context(), xobject))
        return;

    const std::string_view subtype = NameOf(Entry(xobject, "Subtype"));
    if (subtype == "Image") {
        PaintImage(std::make_unique<Image>(Image{AttributesOfImage(xobject, Entry(xobject, "ColorSpace")),
                                                 m_resources.GetDocument().CosRef(), Keep(xobject)}));
    } else if (subtype == "Form") {
        // A form without its own resources uses those of the content that draws it, so the same
        // stream can give different Form keys.
        pdf_obj* const own = Entry(xobject, "Resources");
        const Form form{{m_resources.HandleOf(xobject)},
                        {m_resources.HandleOf(pdf_is_dict(Context(), own) ? own : m_resources.Dictionary())}};
        m_items.Add(FormItem(form, xobject, m_graphics.matrix, m_graphics.state));
    }
}

void Painter::PaintShading(const std::string& name)
{
    pdf_obj* const shading = m_resources.Find("Shading", name);
    if (!pdf_is_dict(Context(), shading))
        return;

    // The operator sh paints all of the clip, so the clip is the box unless the shading's BBox
    // narrows it.
    Bounds bounds = m_graphics.clip;
    if (const Bounds own = BoundsOf(Entry(shading, "BBox")); !own.IsEmpty())
        bounds.Intersect(own.Mapped(m_graphics.matrix));
    Item item = NewItem(ElementType::Shading, bounds);
    item.details = Shading{m_resources.HandleOf(shading)};
    m_items.Add(std::move(item));
}

void Painter::PaintImage(std::unique_ptr<const Image> image, std::size_t dictionaryWeight)
{
    // An image fills the unit square of user space: under "200 0 0 100 50 60 cm" alone its box
    // runs from (50, 60) to (250, 160).
    Item item = NewItem(ElementType::Image, Bounds({0, 0}, {1, 1}).Mapped(m_graphics.matrix));
    item.details = std::move(image);
    m_items.Add(std::move(item), sizeof(Image) + dictionaryWeight);
}

std::unique_ptr<ParsedContent> Painter::Finish()
{
    auto content = m_items.Finish();
    content->assumed = m_assumed;
    return content;
}

Item Painter::NewItem(ElementType type, const Bounds& bounds) const
{
    return {type, bounds.ToFixed(), ToFixed(m_graphics.matrix), m_graphics.state};
}

TextParameters Painter::UseTextParameters()
{
    const TextParameters& own = m_graphics.state.Text();
    // Only the inherited parameters that the state leaves open are noted. Text that sets its own
    // font does not depend on the inherited one.
    m_assumed = m_assumed.Over(m_inherited.Without(own));
    return own.Over(m_inherited);
}

Item FormItem(const Form& form, pdf_obj* stream, const QTransform& matrix, const State& state)
{
    // The form's Matrix goes into the box but not into the item's matrix, so whoever places the
    // form's items has to apply it.
    const Bounds bounds = BoundsOf(Entry(stream, "BBox")).Mapped(MatrixOf(Entry(stream, "Matrix")) * matrix);
    return {ElementType::Form, bounds.ToFixed(), ToFixed(matrix), state, form};
}

} // namespace host
