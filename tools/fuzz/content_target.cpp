// The input is a content stream, which PageDrawing puts on a page, into an annotation and into a form. Whole PDF
// files would spend the fuzzer's time on the file's syntax, which the tree target covers.
#include "reader.h"
#include "support/content_page.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray content(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    Reader().ReadPage(PageDrawing(content));
    return 0;
}
