// Reading the data of stream objects.
#pragma once

#include "host/core/files.h"
#include "host/pdf/mupdf.h"
#include "hostapi/cos.h"

#include <vector>

namespace host {

class Document;

/// Each filter takes memory, and reads from the one before it by recursion.
inline constexpr std::size_t kLongestFilterChain = 32;

/// Behaves as Cos::OpenStream, given the reference to a stream. The result may outlive the document.
std::unique_ptr<ReadStream> OpenStream(Document& document, pdf_obj* stream, StreamMode mode);

/// For copying and saving: also gives the bytes that a stream naming an external file has in this one.
std::unique_ptr<ReadStream> OpenOwnData(Document& document, int number, StreamMode mode);

/// The true length of the data as stored, whatever /Length says.
std::int64_t StoredLength(Document& document, int number);

/// Both are resolved and borrowed. A broken dictionary can make them anything.
struct StreamFilter {
    pdf_obj* name;
    pdf_obj* params;
};

/// In the order of decoding.
std::vector<StreamFilter> FiltersOf(pdf_obj* streamDict);

} // namespace host
