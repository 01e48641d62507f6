#pragma once

#include <QByteArray>

/// The side of the square page that PageDrawing makes, in points.
inline constexpr int kContentPageSize = 200;

/// A one-page PDF that draws the content three times: as the page's content, as the appearance of an annotation
/// over the page's upper right quarter, and as the form /Fm, which the content may draw in turn. All three share
/// one resource dictionary, which offers one of each kind that content can name:
///
///     /Font        /F1 (Helvetica), /F2 (TrueType, not embedded), /F3 (Type 3, whose "a" is a square),
///                  /F4 (composite, with two bytes to a code and a ToUnicode map)
///     /XObject     /Fm (the content itself), /Fs (a square), /Im (2 by 2 pixels with a soft mask)
///     /ExtGState   /GS     /Shading     /Sh (axial)     /Pattern  /P0 (tiling), /P1 (shading)
///     /ColorSpace  /CS0 (indexed), /CS1 (separation), /CS2 (uncoloured pattern)
///     /Properties  /MC
QByteArray PageDrawing(const QByteArray& content);
