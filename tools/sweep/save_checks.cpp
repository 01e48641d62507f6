#include "save_checks.h"

#include "host/pdf/document.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

#include <span>

namespace {

/// qpdf's JSON of a file is larger than the file, and all of it is held at once.
constexpr std::int64_t kMaxComparedBytes = std::int64_t{32} << 20;
constexpr std::size_t kMaxComparedObjects = 50'000;
constexpr qint64 kReadStep = 1 << 20;
constexpr int kShownDifferences = 3;
constexpr int kMaxShownValue = 200;
constexpr int kShownBefore = 40;

const QRegularExpression& ReferencePattern()
{
    static const QRegularExpression pattern(R"(^(\d+) (\d+) R$)");
    return pattern;
}

/// "12 0" for the reference "12 0 R"; empty for any other value.
QString KeyOf(const QJsonValue& value)
{
    const QRegularExpressionMatch match = ReferencePattern().match(value.toString());
    return match.hasMatch() ? match.captured(1) + ' ' + match.captured(2) : QString();
}

int NumberOf(const QString& key)
{
    return key.section(u' ', 0, 0).toInt();
}

void CollectReferences(const QJsonValue& value, std::vector<QString>& keys)
{
    if (const QString key = KeyOf(value); !key.isEmpty())
        keys.push_back(key);
    for (const QJsonValue element : value.toArray())
        CollectReferences(element, keys);
    for (const QJsonValue entry : value.toObject())
        CollectReferences(entry, keys);
}

QString TextOf(const QJsonValue& value)
{
    if (value.isUndefined())
        return "none";
    const QByteArray text = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(text.sliced(1).chopped(1));
}

/// Both values from a little before the first character in which they differ.
QString Difference(const QJsonValue& before, const QJsonValue& after)
{
    const QString was = TextOf(before);
    const QString now = TextOf(after);
    const qsizetype same = std::ranges::mismatch(was, now).in1 - was.begin();
    const qsizetype from = std::max<qsizetype>(same - kShownBefore, 0);
    const QString cut = from > 0 ? "..." : "";
    return QString("was %1, now %2").arg(cut + was.mid(from, kMaxShownValue), cut + now.mid(from, kMaxShownValue));
}

/// The container without the entry at the end of the path; an element there is made null.
QJsonValue Without(const QJsonValue& container, std::span<const QString> path)
{
    if (path.empty())
        return container;
    const QString& step = path.front();
    if (container.isObject()) {
        QJsonObject dict = container.toObject();
        if (path.size() == 1)
            dict.remove(step);
        else if (dict.contains(step))
            dict[step] = Without(dict[step], path.subspan(1));
        return dict;
    }
    QJsonArray array = container.toArray();
    const qsizetype index = step.toLongLong();
    if (!container.isArray() || index < 0 || index >= array.size())
        return container;
    array[index] = path.size() == 1 ? QJsonValue(QJsonValue::Null) : Without(array[index], path.subspan(1));
    return array;
}

/// The change applied to the value of an object as FileObjects gives it, or to its stream's dictionary.
QJsonValue WithinObject(const QJsonValue& object, const std::function<QJsonValue(const QJsonValue&)>& change)
{
    QJsonObject wrapper = object.toObject();
    if (wrapper.contains("value")) {
        wrapper["value"] = change(wrapper["value"]);
    } else if (wrapper.contains("stream")) {
        QJsonObject stream = wrapper["stream"].toObject();
        stream["dict"] = change(stream["dict"]);
        wrapper["stream"] = stream;
    }
    return object.isObject() ? QJsonValue(wrapper) : object;
}

/// A reference to an object that the file does not hold is null, and a dictionary's entry whose value is null is
/// as good as absent: a writer may leave out either.
QJsonValue Resolved(const QJsonValue& value, FileObjects& file)
{
    if (const QString key = KeyOf(value); !key.isEmpty())
        return file.Holds(key) ? value : QJsonValue(QJsonValue::Null);
    if (value.isArray()) {
        QJsonArray elements;
        for (const QJsonValue element : value.toArray())
            elements.append(Resolved(element, file));
        return elements;
    }
    if (value.isObject()) {
        QJsonObject entries;
        const QJsonObject dict = value.toObject();
        for (auto entry = dict.begin(); entry != dict.end(); ++entry) {
            if (const QJsonValue resolved = Resolved(entry.value(), file); !resolved.isNull())
                entries[entry.key()] = resolved;
        }
        return entries;
    }
    return value;
}

QStringList LinesMissingFrom(const QStringList& lines, const QStringList& others)
{
    QStringList missing;
    for (const QString& line : lines) {
        if (!others.contains(line))
            missing += line;
    }
    return missing;
}

QString ListOf(const QStringList& lines)
{
    return lines.empty() ? "nothing" : lines.join("; ");
}

} // namespace

SaveChecks::SaveChecks(Session& session)
    : m_session(session), m_copy(session.bench.TempPath("original.pdf")), m_byQpdf(session.QpdfPassedOriginal())
{
    session.Step("copy the original");
    QFile::remove(m_copy);
    Check(QFile::copy(host::Document::Of(session.Doc()).Path(), m_copy), "The original cannot be copied");

    session.Step(QString("read the original with %1").arg(m_byQpdf ? "qpdf" : "the host"));
    std::unique_ptr<FileObjects> original = Read(m_copy);
    if (QFile(m_copy).size() > kMaxComparedBytes) {
        m_encryption = original->Encryption();
        Report(Topic::PassedOver,
               QString("comparing a saved file's objects: the original is over %1 MB").arg(kMaxComparedBytes >> 20));
        return;
    }
    if (m_byQpdf && !original->CanList()) {
        m_byQpdf = false;
        Report(Topic::PassedOver, "comparing objects by qpdf's reading: its JSON cannot be parsed, the host's is used");
        session.Step("read the original with the host");
        original = Read(m_copy);
    }
    m_encryption = original->Encryption();
    m_values = Survey(*original);
    if (m_values) {
        session.Step("read the original's strings and names with the host");
        m_forms = Survey(*ReadWithHost(m_copy, StringForm::Told));
    }
}

std::unique_ptr<FileObjects> SaveChecks::Read(const QString& path) const
{
    return m_byQpdf ? ReadWithQpdf(path) : ReadWithHost(path);
}

std::optional<SaveChecks::Reading> SaveChecks::Survey(FileObjects& original) const
{
    Reading reading{.trailer = UnchangedTrailer(original), .objects = {}};
    std::vector<QString> pending;
    CollectReferences(reading.trailer, pending);
    while (!pending.empty()) {
        const QString key = pending.back();
        pending.pop_back();
        if (reading.objects.contains(key))
            continue;
        if (reading.objects.size() == kMaxComparedObjects) {
            Report(Topic::PassedOver,
                   QString("comparing a saved file's objects: the original has over %1").arg(kMaxComparedObjects));
            return std::nullopt;
        }
        const QJsonValue value = Unchanged(key, original);
        reading.objects[key] = value;
        CollectReferences(value, pending);
    }
    return reading;
}

QStringList SaveChecks::Differences(const Reading& original, FileObjects& file, const QString& kept) const
{
    QStringList differences;
    if (const QJsonValue trailer = UnchangedTrailer(file); trailer != original.trailer)
        differences += "the trailer's entries " + Difference(original.trailer, trailer);
    for (const auto& [key, value] : original.objects) {
        if (const QJsonValue now = Unchanged(key, file); now == value)
            Report(Topic::Done, kept);
        else
            differences += QString("object %1 ").arg(key) + Difference(value, now);
    }
    return differences;
}

QJsonValue SaveChecks::Unchanged(const QString& key, FileObjects& file) const
{
    QJsonValue value = WithinObject(file.Object(key), [&](const QJsonValue& inner) { return Resolved(inner, file); });
    for (const ChangedEntry& entry : m_session.changedEntries) {
        if (entry.number == NumberOf(key))
            value = WithinObject(value, [&](const QJsonValue& inner) { return Without(inner, entry.path); });
    }
    return value;
}

QJsonValue SaveChecks::UnchangedTrailer(FileObjects& file) const
{
    QJsonValue value = Resolved(file.Trailer(), file);
    for (const ChangedEntry& entry : m_session.changedEntries) {
        if (entry.number == 0)
            value = Without(value, entry.path);
    }
    return value;
}

void SaveChecks::CheckPrefix(const QString& path) const
{
    m_session.Step("compare the saved file's first bytes with the original's");
    QFile original(m_copy);
    QFile saved(path);
    Check(original.open(QIODevice::ReadOnly) && saved.open(QIODevice::ReadOnly), "The files cannot be read");
    Check(saved.size() >= original.size(), "Save made the file shorter");
    for (qint64 offset = 0; offset < original.size(); offset += kReadStep) {
        const QByteArray expected = original.read(kReadStep);
        const QByteArray found = saved.read(expected.size());
        const qint64 same = std::ranges::mismatch(expected, found).in1 - expected.begin();
        Check(same == expected.size(),
              QString("Save did not keep the original's bytes: they differ from byte %1").arg(offset + same));
    }
    Report(Topic::Done, "saved files that begin with the original's bytes");
}

void SaveChecks::CheckObjects(const QString& path, const QString& saving) const
{
    if (!m_values)
        return;
    m_session.Step("compare the objects with the original's");
    const QStringList differences = Differences(*m_values, *Read(path), "objects kept by " + saving);
    Check(differences.empty(),
          QString("%1 changed %2 of what the original's trailer reaches: ").arg(saving).arg(differences.size())
              + differences.mid(0, kShownDifferences).join("; "));
    Report(Topic::Done, QString("saved files whose objects %1 found as they were").arg(m_byQpdf ? "qpdf" : "the host"));
}

void SaveChecks::CheckForms(const QString& path, const QString& saving) const
{
    if (!m_forms)
        return;
    m_session.Step("compare the forms of strings and names with the original's");
    const QStringList differences =
        Differences(*m_forms, *ReadWithHost(path, StringForm::Told), "objects whose forms " + saving + " kept");
    Check(differences.empty(),
          QString("%1 changed the strings' forms (h: hexadecimal) or the names' spelling in %2 of what the original's "
                  "trailer reaches: ")
                  .arg(saving)
                  .arg(differences.size())
              + differences.mid(0, kShownDifferences).join("; "));
    Report(Topic::Done, "saved files whose strings and names the host found written as they were");
}

void SaveChecks::CheckEncryption(const QString& path, const QString& saving) const
{
    m_session.Step("compare the encryption with the original's");
    const QStringList now = Read(path)->Encryption();
    const QStringList lost = LinesMissingFrom(m_encryption, now);
    const QStringList gained = LinesMissingFrom(now, m_encryption);
    Check(!now.empty() || m_encryption.empty(), saving + " dropped the encryption: " + ListOf(lost));
    Check(lost.empty() && gained.empty(),
          QString("%1 changed the encryption. It lost: %2. It gained: %3").arg(saving, ListOf(lost), ListOf(gained)));
    Report(Topic::Done, m_encryption.empty() ? "unencrypted files saved unencrypted"
                                             : "encrypted files saved with the same encryption");
}
