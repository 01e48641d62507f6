#pragma once

#include <QByteArray>

#include <map>
#include <vector>

/// Writes a PDF by hand, object by object, so that a fixture says exactly what its file holds.
///
///     PdfBuilder pdf;
///     const int font = pdf.Add("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
///     pdf.AddPage("BT /F 12 Tf (Hi) Tj ET", "/Resources << /Font << /F " + Ref(font) + " >> >>");
///     const QByteArray file = pdf.Build();
class PdfBuilder {
public:
    /// Build writes both objects, unless Set has.
    static constexpr int kCatalog = 1;
    static constexpr int kPages = 2;

    /// Each of these answers the new object's number.
    int Add(const QByteArray& object);
    int AddStream(const QByteArray& entries, const QByteArray& data);
    /// Into the file's one object stream, which Build compresses. The file then has a cross-reference stream.
    int AddCompressed(const QByteArray& object);
    /// The content stream is the object just before the page. /MediaBox is 612 by 792 unless it is given.
    int AddPage(const QByteArray& content = {}, const QByteArray& entries = {});
    /// The one page of the document, below a chain of so many /Pages nodes that each hold the next in their /Kids.
    /// The first of them is the catalog's /Pages.
    int AddNestedPage(int levels, const QByteArray& content);
    /// A number to refer to now, and to Set later.
    int Reserve();

    void Set(int number, const QByteArray& object);
    void SetStream(int number, const QByteArray& entries, const QByteArray& data);
    void AddToCatalog(const QByteArray& entries);
    void AddToTrailer(const QByteArray& entries);

    QByteArray Build() const;

private:
    /// The cross-reference stream, and what follows it. The offsets are of the objects in the file.
    QByteArray XrefStream(const std::map<int, qsizetype>& offsets, int objectStream, qsizetype start) const;

    std::map<int, QByteArray> m_objects;
    std::vector<int> m_compressed;
    std::vector<int> m_pages;
    QByteArray m_catalogEntries;
    QByteArray m_trailerEntries;
    int m_nextNumber = kPages + 1;
};

/// "12 0 R"
QByteArray Ref(int number);

/// The data as /FlateDecode wants it.
QByteArray Deflate(const QByteArray& data);
