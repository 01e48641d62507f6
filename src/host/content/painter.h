#pragma once

#include "host/content/item_builder.h"
#include "host/content/resources.h"
#include "host/content/text_setter.h"

namespace host {

/// The imaging model without the pixels: what would be painted becomes an item.
class Painter {
public:
    Painter(const Resources& resources, const Bounds& clip, const TextParameters& inherited);

    const Resources& GetResources() const { return m_resources; }
    State& GetState() { return m_graphics.state; }
    /// To change it.
    Style& GetStyle() { return *m_graphics.state.style; }
    void Save();
    /// Does nothing when nothing is saved.
    void Restore();
    void Concatenate(const QTransform& matrix) { m_graphics.matrix = matrix * m_graphics.matrix; }

    void MoveTo(QPointF point);
    void LineTo(QPointF point);
    void CurveTo(QPointF control1, QPointF control2, QPointF end);
    void AddRectangle(QPointF corner, QPointF size);
    void ClosePath();
    QPointF CurrentPoint() const { return m_path.current.value_or(QPointF()); }
    void ClipToPath() { m_path.clips = true; }
    /// Ends the path. One that only clips is no item.
    void PaintPath(PaintOps paintOps);

    TextSetter& Text() { return m_text; }
    /// Sets those that are not open.
    void SetTextParameters(const TextParameters& changes);
    void NextLine();
    void ShowText(const Operands& operands);
    void EndText();

    void PaintXObject(const std::string& name);
    void PaintShading(const std::string& name);
    /// `dictionaryWeight` is the memory that only this image holds.
    void PaintImage(std::unique_ptr<const Image> image, std::size_t dictionaryWeight = 0);

    void OpenSection(ElementType type) { m_items.Open(NewItem(type, {})); }
    void CloseSection(ElementType type) { m_items.Close(type); }

    bool IsFull() const { return m_items.IsFull(); }
    std::unique_ptr<ParsedContent> Finish();

private:
    struct Graphics {
        State state;
        QTransform matrix;
        Bounds clip;
    };

    struct PathInProgress {
        Bounds bounds; ///< In the content's space. The points are in user space.
        std::optional<QPointF> current;
        std::optional<QPointF> subpathStart;
        bool clips = false;
    };

    Item NewItem(ElementType type, const Bounds& bounds) const;
    /// With the inherited ones filled in, which the result then depends on.
    TextParameters UseTextParameters();

    const Resources& m_resources;
    const TextParameters& m_inherited;
    TextParameters m_assumed;
    Graphics m_graphics;
    std::vector<Graphics> m_saved;
    std::size_t m_savesLeftOut = 0;
    PathInProgress m_path;
    TextSetter m_text;
    Bounds m_textClip;
    ItemBuilder m_items;
};

/// The item for a form that is drawn under this matrix.
Item FormItem(const Form& form, pdf_obj* stream, const QTransform& matrix, const State& state);

} // namespace host
