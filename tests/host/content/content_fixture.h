#pragma once

#include "host/core/fixed.h"
#include "hostapi/pdf_edit.h"
#include "support/bare_host.h"
#include "support/pdf_builder.h"

#include <gmock/gmock.h>

struct ContentReleaser {
    void operator()(ContentRef content) const { PDFEditRead::ReleaseContent(content); }
};
using HeldContent = std::unique_ptr<Referent<ContentRef>, ContentReleaser>;

inline const QByteArray kHelvetica = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>";

class ContentTest : public testing::Test {
protected:
    /// Adds a page to what `pdf` holds, opens the document, and answers that page's content.
    ContentRef Parse(const QByteArray& content, const QByteArray& resources = {});
    /// Opens what `pdf` holds, and answers its first page's content.
    ContentRef Open();
    HeldContent AcquireFirstPage();

    int AddForm(const QByteArray& content, const QByteArray& entries = {});
    CosObj Object(int number) const { return Cos::ObjectByNumber(document->CosRef(), number); }

    BareHost bareHost;
    PdfBuilder pdf;
    host::Document* document = nullptr;
    HeldContent page;
};

/// "left bottom right top", to a hundredth.
std::string Text(const FixedRect& box);
std::string Text(const FixedMatrix& matrix);
/// The elements with their boxes, and what containers, groups and forms hold:
/// "path(0 0 5 5) form(0 0 9 9){image(0 0 1 1)}".
std::string Outline(ContentRef content);

inline ElementRef At(ContentRef content, int index)
{
    return PDFEditRead::ElementAt(content, index);
}

ErrorCode RaisedBy(const std::function<void()>& body);
