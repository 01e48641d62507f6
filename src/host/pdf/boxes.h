// Rectangles and matrices between the document, the interface and Qt. A QRectF keeps the document's
// coordinates, so its top() is the lower edge on the page.
#pragma once

#include "host/pdf/mupdf.h"
#include "hostapi/geometry.h"

#include <QTransform>

namespace host {

/// 0 for anything but a finite number.
double NumberAt(pdf_obj* array, int index);
/// With its corners put in order; empty for anything but an array.
QRectF RectOf(pdf_obj* array);
/// The identity for anything but an array.
QTransform MatrixOf(pdf_obj* array);
/// A form's /Matrix: the identity unless it is an array of six numbers or more.
QTransform FormMatrixOf(pdf_obj* array);

ObjPtr NewRectArray(pdf_document* pdf, const QRectF& rect);

QRectF ToQt(const FixedRect& rect);
QTransform ToQt(const FixedMatrix& matrix);
FixedRect ToFixed(const QRectF& rect);

} // namespace host
