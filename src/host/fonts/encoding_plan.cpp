#include "host/fonts/encoding_plan.h"

#include "host/fonts/document_font.h"
#include "host/fonts/font_names.h"
#include "host/pdf/entries.h"

namespace host {
namespace {

[[noreturn]] void Refuse(const QString& reason)
{
    throw Error(ErrorCode::CannotEncode, reason);
}

/// A font gives no width to the codes that its text does not use.
bool MayBeUsed(pdf_obj* font, int code)
{
    fz_context* const ctx = Context();
    pdf_obj* const widths = Entry(font, "Widths");
    if (!pdf_is_array(ctx, widths))
        return true;
    const int first = pdf_to_int(ctx, Entry(font, "FirstChar"));
    return first < 0 || (code >= first && pdf_array_get_real(ctx, widths, code - first) != 0);
}

/// Whether every reader takes the code for this letter when the font names no encoding.
bool GoesWithoutSaying(const std::string& letter, int code, const FontProgram& program)
{
    static const Letters standard = LettersOfEncoding("StandardEncoding");
    static const Letters windows = LettersOfEncoding("WinAnsiEncoding");
    if (program.Format() == FontFormat::TrueType)
        return letter == standard[code] && letter == windows[code];
    return letter == program.BuiltInLetter(code) && (letter == standard[code] || !program.IsLatin());
}

class Planner {
public:
    Planner(pdf_obj* font, const pdf_font_desc& loaded, const SystemFont& systemFont, const FontProgram& program)
        : m_font(font), m_loaded(loaded), m_program(program), m_differences(DifferencesOf(font)),
          m_named(LettersOfEncoding(BaseEncodingName(font))),
          m_isSameFont(!IsEmbeddedFont(font) && FaceOf(BaseFontName(font)) == FaceOf(systemFont.name))
    {
    }

    EncodingPlan Plan() const
    {
        if (UsesEncodingOfProgram())
            return {.isSymbolic = IsSymbolicFont(m_font) || m_program.IsIndexedByCode() || !m_program.IsLatin()};
        if (m_program.IsIndexedByCode())
            Refuse("The system font is a picture font, whose glyphs cannot be matched to the letters of this font.");
        if (HasUntoldEncoding())
            Refuse("This font has an encoding of its own, which the document does not tell.");

        const Letters base = HasAny(m_named) ? m_named : BuiltInLetters(m_font, m_loaded);
        EncodingPlan plan{.isSymbolic = m_program.Format() != FontFormat::TrueType && !m_program.IsLatin()};
        for (int code = 0; code < kCodeCount; ++code) {
            const std::string& letter = IsDifference(code) ? m_differences[code] : base[code];
            if (letter.empty() || letter == kNoGlyph || !MayBeUsed(m_font, code))
                continue;
            if (IsShown(code))
                CheckLetter(letter, code);
            if (IsBuiltIn(code) && letter != kUnknownLetter && !GoesWithoutSaying(letter, code, m_program))
                plan.added[code] = letter;
        }
        return plan;
    }

private:
    bool IsDifference(int code) const { return !m_differences[code].empty(); }
    bool IsBuiltIn(int code) const { return !IsDifference(code) && !HasAny(m_named); }

    /// Whether the codes already mean what this very program makes of them.
    bool UsesEncodingOfProgram() const
    {
        const bool isBuiltIn = !HasAny(m_named) && m_program.Format() != FontFormat::TrueType;
        return m_isSameFont && !HasAny(m_differences) && (isBuiltIn || m_program.IsIndexedByCode());
    }

    /// Whether only the font's own program knows its letters, and neither that nor its like is at hand.
    bool HasUntoldEncoding() const
    {
        const bool isAtHand =
            m_isSameFont || IsEmbeddedFont(m_font) || FindSystemFontOrStandIn(BaseFontName(m_font)) != nullptr;
        return !isAtHand && IsSymbolicFont(m_font) && !HasAny(m_named) && !HasAny(m_differences);
    }

    /// An encoding lists more letters than most fonts have. Those that this one lacks cannot be lost.
    bool IsShown(int code) const
    {
        if (IsEmbeddedFont(m_font))
            return DrawsGlyph(m_loaded, code) || (IsBuiltIn(code) && BypassesEncoding(m_font, m_loaded));
        return IsDifference(code) || (DrawsGlyph(m_loaded, code) && !m_isSameFont);
    }

    void CheckLetter(const std::string& letter, int code) const
    {
        const char32_t stated = StatedCharacter(m_loaded, code);
        if (letter == kUnknownLetter
            || (stated != 0 && stated != UnicodeOfLetter(letter) && BypassesEncoding(m_font, m_loaded)))
            Refuse(QString("The document does not tell which letter this font has at code %1.").arg(code));
        if (!m_program.HasLetter(letter)) {
            Refuse(QString("The system font has no glyph for the letter %1, which this font has at code %2.")
                       .arg(QString::fromStdString(letter), QString::number(code)));
        }
    }

    pdf_obj* m_font;
    const pdf_font_desc& m_loaded;
    const FontProgram& m_program;
    const Letters m_differences;
    const Letters m_named; ///< By the base encoding.
    /// A font that is not embedded means the installed one of its name, with whatever letters that has.
    const bool m_isSameFont;
};

} // namespace

EncodingPlan PlanEncoding(pdf_obj* font, const pdf_font_desc& loaded, const SystemFont& systemFont,
                          const FontProgram& program)
{
    return Planner(font, loaded, systemFont, program).Plan();
}

} // namespace host
