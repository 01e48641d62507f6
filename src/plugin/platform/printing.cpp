/*
 * Runs print jobs through Qt and wraps text for them. PrintJob::Start applies the last choice,
 * runs the dialog, stores the new choice and begins the painter. The caller then calls BeginPage
 * ahead of each page's drawing, and destroying the job ends the print. The last choice sits in one
 * static that the jobs share until ForgetChosenPrinter empties it.
 */
#include "plugin/platform/printing.h"

#include "plugin/platform/message_box.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPrintDialog>
#include <QTextLayout>

#include <optional>

namespace {

constexpr qsizetype kExtensionLength = 4;
// In the painter's pixels, so unlike the heights taken from the resolution it does not grow with
// it.
constexpr double kHeaderInset = 10;
constexpr auto kPdfExtension = ".pdf";

/// What the user chose in a print dialog: the printer, or the file that took the print, and how it prints.
struct PrinterChoice {
    QString printerName;
    QPrinter::OutputFormat outputFormat = QPrinter::NativeFormat;
    QString outputFileName;
    QPageLayout pageLayout;
    QPrinter::PaperSource paperSource = QPrinter::Auto;
    QPrinter::ColorMode colorMode = QPrinter::Color;
    QPrinter::DuplexMode duplex = QPrinter::DuplexNone;
    QPrinter::PageOrder pageOrder = QPrinter::FirstPageFirst;
    int copyCount = 1;
    bool collateCopies = true;
};

/// The one choice that every print of the plug-in starts from, and hands its own on to; none before the first.
std::optional<PrinterChoice>& ChosenPrinter()
{
    static std::optional<PrinterChoice> choice;
    return choice;
}

PrinterChoice ChoiceOf(const QPrinter& printer)
{
    return {
        .printerName = printer.printerName(),
        .outputFormat = printer.outputFormat(),
        .outputFileName = printer.outputFileName(),
        .pageLayout = printer.pageLayout(),
        .paperSource = printer.paperSource(),
        .colorMode = printer.colorMode(),
        .duplex = printer.duplex(),
        .pageOrder = printer.pageOrder(),
        .copyCount = printer.copyCount(),
        .collateCopies = printer.collateCopies(),
    };
}

/// The job's own file, in the folder of the file that took the last print.
QString OutputFileOf(const QString& jobName, const QString& lastFile)
{
    const QString name = jobName.endsWith(kPdfExtension, Qt::CaseInsensitive) ? jobName : jobName + kPdfExtension;
    // A last file /out/first.pdf and a job named Report give /out/Report.pdf; a job named
    // Report.PDF keeps its name as it is.
    return QFileInfo(lastFile).dir().filePath(name);
}

/// The printer's document name is the job's.
void Apply(const PrinterChoice& choice, QPrinter& printer)
{
    // The printer comes first, since choosing it sets its own paper.
    if (choice.outputFormat == QPrinter::PdfFormat) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        // The file is named for the document, so the document name must be set before Apply is
        // called, as Start does.
        printer.setOutputFileName(OutputFileOf(printer.docName(), choice.outputFileName));
    } else {
        printer.setPrinterName(choice.printerName);
    }
    printer.setPageLayout(choice.pageLayout);
    printer.setPaperSource(choice.paperSource);
    printer.setColorMode(choice.colorMode);
    printer.setDuplex(choice.duplex);
    printer.setPageOrder(choice.pageOrder);
    printer.setCopyCount(choice.copyCount);
    printer.setCollateCopies(choice.collateCopies);
}

void ReportPrintFailure()
{
    AfxMessageBox("The pages could not be printed.", MessageIcon::Stop);
}

} // namespace

void ForgetChosenPrinter()
{
    ChosenPrinter().reset();
}

QString PrintJobName(const QString& docName, const QString& suffix)
{
    // "Report.pdf" with the suffix "-tags" gives "Report-tags". The minimum keeps the count within
    // the name: one of three characters is dropped whole, and the suffix alone remains.
    return docName.chopped(std::min(kExtensionLength, docName.size())) + suffix;
}

QString PrintTimestamp()
{
    // The C locale gives English day and month names whatever the user's language is.
    return QLocale::c().toString(QDateTime::currentDateTime(), u"dddd, MMMM dd, yyyy  HH:mm");
}

void ForEachWrappedRow(QStringView text, const QFont& font, const QPaintDevice& device, double width,
                       const std::function<void(const QTextLine&)>& visit)
{
    QTextOption wrapping;
    wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Empty lines are kept and give one row each: "a\n\nb" makes three rows when the width is
    // enough for each letter.
    for (const QStringView line : text.tokenize(u'\n')) {
        QTextLayout layout(line.toString(), font, &device);
        layout.setTextOption(wrapping);
        // Keeps the layout's data after endLayout, so that drawing a row need not shape the text
        // again.
        layout.setCacheEnabled(true);
        layout.beginLayout();
        // A new row takes up the text where the one before it ended, so each must have its width
        // before the next is created. No row gets a position; the visitor chooses where to draw
        // it.
        for (QTextLine row = layout.createLine(); row.isValid(); row = layout.createLine())
            row.setLineWidth(width);
        layout.endLayout();
        // The row refers to the layout, which dies with this turn of the outer loop, so the
        // visitor must not keep it.
        for (int index = 0; index < layout.lineCount(); ++index)
            visit(layout.lineAt(index));
    }
}

PrintJob::PrintJob() : m_printer(QPrinter::ScreenResolution) {}

std::unique_ptr<PrintJob> PrintJob::Start(const QString& jobName)
{
    // The constructor is private, out of reach of make_unique.
    std::unique_ptr<PrintJob> job(new PrintJob);
    job->m_printer.setDocName(jobName);
    if (const std::optional<PrinterChoice>& chosen = ChosenPrinter())
        Apply(*chosen, job->m_printer);

    QPrintDialog dialog(&job->m_printer, OwnerWindow());
    // Nothing here reads a page range, so the dialog does not offer one.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    // Stored before the painter begins, so the choice is kept even if printing then fails to
    // start.
    ChosenPrinter() = ChoiceOf(job->m_printer);
    if (!job->m_painter.begin(&job->m_printer)) {
        ReportPrintFailure();
        return nullptr;
    }
    return job;
}

PrintJob::~PrintJob()
{
    // After a cancel or a failed begin the painter is inactive, so nothing is reported here, and a
    // failed start is not reported twice. The painter is ended before the state is read, so that
    // errors in finishing the job count too.
    if (m_painter.isActive() && (!m_painter.end() || m_printer.printerState() == QPrinter::Error))
        ReportPrintFailure();
}

QRectF PrintJob::PageRect() const
{
    return {QPointF(), m_printer.pageRect(QPrinter::DevicePixel).size()};
}

QRectF PrintJob::BodyRect() const
{
    // At 96 pixels to the inch the header takes 10 to 34 and the page number 34 to 58, which is
    // where the body starts: 48 + 10.
    const double halfInch = m_printer.resolution() / 2.0;
    return PageRect().adjusted(0, halfInch + kHeaderInset, 0, 0);
}

void PrintJob::BeginPage(const QString& header, int pageCount)
{
    // The painter's begin has already opened the first page, so only later ones need newPage.
    if (++m_pageNumber > 1)
        m_printer.newPage();

    // The caller's transform, clipping, font and pen must neither affect the header nor be lost by
    // it, so they are put back at the end.
    m_painter.save();
    m_painter.resetTransform();
    m_painter.setClipping(false);
    m_painter.setFont(QApplication::font());
    m_painter.setPen(Qt::black);

    const double quarterInch = m_printer.resolution() / 4.0;
    const QRectF line(kHeaderInset, kHeaderInset, PageRect().width() - 2 * kHeaderInset, quarterInch);
    const int flags = Qt::AlignLeft | Qt::TextSingleLine;
    // Eliding in the middle keeps both the start and the end of a long header.
    m_painter.drawText(line, flags,
                       m_painter.fontMetrics().elidedText(header, Qt::ElideMiddle, static_cast<int>(line.width())));
    if (pageCount > 0) {
        m_painter.drawText(line.translated(0, quarterInch), flags,
                           QString::asprintf("Page %d of %d", m_pageNumber, pageCount));
    }
    m_painter.restore();
}
