#include "host/script/xml_format.h"

#include <QXmlStreamReader>

namespace host {
namespace {

/// Indentation grows with the square of the depth.
constexpr int kMaxDepth = 200;
constexpr int kIndent = 3;

QString DeclarationOf(const QXmlStreamReader& reader)
{
    QString declaration = "version=\"" + reader.documentVersion().toString() + '"';
    if (!reader.documentEncoding().isEmpty())
        declaration += " encoding=\"" + reader.documentEncoding().toString() + '"';
    if (reader.isStandaloneDocument())
        declaration += " standalone=\"yes\"";
    return declaration;
}

void CopyToken(const QXmlStreamReader& reader, QXmlStreamWriter& writer)
{
    if (reader.isStartDocument()) {
        if (!reader.documentVersion().isEmpty())
            writer.writeProcessingInstruction("xml", DeclarationOf(reader));
    } else if (reader.isStartElement()) {
        // Names go as they are written. Qt would make up prefixes of its own.
        writer.writeStartElement(reader.qualifiedName().toString());
        for (const QXmlStreamAttribute& attribute : reader.attributes())
            writer.writeAttribute(attribute.qualifiedName().toString(), attribute.value().toString());
    } else if (!writer.autoFormatting() || !reader.isWhitespace() || reader.isCDATA()) {
        writer.writeCurrentToken(reader);
    }
}

} // namespace

std::optional<QString> FormatXml(const QString& source, XmlStyle style)
{
    // Qt expands parameter entities while it reads the declarations, before it reports any of them.
    if (source.contains("<!ENTITY"))
        return std::nullopt;

    QXmlStreamReader reader(source);
    reader.setNamespaceProcessing(false);
    QString result;
    QXmlStreamWriter writer(&result);
    writer.setAutoFormatting(style == XmlStyle::Pretty);
    writer.setAutoFormattingIndent(kIndent);

    for (int depth = 0; !reader.atEnd();) {
        reader.readNext();
        depth += int{reader.isStartElement()} - int{reader.isEndElement()};
        if (reader.hasError() || reader.isEntityReference() || depth > kMaxDepth)
            return std::nullopt;
        CopyToken(reader, writer);
    }
    return result.trimmed() + '\n';
}

} // namespace host
