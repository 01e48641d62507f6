/*
 * Opens streams in the plug-in's editor, first to look and then to change. The first part collects
 * distinct editable streams from the tree and shows each in the views on offer, which must leave
 * the document unmodified. The second part re-encodes one page content stream with another filter
 * and compares the pages' pictures from before and after. OpenEditor serves both: it runs the tree
 * command and hands the dialog to a step through Session::Drive. The replaced entry is recorded in
 * Session::changedEntries.
 */
#include "page_pictures.h"
#include "plugin/editors/dlg_stream_advanced.h"
#include "plugin/editors/stream/dlg_edit_cos_stream.h"
#include "plugin/treewnd/tree_window.h"
#include "plugin/util/cos_access.h"
#include "stages.h"
#include "support/controls.h"
#include "tree_walk.h"

#include <QAbstractButton>

#include <unordered_set>

namespace {

constexpr std::size_t kMaxStreams = 50;

bool IsEditableStream(const CPDFNodeCos& node)
{
    return node.GetCosType() == CosType::Stream && !node.IsAncestorRef() && node.CanModify();
}

/// False when the editor refused the stream.
bool OpenEditor(Session& session, CPDFNodeCos& stream, const std::function<void(QDialog&)>& step)
{
    const bool opened = session.Drive<CDlgEditCosStream>([&] { session.Tree().RunCommand(stream, {"Edit..."}); }, step);
    // Alerts matter only when no editor appeared. The steps that ShowViews begins inside the
    // editor clear them, but by then it has opened.
    Check(opened || !session.Alerts().isEmpty(), "The editor did not open, and nothing was said");
    if (!opened)
        Report(Topic::PassedOver, "opening a stream: refused with an alert");
    return opened;
}

void ShowViews(Session& session, CPDFNodeCos& stream)
{
    const QString place = PlaceOf(stream);
    session.Step("open " + place);
    OpenEditor(session, stream, [&](QDialog& editor) {
        for (const QString view : {"TEXT", "XML", "HEX", "RENDERED"}) {
            const auto& button = Find<QAbstractButton>(editor, "IDC_VIEW_" + view);
            if (!button.isEnabled() || !session.HasTime())
                continue;
            session.Step(view.toLower() + " view of " + place);
            Press(editor, button.objectName());
            // Pressing the button may also disable it, which counts as the view being withdrawn
            // rather than as a failure.
            Check(button.isChecked() || !button.isEnabled(), "The view is offered, but not shown");
            Report(Topic::Done, "streams shown in the " + view.toLower() + " view");
        }
        // Settling before the cancel lets a complaint about the last view surface while the editor
        // is still open.
        session.Settle();
        PressCancel(editor);
    });
}

/// Building the children on the way must change nothing, and the editor must not hide it if it does: the check comes
/// between.
std::vector<NodePtr<CPDFNodeCos>> FindFirstStreams(Session& session)
{
    session.Step("find the first streams");
    std::vector<NodePtr<CPDFNodeCos>> streams;
    std::unordered_set<std::int32_t> numbers;
    TreeWalk walk(*session.Tree().Window().GetRoot());
    for (CPDFNodeCos* node = nullptr;
         streams.size() < kMaxStreams && (node = walk.Next()) != nullptr && session.HasTime();) {
        node->EnsureChildren();
        // A stream can be reached along several paths, so its object number decides. The number is
        // noted only for an editable node: a first encounter that is not editable does not hide a
        // later one that is.
        if (IsEditableStream(*node) && numbers.insert(Cos::ObjectNumber(node->GetCosObj())).second)
            streams.emplace_back(node);
    }
    return streams;
}

void ShowFirstStreams(Session& session)
{
    const std::vector<NodePtr<CPDFNodeCos>> streams = FindFirstStreams(session);
    session.CheckUnmodified();
    for (const NodePtr<CPDFNodeCos>& stream : streams) {
        // The handle may have become empty since the search, so it is tested before use.
        if (stream && session.HasTime())
            ShowViews(session, *stream);
    }
}

/// Null when none of the first pages has one.
CPDFNodeCos* FirstContentStream(Session& session)
{
    CPDFVKView& window = session.Tree().Window();
    for (int index = 0; index < session.FirstPages(); ++index) {
        CPDFNodeCos* contents = window.FindPageContentsNode(window.FindPageNode(index, false, false), true);
        // A page's content may be split into an array of streams, of which the first is taken. A
        // page whose candidate is absent or not editable is passed over for the next.
        if (contents != nullptr && contents->GetCosType() == CosType::Array)
            contents = contents->GetChild("[0]");
        if (contents != nullptr && IsEditableStream(*contents))
            return contents;
    }
    return nullptr;
}

std::string_view FilterOf(const CPDFNodeCos& stream)
{
    return NameOf(EntryOf(stream.GetCosObj(), "Filter"));
}

void ChooseFilter(Session& session, QDialog& editor, const QString& filter)
{
    // The result of Drive is not needed: if the dialog fails to appear, the filter stays as it was
    // and the check in RebuildContent throws.
    session.Drive<CDlgStreamAdvanced>([&] { Press(editor, "IDC_ADVANCED"); },
                                      [&](QDialog& dialog) {
                                          SetText(dialog, "IDC_FILTER_COUNT", "1");
                                          Choose(dialog, "IDC_FILTER", filter);
                                          PressOk(dialog);
                                      });
}

/// A stream that is rebuilt is a new object in the place of the old one.
ChangedEntry HolderOf(const CPDFNodeCos& node)
{
    QStringList path;
    // Climbs from the node and prepends a key or index at each level until a parent is an indirect
    // object. If page object 7 holds a direct array in /Contents, its first stream gives number 7
    // and the path "/Contents", "0". If that array is itself object 9, the climb ends there with
    // number 9 and the path "0". The node's own number is never used.
    for (const CPDFNodeCos* child = &node; const CPDFNodeCos* const parent = child->GetParent(); child = parent) {
        if (parent->GetCosType() == CosType::Array)
            path.prepend(QString::number(parent->GetChildIndex(child)));
        else if (parent->GetCosType() == CosType::Dict)
            path.prepend('/' + child->GetName());
        if (Cos::IsIndirect(parent->GetCosObj()))
            return {Cos::ObjectNumber(parent->GetCosObj()), path};
    }
    throw std::logic_error("Every node but the catalog's has an indirect object above it");
}

void RebuildContent(Session& session)
{
    session.Step("find a page's content");
    const NodePtr stream = FirstContentStream(session);
    if (!stream)
        return Report(Topic::PassedOver, "rebuilding a page's content: there is none");
    if (!IsNull(EntryOf(stream->GetCosObj(), "F")))
        return Report(Topic::PassedOver, "rebuilding a page's content: it names an external file");

    // The holder and the pictures must be taken before the editor runs, while the old stream is
    // still in place.
    const ChangedEntry holder = HolderOf(*stream);
    const PagePictures before(session);
    // The choice differs from the present filter: LZWDecode becomes FlateDecode, and anything
    // else, including no filter, becomes LZWDecode. A stream left untouched therefore cannot pass
    // the check for the new filter.
    const char* const filter = FilterOf(*stream) == "LZWDecode" ? "FlateDecode" : "LZWDecode";
    bool rebuilt = false;
    session.Step("rebuild " + PlaceOf(*stream));
    // The result of OpenEditor would not be enough, for it is true even when the notice makes the
    // step return early. Only `rebuilt` tells that OK was pressed; Drive closes an editor that was
    // left open.
    OpenEditor(session, *stream, [&](QDialog& editor) {
        if (Find(editor, "IDC_NOTICE").isVisible())
            return Report(Topic::PassedOver, "rebuilding a page's content: it is damaged or read-only");
        ChooseFilter(session, editor, filter);
        PressOk(editor);
        rebuilt = true;
    });
    if (!rebuilt)
        return;
    session.changedEntries.push_back(holder);
    // The handle is tested again, since the rebuild puts a new object in the old one's place.
    Check(stream && FilterOf(*stream) == filter, "The stream does not have the new filter. " + session.Alerts());
    before.CheckSame();
    Report(Topic::Done, "page contents rebuilt");
}

} // namespace

void StreamsStage(Session& session)
{
    ShowFirstStreams(session);
    // This covers the views just shown. It has to come before RebuildContent, which changes the
    // document on purpose.
    session.CheckUnmodified();
    RebuildContent(session);
}
