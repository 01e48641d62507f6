// Between MuPDF's objects and the handles that plug-ins hold.
#pragma once

#include "host/pdf/document.h"
#include "host/pdf/mupdf.h"
#include "host/pdf/name_spellings.h"

#include <unordered_map>
#include <vector>

namespace host {

/// The handle of an object of this document. For an indirect object pass the reference, as pdf_dict_get
/// and pdf_array_get answer it, and not what it resolves to. A name takes its whole spelling; `holder`, the number of
/// the indirect object that holds it, is read for that where MuPDF may have cut it short.
CosObj ToHandle(Document& document, pdf_obj* object, int holder = 0);
/// The handle of a name of this document.
CosObj NameHandle(const Document& document, Atom name);

/// The object as a container would hold it: a reference when it is indirect. Throws for a stale handle.
/// Document::Of tells its document.
ObjPtr FromHandle(CosObj object);

/// A CosObj taken apart. Whatever fits is carried in the handle itself, and needs no table.
struct Handle {
    enum class Kind : std::uint8_t {
        Null,
        Boolean,
        Integer,
        Real, ///< The bits of a float.
        Name, ///< An atom.
        Held, ///< An index into the document's Handles.
        Indirect, ///< Stale once the object is destroyed.
        Dangling, ///< A reference, met in a container, to an object already destroyed.
    };

    static constexpr std::uint32_t kLastDocumentId = (1 << 22) - 1;

    /// Throws for a stale handle.
    explicit Handle(CosObj handle);

    bool IsIndirect() const { return kind == Kind::Indirect || kind == Kind::Dangling; }
    /// What a held or indirect handle stands for, borrowed; the null object for the other kinds.
    pdf_obj* Object() const;

    Kind kind = Kind::Null;
    Document* document = nullptr; ///< Null for the null object.
    std::uint32_t value = 0; ///< Of an indirect object, its number.
    int generation = 0;
};

/// What MuPDF's objects cannot remember about the way they are to be written.
struct WrittenForm {
    bool hex = false;
    std::optional<Fixed> exactValue; ///< Of a real that single precision does not hold.
    std::string spelling; ///< Of a real beyond 16.16, as the file spells it.

    bool operator==(const WrittenForm&) const = default;
};

/// The direct objects of one document that handles refer to. They live as long as the document.
class Handles {
public:
    /// The same index for the same object.
    std::uint32_t Hold(pdf_obj* object);
    /// Throws for an index never issued.
    pdf_obj* At(std::uint32_t index) const;

    WrittenForm FormOf(pdf_obj* object) const;
    void SetForm(pdf_obj* object, const WrittenForm& form);

    /// The number of the indirect object that a held string or real was handed out from, whose text tells its form.
    void NoteHolder(pdf_obj* string, int number);
    /// 0 when it is not known.
    int HolderOf(pdf_obj* string) const;

    NameSpellings& Names() { return m_names; }
    const NameSpellings& Names() const { return m_names; }

private:
    std::vector<ObjPtr> m_held;
    std::unordered_map<pdf_obj*, std::uint32_t> m_indexes;
    std::unordered_map<pdf_obj*, WrittenForm> m_forms;
    std::unordered_map<pdf_obj*, int> m_holders;
    NameSpellings m_names;
};

} // namespace host
