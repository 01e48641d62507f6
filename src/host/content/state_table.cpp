/*
 * Answers the plug-in interface's questions about colour spaces, patterns and extended graphics
 * states. The views are small values around an object handle, and entries of an extended graphics
 * state are read from its dictionary at each call, so nothing is cached here. BindStateViews puts
 * each function into its table slot.
 */
#include "host/content/state_table.h"

#include "host/content/object_facts.h"
#include "host/core/tables.h"
#include "host/pdf/handles.h"

namespace host {
namespace {

template <typename View>
CosObj ObjectOf(View view)
{
    return view.object;
}

ContentColorSpace ColorSpaceFromCosObj(CosObj object)
{
    // The family is worked out once and travels with the object, so ColorSpaceFamily need not look
    // at the object again.
    return {FamilyOfColorSpace(FromHandle(object).get()), object};
}

Atom ColorSpaceFamily(ContentColorSpace space)
{
    return space.family;
}

std::int32_t ComponentCount(ContentColorSpace space)
{
    return ComponentsOfColorSpace(space.family, FromHandle(space.object).get());
}

ObjPtr EntryOf(ContentExtGState state, const char* key)
{
    // What FromHandle returns lasts until the end of this statement, so the entry is given an
    // ObjPtr of its own to outlive it.
    return Keep(Entry(FromHandle(state.object).get(), key));
}

bool StrokeOverprint(ContentExtGState state)
{
    return pdf_to_bool(Context(), EntryOf(state, "OP").get());
}

bool FillOverprint(ContentExtGState state)
{
    const ObjPtr own = EntryOf(state, "op");
    // The fill setting falls back to the stroke one when it is absent: OP true without op gives
    // true, but OP true with op false gives false.
    return pdf_is_bool(Context(), own.get()) ? pdf_to_bool(Context(), own.get()) : StrokeOverprint(state);
}

Atom BlendMode(ContentExtGState state)
{
    const ObjPtr mode = EntryOf(state, "BM");
    // Of an array just the first mode counts: [/Multiply /Screen] gives Multiply. An absent mode
    // or an empty array ends up as Normal.
    const Atom name =
        AtomOf(pdf_is_array(Context(), mode.get()) ? pdf_array_get(Context(), mode.get(), 0) : mode.get());
    return name != Atom::None ? name : AtomFromString("Normal");
}

bool AlphaIsShape(ContentExtGState state)
{
    return pdf_to_bool(Context(), EntryOf(state, "AIS").get());
}

bool HasSoftMask(ContentExtGState state)
{
    const ObjPtr mask = EntryOf(state, "SMask");
    // A name counts as well as a dictionary, /None included; SoftMaskName tells the two apart.
    return pdf_is_dict(Context(), mask.get()) || pdf_is_name(Context(), mask.get());
}

Atom SoftMaskName(ContentExtGState state)
{
    const ObjPtr mask = EntryOf(state, "SMask");
    // Atom::Invalid marks a mask that is a dictionary and so has no name.
    return pdf_is_dict(Context(), mask.get()) ? Atom::Invalid : AtomOf(mask.get());
}

} // namespace

void BindStateViews(Tables& tables)
{
    tables.Bind<ColorSpaceFromCosObj>(PDFEditWrite::ColorSpaceFromCosObj);
    tables.Bind<ColorSpaceFamily>(PDFEditRead::ColorSpaceFamily);
    tables.Bind<ObjectOf<ContentColorSpace>>(PDFEditRead::CosObjOfColorSpace);
    tables.Bind<ComponentCount>(PDFEditRead::ComponentCount);
    tables.Bind<ObjectOf<ContentPattern>>(PDFEditRead::CosObjOfPattern);

    tables.Bind<ObjectOf<ContentExtGState>>(PDFEditRead::CosObjOfExtGState);
    tables.Bind<FillOverprint>(PDFEditRead::FillOverprint);
    tables.Bind<StrokeOverprint>(PDFEditRead::StrokeOverprint);
    tables.Bind<BlendMode>(PDFEditRead::BlendMode);
    tables.Bind<AlphaIsShape>(PDFEditRead::AlphaIsShape);
    tables.Bind<HasSoftMask>(PDFEditRead::HasSoftMask);
    tables.Bind<SoftMaskName>(PDFEditRead::SoftMaskName);
}

} // namespace host
