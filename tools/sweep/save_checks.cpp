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

/// The same within an object as FileObjects gives it.
QJsonValue WithoutEntry(const QJsonValue& object, const QStringList& path)
{
    QJsonObject wrapper = object.toObject();
    if (wrapper.contains("value")) {
        wrapper["value"] = Without(wrapper["value"], path);
    } else if (wrapper.contains("stream")) {
        QJsonObject stream = wrapper["stream"].toObject();
        stream["dict"] = Without(stream["dict"], path);
        wrapper["stream"] = stream;
    }
    return object.isObject() ? QJsonValue(wrapper) : object;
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
    const std::unique_ptr<FileObjects> original = Read(m_copy);
    m_encryption = original->Encryption();
    if (QFile(m_copy).size() > kMaxComparedBytes) {
        m_isCompared = false;
        Report(Topic::PassedOver,
               QString("comparing a saved file's objects: the original is over %1 MB").arg(kMaxComparedBytes >> 20));
        return;
    }
    m_trailer = original->Trailer();
    Survey(*original);
}

std::unique_ptr<FileObjects> SaveChecks::Read(const QString& path) const
{
    return m_byQpdf ? ReadWithQpdf(path) : ReadWithHost(path);
}

void SaveChecks::Survey(FileObjects& original)
{
    std::vector<QString> pending;
    CollectReferences(m_trailer, pending);
    while (!pending.empty()) {
        const QString key = pending.back();
        pending.pop_back();
        if (m_objects.contains(key))
            continue;
        if (m_objects.size() == kMaxComparedObjects) {
            m_isCompared = false;
            return Report(
                Topic::PassedOver,
                QString("comparing a saved file's objects: the original has over %1").arg(kMaxComparedObjects));
        }
        const QJsonValue value = Unchanged(key, original);
        m_objects[key] = value;
        CollectReferences(value, pending);
    }
}

QJsonValue SaveChecks::Unchanged(const QString& key, FileObjects& file) const
{
    QJsonValue value = file.Object(key);
    for (const ChangedEntry& entry : m_session.changedEntries) {
        if (entry.number == NumberOf(key))
            value = WithoutEntry(value, entry.path);
    }
    return value;
}

QJsonValue SaveChecks::UnchangedTrailer(const QJsonObject& trailer) const
{
    QJsonValue value = trailer;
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
    if (!m_isCompared)
        return;
    m_session.Step("compare the objects with the original's");
    const std::unique_ptr<FileObjects> saved = Read(path);
    QStringList differences;
    if (const QJsonValue trailer = UnchangedTrailer(saved->Trailer()); trailer != UnchangedTrailer(m_trailer))
        differences += "the trailer's entries " + Difference(UnchangedTrailer(m_trailer), trailer);
    for (const auto& [key, value] : m_objects) {
        if (Unchanged(key, *saved) == value)
            Report(Topic::Done, "objects kept by " + saving);
        else
            differences += QString("object %1 ").arg(key) + Difference(value, Unchanged(key, *saved));
    }
    Check(differences.empty(),
          QString("%1 changed %2 of what the original's trailer reaches: ").arg(saving).arg(differences.size())
              + differences.mid(0, kShownDifferences).join("; "));
    Report(Topic::Done, QString("saved files whose objects %1 found as they were").arg(m_byQpdf ? "qpdf" : "the host"));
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
