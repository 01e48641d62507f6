/*
 * Turns qpdf's JSON report into plain values, writes values back in PDF syntax, and compares two
 * graphs of objects while it works out which object matches which. ReadQpdfJson hands each object
 * to FromJson, which recurses through arrays and dictionaries and leaves strings to FromJsonText.
 * Compare sets up a Comparison, whose Values picks Refs, Arrays or Dicts by type, and these call
 * Values again for what they hold. The numbering map belongs to the caller and is filled during
 * the walk, so the pairs found outlive the comparison. Text in no known form ends in a
 * std::runtime_error through Fail.
 */
#include "plain_objects.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <stdexcept>

namespace plain {

namespace {

// Values checks this on entry and adds at most one difference itself, so the list ends at ten
// however much differs.
constexpr int kMaxDifferences = 10;
constexpr int kRealDecimals = 6;

[[noreturn]] void Fail(const QString& what)
{
    throw std::runtime_error(what.toStdString());
}

// Uses fixed notation, since reals in PDF have no exponent form. 2.5 is printed as 2.500000 and
// cut to 2.5. 100 is printed as 100.000000, and the cutting stops at the point, so its own zeros
// stay.
QByteArray RealSyntax(double value)
{
    QByteArray text = QByteArray::number(value, 'f', kRealDecimals);
    while (text.endsWith('0'))
        text.chop(1);
    if (text.endsWith('.'))
        text.chop(1);
    return text;
}

// Escapes each parenthesis, paired or not, so no nesting has to be tracked: a(b)c becomes
// (a\(b\)c).
QByteArray StringSyntax(const QByteArray& bytes)
{
    QByteArray text = "(";
    for (const char byte : bytes) {
        if (byte == '(' || byte == ')' || byte == '\\')
            text += '\\';
        text += byte;
    }
    return text + ')';
}

// No items give an empty text, so an empty array comes out as brackets with two spaces between
// them, which PDF reads as empty.
template <typename Container>
QByteArray Joined(const Container& items, const auto& syntaxOf)
{
    QByteArrayList parts;
    for (const auto& item : items)
        parts += syntaxOf(item);
    return parts.join(' ');
}

// Accepts only a text that is a reference from start to end: "12 0 R" gives 12, and the generation
// is matched but dropped.
std::optional<int> RefNumber(const QString& text)
{
    static const QRegularExpression kRef("^(\\d+) (\\d+) R$");
    const QRegularExpressionMatch match = kRef.match(text);
    return match.hasMatch() ? std::optional(match.captured(1).toInt()) : std::nullopt;
}

Value FromJson(const QJsonValue& json);

// The prefixes keep the kinds apart. "u:12 0 R" is a string, because the reference pattern must
// match from the first character. "b:ff00" is a string of two bytes written in hexadecimal.
Value FromJsonText(const QString& text)
{
    if (const std::optional<int> number = RefNumber(text))
        return {Reference{*number}};
    if (text.startsWith(u'/'))
        return {Name{text.sliced(1).toUtf8()}};
    if (text.startsWith(u"u:"))
        return {String{text.sliced(2).toUtf8()}};
    if (text.startsWith(u"b:"))
        return {String{QByteArray::fromHex(text.sliced(2).toLatin1())}};
    Fail("Not a value of qpdf's: " + text);
}

// JSON has one kind of number, so a real that is whole, such as 2.0, becomes the int 2. Expected
// values must follow the same rule, or their types differ in a comparison.
Value FromJsonNumber(double number)
{
    // The range is checked before the cast, as casting a double that int cannot hold is undefined.
    // 2147483648 therefore stays a Real.
    const bool isInteger = std::trunc(number) == number && number >= std::numeric_limits<int>::min()
                           && number <= std::numeric_limits<int>::max();
    return isInteger ? Value{static_cast<int>(number)} : Value{Real{number}};
}

Value FromJson(const QJsonValue& json)
{
    switch (json.type()) {
    case QJsonValue::Null: return {Null{}};
    case QJsonValue::Bool: return {json.toBool()};
    case QJsonValue::Double: return FromJsonNumber(json.toDouble());
    case QJsonValue::String: return FromJsonText(json.toString());
    case QJsonValue::Array: {
        Array array;
        for (const auto& element : json.toArray())
            array.push_back(FromJson(element));
        return {std::move(array)};
    }
    case QJsonValue::Object: {
        Dict dict;
        const QJsonObject object = json.toObject();
        // Keys arrive with their leading slash, which an Entry does not store; Syntax puts it
        // back.
        for (auto entry = object.begin(); entry != object.end(); ++entry)
            dict.push_back({entry.key().sliced(1).toUtf8(), FromJson(entry.value())});
        return {std::move(dict)};
    }
    case QJsonValue::Undefined: break;
    }
    Fail("Not a value of qpdf's");
}

// Latin-1 gives each byte one character, so strings that are not text still show in a message.
QString Described(const Value& value)
{
    return QString::fromLatin1(Syntax(value));
}

/// Walks both at once, and matches the objects that they refer to.
class Comparison {
public:
    Comparison(const Objects& expected, const Objects& actual, std::map<int, int>& numbering)
        : m_expected(expected), m_actual(actual), m_numbering(numbering)
    {
        // Collects the numbers already taken in the actual objects, so that two expected objects
        // cannot both match one of them.
        for (const auto& [mine, theirs] : numbering)
            m_matched.insert(theirs);
    }

    void Values(const Value& expected, const Value& actual, const QString& path)
    {
        if (m_differences.size() >= kMaxDifferences)
            return;
        // Past this check both hold the same kind, which is why the pointers from actual.As can be
        // dereferenced below without a test.
        if (expected.data.index() != actual.data.index())
            return Differ(path, Described(expected), Described(actual));
        if (const auto* const ref = expected.As<Reference>())
            return Refs(ref->number, actual.As<Reference>()->number, path);
        if (const auto* const array = expected.As<Array>())
            return Arrays(*array, *actual.As<Array>(), path);
        if (const auto* const dict = expected.As<Dict>())
            return Dicts(*dict, *actual.As<Dict>(), path);
        const auto* const real = expected.As<Real>();
        // Reals are compared as numbers, because Syntax rounds to six decimals and would take
        // 0.0000001 for 0.
        if (real != nullptr ? real->value != actual.As<Real>()->value : Syntax(expected) != Syntax(actual))
            Differ(path, Described(expected), Described(actual));
    }

    QStringList Differences() const { return m_differences; }

private:
    void Differ(const QString& path, const QString& expected, const QString& actual)
    {
        m_differences += QString("%1: expected %2, found %3").arg(path, expected, actual);
    }

    void Refs(int expected, int actual, const QString& path)
    {
        // A pair that is known is checked by number only and not entered again, which ends the
        // walk in a cycle. With -1 matched to 9, meeting 9 again is fine and meeting 12 is a
        // difference.
        if (const auto known = m_numbering.find(expected); known != m_numbering.end()) {
            if (known->second != actual)
                Differ(path, QString("%1 0 R").arg(known->second), QString("%1 0 R").arg(actual));
            return;
        }
        // A positive number must be the same on both sides. -3 may match 7, but only while no
        // other object has taken 7.
        if ((expected > 0 && expected != actual) || m_matched.contains(actual))
            return Differ(path, QString("a reference to object %1").arg(expected), QString("%1 0 R").arg(actual));
        // Recorded before the object is entered, so a reference back to it from within finds the
        // pair instead of recursing without end.
        m_numbering[expected] = actual;
        m_matched.insert(actual);

        const auto theirs = m_actual.find(actual);
        if (theirs == m_actual.end())
            return Differ(path, "an object", QString("no object %1").arg(actual));
        // Each reference in the expected values needs its object in m_expected, or at throws.
        Values(m_expected.at(expected), theirs->second, path);
    }

    void Arrays(const Array& expected, const Array& actual, const QString& path)
    {
        // Elements are not compared when the lengths differ, since one inserted element would make
        // those after it differ too.
        if (expected.size() != actual.size())
            return Differ(path, QString("%1 elements").arg(expected.size()), QString::number(actual.size()));
        for (std::size_t i = 0; i < expected.size(); ++i)
            Values(expected[i], actual[i], QString("%1/[%2]").arg(path).arg(i));
    }

    /// An entry whose value is null counts as none, as in PDF.
    void Dicts(const Dict& expected, const Dict& actual, const QString& path)
    {
        const auto keysOf = [](const Dict& dict) {
            QByteArrayList keys;
            for (const Entry& entry : dict) {
                if (!entry.value.As<Null>())
                    keys += entry.key;
            }
            std::ranges::sort(keys);
            return keys;
        };
        if (keysOf(expected) != keysOf(actual))
            return Differ(path, "keys " + keysOf(expected).join(' '), keysOf(actual).join(' '));
        for (const Entry& entry : expected) {
            if (entry.value.As<Null>())
                continue;
            // The key lists are equal here, so the search finds an entry.
            const auto theirs = std::ranges::find(actual, entry.key, &Entry::key);
            Values(entry.value, theirs->value, path + '/' + QString::fromLatin1(entry.key));
        }
    }

    const Objects& m_expected;
    const Objects& m_actual;
    std::map<int, int>& m_numbering;
    std::set<int> m_matched;
    QStringList m_differences;
};

} // namespace

// The pointer leads into the dictionary's vector and may dangle once an entry is added or removed.
Value* Find(Dict& dict, const QByteArray& key)
{
    const auto entry = std::ranges::find(dict, key, &Entry::key);
    return entry != dict.end() ? &entry->value : nullptr;
}

const Value* Find(const Dict& dict, const QByteArray& key)
{
    const auto entry = std::ranges::find(dict, key, &Entry::key);
    return entry != dict.end() ? &entry->value : nullptr;
}

// A replaced value keeps its place in the dictionary, and a new key goes to the end.
void Put(Dict& dict, const QByteArray& key, Value value)
{
    if (Value* const old = Find(dict, key))
        *old = std::move(value);
    else
        dict.push_back({key, std::move(value)});
}

void Remove(Dict& dict, const QByteArray& key)
{
    std::erase_if(dict, [&](const Entry& entry) { return entry.key == key; });
}

// The last branch serves Reference and writes generation 0. Arrays and dictionaries come back here
// for each item.
QByteArray Syntax(const Value& value)
{
    return std::visit(
        [](const auto& data) -> QByteArray {
            using Kind = std::decay_t<decltype(data)>;
            if constexpr (std::is_same_v<Kind, Null>)
                return "null";
            else if constexpr (std::is_same_v<Kind, bool>)
                return data ? "true" : "false";
            else if constexpr (std::is_same_v<Kind, int>)
                return QByteArray::number(data);
            else if constexpr (std::is_same_v<Kind, Real>)
                return RealSyntax(data.value);
            else if constexpr (std::is_same_v<Kind, Name>)
                return '/' + data.text;
            else if constexpr (std::is_same_v<Kind, String>)
                return StringSyntax(data.bytes);
            else if constexpr (std::is_same_v<Kind, Array>)
                return "[ " + Joined(data, Syntax) + " ]";
            else if constexpr (std::is_same_v<Kind, Dict>)
                return "<< " + Joined(data, [](const Entry& e) { return '/' + e.key + ' ' + Syntax(e.value); }) + " >>";
            else
                return QByteArray::number(data.number) + " 0 R";
        },
        value.data);
}

File ReadQpdfJson(const QByteArray& json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    // Runs before the check, since a failed parse gives an empty object and then an empty array.
    const QJsonArray parts = document.object().value("qpdf").toArray();
    if (document.isNull() || parts.size() != 2)
        Fail("Not a report of qpdf's: " + error.errorString());

    File file;
    const QJsonObject objects = parts[1].toObject();
    for (auto object = objects.begin(); object != objects.end(); ++object) {
        const QJsonObject body = object.value().toObject();
        if (object.key() == u"trailer") {
            file.root = RefNumber(body.value("value").toObject().value("/Root").toString()).value_or(0);
        } else if (body.contains("value")) {
            // The key "obj:4 0 R" is cut after its colon, which leaves "4 0 R" and gives 4.
            const std::optional<int> number = RefNumber(object.key().sliced(object.key().indexOf(u':') + 1));
            file.objects[number.value_or(0)] = FromJson(body.value("value"));
        }
    }
    return file;
}

// Pairs are added to numbering even when differences are found.
QStringList Compare(const Value& expected, const Objects& expectedObjects, const Value& actual,
                    const Objects& actualObjects, std::map<int, int>& numbering, const QString& path)
{
    Comparison comparison(expectedObjects, actualObjects, numbering);
    comparison.Values(expected, actual, path);
    return comparison.Differences();
}

// Looks each number up once, so a map that swaps 1 and 2 works: what became 2 is not mapped again.
Value Renumbered(const Value& value, const std::map<int, int>& numbering)
{
    if (const auto* const ref = value.As<Reference>()) {
        const auto renumbered = numbering.find(ref->number);
        return {Reference{renumbered != numbering.end() ? renumbered->second : ref->number}};
    }
    Value result = value;
    if (auto* const array = result.As<Array>()) {
        for (Value& element : *array)
            element = Renumbered(element, numbering);
    } else if (auto* const dict = result.As<Dict>()) {
        for (Entry& entry : *dict)
            entry.value = Renumbered(entry.value, numbering);
    }
    return result;
}

} // namespace plain
