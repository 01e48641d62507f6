/*
 * Encodes data through Cos::NewStream with many filters and parameters and checks that independent
 * readers get the same data back. Encode builds a one-page file, makes the stream in it, hangs it
 * into the page's resources and saves; the Decoded methods then read the saved file, with qpdf or
 * poppler, or the stream in the open document. They look at what the latest call of Encode left in
 * shared members, so it has to run first. The last test turns to parameters that must be refused.
 */
#include "plugin/platform/frames.h"
#include "plugin/util/cos_access.h"
#include "support/bare_host.h"
#include "support/external_tools.h"
#include "support/pdf_builder.h"
#include "support/printers.h"

#include <QColor>
#include <QImage>

#include <gmock/gmock.h>

#include <random>

namespace {

/// Makes a stream from decoded data, and saves it as the one image of a page for other readers to decode.
class EncodersTest : public testing::Test {
protected:
    void Encode(const QByteArray& entries, const QByteArray& data, const QByteArray& encodeParams = "null")
    {
        PdfBuilder pdf;
        const int attributes = pdf.Add("<< /Subtype /Image " + entries + " >>");
        const int params = pdf.Add(encodeParams);
        const int xobjects = pdf.Add("<< >>");
        pdf.AddPage("/Im Do", "/Resources << /XObject " + Ref(xobjects) + " >>");
        host::Document& document = m_bare.OpenBytes(pdf.Build());
        const auto object = [&](int number) { return Cos::ObjectByNumber(document.CosRef(), number); };

        const OwnedStream source(AcroSupport::OpenMemoryStream(BytesOf(data)));
        m_stream =
            Cos::NewStream(document.CosRef(), source.get(), SourceData::Decoded, object(attributes), object(params));
        PutEntry(object(xobjects), "Im", m_stream);
        document.SaveAs(m_saved);
    }

    QByteArray DecodedByHost() const
    {
        QByteArray data;
        ReadStreamPieces(m_stream, StreamMode::Decoded, [&](std::string_view piece) {
            data += ToByteArray(piece);
            return true;
        });
        return data;
    }

    QByteArray DecodedByQpdf() const { return QpdfDecodedStream(m_saved, Cos::ObjectNumber(m_stream)); }

    QImage DecodedByPoppler() const
    {
        EXPECT_EQ(RunTool("pdfimages", {"-png", m_saved, m_bare.TempPath("image")}).errors, "");
        return QImage(m_bare.TempPath("image-000.png"));
    }

private:
    // Stays above m_saved, whose initializer asks it for a path: members are initialized in the
    // order of their declaration.
    BareHost m_bare;
    QString m_saved = m_bare.TempPath("saved.pdf");
    CosObj m_stream;
};

/// Noise, which fills LZW's table many times, between runs of all lengths.
QByteArray MixedBytes(qsizetype size)
{
    std::mt19937 random(1);
    QByteArray data;
    while (data.size() < size)
        data.append(random() % 50 == 0 ? random() % 300 : 1, static_cast<char>(random() % 4 == 0 ? 0 : random()));
    return data.first(size);
}

TEST_F(EncodersTest, QpdfDecodesTheLosslessFiltersAloneAndChained)
{
    QByteArrayList cases{
        "/Filter /ASCIIHexDecode",
        "/Filter /ASCII85Decode",
        "/Filter /RunLengthDecode",
        "/Filter /LZWDecode",
        "/Filter /LZWDecode /DecodeParms << /EarlyChange 0 >>",
        "/Filter /FlateDecode /DecodeParms << /Predictor 1 /Columns 7 >>",
        "/Filter [/ASCII85Decode /LZWDecode /RunLengthDecode] /DecodeParms [null << /EarlyChange 0 >> null]",
        "/Filter /LZWDecode /DecodeParms << /Predictor 12 /Columns 60 >>",
    };
    // Each row comes to 60 bytes: 3 colours by 20 columns of 8 bits, 120 columns of 4 bits, or 2
    // colours by 15 columns of 16 bits. The 60,000 bytes below are thus 1000 whole rows. Predictor
    // 1 predicts nothing, so its 7 columns above need not divide the data.
    for (const char* const predictor : {"2", "10", "11", "12", "13", "14", "15"}) {
        for (const char* const row : {"/Colors 3 /Columns 20", "/BitsPerComponent 4 /Columns 120",
                                      "/BitsPerComponent 16 /Colors 2 /Columns 15"})
            cases += QByteArray("/Filter /FlateDecode /DecodeParms << /Predictor ") + predictor + ' ' + row + " >>";
    }

    const QByteArray data = MixedBytes(60'000);
    for (const QByteArray& entries : cases) {
        Encode(entries, data);
        EXPECT_TRUE(DecodedByQpdf() == data) << entries.toStdString();
        EXPECT_TRUE(DecodedByHost() == data) << entries.toStdString();
    }
}

TEST_F(EncodersTest, ShortDataEndsCleanly)
{
    for (const QByteArray filter : {"ASCIIHexDecode", "ASCII85Decode", "RunLengthDecode", "LZWDecode", "FlateDecode"}) {
        // ASCII85 works on groups of four bytes: seven zeros are a full group, which has the short
        // form z, and three left over, which have to be spelled out. The last case is a run
        // followed by single bytes.
        for (const QByteArray& data : {QByteArray(), QByteArray("a"), QByteArray(7, '\0'), QByteArray("aaabcd")}) {
            Encode("/Filter /" + filter, data);
            EXPECT_EQ(DecodedByQpdf(), data) << filter.toStdString();
            EXPECT_EQ(DecodedByHost(), data) << filter.toStdString();
        }
    }
}

/// Holds runs of every code word's length in both colours, and rows that differ a little from the one above.
QImage FaxPage()
{
    QImage page(5400, 250, QImage::Format_Mono);
    page.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    std::mt19937 random(1);
    for (int y = 0; y < page.height(); ++y) {
        // Rows 0 to 63 have runs of 1 to 64 pixels. Rows 64 to 109 go on in steps of 64: row 64
        // has 64 + 1 = 65, row 109 has 46 * 64 + 1 = 2945. From row 240 on a run is wider than the
        // page, which makes rows of one colour.
        const int run = y < 64 ? y + 1 : y < 110 ? (y - 63) * 64 + y % 3 : y < 240 ? 40 : 9000;
        // Moves the runs by up to 6 pixels against the row above, and in each ninth row by a whole
        // run more, which swaps the colours: row 243 is black from end to end.
        const int shift = y < 110 ? 0 : static_cast<int>(random() % 7) + (y % 9 == 0 ? run : 0);
        for (int x = 0; x < page.width(); ++x)
            page.setPixel(x, y, (x + shift) / run % 2 == 0 ? 1 : 0);
    }
    return page;
}

QByteArray SamplesOf(const QImage& image)
{
    QByteArray samples;
    // Leaves out the padding, as QImage aligns rows to four bytes: 5400 pixels are 675 bytes in a
    // row of 676. The width times the depth has to be a multiple of 8, or the last bits would be
    // lost.
    for (int y = 0; y < image.height(); ++y)
        samples.append(reinterpret_cast<const char*>(image.scanLine(y)), image.width() * image.depth() / 8);
    return samples;
}

TEST_F(EncodersTest, PopplerDecodesEveryKindOfFax)
{
    const QImage page = FaxPage();
    // Without the end-of-block mark a reader knows by /Rows where the data ends, so that case
    // gives both.
    for (const QByteArray params :
         {"", "/K -1", "/K 4", "/K 4 /EndOfLine true", "/EndOfLine true /BlackIs1 true", "/EncodedByteAlign true",
          "/K -1 /EncodedByteAlign true /BlackIs1 true", "/K 2 /EndOfLine true /EncodedByteAlign true",
          "/K -1 /EndOfBlock false /Rows 250"}) {
        Encode("/Width 5400 /Height 250 /ColorSpace /DeviceGray /BitsPerComponent 1 /Filter /CCITTFaxDecode "
               "/DecodeParms << /Columns 5400 "
                   + params + " >>",
               SamplesOf(page));
        EXPECT_TRUE(DecodedByPoppler().convertToFormat(QImage::Format_RGB32)
                    == page.convertToFormat(QImage::Format_RGB32))
            << params.toStdString();
        EXPECT_TRUE(DecodedByHost() == SamplesOf(page)) << params.toStdString();
    }
}

TEST_F(EncodersTest, PopplerDecodesAJpegInItsColors)
{
    QImage picture(32, 16, QImage::Format_RGB888);
    picture.fill(QColor(200, 40, 90));
    for (const QByteArray params : {"", "/ColorTransform 0"}) {
        Encode("/Width 32 /Height 16 /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /DCTDecode /DecodeParms << "
                   + params + " >>",
               SamplesOf(picture), "<< /Colors 3 /Columns 32 /Rows 16 >>");
        const QColor color = DecodedByPoppler().pixelColor(20, 10);
        // The distance between two colours: 2 off in each channel gives 3.5 and passes, 3 off
        // gives 5.2 and fails.
        EXPECT_LT(std::hypot(color.red() - 200, color.green() - 40, color.blue() - 90), 5) << params.toStdString();
    }
}

TEST_F(EncodersTest, ARefusalNamesWhatCannotBeEncoded)
{
    // The data is 12 bytes long: no multiple of the 5 bytes in a row with /Columns 5, and at 8
    // one-bit columns it makes 12 rows where /Rows says 3. /DCTDecode fails for want of the
    // encoder's parameters.
    const std::pair<QByteArray, const char*> cases[] = {
        {"/Filter /JBIG2Decode", "JBIG2Decode"},
        {"/Filter [/FlateDecode /JPXDecode]", "JPXDecode"},
        {"/Filter /Home-made", "Home-made"},
        {"/Filter /FlateDecode /DecodeParms << /Predictor 0 >>", "Predictor"},
        {"/Filter /FlateDecode /DecodeParms << /Predictor 12 /Columns 5 >>", "Columns"},
        {"/Filter /LZWDecode /DecodeParms << /EarlyChange true >>", "EarlyChange"},
        {"/Filter /CCITTFaxDecode /DecodeParms << /Columns 8 /Rows 3 >>", "Rows"},
        {"/Filter /DCTDecode", "Colors"},
    };
    for (const auto& [entries, culprit] : cases) {
        const auto error = Attempt([&entries = entries, this] { Encode(entries, "twelve bytes"); });
        EXPECT_THAT(error.value().Text().toStdString(), testing::HasSubstr(culprit));
    }
}

} // namespace
