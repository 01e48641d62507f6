/*
 * Converts rectangles and matrices between PDF arrays, Qt's types and fixed-point numbers. A
 * QRectF keeps PDF's upward y axis here, so its top() is the smaller y, the lower edge on the
 * page; code that crosses to a FixedRect has to swap the two.
 */
#include "host/pdf/boxes.h"

#include "host/core/fixed.h"

#include <cmath>

namespace host {

// A missing element also gives 0, since MuPDF reads it so.
double NumberAt(pdf_obj* array, int index)
{
    const double number = pdf_array_get_real(Context(), array, index);
    return std::isfinite(number) ? number : 0;
}

QRectF RectOf(pdf_obj* array)
{
    const auto at = std::bind_front(NumberAt, array);
    // The corners may come in either order: [100 50 0 0] gives (0, 0) to (100, 50).
    return QRectF(QPointF(at(0), at(1)), QPointF(at(2), at(3))).normalized();
}

QTransform MatrixOf(pdf_obj* array)
{
    const auto at = std::bind_front(NumberAt, array);
    return pdf_is_array(Context(), array) ? QTransform(at(0), at(1), at(2), at(3), at(4), at(5)) : QTransform();
}

// Stricter than MatrixOf(), which reads a bad element as 0: here one that is no number makes the
// whole matrix the identity.
QTransform FormMatrixOf(pdf_obj* array)
{
    constexpr int kElements = 6;
    fz_context* const ctx = Context();
    for (int index = 0; index < kElements; ++index) {
        if (!pdf_is_number(ctx, pdf_array_get(ctx, array, index)))
            return {};
    }
    return MatrixOf(array);
}

ObjPtr NewRectArray(pdf_document* pdf, const QRectF& rect)
{
    const fz_rect corners{static_cast<float>(rect.left()), static_cast<float>(rect.top()),
                          static_cast<float>(rect.right()), static_cast<float>(rect.bottom())};
    return Make([&](fz_context* ctx) { return pdf_new_rect(ctx, pdf, corners); });
}

QRectF ToQt(const FixedRect& rect)
{
    const QPointF lowerLeft(FixedToFloat(rect.left), FixedToFloat(rect.bottom));
    const QPointF upperRight(FixedToFloat(rect.right), FixedToFloat(rect.top));
    return QRectF(lowerLeft, upperRight).normalized();
}

QTransform ToQt(const FixedMatrix& matrix)
{
    // h and v are the translation, which Qt takes last.
    return {FixedToFloat(matrix.a), FixedToFloat(matrix.b), FixedToFloat(matrix.c),
            FixedToFloat(matrix.d), FixedToFloat(matrix.h), FixedToFloat(matrix.v)};
}

FixedRect ToFixed(const QRectF& rect)
{
    return {FloatToFixed(rect.left()), FloatToFixed(rect.bottom()), FloatToFixed(rect.right()),
            FloatToFixed(rect.top())};
}

} // namespace host
