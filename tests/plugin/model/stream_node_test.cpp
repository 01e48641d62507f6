/*
 * Puts stream nodes of the tree through raw, filtered, damaged, encrypted and oversized data, and
 * checks both what they show and what they hand out. A test adds its streams to the builder first,
 * then opens a document that refers to them and looks the node up by its path. Shown text and
 * StreamData are checked apart, because the text may be shortened or replaced by an error while
 * the data carries a state of its own.
 */
#include "node_test.h"
#include "plugin/model/stream_node.h"
#include "support/encrypted_attachment.h"

namespace {

class StreamNode : public NodeTest {
protected:
    CPDFNodeStream& OpenStream(const QByteArray& entries, const QByteArray& data)
    {
        Open("/S " + Ref(pdf.AddStream(entries, data)));
        return At<CPDFNodeStream>("S");
    }
};

} // namespace

TEST_F(StreamNode, TextViewLeavesTheDataAsItIs)
{
    // The length is passed because a plain C string would end at the zero byte and leave only "a".
    const QByteArray data("a\0b\nc\rd", 7);
    CPDFNodeStream& node = OpenStream("", data);

    // The zero byte is shown as a euro sign, and the lone line feed and the lone carriage return
    // each become CR LF. These are changes to the view only, so both byte counts stay 7.
    EXPECT_EQ(node.GetInfoText(), "Cos Type: Stream\r\nIndirect Object:\r\n    ID: 3\r\n    Generation: 0\r\n"
                                  "Stream Bytes: 7\r\nDecoded Bytes: 7\r\nEncoding:  PDFText\r\n\r\n"
                                  "<Start Stream>\r\na€b\r\nc\r\nd\r\n<End Stream>");
    node.SetHexMode(true);
    node.SetHexLineWidth(4);
    // A line width of 4 counts bytes, not digits: 61 00 62 0A fill the first line.
    EXPECT_TRUE(node.GetValueText().contains("6100620A\r\n")) << node.GetValueText().toStdString();
    EXPECT_EQ(node.GetDecodedData().bytes, data);
}

TEST_F(StreamNode, UnicodeMarkCountsExceptInAnImage)
{
    // FE FF marks big-endian UTF-16, and 04 16 is U+0416, so four bytes make one letter. In the
    // image the same bytes must stay bytes.
    const QByteArray data = "\xFE\xFF\x04\x16";
    const int image = pdf.AddStream("/Type /XObject /Subtype /Image", data);
    Open("/Text " + Ref(pdf.AddStream("", data)) + " /Image " + Ref(image));

    EXPECT_EQ(At("Text").GetValueText(), "Ж");
    EXPECT_TRUE(At("Text").GetShortValue().endsWith("Decoded Bytes: 4\r\nEncoding:  Unicode\r\n"));
    EXPECT_EQ(At<CPDFNodeStream>("Image").GetDecodedData().Content(), BytesOf(data));
    EXPECT_TRUE(At("Image").IsHexMode());
}

TEST_F(StreamNode, DataFollowsChangesToTheDictionary)
{
    CPDFNodeStream& node =
        OpenStream("/Filter [/ASCIIHexDecode /FlateDecode] /DecodeParms [null << /Predictor 1 /Columns 2 >>]",
                   Deflate("a\x01").toHex());
    EXPECT_EQ(node.GetDecodedData().bytes, "a\x01");

    // Predictor 2 stores each byte as the difference from its left neighbour. With two columns,
    // "a" stays and 01 becomes "a" + 1 = "b"; with predictor 1 the bytes came through unchanged.
    PutEntry(At("S/DecodeParms/[1]").GetCosObj(), "Predictor", Integer(2));
    EXPECT_EQ(node.GetValueText(), "ab");

    // Only the hex filter is left now, so decoding stops at the deflated bytes. Once Filter goes
    // too, the hex digits themselves are the data.
    Cos::ArrayRemove(At("S/Filter").GetCosObj(), 1);
    EXPECT_EQ(node.GetDecodedData().bytes, Deflate("a\x01"));

    Cos::DictRemove(Cos::StreamDict(node.GetCosObj()), AtomOf("Filter"));
    EXPECT_EQ(node.GetValueText(), Deflate("a\x01").toHex());
}

TEST_F(StreamNode, DamagedDataIsNotPassedOffAsData)
{
    // 78 9C is a valid zlib header, so the failure comes only at the first block, whose type bits
    // are the reserved value 3.
    CPDFNodeStream& node = OpenStream("/Filter /FlateDecode", "x\x9C\xFF\xFF not deflated");

    dialogs.ExpectMessage("");
    EXPECT_EQ(node.GetValueText(), "Data Read Error");
    dialogs.ExpectMessage("");
    const StreamData data = node.GetDecodedData();
    EXPECT_EQ(data.state, DataState::Unreadable);
    EXPECT_EQ(data.bytes, "");
}

TEST_F(StreamNode, AnAttachmentWithoutItsPasswordIsNotPassedOffAsData)
{
    Open("/Attachment " + Ref(AddEncryptedAttachment(pdf, "attached").stream));
    dialogs.ExpectMessage("is encrypted, and the document was opened without its password");
    EXPECT_EQ(At("Attachment").GetValueText(), "Data Read Error");
}

TEST_F(StreamNode, LongDataIsShownInPartAndHandedOutWhole)
{
    const QByteArray data(CPDFNodeStream::kMaxShownBytes + 100, 'a');
    CPDFNodeStream& node = OpenStream("/Filter /FlateDecode", Deflate(data));

    EXPECT_EQ(node.GetValueText().size(), CPDFNodeStream::kMaxShownBytes);
    EXPECT_EQ(node.GetDecodedLength(), data.size());
    const StreamData whole = node.GetDecodedData();
    EXPECT_EQ(whole.state, DataState::Whole);
    EXPECT_EQ(whole.bytes.size(), data.size());
}

TEST_F(StreamNode, ExplodingDataIsCut)
{
    // Run-length decoding makes 128 of these bytes out of every two, so some kilobytes give a gigabyte.
    CPDFNodeStream& node = OpenStream("/Filter [/FlateDecode /RunLengthDecode]", Deflate(QByteArray(16 << 20, '\x81')));

    const StreamData data = node.GetDecodedData();
    EXPECT_EQ(data.state, DataState::Cut);
    EXPECT_EQ(data.bytes.size(), kMaxStreamBytes);
    EXPECT_TRUE(node.GetShortValue().contains("Decoded Bytes: more than"));

    QByteArray head;
    EXPECT_EQ(ReadStreamData(node.GetCosObj(), head, 10), DataState::Cut);
    EXPECT_EQ(head, QByteArray(10, '\x81'));
}

TEST_F(StreamNode, AttributesOpenWithTheStreamAndFollowItsReplacement)
{
    // Must be added before OpenStream, which opens the document from what the builder holds by
    // then.
    const int other = pdf.AddStream("/K 2", "");
    CPDFNodeStream& node = OpenStream("/K 1", "");

    ASSERT_TRUE(node.Expand());
    EXPECT_THAT(Rows(node), testing::ElementsAre("Attributes = (Dictionary) 2 Entries"));
    EXPECT_TRUE(node.GetChildAt(0)->IsExpanded());

    // The reference is held across the replacement, so the same node object has to stay valid and
    // show the new stream's entry.
    CPDFNodeCos& entry = At("S/K");
    PutEntry(root->GetCosObj(), "S", Object(other));
    EXPECT_EQ(entry.FindStaleNode().status, StaleCheck::Status::Valid);
    EXPECT_EQ(entry.GetValueText(), "2");
}
