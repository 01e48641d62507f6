/*
 * Collects objects as text under their numbers and lays them out as a PDF file. Build writes them
 * in order of number, notes the offset of each, and ends with a classic cross-reference table, or
 * with an object stream and a cross-reference stream once an object was added as compressed. The
 * text is not checked, so a malformed fragment reaches the file as it is. Build works on a copy of
 * the objects and takes the extra numbers it needs without reserving them, so it can be called
 * again, also after more objects were added.
 */
#include "support/pdf_builder.h"

#include <algorithm>

int PdfBuilder::Add(const QByteArray& object)
{
    const int number = Reserve();
    Set(number, object);
    return number;
}

int PdfBuilder::AddStream(const QByteArray& entries, const QByteArray& data)
{
    const int number = Reserve();
    SetStream(number, entries, data);
    return number;
}

int PdfBuilder::AddCompressed(const QByteArray& object)
{
    // The object is stored like the others; this list is what keeps Build from writing it at the
    // top level.
    return m_compressed.emplace_back(Add(object));
}

int PdfBuilder::AddPage(const QByteArray& content, const QByteArray& entries)
{
    const int contents = AddStream({}, content);
    QByteArray page = "<< /Type /Page /Parent " + Ref(kPages);
    if (!entries.contains("/MediaBox"))
        page += " /MediaBox [0 0 612 792]";
    // The test is on the text: only an array written with one space before its bracket replaces
    // the default. The content stream is in the file either way.
    if (!entries.contains("/Contents ["))
        page += " /Contents " + Ref(contents);
    return m_pages.emplace_back(Add(page + ' ' + entries + " >>"));
}

// Expects at least one level. It sets kPages itself, so Build does not write its own page list,
// and pages from AddPage would not be listed.
int PdfBuilder::AddNestedPage(int levels, const QByteArray& content)
{
    const int contents = AddStream({}, content);
    const int page = Reserve();
    int node = kPages;
    QByteArray parent;
    // On a new builder with two levels, the contents are 3 and the page 4. The first round
    // reserves 5 and makes 2 its parent; the second gives 5 the page as its kid. Each node is
    // written with the /Parent found in the round before, which is empty for the first.
    for (int level = 1; level <= levels; ++level) {
        const int kid = level < levels ? Reserve() : page;
        Set(node, "<< /Type /Pages /Count 1 /Kids [" + Ref(kid) + ']' + parent + " >>");
        parent = " /Parent " + Ref(node);
        node = kid;
    }
    Set(page, "<< /Type /Page" + parent + " /MediaBox [0 0 612 792] /Contents " + Ref(contents) + " >>");
    return page;
}

int PdfBuilder::Reserve()
{
    // A number that is never Set becomes a free entry in the cross-reference.
    return m_nextNumber++;
}

void PdfBuilder::Set(int number, const QByteArray& object)
{
    m_objects[number] = object;
}

void PdfBuilder::SetStream(int number, const QByteArray& entries, const QByteArray& data)
{
    // The length of the data as given: a caller who encodes the data names the /Filter in the
    // entries.
    const QByteArray length = QByteArray::number(data.size());
    Set(number, "<< " + entries + " /Length " + length + " >>\nstream\n" + data + "\nendstream");
}

void PdfBuilder::AddToCatalog(const QByteArray& entries)
{
    // The space keeps fragments apart. Build uses them only for the catalog it writes itself, not
    // for one given to Set.
    m_catalogEntries += ' ' + entries;
}

void PdfBuilder::AddToTrailer(const QByteArray& entries)
{
    m_trailerEntries += ' ' + entries;
}

QByteArray PdfBuilder::Build() const
{
    QByteArray kids;
    for (const int page : m_pages)
        kids += Ref(page) + ' ';

    auto objects = m_objects;
    objects.try_emplace(kCatalog, "<< /Type /Catalog /Pages " + Ref(kPages) + m_catalogEntries + " >>");
    objects.try_emplace(kPages,
                        "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(m_pages.size()) + " >>");

    QByteArray file = "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n";
    std::map<int, qsizetype> offsets;
    const auto write = [&](int number, const QByteArray& object) {
        // Taken before the object is appended, so that it points at the object's number.
        offsets[number] = file.size();
        file += QByteArray::number(number) + " 0 obj\n" + object + "\nendobj\n";
    };
    for (const auto& [number, object] : objects) {
        if (std::ranges::find(m_compressed, number) == m_compressed.end())
            write(number, object);
    }

    if (!m_compressed.empty()) {
        QByteArray heads;
        QByteArray bodies;
        for (const int number : m_compressed) {
            // Each offset counts from the first body, and /First is the length of the heads.
            // Objects 5 and 7, the first 3 bytes long, give "5 0 7 4 ", as the line feed counts
            // too, and /First is 8.
            heads += QByteArray::number(number) + ' ' + QByteArray::number(bodies.size()) + ' ';
            bodies += objects.at(number) + '\n';
        }
        const QByteArray data = Deflate(heads + bodies);
        // The first number not handed out. XrefStream takes the one after it.
        const int objectStream = m_nextNumber;
        write(objectStream, "<< /Type /ObjStm /N " + QByteArray::number(m_compressed.size()) + " /First "
                                + QByteArray::number(heads.size()) + " /Filter /FlateDecode /Length "
                                + QByteArray::number(data.size()) + " >>\nstream\n" + data + "\nendstream");
        return file + XrefStream(offsets, objectStream, file.size());
    }

    // An entry must be exactly 20 bytes, as readers find it by its position; the space before the
    // line feed belongs to that. An offset of 15 becomes "0000000015 00000 n ".
    const QByteArray freeEntry = "0000000000 65535 f \n";
    const QByteArray size = QByteArray::number(m_nextNumber);
    QByteArray xref = "xref\n0 " + size + '\n' + freeEntry;
    for (int number = 1; number < m_nextNumber; ++number) {
        const auto offset = offsets.find(number);
        xref += offset == offsets.end() ? freeEntry
                                        : QByteArray::number(offset->second).rightJustified(10, '0') + " 00000 n \n";
    }
    // The file variable does not hold the table yet, so its size is the offset of "xref".
    return file + xref + "trailer\n<< /Size " + size + " /Root " + Ref(kCatalog) + m_trailerEntries + " >>\nstartxref\n"
           + QByteArray::number(file.size()) + "\n%%EOF\n";
}

QByteArray PdfBuilder::XrefStream(const std::map<int, qsizetype>& offsets, int objectStream, qsizetype start) const
{
    // Each row: a type byte, four bytes of offset or stream number, two of generation or index.
    const auto row = [](char type, qsizetype field, int index) {
        QByteArray bytes(1, type);
        // High byte first, as /W [1 4 2] is read. An object at offset 300 gives the seven bytes 01
        // 00 00 01 2C 00 00.
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes += static_cast<char>((field >> shift) & 0xFF);
        return bytes + static_cast<char>((index >> 8) & 0xFF) + static_cast<char>(index & 0xFF);
    };
    const int xref = objectStream + 1;
    QByteArray rows = row(0, 0, 0xFFFF);
    for (int number = 1; number < xref; ++number) {
        if (const auto offset = offsets.find(number); offset != offsets.end()) {
            rows += row(1, offset->second, 0);
        } else if (const auto member = std::ranges::find(m_compressed, number); member != m_compressed.end()) {
            // The index is the position in m_compressed, which must stay the order in which Build
            // wrote the heads.
            rows += row(2, objectStream, static_cast<int>(member - m_compressed.begin()));
        } else {
            rows += row(0, 0, 0);
        }
    }
    // The stream lists itself too, in the last row, at the offset where the caller is about to
    // append it.
    rows += row(1, start, 0);
    const QByteArray size = QByteArray::number(xref + 1);
    return QByteArray::number(xref) + " 0 obj\n<< /Type /XRef /Size " + size + " /W [1 4 2] /Root " + Ref(kCatalog)
           + m_trailerEntries + " /Length " + QByteArray::number(rows.size()) + " >>\nstream\n" + rows
           + "\nendstream\nendobj\nstartxref\n" + QByteArray::number(start) + "\n%%EOF\n";
}

QByteArray Ref(int number)
{
    return QByteArray::number(number) + " 0 R";
}

QByteArray Deflate(const QByteArray& data)
{
    constexpr int kLengthPrefix = 4; // Qt's own, in front of the zlib data.
    return qCompress(data).mid(kLengthPrefix);
}
