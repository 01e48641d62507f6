// Typesets the user guide: reads it as Markdown, and writes it as a PDF. With QT_QPA_PLATFORM=offscreen it needs
// no display.
#include <QColor>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <iostream>
#include <vector>

namespace {

constexpr double kBodyPointSize = 10.5;
constexpr auto kCreator = "PDFVellumKit";
constexpr double kCellPadding = 4;
constexpr double kTableBorder = 1;
constexpr QColor kTableBorderColor(0xB0, 0xB4, 0xBC);
constexpr double kHeadingRoom = 10;

// QTextDocument::print() lays a page out in pixels of 96 to the inch, within margins of 2 cm.
constexpr double kLayoutDpi = 96;
constexpr double kPrintMarginInches = 2 / 2.54;

/// Thrown with what the user is told.
struct Failure {
    QString message;
};

QString ReadText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw Failure{path + ": " + file.errorString()};
    return QString::fromUtf8(file.readAll());
}

/// The text of the first heading, which names the document.
QString TitleOf(const QTextDocument& document)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() > 0)
            return block.text();
    }
    return {};
}

/// Markdown's tables come without room in their cells.
void SpaceTables(const QTextFrame& frame)
{
    for (QTextFrame* const child : frame.childFrames()) {
        if (auto* const table = qobject_cast<QTextTable*>(child)) {
            QTextTableFormat format = table->format();
            format.setCellPadding(kCellPadding);
            format.setCellSpacing(0);
            format.setBorder(kTableBorder);
            format.setBorderBrush(kTableBorderColor);
            format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
            format.setBorderCollapse(true);
            table->setFormat(format);
        }
        SpaceTables(*child);
    }
}

/// A heading that follows a table would otherwise touch it.
void SpaceHeadings(QTextDocument& document)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() > 0 && block.previous().isValid()) {
            QTextBlockFormat format = block.blockFormat();
            format.setTopMargin(std::max(format.topMargin(), kHeadingRoom));
            QTextCursor(block).setBlockFormat(format);
        }
    }
}

/// An image that cannot be read would leave a hole in the guide, so it stops the build.
QImage LoadImage(QTextDocument& document, const QString& name)
{
    const QVariant resource = document.resource(QTextDocument::ImageResource, QUrl(name));
    auto image = resource.value<QImage>();
    if (image.isNull())
        image.loadFromData(resource.toByteArray());
    if (image.isNull())
        throw Failure{"Cannot read the image " + name};
    return image;
}

struct ImageSpot {
    int position;
    QTextImageFormat format;
};

std::vector<ImageSpot> FindImages(const QTextDocument& document)
{
    std::vector<ImageSpot> spots;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto piece = block.begin(); !piece.atEnd(); ++piece) {
            if (const QTextFragment fragment = piece.fragment(); fragment.charFormat().isImageFormat())
                spots.push_back({fragment.position(), fragment.charFormat().toImageFormat()});
        }
    }
    return spots;
}

/// Screenshots are wider than the paper: each image is made as wide as the text at most, in proportion.
void FitImages(QTextDocument& document, double textWidth)
{
    for (auto& [position, format] : FindImages(document)) {
        const QImage image = LoadImage(document, format.name());
        const double scale = std::min(1.0, textWidth / image.width());
        format.setWidth(image.width() * scale);
        format.setHeight(image.height() * scale);

        QTextCursor cursor(&document);
        cursor.setPosition(position);
        cursor.setPosition(position + 1, QTextCursor::KeepAnchor);
        cursor.setCharFormat(format);
    }
}

/// In the units of the layout that QTextDocument::print() makes.
double TextWidth(const QPdfWriter& writer)
{
    const double pageInches = writer.pageLayout().fullRect(QPageLayout::Inch).width();
    return (pageInches - 2 * kPrintMarginInches) * kLayoutDpi;
}

void Typeset(const QString& source, const QString& target)
{
    QTextDocument document;
    // Pictures are named from the folder of the text.
    document.setMetaInformation(QTextDocument::DocumentUrl, QUrl::fromLocalFile(source).toString());
    QFont font = document.defaultFont();
    font.setPointSizeF(kBodyPointSize);
    document.setDefaultFont(font);
    document.setMarkdown(ReadText(source));
    SpaceTables(*document.rootFrame());
    SpaceHeadings(document);

    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly))
        throw Failure{target + ": " + file.errorString()};
    {
        QPdfWriter writer(&file);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins({});
        writer.setTitle(TitleOf(document));
        writer.setCreator(kCreator);
        FitImages(document, TextWidth(writer));
        document.print(&writer);
    }
    if (!file.commit())
        throw Failure{target + ": " + file.errorString()};
}

} // namespace

int main(int argc, char** argv)
{
    const QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() != 3) {
        std::cerr << "usage: make_guide GUIDE.md GUIDE.pdf\n";
        return EXIT_FAILURE;
    }
    try {
        Typeset(arguments[1], arguments[2]);
    } catch (const Failure& failure) {
        std::cerr << qPrintable(failure.message) << '\n';
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
