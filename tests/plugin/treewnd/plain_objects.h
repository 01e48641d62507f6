// A document's objects as plain values: what a test expects commands to make of them, and what another reader
// finds in the saved file.
#pragma once

#include <QByteArray>
#include <QStringList>

#include <map>
#include <variant>
#include <vector>

namespace plain {

struct Null {};
struct Real {
    double value;
};
struct Name {
    QByteArray text;
};
struct String {
    QByteArray bytes;
};
struct Reference {
    int number;
};

struct Value;
struct Entry;
using Array = std::vector<Value>;
using Dict = std::vector<Entry>; ///< Each key once, in no particular order.

struct Value {
    std::variant<Null, bool, int, Real, Name, String, Array, Dict, Reference> data;

    template <typename Kind>
    Kind* As()
    {
        return std::get_if<Kind>(&data);
    }
    template <typename Kind>
    const Kind* As() const
    {
        return std::get_if<Kind>(&data);
    }
    bool IsContainer() const { return As<Array>() != nullptr || As<Dict>() != nullptr; }
};

struct Entry {
    QByteArray key;
    Value value;
};

Value* Find(Dict& dict, const QByteArray& key);
const Value* Find(const Dict& dict, const QByteArray& key);
/// Adds the entry, or replaces its value.
void Put(Dict& dict, const QByteArray& key, Value value);
void Remove(Dict& dict, const QByteArray& key);

/// The indirect objects by number. A number below zero stands for an object that the document has numbered
/// in its own way; a comparison finds out which.
using Objects = std::map<int, Value>;

/// In PDF's syntax, for a fixture.
QByteArray Syntax(const Value& value);

/// The objects that `qpdf --json=2` reports, streams left out, and the trailer's /Root.
struct File {
    Objects objects;
    int root = 0;
};
/// Throws std::runtime_error when it is not such a report.
File ReadQpdfJson(const QByteArray& json);

/// Compares what can be reached from two values. An object numbered below zero in `expected` may be any one
/// object in `actual`; `numbering` holds the numbers that are known to match, and gets the ones found.
/// A dictionary's entry whose value is null counts as none, as in PDF. Answers the differences, each with the
/// path to it from `path`.
QStringList Compare(const Value& expected, const Objects& expectedObjects, const Value& actual,
                    const Objects& actualObjects, std::map<int, int>& numbering, const QString& path);

/// The value with each reference renumbered; numbers that are not in the map stay.
Value Renumbered(const Value& value, const std::map<int, int>& numbering);

} // namespace plain
