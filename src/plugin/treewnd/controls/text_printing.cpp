/*
 * Wraps the text twice with the same font, device and width: first to count the rows and so the
 * pages, then to draw each row in its place.
 */
#include "plugin/treewnd/controls/text_printing.h"

#include "plugin/platform/printing.h"

#include <QTextLine>

void PrintPlainText(PrintJob& job, const QString& header, QStringView text, const QFont& font)
{
    QPainter& painter = job.Painter();
    const QPaintDevice& device = *painter.device();
    const double inch = device.logicalDpiY();
    const QRectF body = job.PageRect().adjusted(inch, inch, -inch, -inch);
    const double rowHeight = QFontMetricsF(font, &device).lineSpacing();
    // At least one, as the rows are divided by it even when the body is lower than a row.
    const int rowsPerPage = std::max(1, static_cast<int>(body.height() / rowHeight));

    int rowCount = 0;
    ForEachWrappedRow(text, font, device, body.width(), [&](const QTextLine&) { ++rowCount; });
    // Rounds up: 101 rows at 50 to a page make 3 pages.
    const int pageCount = (rowCount + rowsPerPage - 1) / rowsPerPage;

    int printed = 0;
    painter.setPen(Qt::black);
    ForEachWrappedRow(text, font, device, body.width(), [&](const QTextLine& row) {
        const int rowOnPage = printed++ % rowsPerPage;
        if (rowOnPage == 0)
            job.BeginPage(header, pageCount);
        row.draw(&painter, body.topLeft() + QPointF(0, rowOnPage * rowHeight));
    });
}
