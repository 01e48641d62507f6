/*
 * Writes the object that a hit ends on to a file the user picks. ExtractHitImage makes sure that
 * this object is a stream XObject, offers JPEG just when the stored data is one, and passes the
 * chosen path on: SaveBitmap renders the object on white, while SaveJpeg copies the encoded bytes
 * piece by piece.
 */
#include "plugin/inspector/image_extraction.h"

#include "plugin/inspector/content_hit.h"
#include "plugin/model/cos_values.h"
#include "plugin/model/node_renderer.h"
#include "plugin/model/xobject_nodes.h"
#include "plugin/platform/files.h"
#include "plugin/platform/frames.h"
#include "plugin/platform/wait_cursor.h"

#include <QIODevice>

namespace {

const FileFilter kBitmapFiles{"Bitmap(*.bmp)", "bmp"};
const FileFilter kJpegFiles{"JPEG(*.jpg)", "jpg"};

bool IsStoredAsJpeg(CosObj image)
{
    // Filter may be a name or an array. With two filters the encoded bytes are not yet a JPEG
    // file, so an array counts just when DCTDecode is its sole element.
    const CosObj filter = EntryOf(image, "Filter");
    const bool isListOfOne = IsA(filter, CosType::Array) && Cos::ArrayLength(filter) == 1;
    return NameOf(isListOfOne ? ElementOf(filter, 0) : filter) == "DCTDecode";
}

bool SaveJpeg(CosObj image, const QString& path)
{
    const auto writer = [&](QIODevice& file) {
        const auto write = [&](std::string_view piece) {
            return file.write(piece.data(), std::ssize(piece)) == std::ssize(piece);
        };
        bool whole = false;
        AlertOnError([&] { whole = ReadStreamPieces(image, StreamMode::Encoded, write); });
        // A stream without bytes counts as a failure, and whole stays false when a host error ends
        // the reading early.
        return whole && file.pos() > 0;
    };
    return WriteFile(path, writer, nullptr) == WriteResult::Written;
}

bool SaveBitmap(CosObj xObject, const QString& path)
{
    CPDFNodeXObject renderer(xObject);
    const Rendering rendering = RenderNode(renderer, 1.0, Qt::white);
    return rendering.status == Rendering::Status::Drawn && SaveBitmapFile(rendering.image, path);
}

} // namespace

bool ExtractHitImage(const CContentHit& hit)
{
    const bool isXObject = IsFormKind(hit.m_kind) || (IsImageKind(hit.m_kind) && !hit.m_inlineImage);
    if (!isXObject || hit.m_chain.empty() || !IsA(hit.m_chain.back(), CosType::Stream))
        return false;

    const CosObj xObject = hit.m_chain.back();
    QList<FileFilter> filters{kBitmapFiles};
    if (IsStoredAsJpeg(xObject))
        filters << kJpegFiles;
    const std::optional<ChosenFile> chosen = AskForFileToSave(filters);
    if (!chosen)
        return true;

    const CWaitCursor wait;
    // The bitmap filter goes into the list first, so index 0 means a bitmap whether or not JPEG
    // was offered.
    return chosen->filterIndex == 0 ? SaveBitmap(xObject, chosen->path) : SaveJpeg(xObject, chosen->path);
}
