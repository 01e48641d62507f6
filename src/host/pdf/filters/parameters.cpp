/*
 * Looks up a filter's settings in its two dictionaries and checks them before an encoder uses
 * them. Typed getters share Find for the lookup and Refusal for the error, so callers need no
 * checks of their own.
 */
#include "host/pdf/filters/parameters.h"

namespace host {

// Both dictionaries are only borrowed and must outlive this object.
FilterParameters::FilterParameters(QString filter, pdf_obj* decodeParams, pdf_obj* encodeParams)
    : m_filter(std::move(filter)), m_decodeParams(decodeParams), m_encodeParams(encodeParams)
{
}

int FilterParameters::Integer(const char* key, int byDefault, int least, int greatest) const
{
    pdf_obj* const entry = Find(key);
    if (entry != nullptr && !pdf_is_int(Context(), entry))
        throw Refusal(QString("%1 must be an integer").arg(key));
    const std::int64_t value = entry != nullptr ? pdf_to_int64(Context(), entry) : byDefault;
    // The default is checked too, so one outside the range makes the parameter mandatory. Checking
    // in 64 bits keeps a huge value from being cut down into the range.
    if (value < least || value > greatest)
        throw Refusal(QString("%1 cannot be %2").arg(key).arg(value));
    return static_cast<int>(value);
}

int FilterParameters::OneOf(const char* key, int byDefault, std::initializer_list<int> allowed) const
{
    const int value = Integer(key, byDefault, std::min(allowed), std::max(allowed));
    // Catches the gaps: for 1, 3 and 4, a 2 passes the range check and is refused here. The list
    // must not be empty.
    if (std::ranges::find(allowed, value) == allowed.end())
        throw Refusal(QString("%1 cannot be %2").arg(key).arg(value));
    return value;
}

bool FilterParameters::Boolean(const char* key, bool byDefault) const
{
    pdf_obj* const entry = Find(key);
    if (entry != nullptr && !pdf_is_bool(Context(), entry))
        throw Refusal(QString("%1 must be a boolean").arg(key));
    return entry != nullptr ? pdf_to_bool(Context(), entry) != 0 : byDefault;
}

std::size_t FilterParameters::CountRows(std::string_view data, std::size_t rowBytes) const
{
    // rowBytes must not be 0. Empty data counts as 0 rows.
    if (data.size() % rowBytes != 0) {
        throw Refusal(
            QString("Columns makes rows of %1 bytes, which %2 bytes do not fill").arg(rowBytes).arg(data.size()));
    }
    return data.size() / rowBytes;
}

Error FilterParameters::Refusal(const QString& reason) const
{
    // The full stop is added here, so reasons come without one.
    return {ErrorCode::CannotEncode, QString("Cannot encode with %1: %2.").arg(m_filter, reason)};
}

pdf_obj* FilterParameters::Find(const char* key) const
{
    for (pdf_obj* const params : {m_decodeParams, m_encodeParams}) {
        // An explicit null counts as missing and lets the other dictionary answer.
        if (pdf_obj* const entry = pdf_dict_gets(Context(), params, key); !pdf_is_null(Context(), entry))
            return entry;
    }
    return nullptr;
}

} // namespace host
