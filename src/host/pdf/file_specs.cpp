/*
 * Converts between paths and PDF file specifications for the PDModel table, where a specification
 * is a handle to a bare string or a dictionary. Reading the path and testing validity share one
 * lookup of the naming string, so both go by the same entry.
 */
#include "host/pdf/file_specs.h"

#include "host/core/files.h"
#include "host/core/tables.h"
#include "host/pdf/handles.h"

namespace host {
namespace {

/// The string that names the file, or null.
ObjPtr NameOf(FileSpec spec)
{
    fz_context* const ctx = Context();
    ObjPtr object = FromHandle(spec.object);
    if (pdf_is_string(ctx, object.get()))
        return object;
    // The order is the precedence: a dictionary with both UF and F answers with UF. An entry that
    // is not a string is passed over.
    for (const char* const key : {"UF", "F", "Unix", "DOS"}) {
        if (pdf_obj* const name = pdf_dict_gets(ctx, object.get(), key); pdf_is_string(ctx, name))
            return Keep(name);
    }
    return {};
}

// Makes a bare string of the name in the system's encoding, which AcquireFileSpecPath turns back
// with the matching Qt call. The file system argument has no effect.
FileSpec FileSpecFromPath(DocRef doc, FileSystemRef, PathRef path)
{
    const QByteArray text = QFile::encodeName(TextOfPath(path));
    const ObjPtr name = Make([&](fz_context* ctx) { return pdf_new_string(ctx, text.constData(), text.size()); });
    return {ToHandle(Document::Of(doc), name.get())};
}

FileSpec FileSpecFromCosObj(CosObj object)
{
    return {object};
}

PathRef AcquireFileSpecPath(FileSpec spec)
{
    const ObjPtr name = NameOf(spec);
    if (!name)
        throw Error(ErrorCode::WrongType, "The file specification names no file.");

    // Without a byte-order mark, the name is in the system's own bytes.
    const std::string_view bytes = BytesOf(name.get());
    if (!bytes.starts_with("\xFE\xFF"))
        return NewPath(QFile::decodeName(QByteArray(bytes.data(), std::ssize(bytes))));
    // The UTF-8 text belongs to the string object, so name must live until fromUtf8 has copied it.
    return NewPath(QString::fromUtf8(Call([&](fz_context* ctx) { return pdf_to_text_string(ctx, name.get()); })));
}

CosObj CosObjOfFileSpec(FileSpec spec)
{
    return spec.object;
}

bool FileSpecIsValid(FileSpec spec)
{
    return !BytesOf(NameOf(spec).get()).empty();
}

} // namespace

void BindFileSpecs(Tables& tables)
{
    tables.Bind<&FileSpecFromPath>(PDModel::FileSpecFromPath);
    tables.Bind<&FileSpecFromCosObj>(PDModel::FileSpecFromCosObj);
    tables.Bind<&AcquireFileSpecPath>(PDModel::AcquireFileSpecPath);
    tables.Bind<&CosObjOfFileSpec>(PDModel::CosObjOfFileSpec);
    tables.Bind<&FileSpecIsValid>(PDModel::FileSpecIsValid);
}

} // namespace host
