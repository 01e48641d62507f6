/*
 * Edits documents, saves them and lets qpdf read the result, to check that edits last, that the
 * rest stays as it was and that a save which cannot succeed leaves the old file. Most tests build
 * a file with the fixture's builder, open it, change objects and go through ExpectAppends, for a
 * save that adds to the end of the file, or ExpectRefused, for one that must fail. SaveAs writes
 * the file anew instead. The helpers read from the document's current path with m_password, so
 * both have to fit the file before a check.
 */
#include "cos_fixture.h"
#include "host/pdf/replacement_file.h"
#include "support/encrypted_attachment.h"
#include "support/printers.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>

#include <sys/resource.h>

#include <csignal>

namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

class Saving : public CosFixture {
protected:
    QByteArray Bytes() const { return ReadWholeFile(m_document->Path()); }
    std::string Saved(CosObj object) const
    {
        return QpdfObject(m_document->Path(), Cos::ObjectNumber(object), m_password).toStdString();
    }
    std::string SavedData(CosObj stream) const
    {
        return QpdfDecodedStream(m_document->Path(), Cos::ObjectNumber(stream), m_password).toStdString();
    }
    /// Where the saved file spells the object out: from its offset on, or in the data of its object stream. qpdf
    /// finds it, but prints strings in a form of its own.
    std::string SpelledOut(CosObj object) const
    {
        // qpdf prints a line such as "7/0: uncompressed; offset = 1234" or "7/0: compressed;
        // stream = 9, index = 0". The first group takes the kind, the second the number after it,
        // which is an offset in one case and an object stream's number in the other.
        const QString table = RunTool("qpdf", {"--password=" + m_password, m_document->Path(), "--show-xref"}).output;
        const QRegularExpressionMatch entry =
            QRegularExpression(QString(R"(^%1/\d+: (\w+); \w+ = (\d+))").arg(Cos::ObjectNumber(object)),
                               QRegularExpression::MultilineOption)
                .match(table);
        // An object without an entry gives an empty text, in which no expected spelling is found.
        if (!entry.hasMatch())
            return {};
        const qsizetype place = entry.captured(2).toLongLong();
        // This is the data of the whole object stream, with its other objects too, so callers look
        // for a part of it.
        if (entry.captured(1) == "compressed")
            return QpdfDecodedStream(m_document->Path(), static_cast<int>(place), m_password).toStdString();
        const QByteArray bytes = Bytes();
        return bytes.mid(place, bytes.indexOf("endobj", place) - place).toStdString();
    }
    void ExpectSound() const
    {
        EXPECT_EQ(QpdfComplaints(m_document->Path(), m_password).toStdString(), "");
        EXPECT_EQ(m_document->Flags(), 0);
    }
    // The old bytes have to remain as the start of the new file. A save that writes nothing passes
    // as well, so the edit itself needs a check of its own.
    void ExpectAppends()
    {
        const QByteArray before = Bytes();
        m_document->Save();
        EXPECT_TRUE(Bytes().startsWith(before));
        ExpectSound();
    }
    // A refused save must change nothing on the disk, keep the edits pending and leave no
    // temporary file. The folder may hold test.pdf and nothing else, so this does not suit a test
    // that puts other files there.
    void ExpectRefused(const char* reason)
    {
        const QByteArray before = Bytes();
        EXPECT_THAT(MessageOf([&] { m_document->Save(); }), AllOf(HasSubstr("test.pdf"), HasSubstr(reason)));
        EXPECT_EQ(Bytes(), before);
        EXPECT_TRUE(m_document->IsModified());
        EXPECT_EQ(QDir(m_host.TempPath("")).entryList(QDir::Files | QDir::Hidden), QStringList{"test.pdf"});
    }

    // Goes to qpdf with each check. Empty for a file that opens without one.
    QString m_password;
};

struct FileKind {
    const char* name;
    const char* qpdfOptions;
};

// The names of the tests are made from this as well, so a kind's name may have only letters,
// digits and underscores.
void PrintTo(const FileKind& kind, std::ostream* out)
{
    *out << kind.name;
}

class SavingEachKind : public Saving, public testing::WithParamInterface<FileKind> {
protected:
    // Options are split at single spaces. The word "user" among them marks an encrypted kind, and
    // is its user password.
    QString MakeFile()
    {
        const QStringList options = QString(GetParam().qpdfOptions).split(' ');
        m_password = options.contains("user") ? "user" : "";
        return ThroughQpdf(options);
    }
};

// Aes128 leaves the metadata in clear text, so there a new metadata stream is written differently
// from other streams. Aes256 joins encryption with object streams and linearization.
INSTANTIATE_TEST_SUITE_P(
    Files, SavingEachKind,
    testing::Values(FileKind{"Plain", "--qdf"}, FileKind{"ObjectStreams", "--object-streams=generate"},
                    FileKind{"Linearized", "--linearize"}, FileKind{"Rc4", "--encrypt user owner 40 --"},
                    FileKind{"Aes128", "--encrypt user owner 128 --use-aes=y --cleartext-metadata --"},
                    FileKind{"Aes256", "--encrypt user owner 256 -- --object-streams=generate --linearize"}),
    testing::PrintToStringParamName());

TEST_P(SavingEachKind, EditsSurviveSaveSaveSaveAsAndSave)
{
    const int metadata = m_pdf.AddStream("/Type /Metadata /Subtype /XML", "<old/>");
    m_pdf.AddPage("BT ET");
    m_pdf.AddToCatalog("/Metadata " + Ref(metadata) + " /Kept " + Ref(m_pdf.Add("[(kept)]")) + " /Dropped "
                       + Ref(m_pdf.AddStream("", "dropped")) + " /Direct << /Old (old) >>");
    OpenFile(MakeFile(), m_password);
    const CosObj direct = Get("Direct");
    const CosObj dropped = Get("Dropped");
    EXPECT_EQ(Read(Get("Metadata")), "<old/>");

    // An empty name and one with a space and a parenthesis are keys too; they come out as "/" and
    // "/Odd#20name#28".
    Put(direct, "", Integer(1));
    Put(direct, "Odd name(", String("first (\\"));
    Put(Root(), "Empty", Stream(""));
    ExpectAppends();

    const CosObj stream = Stream("sixteen bytes...");
    // The new metadata takes over the old stream's entries except for the filter, which qpdf may
    // have added and which does not belong to the new data.
    const CosObj attributes = Cos::CopyAs(Cos::StreamDict(Get("Metadata")), kDirect);
    Cos::DictRemove(attributes, AtomOf("Filter"));
    Put(Root(), "Metadata", Stream("<new/>", attributes));
    Put(direct, "Stream", stream);
    // The catalog lets go of the stream, but the variable still refers to it, and it is put back
    // after SaveAs.
    Cos::DictRemove(Root(), AtomOf("Dropped"));
    ExpectAppends();

    // Run after the appended saves, after SaveAs and after one more save, as each has to keep the
    // same edits.
    const auto expectEdits = [&] {
        EXPECT_THAT(Saved(Root()), HasSubstr("<< / 1 /Odd#20name#28 (first \\(\\\\) /Old (old) /Stream "));
        EXPECT_EQ(Saved(Get("Kept")), "[ (kept) ]");
        EXPECT_EQ(SavedData(stream), "sixteen bytes...");
        EXPECT_EQ(SavedData(Get("Metadata")), "<new/>");
        EXPECT_EQ(Bytes().contains("/Encrypt"), !m_password.isEmpty());
        // The last trailer is the writer's own, and qpdf writes the identifier in hexadecimal.
        const QByteArray bytes = Bytes();
        const QString lastTrailer = QString::fromLatin1(bytes.mid(bytes.lastIndexOf("/Root")));
        EXPECT_TRUE(QRegularExpression(R"(/ID \[ <[0-9A-F]+> <[0-9A-F]+> \])").match(lastTrailer).hasMatch());
    };
    expectEdits();

    const QString original = m_document->Path();
    const QByteArray originalBytes = Bytes();
    m_document->SaveAs(m_host.TempPath("copy.pdf"));
    ExpectSound();
    expectEdits();
    // Nothing refers to the stream any more, so a file written anew goes without it, and qpdf
    // shows a missing object as null.
    EXPECT_EQ(Saved(dropped), "null");

    // The copy does not have the stream, yet its data has to be at hand still and go into the copy
    // now.
    Put(Root(), "Back", dropped);
    ExpectAppends();
    expectEdits();
    EXPECT_EQ(SavedData(dropped), "dropped");
    // After SaveAs the document belongs to the copy: the later save must not touch the first file.
    EXPECT_EQ(ReadWholeFile(original), originalBytes);
}

TEST_P(SavingEachKind, ADamagedOneIsRepairedAndWrittenAnew)
{
    m_pdf.AddPage();
    m_pdf.AddToCatalog("/Text (text) /S " + Ref(m_pdf.AddStream("/Note (note)", "data")));
    // The replacement is as long as the word it replaces, so the offsets in the file stay right
    // and just the way to the table is lost.
    Open(ReadWholeFile(MakeFile()).replace("startxref", "startxxxx"), m_password);
    EXPECT_EQ(m_document->Flags(), DOC_WAS_REPAIRED);
    Put(Root(), "New", Stream("new"));
    m_document->Save();
    ExpectSound();
    EXPECT_THAT(Saved(Root()), HasSubstr("(text)"));
    EXPECT_THAT(Saved(Get("S")), HasSubstr("(note)"));
    EXPECT_EQ(SavedData(Get("S")) + SavedData(Get("New")), "datanew");

    // The file written anew is sound, so from here on saves append again.
    Put(Root(), "A", Integer(1));
    ExpectAppends();
}

TEST_F(Saving, AFileWhoseAttachmentAloneIsEncryptedKeepsItsEncryption)
{
    m_pdf.AddPage();
    m_pdf.AddToCatalog("/Text (old)");
    const EncryptedAttachment attachment = AddEncryptedAttachment(m_pdf, "attached");
    Open(m_pdf.Build());
    // This is for qpdf alone. The document was opened without a password and never gets one.
    m_password = kAttachmentPassword;
    const auto encryption = [&] {
        return RunTool("qpdf", {"--show-encryption", m_document->Path()}).output.toStdString();
    };
    const std::string shown = encryption();
    EXPECT_THAT(shown, AllOf(HasSubstr("stream encryption method: none"), HasSubstr("file encryption method: AESv3")));
    const std::string dictionary = Saved(Cos::ObjectByNumber(m_doc, attachment.encryption));
    const auto expectKept = [&] {
        EXPECT_EQ(encryption(), shown);
        EXPECT_EQ(Saved(Cos::ObjectByNumber(m_doc, attachment.encryption)), dictionary);
        EXPECT_EQ(RunTool("qpdf", {"--password=" + m_password, "--show-attachment=attachment.txt", m_document->Path()})
                      .output,
                  "attached");
        EXPECT_THAT(Saved(Root()), HasSubstr("/Text (new)"));
        EXPECT_EQ(SavedData(Get("Stream")), "new data");
        // The callback is the host's question for a password. A saved file that now needed one to
        // open would call it.
        bool asked = false;
        EXPECT_NE(host::Document::Open(m_document->Path(),
                                       [&](bool) {
                                           asked = true;
                                           return std::optional<QString>();
                                       }),
                  nullptr);
        EXPECT_FALSE(asked);
    };

    Put(Root(), "Text", String("new"));
    Put(Root(), "Stream", Stream("new data"));
    ExpectAppends();
    expectKept();
    m_document->SaveAs(m_host.TempPath("copy.pdf"));
    ExpectSound();
    expectKept();
}

TEST_F(Saving, RefusesWhatWouldNeedTheMissingPassword)
{
    const EncryptedAttachment encrypted = AddEncryptedAttachment(m_pdf, "attached");
    OpenWith("/Plain " + Ref(m_pdf.AddStream("", "plain")));
    m_password = kAttachmentPassword;
    // The name tree's array holds a name and then its file specification, so index 1 is the
    // specification, and its /EF holds the attached stream.
    const CosObj holder = Get(Cos::ArrayGet(Get(Get(Get("Names"), "EmbeddedFiles"), "Names"), 1), "EF");
    const CosObj attachment = Get(holder, "F");
    // The new stream takes over the attachment's entries, so it would have to be encrypted as
    // well, for which the document lacks the key.
    Put(holder, "F", Stream("replaced", Cos::StreamDict(attachment)));
    ExpectRefused("cannot be encrypted: the document was opened without its password.");
    // With the old stream back in its place, nothing has to be encrypted.
    Put(holder, "F", attachment);

    const CosObj encryption = Cos::ObjectByNumber(m_doc, encrypted.encryption);
    // Makes the file's password apply to streams in general. The open document still reads its
    // plain stream, but the saved file would ask for a password, so the save is refused until the
    // entry is back at Identity.
    Put(encryption, "StmF", Cos::NewName(m_doc, kDirect, AtomOf("StdCF")));
    EXPECT_EQ(Read(Get("Plain")), "plain");
    ExpectRefused("It would need a password.");
    Put(encryption, "StmF", Cos::NewName(m_doc, kDirect, AtomOf("Identity")));

    ExpectAppends();
    EXPECT_EQ(SavedData(attachment), "attached");
}

TEST_F(Saving, WritesWhatIsAttachedAndNothingElse)
{
    OpenWith("/Doomed " + Ref(m_pdf.Add("(doomed)")));
    const QByteArray original = Bytes();
    // Neither this stream nor the next hangs from anything in the document, so the save that
    // follows has nothing to write and leaves the bytes as they are.
    const CosObj later = Stream("later");
    Stream("temporary");
    m_document->Save();
    EXPECT_EQ(Bytes(), original);

    Cos::Destroy(Get("Doomed"));
    ExpectAppends();
    EXPECT_EQ(Saved(Get("Doomed")), "null");
    // This save did write something, and still had to pass over the unattached stream.
    EXPECT_THAT(Bytes().toStdString(), Not(HasSubstr("later")));

    Put(Root(), "Later", later);
    ExpectAppends();
    EXPECT_EQ(SavedData(later), "later");
    EXPECT_THAT(Bytes().toStdString(), Not(HasSubstr("temporary")));
}

TEST_F(Saving, AnEditOfASharedContainerReachesEveryHolder)
{
    OpenWith("/A " + Ref(m_pdf.Add("[[1]]")) + " /B " + Ref(m_pdf.Add("[]")));
    const CosObj shared = Cos::ArrayGet(Get("A"), 0);
    const CosObj b = Get("B");
    // Now two arrays hold the same inner array. B is then taken out of the catalog, and a stream
    // that is never attached becomes a third holder.
    Cos::ArrayPut(b, 0, shared);
    Cos::DictRemove(Root(), AtomOf("B"));
    Put(Stream(""), "Borrowed", shared);
    ExpectAppends();

    // The edit has to mark A for writing, though A was neither the last holder nor touched itself.
    // B is out of the file at this point, and must show the 2 once it is put back.
    Cos::ArrayPut(shared, 0, Integer(2));
    ExpectAppends();
    Put(Root(), "B", b);
    ExpectAppends();
    EXPECT_EQ(Saved(Get("A")), "[ [ 2 ] ]");
    EXPECT_EQ(Saved(b), "[ [ 2 ] ]");
}

TEST_F(Saving, NumbersComeOutAsTheyWentIn)
{
    // More digits than a float holds, a real number without a fraction, and a whole number beyond
    // 32 bits.
    const std::string numbers = "0.123456789012 2.0 4294967297 -12345678901.25";
    const QByteArray array = QByteArray::fromStdString('[' + numbers + ']');
    OpenWith("/Untouched " + Ref(m_pdf.Add(array)) + " /Edited " + Ref(m_pdf.Add(array)));
    // Fixed numbers count 65536 to the one. 6554 is 0.100006, and comes out as 0.1, which rounds
    // back to 6554; 1000 * 65536 + 1 is 1000.000015, and needs five decimals. The 3.0 keeps its
    // point and so stays a real number.
    for (const Fixed value : {6554, 3 * kFixedOne, 1000 * kFixedOne + 1, kFixedMax})
        Cos::ArrayInsert(Get("Edited"), Cos::ArrayLength(Get("Edited")), Cos::NewFixed(m_doc, kDirect, value));
    // SaveAs onto the document's own path writes the file anew, so the untouched array is written
    // again too.
    m_document->SaveAs(m_document->Path());
    EXPECT_EQ(Saved(Get("Untouched")), "[ " + numbers + " ]");
    EXPECT_EQ(Saved(Get("Edited")), "[ " + numbers + " 0.1 3.0 1000.00002 32767.99998 ]");
}

TEST_F(Saving, AStringIsWrittenInHexadecimalOnlyWhenAsked)
{
    OpenWith("");
    Put(Root(), "Hex", String("Hi"));
    Cos::SetHexForm(Get("Hex"), true);
    // 0xE9 is 351 in octal. Three digits are written even for 0x01, so that a digit after it could
    // not be read as part of it.
    Put(Root(), "Typed", String("Caf\xE9 (1)\r\n\t\\\x01"));
    m_document->Save();
    EXPECT_THAT(Bytes().toStdString(),
                AllOf(HasSubstr("/Hex <4869>"), HasSubstr("/Typed (Caf\\351 \\(1\\)\\r\\n\\t\\\\\\001)")));
    ExpectSound();
}

class SavingStringForms : public Saving, public testing::WithParamInterface<bool> {};

INSTANTIATE_TEST_SUITE_P(Objects, SavingStringForms, testing::Bool(),
                         [](const auto& info) { return info.param ? "InAnObjectStream" : "OnTheirOwn"; });

TEST_P(SavingStringForms, StringsKeepTheFormOfTheFileWhenTheirObjectIsWrittenAgain)
{
    const QByteArray dict = "<< /Hex <414243> /Literal (ABC) /Replaced <5A> /Edited 1 "
                            "/Nested [1 0 R <44> (E) << /Ref 1 0 R /Deep <46 47> >>] "
                            "/Bytes [(Caf\\351) (two\\nlines) (a\\r\\nb) (a\\tb) (\\376\\377\\000H\\000i) <0A>] >>";
    const int object = GetParam() ? m_pdf.AddCompressed(dict) : m_pdf.Add(dict);
    OpenWith("/Dict " + Ref(object) + " /Text " + Ref(m_pdf.Add("<4A4B>")) + " /Untouched [<4C> (M)]");
    // The value is the same, as <5A> is Z, but a string made by the program does not take over the
    // hexadecimal form of the one it replaces.
    Put(Get("Dict"), "Replaced", String("Z"));
    // Makes the save write the whole object again, with the strings that nobody touched.
    Put(Get("Dict"), "Edited", Integer(2));
    // The form stays, not the exact spelling: the blank within <46 47> goes.
    const std::string spelled =
        "<< /Hex <414243> /Literal (ABC) /Replaced (Z) /Edited 2 "
        "/Nested [ 1 0 R <44> (E) << /Ref 1 0 R /Deep <4647> >> ] "
        "/Bytes [ (Caf\\351) (two\\nlines) (a\\r\\nb) (a\\tb) (\\376\\377\\000H\\000i) <0A> ] >>";
    m_document->Save();
    ExpectSound();
    EXPECT_THAT(SpelledOut(Get("Dict")), HasSubstr(spelled));
    m_document->SaveAs(m_host.TempPath("copy.pdf"));
    ExpectSound();
    EXPECT_THAT(SpelledOut(Get("Dict")), HasSubstr(spelled));

    const CosObj nested = Get(Get("Dict"), "Nested");
    // The document itself has to tell the same forms after both saves. A reference counts as one
    // element, so index 1 of the nested array is <44>.
    const std::pair<CosObj, bool> strings[] = {
        {Get(Get("Dict"), "Hex"), true},
        {Get(Get("Dict"), "Literal"), false},
        {Get(Get("Dict"), "Replaced"), false},
        {Cos::ArrayGet(Get(Get("Dict"), "Bytes"), 0), false},
        {Cos::ArrayGet(Get(Get("Dict"), "Bytes"), 5), true},
        {Cos::ArrayGet(nested, 1), true},
        {Cos::ArrayGet(nested, 2), false},
        {Get(Cos::ArrayGet(nested, 3), "Deep"), true},
        {Get("Text"), true},
        {Cos::ArrayGet(Get("Untouched"), 0), true},
        {Cos::ArrayGet(Get("Untouched"), 1), false},
    };
    for (const auto& [string, hex] : strings)
        EXPECT_EQ(Cos::HasHexForm(string), hex) << Cos::StringValue(string);
}

TEST_P(SavingStringForms, TheTrailerKeepsTheFormsOfItsStrings)
{
    // A file with an object stream needs a cross-reference stream, whose dictionary then takes the
    // trailer's place.
    if (GetParam())
        m_pdf.AddCompressed("[]");
    m_pdf.AddToTrailer(R"(/ID [(\001\r\n\351) <0A0B>])");
    OpenWith("");
    const std::string spelled = R"(/ID [ (\001\r\n\351) <0A0B> ])";
    const qsizetype original = Bytes().size();
    Put(Root(), "Edited", Integer(1));
    m_document->Save();
    ExpectSound();
    // Looks at the appended part alone, as the original has an /ID of its own.
    EXPECT_THAT(Bytes().mid(original).toStdString(), HasSubstr(spelled));
    m_document->SaveAs(m_host.TempPath("copy.pdf"));
    ExpectSound();
    EXPECT_THAT(Bytes().toStdString(), HasSubstr(spelled));
}

TEST_F(Saving, ARepairedFileWrittenAnewKeepsTheFormsOfItsStrings)
{
    const int page = m_pdf.AddPage("BT ET");
    m_pdf.AddToCatalog("/Dict " + Ref(m_pdf.Add("<< /Hex <414243> /Literal (ABC) >>")));
    Open(WithWrongOffset(m_pdf.Build(), page));
    m_document->SaveAs(m_document->Path());
    ExpectSound();
    EXPECT_THAT(SpelledOut(Get("Dict")), HasSubstr("<< /Hex <414243> /Literal (ABC) >>"));
}

TEST_F(Saving, AnEncryptedFileTellsItsHexadecimalStrings)
{
    // qpdf writes every encrypted string in hexadecimal.
    m_pdf.AddPage();
    m_pdf.AddToCatalog("/Dict " + Ref(m_pdf.Add("<< /Hex <414243> /Literal (ABC) /Edited 1 >>")));
    m_password = "user";
    OpenFile(ThroughQpdf({"--encrypt", "user", "owner", "256", "--"}), m_password);
    const CosObj dict = Get("Dict");
    EXPECT_TRUE(Cos::HasHexForm(Get(dict, "Hex")));
    // True for a string that was literal before qpdf encrypted the file: the form is that of the
    // file as opened.
    EXPECT_TRUE(Cos::HasHexForm(Get(dict, "Literal")));

    Put(dict, "Edited", Integer(2));
    m_document->Save();
    ExpectSound();
    m_document->SaveAs(m_host.TempPath("copy.pdf"));
    ExpectSound();
    EXPECT_EQ(Saved(dict), "<< /Edited 2 /Hex (ABC) /Literal (ABC) >>");
}

TEST_F(Saving, FaultsOfTheTableThatShowLateAreMended)
{
    const int page = m_pdf.AddPage("BT ET");
    const QByteArray sound = m_pdf.Build();
    const auto withEntryEnd = [&](int number, const char* generationAndType) {
        // An entry of the table starts with ten digits of offset and a blank, so the generation
        // and the type are the 7 characters from 11 on.
        return QByteArray(sound).replace(XrefEntryAt(sound, number) + 11, 7, generationAndType);
    };
    // A wrong offset, a generation that differs from the object's own, and a page tree marked as
    // free.
    for (const QByteArray& damaged :
         {WithWrongOffset(sound, page), withEntryEnd(page, "00001 n"), withEntryEnd(PdfBuilder::kPages, "00000 f")}) {
        Open(damaged);
        m_document->SaveAs(m_document->Path());
        ExpectSound();
        EXPECT_THAT(Saved(Cos::ObjectByNumber(m_doc, page)), HasSubstr("/Type /Page"));
    }
}

TEST_F(Saving, RefusesAFileThatWouldNotOpenAndSavesOnceItIsMended)
{
    OpenWith("");
    const CosObj pages = Get("Pages");
    Put(pages, "Edit", Integer(1));
    Cos::DictRemove(Root(), AtomOf("Pages"));
    ExpectRefused("would not open again");

    // The edit made before the refused save was not lost with it, as the check of /Edit shows.
    Put(Root(), "Pages", pages);
    ExpectAppends();
    EXPECT_THAT(Saved(pages), HasSubstr("/Edit 1"));
}

TEST_F(Saving, AFullDiskLeavesTheOldFile)
{
    OpenWith("");
    Put(Root(), "A", Integer(1));
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // A file may now grow no longer than the old one is, so old bytes plus an appended part do not
    // fit. The hard limit stays, which lets the soft one be raised again afterwards.
    const rlimit full{static_cast<rlim_t>(Bytes().size()), limit.rlim_max};
    // Going over the limit raises this signal, which would end the test program. Ignored, it
    // leaves a write that fails with an error.
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &full);
    ExpectRefused("too large");
    // Has to be undone before anything else in the process writes a file.
    setrlimit(RLIMIT_FSIZE, &limit);

    EXPECT_EQ(CodeOf([&] { m_document->SaveAs(m_host.TempPath("no/such/folder.pdf")); }), ErrorCode::FileError);
    EXPECT_EQ(m_document->Path(), m_host.TempPath("test.pdf"));
}

TEST_F(Saving, RefusesWhenAnotherProgramHasWrittenIntoTheSource)
{
    OpenWith("");
    Put(Root(), "A", Integer(1));
    // The other program's text is what ExpectRefused then takes as the file's content, so it also
    // has to survive.
    WriteWholeFile(m_document->Path(), "something else");
    ExpectRefused("Another program");
}

TEST_F(Saving, KeepsALinkAndThePermissions)
{
    m_pdf.AddPage();
    const QString target = m_host.WriteFile("ziel-\u00fc\u4e16.pdf", m_pdf.Build());
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    // Read back instead of taken from the flags above, as Qt also reports what the current user
    // may do.
    const QFile::Permissions permissions = QFile::permissions(target);
    ASSERT_TRUE(QFile::link(target, m_host.TempPath("link.pdf")));
    OpenFile(m_host.TempPath("link.pdf"));
    Put(Root(), "Edit", Integer(1));
    m_document->Save();
    // Putting a new file in the place of the path itself would have turned the link into a plain
    // file and left the target old.
    EXPECT_TRUE(QFileInfo(m_document->Path()).isSymLink());
    EXPECT_TRUE(ReadWholeFile(target).contains("/Edit 1"));
    EXPECT_EQ(QFile::permissions(target), permissions);
}

enum class Entry { File, LockedElsewhere, Link };

struct Neighbour {
    const char* name;
    Entry entry;
    // Whether a save has to remove it.
    bool isLeftover;
};

/// Holds the lock on a file from another process, as a save in progress there does.
class LockHolder {
public:
    explicit LockHolder(const QString& path)
    {
        // The command says "held" once it has the lock, and cat then keeps it running until its
        // input is closed. If the lock is taken, --nonblock ends it without a word, and IsHolding
        // stays false.
        m_process.start("flock", {"--nonblock", path, "--command", "echo held; cat"});
        m_process.waitForReadyRead();
        m_isHolding = m_process.readAllStandardOutput() == "held\n";
    }
    ~LockHolder()
    {
        // Ends cat, and with it the command that holds the lock.
        m_process.closeWriteChannel();
        m_process.waitForFinished();
    }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    bool IsHolding() const { return m_isHolding; }

private:
    QProcess m_process;
    bool m_isHolding = false;
};

TEST_F(Saving, RemovesWhatKilledSavesLeftBesideTheFileAndNothingElse)
{
    // A leftover has the exact form of dot, prefix, lower-case letters or digits and .tmp, is a
    // plain file and is locked by nobody. Each of the others misses one of these points.
    const Neighbour neighbours[] = {
        {".vellumkit-3w5e11264sgsf.tmp", Entry::File, true}, // the largest number a save names its file by
        {".vellumkit-0.tmp", Entry::File, true},
        {".vellumkit-held.tmp", Entry::LockedElsewhere, false},
        {".vellumkit-link.tmp", Entry::Link, false},
        {".vellumkit-3w5e11264sgsf0.tmp", Entry::File, false}, // a digit more than any save's
        {".vellumkit-.tmp", Entry::File, false},
        {".vellumkit-ABC.tmp", Entry::File, false},
        {".vellumkit-a-b.tmp", Entry::File, false},
        {".vellumkit-abc.tmp.bak", Entry::File, false},
        {".vellumkit-abc.tmpx", Entry::File, false},
        {"x.vellumkit-abc.tmp", Entry::File, false},
        {"vellumkit-abc.tmp", Entry::File, false},
    };
    OpenWith("");
    // A save under way in this same process, for another document in the folder. Its temporary
    // file must stay too.
    const host::ReplacementFile running(m_host.TempPath("other.pdf"));
    EXPECT_THAT(running.TemporaryPath().toStdString(), testing::MatchesRegex(R"(.*/\.vellumkit-[0-9a-z]+\.tmp)"));
    const QString linked = m_host.WriteFile("linked.pdf", Bytes());
    QStringList kept = {"test.pdf", QFileInfo(running.TemporaryPath()).fileName(), "linked.pdf"};
    std::vector<std::unique_ptr<LockHolder>> holders;
    for (const auto& [name, entry, isLeftover] : neighbours) {
        const QString path = m_host.TempPath(name);
        if (entry == Entry::Link)
            ASSERT_TRUE(QFile::link(linked, path));
        else
            WriteWholeFile(path, Bytes());
        if (entry == Entry::LockedElsewhere) {
            // Kept until the end of the test, since the lock has to last through the save.
            holders.push_back(std::make_unique<LockHolder>(path));
            ASSERT_TRUE(holders.back()->IsHolding());
        }
        if (!isLeftover)
            kept.push_back(name);
    }

    Put(Root(), "A", Integer(1));
    ExpectAppends();
    kept.sort();
    // The names start with a dot, so hidden files have to be listed. Both lists are sorted by name
    // before they are compared.
    EXPECT_EQ(QDir(m_host.TempPath(""))
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name),
              kept);
    EXPECT_EQ(ReadWholeFile(linked), ReadWholeFile(m_host.TempPath(".vellumkit-link.tmp")));
    // Another process can lock the saved file, so the save has not kept its own lock on it.
    EXPECT_TRUE(LockHolder(m_document->Path()).IsHolding());
}

} // namespace
