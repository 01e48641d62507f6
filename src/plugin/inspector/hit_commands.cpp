/*
 * Shows the context menu of a hit and carries out the choice. RunHitContextMenu remembers the spot
 * on the page, AskForCommand runs the menu and turns the chosen item into a HitCommand, and
 * RunCommand hands that to extraction, embedding, info output or navigation. The hit stays the
 * same throughout, while g_contentHit is looked at after the menu closes, to see whether the
 * document is still as it was.
 */
#include "plugin/inspector/hit_commands.h"

#include "plugin/inspector/fonts/font_embedding.h"
#include "plugin/inspector/hit_menu.h"
#include "plugin/inspector/hit_navigation.h"
#include "plugin/inspector/image_extraction.h"
#include "plugin/inspector/info/info_outputs.h"
#include "plugin/inspector/info/info_text.h"
#include "plugin/inspector/info_popup.h"
#include "plugin/platform/frames.h"
#include "plugin/platform/owned.h"

#include <QMenu>

namespace {

QPoint ToScreen(PageViewRef view, DevicePoint point)
{
    const OwnedPort port(AcroView::AcquirePort(view));
    // Device points count from the port's origin and window points from the window's corner: with
    // an origin at x 100, device x 120 is window x 20.
    return port->window->mapToGlobal(QPoint(point.x - port->origin.x, point.y - port->origin.y));
}

/// Unlike the view's own window, this one outlasts the document.
QWidget* TopWindowOf(PageViewRef view)
{
    // The temporary port lives until the end of the statement, so it is still held while the
    // window is read.
    return OwnedPort(AcroView::AcquirePort(view))->window->window();
}

HitCommand AskForCommand(const CContentHit& hit, DevicePoint point)
{
    // The menu is on the stack but has a parent. If the parent were destroyed while exec runs, it
    // would delete the menu too, hence a parent that outlasts the document.
    QMenu menu(TopWindowOf(hit.m_pageView));
    BuildHitContextMenu(menu, hit);
    const QAction* chosen = menu.exec(ToScreen(hit.m_pageView, point));
    // A dismissed menu gives null. A checkable item is a switch that has already stored its new
    // state through its signal, so no command is left to run.
    if (chosen == nullptr || chosen->isCheckable())
        return ID_HIT_DO_NOTHING;
    return static_cast<HitCommand>(chosen->data().toInt());
}

void SendInfoText(const CContentHit& hit, std::invocable<QString> auto output)
{
    // With no text the output is not called, so an empty text does not replace what is on the
    // clipboard or open a save or print step.
    if (const QString text = BuildInfoText(hit); !text.isEmpty())
        output(text);
}

void Annotate(const CContentHit& hit, DevicePoint point, InfoAnnotation kind)
{
    const QString text = BuildInfoText(hit);
    // The same text goes into the annotation and into the placing of its popup, so that the two
    // agree.
    AddInfoAnnotation(hit.m_pageView, point, kind, text, PlaceInfoPopup(hit.m_pageView, point, text));
}

void ExtractImage(const CContentHit& hit)
{
    if (!ExtractHitImage(hit))
        Alert("Failure During Save");
}

void RunCommand(HitCommand command, const CContentHit& hit, DevicePoint point)
{
    // There is no default case, so a number without a case of its own does nothing.
    switch (command) {
    case ID_HIT_DO_NOTHING: break;
    case ID_HIT_EXTRACT_IMAGE: ExtractImage(hit); break;
    case ID_HIT_FULL_EMBED: EmbedHitFont(hit); break;
    case ID_HIT_UNEMBED: RemoveFontEmbedding(hit.m_fontObj, hit.m_pageIndex); break;

    case ID_SAVEINFO_CLIPBOARD: SendInfoText(hit, &CopyTextToClipboard); break;
    case ID_SAVEINFO_FILE: SendInfoText(hit, &SaveInfoTextToFile); break;
    case ID_SAVEINFO_PRINT: SendInfoText(hit, &PrintInfoText); break;
    case ID_SAVEINFO_FREETEXT: Annotate(hit, point, InfoAnnotation::FreeText); break;
    case ID_SAVEINFO_NOTE: Annotate(hit, point, InfoAnnotation::Note); break;

    case ID_HITNAV_PAGE: NavigateToHit(hit, HitTarget::Page); break;
    case ID_HITNAV_CONTENT_STREAM: NavigateToHit(hit, HitTarget::ContentStream); break;
    case ID_HITNAV_ANNOT: NavigateToHit(hit, HitTarget::Annot); break;
    case ID_HITNAV_FORM:
    case ID_HITNAV_IMAGE: NavigateToHit(hit, HitTarget::Drawn); break;
    case ID_HITNAV_FONT: NavigateToHit(hit, HitTarget::Font); break;
    case ID_HITNAV_EXTGSTATE: NavigateToHit(hit, HitTarget::ExtGState); break;
    case ID_HITNAV_FILL_DEFAULT_CS: NavigateToHit(hit, HitTarget::DefaultColorSpace, PAINT_FILL); break;
    case ID_HITNAV_FILL_CS: NavigateToHit(hit, HitTarget::ColorSpace, PAINT_FILL); break;
    case ID_HITNAV_FILL_PATTERN: NavigateToHit(hit, HitTarget::Pattern, PAINT_FILL); break;
    case ID_HITNAV_FILL_SHADING: NavigateToHit(hit, HitTarget::Shading, PAINT_FILL); break;
    // The menu offers the stroke commands also for the colour space, pattern and shading of an
    // image or a shading object, so a change to them reaches those hits too.
    case ID_HITNAV_STROKE_DEFAULT_CS: NavigateToHit(hit, HitTarget::DefaultColorSpace, PAINT_STROKE); break;
    case ID_HITNAV_STROKE_CS: NavigateToHit(hit, HitTarget::ColorSpace, PAINT_STROKE); break;
    case ID_HITNAV_STROKE_PATTERN: NavigateToHit(hit, HitTarget::Pattern, PAINT_STROKE); break;
    case ID_HITNAV_STROKE_SHADING: NavigateToHit(hit, HitTarget::Shading, PAINT_STROKE); break;
    }
}

} // namespace

void RunHitContextMenu(const CContentHit& hit, DevicePoint point)
{
    Attempt([&] {
        const PageViewRef view = hit.m_pageView;
        // Kept in page coordinates, because the command may scroll or zoom the view and the device
        // point would then lie over another part of the page.
        const FixedPoint spot = AcroView::PointToPage(view, point);
        const HitCommand command = AskForCommand(hit, point);

        // Had the document changed behind the menu, the current hit would have been reset.
        if (g_contentHit.m_kind == hit.m_kind)
            Attempt([&] { RunCommand(command, hit, point); });
        // This also runs after a failed command, as the command has an Attempt of its own. The
        // outer one catches errors from the menu and the view calls.
        QCursor::setPos(ToScreen(view, AcroView::PointToDevice(view, spot)));
    });
}
