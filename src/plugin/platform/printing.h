#pragma once

#include <QPainter>
#include <QPrinter>

#include <functional>
#include <memory>

class QTextLine;

/// The document's name less its last four characters, the extension, followed by the suffix.
QString PrintJobName(const QString& docName, const QString& suffix);

/// The local time, as the headers give it: "Monday, March 02, 2026  14:05".
QString PrintTimestamp();

/// Lays out each line of a text whose lines end with LF, wrapped to the width, and visits the rows in order. A row
/// is drawn at its top left corner.
void ForEachWrappedRow(QStringView text, const QFont& font, const QPaintDevice& device, double width,
                       const std::function<void(const QTextLine&)>& visit);

/// The next print starts from the system's default printer, as the first of a run of the plug-in does.
void ForgetChosenPrinter();

/// A print job, which ends with the object. The painter works in the screen's logical pixels, so widget
/// fonts and metrics come out at their true size.
class PrintJob {
public:
    /// Runs the system's print dialog, which starts with the printer and settings that the user chose for the last
    /// print and keeps the new choice for the next. After a print to a file, it offers a file named for this job in
    /// the same folder. Null when the user cancels, or after saying that printing failed.
    static std::unique_ptr<PrintJob> Start(const QString& jobName);
    ~PrintJob();

    QPainter& Painter() { return m_painter; }

    /// The printable part of a page, from (0, 0).
    QRectF PageRect() const;
    /// What is left of it below the header and the page number.
    QRectF BodyRect() const;

    /// Begins the next page, or the first, with the header and, for a count above 0, "Page n of count".
    void BeginPage(const QString& header, int pageCount = 0);

private:
    PrintJob();

    QPrinter m_printer;
    QPainter m_painter;
    int m_pageNumber = 0;
};
