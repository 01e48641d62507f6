/*
 * Keeps an edited stream as data and parameters, and builds a new stream object from them on
 * request. The setters only record a change and mark the built stream as stale. Rebuild makes a
 * recipe, creates a stream, reads it back and adopts it once any loss is accepted. Revert ends in
 * Adopt too, so after either one the object, data and parameters agree. The constructor reads
 * nothing, so Revert has to come first.
 */
#include "plugin/editors/stream/working_stream.h"

#include "plugin/model/builders.h"
#include "plugin/model/xobject_nodes.h"
#include "plugin/platform/message_box.h"

#include <algorithm>

namespace {

constexpr std::string_view kLittleEndianMark = "\xFF\xFE";

bool HaveSameFilters(const STREAMPARAMS& one, const STREAMPARAMS& other)
{
    const auto sameSlots = [&](FilterSlots STREAMPARAMS::*set) {
        // Compares only the slots in use, so leftovers beyond m_nFilters do not count. A different
        // number or order of filters makes the sets unequal.
        return std::ranges::equal(std::span(one.*set).first(one.m_nFilters),
                                  std::span(other.*set).first(other.m_nFilters),
                                  [](const FILTERSLOT& a, const FILTERSLOT& b) {
                                      return a.m_strFilter == b.m_strFilter && a.m_params == b.m_params
                                             && a.m_keptParams.size() == b.m_keptParams.size();
                                  });
    };
    return sameSlots(&STREAMPARAMS::m_decode) && sameSlots(&STREAMPARAMS::m_encode);
}

bool HasFilter(const STREAMPARAMS& params, Filter filter)
{
    return std::ranges::count(std::span(params.m_decode).first(params.m_nFilters), filter, &FILTERSLOT::m_nFilter) > 0;
}

QByteArray EncodedData(CosObj stream)
{
    QByteArray bytes;
    ReadStreamPieces(stream, StreamMode::Encoded, [&](std::string_view piece) {
        bytes.append(piece.data(), std::ssize(piece));
        return true;
    });
    return bytes;
}

QByteArray WithBytePairsSwapped(QByteArray bytes)
{
    // Starting at 1 leaves an odd last byte in place: of five bytes, only the first four are
    // swapped.
    for (qsizetype index = 1; index < bytes.size(); index += 2)
        std::swap(bytes[index - 1], bytes[index]);
    return bytes;
}

bool Confirm(const QString& loss)
{
    return AfxMessageBox(loss + "\n\nDo you wish to continue?", MessageIcon::Exclamation, MessageButtons::YesNo)
           == IDYES;
}

} // namespace

StreamData DecodeStream(CosObj stream)
{
    return CPDFNodeXObject(stream).GetDecodedData();
}

bool WorkingStream::Revert()
{
    std::optional<STREAMPARAMS> params = GetStreamParams(m_original);
    if (!params)
        return false;
    // With no built object, Object() falls back to the original. The failure above returns before
    // this, so the current state survives it.
    Adopt({}, std::move(*params), DecodeStream(m_original));
    // Adopt leaves this flag alone, because a rebuilt stream still differs from the original.
    m_bChanged = false;
    return true;
}

void WorkingStream::SetParams(const STREAMPARAMS& params)
{
    m_params = params;
    NoteChange();
}

void WorkingStream::SetData(const QByteArray& bytes)
{
    // Image samples may happen to begin with the same bytes as the mark, so an image is not tested
    // for it.
    m_data = {.bytes = bytes, .isUnicode = !m_params.m_bImage && BytesOf(bytes).starts_with(kUnicodeMark)};
    m_params.m_nSource = SOURCE_LOCAL;
    m_bDataGiven = true;
    m_bMarkAdded = false;
    NoteChange();
}

void WorkingStream::SetContent(const QByteArray& bytes)
{
    if (!m_data.isUnicode || bytes.isEmpty() || BytesOf(bytes).starts_with(kUnicodeMark)) {
        SetData(bytes);
    } else if (BytesOf(bytes).starts_with(kLittleEndianMark)) {
        // Swapping turns the mark round along with the text: FF FE 41 00 becomes FE FF 00 41.
        SetData(WithBytePairsSwapped(bytes));
    } else {
        SetData(ToByteArray(kUnicodeMark) + bytes);
        // Has to follow SetData, which clears it.
        m_bMarkAdded = true;
    }
}

bool WorkingStream::Rebuild()
{
    // Matters only for local data: with another source, the stored data is not what the stream is
    // built from.
    if (m_params.m_nSource == SOURCE_LOCAL && m_data.state != DataState::Whole) {
        AfxMessageBox("The stream's data could not be read whole, so the stream can be rebuilt only from data that "
                      "you supply.",
                      MessageIcon::Stop);
        return false;
    }

    const STREAMPARAMS recipe = Recipe();
    const std::optional<CosObj> stream = CreateStreamObject(Cos::DocOf(m_original), recipe);
    if (!stream)
        return false;
    // Owned from here on, so a refusal below discards the new stream.
    TempCosObj built(*stream);
    std::optional<STREAMPARAMS> params = GetStreamParams(*stream);
    StreamData readBack = DecodeStream(*stream);
    // Asked before Adopt, while m_data and m_builtParams still describe what would be replaced.
    if (!params || !AcceptsLoss(recipe, readBack))
        return false;
    Adopt(std::move(built), std::move(*params), std::move(readBack));
    return true;
}

void WorkingStream::Adopt(TempCosObj built, STREAMPARAMS params, StreamData data)
{
    m_built = std::move(built);
    // Both copies start equal. m_builtParams then stays as the baseline against which
    // KeepsEncodedData compares later filter changes.
    m_params = m_builtParams = std::move(params);
    m_data = std::move(data);
    m_bDataGiven = m_bMarkAdded = false;
    m_bStreamCurrent = true;
}

void WorkingStream::NoteChange()
{
    m_bChanged = true;
    m_bStreamCurrent = false;
}

/// Untouched data under the same filters is not encoded again: that would degrade a JPEG, and some filters have no
/// encoder at all.
bool WorkingStream::KeepsEncodedData() const
{
    // Changing only the other entries of a DCTDecode image, for example, passes all these tests,
    // and its JPEG bytes are copied as they are.
    return !m_bDataGiven && m_builtParams.m_nSource == SOURCE_LOCAL && m_params.m_bSourceDecoded
           && HaveSameFilters(m_params, m_builtParams);
}

STREAMPARAMS WorkingStream::Recipe() const
{
    STREAMPARAMS recipe = m_params;
    if (recipe.m_nSource != SOURCE_LOCAL)
        return recipe;

    if (KeepsEncodedData()) {
        // Object() is still the stream that m_data was read from. Clearing the flag in the recipe
        // marks the bytes as already encoded, and m_params keeps its own value.
        recipe.m_data = EncodedData(Object());
        recipe.m_bSourceDecoded = false;
    } else {
        // A file that turns out to hold encoded data is no text, and needs no mark.
        const bool dropsMark = m_bMarkAdded && !recipe.m_bSourceDecoded && recipe.m_nFilters > 0;
        // Content() leaves out the mark that SetContent added, giving back the bytes of the file.
        recipe.m_data = dropsMark ? ToByteArray(m_data.Content()) : m_data.bytes;
    }
    return recipe;
}

bool WorkingStream::AcceptsLoss(const STREAMPARAMS& recipe, const StreamData& readBack) const
{
    // Data passed on in encoded form has gone through no encoder, so there is no loss to ask
    // about.
    if (recipe.m_nSource != SOURCE_LOCAL || !recipe.m_bSourceDecoded)
        return true;
    if (readBack.bytes != m_data.bytes)
        return Confirm("These filters alter the data: it does not decode to exactly what it is now.");
    // Reached only when the bytes match. m_builtParams still belongs to the stream being replaced,
    // so this asks about JPX data that is about to go.
    return !HasFilter(m_builtParams, Filter::JPX)
           || Confirm("JPXDecode data has a color space and a bit depth of its own, which will be lost. The new "
                      "stream's /ColorSpace and /BitsPerComponent must describe samples of 8 bits.");
}
