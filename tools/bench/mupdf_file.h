// MuPDF on its own, in a context of its own: what the benchmarks hold the project's code against.
#pragma once

#include <QByteArray>
#include <QString>

struct fz_context;
struct pdf_document;

class MupdfFile {
public:
    /// Throws when MuPDF cannot open it.
    explicit MupdfFile(const QString& path);
    ~MupdfFile();
    MupdfFile(const MupdfFile&) = delete;
    MupdfFile& operator=(const MupdfFile&) = delete;

    /// The decoded data of the stream that the catalog's entry refers to.
    QByteArray DecodeCatalogStream(const char* key);
    /// Parses every object of the file, keeping them as MuPDF does, and decodes every stream. Answers the number
    /// of decoded bytes.
    std::int64_t LoadEverything();

private:
    fz_context* m_context;
    pdf_document* m_document = nullptr;
};
