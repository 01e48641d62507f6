/*
 * Wraps a MuPDF context and one PDF document opened in it, and turns MuPDF's errors into C++
 * exceptions. The constructor sets up both, the two readers use them, and the destructor releases
 * them. MuPDF reports errors by jumping from fz_try to fz_catch, past C++ destructors, so objects
 * that need one stay outside the try blocks.
 */
#include "mupdf_file.h"

#include <QFile>

#include <mupdf/fitz.h>
#include <mupdf/pdf.h>

#include <stdexcept>

MupdfFile::MupdfFile(const QString& path) : m_context(fz_new_context(nullptr, nullptr, FZ_STORE_DEFAULT))
{
    if (m_context == nullptr)
        throw std::runtime_error("MuPDF has no context");
    const QByteArray name = QFile::encodeName(path);
    fz_try(m_context)
    {
        m_document = pdf_open_document(m_context, name.constData());
    }
    fz_catch(m_context)
    {
        // The destructor does not run when the constructor throws, so the context must be released
        // here.
        fz_drop_context(m_context);
        throw std::runtime_error("MuPDF cannot open " + name.toStdString());
    }
}

MupdfFile::~MupdfFile()
{
    // The document goes first, since dropping it still needs the context.
    pdf_drop_document(m_context, m_document);
    fz_drop_context(m_context);
}

QByteArray MupdfFile::DecodeCatalogStream(const char* key)
{
    fz_buffer* buffer = nullptr;
    fz_var(buffer);
    fz_try(m_context)
    {
        // These lookups return borrowed objects, so only the buffer is dropped.
        pdf_obj* const stream =
            pdf_dict_gets(m_context, pdf_dict_get(m_context, pdf_trailer(m_context, m_document), PDF_NAME(Root)), key);
        buffer = pdf_load_stream(m_context, stream);
    }
    fz_catch(m_context)
    {
        throw std::runtime_error("MuPDF cannot decode the stream");
    }
    unsigned char* data = nullptr;
    const std::size_t size = fz_buffer_storage(m_context, buffer, &data);
    // The buffer owns the data, so the bytes are copied before it is dropped.
    QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    fz_drop_buffer(m_context, buffer);
    return bytes;
}

std::int64_t MupdfFile::LoadEverything()
{
    std::int64_t decoded = 0;
    const int count = pdf_xref_len(m_context, m_document);
    // Object 0 heads the list of free objects and holds no content.
    for (int number = 1; number < count; ++number) {
        fz_var(decoded);
        fz_try(m_context)
        {
            pdf_obj* const object = pdf_load_object(m_context, m_document, number);
            if (pdf_obj_num_is_stream(m_context, m_document, number)) {
                fz_buffer* const buffer = pdf_load_stream_number(m_context, m_document, number);
                decoded += static_cast<std::int64_t>(fz_buffer_storage(m_context, buffer, nullptr));
                fz_drop_buffer(m_context, buffer);
            }
            pdf_drop_obj(m_context, object);
        }
        fz_catch(m_context)
        {
            throw std::runtime_error("MuPDF cannot load object " + std::to_string(number));
        }
    }
    return decoded;
}
