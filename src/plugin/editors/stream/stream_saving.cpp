/*
 * Saves one stream to a file in a form that the user picks. The choice becomes a Writer, a
 * function that holds what it needs and fills whatever device it is given. Decoding, rendering and
 * their questions therefore happen once, even when a failed write makes SaveStreamToFile ask for
 * another file. An empty Writer ends the save.
 */
#include "plugin/editors/stream/stream_saving.h"

#include "plugin/editors/stream/dlg_color_picker.h"
#include "plugin/editors/stream/dlg_save_as_type.h"
#include "plugin/editors/stream/export_forms.h"
#include "plugin/editors/stream/working_stream.h"
#include "plugin/model/node_renderer.h"
#include "plugin/model/xobject_nodes.h"
#include "plugin/platform/files.h"
#include "plugin/platform/message_box.h"
#include "plugin/platform/wait_cursor.h"

namespace {

/// Empty when there is nothing to write, which the user has been told.
using Writer = std::function<bool(QIODevice&)>;

QList<FileFilter> FiltersOf(ExportForm form)
{
    // The all-files filter is rebuilt from its label so that it carries the extension of the
    // chosen form.
    if (form == EXPORT_JS_ICON)
        return {{"JavaScrip(*.js)", "js"}, kTextFiles, {kAllFiles.label, "js"}};
    return {kTextFiles, {kAllFiles.label, "txt"}};
}

Writer DecodedWriter(CosObj stream, std::optional<HexStringLayout> hex)
{
    const StreamData data = DecodeStream(stream);
    // Only cut data needs a message here, since DecodeStream shows a host error itself.
    if (data.state == DataState::Cut)
        AfxMessageBox("The decoded data is too large to be saved whole.", MessageIcon::Stop);
    if (data.state != DataState::Whole)
        return {};
    // Captures the data by value, because the writer outlives this call and may run again for
    // another file.
    return [=](QIODevice& file) {
        return hex ? WriteHexString(file, data.Content(), *hex) : WriteBytes(file, data.Content());
    };
}

Writer IconWriter(CosObj stream, bool useMask)
{
    CPDFNodeXObject node(stream);
    ColorMask mask;
    QBrush background = kIconBackground;
    if (useMask) {
        CDlgColorPicker picker;
        picker.m_pNode = &node;
        // Cancelling the picker does not cancel the save: the default mask and background stay in
        // use.
        if (picker.DoModal() == IDOK) {
            mask = picker.GetMask();
            background = picker.GetBackground();
        }
    }

    const QImage image = RenderNode(node, 1.0, background).image;
    if (image.isNull()) {
        AfxMessageBox("Failed durring Render");
        return {};
    }
    return [=](QIODevice& file) { return WriteJavaScriptIcon(file, image, mask); };
}

Writer WriterOf(CosObj stream, const CDlgSaveAsType& choice, int hexBytesPerLine)
{
    // Nothing is read until the writer runs, so a read error counts as a failed write and leads to
    // another file question.
    const auto copier = [stream](StreamMode mode) {
        return [=](QIODevice& file) { return CopyStreamBytes(file, stream, mode); };
    };
    switch (choice.m_nFormat) {
    case EXPORT_DECODED: break;
    case EXPORT_ENCODED: return copier(StreamMode::Encoded);
    case EXPORT_ENCRYPTED: return copier(StreamMode::Stored);
    case EXPORT_HEX:
        return DecodedWriter(stream, HexStringLayout{choice.m_bFormatted, choice.m_bAddresses, hexBytesPerLine});
    case EXPORT_JS_ICON: return IconWriter(stream, choice.m_bUseMask);
    }
    return DecodedWriter(stream, std::nullopt);
}

} // namespace

void SaveStreamToFile(CosObj stream, int hexBytesPerLine)
{
    const std::optional<STREAMPARAMS> params = GetStreamParams(stream);
    if (!params)
        return;
    // External data is not in the stream itself, so the user is told its source and nothing is
    // saved.
    if (params->m_nSource == SOURCE_EXTERNAL) {
        AfxMessageBox(DataSourceText(*params), MessageIcon::Information);
        return;
    }

    CDlgSaveAsType choice;
    choice.m_bNoRender = !params->m_bImage && !params->m_bForm;
    if (choice.DoModal() != IDOK)
        return;

    Writer writer;
    // Only a failed write repeats the question. Cancelling it, success or an empty writer ends the
    // save.
    while (const std::optional<ChosenFile> file = AskForFileToSave(FiltersOf(choice.m_nFormat))) {
        const CWaitCursor wait;
        // Made after the first file is chosen, so cancelling there costs no decoding, and kept for
        // later attempts.
        if (!writer)
            writer = WriterOf(stream, choice, hexBytesPerLine);
        if (!writer || WriteFile(file->path, writer) != WriteResult::Failed)
            return;
    }
}
