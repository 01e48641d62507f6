/*
 * Covers what reading a stream gives in its three modes: Decoded runs the filters, Encoded stops
 * before them, and Stored leaves encryption in place as well. Streams come from small built files,
 * from qpdf for encrypted ones, or from edits to an open document. Damaged or unreadable data has
 * to raise an error when read, while the modes that need less processing keep working. Where
 * saving is involved, qpdf reads the result independently.
 */
#include "cos_fixture.h"
#include "support/encrypted_attachment.h"

#include <QBuffer>
#include <QImage>

namespace {

using testing::HasSubstr;

class CosStreams : public CosFixture {
protected:
    CosObj OpenStream(const QByteArray& entries, const QByteArray& data)
    {
        // The builder starts afresh, so a test can call this in a loop without collecting the
        // streams of earlier rounds.
        m_pdf = {};
        OpenWith("/S " + Ref(m_pdf.AddStream(entries, data)));
        return Get("S");
    }
};

TEST_F(CosStreams, DecodesAChainWithItsParameters)
{
    // With predictor 12 and two columns, a row is a tag byte and two bytes to be added to the row
    // above. The first row gives "ab", and the second adds 1 to both and gives "bc". The '>' ends
    // the hex data.
    const QByteArray encoded = Deflate("\2ab\2\1\1").toHex() + '>';
    const CosObj stream = OpenStream(
        "/Filter [/ASCIIHexDecode /FlateDecode] /DecodeParms [null << /Predictor 12 /Columns 2 >>]", encoded);
    EXPECT_EQ(Read(stream), "abbc");
    EXPECT_EQ(Read(stream, StreamMode::Encoded), encoded.toStdString());
    EXPECT_EQ(Cos::StreamLength(stream), encoded.size());
}

TEST_F(CosStreams, DecodesJpeg)
{
    QImage image(8, 8, QImage::Format_Grayscale8);
    image.fill(128);
    QBuffer jpeg;
    ASSERT_TRUE(image.save(&jpeg, "JPEG"));
    // JPEG stores samples relative to 128, so this even grey loses nothing in compression and
    // gives exactly 64 equal bytes.
    EXPECT_EQ(Read(OpenStream("/Filter /DCTDecode", jpeg.data())), std::string(64, '\x80'));
}

TEST_F(CosStreams, DataThatCannotBeDecodedRaises)
{
    // The first two bytes form a valid zlib header, so inflating fails in the data behind it and
    // not at the very start.
    const QByteArray garbage = "\x78\x9c\xff\xff not what the filter wants";
    for (const QByteArray& entries : {QByteArray("/Filter /FlateDecode"),
                                      {"/Filter /FlateDecode /DecodeParms << /Predictor 12 >>"},
                                      {"/Filter /DCTDecode"},
                                      {"/Filter /JPXDecode"},
                                      {"/Filter /Nonesuch"},
                                      {"/Filter 5"},
                                      "/Filter [" + QByteArray("/RunLengthDecode ").repeated(5000) + ']'}) {
        const CosObj stream = OpenStream(entries, garbage);
        EXPECT_EQ(CodeOf([&] { Read(stream); }), ErrorCode::DamagedStream) << entries.left(60).toStdString();
        // Without decoding, the bytes remain available however wrong the filter entry is.
        EXPECT_EQ(Read(stream, StreamMode::Encoded), garbage.toStdString());
    }
}

TEST_F(CosStreams, AStreamThatNamesAnExternalFileHasNoData)
{
    // Neither the content of the named file nor the bytes within the stream may be returned.
    EXPECT_EQ(Read(OpenStream("/F (" + m_host.WriteFile("secret", "secret").toUtf8() + ')', "ignored")), "");
}

TEST_F(CosStreams, AWrongLengthLosesNoData)
{
    m_pdf.AddPage();
    QByteArray list;
    // The lengths are too short, too long, negative, huge, of the wrong type, dangling and finally
    // right. Whatever they say, the data are the ten digits, without the line end before
    // endstream.
    for (const char* length : {"2", "30", "-1", "9223372036854775807", "/Name", "99 0 R", "10"})
        list += Ref(m_pdf.Add(QByteArray("<< /Length ") + length + " >>\nstream\n0123456789\r\nendstream")) + ' ';
    m_pdf.AddToCatalog("/List [" + list + ']');
    Open(m_pdf.Build());
    // This spoils the one correct length after opening: 12 would take in the two bytes of the line
    // end.
    Put(Cos::StreamDict(Cos::ArrayGet(Get("List"), 6)), "Length", Integer(12));

    m_document->SaveAs(m_host.TempPath("saved.pdf"));
    EXPECT_EQ(QpdfComplaints(m_document->Path()), "");
    // The streams are read both by the host and by qpdf from the saved file, so a wrong length
    // must not have been written out either.
    for (int i = 0; i < Cos::ArrayLength(Get("List")); ++i) {
        const CosObj stream = Cos::ArrayGet(Get("List"), i);
        EXPECT_EQ(Read(stream), "0123456789") << i;
        EXPECT_EQ(QpdfDecodedStream(m_document->Path(), Cos::ObjectNumber(stream)), "0123456789") << i;
    }
}

TEST_F(CosStreams, AnEditedFilterAppliesToTheSameBytes)
{
    const CosObj stream = OpenStream("", "6869>");
    // The stored bytes stay as they are and only their meaning changes: hex 68 and 69 are "hi".
    Put(Cos::StreamDict(stream), "Filter", Cos::NewName(m_doc, kDirect, AtomOf("ASCIIHexDecode")));
    EXPECT_EQ(Read(stream), "hi");
}

TEST_F(CosStreams, TheThreeModesOfAnEncryptedStream)
{
    const QByteArray encoded = Deflate("the text");
    m_pdf.AddPage();
    m_pdf.AddToCatalog("/S " + Ref(m_pdf.AddStream("/Filter /FlateDecode", encoded)));
    // Preserving stream data keeps qpdf from compressing anew, which would make the Encoded bytes
    // differ from the ones built here.
    OpenFile(ThroughQpdf({"--encrypt", "", "owner", "256", "--", "--stream-data=preserve"}));

    // The second stream is made in the open document from plain encoded bytes and has to behave
    // like the one from the file.
    for (const CosObj stream : {Get("S"), Stream(BytesOf(encoded), Cos::StreamDict(Get("S")))}) {
        EXPECT_EQ(Read(stream), "the text");
        EXPECT_EQ(Read(stream, StreamMode::Encoded), encoded.toStdString());
        EXPECT_EQ(std::ssize(Read(stream, StreamMode::Stored)), Cos::StreamLength(stream));
        // AES puts an initialization vector before the data and pads it, so the stored form is
        // longer, and that form is what StreamLength counts.
        EXPECT_GT(Cos::StreamLength(stream), encoded.size());
    }
    EXPECT_THAT(ReadWholeFile(m_document->Path()).toStdString(), HasSubstr(Read(Get("S"), StreamMode::Stored)));
}

TEST_F(CosStreams, DataThatNeedsTheMissingPasswordSaysSo)
{
    for (const bool namesItsFilter : {true, false}) {
        m_pdf = {};
        m_pdf.AddPage("BT ET");
        m_pdf.AddToCatalog("/Text (in the clear) /Clear "
                           + Ref(m_pdf.AddStream("/Filter /Crypt /DecodeParms << /Name /Identity >>", "clear")));
        const int attachment = AddEncryptedAttachment(m_pdf, "attached", {.namesItsFilter = namesItsFilter}).stream;
        const QByteArray file = m_pdf.Build();
        Open(file);

        const CosObj stream = Cos::ObjectByNumber(m_doc, attachment);
        // Encoded fails as well, because decryption comes before the filters.
        for (const StreamMode mode : {StreamMode::Decoded, StreamMode::Encoded}) {
            EXPECT_EQ(CodeOf([&] { Read(stream, mode); }), ErrorCode::DamagedStream);
            EXPECT_THAT(MessageOf([&] { Read(stream, mode); }),
                        HasSubstr("Stream " + std::to_string(attachment)
                                  + " is encrypted, and the document was opened without its password."));
        }
        const std::string stored = Read(stream, StreamMode::Stored);
        EXPECT_EQ(std::ssize(stored), Cos::StreamLength(stream));
        // Stored needs no password, and its bytes appear in the file exactly as returned.
        EXPECT_THAT(file.toStdString(), HasSubstr("stream\n" + stored + "\nendstream"));

        // The missing password concerns the attachment alone; the string, the stream with the
        // Identity crypt filter and the page content stay readable.
        EXPECT_EQ(Cos::StringValue(Get("Text")), "in the clear");
        EXPECT_EQ(Read(Get("Clear")), "clear");
        EXPECT_EQ(Read(Cos::DictGet(Cos::ArrayGet(Get(Get("Pages"), "Kids"), 0), AtomOf("Contents"))), "BT ET");
    }
}

// Every 1 bit codes a row equal to the one above, so 2,000,000 bytes give 16 million rows of 1000
// bytes. Reading must therefore work in pieces.
TEST_F(CosStreams, AnExplodingStreamIsReadPieceByPieceEvenAfterClosing)
{
    // 2 MB that the second filter turns into 16 GB of white rows.
    const CosObj stream =
        OpenStream("/Filter [/FlateDecode /CCITTFaxDecode] /DecodeParms [null << /K -1 /Columns 8000 >>]",
                   Deflate(QByteArray(2'000'000, '\xFF')));
    const StreamRef data = Cos::OpenStream(stream, StreamMode::Decoded);
    // The data stream has to hold what it needs by itself, since its document is gone before the
    // first read.
    m_host.Close(*m_document);
    std::string piece(100'000, '\0');
    // A piece of 100,000 bytes is 100 rows and must be filled completely.
    EXPECT_EQ(AcroSupport::ReadStream(data, piece), piece.size());
    AcroSupport::CloseStream(data);
}

} // namespace
