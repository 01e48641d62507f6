/*
 * Finds pages by walking the tree under the catalog. ForEachPage goes down through /Kids, depth
 * first and with a stack of its own, so deep nesting cannot exhaust the call stack; PageAt counts
 * what it reports. Lineage goes up through /Parent, and InheritedEntry searches that path for the
 * nearest value. Both directions note the object numbers they pass: a repeat is skipped on the way
 * down but throws on the way up.
 */
#include "host/pdf/page_tree.h"

#include "host/pdf/document.h"

#include <unordered_set>

namespace host {
namespace {

bool IsInnerNode(pdf_obj* node)
{
    fz_context* const ctx = Context();
    pdf_obj* const type = pdf_dict_get(ctx, node, PDF_NAME(Type));
    if (pdf_name_eq(ctx, type, PDF_NAME(Page)))
        return false;
    // A node with a missing or wrong /Type still counts as inner when it has a /Kids array.
    return pdf_name_eq(ctx, type, PDF_NAME(Pages)) || pdf_is_array(ctx, pdf_dict_get(ctx, node, PDF_NAME(Kids)));
}

} // namespace

pdf_obj* PageTreeRoot(Document& document)
{
    return Call([&](fz_context* ctx) { return pdf_dict_getp(ctx, pdf_trailer(ctx, document.Pdf()), "Root/Pages"); });
}

void ForEachPage(Document& document, const std::function<bool(pdf_obj*)>& visit)
{
    struct Level {
        ObjPtr kids;
        int next = 0;
    };

    fz_context* const ctx = Context();
    std::vector<Level> levels;
    std::unordered_set<int> entered;
    const auto isNew = [&](pdf_obj* object) {
        // Direct objects have no number and pass as new. A loop in a file has to go through a
        // reference, so checking those ends the walk.
        return !pdf_is_indirect(ctx, object) || entered.insert(pdf_to_num(ctx, object)).second;
    };
    const auto meet = [&](pdf_obj* node) {
        // Leaves are not checked for repeats: a page listed twice is visited twice and takes two
        // indexes.
        if (!IsInnerNode(node))
            return visit(node);
        if (pdf_obj* const kids = pdf_dict_get(ctx, node, PDF_NAME(Kids)); isNew(node) && isNew(kids))
            levels.push_back({Keep(kids)});
        return true;
    };

    pdf_obj* const root = PageTreeRoot(document);
    bool goesOn = pdf_is_dict(ctx, root) && meet(root);
    while (goesOn && !levels.empty()) {
        Level& level = levels.back();
        if (level.next < pdf_array_len(ctx, level.kids.get()))
            goesOn = meet(pdf_array_get(ctx, level.kids.get(), level.next++));
        else
            levels.pop_back();
    }
}

pdf_obj* PageAt(Document& document, int index)
{
    pdf_obj* found = nullptr;
    int remaining = index;
    if (remaining < 0)
        return nullptr;
    ForEachPage(document, [&](pdf_obj* page) {
        // For index 2, remaining is 2, 1 and 0 at the first three pages; the third is kept, and -1
        // ends the walk.
        if (remaining-- == 0)
            found = page;
        return remaining >= 0;
    });
    return pdf_is_dict(Context(), found) ? found : nullptr;
}

std::vector<pdf_obj*> Lineage(pdf_obj* page)
{
    fz_context* const ctx = Context();
    std::vector<pdf_obj*> lineage;
    std::unordered_set<int> numbers;
    for (pdf_obj* node = page; pdf_is_dict(ctx, node); node = pdf_dict_get(ctx, node, PDF_NAME(Parent))) {
        if (pdf_is_indirect(ctx, node) && !numbers.insert(pdf_to_num(ctx, node)).second) {
            throw Error(ErrorCode::DamagedDocument,
                        QString("The page tree runs in a circle: object %1 is its own /Parent or ancestor.")
                            .arg(pdf_to_num(ctx, node)));
        }
        lineage.push_back(node);
    }
    return lineage;
}

pdf_obj* InheritedEntry(pdf_obj* page, pdf_obj* key)
{
    for (pdf_obj* const node : Lineage(page)) {
        // An explicit null counts as absent, so the search goes on upwards.
        if (pdf_obj* const entry = pdf_dict_get(Context(), node, key); !pdf_is_null(Context(), entry))
            return entry;
    }
    return nullptr;
}

} // namespace host
