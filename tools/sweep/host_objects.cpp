#include "file_objects.h"
#include "host/pdf/document.h"
#include "host/pdf/handles.h"
#include "host/pdf/object_store.h"
#include "plugin/platform/frames.h"
#include "plugin/util/cos_access.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

/// Direct containers nested deeper are cut off, alike in any file.
constexpr int kMaxDepth = 100;

/// The entries of an encryption dictionary that tell how it encrypts.
constexpr std::string_view kEncryptionEntries[] = {
    "Filter", "SubFilter", "V", "R", "P", "Length", "StmF", "StrF", "EFF", "CF", "EncryptMetadata"};

QString ReferenceTo(CosObj object)
{
    return QString("%1 %2 R").arg(Cos::ObjectNumber(object)).arg(Cos::Generation(object));
}

QString NameText(CosObj name)
{
    const std::string_view text = NameOf(name);
    return '/' + QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

class HostObjects : public FileObjects {
public:
    HostObjects(const QString& path, StringForm strings) : m_document(host::Document::Open(path)), m_strings(strings) {}

    QJsonObject Trailer() override;
    QJsonValue Object(const QString& key) override;
    bool Holds(const QString& key) override;
    QStringList Encryption() override;

private:
    /// None when the newest cross-reference section does not hold the object.
    std::optional<CosObj> Held(const QString& key) const;
    QJsonValue StringOf(CosObj string) const;
    /// An indirect object within a container is given by its reference.
    QJsonValue ValueOf(CosObj object, int depth = 0) const;
    QJsonObject StreamOf(CosObj stream) const;
    /// The trailer's entry, or the null object.
    CosObj TrailerEntry(std::string_view key) const;

    std::unique_ptr<host::Document> m_document;
    StringForm m_strings;
};

QJsonObject HostObjects::Trailer()
{
    QJsonObject entries;
    for (const QString& key : kTrailerObjects) {
        if (const CosObj value = TrailerEntry(key.sliced(1).toStdString()); !IsNull(value))
            entries[key] = ValueOf(value, 1);
    }
    return entries;
}

QJsonValue HostObjects::Object(const QString& key)
{
    QJsonValue value = QJsonValue::Undefined;
    const std::optional<HostError> error = Attempt([&] {
        const std::optional<CosObj> object = Held(key);
        if (!object)
            return;
        if (IsA(*object, CosType::Stream))
            value = QJsonObject{{"stream", StreamOf(*object)}};
        else
            value = QJsonObject{{"value", ValueOf(*object)}};
    });
    return error ? QJsonObject{{"unreadable", error->Text()}} : value;
}

bool HostObjects::Holds(const QString& key)
{
    bool held = false;
    // An object that cannot be read is held all the same: Object tells what went wrong.
    if (Attempt([&] { held = Held(key).has_value(); }))
        return true;
    return held;
}

std::optional<CosObj> HostObjects::Held(const QString& key) const
{
    const QStringList numbers = key.split(u' ');
    const CosObj object = Cos::ObjectByNumber(m_document->CosRef(), numbers.front().toInt());
    if (!Cos::IsIndirect(object) || Cos::Generation(object) != numbers.back().toInt())
        return std::nullopt;
    return object;
}

QStringList HostObjects::Encryption()
{
    const CosObj dict = DictOf(TrailerEntry("Encrypt"));
    if (IsNull(dict))
        return {};
    // Had the empty password not opened it, the document would not be open.
    QStringList facts{"the empty password opens it"};
    for (const std::string_view key : kEncryptionEntries) {
        if (const CosObj value = EntryOf(dict, key); !IsNull(value)) {
            const QByteArray text = QJsonDocument(QJsonArray{ValueOf(value, 1)}).toJson(QJsonDocument::Compact);
            facts += QString::fromLatin1(key.data(), static_cast<qsizetype>(key.size())) + " = "
                     + QString::fromUtf8(text.sliced(1).chopped(1));
        }
    }
    return facts;
}

QJsonValue HostObjects::ValueOf(CosObj object, int depth) const
{
    if (depth > 0 && Cos::IsIndirect(object))
        return ReferenceTo(object);
    if (depth > kMaxDepth)
        return "(too deep)";
    switch (Cos::TypeOf(object)) {
    case CosType::Null: return QJsonValue::Null;
    case CosType::Integer: return Cos::IntegerValue(object);
    case CosType::Fixed: return AcroSupport::FixedToFloat(Cos::FixedValue(object));
    case CosType::Boolean: return Cos::BooleanValue(object);
    case CosType::Name: return NameText(object);
    case CosType::String: return StringOf(object);
    case CosType::Array: {
        QJsonArray elements;
        ForEachEntry(object, [&](CosObj element, CosObj) { elements.append(ValueOf(element, depth + 1)); });
        return elements;
    }
    case CosType::Dict:
    case CosType::Stream: {
        QJsonObject entries;
        ForEachEntry(DictOf(object),
                     [&](CosObj key, CosObj value) { entries[NameText(key)] = ValueOf(value, depth + 1); });
        return entries;
    }
    }
    return "(of no type)";
}

QJsonValue HostObjects::StringOf(CosObj string) const
{
    const std::string_view bytes = Cos::StringValue(string);
    const bool toldHex = m_strings == StringForm::Told && Cos::HasHexForm(string);
    return (toldHex ? "h:" : "b:")
           + QString::fromLatin1(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())).toHex());
}

/// The data as the file stores it, decrypted, goes by its digest: both files' data need not be held at once.
QJsonObject HostObjects::StreamOf(CosObj stream) const
{
    QJsonObject dict = ValueOf(DictOf(stream), 1).toObject();
    dict.remove("/Length");
    QCryptographicHash digest(QCryptographicHash::Sha256);
    ReadStreamPieces(stream, StreamMode::Encoded, [&](std::string_view piece) {
        digest.addData(QByteArrayView(piece.data(), static_cast<qsizetype>(piece.size())));
        return true;
    });
    return {{"dict", dict}, {"data", QString::fromLatin1(digest.result().toHex())}};
}

CosObj HostObjects::TrailerEntry(std::string_view key) const
{
    // The Cos table has no way to the trailer; the host's store has.
    const host::ObjPtr trailer = m_document->Objects().Trailer();
    return EntryOf(host::ToHandle(*m_document, trailer.get()), key);
}

} // namespace

std::unique_ptr<FileObjects> ReadWithHost(const QString& path, StringForm strings)
{
    return std::make_unique<HostObjects>(path, strings);
}
