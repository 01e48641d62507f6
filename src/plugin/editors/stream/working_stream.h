#pragma once

#include "plugin/model/stream_node.h"
#include "plugin/model/stream_params.h"
#include "plugin/util/cos_access.h"

/// What the stream editor works on: data and parameters, and the stream that was last built from them. At first that
/// is the original, which is never changed. Every later one is new, and goes with this object unless it is taken.
class WorkingStream {
public:
    explicit WorkingStream(CosObj original) : m_original(original) {}

    /// Starts from the original, dropping all changes. False, after an alert, when its dictionary cannot be read.
    bool Revert();

    /// Lags behind the data and the parameters until the next rebuild.
    CosObj Object() const { return IsNull(m_built.Get()) ? m_original : m_built.Get(); }
    const STREAMPARAMS& Params() const { return m_params; }
    const StreamData& Data() const { return m_data; }

    /// The data or the parameters are no longer the original's.
    bool IsChanged() const { return m_bChanged; }
    /// The stream matches the data and the parameters.
    bool IsCurrent() const { return m_bStreamCurrent; }

    void SetParams(const STREAMPARAMS& params);
    /// The whole data, with its mark if it is Unicode. The source becomes the local one.
    void SetData(const QByteArray& bytes);
    /// As SetData, with the bytes of a file. Unicode data stays big-endian and has its mark once, with whichever mark
    /// the file comes; an empty file gives no data.
    void SetContent(const QByteArray& bytes);

    /// Builds a new stream and reads it back; asks first when that would alter the data. False, with nothing changed,
    /// after telling the user why, or when the user declines.
    bool Rebuild();

    /// The stream that was built last; the null object when none was.
    TempCosObj Take() { return std::move(m_built); }

private:
    void Adopt(TempCosObj built, STREAMPARAMS params, StreamData data);
    void NoteChange();
    bool KeepsEncodedData() const;
    STREAMPARAMS Recipe() const;
    bool AcceptsLoss(const STREAMPARAMS& recipe, const StreamData& readBack) const;

    CosObj m_original;
    TempCosObj m_built;
    STREAMPARAMS m_builtParams; ///< As they were read from Object().

    STREAMPARAMS m_params;
    StreamData m_data;
    bool m_bDataGiven = false; ///< The data is the user's, not what was read from Object().
    bool m_bMarkAdded = false; ///< The user's data came without the mark that it has now.
    bool m_bChanged = false;
    bool m_bStreamCurrent = true;
};

/// The decoded data, of which an image's is never Unicode. A host error is shown in an alert.
StreamData DecodeStream(CosObj stream);
