#include "host/pdf/document.h"
#include "page_pictures.h"
#include "plugin/editors/dlg_create_cos_obj.h"
#include "plugin/util/cos_access.h"
#include "save_checks.h"
#include "second_reader.h"
#include "stages.h"
#include "support/controls.h"

namespace {

/// A string, so that an encrypted document has to encrypt it.
constexpr char kValue[] = "Added (by the sweep \\";

CosObj CatalogEntry(const Session& session, const std::string& key)
{
    return EntryOf(Cos::Root(PDModel::CosDocOf(session.Doc())), key);
}

void CheckEntry(const Session& session, const std::string& key)
{
    const CosObj entry = CatalogEntry(session, key);
    Check(IsA(entry, CosType::String) && Cos::StringValue(entry) == kValue,
          "The catalog lacks the new entry. " + session.Alerts());
}

/// Answers its key.
std::string AddEntry(Session& session)
{
    std::string key = "Sweep";
    while (!IsNull(CatalogEntry(session, key)))
        key += '_';

    session.Step("add an entry");
    session.Drive<DlgCreateCosObj>([&] { session.Tree().RunCommand("", {"Add..."}); },
                                   [&](QDialog& dialog) {
                                       Choose(dialog, "IDC_TYPE", "string");
                                       SetText(dialog, "IDC_NAME", QString::fromStdString(key));
                                       SetText(dialog, "IDC_DATA", kValue);
                                       PressOk(dialog);
                                   });
    CheckEntry(session, key);
    Check((PDModel::FlagsOfDoc(session.Doc()) & DOC_NEEDS_SAVE) != 0, "The document is not marked as modified");
    // A catalog may be a direct object of the trailer.
    const std::int32_t catalog = Cos::ObjectNumber(Cos::Root(PDModel::CosDocOf(session.Doc())));
    const QString entry = '/' + QString::fromStdString(key);
    session.changedEntries.push_back({catalog, catalog != 0 ? QStringList{entry} : QStringList{"/Root", entry}});
    Report(Topic::Done, "entries added");
    return key;
}

void CheckSavedFile(Session& session, const QString& path, const std::string& key, const PagePictures& before)
{
    session.Reopen(path);
    CheckEntry(session, key);
    before.CheckSame();
    Report(Topic::Done, "saved files opened again");

    if (!session.QpdfPassedOriginal())
        return Report(Topic::PassedOver, "qpdf on a saved file: it did not pass the original");
    session.Step("qpdf");
    CheckWithQpdf(path);
    Report(Topic::Done, "saved files passed by qpdf");
}

} // namespace

void SavingStage(Session& session)
{
    const PagePictures before(session);
    const std::string key = AddEntry(session);
    // The first change reads every object. Saving would hide a repair that this has brought about.
    Check(!session.IsRepaired(), "The document was repaired");

    const SaveChecks checks(session);
    const QString path = host::Document::Of(session.Doc()).Path();
    session.Step("Save");
    const bool saved = session.bench.Save(session.Doc());
    Check(saved, session.Alerts());
    checks.CheckPrefix(path);
    checks.CheckEncryption(path, "Save");
    checks.CheckObjects(path, "Save");
    checks.CheckForms(path, "Save");

    const QString other = session.bench.TempPath("saved as.pdf");
    session.Step("Save As");
    const bool savedAs = session.bench.SaveAs(session.Doc(), other);
    Check(savedAs, session.Alerts());
    checks.CheckEncryption(other, "Save As");
    checks.CheckObjects(other, "Save As");
    checks.CheckForms(other, "Save As");

    session.BeginStage("saving, after Save");
    CheckSavedFile(session, session.Path(), key, before);
    session.BeginStage("saving, after Save As");
    CheckSavedFile(session, other, key, before);
}
