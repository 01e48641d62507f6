// The streams that can be drawn. To get a picture of one, see node_renderer.h.
#pragma once

#include "plugin/model/stream_node.h"
#include "plugin/util/cos_access.h"

#include <QSize>

/// In whole device units. Top is the larger value.
struct DisplayRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    QSize Size() const { return {right - left, top - bottom}; }
    bool operator==(const DisplayRect&) const = default;
};

/// A form draws itself. Anything else is drawn through its drawable: a temporary form, which shares the resources
/// of the stream, and which the document does not refer to.
class CPDFNodeXObject : public CPDFNodeStream {
public:
    /// With the object alone, it is a renderer outside any tree.
    explicit CPDFNodeXObject(CosObj object, CPDFNodeCos* parent = nullptr, const QString& key = kTempKey);

    QString GetNodeClassName() const override { return "XObject"; }
    QString GetTypeLabel() const override { return GetNodeClassName(); }
    QString GetLabel(bool withType) const override;
    QString GetInfoHeader() const override;
    QString GetInfoText() const override;
    bool IsImage() const override;
    std::unique_ptr<CPDFNodeStream> Clone() const override;

    /// Says "Invalid Image XObject" when an image has none.
    CPDFNodeXObject* GetDrawable() override;
    void ReleaseDrawable();

    /// 1.0, as at first, is the object's own size.
    void SetZoom(double zoom);
    /// With its corners in order; none unless /BBox starts with four numbers.
    std::optional<FixedRect> GetBBox() const;
    /// The identity unless /Matrix starts with six numbers.
    FixedMatrix GetMatrix() const;
    /// The bounds of the box through the matrix, in the space that the form is painted into. None without a box.
    std::optional<FixedRect> GetDrawnBox() const;
    /// Where Draw puts the drawn box at the zoom, upright: its upper left corner is the painter's origin. Empty
    /// without a box.
    DisplayRect GetDisplayRect() const;
    /// False for an image, without a box, and after a host error, which it shows in an alert.
    bool Draw(QPainter& painter) override;

protected:
    /// The /Subtype that the node shows and draws by.
    virtual QString GetSubtype() const;
    CPDFNodeXObject* SetDrawable(TempCosObj form);
    /// A form that draws the image: this stream, or a copy made for the moment, which the node then holds.
    CPDFNodeXObject* SetImageDrawable(TempCosObj copy = TempCosObj());

private:
    FixedMatrix DrawMatrix(const FixedRect& drawnBox) const;

    Fixed m_zoom = kFixedOne;
    TempCosObj m_drawnCopy; ///< Before the form that draws it, so that it outlives the form.
    TempCosObj m_drawableForm;
    std::unique_ptr<CPDFNodeXObject> m_pDrawable;
};

/// A page's content stream.
class CPDFNodeContentsStm : public CPDFNodeXObject {
public:
    using CPDFNodeXObject::CPDFNodeXObject;

    QString GetNodeClassName() const override { return "Contents"; }
    QString GetLabel(bool withType) const override { return CPDFNodeStream::GetLabel(withType); }
    /// A form with the page's own /MediaBox and /Resources; inherited ones are not looked up.
    CPDFNodeXObject* GetDrawable() override;
    /// The clone names the same parent, through which it finds the page.
    std::unique_ptr<CPDFNodeStream> Clone() const override;
};

class CPDFNodePattern : public CPDFNodeXObject {
public:
    using CPDFNodeXObject::CPDFNodeXObject;

    QString GetNodeClassName() const override { return "Pattern"; }
    QString GetLabel(bool withType) const override;
    QString GetInfoHeader() const override;
    std::unique_ptr<CPDFNodeStream> Clone() const override;
};

/// A glyph procedure of a Type 3 font.
class CPDFNodeCharProc : public CPDFNodeXObject {
public:
    using CPDFNodeXObject::CPDFNodeXObject;

    QString GetNodeClassName() const override { return "CharProc"; }
    QString GetLabel(bool withType) const override { return CPDFNodeStream::GetLabel(withType); }
    QString GetInfoHeader() const override;
    /// A form of the glyph at half its height, upright; the node itself, which has no box to draw, when the glyph's
    /// metrics give none.
    CPDFNodeXObject* GetDrawable() override;
    std::unique_ptr<CPDFNodeStream> Clone() const override;
};

/// A page's thumbnail is an image whatever its /Subtype says. It is shown and drawn as one, and the stream stays as
/// it is: only a copy made to be drawn is given /Subtype /Image.
class CPDFNodePageThumb : public CPDFNodeXObject {
public:
    explicit CPDFNodePageThumb(CosObj object, CPDFNodeCos* parent = nullptr, const QString& key = kTempKey);

    CPDFNodeXObject* GetDrawable() override;
    std::unique_ptr<CPDFNodeStream> Clone() const override;

protected:
    QString GetSubtype() const override { return "Image"; }
};

class CPDFNodeThumb : public CPDFNodeXObject {
public:
    using CPDFNodeXObject::CPDFNodeXObject;

    QString GetNodeClassName() const override { return "Thumbnail"; }
    QString GetLabel(bool withType) const override { return CPDFNodeStream::GetLabel(withType); }
    QString GetInfoHeader() const override;
    std::unique_ptr<CPDFNodeStream> Clone() const override;
};
