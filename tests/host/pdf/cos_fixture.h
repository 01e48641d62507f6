/*
 * Gives a test a PDF that it builds in memory, writes to a temporary file and opens in a bare
 * host. The test fills m_pdf and then calls Open or OpenWith, which set m_document and m_doc; the
 * helpers that reach the catalog or make new values need these, so opening comes first. Errors
 * raised by the host are caught and turned into codes or messages that can be compared. The free
 * functions damage one cross-reference entry, to get a file that is wrong about a single object.
 */
#pragma once

#include "host/core/files.h"
#include "plugin/platform/host_text.h"
#include "support/bare_host.h"
#include "support/external_tools.h"
#include "support/pdf_builder.h"

#include <gmock/gmock.h>

/// One open document, and short ways to reach it through the Cos table.
class CosFixture : public testing::Test {
protected:
    static constexpr Placement kDirect = Placement::Direct;
    static constexpr Placement kIndirect = Placement::Indirect;

    void Open(const QByteArray& pdf, const QString& password = {})
    {
        OpenFile(m_host.WriteFile("test.pdf", pdf), password);
    }
    void OpenFile(const QString& path, const QString& password = {})
    {
        m_document = &m_host.Open(path, password);
        m_doc = m_document->CosRef();
    }

    /// Opens a one-page document whose catalog has these entries too.
    void OpenWith(const QByteArray& catalogEntries)
    {
        m_pdf.AddPage();
        m_pdf.AddToCatalog(catalogEntries);
        Open(m_pdf.Build());
    }

    CosObj Root() const { return Cos::Root(m_doc); }
    CosObj Get(const char* key) const { return Get(Root(), key); }
    static CosObj Get(CosObj dict, const char* key) { return Cos::DictGet(dict, AtomOf(key)); }
    static void Put(CosObj dict, const char* key, CosObj value) { Cos::DictPut(dict, AtomOf(key), value); }

    CosObj Integer(int value) const { return Cos::NewInteger(m_doc, kDirect, value); }
    CosObj String(std::string_view bytes) const { return Cos::NewString(m_doc, kDirect, bytes); }
    CosObj Stream(std::string_view data, CosObj attributes = {}) const
    {
        const StreamRef source = AcroSupport::OpenMemoryStream(data);
        // The guard closes the source also when NewStream raises. The bytes are passed as already
        // encoded, so a /Filter among the attributes describes them and is undone on reading.
        const auto close = qScopeGuard([&] { AcroSupport::CloseStream(source); });
        return Cos::NewStream(m_doc, source, SourceData::Encoded, attributes, {});
    }

    static std::string Read(CosObj stream, StreamMode mode = StreamMode::Decoded)
    {
        // The opened stream is owned here, so it is freed even when ReadAll raises, as it does for
        // damaged data.
        const std::unique_ptr<host::ReadStream> data(static_cast<host::ReadStream*>(Cos::OpenStream(stream, mode)));
        return data->ReadAll();
    }

    static ErrorCode CodeOf(const std::function<void()>& body)
    {
        // An empty result means that the body ran to its end, which is reported as
        // ErrorCode::None.
        const std::optional<host::Error> error = host::Attempt(body);
        return error ? error->Code() : ErrorCode::None;
    }

    static std::string MessageOf(const std::function<void()>& body)
    {
        const std::optional<host::Error> error = host::Attempt(body);
        return error ? error->what() : "";
    }

    /// Writes what qpdf makes of the builder's document with these options, and answers its path.
    QString ThroughQpdf(const QStringList& options)
    {
        QString path = m_host.TempPath("qpdf.pdf");
        // The builder is turned into a file at this point, so objects added to it afterwards do
        // not reach qpdf.
        const QString source = m_host.WriteFile("source.pdf", m_pdf.Build());
        const ToolResult result = RunTool("qpdf", options + QStringList{"--allow-weak-crypto", source, path});
        EXPECT_EQ(result.status, 0) << result.errors.toStdString();
        return path;
    }

    BareHost m_host;
    PdfBuilder m_pdf;
    host::Document* m_document = nullptr;
    CosDoc m_doc = CosDoc::None;
};

inline constexpr int kXrefEntrySize = 20;

/// Where a built file has the cross-reference entry of this object.
inline qsizetype XrefEntryAt(const QByteArray& pdf, int number)
{
    // The text searched for is the entry of object 0, which heads the table. Entries are 20 bytes
    // long, so the one of object 3 starts 60 bytes further on.
    return pdf.lastIndexOf("0000000000 65535 f") + qsizetype{number} * kXrefEntrySize;
}

/// Damages the file so that the entry of this object points at the catalog.
inline QByteArray WithWrongOffset(QByteArray pdf, int number)
{
    // An entry is replaced by one of equal length, so nothing in the file moves and the other
    // offsets stay right.
    const QByteArray catalogEntry = pdf.mid(XrefEntryAt(pdf, PdfBuilder::kCatalog), kXrefEntrySize);
    return pdf.replace(XrefEntryAt(pdf, number), kXrefEntrySize, catalogEntry);
}
