#include "file_objects.h"
#include "second_reader.h"
#include "session.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

constexpr int kQpdfWarned = 3;
constexpr int kMaxComplaintLength = 600;

class QpdfObjects : public FileObjects {
public:
    explicit QpdfObjects(QString path);

    bool CanList() override;
    QJsonObject Trailer() override;
    QJsonValue Object(const QString& key) override { return Objects().value("obj:" + key + " R"); }
    bool Holds(const QString& key) override;
    QStringList Encryption() override;

private:
    /// Listed when first asked for, for the encryption needs none of them.
    const QJsonObject& Objects();
    /// None when qpdf writes what cannot be parsed. Fails the file when qpdf fails.
    std::optional<QJsonObject> List();

    QString m_path;
    std::optional<QJsonObject> m_objects;
    bool m_wasListed = false;
    QString m_complaint; ///< Why the JSON could not be parsed.
    std::unique_ptr<FileObjects> m_host;
};

QpdfObjects::QpdfObjects(QString path) : m_path(std::move(path)) {}

bool QpdfObjects::CanList()
{
    if (!std::exchange(m_wasListed, true))
        m_objects = List();
    return m_objects.has_value();
}

const QJsonObject& QpdfObjects::Objects()
{
    Check(CanList(), QString("qpdf's JSON of the objects of %1 cannot be parsed: %2")
                         .arg(QFileInfo(m_path).fileName(), m_complaint));
    return *m_objects;
}

std::optional<QJsonObject> QpdfObjects::List()
{
    // Stream data as stored, but decrypted.
    const ToolResult result = RunQpdf(
        {"--json=2", "--json-key=qpdf", "--json-stream-data=inline", "--decode-level=none", "--password=", m_path},
        kQpdfSpareShares);
    Check(result.status == 0 || result.status == kQpdfWarned, "qpdf cannot list the objects of "
                                                                  + QFileInfo(m_path).fileName() + ":\n"
                                                                  + result.errors.left(kMaxComplaintLength));
    // qpdf writes the bytes of a name as they stand, though JSON must be UTF-8.
    QJsonParseError error{};
    const QJsonDocument json = QJsonDocument::fromJson(result.output, &error);
    if (error.error != QJsonParseError::NoError) {
        m_complaint = error.errorString();
        return std::nullopt;
    }
    return json["qpdf"][1].toObject();
}

/// qpdf keeps an object that an update freed, and finds it by its old generation once the number is given again.
bool QpdfObjects::Holds(const QString& key)
{
    if (!m_host)
        m_host = ReadWithHost(m_path);
    return m_host->Holds(key);
}

QJsonObject QpdfObjects::Trailer()
{
    const QJsonObject trailer = Objects()["trailer"]["value"].toObject();
    QJsonObject entries;
    for (const QString& key : kTrailerObjects) {
        if (trailer.contains(key))
            entries[key] = trailer[key];
    }
    return entries;
}

QStringList QpdfObjects::Encryption()
{
    const ToolResult result = RunQpdf({"--password=", "--show-encryption", m_path}, kQpdfSpareShares);
    const QStringList lines = QString::fromUtf8(result.output).split(u'\n', Qt::SkipEmptyParts);
    return lines == QStringList{"File is not encrypted"} ? QStringList() : lines;
}

} // namespace

std::unique_ptr<FileObjects> ReadWithQpdf(const QString& path)
{
    return std::make_unique<QpdfObjects>(path);
}
