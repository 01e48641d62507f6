// Random sequences of the tree's commands, each of them applied to a plain model of the objects too. What qpdf
// reads from the saved file must be what the model holds.
#include "plain_objects.h"
#include "plugin/editors/dlg_cos_obj_copy.h"
#include "plugin/editors/dlg_create_cos_obj.h"
#include "plugin/editors/dlg_edit_cos_obj_simple.h"
#include "plugin/editors/dlg_set_array_index.h"
#include "plugin/prefs/dlg_msg_with_chk.h"
#include "tree_test.h"

#include <QComboBox>

#include <random>
#include <set>

namespace {

using namespace plain;
using testing::IsEmpty;

constexpr Capabilities kEditing = NODE_CAN_ADD | NODE_CAN_MODIFY | NODE_CAN_DELETE;
// The entries of kObjects are numbered 3 to 6 in their order, and their references rely on that;
// the subject is the second entry.
constexpr int kSubject = 4; ///< The catalog's /T.
constexpr int kCommandsPerRound = 25;
constexpr int kMaxDepth = 4; ///< Below the subject, where commands may act.
// Limits arrays only. Dictionaries are bounded by the few keys that the commands use.
constexpr std::size_t kMaxElements = 6;
constexpr std::size_t kMaxObjects = 40; ///< Beyond it, pastes share objects rather than copy them.
constexpr int kOneInCancels = 8;

// With only six names, adding, renaming and pasting often meet a key that exists, which leads to
// the question about replacing it.
const QByteArrayList kKeys{"Ka", "Kb", "Kc", "Kd", "Ke", "Kf"};

/// Shared objects, a cycle through the subject, an object that refers to itself, a number finer than 16.16, and
/// equal elements. The model is what qpdf reads from it, so no dictionary holds a null: to qpdf that is no entry.
const QByteArray kObjects[] = {
    "<< /Ka true /Kb [ 1 null 2 ] >>",
    "<< /Ka 1 /Kb 0.000001 /Kc [ 3 0 R << /Kd 3 0 R /Ke (text) >> -2.25 /Nm ] /Kd 5 0 R /Ke 6 0 R /Kf [ 0 0 612 0 ] >>",
    "7",
    "<< /Ka 4 0 R /Kb [ 6 0 R 5 0 R ] /Kc (a\\(b) >>",
};

// The order must match the weights in RunCommand, where a drawn index is cast to a Command.
enum class Command { Edit, Add, Delete, Rename, Paste, Convert };

/// Where a value is: its entry in a dictionary or array, and the path of its node.
struct Place {
    // Starts at the subject, as in T/Kc/[1]/Kd.
    QString path;
    Value* slot = nullptr; ///< The entry's value, which may refer to the object that the node shows.
    Value* container = nullptr; ///< What holds the entry, or null for the subject.
    QByteArray key; ///< In a dictionary.
    std::size_t index = 0; ///< In an array.
    // In the fixture, T/Kc/[1]/Kd lies in a direct dictionary inside object 4, so its owner is 4.
    // T/Kc/[0]/Ka lies in object 3, so its owner is 3.
    int owner = PdfBuilder::kCatalog; ///< The nearest indirect object that holds the entry.
    QString containerPath; ///< Of the node that shows the container.
};

/// The entries of one container changed.
struct Change {
    int owner = 0;
    QString path;
};

CosType TypeOf(const Value& value)
{
    // Follows the order of the alternatives in Value's variant, and must change with it. The last
    // one is for a reference, which callers resolve before they ask.
    constexpr CosType kTypes[] = {CosType::Null,   CosType::Boolean, CosType::Integer, CosType::Fixed, CosType::Name,
                                  CosType::String, CosType::Array,   CosType::Dict,    CosType::Null};
    return kTypes[value.data.index()];
}

/// What a user types for the value.
QString TypedText(const Value& value)
{
    if (const auto* const integer = value.As<int>())
        return QString::number(*integer);
    // Two decimals are exact here, since RandomScalar makes reals in quarters.
    if (const auto* const real = value.As<Real>())
        return QString::number(real->value, 'f', 2);
    if (const auto* const name = value.As<Name>())
        return QString::fromLatin1(name->text);
    if (const auto* const string = value.As<String>())
        return QString::fromLatin1(string->bytes);
    return {};
}

// Takes an array or a dictionary only. The sort is by text, so "[10]" comes before "[2]"; that is
// harmless, as ExpectShown sorts the shown rows the same way.
QStringList KeysOf(const Value& container)
{
    QStringList keys;
    if (const auto* const dict = container.As<Dict>()) {
        for (const Entry& entry : *dict)
            keys += QString::fromLatin1(entry.key);
    } else {
        for (std::size_t i = 0; i < container.As<Array>()->size(); ++i)
            keys += QString("[%1]").arg(i);
    }
    keys.sort();
    return keys;
}

class RandomEdits : public TreeTest {
protected:
    RandomEdits() { g_allowMask |= kEditing; }

    /// Opens the fixture, and has qpdf read the model from it.
    TreeDriver OpenFixture(const QString& path)
    {
        // Starts from an empty builder for each seed, because the references in kObjects hold only
        // while the numbering begins anew.
        pdf = {};
        for (const QByteArray& object : kObjects)
            pdf.Add(object);
        pdf.AddPage();
        pdf.AddToCatalog("/T " + Ref(kSubject));
        WriteWholeFile(path, pdf.Build());
        // The model comes from the written file rather than from kObjects, so that it and the
        // document start from the same bytes.
        m_objects = ReadFile(path).objects;
        m_log.clear();
        return Reopen(path);
    }

    TreeDriver Reopen(const QString& path)
    {
        if (doc != DocRef::None)
            bench.Close(doc);
        doc = bench.Open(path);
        // Taken once, at opening. Objects made later have negative numbers in the model, which say
        // nothing about the number that the document gave them, so they cannot be typed into the
        // dialog. m_objects must match the file by now.
        m_referable = Reachable();
        m_changed = false;
        return {bench, doc};
    }

    /// Applies commands to both. False when the document and the model part.
    bool RunCommands(const TreeDriver& tree, int count)
    {
        for (int i = 0; i < count; ++i) {
            try {
                if (RunCommand(tree)) {
                    // Is set but not cleared by later commands: a cancelled one after a change
                    // leaves the document modified.
                    m_changed = true;
                    // Comes before the refresh, which would hide a node that failed to follow the
                    // change.
                    ShowsTheChange(tree);
                    RefreshOtherViews(tree);
                }
            } catch (const std::exception& error) {
                // Exceptions from the driver or from a lookup in the model end the round here,
                // with the commands that led to them.
                ADD_FAILURE() << error.what() << Log();
                return false;
            }
            // Taken after each command, so that a complaint is reported with the command that
            // caused it last in the log.
            const QStringList complaints = dialogs.TakeComplaints();
            EXPECT_THAT(complaints, IsEmpty()) << Log();
            // Catches both a change that does not mark the document and a cancelled command that
            // does.
            EXPECT_EQ(IsModified(), m_changed) << Log();
            if (!complaints.isEmpty() || IsModified() != m_changed)
                return false;
        }
        return ShowsTheModel(tree);
    }

    /// A user refreshes the tree when the changed object shows in more than one place, since only the place of
    /// the change follows it.
    void RefreshOtherViews(const TreeDriver& tree)
    {
        const std::vector<Place> places = Places();
        // Counts the places that show the changed object. In the fixture, object 3 shows at
        // T/Kc/[0] and at T/Kc/[1]/Kd, so a change inside it calls for a refresh. A change in
        // object 4 does not, since T is its one view and references back to it are left out as
        // loops.
        const auto views = std::ranges::count_if(places, [this](const Place& place) {
            const Reference* const ref = place.slot->As<Reference>();
            return ref != nullptr && ref->number == m_change.owner;
        });
        if (views > 1) {
            m_log += "refresh T";
            tree.RunCommand("T", {"Refresh Node"});
        }
    }

    /// Saves, and compares the file with the model. The model takes the numbers of the new objects.
    void SaveAndCompare(const QString& path, bool asNew)
    {
        ASSERT_TRUE(asNew ? bench.SaveAs(doc, path) : bench.Save(doc));
        EXPECT_EQ(QpdfComplaints(path), "");
        const File file = ReadFile(path);
        // Reaches the subject by way of the trailer's root, as a reader of the file would, rather
        // than by its number.
        const Value* const subject = Find(*file.objects.at(file.root).As<Dict>(), "T");
        ASSERT_NE(subject, nullptr);

        // Starts empty, and Compare fills it: objects from the file pair with their own number,
        // new ones with the number they got in the file.
        std::map<int, int> numbering;
        EXPECT_THAT(Compare(m_subject, m_objects, *subject, file.objects, numbering, "T"), IsEmpty()) << Log();
        Objects renumbered;
        // Rebuilds the model from the matched objects alone, so those that nothing reaches any
        // more drop out. With the pairs 4 to 4 and -1 to 9, object -1 moves to 9, and references
        // to it inside object 4 become 9 as well.
        for (const auto& [mine, theirs] : numbering)
            renumbered[theirs] = Renumbered(m_objects.at(mine), numbering);
        m_objects = std::move(renumbered);
    }

    std::mt19937 random;

private:
    static File ReadFile(const QString& path)
    {
        return ReadQpdfJson(RunTool("qpdf", {"--json=2", "--json-key=qpdf", path}).output);
    }

    std::string Log() const { return ("\nafter:\n  " + m_log.join("\n  ")).toStdString(); }

    // The model.

    Value& Resolve(Value& slot) { return slot.As<Reference>() ? m_objects.at(slot.As<Reference>()->number) : slot; }
    // Follows one reference, which is enough, as the model keeps no object that is itself a
    // reference. The result is the model's own value: a write through it shows in each place that
    // refers to the object.
    Value& ValueAt(const Place& place) { return Resolve(*place.slot); }

    Value NewObject(Value value)
    {
        const int number = --m_lastUnnumbered;
        // Adding to a std::map leaves its other values where they are, so the pointers of a Place
        // stay valid while an object is added.
        m_objects[number] = std::move(value);
        return {Reference{number}};
    }

    /// Each object that the copy reaches is copied once.
    Value CopyObject(int number, std::map<int, int>& copies)
    {
        const int copy = --m_lastUnnumbered;
        // Recorded before the content is copied. Object 6 refers to itself: with 6 paired to -1,
        // the inner reference becomes -1 instead of starting another copy.
        copies[number] = copy;
        Value value = DeepCopy(m_objects.at(number), copies);
        m_objects[copy] = std::move(value);
        return {Reference{copy}};
    }

    // A reference leads to a copied object, made at its first occurrence and reused after that.
    // Direct values are copied in place, and only the references within them change.
    Value DeepCopy(const Value& value, std::map<int, int>& copies)
    {
        if (const auto* const ref = value.As<Reference>()) {
            const auto copied = copies.find(ref->number);
            return copied != copies.end() ? Value{Reference{copied->second}} : CopyObject(ref->number, copies);
        }
        Value copy = value;
        if (auto* const array = copy.As<Array>()) {
            for (Value& element : *array)
                element = DeepCopy(element, copies);
        } else if (auto* const dict = copy.As<Dict>()) {
            for (Entry& entry : *dict)
                entry.value = DeepCopy(entry.value, copies);
        }
        return copy;
    }

    std::set<int> Reachable()
    {
        std::set<int> reached;
        // Works through a list of values still to visit. An object enters it only when its number
        // is new to `reached`, so cycles and shared objects are visited once. The subject's own
        // number is always in the result.
        std::vector<const Value*> pending{&m_subject};
        while (!pending.empty()) {
            const Value& value = *pending.back();
            pending.pop_back();
            if (const auto* const ref = value.As<Reference>()) {
                if (reached.insert(ref->number).second)
                    pending.push_back(&m_objects.at(ref->number));
            } else if (const auto* const array = value.As<Array>()) {
                for (const Value& element : *array)
                    pending.push_back(&element);
            } else if (const auto* const dict = value.As<Dict>()) {
                for (const Entry& entry : *dict)
                    pending.push_back(&entry.value);
            }
        }
        return reached;
    }

    /// The nodes that commands may act on. One that refers to an object above it is shown as a loop, and left out.
    std::vector<Place> Places()
    {
        std::vector<Place> places;
        // The catalog counts as being above the subject, so a reference to it would be a loop too.
        // The subject gets no container, and the commands that need one pass it over.
        Collect({.path = "T", .slot = &m_subject, .key = "T"}, {PdfBuilder::kCatalog}, 0, places);
        return places;
    }

    // `above` is taken by value, so each branch knows only its own ancestors. An object may
    // therefore show in two branches, and only a reference to an ancestor is a loop.
    void Collect(const Place& place, std::set<int> above, int depth, std::vector<Place>& places)
    {
        Value& value = ValueAt(place);
        const Reference* const ref = place.slot->As<Reference>();
        // In the fixture, T/Ke/Ka refers to object 4, which is T itself, and is left out. The test
        // for a container comes before the insertion, because a scalar cannot lead back up.
        if (ref != nullptr && value.IsContainer() && !above.insert(ref->number).second)
            return;
        places.push_back(place);
        // A place at the greatest depth is listed, but what it holds is not.
        if (depth == kMaxDepth)
            return;
        // Behind a reference, the entries belong to the object it names. In a direct container
        // they belong to the same object as the container itself.
        const int owner = ref != nullptr ? ref->number : place.owner;
        if (auto* const dict = value.As<Dict>()) {
            for (Entry& entry : *dict) {
                const QString path = place.path + '/' + QString::fromLatin1(entry.key);
                Collect({.path = path,
                         .slot = &entry.value,
                         .container = &value,
                         .key = entry.key,
                         .owner = owner,
                         .containerPath = place.path},
                        above, depth + 1, places);
            }
        } else if (auto* const array = value.As<Array>()) {
            for (std::size_t i = 0; i < array->size(); ++i) {
                const QString path = QString("%1/[%2]").arg(place.path).arg(i);
                Collect({.path = path,
                         .slot = &(*array)[i],
                         .container = &value,
                         .index = i,
                         .owner = owner,
                         .containerPath = place.path},
                        above, depth + 1, places);
            }
        }
    }

    /// Puts the value into the place's container, at its key or index.
    void Store(Value& container, const QByteArray& key, std::size_t index, bool replace, Value value)
    {
        // In a dictionary the key alone decides, and `index` and `replace` are ignored.
        if (auto* const dict = container.As<Dict>()) {
            Put(*dict, key, std::move(value));
            return;
        }
        Array& array = *container.As<Array>();
        // With index 1 in [ 1 null 2 ], replacing gives [ 1 v 2 ] and inserting gives [ 1 v null 2
        // ]. To insert, the index may equal the size, which appends; to replace, it must be below
        // it.
        if (replace)
            array[index] = std::move(value);
        else
            array.insert(array.begin() + static_cast<std::ptrdiff_t>(index), std::move(value));
    }

    // For a command that changes the entries of the node it acts on. ChangeOfEntry is for one that
    // changes the node's own entry. Adding to T/Kf and deleting T/Kf/[0] both give owner 4 and
    // path T/Kf.
    static Change ChangeIn(const Place& container)
    {
        const Reference* const ref = container.slot->As<Reference>();
        return {ref != nullptr ? ref->number : container.owner, container.path};
    }
    static Change ChangeOfEntry(const Place& place) { return {place.owner, place.containerPath}; }

    bool HasRoom(const Value& container) const
    {
        const auto* const array = container.As<Array>();
        return container.IsContainer() && (array == nullptr || array->size() < kMaxElements);
    }

    // Random choices.

    int Pick(int count) { return std::uniform_int_distribution(0, count - 1)(random); }
    // All choices draw from one generator, so a draw that is added, dropped or moved changes
    // everything that follows for a seed.
    bool Chance(int oneIn) { return Pick(oneIn) == 0; }
    // `items` must not be empty, and the result refers into it.
    template <typename Item>
    const Item& PickFrom(const std::vector<Item>& items)
    {
        return items[static_cast<std::size_t>(Pick(static_cast<int>(items.size())))];
    }
    QByteArray PickKey() { return kKeys[Pick(static_cast<int>(kKeys.size()))]; }

    Value RandomScalar(CosType type)
    {
        switch (type) {
        case CosType::Boolean: return {Chance(2)};
        case CosType::Integer: {
            // The limits of int are among them. The lowest is written as a difference, because
            // 2147483648 on its own does not fit an int.
            const std::vector<int> special{0, -1, 2147483647, -2147483647 - 1};
            return {Chance(3) ? PickFrom(special) : Pick(2001) - 1000};
        }
        // From -400 to 400, plus a quarter, a half or three quarters. The sum is never whole, so
        // reading the file cannot turn it into an integer, and quarters are exact in a double.
        case CosType::Fixed: return {Real{(Pick(801) - 400) + (Pick(3) + 1) / 4.0}};
        case CosType::Name: return {Name{"N" + QByteArray::number(Pick(100))}};
        default: {
            // The parentheses and the backslash need escaping in the file. The digit at the end
            // keeps the empty text from giving an empty string.
            const std::vector<QByteArray> texts{"text", "a(b)c", "back\\slash", "two words", ""};
            return {String{PickFrom(texts) + QByteArray::number(Pick(10))}};
        }
        }
    }

    /// Of the same type, and not the same.
    Value Different(const Value& old)
    {
        if (const auto* const boolean = old.As<bool>())
            return {!*boolean};
        Value value;
        // Draws until the text differs, which ends because each type has many values. A boolean
        // has only two and is flipped above.
        do
            value = RandomScalar(TypeOf(old));
        while (Syntax(value) == Syntax(old));
        return value;
    }

    // The commands. Each answers whether it changed the document.

    bool RunCommand(const TreeDriver& tree)
    {
        // The weights stand in the order of Command and add up to 13, so Add comes up 4 times in
        // 13 and Rename once.
        std::discrete_distribution<int> commands({3, 4, 2, 1, 2, 1});
        // Goes round again when no place suits the drawn command, so that each call runs exactly
        // one command.
        for (;;) {
            // Collected anew for each command, since the pointers in a Place may dangle once a
            // container has gained or lost an entry.
            std::vector<Place> places = Places();
            const auto eligible = [&](auto&& test) {
                std::vector<Place> chosen;
                std::ranges::copy_if(places, std::back_inserter(chosen), test);
                return chosen;
            };
            const auto isScalar = [&](const Place& place) {
                return !ValueAt(place).IsContainer() && !ValueAt(place).As<Null>();
            };
            const auto hasRoom = [&](const Place& place) { return HasRoom(ValueAt(place)); };
            const auto isEntry = [](const Place& place) { return place.container != nullptr; };
            const auto isDictEntry = [](const Place& place) {
                return place.container != nullptr && place.container->As<Dict>();
            };
            const auto isConvertible = [&](const Place& place) {
                return place.container != nullptr && !ValueAt(place).As<Null>();
            };
            const auto isCopyable = [&](const Place& place) { return !ValueAt(place).As<Null>(); };

            switch (static_cast<Command>(commands(random))) {
            case Command::Edit:
                if (auto chosen = eligible(isScalar); !chosen.empty())
                    return Edit(tree, PickFrom(chosen));
                break;
            case Command::Add:
                if (auto chosen = eligible(hasRoom); !chosen.empty())
                    return Add(tree, PickFrom(chosen));
                break;
            case Command::Delete:
                if (auto chosen = eligible(isEntry); !chosen.empty())
                    return Delete(tree, PickFrom(chosen));
                break;
            case Command::Rename:
                if (auto chosen = eligible(isDictEntry); !chosen.empty())
                    return Rename(tree, PickFrom(chosen));
                break;
            case Command::Paste: {
                // Source and target are picked apart from each other, so the target may be the
                // source itself or lie inside it.
                const auto sources = eligible(isCopyable);
                const auto targets = eligible(hasRoom);
                if (!sources.empty() && !targets.empty())
                    return Paste(tree, PickFrom(sources), PickFrom(targets));
                break;
            }
            case Command::Convert:
                if (auto chosen = eligible(isConvertible); !chosen.empty())
                    return Convert(tree, PickFrom(chosen));
                break;
            }
        }
    }

    /// By double click or by the menu.
    void EditOrAdd(const TreeDriver& tree, const Place& place, const QString& item)
    {
        // One double click serves both callers: it edits a scalar and adds to a container.
        if (Chance(2))
            tree.DoubleClick(place.path);
        else
            tree.RunCommand(place.path, {item});
    }

    bool Edit(const TreeDriver& tree, const Place& place)
    {
        const Value edited = Different(ValueAt(place));
        const bool indirect = place.slot->As<Reference>() != nullptr;
        const bool cancel = Chance(kOneInCancels);
        // An indirect value can be cancelled in two places: with a no to the first question, after
        // which no edit dialog comes, or in the edit dialog itself.
        const bool declined = cancel && indirect && Chance(2);
        m_log +=
            QString("%1 %2: edit to %3").arg(cancel ? "cancel" : "do", place.path, QString::fromLatin1(Syntax(edited)));

        // Dialogs are expected in the order in which the command opens them, and before it runs. A
        // direct value brings no question.
        if (indirect)
            dialogs.Expect<CDlgMsgWithChk>([=](QDialog& box) { PressLabel(box, declined ? "NO" : "YES"); });
        if (!declined) {
            dialogs.Expect<CDlgEditCosObjSimple>([&](QDialog& dialog) {
                if (cancel)
                    return PressCancel(dialog);
                // A single press is enough, since Different always gives the opposite boolean.
                if (edited.As<bool>())
                    Press(dialog, "IDC_BOOLEAN");
                else
                    SetText(dialog, edited.As<String>() ? "IDC_STRING" : "IDC_VALUE", TypedText(edited));
                PressOk(dialog);
            });
        }
        EditOrAdd(tree, place, "Edit...");
        // The model is touched only after this, so a cancelled command must leave the document as
        // the model has it.
        if (cancel)
            return false;
        // An indirect value is replaced by a new object; others that refer to the old one keep it.
        m_change = ChangeOfEntry(place);
        *place.slot = indirect ? NewObject(edited) : edited;
        return true;
    }

    /// A value that the create dialog makes, and how to ask for it.
    struct Creation {
        QString type;
        // Empty when nothing has to be typed.
        QString field;
        QString text;
        Value value;
        // Set only for true, as the box is left alone for false.
        bool pressBoolean = false;
        bool indirect = false;
    };

    Creation RandomCreation()
    {
        // Draws 0 to 8; 8 falls to the default, a reference.
        switch (Pick(9)) {
        case 0: return {.type = "null", .value = {Null{}}};
        case 1: {
            const bool value = Chance(2);
            return {.type = "boolean", .value = {value}, .pressBoolean = value, .indirect = Chance(3)};
        }
        case 2: {
            const Value value = RandomScalar(CosType::Integer);
            return {"integer", "IDC_VALUE", TypedText(value), value, false, Chance(3)};
        }
        case 3: {
            const Value value = RandomScalar(CosType::Fixed);
            return {"fixed", "IDC_VALUE", TypedText(value), value, false, Chance(3)};
        }
        case 4: {
            const Value value = RandomScalar(CosType::Name);
            return {"name", "IDC_VALUE", TypedText(value), value, false, Chance(3)};
        }
        case 5: {
            const Value value = RandomScalar(CosType::String);
            return {"string", "IDC_DATA", TypedText(value), value, false, Chance(3)};
        }
        case 6: return {.type = "dictionary", .value = {Dict{}}, .indirect = Chance(2)};
        case 7: {
            const int count = Pick(4);
            // The dialog is given only the number of elements, 0 to 3, and each of them starts as
            // null.
            return {
                "array", "IDC_VALUE", QString::number(count), {Array(static_cast<std::size_t>(count), Value{Null{}})},
                false,   Chance(2)};
        }
        default: {
            // Objects stay in m_objects during a round even when their last reference goes, so a
            // number known at opening still resolves. The set holds at least the subject.
            const int number = *std::next(m_referable.begin(), Pick(static_cast<int>(m_referable.size())));
            // The dialog is given the number in decimal or in hexadecimal, so 12 may be typed as
            // 0xc.
            const QString text = Chance(2) ? QString::number(number) : "0x" + QString::number(number, 16);
            return {"Object Reference", "IDC_VALUE", text, {Reference{number}}};
        }
        }
    }

    bool Add(const TreeDriver& tree, const Place& place)
    {
        Value& container = ValueAt(place);
        const Creation made = RandomCreation();
        const bool isDict = container.As<Dict>() != nullptr;
        const QByteArray key = PickKey();
        const std::size_t count = isDict ? 0 : container.As<Array>()->size();
        // Runs from 0 to the element count, where the count itself means the end. For a dictionary
        // the count is 0, so index is 0 and replace is false.
        const auto index = static_cast<std::size_t>(Pick(static_cast<int>(count) + 1));
        const bool replace = index < count && Chance(3);
        // The dialog takes a null for no entry.
        const Value* const old = isDict ? Find(*container.As<Dict>(), key) : nullptr;
        const bool exists = old != nullptr && !old->As<Null>();
        const bool cancel = Chance(kOneInCancels);
        const bool keep = exists && !cancel && Chance(3);
        m_log +=
            QString("%1 %2: add %3 %4 %5 %6")
                .arg(cancel || keep ? "cancel" : "do", place.path, made.indirect ? "indirect" : "", made.type,
                     QString::fromLatin1(Syntax(made.value)),
                     isDict ? QString::fromLatin1(key) : QString("at %1%2").arg(index).arg(replace ? " over" : ""));

        dialogs.Expect<DlgCreateCosObj>([&](QDialog& dialog) {
            if (cancel)
                return PressCancel(dialog);
            Choose(dialog, "IDC_TYPE", made.type);
            if (isDict) {
                SetText(dialog, "IDC_NAME", key);
            } else {
                // The end of the array has an entry of its own in the list, "EOL", in place of a
                // number.
                Choose(dialog, "IDC_INDEX", index == count ? QString("EOL") : QString("[%1]").arg(index));
                if (replace)
                    Press(dialog, "IDC_REPLACE");
            }
            if (!made.field.isEmpty())
                SetText(dialog, made.field, made.text);
            if (made.pressBoolean)
                Press(dialog, "IDC_BOOLEAN");
            if (made.indirect)
                Press(dialog, "IDC_INDIRECT");
            PressOk(dialog);
        });
        // The question comes only after the first dialog is confirmed with a key that is taken.
        // After a no, the dialog opens again and is cancelled, so nothing changes.
        if (exists && !cancel) {
            dialogs.ExpectMessage("Entry Name Already exist", keep ? QMessageBox::No : QMessageBox::Yes);
            if (keep) {
                dialogs.Expect<DlgCreateCosObj>([&](QDialog& dialog) {
                    EXPECT_EQ(TextOf(dialog, "IDC_NAME"), QString::fromLatin1(key)) << "What was typed stays";
                    PressCancel(dialog);
                });
            }
        }
        EditOrAdd(tree, place, "Add...");
        if (cancel || keep)
            return false;
        m_change = ChangeIn(place);
        // Put also overwrites a null entry of that key, for which no question was asked. A new
        // object does not move `container`, which lives in the map or in a vector that NewObject
        // leaves alone.
        Store(container, key, index, replace, made.indirect ? NewObject(made.value) : made.value);
        return true;
    }

    bool Delete(const TreeDriver& tree, const Place& place)
    {
        const bool cancel = Chance(kOneInCancels);
        m_log += QString("%1 %2: delete").arg(cancel ? "cancel" : "do", place.path);
        dialogs.Expect<CDlgMsgWithChk>([=](QDialog& box) { PressLabel(box, cancel ? "NO" : "YES"); });
        tree.RunCommand(place.path, {"Delete"});
        if (cancel)
            return false;
        m_change = ChangeOfEntry(place);
        // Only the entry goes; an object that it referred to stays in the model for others that
        // may still use it. In an array the later elements move up, so their paths change.
        if (Dict* const dict = place.container->As<Dict>()) {
            Remove(*dict, place.key);
        } else {
            Array& array = *place.container->As<Array>();
            array.erase(array.begin() + static_cast<std::ptrdiff_t>(place.index));
        }
        return true;
    }

    /// Asks whether an existing key may be replaced, and answers. The dialog comes again after a no.
    void ExpectReplaceQuestion(bool replace)
    {
        dialogs.ExpectMessage("Entry Name Already exist", replace ? QMessageBox::Yes : QMessageBox::No);
        if (!replace)
            dialogs.Expect<CDlgEditCosObjSimple>(PressCancel);
    }

    bool Rename(const TreeDriver& tree, const Place& place)
    {
        Dict& dict = *place.container->As<Dict>();
        QByteArray key;
        // Draws again until the key is a new one, since a rename to the same key would change
        // nothing.
        do
            key = PickKey();
        while (key == place.key);
        // An entry with a null value counts as existing here, unlike in Add.
        const bool exists = Find(dict, key) != nullptr;
        const bool cancel = Chance(kOneInCancels);
        const bool keep = exists && !cancel && Chance(3);
        m_log +=
            QString("%1 %2: rename to %3").arg(cancel || keep ? "cancel" : "do", place.path, QString::fromLatin1(key));

        dialogs.Expect<CDlgEditCosObjSimple>([&](QDialog& dialog) {
            EXPECT_EQ(TextOf(dialog, "IDC_VALUE"), QString::fromLatin1(place.key));
            if (cancel)
                return PressCancel(dialog);
            SetText(dialog, "IDC_VALUE", key);
            PressOk(dialog);
        });
        if (exists && !cancel)
            ExpectReplaceQuestion(!keep);
        tree.RunCommand(place.path, {"Rename..."});
        if (cancel || keep)
            return false;
        m_change = ChangeOfEntry(place);
        // The value is copied out before Remove shifts the entries, and Put comes last so that it
        // replaces a key that exists. Renaming Ka to Kb in << /Ka 1 /Kb 2 >> leaves << /Kb 1 >>.
        Value moved = *Find(dict, place.key);
        Remove(dict, place.key);
        Put(dict, key, std::move(moved));
        return true;
    }

    bool Paste(const TreeDriver& tree, const Place& source, const Place& target)
    {
        const Reference* const ref = source.slot->As<Reference>();
        // A direct scalar holds no references, so there is nothing to ask about and it is always
        // copied.
        const bool asksDepth = ref != nullptr || ValueAt(source).IsContainer();
        // Past 40 objects each such paste shares, because deep copies of copies would make the
        // model grow with every round.
        const bool share = asksDepth && (m_objects.size() > kMaxObjects || Chance(2));
        Value& container = ValueAt(target);
        const bool isDict = container.As<Dict>() != nullptr;
        // Keeps the key that the dialog offers. An array element has none, so one must be typed
        // for it.
        const bool suggested = isDict && !source.key.isEmpty() && Chance(2);
        const QByteArray key = suggested ? source.key : PickKey();
        const std::size_t count = isDict ? 0 : container.As<Array>()->size();
        const auto index = static_cast<std::size_t>(Pick(static_cast<int>(count) + 1));
        const bool replace = index < count && Chance(3);
        const bool exists = isDict && Find(*container.As<Dict>(), key) != nullptr;
        const bool cancel = Chance(kOneInCancels);
        const bool keep = exists && !cancel && Chance(3);
        m_log +=
            QString("%1 %2: copy to %3 %4 %5")
                .arg(cancel || keep ? "cancel" : "do", source.path, target.path, share ? "sharing" : "copying",
                     isDict ? QString::fromLatin1(key) : QString("at %1%2").arg(index).arg(replace ? " over" : ""));

        // Cancels at the first dialog, or else at the one for the key or index. When the first is
        // cancelled, no second one is expected.
        const bool cancelDepth = cancel && asksDepth && Chance(2);
        if (asksDepth) {
            dialogs.Expect<CDlgCosObjCopy>([=](QDialog& dialog) {
                if (cancelDepth)
                    return PressCancel(dialog);
                Press(dialog, share ? "IDC_KEEP_REFERENCES" : "IDC_COPY_INDIRECT");
                PressOk(dialog);
            });
        }
        if (!cancelDepth && isDict) {
            dialogs.Expect<CDlgEditCosObjSimple>([&](QDialog& dialog) {
                // A dictionary's entry suggests its key; the subject is the catalog's.
                EXPECT_EQ(TextOf(dialog, "IDC_VALUE"), QString::fromLatin1(source.key));
                if (cancel)
                    return PressCancel(dialog);
                if (!suggested)
                    SetText(dialog, "IDC_VALUE", key);
                PressOk(dialog);
            });
            if (exists && !cancel)
                ExpectReplaceQuestion(!keep);
        } else if (!cancelDepth) {
            dialogs.Expect<CDlgSetArrayIndex>([&](QDialog& dialog) {
                if (cancel)
                    return PressCancel(dialog);
                // The position in the list is the index itself, and the last one is the end of the
                // array.
                Find<QComboBox>(dialog, "IDC_INDEX").setCurrentIndex(static_cast<int>(index));
                if (replace)
                    Press(dialog, "IDC_REPLACE");
                PressOk(dialog);
            });
        }
        tree.RunCommand(source.path, {"Copy CosObj"});
        tree.RunCommand(target.path, {"Paste CosObj"});
        if (cancel || keep)
            return false;

        std::map<int, int> copies;
        // Sharing a reference stores the same reference, and sharing a direct container copies it
        // with its references unchanged. Pasting the fixture's T/Kd as shared gives 5 0 R; as a
        // copy it gives a new negative number whose object holds 7.
        Value pasted = share ? (ref ? *source.slot : ValueAt(source))
                       : ref ? CopyObject(ref->number, copies)
                             : DeepCopy(*source.slot, copies);
        m_change = ChangeIn(target);
        // The pasted value is complete by now. That matters when the target is or lies in the
        // source, since storing changes the target and may move its elements.
        Store(container, key, index, replace, std::move(pasted));
        return true;
    }

    bool Convert(const TreeDriver& tree, const Place& place)
    {
        const Reference* const ref = place.slot->As<Reference>();
        m_log += QString("do %1: convert").arg(place.path);
        tree.RunCommand(place.path, {ref ? "Convert to Direct Object" : "Convert to Indirect Object"});
        // The direct copy still refers to the objects below.
        m_change = ChangeOfEntry(place);
        // Finished before the slot is overwritten, because `ref` points into that slot. A value
        // made direct is a copy: the object stays for the others that refer to it.
        Value converted = ref ? m_objects.at(ref->number) : NewObject(*place.slot);
        *place.slot = std::move(converted);
        return true;
    }

    /// The node shows the value, and a container's node its entries.
    void ExpectShown(const TreeDriver& tree, const Place& place)
    {
        const Value& value = ValueAt(place);
        const CPDFNodeCos& node = tree.Node(place.path);
        EXPECT_EQ(node.GetCosType(), TypeOf(value)) << place.path.toStdString() << Log();
        // For the other types only the type is compared here, not the text.
        if (value.As<int>() || value.As<Name>() || value.As<String>()) {
            EXPECT_EQ(node.GetValueText(), TypedText(value)) << place.path.toStdString() << Log();
        }
        if (!value.IsContainer())
            return;
        // Cuts each row at " = ", which leaves the key or the index. Entries with a null value are
        // expected too, although the comparison with the file ignores them.
        QStringList shown;
        for (const QString& row : tree.ChildRows(place.path))
            shown += row.section(" = ", 0, 0);
        shown.sort();
        EXPECT_EQ(shown, KeysOf(value)) << place.path.toStdString() << Log();
    }

    /// Without a refresh.
    void ShowsTheChange(const TreeDriver& tree)
    {
        for (const Place& place : Places()) {
            // Checks the changed container and its immediate entries, found by path, so other
            // views of the same object are not expected to follow.
            if (place.path == m_change.path || place.containerPath == m_change.path)
                ExpectShown(tree, place);
        }
    }

    bool ShowsTheModel(const TreeDriver& tree)
    {
        for (const Place& place : Places())
            ExpectShown(tree, place);
        // Covers the whole test so far, so a failure noted by an earlier command also stops the
        // caller.
        return !HasFailure();
    }

    // Kept apart from m_objects, as the catalog's entry is not part of what the commands edit. Its
    // number holds after a save, because Compare requires positive numbers to stay.
    Value m_subject{Reference{kSubject}}; ///< The catalog's entry.
    Objects m_objects;
    std::set<int> m_referable; ///< Objects that are in the document, under the numbers that it knows.
    // Only goes down and is not reset between rounds, so no negative number is used twice.
    int m_lastUnnumbered = 0;
    bool m_changed = false;
    Change m_change; ///< Made by the last command.
    QStringList m_log;
};

TEST_F(RandomEdits, CommandsDoWhatAPlainModelPredicts)
{
    // Fixed seeds repeat the same commands, though only with the same standard library, since the
    // distributions are not specified to the draw.
    for (const unsigned seed : {1U, 2U, 3U}) {
        SCOPED_TRACE(seed);
        random.seed(seed);
        const QString path = bench.TempPath(QString("edited-%1.pdf").arg(seed));
        // Edits the fixture and writes it with Save As to the path it was opened from.
        if (!RunCommands(OpenFixture(path), kCommandsPerRound))
            return;
        SaveAndCompare(path, true);

        // After reopening, the objects made in the first round have numbers known to both sides,
        // so they can be referred to by number. This round ends with a plain save.
        if (!RunCommands(Reopen(path), kCommandsPerRound))
            return;
        SaveAndCompare(path, false);
        // An ASSERT in SaveAndCompare leaves only that function, so the loop has to ask for
        // failures itself.
        if (HasFailure())
            return;
    }
}

} // namespace
