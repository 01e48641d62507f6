// Reading the data of stream objects.
#pragma once

#include "host/core/files.h"
#include "host/pdf/mupdf.h"
#include "hostapi/cos.h"

namespace host {

class Document;

/// Behaves as Cos::OpenStream, given the reference to a stream. The result may outlive the document.
std::unique_ptr<ReadStream> OpenStream(Document& document, pdf_obj* stream, StreamMode mode);

} // namespace host
