#include "support/pdf_builder.h"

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

int PdfBuilder::AddPage(const QByteArray& content, const QByteArray& entries)
{
    const int contents = AddStream({}, content);
    QByteArray page = "<< /Type /Page /Parent " + Ref(kPages);
    if (!entries.contains("/MediaBox"))
        page += " /MediaBox [0 0 612 792]";
    if (!entries.contains("/Contents ["))
        page += " /Contents " + Ref(contents);
    return m_pages.emplace_back(Add(page + ' ' + entries + " >>"));
}

int PdfBuilder::Reserve()
{
    return m_nextNumber++;
}

void PdfBuilder::Set(int number, const QByteArray& object)
{
    m_objects[number] = object;
}

void PdfBuilder::SetStream(int number, const QByteArray& entries, const QByteArray& data)
{
    const QByteArray length = QByteArray::number(data.size());
    Set(number, "<< " + entries + " /Length " + length + " >>\nstream\n" + data + "\nendstream");
}

void PdfBuilder::AddToCatalog(const QByteArray& entries)
{
    m_catalogEntries += ' ' + entries;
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

    const QByteArray freeEntry = "0000000000 65535 f \n";
    const QByteArray size = QByteArray::number(m_nextNumber);
    QByteArray file = "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n";
    QByteArray xref = "xref\n0 " + size + '\n' + freeEntry;
    for (int number = 1; number < m_nextNumber; ++number) {
        const auto object = objects.find(number);
        if (object == objects.end()) {
            xref += freeEntry;
            continue;
        }
        xref += QByteArray::number(file.size()).rightJustified(10, '0') + " 00000 n \n";
        file += QByteArray::number(number) + " 0 obj\n" + object->second + "\nendobj\n";
    }
    return file + xref + "trailer\n<< /Size " + size + " /Root " + Ref(kCatalog) + " >>\nstartxref\n"
           + QByteArray::number(file.size()) + "\n%%EOF\n";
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
