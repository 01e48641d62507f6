/*
 * Copies what the host knows about a page element into a CContentHit. Each reader stores the
 * graphics state; those for paths and text runs then call SetPaintSides, which takes its colours
 * from the state just stored. Forms, images and shadings add their object to the hit's chain,
 * while paths and runs add none. Fields that do not concern the element are left as they were.
 */
#include "plugin/inspector/hit_facts.h"

#include "plugin/util/cos_access.h"

namespace {

void SetGraphicsState(CContentHit& hit, const GraphicsState& state)
{
    hit.m_gstate = state;
    // A state with no flags set counts as having none.
    hit.m_hasGState = state.flags != 0;
    hit.m_extGStateObj = GetGStateExtGStateObj(state);
}

// Needs m_gstate to be set already. It only adds: a side that is not painted keeps its old fields,
// and m_paintSides is not cleared.
void SetPaintSides(CContentHit& hit, bool fills, bool strokes)
{
    const GraphicsState& state = hit.m_gstate;
    if (fills) {
        hit.m_paintSides |= PAINT_FILL;
        hit.m_fillCSName = TextOf(PDFEditRead::ColorSpaceFamily(state.fill.colorSpace));
        hit.m_fillCSObj = GetGStateColorSpaceObj(state, PAINT_FILL);
        hit.m_fillPatternObj = GetGStatePatternObj(state, PAINT_FILL);
        hit.m_fillShadingObj = GetGStateShadingObj(state, PAINT_FILL);
    }
    if (strokes) {
        hit.m_paintSides |= PAINT_STROKE;
        hit.m_strokeCSName = TextOf(PDFEditRead::ColorSpaceFamily(state.stroke.colorSpace));
        hit.m_strokeCSObj = GetGStateColorSpaceObj(state, PAINT_STROKE);
        hit.m_strokePatternObj = GetGStatePatternObj(state, PAINT_STROKE);
        hit.m_strokeShadingObj = GetGStateShadingObj(state, PAINT_STROKE);
    }
}

void ReadObjectFacts(CContentHit& hit, ElementRef element, CosObj object)
{
    // The object goes to the end of the chain. The menu reads an inline image's dictionary from
    // there, so nothing may be added after it.
    hit.m_chain.push_back(object);
    SetGraphicsState(hit, PDFEditRead::GraphicsStateOf(element));
}

} // namespace

void ReadFormFacts(CContentHit& hit, ElementRef form)
{
    ReadObjectFacts(hit, form, PDFEditRead::CosObjOfForm(form));
}

void ReadImageFacts(CContentHit& hit, ElementRef image)
{
    hit.m_imageAttrs = PDFEditRead::AttributesOfImage(image);
    // An image is either an XObject or written inline in the content, where it has no object in
    // the resources.
    hit.m_inlineImage = !PDFEditRead::ImageIsXObject(image);
    ReadObjectFacts(hit, image, PDFEditRead::CosObjOfImage(image));
}

void ReadShadingFacts(CContentHit& hit, ElementRef shading)
{
    ReadObjectFacts(hit, shading, PDFEditRead::CosObjOfShading(shading));
}

void ReadPathFacts(CContentHit& hit, ElementRef path)
{
    hit.m_paintOp = PDFEditRead::PathPaintOps(path);
    SetGraphicsState(hit, PDFEditRead::GraphicsStateOf(path));
    // Either fill rule counts as filling. An even-odd fill with a stroke sets both sides, and a
    // path that only clips sets neither.
    SetPaintSides(hit, hit.m_paintOp & (PATH_FILL | PATH_EVEN_ODD_FILL), hit.m_paintOp & PATH_STROKE);
}

void ReadRunFacts(CContentHit& hit, ElementRef text, int run)
{
    const std::string_view bytes = PDFEditRead::RunBytes(text, run);
    // Only the beginning of a long run is kept, but m_textLen below holds the full number of
    // bytes, so the two may differ.
    hit.m_text = bytes.substr(0, CContentHit::kMaxTextStored);
    hit.m_textLen = static_cast<int>(bytes.size());
    hit.m_charCount = PDFEditRead::RunCharCount(text, run);
    hit.m_fontObj = PDFEditRead::CosObjOfFont(PDFEditRead::RunFont(text, run));
    hit.m_textState = PDFEditRead::RunTextState(text, run);
    // Has to come before SetPaintSides, which reads the stored state.
    SetGraphicsState(hit, PDFEditRead::RunGraphicsState(text, run));

    // The modes from 4 on paint like the first four, and clip as well.
    enum Painting { Fill, Stroke, FillAndStroke, Invisible };
    // Invisible has the value 3 and serves as the mask for the lower two bits, so the order of the
    // enumerators matters. Mode 6 becomes 2, fill and stroke; mode 7 becomes 3 and paints neither
    // side.
    const int painting = hit.m_textState.renderMode & Invisible;
    SetPaintSides(hit, painting == Fill || painting == FillAndStroke, painting == Stroke || painting == FillAndStroke);
}
