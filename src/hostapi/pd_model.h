// The PDModel table: documents, pages, annotations, fonts and file specifications.
#pragma once

#include "hostapi/cos.h"

class QPainter;

/// Checked on every use, and never issued twice.
enum class DocRef : std::uint32_t { None = 0 };

using PageRef = Opaque<struct PageTag>*;

// Typed views of a COS object. They own nothing.

struct Annot {
    CosObj object;
};

struct FileSpec {
    CosObj object;
};

struct ModelFont {
    CosObj object;
};

using DocFlags = std::uint32_t;
inline constexpr DocFlags DOC_NEEDS_SAVE = 0x01; ///< Changed since it was opened or saved.
inline constexpr DocFlags DOC_IS_MODIFIED = 0x04; ///< Set and cleared by the host together with the above.
inline constexpr DocFlags DOC_WAS_REPAIRED = 0x10; ///< Its cross-reference table was rebuilt on opening.

using AnnotFlags = std::uint32_t;
inline constexpr AnnotFlags ANNOT_PRINT = 0x04;
inline constexpr AnnotFlags ANNOT_NO_ROTATE = 0x10;

namespace PDModel {

/// An empty document without file or window, which the caller closes.
inline constexpr Operation<DocRef()> CreateDoc{Table::PDModel, 69};
/// Closes a document made by CreateDoc.
inline constexpr Operation<void(DocRef)> CloseDoc{Table::PDModel, 71};
inline constexpr Operation<DocFlags(DocRef)> FlagsOfDoc{Table::PDModel, 74};
inline constexpr Operation<void(DocRef, DocFlags)> ClearDocFlags{Table::PDModel, 263};
inline constexpr Operation<CosDoc(DocRef)> CosDocOf{Table::PDModel, 78};
inline constexpr Operation<DocRef(CosDoc)> DocOfCosDoc{Table::PDModel, 310};
/// The document's own; null for one made by CreateDoc.
inline constexpr Operation<FileRef(DocRef)> FileOfDoc{Table::PDModel, 79};

// Page indexes count from 0. The caller releases the pages that it acquires or creates.

/// Null when there is no such page.
inline constexpr Operation<PageRef(DocRef, std::int32_t index)> AcquirePage{Table::PDModel, 84};
/// After -1 means at the front.
inline constexpr Operation<PageRef(DocRef, std::int32_t afterIndex, const FixedRect& mediaBox)> CreatePage{
    Table::PDModel, 85};
/// Never raises.
inline constexpr Operation<void(PageRef)> ReleasePage{Table::PDModel, 138};
/// Has the page drawn anew. The host notices every change to a document by itself, so the content of a page whose
/// objects have not changed does not run again: the page is drawn from what it gave the last time. Modifies nothing.
inline constexpr Operation<void(PageRef)> NotifyContentsChanged{Table::PDModel, 136};
/// The page's dictionary, which may be a direct object.
inline constexpr Operation<CosObj(PageRef)> PageCosObj{Table::PDModel, 143};
/// The dictionary of the page at the index, also of one that cannot be shown; the null object when the page tree
/// leads to no such page.
inline constexpr Operation<CosObj(DocRef, std::int32_t index)> PageObjectAt{Table::PDModel, 144};
/// -1 when the dictionary is not one of its document's pages.
inline constexpr Operation<std::int32_t(CosObj page)> IndexOfPage{Table::PDModel, 141};
/// 0, 90, 180 or 270.
inline constexpr Operation<std::int32_t(PageRef)> PageRotation{Table::PDModel, 142};
/// What is shown of page space.
inline constexpr Operation<FixedRect(PageRef)> PageCropBox{Table::PDModel, 146};
/// The page's own or inherited /Resources, or the null object.
inline constexpr Operation<CosObj(PageRef)> PageResources{Table::PDModel, 158};

/// The length of /Annots, whose elements need not all be valid annotations.
inline constexpr Operation<std::int32_t(PageRef)> AnnotCount{Table::PDModel, 157};
inline constexpr Operation<Annot(PageRef, std::int32_t index)> AnnotAt{Table::PDModel, 152};
/// Appends a new annotation to the page's.
inline constexpr Operation<Annot(PageRef, Atom subtype, const FixedRect&)> AddAnnot{Table::PDModel, 153};
/// Whether it is a dictionary with a /Rect. Never raises.
inline constexpr Operation<bool(Annot)> AnnotIsValid{Table::PDModel, 15};
/// With its corners put in order.
inline constexpr Operation<FixedRect(Annot)> AnnotRect{Table::PDModel, 17};
/// Also gives an annotation made by AddAnnot its appearance, from the entries it has by then.
inline constexpr Operation<void(Annot, const RgbColor&)> SetAnnotColor{Table::PDModel, 21};
inline constexpr Operation<CosObj(Annot)> CosObjOfAnnot{Table::PDModel, 26};
inline constexpr Operation<Annot(CosObj)> AnnotFromCosObj{Table::PDModel, 27};
inline constexpr Operation<AnnotFlags(Annot)> FlagsOfAnnot{Table::PDModel, 36};
inline constexpr Operation<void(Annot, AnnotFlags)> SetAnnotFlags{Table::PDModel, 37};

/// Its object is the null object unless the dictionary can be taken for a font.
inline constexpr Operation<ModelFont(CosObj)> FontFromCosObj{Table::PDModel, 359};
inline constexpr Operation<Atom(ModelFont)> FontSubtype{Table::PDModel, 119};
/// The name of the encoding or CMap, "Custom" for one with differences; None for the built-in encoding.
inline constexpr Operation<Atom(ModelFont)> FontEncodingName{Table::PDModel, 300};

inline constexpr Operation<FileSpec(DocRef, FileSystemRef, PathRef)> FileSpecFromPath{Table::PDModel, 252};
inline constexpr Operation<FileSpec(CosObj)> FileSpecFromCosObj{Table::PDModel, 253};
/// Only names the file; nothing is opened. The caller releases the path.
inline constexpr Operation<PathRef(FileSpec)> AcquireFileSpecPath{Table::PDModel, 255};
inline constexpr Operation<CosObj(FileSpec)> CosObjOfFileSpec{Table::PDModel, 256};
inline constexpr Operation<bool(FileSpec)> FileSpecIsValid{Table::PDModel, 257};

/// Draws a stream as a form over what the painter already shows, as the operator Do would: the form's own
/// /Matrix (the identity unless it has six numbers) maps the form's space to the space that the matrix maps to
/// the painter's, and the form is clipped to its /BBox in its own space. Modifies nothing.
inline constexpr Operation<void(CosObj form, QPainter&, const FixedMatrix&)> DrawForm{Table::PDModel, 264};

} // namespace PDModel
