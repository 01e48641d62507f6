/*
 * Builds the context menu from the facts stored in a hit. Command items carry a HitCommand as
 * their data and do nothing themselves; the caller reads the chosen one after the menu closes.
 * Switches are checkable items that write straight to an option when toggled. Items for resources
 * appear only where the hit has such an object, and one table drives the fill and stroke groups
 * alike.
 */
#include "plugin/inspector/hit_menu.h"

#include "plugin/inspector/fonts/font_facts.h"
#include "plugin/inspector/fonts/system_fonts.h"
#include "plugin/inspector/hit_test.h"
#include "plugin/inspector/info/hit_resources.h"
#include "plugin/inspector/spanner_tool.h"
#include "plugin/platform/frames.h"
#include "plugin/prefs/preferences.h"
#include "plugin/util/cos_access.h"

#include <QMenu>

namespace {

// Ties one paint side to its title and its four commands, so that AddPaintGroup needs no case for
// each side. The title names the submenu or goes before the label of a single item.
struct PaintGroup {
    PaintSides side;
    const char* title;
    HitCommand defaultColorSpace;
    HitCommand colorSpace;
    HitCommand pattern;
    HitCommand shading;
};

// The order here is the order in the menu.
constexpr std::array kPaintGroups{
    PaintGroup{PAINT_FILL, "Fill", ID_HITNAV_FILL_DEFAULT_CS, ID_HITNAV_FILL_CS, ID_HITNAV_FILL_PATTERN,
               ID_HITNAV_FILL_SHADING},
    PaintGroup{PAINT_STROKE, "Stroke", ID_HITNAV_STROKE_DEFAULT_CS, ID_HITNAV_STROKE_CS, ID_HITNAV_STROKE_PATTERN,
               ID_HITNAV_STROKE_SHADING},
};

bool HasDefaultColorSpace(const CContentHit& hit, PaintSides side)
{
    return !IsNull(GetHitDefaultColorSpaceObj(hit, side));
}

/// The colour space that an inline image gives in its own dictionary lies inside the content, where the tree
/// shows no node for it; only one that it names is a resource.
bool HasColorSpaceNode(const CContentHit& hit)
{
    // The last object in the chain is the image itself, put there by ReadImageFacts. It is read
    // only for an inline image, and the chain must not be empty then.
    return !hit.m_inlineImage || IsA(EntryOf(hit.m_chain.back(), "ColorSpace"), CosType::Name);
}

bool IsColorSpaceArray(const CContentHit& hit, PaintSides side)
{
    // A colour space that is only a name, such as DeviceRGB, has no array to go to and gets no
    // item.
    return IsA(GetHitColorSpaceObj(hit, side), CosType::Array);
}

bool IsPatternPaint(const CContentHit& hit, PaintSides side)
{
    return !IsNull(GetHitPatternObj(hit, side));
}

bool IsShadingPattern(const CContentHit& hit, PaintSides side)
{
    return !IsNull(GetHitShadingObj(hit, side));
}

/// As a shading's own colour space tells it, or else the colour spaces chosen where it is painted.
bool IsShadingThroughPattern(const CContentHit& hit)
{
    // Side 0 asks for neither the fill nor the stroke side.
    const CosObj colorSpace = GetHitColorSpaceObj(hit, 0);
    // The array [/Pattern /DeviceRGB] gives the name Pattern and so true, and the plain name
    // DeviceRGB gives false. A dictionary with a PatternType is itself a pattern and settles it at
    // once.
    CosObj family;
    if (IsA(colorSpace, CosType::Array))
        family = ElementOf(colorSpace, 0);
    else if (IsA(colorSpace, CosType::Name))
        family = colorSpace;
    else if (IsA(colorSpace, CosType::Dict) && !IsNull(EntryOf(colorSpace, "PatternType")))
        return true;
    // If no name was found, because the colour space is missing or its first element is something
    // else, the family names stored in the hit decide.
    if (IsA(family, CosType::Name))
        return NameOf(family) == "Pattern";
    return hit.m_fillCSName == u"Pattern" || hit.m_strokeCSName == u"Pattern";
}

QAction& AddCommand(QMenu& menu, HitCommand command, const QString& label)
{
    QAction& action = *menu.addAction(label);
    // AskForCommand reads this back as an integer, so an item without it must not be left to act
    // as a command.
    action.setData(command);
    return action;
}

// The handler keeps a reference to the option, which therefore has to outlive the menu. The
// callers here pass the global options.
void AddSwitch(QMenu& menu, const QString& label, bool& option)
{
    QAction& action = *menu.addAction(label);
    // Being checkable is also what tells AskForCommand that the item is no command.
    action.setCheckable(true);
    // Set before the signal is connected, so that showing the present state does not run the
    // handler.
    action.setChecked(option);
    QObject::connect(&action, &QAction::toggled, [&option](bool on) { option = on; });
}

void AddSaveInfoItems(QMenu& menu)
{
    AddCommand(menu, ID_SAVEINFO_CLIPBOARD, "To Clipboard");
    AddCommand(menu, ID_SAVEINFO_FILE, "To File");
    AddCommand(menu, ID_SAVEINFO_FREETEXT, "To Free Text Annotation");
    AddCommand(menu, ID_SAVEINFO_NOTE, "To Note Annotation");
    AddCommand(menu, ID_SAVEINFO_PRINT, "Print...");
}

void AddEmbedItems(QMenu& menu, CosObj font)
{
    // This is the font's own subtype, so a composite font shows up as Type0 and not as its
    // descendant.
    const QString subtype = GetFontSubtype(font);
    const bool embedded = IsFontEmbedded(font);
    // An embedded font qualifies only if IsCIDFont holds, which includes subsets: an embedded
    // TrueType font "ABCDEF+Foo" may be embedded in full, but an embedded "Foo" may not. The
    // search for a system font stands last because it is the costly part and is skipped when an
    // earlier test fails.
    const bool canEmbed = subtype != "Type0" && subtype != "Type3" && (!embedded || IsCIDFont(font))
                          && FindSysFontWithAttrs(font) != nullptr;
    AddCommand(menu, ID_HIT_FULL_EMBED, "Full Embed").setEnabled(canEmbed);
    // Depends on the program alone, so it can be enabled for a Type0 font, for which Full Embed is
    // not. Both items stay visible when disabled.
    AddCommand(menu, ID_HIT_UNEMBED, "Un-Embed").setEnabled(embedded);
}

/// A single item stands in the menu itself, and several in a submenu.
void AddPaintGroup(QMenu& menu, const CContentHit& hit, const PaintGroup& group)
{
    const bool hasDefault = HasDefaultColorSpace(hit, group.side);
    const bool isArray = IsColorSpaceArray(hit, group.side);
    const bool isPattern = IsPatternPaint(hit, group.side);
    const bool isShading = IsShadingPattern(hit, group.side);

    // The four flags add up as 0 or 1. A default and an array make 2 and give a submenu "Fill"
    // with "Default Color Space" and "Color Space"; a pattern alone gives "Fill Pattern" in the
    // menu itself. With none, no empty submenu appears.
    const bool several = hasDefault + isArray + isPattern + isShading > 1;
    QMenu& target = several ? *menu.addMenu(group.title) : menu;
    const QString prefix = several ? QString() : QString(group.title) + ' ';
    if (hasDefault)
        AddCommand(target, group.defaultColorSpace, "Default " + prefix + "Color Space");
    if (isArray)
        AddCommand(target, group.colorSpace, prefix + "Color Space");
    if (isPattern)
        AddCommand(target, group.pattern, prefix + "Pattern");
    if (isShading)
        AddCommand(target, group.shading, prefix + "Shading");
}

/// The hit object, or what stands for it in the tree.
void AddObjectItems(QMenu& menu, const CContentHit& hit)
{
    const HitKind kind = hit.m_kind;
    // At most one branch applies. An inline image matches none of them and is reached through its
    // content stream below.
    if (kind == HIT_NONE)
        AddCommand(menu, ID_HITNAV_PAGE, "Page");
    else if (kind == HIT_ANNOT)
        AddCommand(menu, ID_HITNAV_ANNOT, "Annotation");
    else if (IsFormKind(kind))
        AddCommand(menu, ID_HITNAV_FORM, "Form XObject");
    else if (IsImageKind(kind) && !hit.m_inlineImage)
        AddCommand(menu, ID_HITNAV_IMAGE, "Image XObject");
    else if (IsTextKind(kind))
        AddCommand(menu, ID_HITNAV_FONT, "Font");
    else if (IsShadingKind(kind))
        AddCommand(menu, ID_HITNAV_STROKE_SHADING, "Shading");

    // These are written in the content itself. Text therefore gets two items, its font and the
    // stream, while a form or an annotation gets only its own.
    if (kind == HIT_NONE || IsTextKind(kind) || IsPathKind(kind) || hit.m_inlineImage)
        AddCommand(menu, ID_HITNAV_CONTENT_STREAM, "Content Stream");
}

void AddResourceItems(QMenu& menu, const CContentHit& hit)
{
    if (!IsNull(hit.m_extGStateObj))
        AddCommand(menu, ID_HITNAV_EXTGSTATE, "Extended Graphics State");

    // An image or a shading object has one colour space rather than a fill and a stroke side. It
    // borrows the stroke commands, with labels that do not mention a stroke.
    if (IsImageKind(hit.m_kind) || IsShadingKind(hit.m_kind)) {
        if (HasDefaultColorSpace(hit, PAINT_STROKE))
            AddCommand(menu, ID_HITNAV_STROKE_DEFAULT_CS, "Default Color Space");
        if (IsColorSpaceArray(hit, PAINT_STROKE) && HasColorSpaceNode(hit))
            AddCommand(menu, ID_HITNAV_STROKE_CS, IsImageKind(hit.m_kind) ? "Color Space" : "Main Color Space");
    }
    if (IsShadingKind(hit.m_kind) && IsShadingThroughPattern(hit))
        AddCommand(menu, ID_HITNAV_STROKE_PATTERN, "Pattern");
    // Only the sides that the path or text really paints are offered, even if the graphics state
    // holds colours for both.
    for (const PaintGroup& group : kPaintGroups) {
        if (hit.m_paintSides & group.side)
            AddPaintGroup(menu, hit, group);
    }
}

void AddFindSwitches(QMenu& menu)
{
    AddSwitch(menu, "Annotations", g_findAnnots);
    AddSwitch(menu, "Form XObjects", g_findForms);
    AddSwitch(menu, "Image XObjects", g_findImages);
    AddSwitch(menu, "Text", g_findText);
    AddSwitch(menu, "Drawing Paths", g_findPaths);
    AddSwitch(menu, "Shading Objects", g_findShadings);
}

void AddPopupDisplaySwitches(QMenu& menu)
{
    AddSwitch(menu, "Text Run", g_popupDispTextRun);
    AddSwitch(menu, "Graphics State", g_popupDispGraphState);
    AddSwitch(menu, "Text State", g_popupDispTextState);
}

} // namespace

void BuildHitContextMenu(QMenu& menu, const CContentHit& hit)
{
    // Without a hit there is no info text to save.
    if (hit.m_kind != HIT_NONE)
        AddSaveInfoItems(*menu.addMenu("Save Info Text"));
    // An inline image gets no extract item.
    if (IsImageKind(hit.m_kind) && !hit.m_inlineImage)
        AddCommand(menu, ID_HIT_EXTRACT_IMAGE, "Extract Image...");
    if (IsTextKind(hit.m_kind))
        AddEmbedItems(*menu.addMenu("Simple Embed"), hit.m_fontObj);

    QMenu& navigation = *menu.addMenu("Nav To Resource");
    AddObjectItems(navigation, hit);
    // A host error here costs only the remaining resource items. Without the Attempt it would
    // leave this function, and no menu would open at all.
    Attempt([&] { AddResourceItems(navigation, hit); });

    menu.addSeparator();
    AddFindSwitches(*menu.addMenu("Find Objects"));
    // Left out while g_clickForInfo is set.
    if (!g_clickForInfo)
        AddSwitch(menu, "Show Info Popups", g_showInfoPopups);
    if (IsTextKind(hit.m_kind))
        AddPopupDisplaySwitches(*menu.addMenu("Popup Display"));
    // Gives the same command that AskForCommand returns for a dismissed menu.
    AddCommand(menu, ID_HIT_DO_NOTHING, "Do Nothing");
}
