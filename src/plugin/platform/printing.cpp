#include "plugin/platform/printing.h"

#include "plugin/platform/message_box.h"

#include <QApplication>
#include <QDateTime>
#include <QPrintDialog>
#include <QTextLayout>

namespace {

constexpr qsizetype kExtensionLength = 4;
constexpr double kHeaderInset = 10;

void ReportPrintFailure()
{
    AfxMessageBox("The pages could not be printed.", MessageIcon::Stop);
}

} // namespace

QString PrintJobName(const QString& docName, const QString& suffix)
{
    return docName.chopped(std::min(kExtensionLength, docName.size())) + suffix;
}

QString PrintTimestamp()
{
    return QLocale::c().toString(QDateTime::currentDateTime(), u"dddd, MMMM dd, yyyy  HH:mm");
}

void ForEachWrappedRow(QStringView text, const QFont& font, const QPaintDevice& device, double width,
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

PrintJob::PrintJob() : m_printer(QPrinter::ScreenResolution) {}

std::unique_ptr<PrintJob> PrintJob::Start(const QString& jobName)
{
    std::unique_ptr<PrintJob> job(new PrintJob);
    job->m_printer.setDocName(jobName);

    QPrintDialog dialog(&job->m_printer, OwnerWindow());
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    if (!job->m_painter.begin(&job->m_printer)) {
        ReportPrintFailure();
        return nullptr;
    }
    return job;
}

PrintJob::~PrintJob()
{
    if (m_painter.isActive() && (!m_painter.end() || m_printer.printerState() == QPrinter::Error))
        ReportPrintFailure();
}

QRectF PrintJob::PageRect() const
{
    return {QPointF(), m_printer.pageRect(QPrinter::DevicePixel).size()};
}

QRectF PrintJob::BodyRect() const
{
    const double halfInch = m_printer.resolution() / 2.0;
    return PageRect().adjusted(0, halfInch + kHeaderInset, 0, 0);
}

void PrintJob::BeginPage(const QString& header, int pageCount)
{
    if (++m_pageNumber > 1)
        m_printer.newPage();

    m_painter.save();
    m_painter.resetTransform();
    m_painter.setClipping(false);
    m_painter.setFont(QApplication::font());
    m_painter.setPen(Qt::black);

    const double quarterInch = m_printer.resolution() / 4.0;
    const QRectF line(kHeaderInset, kHeaderInset, PageRect().width() - 2 * kHeaderInset, quarterInch);
    const int flags = Qt::AlignLeft | Qt::TextSingleLine;
    m_painter.drawText(line, flags,
                       m_painter.fontMetrics().elidedText(header, Qt::ElideMiddle, static_cast<int>(line.width())));
    if (pageCount > 0) {
        m_painter.drawText(line.translated(0, quarterInch), flags,
                           QString::asprintf("Page %d of %d", m_pageNumber, pageCount));
    }
    m_painter.restore();
}
