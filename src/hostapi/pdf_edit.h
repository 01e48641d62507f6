// The PDFEditRead, PDFEditWrite and PagePDEContent tables: what a page or a form paints, as elements.
//
// A content is parsed once and kept until its document changes. One that is acquired stays readable, with
// its elements, until it is released. Boxes and matrices are in the space of the enclosing content: the
// page's default user space, or the space of the form's /BBox. Damaged content gives the elements that can
// be made out, and raises nothing. Reading modifies no document.
#pragma once

#include "hostapi/pd_model.h"
#include "hostapi/pd_sys_font.h"

using ContentRef = Opaque<struct ContentTag>*;
using ElementRef = Opaque<struct ElementTag>*;

enum class ElementType : std::int32_t {
    Text = 1, ///< One text-showing operator, with one run.
    Path = 2,
    Image = 3,
    Form = 4,
    Container = 12, ///< Marked content.
    Shading = 16,
    Group = 17, ///< A compatibility section, BX to EX.
};

// Views of the document's own objects. They own nothing, and outlive the content that they came from.

struct ContentColorSpace {
    Atom family = Atom::None; ///< "DeviceRGB", "ICCBased", "Pattern" and so on.
    CosObj object; ///< The resource; the null object for a space that the content gives by its family.
};

struct ContentPattern {
    CosObj object;
};

struct ContentExtGState {
    CosObj object;
};

inline constexpr std::size_t kMaxColorComponents = 32;
inline constexpr std::size_t kMaxDashEntries = 11;

struct ContentColor {
    ContentColorSpace colorSpace;
    std::array<Fixed, kMaxColorComponents> components{};
    ContentPattern pattern;
};

using GraphicsStateFlags = std::uint32_t;
inline constexpr GraphicsStateFlags GSTATE_PRESENT = 0x001; ///< In every state that the host fills in.
inline constexpr GraphicsStateFlags GSTATE_HAS_EXTGSTATE = 0x800;

struct DashPattern {
    std::int32_t count = 0; ///< As in the content, so it may exceed the entries kept.
    std::array<Fixed, kMaxDashEntries> entries{};
};

struct GraphicsState {
    GraphicsStateFlags flags = 0;
    ContentColor fill;
    ContentColor stroke;
    DashPattern dash;
    Fixed lineWidth = 0;
    Fixed miterLimit = 0;
    std::int32_t lineCap = 0;
    std::int32_t lineJoin = 0;
    Atom renderIntent = Atom::None;
    ContentExtGState extGState; ///< The one applied last.
};

struct TextState {
    Fixed charSpacing = 0;
    Fixed wordSpacing = 0;
    std::int32_t renderMode = 0;
    Fixed fontSize = 0;
    Fixed horizontalScale = 0; ///< In percent.
    Fixed rise = 0;
};

using PaintOps = std::uint32_t;
inline constexpr PaintOps PATH_STROKE = 0x1;
inline constexpr PaintOps PATH_FILL = 0x2;
inline constexpr PaintOps PATH_EVEN_ODD_FILL = 0x4;

using ImageFlags = std::uint32_t;
inline constexpr ImageFlags IMAGE_IS_INDEXED = 0x10;

struct ImageAttributes {
    ImageFlags flags = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t bitsPerComponent = 0;
    Atom intent = Atom::Invalid;
};

namespace PDFEditRead {

inline constexpr Operation<std::int32_t(ContentRef)> ElementCount{Table::PDFEditRead, 4};
/// The content's own, in painting order.
inline constexpr Operation<ElementRef(ContentRef, std::int32_t index)> ElementAt{Table::PDFEditRead, 5};
/// For what PDFEditWrite::AcquireFormContent gave. Never raises.
inline constexpr Operation<void(ContentRef)> ReleaseContent{Table::PDFEditRead, 52};
/// For what PDFEditWrite::CreateForm gave. Never raises.
inline constexpr Operation<void(ElementRef)> ReleaseElement{Table::PDFEditRead, 53};

inline constexpr Operation<ElementType(ElementRef)> TypeOf{Table::PDFEditRead, 50};
/// A stroked path's box includes its line width; a shading's is what the clip leaves of it.
inline constexpr Operation<FixedRect(ElementRef)> BoxOf{Table::PDFEditRead, 6};
/// A form element's matrix leaves out the form's own /Matrix.
inline constexpr Operation<FixedMatrix(ElementRef)> MatrixOf{Table::PDFEditRead, 8};
/// Inside a form, what the form does not set comes from the place that draws it.
inline constexpr Operation<GraphicsState(ElementRef)> GraphicsStateOf{Table::PDFEditRead, 7};

/// Both are the element's own.
inline constexpr Operation<ContentRef(ElementRef)> ContainerContent{Table::PDFEditRead, 62};
inline constexpr Operation<ContentRef(ElementRef)> GroupContent{Table::PDFEditRead, 72};

inline constexpr Operation<std::int32_t(ElementRef text)> RunCount{Table::PDFEditRead, 11};
inline constexpr Operation<std::int32_t(ElementRef text, std::int32_t run)> RunCharCount{Table::PDFEditRead, 14};
inline constexpr Operation<FixedRect(ElementRef text, std::int32_t run)> RunBox{Table::PDFEditRead, 15};
inline constexpr Operation<GraphicsState(ElementRef text, std::int32_t run)> RunGraphicsState{Table::PDFEditRead, 16};
inline constexpr Operation<TextState(ElementRef text, std::int32_t run)> RunTextState{Table::PDFEditRead, 108};
/// Its object is the null object when the resources lack the font.
inline constexpr Operation<ContentFont(ElementRef text, std::int32_t run)> RunFont{Table::PDFEditRead, 18};
/// From text space at the first character, without the font size, to the enclosing content.
inline constexpr Operation<FixedMatrix(ElementRef text)> TextMatrix{Table::PDFEditRead, 19};
/// The character codes; the element's own.
inline constexpr Operation<std::string_view(ElementRef text, std::int32_t run)> RunBytes{Table::PDFEditRead, 22};

/// 0 for a path that is not painted. One that only sets the clip is no element.
inline constexpr Operation<PaintOps(ElementRef path)> PathPaintOps{Table::PDFEditRead, 24};
inline constexpr Operation<ImageAttributes(ElementRef image)> AttributesOfImage{Table::PDFEditRead, 25};
inline constexpr Operation<bool(ElementRef image)> ImageIsXObject{Table::PDFEditRead, 27};
/// The stream; for an inline image its dictionary, with the abbreviations spelled out.
inline constexpr Operation<CosObj(ElementRef image)> CosObjOfImage{Table::PDFEditRead, 33};
inline constexpr Operation<CosObj(ElementRef form)> CosObjOfForm{Table::PDFEditRead, 37};
inline constexpr Operation<CosObj(ElementRef shading)> CosObjOfShading{Table::PDFEditRead, 79};

inline constexpr Operation<CosObj(ContentFont)> CosObjOfFont{Table::PDFEditRead, 43};
inline constexpr Operation<bool(ContentFont)> FontIsMultiByte{Table::PDFEditRead, 70};
/// The installed font of the same name, or null.
inline constexpr Operation<SysFontRef(ContentFont)> SysFontOf{Table::PDFEditRead, 121};

inline constexpr Operation<Atom(ContentColorSpace)> ColorSpaceFamily{Table::PDFEditRead, 44};
inline constexpr Operation<CosObj(ContentColorSpace)> CosObjOfColorSpace{Table::PDFEditRead, 45};
/// 0 when it cannot be told.
inline constexpr Operation<std::int32_t(ContentColorSpace)> ComponentCount{Table::PDFEditRead, 46};
inline constexpr Operation<CosObj(ContentPattern)> CosObjOfPattern{Table::PDFEditRead, 65};

inline constexpr Operation<CosObj(ContentExtGState)> CosObjOfExtGState{Table::PDFEditRead, 56};
inline constexpr Operation<bool(ContentExtGState)> FillOverprint{Table::PDFEditRead, 97};
inline constexpr Operation<bool(ContentExtGState)> StrokeOverprint{Table::PDFEditRead, 98};
inline constexpr Operation<Atom(ContentExtGState)> BlendMode{Table::PDFEditRead, 101};
inline constexpr Operation<bool(ContentExtGState)> AlphaIsShape{Table::PDFEditRead, 102};
inline constexpr Operation<bool(ContentExtGState)> HasSoftMask{Table::PDFEditRead, 103};
/// Invalid when the mask is a dictionary.
inline constexpr Operation<Atom(ContentExtGState)> SoftMaskName{Table::PDFEditRead, 114};

} // namespace PDFEditRead

namespace PDFEditWrite {

/// A form element that no content holds, which the caller releases. The resources may be the null object.
inline constexpr Operation<ElementRef(CosObj stream, CosObj resources, const FixedMatrix&)> CreateForm{
    Table::PDFEditWrite, 28};
inline constexpr Operation<ContentRef(ElementRef form)> AcquireFormContent{Table::PDFEditWrite, 29};
inline constexpr Operation<ContentFont(CosObj)> FontFromCosObj{Table::PDFEditWrite, 35};
/// A new simple font with the system font's program embedded, made in the document of the given font
/// dictionary to stand in for it: every character code keeps its letter and its width. Raises when that
/// cannot be done. Nothing refers to the new font yet, and the given one is not changed.
inline constexpr Operation<ContentFont(SysFontRef, CosObj replacedFont)> CreateEmbeddedFont{Table::PDFEditWrite, 36};
inline constexpr Operation<ContentColorSpace(CosObj)> ColorSpaceFromCosObj{Table::PDFEditWrite, 38};

} // namespace PDFEditWrite

namespace PagePDEContent {

inline constexpr Operation<ContentRef(PageRef, ExtensionId)> Acquire{Table::PagePDEContent, 1};
/// Never raises.
inline constexpr Operation<void(ContentRef)> Release{Table::PagePDEContent, 2};
/// Has the page's content parsed anew. The content stream is not rewritten.
inline constexpr Operation<void(PageRef, ExtensionId)> Set{Table::PagePDEContent, 3};

} // namespace PagePDEContent
