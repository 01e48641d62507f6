/*
 * Generates the benchmark PDFs in memory and writes each to a temporary folder once. PathOf
 * answers a known path from its map; otherwise Build picks the generator, which assembles the
 * objects with a PdfBuilder. Objects refer to each other by the numbers that the builder answered,
 * so a number must be known before a reference to it is written. Generators that draw random
 * numbers use fixed seeds, which keeps the content the same from run to run.
 */
#include "documents.h"

#include "support/pdf_builder.h"

#include <random>
#include <stdexcept>

namespace {

constexpr int kManyPages = 2'500;
constexpr int kObjectsPerPage = 24;
// 24 - 3 leaves 21 links. At 24 objects each, the 2,500 pages make up 60,000 objects.
constexpr int kLinksPerPage = kObjectsPerPage - 3; // Besides the page, its content and its font.

constexpr int kLongTextBytes = 10'000'000;

constexpr int kCrowdedElements = 100'000;
constexpr double kPageWidth = 612;
constexpr double kPageHeight = 792;

constexpr int kSlowPageSaves = 1 << 22; ///< In each copy of the stream: 16 MiB when decoded.
constexpr int kSlowPageCopies = 8;
constexpr int kSlowPageLines = 20'000;

constexpr int kWebObjects = 60'000;
constexpr int kWebStreams = 2'000;
constexpr int kWebStreamBytes = 10'000; ///< Decoded; 20 MB in all.
constexpr int kWebHubs = 100;

/// Lines of words, the same every time.
QByteArray Prose(qsizetype size, unsigned seed)
{
    static const char* const kWords[] = {"vellum", "quire",  "folio", "margin",  "gloss",    "rubric",
                                         "ink",    "ruling", "leaf",  "binding", "colophon", "scribe"};
    constexpr int kWordsPerLine = 12;
    std::minstd_rand random(seed);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(kWords) - 1);
    QByteArray text;
    // The loop passes the size by at most eight bytes, the longest word and its separator being
    // nine, so the text never has to grow its buffer.
    text.reserve(size + 100);
    // Counting starts at 1, so the line breaks come after words 12, 24 and so on.
    for (int word = 1; text.size() < size; ++word) {
        text += kWords[pick(random)];
        text += word % kWordsPerLine == 0 ? '\n' : ' ';
    }
    // Cuts to the exact number of bytes, perhaps in the middle of a word.
    text.truncate(size);
    return text;
}

int AddTextStream(PdfBuilder& pdf, const QByteArray& text)
{
    return pdf.AddStream("/Filter /FlateDecode", Deflate(text));
}

/// A page that holds some text and paths, and links all over it.
void AddLinkedPage(PdfBuilder& pdf, int index)
{
    // Each page gets a font object of its own instead of sharing one, as kLinksPerPage counts it
    // among the page's objects.
    const int font = pdf.Add("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
    QByteArray links;
    for (int link = 0; link < kLinksPerPage; ++link) {
        // Links are 30 points high and 34 apart. The first spans 730 to 760 and the last, number
        // 20, spans 50 to 80, so all stay on the page.
        const QByteArray top = QByteArray::number(760 - link * 34);
        links += Ref(pdf.Add("<< /Type /Annot /Subtype /Link /Rect [40 " + QByteArray::number(730 - link * 34) + " 200 "
                             + top + "] /Border [0 0 0] /A << /S /URI /URI (https://example.com/"
                             + QByteArray::number(index) + '/' + QByteArray::number(link) + ") >> >>"))
                 + ' ';
    }
    const QByteArray content = "0.8 g 30 30 552 732 re f 0 g BT /F 24 Tf 72 700 Td (Page "
                               + QByteArray::number(index + 1) + ") Tj ET 1 0 0 RG 4 w 72 680 m 540 680 l S";
    pdf.AddPage(content, "/Resources << /Font << /F " + Ref(font) + " >> >> /Annots [" + links + ']');
}

QByteArray LinkedPages(int count)
{
    PdfBuilder pdf;
    for (int index = 0; index < count; ++index)
        AddLinkedPage(pdf, index);
    return pdf.Build();
}

QByteArray Containers()
{
    QByteArray array;
    QByteArray dict;
    for (int index = 0; index < kContainerSize; ++index) {
        const QByteArray number = QByteArray::number(index);
        array += number + ' ';
        // The index makes each key unique, from /K0 to /K99999; repeated keys would leave fewer
        // entries than the array has.
        dict += "/K" + number + ' ' + number + ' ';
    }
    PdfBuilder pdf;
    pdf.AddPage();
    pdf.AddToCatalog("/Array " + Ref(pdf.Add('[' + array + ']')) + " /Dict " + Ref(pdf.Add("<< " + dict + " >>")));
    return pdf.Build();
}

/// The plain dictionaries look like pages, but for their /Type and the /Parent that leads to the page tree.
QByteArray PageList()
{
    PdfBuilder pdf;
    QByteArray plain;
    for (int index = 0; index < kPageListSize; ++index) {
        pdf.AddPage();
        // Each dictionary refers to an empty stream of its own.
        const int contents = pdf.AddStream({}, {});
        plain += Ref(pdf.Add("<< /Type /Sheet /MediaBox [0 0 612 792] /Contents " + Ref(contents) + " >>")) + ' ';
    }
    pdf.AddToCatalog("/Plain " + Ref(pdf.Add('[' + plain + ']')));
    return pdf.Build();
}

QByteArray LongText()
{
    PdfBuilder pdf;
    pdf.AddPage();
    pdf.AddToCatalog("/Text " + Ref(AddTextStream(pdf, Prose(kLongTextBytes, 1))));
    return pdf.Build();
}

bool IsInBlankSquare(double x, double y)
{
    constexpr double kClearance = 4; // Beyond the element's own size.
    // The point is an element's lower left corner, so the clearance keeps its body out of the
    // square too. With columns 2.04 wide, column 194 at x = 395.76 is still drawn, and its path
    // ends at 397.26; column 195 at 397.8 is skipped in the rows of the square.
    return x > kBlankSquare[0] - kClearance && x < kBlankSquare[2] + kClearance && y > kBlankSquare[1] - kClearance
           && y < kBlankSquare[3] + kClearance;
}

/// Small squares and two-letter runs, in turn, in a grid over the page.
QByteArray CrowdedPage()
{
    constexpr int kColumns = 300;
    constexpr int kRows = 400;
    constexpr double kCellWidth = kPageWidth / kColumns;
    constexpr double kCellHeight = kPageHeight / kRows;

    // The font is part of the graphics state, so setting it once holds for all the text objects
    // that follow.
    QByteArray content = "/F 2 Tf ";
    content.reserve(qsizetype{kCrowdedElements} * 40);
    // `cell` counts grid positions and `drawn` counts elements, so skipped cells neither use up
    // the total nor disturb the alternation of squares and text.
    for (int cell = 0, drawn = 0; drawn < kCrowdedElements; ++cell) {
        // The grid has 120,000 cells and the blank square takes 102 columns by 105 rows, or 10,710
        // of them. That leaves 109,290 for the 100,000 elements; changes to the grid or the square
        // must keep enough.
        if (cell == kColumns * kRows)
            throw std::logic_error("The page is too small for its elements");
        const double x = cell % kColumns * kCellWidth;
        const int row = cell / kColumns;
        const double y = row * kCellHeight;
        if (IsInBlankSquare(x, y))
            continue;
        const QByteArray at = QByteArray::number(x, 'f', 2) + ' ' + QByteArray::number(y, 'f', 2);
        content += drawn++ % 2 == 0 ? at + " 1.5 1.5 re f\n" : "BT " + at + " Td (ab) Tj ET\n";
    }
    PdfBuilder pdf;
    const int font = pdf.Add("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
    pdf.AddPage(content, "/Resources << /Font << /F " + Ref(font) + " >> >>");
    return pdf.Build();
}

/// Hubs under the catalog's /Web, each with a share of the nodes as /Kids. A node links to the next of its hub, to a
/// node anywhere, to its hub as /Parent, and now and then to a stream of text.
QByteArray Web()
{
    PdfBuilder pdf;
    pdf.AddPage();
    std::vector<int> streams;
    streams.reserve(kWebStreams);
    // Seeds run from 2 to 2,001, so no two streams share one, and none has the seed 1 of LongText.
    for (int index = 0; index < kWebStreams; ++index)
        streams.push_back(AddTextStream(pdf, Prose(kWebStreamBytes, index + 2)));

    // The hubs and nodes refer to each other in circles, so all their numbers are reserved first
    // and their contents set later. Each reserved number must get its Set below.
    const int hubList = pdf.Reserve();
    std::vector<int> hubs(kWebHubs);
    for (int& hub : hubs)
        hub = pdf.Reserve();
    // Relies on numbers being handed out in sequence: the last hub's number then tells how many
    // are used, and the nodes take the rest up to 60,000.
    const int nodeCount = kWebObjects - hubs.back();
    std::vector<int> nodes(nodeCount);
    for (int& node : nodes)
        node = pdf.Reserve();
    std::vector<int> dataOfNode(nodeCount);
    // Spreads the streams evenly, about 29 nodes apart. There are far more nodes than streams, so
    // no two land on the same node; 0 stays as the mark of a node without one.
    for (int stream = 0; stream < kWebStreams; ++stream)
        dataOfNode[stream * nodeCount / kWebStreams] = streams[stream];

    std::minstd_rand random(kWebObjects);
    std::uniform_int_distribution<int> anyNode(0, nodeCount - 1);
    // Rounded up so that no node is left over. For example, 57,890 nodes make 579 for each hub,
    // and 569 for the last, where std::min cuts the range.
    const int nodesPerHub = (nodeCount + kWebHubs - 1) / kWebHubs;
    QByteArray hubRefs;
    for (int hub = 0; hub < kWebHubs; ++hub) {
        QByteArray kids;
        const int end = std::min(nodeCount, (hub + 1) * nodesPerHub);
        for (int index = hub * nodesPerHub; index < end; ++index) {
            kids += Ref(nodes[index]) + ' ';
            QByteArray node = "<< /Type /Node /Title (Node " + QByteArray::number(index) + ") /Parent " + Ref(hubs[hub])
                              + " /See " + Ref(nodes[anyNode(random)]);
            // The last node of a hub gets no /Next, so each chain ends within its hub.
            if (index + 1 < end)
                node += " /Next " + Ref(nodes[index + 1]);
            if (dataOfNode[index] != 0)
                node += " /Data " + Ref(dataOfNode[index]);
            pdf.Set(nodes[index], node + " /Weight " + QByteArray::number(index % 97) + " >>");
        }
        pdf.Set(hubs[hub], "<< /Type /Hub /Kids [" + kids + "] >>");
        hubRefs += Ref(hubs[hub]) + ' ';
    }
    pdf.Set(hubList, '[' + hubRefs + ']');
    pdf.AddToCatalog("/Web " + Ref(hubList));
    return pdf.Build();
}

/// Many short thin lines, as on a map, after as many `q Q` as the content of a large drawing runs through.
QByteArray SlowPage()
{
    constexpr double kLineLength = 12;
    PdfBuilder pdf;
    // Four bytes repeated 4,194,304 times. Each save is restored at once, so the graphics state is
    // unchanged when the lines are drawn.
    const QByteArray saves = QByteArray("q Q\n").repeated(kSlowPageSaves);
    const QByteArray copy = Ref(pdf.AddStream("/Filter /FlateDecode", Deflate(saves))) + ' ';
    std::minstd_rand random(kSlowPageLines);
    std::uniform_real_distribution<double> x(0, kPageWidth);
    std::uniform_real_distribution<double> y(0, kPageHeight);
    std::uniform_real_distribution<double> step(-kLineLength, kLineLength);
    QByteArray lines = "0.5 w 0 0 0.6 RG ";
    for (int line = 0; line < kSlowPageLines; ++line) {
        // Both start coordinates are kept, since the end is reckoned from them: at most 12 points
        // away in each direction.
        const double startX = x(random);
        const double startY = y(random);
        lines += QByteArray::number(startX, 'f', 1) + ' ' + QByteArray::number(startY, 'f', 1) + " m "
                 + QByteArray::number(startX + step(random), 'f', 1) + ' '
                 + QByteArray::number(startY + step(random), 'f', 1) + " l S\n";
    }
    const QByteArray drawing = Ref(pdf.AddStream("/Filter /FlateDecode", Deflate(lines)));
    // The one stored stream is listed eight times, so the file stays small while the page runs
    // 33,554,432 pairs of save and restore. The drawing must come last to be reached only after
    // them.
    pdf.AddPage({}, "/Contents [" + copy.repeated(kSlowPageCopies) + drawing + ']');
    return pdf.Build();
}

QByteArray NestedPages(int levels)
{
    PdfBuilder pdf;
    pdf.AddNestedPage(levels, "0.5 g 20 20 60 60 re f");
    return pdf.Build();
}

QByteArray Build(Fixture fixture)
{
    switch (fixture) {
    case Fixture::OnePage: return LinkedPages(1);
    case Fixture::ManyPages: return LinkedPages(kManyPages);
    case Fixture::Containers: return Containers();
    case Fixture::PageList: return PageList();
    case Fixture::LongText: return LongText();
    case Fixture::CrowdedPage: return CrowdedPage();
    case Fixture::Web: return Web();
    case Fixture::NestedPages: return NestedPages(kNestedPageLevels);
    case Fixture::DeeplyNestedPages: return NestedPages(kDeeplyNestedPageLevels);
    case Fixture::SlowPage: return SlowPage();
    }
    // Reached only by a value that is no enumerator. With no default case above, a compiler can
    // warn when a new fixture lacks its line.
    throw std::logic_error("No such fixture");
}

} // namespace

const QString& Documents::PathOf(Fixture fixture)
{
    // The answer refers to the string inside the map. It stays valid while other fixtures are
    // added, as std::map does not move its entries.
    if (const auto known = m_paths.find(fixture); known != m_paths.end())
        return known->second;
    const QString path = m_folder.filePath(QString("fixture-%1.pdf").arg(static_cast<int>(fixture)));
    QFile file(path);
    const QByteArray pdf = Build(fixture);
    if (!m_folder.isValid() || !file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size() || !file.flush())
        throw std::runtime_error("Cannot write " + path.toStdString());
    // Entered only after the write succeeded, so a failed fixture is built again at the next
    // request.
    return m_paths[fixture] = path;
}

QString Documents::NewFolder()
{
    // The counter rises even when the folder cannot be made, so no name is tried twice.
    QString path = m_folder.filePath(QString("folder-%1").arg(++m_folders));
    // Private, as a runtime folder must be.
    if (!QDir().mkpath(path) || !QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        throw std::runtime_error("Cannot make " + path.toStdString());
    return path;
}
