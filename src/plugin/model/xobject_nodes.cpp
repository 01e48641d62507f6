/*
 * Turns streams of a PDF into something that can be painted, and describes them as text.
 * GetDrawable drops the previous temporary form and answers the node itself, a renderer node on a
 * newly made form, or null. The answer stays owned by the node and lasts until the next
 * GetDrawable or ReleaseDrawable. The zoom belongs to one node, so it is to be set on the drawable
 * that will paint, not on the node that made it. Draw and GetDisplayRect share GetDrawnBox and
 * DrawMatrix, which keeps picture and size in step.
 */
#include "plugin/model/xobject_nodes.h"

#include "plugin/model/document_nodes.h"
#include "plugin/platform/frames.h"
#include "plugin/platform/message_box.h"
#include "plugin/util/text.h"

#include <array>
#include <sstream>

namespace {

/// A glyph's metrics are the first operator of its procedure.
constexpr qsizetype kGlyphHeadBytes = 4096;
/// A glyph is shown at half its height.
constexpr FixedMatrix kGlyphMatrix{.d = kFixedOne / 2};

int RoundToWhole(Fixed value)
{
    // Adding a half and shifting down rounds halves upwards: 2.5 gives 3 and -2.5 gives -2. The
    // sum is made in 64 bits, since it could overflow for the largest values.
    return static_cast<int>((std::int64_t{value} + kFixedOne / 2) >> 16);
}

/// The first elements of an array, when they are numbers.
template <std::size_t count>
std::optional<std::array<Fixed, count>> LeadingNumbers(CosObj array)
{
    std::array<Fixed, count> numbers{};
    for (int index = 0; Fixed & number : numbers) {
        const CosObj element = ElementOf(array, index++);
        // One element of another type fails the whole read, so no caller gets a partly filled
        // array.
        if (!IsA(element, CosType::Integer) && !IsA(element, CosType::Fixed))
            return std::nullopt;
        number = Cos::FixedValue(element);
    }
    return numbers;
}

/// A new stream with the same data, referring to the same indirect objects.
TempCosObj CopyOfStream(CosObj stream)
{
    return TempCosObj(Cos::Copy(stream, Cos::DocOf(stream), CopyDepth::ShareIndirect));
}

/// From the whole numbers before d0 or d1: up to the upper right corner where there is one, else the advance.
std::optional<FixedRect> BoxOfGlyph(CosObj procedure)
{
    QByteArray head;
    ReadStreamData(procedure, head, kGlyphHeadBytes);
    std::istringstream scanner(head.toStdString());
    scanner.imbue(std::locale::classic());

    std::int32_t wx = 0, wy = 0, llx = 0, lly = 0, urx = 0, ury = 0;
    // The scan stops at the first word that is no number, and what follows stays zero. "750 0 0 0
    // 750 700 d1" gives a box 750 wide and 700 high, while "500 0 d0" gives none, as wy is zero.
    // llx and lly are read only to reach the corner behind them.
    scanner >> wx >> wy >> llx >> lly >> urx >> ury;
    if (urx != 0 && ury != 0)
        return FixedRect{.top = FixedFromInt(ury), .right = FixedFromInt(urx)};
    if (wx != 0 && wy != 0)
        return FixedRect{.top = FixedFromInt(wy), .right = FixedFromInt(wx)};
    return std::nullopt;
}

} // namespace

CPDFNodeXObject::CPDFNodeXObject(CosObj object, CPDFNodeCos* parent, const QString& key)
    : CPDFNodeStream(object, parent, key)
{
    SetCapabilities(NODE_CAN_COPY | NODE_CAN_DRAW | NODE_CAN_DELETE | NODE_CAN_MODIFY);
    // During construction the virtual GetSubtype is still this class's own, so the mode follows
    // the stream's /Subtype entry. CPDFNodePageThumb, which overrides it, therefore sets the mode
    // again.
    SetHexMode(CPDFNodeXObject::IsImage());
}

QString CPDFNodeXObject::GetLabel(bool /*withType*/) const
{
    return LabelFor(Format("%s:%s", GetTypeLabel(), GetSubtype()));
}

QString CPDFNodeXObject::GetInfoHeader() const
{
    return Format("Type: %s\r\nSubType: %s\r\n", GetTypeLabel(), GetSubtype());
}

QString CPDFNodeXObject::GetInfoText() const
{
    // First, for the short value tells of the last read.
    const QString value = GetValueText();
    // The first header is virtual and varies with the class; the qualified call adds the base's
    // lines to it.
    return GetInfoHeader() + CPDFNodeCos::GetInfoHeader() + "\r\n" + GetShortValue() + "\r\n<Start Stream>\r\n" + value
           + "\r\n<End Stream>";
}

bool CPDFNodeXObject::IsImage() const
{
    return GetSubtype() == u"Image";
}

QString CPDFNodeXObject::GetSubtype() const
{
    return GetEntryName("Subtype");
}

std::unique_ptr<CPDFNodeStream> CPDFNodeXObject::Clone() const
{
    return std::make_unique<CPDFNodeXObject>(GetCosObj());
}

CPDFNodeXObject* CPDFNodeXObject::GetDrawable()
{
    ReleaseDrawable();
    return IsImage() ? SetImageDrawable() : this;
}

CPDFNodeXObject* CPDFNodeXObject::SetImageDrawable(TempCosObj copy)
{
    // Without a copy the node's own stream is wrapped. The copy moves into the node only once the
    // form exists, so after a failure nothing is held.
    TempCosObj form(WrapImageInForm(IsNull(copy.Get()) ? GetCosObj() : copy.Get()));
    if (IsNull(form.Get())) {
        AfxMessageBox("Invalid Image XObject");
        return nullptr;
    }
    CPDFNodeXObject* const drawable = SetDrawable(std::move(form));
    m_drawnCopy = std::move(copy);
    return drawable;
}

CPDFNodeXObject* CPDFNodeXObject::SetDrawable(TempCosObj form)
{
    // The renderer is made before the form is moved from. Assigning it also deletes the old
    // renderer while the old form still exists.
    m_pDrawable = std::make_unique<CPDFNodeXObject>(form.Get());
    m_drawableForm = std::move(form);
    return m_pDrawable.get();
}

void CPDFNodeXObject::ReleaseDrawable()
{
    // Users go before what they use: the renderer, then its form, then the copy that the form
    // draws.
    m_pDrawable.reset();
    m_drawableForm = TempCosObj();
    m_drawnCopy = TempCosObj();
}

void CPDFNodeXObject::SetZoom(double zoom)
{
    m_zoom = AcroSupport::FloatToFixed(zoom);
}

std::optional<FixedRect> CPDFNodeXObject::GetBBox() const
{
    const std::optional<std::array<Fixed, 4>> values = LeadingNumbers<4>(EntryOf(GetCosObj(), "BBox"));
    if (!values)
        return std::nullopt;
    // A rectangle may name any two opposite corners: [100 200 0 50] becomes left 0, top 200, right
    // 100, bottom 50. The names refer into the array, which must live until the rectangle is
    // built.
    const auto [left, right] = std::minmax((*values)[0], (*values)[2]);
    const auto [bottom, top] = std::minmax((*values)[1], (*values)[3]);
    return FixedRect{left, top, right, bottom};
}

FixedMatrix CPDFNodeXObject::GetMatrix() const
{
    const std::optional<std::array<Fixed, 6>> values = LeadingNumbers<6>(EntryOf(GetCosObj(), "Matrix"));
    if (!values)
        return {};
    const auto [a, b, c, d, h, v] = *values;
    return {a, b, c, d, h, v};
}

std::optional<FixedRect> CPDFNodeXObject::GetDrawnBox() const
{
    const std::optional<FixedRect> box = GetBBox();
    if (!box)
        return std::nullopt;
    return AcroSupport::TransformRect(GetMatrix(), *box);
}

// Moves the upper left corner of the drawn box to the origin, scales and flips. For left 10, top
// 110, right 60, bottom 10 at zoom 2, h is -20 and v is 220: the upper left corner lands on (0, 0)
// and the lower right on (100, 200).
FixedMatrix CPDFNodeXObject::DrawMatrix(const FixedRect& drawnBox) const
{
    // A document's spaces have y growing upwards, the painter's downwards.
    return {.a = m_zoom,
            .d = FixedDifference(0, m_zoom),
            .h = AcroSupport::FixedMultiply(FixedDifference(0, drawnBox.left), m_zoom),
            .v = AcroSupport::FixedMultiply(drawnBox.top, m_zoom)};
}

DisplayRect CPDFNodeXObject::GetDisplayRect() const
{
    const std::optional<FixedRect> box = GetDrawnBox();
    if (!box)
        return {};
    const FixedRect shown = AcroSupport::TransformRect(DrawMatrix(*box), *box);
    return {RoundToWhole(shown.left), RoundToWhole(shown.top), RoundToWhole(shown.right), RoundToWhole(shown.bottom)};
}

bool CPDFNodeXObject::Draw(QPainter& painter)
{
    const std::optional<FixedRect> box = GetDrawnBox();
    // Nothing is painted without a box or for an image, which has to go through GetDrawable first.
    return box && !IsImage() && AlertOnError([&] { PDModel::DrawForm(GetCosObj(), painter, DrawMatrix(*box)); });
}

CPDFNodeXObject* CPDFNodeContentsStm::GetDrawable()
{
    ReleaseDrawable();
    CPDFNodeCos* page = GetParent();
    // A page's /Contents is one stream or an array of them; in an array the page is one level
    // further up.
    if (page != nullptr && page->GetCosType() == CosType::Array)
        page = page->GetParent();
    if (ExactCast<CPDFNodePage>(page) == nullptr)
        return nullptr;

    TempCosObj form = CopyOfStream(GetCosObj());
    // A host error is shown, and the form is still answered with the entries made up to then.
    AlertOnError([&] {
        const CosDoc doc = GetCosDoc();
        const CosObj dict = Cos::StreamDict(form.Get());
        ShareEntry(dict, "Resources", InheritedPageEntry(page->GetCosObj(), "Resources"));
        PutEntry(dict, "Type", NewDirectName(doc, "XObject"));
        PutEntry(dict, "Subtype", NewDirectName(doc, "Form"));
        ShareEntry(dict, "BBox", PageBoxOf(page->GetCosObj(), doc));
        // The identity replaces any /Matrix that came with the copy, so the drawn box is the /BBox
        // itself.
        PutEntry(dict, "Matrix", NewIdentityMatrix(doc));
    });
    return SetDrawable(std::move(form));
}

std::unique_ptr<CPDFNodeStream> CPDFNodeContentsStm::Clone() const
{
    return std::make_unique<CPDFNodeContentsStm>(GetCosObj(), GetParent(), "Contents");
}

QString CPDFNodePattern::GetLabel(bool /*withType*/) const
{
    return LabelFor(Format("%s:%d", GetTypeLabel(), GetEntryInt("PatternType")));
}

QString CPDFNodePattern::GetInfoHeader() const
{
    return Format("Type: %s\r\nPatternType: %d\r\n", GetTypeLabel(), GetEntryInt("PatternType"));
}

std::unique_ptr<CPDFNodeStream> CPDFNodePattern::Clone() const
{
    return std::make_unique<CPDFNodePattern>(GetCosObj());
}

QString CPDFNodeCharProc::GetInfoHeader() const
{
    return Format("Type: %s\r\n", GetTypeLabel());
}

CPDFNodeXObject* CPDFNodeCharProc::GetDrawable()
{
    ReleaseDrawable();
    const std::optional<FixedRect> box = BoxOfGlyph(GetCosObj());
    if (!box)
        return this;

    TempCosObj form = CopyOfStream(GetCosObj());
    const CosObj dict = Cos::StreamDict(form.Get());
    PutEntry(dict, "BBox", NewRectArray(GetCosDoc(), Placement::Direct, *box));
    // GetDrawnBox applies this matrix, so a glyph box of 750 by 700 is shown as 750 by 350 at zoom
    // 1.
    PutEntry(dict, "Matrix", NewMatrixArray(GetCosDoc(), Placement::Direct, kGlyphMatrix));
    return SetDrawable(std::move(form));
}

std::unique_ptr<CPDFNodeStream> CPDFNodeCharProc::Clone() const
{
    return std::make_unique<CPDFNodeCharProc>(GetCosObj());
}

CPDFNodePageThumb::CPDFNodePageThumb(CosObj object, CPDFNodeCos* parent, const QString& key)
    : CPDFNodeXObject(object, parent, key)
{
    SetHexMode(true);
}

CPDFNodeXObject* CPDFNodePageThumb::GetDrawable()
{
    ReleaseDrawable();
    TempCosObj copy = CopyOfStream(GetCosObj());
    PutEntry(Cos::StreamDict(copy.Get()), "Subtype", NewDirectName(GetCosDoc(), "Image"));
    return SetImageDrawable(std::move(copy));
}

std::unique_ptr<CPDFNodeStream> CPDFNodePageThumb::Clone() const
{
    // A clone of the base class would lose the overrides and go by the stream's own /Subtype
    // again.
    return std::make_unique<CPDFNodePageThumb>(GetCosObj());
}

QString CPDFNodeThumb::GetInfoHeader() const
{
    return Format("Type: %s\r\n", GetTypeLabel());
}

std::unique_ptr<CPDFNodeStream> CPDFNodeThumb::Clone() const
{
    return std::make_unique<CPDFNodeThumb>(GetCosObj());
}
