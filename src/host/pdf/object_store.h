#pragma once

#include "host/pdf/mupdf.h"

namespace host {

class Document;

/// The objects of a document, and the only way to change them: a change made with MuPDF's own functions
/// sets no flag and is not saved. Those are for filling a new direct container before it is handed in here.
///
/// Beware of pdf_load_page and the pdf_annot functions: they make up appearances, and for that they alter
/// annotation dictionaries and swap them for copies, which cuts off the handles into them.
///
/// A container may be given as a reference. Values are borrowed. Everything here throws Error.
class ObjectStore {
public:
    /// A new indirect object with this direct value; answers the reference.
    ObjPtr Add(pdf_obj* value);
    /// The direct dictionary becomes the stream's own and gets its /Length. The data is already encoded.
    ObjPtr AddStream(pdf_obj* dict, std::string_view data);
    void Destroy(int number);

    void DictPut(pdf_obj* dict, const char* key, pdf_obj* value);
    void DictRemove(pdf_obj* dict, const char* key);
    /// Beyond the end, both fill the gap with nulls.
    void ArrayPut(pdf_obj* array, int index, pdf_obj* value);
    void ArrayInsert(pdf_obj* array, int index, pdf_obj* value);
    void ArrayRemove(pdf_obj* array, int index);

    /// Call it before drawing or parsing an object that the document may not refer to: a later change in or
    /// below that object then advances the revision.
    void NoteDrawn(pdf_obj* object);
};

} // namespace host
