#include "plugin/treewnd/search/dlg_find_object.h"
#include "plugin/treewnd/search/dlg_search_rslts.h"
#include "plugin/treewnd/tree_window.h"
#include "plugin/util/cos_access.h"
#include "stages.h"
#include "support/controls.h"

#include <QAbstractButton>
#include <QTreeView>

namespace {

/// Every document has it among its keys, as the catalog's /Pages.
const QString kText = "page";
constexpr int kMaxResultsFollowed = 5;

const QStringList kFind{"Object Search", "Find..."};
const QStringList kEverywhere{"IDC_STRINGS",     "IDC_KEYS",        "IDC_NAMES",     "IDC_STREAMS",
                              "IDC_PAGE_TREE",   "IDC_OUTLINES",    "IDC_NAME_TREE", "IDC_ACROFORM",
                              "IDC_STRUCT_TREE", "IDC_PARENT_KEYS", "IDC_UNIQUE"};

void Tick(QWidget& dialog, const QString& name)
{
    if (!Find<QAbstractButton>(dialog, name).isChecked())
        Press(dialog, name);
}

/// None where the document has no such step.
std::optional<CosObj> Follow(CosObj container, PathStep step)
{
    const bool isElement = step.kind == PathStep::Kind::Element;
    const CosType holder = isElement                                  ? CosType::Array
                           : step.kind == PathStep::Kind::StreamEntry ? CosType::Stream
                                                                      : CosType::Dict;
    if (!IsA(container, holder))
        return std::nullopt;
    if (isElement)
        return step.Index() < Cos::ArrayLength(container) ? std::optional(Cos::ArrayGet(container, step.Index()))
                                                          : std::nullopt;
    return Cos::DictKnown(container, step.Key()) ? std::optional(Cos::DictGet(container, step.Key())) : std::nullopt;
}

/// The objects along the path, the catalog first, as far as the document has them.
std::vector<CosObj> ObjectsAlong(CosDoc doc, const ResultPath& path)
{
    std::vector<CosObj> objects{Cos::Root(doc)};
    for (const PathStep step : path) {
        const std::optional<CosObj> next = Follow(objects.back(), step);
        if (!next)
            break;
        objects.push_back(*next);
    }
    return objects;
}

bool HoldsText(std::string_view bytes)
{
    return QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()))
        .toLower()
        .contains(kText.toLatin1());
}

/// Whether the end of the path is a match, as the document stands.
bool IsMatch(const std::optional<std::int32_t>& id, const ResultPath& path, CosObj found)
{
    if (id)
        return Cos::IsIndirect(found) && Cos::ObjectNumber(found) == *id;
    const bool keyMatches =
        !path.empty() && path.back().kind != PathStep::Kind::Element && HoldsText(Core::AtomText(path.back().Key()));
    switch (Cos::TypeOf(found)) {
    case CosType::Stream: return true; // Its data may hold the text.
    case CosType::Name: return keyMatches || HoldsText(Core::AtomText(Cos::NameValue(found)));
    case CosType::String: return keyMatches || HoldsText(Cos::StringValue(found));
    default: return keyMatches;
    }
}

/// The node must be at the end of the path, or at an ancestor reference on the way, which the tree does not follow.
bool LeadsTo(const CPDFNodeCos& node, const ResultPath& path, const std::vector<CosObj>& objects)
{
    const ResultPath reached = PathOfNode(node);
    const auto same = [](PathStep one, PathStep other) {
        return one.kind == other.kind && one.keyOrIndex == other.keyOrIndex;
    };
    if (reached.size() >= objects.size() || !std::ranges::equal(reached, path | std::views::take(reached.size()), same))
        return false;
    return node.Shows(objects[reached.size()]) && (reached.size() == path.size() || node.IsAncestorRef());
}

void FollowResult(Session& session, CDlgSearchRslts& results, int row, const QString& label,
                  const std::optional<std::int32_t>& id)
{
    const ResultPath path = results.Results().PathAt(row);
    session.Step(
        QString("go to result %1 of the search for %2: %3").arg(row + 1).arg(label, results.Results().TextAt(row)));
    const std::vector<CosObj> objects = ObjectsAlong(PDModel::CosDocOf(session.Doc()), path);
    Check(objects.size() == path.size() + 1, "The document has no such path");
    Check(IsMatch(id, path, objects.back()), "What the path leads to is no match");

    CPDFVKView& window = session.Tree().Window();
    // An earlier selection must not pass for success.
    window.SelectQuietly(window.GetRoot());
    auto& list = Find<QTreeView>(results, "IDC_RESULTS");
    list.setCurrentIndex(list.model()->index(row, 0));
    Press(results, "IDC_FIND_IN_TREE");
    session.Settle();

    if (const CPDFNodeCos* const node = window.GetSelected(); node != nullptr && LeadsTo(*node, path, objects))
        Report(Topic::Reached, "search result " + label);
    else
        Report(Topic::Missed,
               "search result " + label + ": " + (session.Alerts().isEmpty() ? "without a word" : session.Alerts()));
}

/// Searches from the catalog, in every area, and follows the first results. The step fills in what to look for.
void Search(Session& session, CPDFNodeCos& clicked, const QString& label, const std::optional<std::int32_t>& id,
            const std::function<void(QWidget&)>& choose)
{
    session.Step("search for " + label);
    const bool asked = session.Drive<CDlgFindObject>([&] { session.Tree().RunCommand(clicked, kFind); },
                                                     [&](QWidget& dialog) {
                                                         Press(dialog, "IDC_START_ROOT");
                                                         Press(dialog, "IDC_DEPTH_ALL");
                                                         for (const QString& box : kEverywhere)
                                                             Tick(dialog, box);
                                                         choose(dialog);
                                                         PressOk(dialog);
                                                     });
    Check(asked, "The search dialog did not open");

    auto* const results = session.Tree().Window().findChild<CDlgSearchRslts*>();
    const int count = results != nullptr ? results->Results().Count() : 0;
    Check(count > 0 || session.Alerts().contains("No Search Results"), "Nothing was found, and nothing was said");
    if (count == 0)
        return Report(Topic::PassedOver, "following search results: there were none for " + label);
    Check(results->isVisible(), "The results are not shown");
    Report(Topic::Done, "searches for " + label);
    for (int row = 0; row < std::min(count, kMaxResultsFollowed) && session.HasTime(); ++row)
        FollowResult(session, *results, row, label, id);
}

} // namespace

void SearchStage(Session& session)
{
    CPDFVKView& window = session.Tree().Window();
    CPDFNodeCos& root = *window.GetRoot();
    Search(session, root, "a text", std::nullopt, [](QWidget& dialog) {
        Press(dialog, "IDC_BY_TEXT");
        SetText(dialog, "IDC_TEXT", kText);
        if (Find<QAbstractButton>(dialog, "IDC_CASE_SENSITIVE").isChecked())
            Press(dialog, "IDC_CASE_SENSITIVE");
    });

    // The dialog proposes the number of the node that was clicked.
    CPDFNodeCos* const page = window.FindPageNode(0, false, false);
    if (page == nullptr || !page->IsIndirect())
        return Report(Topic::PassedOver, "searching by number: the first page has no node of its own");
    const std::int32_t number = Cos::ObjectNumber(page->GetCosObj());
    Search(session, *page, "a number", number, [&](QWidget& dialog) {
        Press(dialog, "IDC_BY_ID");
        Check(TextOf(dialog, "IDC_ID") == QString::number(number), "The dialog does not propose the clicked object");
    });
    session.CheckUnmodified();
}
