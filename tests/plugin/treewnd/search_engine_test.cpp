/*
 * Builds PDFs with known contents, searches them from the catalog and compares the paths that come
 * back. A test fills `pdf` first, then opens it, then searches, since the fixture reads whatever
 * document is open. The random test takes its expected hits from a second, simpler walk over
 * qpdf's JSON view of the same file. The other tests pin down single rules by hand: areas left
 * out, comparison by bytes, streams read in pieces, long chains, and graphs with too many paths to
 * list.
 */
#include "plugin/model/cos_values.h"
#include "plugin/treewnd/search/cos_search.h"
#include "tree_test.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <random>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr SearchFlags kAnyText = SEARCH_STREAMS | SEARCH_STRINGS | SEARCH_NAMES | SEARCH_KEYS;

QStringList TextsOf(const SearchResults& results)
{
    QStringList texts;
    for (int index = 0; index < results.paths.Count(); ++index)
        texts += results.paths.TextAt(index);
    return texts;
}

class SearchEngine : public TreeTest {
protected:
    SearchResults Search(SearchQuery query) const
    {
        return CCosSearch(std::move(query)).Search({Cos::Root(PDModel::CosDocOf(doc)), {}, {}});
    }

    SearchResults SearchText(const QString& text, SearchFlags flags = kAnyText) const
    {
        // The fields are flags, greatest depth, object id and text; a depth of 0 sets no limit.
        return Search({flags, 0, 0, text});
    }

    /// Objects that each refer to all of them, under the catalog's key /Web.
    void AddWeb(int count, const QByteArray& entries)
    {
        // All numbers are reserved before any object is written, since each /Links array names
        // every object, itself included. The count must be at least 1 for front() below.
        std::vector<int> numbers(count);
        QByteArray links;
        for (int& number : numbers)
            links += Ref(number = pdf.Reserve()) + ' ';
        for (const int number : numbers)
            pdf.Set(number, "<< /Links [" + links + "] " + entries + " >>");
        pdf.AddToCatalog("/Web " + Ref(numbers.front()));
    }
};

/// Follows every path through qpdf's view of a file, remembering nothing.
class NaiveSearch {
public:
    struct Hit {
        QString path;
        QString parent; ///< The same text for the same container.
    };

    explicit NaiveSearch(const QString& file)
    {
        const ToolResult json = RunTool("qpdf", {"--json=2", "--json-key=qpdf", "--json-stream-data=inline", file});
        m_objects = QJsonDocument::fromJson(json.output)["qpdf"][1].toObject();
    }

    std::vector<Hit> Run(const SearchQuery& query)
    {
        m_query = query;
        m_hits.clear();
        // The start path "/" and the separator give the catalog's entries two slashes, as in
        // "//Names". Levels count from 1, so a maxDepth of 0 is never met and sets no limit.
        Visit(m_objects["trailer"].toObject()["value"].toObject()["/Root"], {"/", ""}, "", {}, 1);
        return m_hits;
    }

private:
    bool Holds(const QString& text, SearchFlag kind) const
    {
        return (m_query.flags & kind) && !(m_query.flags & SEARCH_BY_ID)
               && text.contains(m_query.text,
                                m_query.flags & SEARCH_IGNORE_CASE ? Qt::CaseInsensitive : Qt::CaseSensitive);
    }

    // Tests one value, then goes into its elements or entries. `place` is the hit to report for
    // the value. `self` names the value as a container: its reference if it is indirect, else the
    // outer container's name with the step added, as in "5 0 R/A[1]". `ancestors` is passed by
    // value, so that one branch does not close an object to its siblings.
    void Visit(QJsonValue value, const Hit& place, QString self, QStringList ancestors, int level)
    {
        QString separator = "/";
        bool matches = false;
        if (value.toString().endsWith(" 0 R")) {
            self = value.toString();
            const QJsonValue object = m_objects.value("obj:" + self);
            const QJsonValue stream = object["stream"];
            value = stream.isObject() ? stream["dict"] : object["value"];
            separator = stream.isObject() ? "~" : "/";
            matches = ((m_query.flags & SEARCH_BY_ID) && self == Ref(m_query.id))
                      || Holds(QByteArray::fromBase64(stream["data"].toString().toLatin1()), SEARCH_STREAMS);
        }
        const QString text = value.toString();
        // Names keep their slash in qpdf's JSON, and strings have a prefix of two characters, "u:"
        // or "b:", which must go before comparing. A stream or id match together with a text match
        // makes one hit, not two.
        if (matches || (text.startsWith('/') ? Holds(text.mid(1), SEARCH_NAMES) : Holds(text.mid(2), SEARCH_STRINGS)))
            m_hits.push_back(place);
        // Comes after the match, so an object met again below itself is still reported but not
        // entered again. With a maxDepth of 1 the catalog is tested and none of its keys.
        if (ancestors.contains(self) || level == m_query.maxDepth)
            return;

        ancestors += self;
        for (int index = 0; const QJsonValue element : value.toArray()) {
            const QString step = QString("[%1]").arg(index++);
            Visit(element, {place.path + step, self}, self + step, ancestors, level + 1);
        }
        for (const QString& name : value.toObject().keys()) {
            const QString key = name.mid(1);
            if ((key == "P" || key.startsWith("Parent")) && !(m_query.flags & SEARCH_PARENT_LINKS))
                continue;
            const Hit entry{place.path + separator + key, self};
            // A key and its value count separately, so /Aneedle (needle) gives the same path
            // twice.
            if (Holds(key, SEARCH_KEYS))
                m_hits.push_back(entry);
            Visit(value[name], entry, self + name, ancestors, level + 1);
        }
    }

    QJsonObject m_objects;
    SearchQuery m_query;
    std::vector<Hit> m_hits;
};

/// Containers of every kind that refer to one another at random, and to a name and a string.
void AddTangle(PdfBuilder& pdf, std::mt19937& random)
{
    constexpr int kContainers = 9;
    const auto pick = [&](const QByteArrayList& choices) { return choices[random() % choices.size()]; };
    const int first = pdf.Add("/Needle");
    pdf.Add("(a needle)");
    const auto value = [&]() -> QByteArray {
        // The numbers cover the name, the string and all nine containers, so a reference can point
        // to an object added later or to its own container. This relies on Add giving out numbers
        // in sequence.
        const QByteArray other = Ref(first + static_cast<int>(random() % (kContainers + 2)));
        return pick({other, other, other, "[7 " + other + "]", "<< /In " + other + " >>", "(needle)", "/Hay"});
    };
    for (int count = 0; count < kContainers; ++count) {
        QByteArray entries;
        for (const QByteArray& key : {pick({"A", "Aneedle"}), pick({"B", "XParent"}), pick({"C", "P", "Parents"})})
            entries += " /" + key + ' ' + value();
        if (count % 3 == 0)
            pdf.Add("<<" + entries + " >>");
        else if (count % 3 == 1)
            pdf.AddStream(entries, pick({"hay", "a NEEDLE", "needles"}));
        else
            pdf.Add('[' + value() + ' ' + value() + ' ' + value() + ']');
    }
    pdf.AddToCatalog("/One " + Ref(first + 2) + " /Two " + Ref(first + 3));
}

TEST_F(SearchEngine, FindsWhatANaiveSearchFinds)
{
    std::size_t hitCount = 0;
    for (unsigned seed = 0; seed < 12; ++seed) {
        std::mt19937 random(seed);
        pdf = {};
        pdf.AddPage("% needle");
        AddTangle(pdf, random);
        const QString name = QString("tangle%1.pdf").arg(seed);
        doc = bench.OpenBytes(pdf.Build(), name);
        NaiveSearch naive(bench.TempPath(name));

        for (int round = 0; round < 24; ++round) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << ", round " << round);
            const SearchFlags varied = kAnyText | SEARCH_BY_ID | SEARCH_PARENT_LINKS | SEARCH_IGNORE_CASE;
            // The page tree is always searched, because the naive walk does not leave it out. The
            // depth runs from 0, no limit, to 7.
            SearchQuery query{(SearchFlags::fromInt(static_cast<int>(random() & 0xFFFF)) & varied) | SEARCH_PAGE_TREE,
                              round % 8, static_cast<int>(1 + random() % 15), "needle"};
            QStringList expected;
            QHash<QString, QString> parentOfPath;
            for (const NaiveSearch::Hit& hit : naive.Run(query)) {
                expected += hit.path;
                parentOfPath[hit.path] = hit.parent;
            }
            hitCount += expected.size();
            EXPECT_THAT(TextsOf(Search(query)), testing::UnorderedElementsAreArray(expected));

            // Now one path is wanted for each container that holds a hit. Which of its paths is
            // reported is left open, so the containers are compared and not the paths; an unknown
            // path becomes a text that matches no container.
            query.flags |= SEARCH_UNIQUE_PARENTS;
            QStringList parents;
            for (const QString& path : TextsOf(Search(query)))
                parents += parentOfPath.value(path, "no such path: " + path);
            EXPECT_THAT(parents, testing::UnorderedElementsAreArray(QSet(parentOfPath.begin(), parentOfPath.end())));
        }
    }
    // Keeps the test from passing on searches that find nothing on both sides.
    EXPECT_GT(hitCount, 500U);
}

TEST_F(SearchEngine, AreasApplyToTheStartObjectOnly)
{
    OpenWith("/Names (x!) /AcroForm (x!) /StructTreeRoot (x!) /Outlines (x!) /Z << /Names (x!) >>");
    const std::pair<SearchFlag, QString> areas[] = {{SEARCH_NAME_TREE, "//Names"},
                                                    {SEARCH_ACROFORM, "//AcroForm"},
                                                    {SEARCH_STRUCT_TREE, "//StructTreeRoot"},
                                                    {SEARCH_OUTLINES, "//Outlines"}};
    for (const auto& [flag, path] : areas)
        EXPECT_THAT(TextsOf(SearchText("x!", kAnyText | flag)), ElementsAre(path, "//Z/Names"));
    EXPECT_THAT(TextsOf(SearchText("MediaBox")), IsEmpty());
}

TEST_F(SearchEngine, ComparesBytesOfTheHostEncoding)
{
    OpenWith(R"(/A (what?) /B (\000\200 \304) /Font /Font)");
    // The last character has no byte in the host encoding. Turned into "?" it would match (what?),
    // which must not happen.
    EXPECT_THAT(TextsOf(SearchText("what\u4E2D")), IsEmpty());
    // The two characters are the bytes 0x80 and 0xC4, octal 200 and 304 above. The zero byte
    // before them must not end the string.
    EXPECT_THAT(TextsOf(SearchText("\u20AC \u00C4")), ElementsAre("//B"));
    EXPECT_THAT(TextsOf(SearchText("\u00E4", kAnyText | SEARCH_IGNORE_CASE)), IsEmpty());
    EXPECT_THAT(TextsOf(SearchText("fONT", kAnyText | SEARCH_IGNORE_CASE)), ElementsAre("//Font", "//Font"));
}

TEST_F(SearchEngine, ReadsStreamsAcrossPiecesAndPassesOverBadOnes)
{
    constexpr int kPieceSize = 0x10000;
    const QByteArray flate = "/Filter /FlateDecode";
    QByteArray streams = Ref(pdf.AddStream(flate, "not flate"));
    // Each run of two bytes decodes to 128.
    const QByteArray runs = QByteArray("\x81.").repeated(kMaxStreamBytes / 128 + kPieceSize) + "\x05needle";
    // The byte 0x05 copies the six bytes after it. The text thus lies some 8 MiB beyond
    // kMaxStreamBytes, after 65,536 further runs of 128 bytes, and must go unfound.
    streams += ' ' + Ref(pdf.AddStream("/Filter [/FlateDecode /RunLengthDecode]", Deflate(runs)));
    // With 1, the first piece ends on the "n" of the text; with 5, it ends after "needl". The
    // filling of "n" also offers a false start right before the match.
    for (const int before : {1, 5})
        streams += ' ' + Ref(pdf.AddStream(flate, Deflate(QByteArray(kPieceSize - before, 'n') + "needle")));
    streams += ' ' + Ref(pdf.AddStream("", "nee"));
    streams += ' ' + Ref(pdf.AddStream("", "dle"));
    OpenWith("/S [" + streams + "] /Again [" + streams.left(streams.indexOf('R') + 1) + "]");

    const SearchResults results = SearchText("needle", SEARCH_STREAMS);
    EXPECT_THAT(TextsOf(results), ElementsAre("//S[2]", "//S[3]"));
    // One stream does not inflate and one is too long. The first is reached again through /Again
    // but counted once.
    EXPECT_EQ(results.skippedStreams, 2);
}

TEST_F(SearchEngine, ReachesTheEndOfALongChain)
{
    // Deep enough that a walk using a stack frame for each level would risk running out of stack.
    constexpr int kLength = 50'000;
    int next = pdf.Add("<< /T (needle) >>");
    for (int count = 1; count < kLength; ++count)
        next = pdf.Add("<< /T (needle) /Next " + Ref(next) + " >>");
    OpenWith("/First " + Ref(next));

    const SearchResults results = SearchText("needle");
    ASSERT_EQ(results.paths.Count(), kLength);
    EXPECT_EQ(results.paths.WidestText(&QString::size), "//First" + QString("/Next").repeated(kLength - 1) + "/T");
}

TEST_F(SearchEngine, EndsOnADenselyLinkedDocument)
{
    constexpr int kCount = 200;
    AddWeb(kCount, "/T (needle)");
    OpenWith("/Z (pin)");

    // The paths through 200 objects that link to all 200 are far too many to follow, yet one hit
    // for each object must still be complete, with or without a depth limit.
    for (const int maxDepth : {0, 100}) {
        const SearchResults unique = Search({kAnyText | SEARCH_UNIQUE_PARENTS, maxDepth, 0, "needle"});
        EXPECT_FALSE(unique.stopped);
        ASSERT_EQ(unique.paths.Count(), kCount);
        EXPECT_THAT(TextsOf(unique), testing::Contains("//Web/Links[199]/T"));
    }

    const SearchResults all = SearchText("needle");
    EXPECT_TRUE(all.stopped);
    EXPECT_GT(all.paths.Count(), 10'000);

    // The web is a dead end for this text, and its paths use up nothing.
    const SearchResults elsewhere = SearchText("pin");
    EXPECT_FALSE(elsewhere.stopped);
    EXPECT_THAT(TextsOf(elsewhere), ElementsAre("//Z"));
}

} // namespace
