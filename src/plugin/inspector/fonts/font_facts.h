// What a font dictionary says about its font. For a Type0 font the answers are those of its descendant, unless
// a comment says otherwise. Nothing here raises: what cannot be read is empty or false.
#pragma once

#include "hostapi/cos.h"

#include <QByteArray>
#include <QString>

/// The characters that stand between the words of a font's name.
inline constexpr std::string_view kFontNameSeparators = "-, _";

/// The keys under which a font descriptor holds a font program.
inline constexpr std::array<std::string_view, 3> kFontFileKeys{"FontFile", "FontFile2", "FontFile3"};

enum class SubsetTag : bool { Keep, Strip };
enum class FontLevel : bool { Own, Descendant };

/// The first descendant of a Type0 font, and any other font itself. May raise.
CosObj DescendantOrSelf(CosObj font);

QByteArray GetBaseFontName(CosObj font, SubsetTag tag);
QString GetFontSubtype(CosObj font, FontLevel level = FontLevel::Own);
QString GetFontFile3Subtype(CosObj font);

bool IsFontEmbedded(CosObj font);
/// Also true for any font whose name has a subset tag.
bool IsCIDFont(CosObj font);
bool IsBase14Font(CosObj font);

QByteArray WithoutSeparators(QByteArray fontName);
/// The name without separators and in lower case.
QByteArray ComparableFontName(const QByteArray& name);
/// Whether they are the same but for separators and case. An empty name matches nothing.
bool FontNamesMatch(const QByteArray& a, const QByteArray& b);
