/*
 * Follows a document through opening, change tracking, repair and closing. Refusals and password
 * prompts are checked on files opened directly, the rest mostly on the fixture's document. The
 * fixture counts change and closing notifications, and Modifies compares them with the document's
 * flags and revision, so that the three are shown to agree. What counts as a modification depends
 * on whether the edited object can be reached from the document. The last tests cover a repair
 * during reading and a temporary document beside an open one.
 */
#include "cos_fixture.h"
#include "host/pdf/handles.h"
#include "host/pdf/object_store.h"
#include "support/encrypted_attachment.h"

namespace {

using testing::AllOf;
using testing::HasSubstr;

class Documents : public CosFixture {
protected:
    Documents()
    {
        // The host calls this with the pointer given at registration, here the address of a
        // counter, as the function itself cannot capture the fixture.
        const auto count = [](DocRef, void* counter) { ++*static_cast<int*>(counter); };
        m_host.GetKernel().notifications.Register(Notification::DocDidChange, {count}, &m_changes);
        m_host.GetKernel().notifications.Register(Notification::DocWillClose, {count}, &m_closings);
    }

    /// Whether the edit modifies the document, which is left with its flags cleared.
    bool Modifies(const std::function<void()>& edit)
    {
        const auto before = std::pair(m_changes, m_document->Revision());
        edit();
        // Both flags must be set together and no others, and a change notification and a higher
        // revision must come along with them. An edit that moves just one of these fails here.
        const bool modified = m_document->Flags() == (DOC_NEEDS_SAVE | DOC_IS_MODIFIED);
        EXPECT_EQ(m_changes > before.first, modified);
        EXPECT_EQ(m_document->Revision() > before.second, modified);
        // Clearing the flags lets the next call judge its own edit and not an earlier one.
        m_document->ClearFlags(DOC_NEEDS_SAVE | DOC_IS_MODIFIED);
        return modified;
    }

    int m_changes = 0;
    int m_closings = 0;

private:
    void TearDown() override
    {
        // Closing sends DocWillClose, which writes to m_closings. The counters are destroyed
        // before m_host in the base class, so the document is closed while they still exist. A
        // test that closes m_document itself has to reset the pointer.
        if (m_document != nullptr)
            m_host.Close(*m_document);
    }
};

TEST_F(Documents, ARefusalNamesTheFileAndTheReason)
{
    // Replaces the builder's catalog with one that lacks /Pages, for the last case.
    m_pdf.Set(PdfBuilder::kCatalog, "<< /Type /Catalog >>");
    const std::pair<QString, const char*> cases[] = {
        {m_host.TempPath("missing.pdf"), "no such file"},
        {m_host.TempPath("."), "not a file"},
        {m_host.WriteFile("empty.pdf", ""), "empty"},
        {m_host.WriteFile("text.pdf", "Dear reader,\n"), "not a PDF"},
        {m_host.WriteFile("cut.pdf", "%PDF-1.7\n1 0 o"), "damaged"},
        {m_host.WriteFile("pageless.pdf", m_pdf.Build()), "/Pages"},
    };
    for (const auto& refused : cases) {
        EXPECT_THAT(MessageOf([&] { host::Document::Open(refused.first); }),
                    AllOf(HasSubstr(refused.first.toStdString()), HasSubstr(refused.second)));
    }
    // A file that never became an open document must not announce its closing.
    EXPECT_EQ(m_closings, 0);
}

TEST_F(Documents, ThePasswordIsAskedForUntilItIsRight)
{
    m_pdf.AddPage();
    const QString path = ThroughQpdf({"--encrypt", "right", "owner", "256", "--"});
    std::vector<bool> retries;
    const auto prompt = [&](bool retry) {
        retries.push_back(retry);
        // The first call has retry false and gets a wrong answer, which forces a second call with
        // retry true.
        return QString(retry ? "right" : "wrong");
    };
    EXPECT_NE(host::Document::Open(path, prompt), nullptr);
    EXPECT_EQ(retries, (std::vector{false, true}));
    // The opened document is a temporary and closes at the end of its statement. The count of one
    // shows that the failed attempt sent no notification.
    EXPECT_EQ(m_closings, 1);
    // Declining to answer gives a null pointer and no error, whereas having no prompt at all
    // raises one.
    EXPECT_EQ(host::Document::Open(path, [](bool) { return std::nullopt; }), nullptr);
    EXPECT_THAT(MessageOf([&] { host::Document::Open(path); }), HasSubstr("password"));
}

TEST_F(Documents, APasswordIsAskedForOnlyWhereStringsOrStreamsNeedIt)
{
    m_pdf.AddPage();
    const auto asks = [&](const QByteArray& defaults) {
        // Works on a copy, so every case starts from the same single page and holds one
        // attachment.
        PdfBuilder pdf = m_pdf;
        AddEncryptedAttachment(pdf, "attached", {.defaults = defaults});
        const QString path = m_host.WriteFile("attached.pdf", pdf.Build());
        bool asked = false;
        const std::unique_ptr<host::Document> document = host::Document::Open(path, [&](bool) {
            asked = true;
            return std::nullopt;
        });
        // The prompt gives no password, so opening must fail exactly when it was asked. The
        // attachment's own encryption is no reason to ask.
        EXPECT_EQ(document == nullptr, asked) << defaults.toStdString();
        return asked;
    };
    EXPECT_FALSE(asks("/StmF /Identity /StrF /Identity"));
    EXPECT_FALSE(asks(""));
    EXPECT_TRUE(asks("/StmF /StdCF /StrF /Identity"));
    EXPECT_TRUE(asks("/StmF /Identity /StrF /StdCF"));
    EXPECT_TRUE(asks("/StmF /StdCF /StrF /StdCF"));
}

TEST_F(Documents, OnlyChangesToWhatItRefersToModifyIt)
{
    // The object is in the file, but nothing refers to it, so changing it below does not count.
    const int orphan = m_pdf.Add("<< >>");
    OpenWith("/Shared << >>");
    CosObj form, inner;
    // The new stream and array are not yet attached to anything in the document, the copy of the
    // catalog is destroyed again, and removing an absent key changes nothing.
    EXPECT_FALSE(Modifies([&] {
        form = Stream("q Q");
        inner = Cos::NewArray(m_doc, kIndirect, 0);
        Put(form, "Resources", Get("Shared"));
        Put(form, "Inner", inner);
        Put(Cos::ObjectByNumber(m_doc, orphan), "A", Integer(1));
        Cos::Destroy(Cos::Copy(Root(), m_doc, CopyDepth::CopyIndirect));
        Cos::DictRemove(Root(), AtomOf("Absent"));
    }));
    // The form is still unattached, but its Resources are the very dictionary that the catalog
    // holds under Shared.
    EXPECT_TRUE(Modifies([&] { Put(Get(form, "Resources"), "A", Integer(1)); }));

    EXPECT_TRUE(Modifies([&] { Put(Root(), "Form", form); }));
    // The order of these edits matters: inner counts while the form that holds it is in the
    // catalog, stops counting once the form is removed, and counts again when it is put there
    // itself.
    EXPECT_TRUE(Modifies([&] { Cos::ArrayPut(inner, 0, Integer(1)); }));
    EXPECT_TRUE(Modifies([&] { Cos::DictRemove(Root(), AtomOf("Form")); }));
    EXPECT_FALSE(Modifies([&] { Cos::ArrayPut(inner, 0, Integer(2)); }));
    EXPECT_TRUE(Modifies([&] { Put(Root(), "Inner", inner); }));
    // Destroying follows the same rule: the form is no longer reachable, while inner is.
    EXPECT_FALSE(Modifies([&] { Cos::Destroy(form); }));
    EXPECT_TRUE(Modifies([&] { Cos::Destroy(inner); }));
}

TEST_F(Documents, AChangeBelowADrawnObjectAdvancesTheRevisionAndModifiesNothing)
{
    OpenWith("");
    const CosObj form = Stream("");
    Put(form, "Image", Stream(""));
    // Marks the form as drawn although the document does not refer to it, so that later changes to
    // it or below it advance the revision.
    m_document->Objects().NoteDrawn(host::FromHandle(form).get());
    EXPECT_FALSE(Modifies([&] { Put(Stream(""), "Width", Integer(1)); }));

    // Modifies cannot be used here, because it expects the revision and the modified state to
    // change together.
    const std::uint64_t revision = m_document->Revision();
    Put(Get(form, "Image"), "Width", Integer(1));
    EXPECT_GT(m_document->Revision(), revision);
    EXPECT_FALSE(m_document->IsModified());
}

TEST_F(Documents, MuPdfCannotTakeAllMemory)
{
    // The size is computed as size_t, since 3 << 30 does not fit an int. If the allocation were
    // granted, the block would be freed and no error raised, failing the check.
    const auto takeThreeGigabytes = [](fz_context* ctx) { fz_free(ctx, fz_malloc(ctx, std::size_t{3} << 30)); };
    EXPECT_EQ(CodeOf([&] { host::Call(takeThreeGigabytes); }), ErrorCode::NoMemory);
}

TEST_F(Documents, ARepairInTheMiddleOfAReadKeepsHandlesAndEdits)
{
    const int orphan = m_pdf.Add("(misplaced)");
    m_pdf.AddPage();
    m_pdf.AddToCatalog("/Direct [1] /Gone " + Ref(m_pdf.Add("(gone)")));
    // The entry of the orphan now leads to the catalog. Opening does not read that object, so the
    // damage stays unnoticed for the moment.
    Open(WithWrongOffset(m_pdf.Build(), orphan));
    const CosObj direct = Get("Direct");
    const CosObj stream = Stream("new");
    Cos::ArrayPut(direct, 1, stream);
    // The number has to be taken before the object is destroyed, as its handle is stale
    // afterwards.
    const int gone = Cos::ObjectNumber(Get("Gone"));
    Cos::Destroy(Get("Gone"));
    // The edits above must come before the repair, or the test would not show that they survive
    // it.
    ASSERT_EQ(m_document->Flags() & DOC_WAS_REPAIRED, 0);

    // Reading the orphan finds a different object at its offset, which sets off the repair; the
    // right string must still come back from this same call.
    EXPECT_EQ(Cos::StringValue(Cos::ObjectByNumber(m_doc, orphan)), "misplaced");
    EXPECT_NE(m_document->Flags() & DOC_WAS_REPAIRED, 0);
    EXPECT_TRUE(Cos::Equal(Get("Direct"), direct));
    EXPECT_EQ(Read(stream), "new");
    // The repair finds just the objects in the file, yet the number of the stream added earlier
    // must not be given out again.
    EXPECT_GT(Cos::ObjectNumber(Stream("newer")), Cos::ObjectNumber(stream));

    Cos::ArrayPut(direct, 0, Integer(2));
    m_document->Save();
    const QString path = m_document->Path();
    EXPECT_EQ(QpdfComplaints(path), "");
    EXPECT_THAT(QpdfObject(path, PdfBuilder::kCatalog).toStdString(),
                HasSubstr("[ 2 " + Ref(Cos::ObjectNumber(stream)).toStdString() + " ]"));
    // The destroyed object is still in the original file, where a repair could find it, but it
    // must not return in the saved one.
    EXPECT_EQ(QpdfObject(path, gone), "null");
}

} // namespace

TEST_F(Documents, ATemporaryDocumentTakesPagesAndCopiesAndTouchesNoOther)
{
    OpenWith("/Shared << /A 1 >>");
    const DocRef temporary = PDModel::CreateDoc();
    EXPECT_EQ(PDModel::FileOfDoc(temporary), nullptr);
    const CosDoc cosDoc = PDModel::CosDocOf(temporary);

    // The edges not named stay zero, giving pages of 200 by 100 and 100 by 200 that can be told
    // apart by their boxes.
    const FixedRect wide{.top = FixedFromInt(100), .right = FixedFromInt(200)};
    const FixedRect tall{.top = FixedFromInt(200), .right = FixedFromInt(100)};
    PDModel::ReleasePage(PDModel::CreatePage(temporary, -1, wide));
    // Position -1 puts a page before the first one, so the tall page, created second, ends up at
    // index 0. Created pages are released like acquired ones.
    PDModel::ReleasePage(PDModel::CreatePage(temporary, -1, tall));
    const PageRef first = PDModel::AcquirePage(temporary, 0);
    EXPECT_EQ(PDModel::PageCropBox(first), tall);
    PDModel::ReleasePage(first);
    // Two pages have the indexes 0 and 1; asking for one beyond them gives null and no error.
    EXPECT_EQ(PDModel::AcquirePage(temporary, 2), nullptr);

    const CosObj copy = Cos::Copy(Get("Shared"), cosDoc, CopyDepth::CopyIndirect);
    Put(Cos::Root(cosDoc), "Copy", copy);
    EXPECT_EQ(Cos::IntegerValue(Get(copy, "A")), 1);
    EXPECT_EQ(m_document->Flags(), 0U);

    // This call refuses a document that was opened from a file, and the open one remains usable,
    // as the last check shows.
    EXPECT_EQ(CodeOf([&] { PDModel::CloseDoc(m_document->Ref()); }), ErrorCode::BadParameter);
    PDModel::CloseDoc(temporary);
    EXPECT_NE(CodeOf([&] { Cos::Root(cosDoc); }), ErrorCode::None);
    EXPECT_EQ(Cos::IntegerValue(Get(Get("Shared"), "A")), 1);
}
