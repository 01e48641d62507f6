#pragma once

#include "hostapi/pd_sys_font.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <string>

struct FT_FaceRec_;
struct FT_LibraryRec_;

namespace host {

/// In order of preference, for a font that is installed in several.
enum class FontFormat { TrueType, Cff, Type1 };

struct FontFile {
    FontFormat format = FontFormat::TrueType;
    QString path;
    int faceIndex = 0;
};

/// In thousandths of the font size.
struct FontDimensions {
    std::array<int, 4> box{};
    int ascent = 0;
    int descent = 0;
    int capHeight = 0;
    double italicAngle = 0;
    bool fixedPitch = false;
    bool bold = false;
};

/// A font program in the form that a PDF embeds.
struct EmbeddableProgram {
    QByteArray data;
    std::vector<qsizetype> partLengths; ///< For /Length1, /Length2 and /Length3, as far as the format has them.
};

/// An installed font's file, opened.
class FontProgram {
public:
    /// Throws Error.
    explicit FontProgram(const FontFile& file);

    FontFormat Format() const { return m_file.format; }
    FontProtection Protection() const { return m_protection; }
    const FontDimensions& Dimensions() const { return m_dimensions; }

    bool IsLatin() const { return HasLetter("A") && HasLetter("z"); }
    /// Whether a reader finds a glyph for this name of an encoding, once the program is embedded.
    bool HasLetter(const std::string& name) const;
    /// Empty where the program's own encoding has no glyph, and for TrueType, which encodes no names.
    std::string BuiltInLetter(int code) const;
    /// A TrueType font that readers can index only by character code, as picture fonts are.
    bool IsIndexedByCode() const;

    /// Throws Error.
    EmbeddableProgram ForEmbedding() const;

private:
    struct Closer {
        void operator()(FT_LibraryRec_* library) const;
        void operator()(FT_FaceRec_* face) const;
    };

    void OpenCffTable();
    QByteArray Table(unsigned long tag) const;
    QByteArray StandaloneTrueType() const;
    [[noreturn]] void Fail(const QString& reason) const;

    FontFile m_file;
    FontProtection m_protection = 0;
    FontDimensions m_dimensions;
    QByteArray m_cffTable; ///< What the face was opened from, if it is CFF.
    std::unique_ptr<FT_LibraryRec_, Closer> m_library;
    std::unique_ptr<FT_FaceRec_, Closer> m_face;
};

} // namespace host
