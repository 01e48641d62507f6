// Writes small files on which the sweep's readers of saved files disagree with qpdf, for the sweep's own tests.
#include "support/pdf_builder.h"

#include <QDir>
#include <QSaveFile>

#include <iostream>

namespace {

constexpr int kOffsetDigits = 10;
constexpr int kGenerationDigits = 5;
constexpr int kFreeHead = 65535;

/// One line of a cross-reference table.
QByteArray Entry(qsizetype offset, int generation, char type)
{
    return QByteArray::number(offset).rightJustified(kOffsetDigits, '0') + ' '
           + QByteArray::number(generation).rightJustified(kGenerationDigits, '0') + ' ' + type + " \n";
}

qsizetype LastXrefStart(const QByteArray& file)
{
    const qsizetype keyword = file.lastIndexOf("startxref");
    return file.mid(keyword + qsizetype{sizeof "startxref"}).trimmed().split('\n').front().toLongLong();
}

/// Appends an update whose table has the lines, each with its object number, and object 0.
void AppendUpdate(QByteArray& file, const std::map<int, QByteArray>& lines, int size, int firstFree)
{
    const qsizetype previous = LastXrefStart(file);
    const qsizetype start = file.size();
    file += "xref\n0 1\n" + Entry(firstFree, kFreeHead, 'f');
    for (const auto& [number, line] : lines)
        file += QByteArray::number(number) + " 1\n" + line;
    file += "trailer\n<< /Size " + QByteArray::number(size) + " /Root " + Ref(PdfBuilder::kCatalog) + " /Prev "
            + QByteArray::number(previous) + " >>\nstartxref\n" + QByteArray::number(start) + "\n%%EOF\n";
}

/// qpdf lists the name's bytes as they stand, which is not UTF-8, in its JSON.
QByteArray GbkName()
{
    PdfBuilder pdf;
    const int font = pdf.Add("<< /Type /Font /Subtype /TrueType /BaseFont /#BA#DA#CC#E5 /Encoding /WinAnsiEncoding >>");
    pdf.AddPage("BT /F1 12 Tf 20 20 Td (Hello) Tj ET", "/Resources << /Font << /F1 " + Ref(font) + " >> >>");
    return pdf.Build();
}

/// An update frees an object; a later one gives its number to generation 1, while an unchanged dictionary still
/// refers to generation 0. qpdf finds the freed object by that reference.
QByteArray ReusedNumber()
{
    PdfBuilder pdf;
    const QByteArray fontEntries = "/Type /Font /Subtype /Type1 /BaseFont /Helvetica";
    const int font = pdf.Add("<< " + fontEntries + " >>");
    const int reused = pdf.Add("[/PDF /Text]");
    const int resources = pdf.Add("<< /Font << /F1 " + Ref(font) + " >> /ProcSet " + Ref(reused) + " >>");
    const int size = pdf.AddPage("BT /F1 12 Tf 20 20 Td (Hello) Tj ET", "/Resources " + Ref(resources)) + 1;
    QByteArray file = pdf.Build();

    AppendUpdate(file, {{reused, Entry(0, 1, 'f')}}, size, reused);

    const QByteArray number = QByteArray::number(reused);
    const qsizetype fontAt = file.size();
    file += QByteArray::number(font) + " 0 obj\n<< " + fontEntries + " /Extra " + number + " 1 R >>\nendobj\n";
    const qsizetype reusedAt = file.size();
    file += number + " 1 obj\n<< /Note (generation one) >>\nendobj\n";
    AppendUpdate(file, {{font, Entry(fontAt, 0, 'n')}, {reused, Entry(reusedAt, 1, 'n')}}, size, 0);
    return file;
}

bool Write(const QDir& folder, const QString& name, const QByteArray& bytes)
{
    QSaveFile file(folder.filePath(name));
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: write_fixtures FOLDER\n";
        return EXIT_FAILURE;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const bool written = folder.mkpath(".") && Write(folder, "gbk-name.pdf", GbkName())
                         && Write(folder, "reused-number.pdf", ReusedNumber());
    if (!written)
        std::cerr << "write_fixtures: cannot write into " << argv[1] << '\n';
    return written ? EXIT_SUCCESS : EXIT_FAILURE;
}
