#include "plugin/treewnd/controls/text_printing.h"

#include "plugin/platform/printing.h"

#include <QTextLayout>

namespace {

void ForEachRow(QStringView text, const QFont& font, const QPaintDevice& device, double width,
                const std::function<void(const QTextLine&)>& visit)
{
    QTextOption wrapping;
    wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    for (const QStringView line : text.tokenize(u'\n')) {
        QTextLayout layout(line.toString(), font, &device);
        layout.setTextOption(wrapping);
        layout.setCacheEnabled(true);
        layout.beginLayout();
        for (QTextLine row = layout.createLine(); row.isValid(); row = layout.createLine())
            row.setLineWidth(width);
        layout.endLayout();
        for (int index = 0; index < layout.lineCount(); ++index)
            visit(layout.lineAt(index));
    }
}

} // namespace

void PrintPlainText(PrintJob& job, const QString& header, QStringView text, const QFont& font)
{
    QPainter& painter = job.Painter();
    const QPaintDevice& device = *painter.device();
    const double inch = device.logicalDpiY();
    const QRectF body = job.PageRect().adjusted(inch, inch, -inch, -inch);
    const double rowHeight = QFontMetricsF(font, &device).lineSpacing();
    const int rowsPerPage = std::max(1, static_cast<int>(body.height() / rowHeight));

    int rowCount = 0;
    ForEachRow(text, font, device, body.width(), [&](const QTextLine&) { ++rowCount; });
    const int pageCount = (rowCount + rowsPerPage - 1) / rowsPerPage;

    int printed = 0;
    painter.setPen(Qt::black);
    ForEachRow(text, font, device, body.width(), [&](const QTextLine& row) {
        const int rowOnPage = printed++ % rowsPerPage;
        if (rowOnPage == 0)
            job.BeginPage(header, pageCount);
        row.draw(&painter, body.topLeft() + QPointF(0, rowOnPage * rowHeight));
    });
}
