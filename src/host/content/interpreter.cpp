/*
 * Runs the operators of a content one after another against a Painter. OperationReader cuts the
 * bytes into operands and an operator, the table gives the function for that operator, and the
 * function changes the Painter's state or has it add items. The operator ID takes another way,
 * because the data behind it is no operation and InlineImageReader has to move the reader past it.
 * The loop ends when the bytes run out, when the items weigh too much or when an Error is thrown,
 * and in each case the items found so far are handed out.
 */
#include "host/content/interpreter.h"

#include "host/content/inline_image.h"
#include "host/content/operation_reader.h"
#include "host/content/painter.h"
#include "host/content/state_operators.h"
#include "host/core/atoms.h"
#include "host/core/fixed.h"

namespace host {
namespace {

/// Roughly what an object takes in memory for each byte that it takes in writing.
constexpr std::size_t kWeightOfWrittenByte = 16;

// Operands::Point and Operands::Matrix index the numbers without a check, so the count has to
// cover the highest index that the function reads. The operator c reads Point(4), which is
// numbers[4] and numbers[5], and so asks for 6. A count of 0 also stands for operators that work
// on a name, a string or as many numbers as there are.
struct Operator {
    std::size_t numberCount; ///< With fewer it is skipped. Of more it takes the first, as the renderer does.
    void (*run)(Painter&, const Operands&);
};

using Side = SharedColor State::*;

// The side is a pointer to a member, so one body serves both the fill and the stroke colour.
// Choosing a space drops the colour that was set before.
template <Side side>
void SetColorSpace(Painter& p, const Operands& o)
{
    p.GetState().*side = InitialColor(o.name, p.GetResources());
}

template <Side side>
void SetColor(Painter& p, const Operands& o)
{
    auto& color = p.GetState().*side;
    // The present colour goes into the call because the operands do not tell which space they
    // belong to: after cs, the operator sc brings only numbers.
    color = ChangedColor(color.constData(), o, p.GetResources());
}

// The flags are a template argument so that each combination is a plain function that fits
// Operator::run.
template <PaintOps paintOps>
void Paint(Painter& p, const Operands&)
{
    p.PaintPath(paintOps);
}

// Closing has to come first: PaintPath empties the path, and ClosePath would then find no start to
// go back to.
template <PaintOps paintOps>
void CloseAndPaint(Painter& p, const Operands&)
{
    p.ClosePath();
    p.PaintPath(paintOps);
}

// Only the size is counted among the numbers; the name arrives apart from them. Font and size go
// in with one call, so they make at most one change of style.
void SetFont(Painter& p, const Operands& o)
{
    const CosObj font = p.GetResources().HandleOf(p.GetResources().Find("Font", o.name));
    p.SetTextParameters({.font = ObjectKey{font}, .fontSize = o.numbers[0]});
}

// The leading is the negated vertical offset, and NextLine negates it again. After "0 -14 TD" the
// leading is 14, and T* moves by -14, which is the same step down.
void StartLineAndSetLeading(Painter& p, const Operands& o)
{
    p.SetTextParameters({.leading = -o.numbers[1]});
    p.Text().StartLine(o.Point(0));
}

void ShowOnNextLine(Painter& p, const Operands& o)
{
    p.NextLine();
    p.ShowText(o);
}

// The word spacing is written first and the character spacing second: with 2 and 0.5 before the
// string, wordSpacing becomes 2 and charSpacing 0.5. They must be set before the text is shown,
// and they stay in force afterwards.
void ShowSpacedOnNextLine(Painter& p, const Operands& o)
{
    p.SetTextParameters({.charSpacing = o.numbers[1], .wordSpacing = o.numbers[0]});
    ShowOnNextLine(p, o);
}

/// Those that are not here (i, d0, d1, MP, DP) change nothing that an element tells.
const std::unordered_map<std::string_view, Operator> kOperators{
    {"q", {0, [](auto& p, auto&) { p.Save(); }}},
    {"Q", {0, [](auto& p, auto&) { p.Restore(); }}},
    {"cm", {6, [](auto& p, auto& o) { p.Concatenate(o.Matrix()); }}},
    {"w", {1, [](auto& p, auto& o) { p.GetStyle().lineWidth = FloatToFixed(o.numbers[0]); }}},
    {"M", {1, [](auto& p, auto& o) { p.GetStyle().miterLimit = FloatToFixed(o.numbers[0]); }}},
    {"J", {1, [](auto& p, auto& o) { p.GetStyle().lineCap = WholeNumber(o.numbers[0]); }}},
    {"j", {1, [](auto& p, auto& o) { p.GetStyle().lineJoin = WholeNumber(o.numbers[0]); }}},
    {"d", {0, [](auto& p, auto& o) { p.GetStyle().dash = DashOf(o); }}},
    {"ri", {0, [](auto& p, auto& o) { p.GetStyle().renderIntent = AtomFromString(o.name); }}},
    {"gs", {0, [](auto& p, auto& o) { ApplyExtGState(p.GetStyle(), o.name, p.GetResources()); }}},

    {"m", {2, [](auto& p, auto& o) { p.MoveTo(o.Point(0)); }}},
    {"l", {2, [](auto& p, auto& o) { p.LineTo(o.Point(0)); }}},
    {"c", {6, [](auto& p, auto& o) { p.CurveTo(o.Point(0), o.Point(2), o.Point(4)); }}},
    {"v", {4, [](auto& p, auto& o) { p.CurveTo(p.CurrentPoint(), o.Point(0), o.Point(2)); }}},
    {"y", {4, [](auto& p, auto& o) { p.CurveTo(o.Point(0), o.Point(2), o.Point(2)); }}},
    {"re", {4, [](auto& p, auto& o) { p.AddRectangle(o.Point(0), o.Point(2)); }}},
    {"h", {0, [](auto& p, auto&) { p.ClosePath(); }}},
    {"W", {0, [](auto& p, auto&) { p.ClipToPath(); }}},
    {"W*", {0, [](auto& p, auto&) { p.ClipToPath(); }}},
    {"n", {0, Paint<0>}},
    {"S", {0, Paint<PATH_STROKE>}},
    {"s", {0, CloseAndPaint<PATH_STROKE>}},
    {"f", {0, Paint<PATH_FILL>}},
    {"F", {0, Paint<PATH_FILL>}},
    {"f*", {0, Paint<PATH_EVEN_ODD_FILL>}},
    {"B", {0, Paint<PATH_STROKE | PATH_FILL>}},
    {"B*", {0, Paint<PATH_STROKE | PATH_EVEN_ODD_FILL>}},
    {"b", {0, CloseAndPaint<PATH_STROKE | PATH_FILL>}},
    {"b*", {0, CloseAndPaint<PATH_STROKE | PATH_EVEN_ODD_FILL>}},

    {"cs", {0, SetColorSpace<&State::fill>}},
    {"CS", {0, SetColorSpace<&State::stroke>}},
    {"sc", {1, SetColor<&State::fill>}},
    {"SC", {1, SetColor<&State::stroke>}},
    {"scn", {0, SetColor<&State::fill>}},
    {"SCN", {0, SetColor<&State::stroke>}},
    {"g", {1, [](auto& p, auto& o) { p.GetState().fill = DeviceColor("DeviceGray", o); }}},
    {"G", {1, [](auto& p, auto& o) { p.GetState().stroke = DeviceColor("DeviceGray", o); }}},
    {"rg", {3, [](auto& p, auto& o) { p.GetState().fill = DeviceColor("DeviceRGB", o); }}},
    {"RG", {3, [](auto& p, auto& o) { p.GetState().stroke = DeviceColor("DeviceRGB", o); }}},
    {"k", {4, [](auto& p, auto& o) { p.GetState().fill = DeviceColor("DeviceCMYK", o); }}},
    {"K", {4, [](auto& p, auto& o) { p.GetState().stroke = DeviceColor("DeviceCMYK", o); }}},

    {"BT", {0, [](auto& p, auto&) { p.Text().SetMatrix({}); }}},
    {"ET", {0, [](auto& p, auto&) { p.EndText(); }}},
    {"Tf", {1, SetFont}},
    {"Tc", {1, [](auto& p, auto& o) { p.SetTextParameters({.charSpacing = o.numbers[0]}); }}},
    {"Tw", {1, [](auto& p, auto& o) { p.SetTextParameters({.wordSpacing = o.numbers[0]}); }}},
    {"Tz", {1, [](auto& p, auto& o) { p.SetTextParameters({.horizontalScale = o.numbers[0]}); }}},
    {"TL", {1, [](auto& p, auto& o) { p.SetTextParameters({.leading = o.numbers[0]}); }}},
    {"Ts", {1, [](auto& p, auto& o) { p.SetTextParameters({.rise = o.numbers[0]}); }}},
    {"Tr", {1, [](auto& p, auto& o) { p.SetTextParameters({.renderMode = WholeNumber(o.numbers[0])}); }}},
    {"Tm", {6, [](auto& p, auto& o) { p.Text().SetMatrix(o.Matrix()); }}},
    {"Td", {2, [](auto& p, auto& o) { p.Text().StartLine(o.Point(0)); }}},
    {"TD", {2, StartLineAndSetLeading}},
    {"T*", {0, [](auto& p, auto&) { p.NextLine(); }}},
    {"Tj", {0, [](auto& p, auto& o) { p.ShowText(o); }}},
    {"TJ", {0, [](auto& p, auto& o) { p.ShowText(o); }}},
    {"'", {0, ShowOnNextLine}},
    {"\"", {2, ShowSpacedOnNextLine}},

    {"Do", {0, [](auto& p, auto& o) { p.PaintXObject(o.name); }}},
    {"sh", {0, [](auto& p, auto& o) { p.PaintShading(o.name); }}},

    {"BMC", {0, [](auto& p, auto&) { p.OpenSection(ElementType::Container); }}},
    {"BDC", {0, [](auto& p, auto&) { p.OpenSection(ElementType::Container); }}},
    {"EMC", {0, [](auto& p, auto&) { p.CloseSection(ElementType::Container); }}},
    {"BX", {0, [](auto& p, auto&) { p.OpenSection(ElementType::Group); }}},
    {"EX", {0, [](auto& p, auto&) { p.CloseSection(ElementType::Group); }}},
};

// The weight is tested before each operation, so the last one may go over the limit by what it
// adds. An operator that is neither in the table nor ID does nothing, and its operands are dropped
// by the next call of Next().
void Run(OperationReader& reader, Painter& painter)
{
    // Made once, outside the loop, because its decoding budget is shared by all the inline images.
    // One made for each image would start with a full budget every time.
    InlineImageReader inlineImages(reader, painter.GetResources());
    while (!painter.IsFull() && reader.Next()) {
        if (const auto found = kOperators.find(reader.Operator()); found != kOperators.end()) {
            // With too few numbers the operator is left out as a whole: "1 0 rg" keeps the old
            // fill colour.
            if (reader.GetOperands().numbers.size() >= found->second.numberCount)
                found->second.run(painter, reader.GetOperands());
        } else if (reader.Operator() == "ID") {
            // BI is not in the table and does nothing, but it ends an operation, so the source of
            // ID holds just the dictionary written after BI, and ID itself. A source of 100 bytes
            // is counted as 1600.
            if (auto image = inlineImages.Read())
                painter.PaintImage(std::move(image), reader.Source().size() * kWeightOfWrittenByte);
        }
    }
}

} // namespace

std::unique_ptr<ParsedContent> Interpret(const QByteArray& bytes, const Resources& resources, const Bounds& clip,
                                         const TextParameters& inherited)
{
    OperationReader reader({bytes.begin(), bytes.end()});
    Painter painter(resources, clip, inherited);
    try {
        Run(reader, painter);
    } catch (const Error&) {
        // MuPDF has reached its memory ceiling. What was found up to here stands.
    }
    // Sections that are still open need no closing here, since each item was linked into its list
    // when it was added.
    return painter.Finish();
}

} // namespace host
