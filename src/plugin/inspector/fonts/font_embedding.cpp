/*
 * Embeds a system font in a font of the document, or takes an embedded font program out. Both ways
 * check and ask first, then change the font's dictionary in place, then refresh the page and
 * report. The change runs inside Attempt, which turns a host error into a value that the failure
 * message can show. The answer is true only when the font was changed.
 */
#include "plugin/inspector/fonts/font_embedding.h"

#include "plugin/inspector/content_hit.h"
#include "plugin/inspector/fonts/font_facts.h"
#include "plugin/inspector/fonts/system_fonts.h"
#include "plugin/platform/frames.h"
#include "plugin/platform/host_tables.h"
#include "plugin/platform/message_box.h"
#include "plugin/util/cos_access.h"
#include "plugin/util/cos_utils.h"
#include "plugin/util/text.h"

namespace {

constexpr QLatin1StringView kNotOnSystem{":  This Font does not exist on the system\n"};
constexpr QLatin1StringView kEmbeddingFailed{"There was an Error embedding this font:\n\n"};

bool Ask(const QString& question)
{
    return AfxMessageBox(question, MessageIcon::Exclamation, MessageButtons::YesNo) == IDYES;
}

/// Answers false, for the caller to pass on.
bool Fail(const QString& message, const std::optional<HostError>& error = std::nullopt)
{
    AfxMessageBox(error ? message + "\n\n" + error->Text() : message, MessageIcon::Stop);
    return false;
}

/// The font has changed by now, so a page that cannot be refreshed is no failure.
void UpdatePageContent(CosObj font, int pageIndex)
{
    Attempt([&] {
        const OwnedPage page(PDModel::AcquirePage(PDModel::DocOfCosDoc(Cos::DocOf(font)), pageIndex));
        if (!page)
            return;
        // Declared after the page, so it is released before it. The content is set back unedited,
        // just to have the page taken as changed.
        const OwnedPageContent content(PagePDEContent::Acquire(page.get(), g_extensionID));
        PagePDEContent::Set(page.get(), g_extensionID);
        PDModel::NotifyContentsChanged(page.get());
    });
}

bool ConfirmSystemFont(const QString& name, const QString& systemName)
{
    // Any difference in the name counts as a substitute and needs consent: ArialMT found for Arial
    // is asked about. An equal name is only reported.
    if (systemName != name)
        return Ask(name + kNotOnSystem + "\nDo you want to use :\n\n" + systemName + "\n\nas a Substitute?");
    AfxMessageBox(name + "\n\nFound Matching System Font", MessageIcon::Information);
    return true;
}

bool Embed(CosObj font, SysFontRef systemFont)
{
    // The host makes a separate font object, whose entries then replace those of the old
    // dictionary. References to the font thus still lead to the right object, and the temporary
    // one is dropped.
    const TempCosObj embedded(PDFEditRead::CosObjOfFont(PDFEditWrite::CreateEmbeddedFont(systemFont, font)));
    return ReplaceDictContents(font, embedded.Get());
}

bool ConfirmLossOfFont(CosObj font, const QByteArray& name)
{
    // A viewer is expected to supply the 14 standard fonts itself, so removing one needs no
    // question.
    if (IsBase14Font(font))
        return true;
    const SysFontMatch match = FindMatchingSysFont(font);
    // With an exact match on the system, the font could be embedded again, so there is no loss to
    // confirm.
    if (match.exact)
        return true;

    QString question = PdfTextToCString(BytesOf(name)) + kNotOnSystem;
    // A similar font is named only when its name differs, since repeating the same name would tell
    // the user nothing.
    if (match && match.name != name)
        question += "\nA similar font was found: " + FromHostEncoding(match.name);
    return Ask(question
               + "\n\nIf this Font is removed from the PDF\n"
                 "the viewer may have problems rendering text that uses this font\n"
                 "and it will not be possible to re-embed it.\n"
                 "\nDo you want to Continue?");
}

/// A new name: the entry's without its six letters and plus sign. The null object when it has none.
CosObj UntaggedName(CosObj dict, std::string_view key)
{
    constexpr std::size_t kTagLength = 7;
    const std::string_view name = NameOf(EntryOf(dict, key));
    // Only the length and the plus sign are tested. ABCDEF+Arial gives Arial, while ABCDEF+ with
    // nothing behind it counts as untagged.
    const bool tagged = name.size() > kTagLength && name[kTagLength - 1] == '+';
    return tagged ? NewDirectName(Cos::DocOf(dict), name.substr(kTagLength)) : CosObj{};
}

void Unembed(CosObj font)
{
    // Whatever can fail comes before the first change.
    const bool isSubset = IsCIDFont(font);
    // A composite font has its descriptor in the descendant font, a simple font in its own
    // dictionary.
    const CosObj descendant = DescendantOrSelf(font);
    const CosObj descriptor = EntryOf(descendant, "FontDescriptor");
    const CosObj fontName = UntaggedName(descriptor, "FontName");
    const CosObj baseFont = UntaggedName(font, "BaseFont");

    // The key of a font program depends on its type, so all of them are removed.
    for (const std::string_view key : kFontFileKeys)
        Cos::DictRemove(descriptor, AtomOf(key));
    if (!isSubset)
        return;
    // These two list the glyphs of the embedded program, and would describe nothing once it is
    // gone.
    Cos::DictRemove(descriptor, AtomOf("CharSet"));
    Cos::DictRemove(descriptor, AtomOf("CIDSet"));
    // Null means that the name had no tag, and the old entry stays.
    if (!IsNull(fontName))
        PutEntry(descriptor, "FontName", fontName);
    if (!IsNull(baseFont)) {
        PutEntry(font, "BaseFont", baseFont);
        // The descendant of a composite font has a BaseFont of its own. For a simple font this is
        // the same dictionary again, and the entry is just repeated.
        PutEntry(DictOf(descendant), "BaseFont", baseFont);
    }
}

} // namespace

bool EmbedHitFont(const CContentHit& hit)
{
    // The hit must be a copy, not g_contentHit: changing the document resets that one, and the
    // page index is still read after the font has changed.
    const CosObj font = hit.m_fontObj;
    if (!IsA(font, CosType::Dict))
        return Fail(kEmbeddingFailed);

    const QString name = FromHostEncoding(GetBaseFontName(font, SubsetTag::Strip));
    const SysFontRef systemFont = FindSysFontWithAttrs(font);
    if (!systemFont)
        return Fail(name + kNotOnSystem + "\nCannot Continue with the Operation");
    const QString systemName = TextOf(PDSysFont::Name(systemFont));
    if (!ConfirmSystemFont(name, systemName))
        return false;

    // Stays false when an error interrupts Embed.
    bool embedded = false;
    const std::optional<HostError> error = Attempt([&] { embedded = Embed(font, systemFont); });
    // Covers both ways to fail: a host error, whose text is added to the message, and a
    // replacement that answers false without one.
    if (!embedded)
        return Fail(kEmbeddingFailed + systemName, error);
    UpdatePageContent(font, hit.m_pageIndex);
    AfxMessageBox("Font:" + systemName + "\n\nHas been Successfully Embedded into the PDF", MessageIcon::Information);
    return true;
}

bool RemoveFontEmbedding(CosObj font, int pageIndex)
{
    // With nothing to remove, the answer is false without a message.
    if (!IsA(font, CosType::Dict) || !IsFontEmbedded(font))
        return false;

    const std::string_view subtype = Core::AtomText(PDModel::FontSubtype(PDModel::FontFromCosObj(font)));
    // The glyphs of a Type3 font are content streams in its own dictionary, so there is no font
    // program to take out.
    if (subtype == "Type3")
        return Fail("Cannot Removed Embedding for a Type3 font");
    // This question does not replace the one in ConfirmLossOfFont, so a composite font may bring
    // up both.
    if (subtype == "Type0"
        && !Ask("Composite Fonts cannot be Re-Embedded with PDF VellumKit\n\nDo you want to Continue?"))
        return false;
    // Held as a copy, because Unembed may replace BaseFont and the messages after it still need
    // the name.
    const QByteArray name = GetBaseFontName(font, SubsetTag::Strip);
    if (!ConfirmLossOfFont(font, name))
        return false;

    if (const std::optional<HostError> error = Attempt([&] { Unembed(font); }))
        return Fail("There was an Error removing the embedded font:\n\n" + FromHostEncoding(name), error);
    UpdatePageContent(font, pageIndex);
    AfxMessageBox("Font:" + FromHostEncoding(name) + "\n\nHas been Successfully Removed from the PDF",
                  MessageIcon::Information);
    return true;
}
