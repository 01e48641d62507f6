#include "plugin/inspector/info/info_outputs.h"

#include "plugin/inspector/info/info_text.h"
#include "plugin/platform/files.h"
#include "plugin/platform/host_tables.h"
#include "plugin/platform/printing.h"
#include "plugin/util/cos_access.h"
#include "plugin/util/text.h"

#include <QApplication>
#include <QClipboard>
#include <QTextLine>

#include <numeric>

namespace {

constexpr int kPrintMargin = 10;
/// A printed line is as high as this text, and a fifth of that apart from the next.
constexpr QStringView kLineSample = u" PDFVellumKit ";
constexpr int kLineGapFraction = 5;

constexpr Fixed kHalfNoteSize = FixedFromInt(10);
constexpr RgbColor kAnnotColor{0xAAAA, 0xC000, kFixedOne};
constexpr std::string_view kTextStyle = "font: Helvetica,sans-serif 9.0pt; text-align:left; color:#000000 ";

FixedRect NoteRect(FixedPoint center)
{
    return {FixedDifference(center.x, kHalfNoteSize), FixedSum(center.y, kHalfNoteSize),
            FixedSum(center.x, kHalfNoteSize), FixedDifference(center.y, kHalfNoteSize)};
}

/// A popup may reach beyond the page, where no reader would show an annotation. Of a box that is larger than the
/// page, the upper left part stays on it.
DeviceRect MoveOntoPage(const DeviceRect& box, const DeviceRect& page)
{
    const int right = std::max(std::min(page.right - box.right, 0), page.left - box.left);
    const int down = std::max(std::min(page.bottom - box.bottom, 0), page.top - box.top);
    return {box.left + right, box.top + down, box.right + right, box.bottom + down};
}

FixedRect FreeTextRect(PageViewRef view, const DeviceRect& popupRect)
{
    const DeviceRect page = AcroView::RectToDevice(view, PDModel::PageCropBox(AcroView::PageOf(view)));
    return AcroView::RectToPage(view, MoveOntoPage(popupRect, page));
}

bool WantsCRLF(InfoAnnotation kind)
{
    return g_hostMajorVersion == 6 || (kind == InfoAnnotation::Note && g_hostMajorVersion < 7);
}

/// From the click, by a knee, to the middle of the side of the box that faces it on the screen.
CosObj NewCalloutLine(CosDoc doc, PageViewRef view, DevicePoint click, const DeviceRect& box)
{
    const DevicePoint end{click.x > box.right ? box.right : box.left, std::midpoint(box.top, box.bottom)};
    const DevicePoint knee{std::midpoint(end.x, click.x), end.y};

    const CosObj line = Cos::NewArray(doc, Placement::Direct, 6);
    for (const DevicePoint point : {click, knee, end}) {
        const auto [x, y] = AcroView::PointToPage(view, point);
        for (const Fixed coordinate : {x, y})
            Cos::ArrayPut(line, Cos::ArrayLength(line), Cos::NewFixed(doc, Placement::Direct, coordinate));
    }
    return line;
}

/// A line for each line break of the text, as NextTextLine finds them, and the rest of the text when it ends without
/// one.
QStringList PrintedLines(QStringView text)
{
    const qsizetype lastFeed = text.lastIndexOf(u'\n');
    const qsizetype breaks = text.count(u'\n') + text.sliced(lastFeed + 1).count(u'\r');
    QStringList lines;
    qsizetype position = 0;
    while (lines.size() < breaks)
        lines += NextTextLine(text, position);
    if (position < text.size())
        lines += text.sliced(position).toString();
    return lines;
}

} // namespace

bool SaveInfoTextToFile(const QString& text)
{
    const QByteArray bytes = ToHostEncoding(ConvertToCRLF(text));
    const auto writer = [&](QIODevice& file) { return file.write(bytes) == bytes.size(); };
    // A name typed without an extension is a text file's, whichever filter is chosen.
    while (const std::optional<ChosenFile> chosen = AskForFileToSave({kTextFiles, {kAllFiles.label, "txt"}})) {
        if (WriteFile(chosen->path, writer) == WriteResult::Written)
            return true;
    }
    return false;
}

void PrintInfoText(const QString& text)
{
    const QString docName = GetDocFileName(AcroView::DocOf(AcroView::ActiveDoc()));
    const std::unique_ptr<PrintJob> job = PrintJob::Start(PrintJobName(docName, "_ObjData"));
    if (!job)
        return;

    QPainter& painter = job->Painter();
    const QFont font = QApplication::font();
    const QPaintDevice& device = *painter.device();
    const int lineHeight = QFontMetrics(font, &device).size(Qt::TextSingleLine, kLineSample.toString()).height();
    const int lineStep = lineHeight + lineHeight / kLineGapFraction;
    // The header takes the first line of a page.
    const int rowsPerPage = std::max(static_cast<int>(job->PageRect().height()) / lineStep - 1, 1);
    const double width = job->PageRect().width() - 2 * kPrintMargin;
    const QString header = Format("Object Data: %s             %s", docName, PrintTimestamp());

    job->BeginPage(header);
    painter.setPen(Qt::black);
    int rowOnPage = 0;
    for (const QString& line : PrintedLines(text)) {
        ForEachWrappedRow(line, font, device, width, [&](const QTextLine& row) {
            if (rowOnPage == rowsPerPage) {
                job->BeginPage(header);
                rowOnPage = 0;
            }
            row.draw(&painter, QPointF(kPrintMargin, kPrintMargin + ++rowOnPage * lineStep));
        });
    }
}

void CopyTextToClipboard(const QString& text)
{
    QApplication::clipboard()->setText(text);
}

void AddInfoAnnotation(PageViewRef view, DevicePoint click, InfoAnnotation kind, const QString& text,
                       const DeviceRect& popupRect)
{
    // The view's page lasts only until the document changes.
    const PageRef page = AcroView::PageOf(view);
    const int rotation = PDModel::PageRotation(page);
    const CosDoc doc = PDModel::CosDocOf(AcroView::DocOf(AcroView::DocViewOf(view)));

    const bool isNote = kind == InfoAnnotation::Note;
    const FixedRect rect = isNote ? NoteRect(AcroView::PointToPage(view, click)) : FreeTextRect(view, popupRect);
    const CosObj callout = NewCalloutLine(doc, view, click, AcroView::RectToDevice(view, rect));
    const OwnedText contents = NewHostText(WantsCRLF(kind) ? ConvertToCRLF(text) : text);

    const Annot annot = PDModel::AddAnnot(page, AtomOf(isNote ? "Text" : "FreeText"), rect);
    const CosObj dict = PDModel::CosObjOfAnnot(annot);
    PutEntry(dict, "Contents", Cos::NewString(doc, Placement::Direct, ASExtra::PdfText(contents.get())));
    if (rotation != 0)
        PutEntry(dict, "Rotate", Cos::NewInteger(doc, Placement::Direct, rotation));
    PutEntry(dict, "LE", NewDirectName(doc, "OpenArrow"));
    PutEntry(dict, "IT", NewDirectName(doc, "FreeTextCallout"));
    PutEntry(dict, "CL", callout);
    PutEntry(dict, "DS", Cos::NewString(doc, Placement::Direct, kTextStyle));
    PDModel::SetAnnotColor(annot, kAnnotColor);
    PDModel::SetAnnotFlags(annot, ANNOT_PRINT);
    AcroView::InvalidateRect(view, AcroView::AnnotDeviceRect(view, annot));
}
