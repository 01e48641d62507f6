#pragma once

#include "host/pdf/mupdf.h"

namespace host {

/// The parameters of one filter. Those that no encoder asks for are ignored, as decoders ignore them.
class FilterParameters {
public:
    /// Either dictionary may be null. What the stream says about decoding outranks a wish about encoding.
    FilterParameters(QString filter, pdf_obj* decodeParams, pdf_obj* encodeParams);

    // These throw an Error that names the filter and the parameter.

    int Integer(const char* key, int byDefault, int least, int greatest) const;
    int OneOf(const char* key, int byDefault, std::initializer_list<int> allowed) const;
    bool Boolean(const char* key, bool byDefault) const;

    /// Throws unless the data is made of whole rows; answers how many.
    std::size_t CountRows(std::string_view data, std::size_t rowBytes) const;

    Error Refusal(const QString& reason) const;

private:
    pdf_obj* Find(const char* key) const;

    QString m_filter;
    pdf_obj* m_decodeParams;
    pdf_obj* m_encodeParams;
};

inline constexpr int kMaxColumns = 1 << 24;

} // namespace host
