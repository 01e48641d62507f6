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

    QJsonObject Trailer() override;
    QJsonValue Object(const QString& key) override { return Objects().value("obj:" + key + " R"); }
    QStringList Encryption() override;

private:
    /// Listed when first asked for, for the encryption needs none of them.
    const QJsonObject& Objects();

    QString m_path;
    std::optional<QJsonObject> m_objects;
};

QpdfObjects::QpdfObjects(QString path) : m_path(std::move(path)) {}

const QJsonObject& QpdfObjects::Objects()
{
    if (m_objects)
        return *m_objects;
    // Stream data as stored, but decrypted.
    const ToolResult result = RunQpdf(
        {"--json=2", "--json-key=qpdf", "--json-stream-data=inline", "--decode-level=none", "--password=", m_path},
        kQpdfSpareShares);
    QJsonParseError error{};
    const QJsonDocument json = QJsonDocument::fromJson(result.output, &error);
    Check((result.status == 0 || result.status == kQpdfWarned) && error.error == QJsonParseError::NoError,
          "qpdf cannot list the objects of " + QFileInfo(m_path).fileName() + ":\n"
              + result.errors.left(kMaxComplaintLength));
    return m_objects.emplace(json["qpdf"][1].toObject());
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
