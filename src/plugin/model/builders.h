// Build the object that a record describes. None of these puts it into a container.
#pragma once

#include "plugin/model/stream_params.h"

/// None when a stream cannot be built or a referenced object does not exist, after saying so.
/// Other host errors pass through.
std::optional<CosObj> CreateCosObject(CosDoc doc, const STREAMPARAMS& params);

/// A new indirect stream, which refers to the same indirect objects as m_streamDict. None after a message
/// that says what failed; it never raises.
std::optional<CosObj> CreateStreamObject(CosDoc doc, const STREAMPARAMS& params);

CosObj NewCosString(CosDoc doc, const STREAMPARAMS& params);

/// How text that is not Unicode becomes bytes: each the way back from how it is shown.
enum class NarrowEncoding {
    PdfDoc, ///< For strings.
    Host, ///< For stream data and names.
};

/// The bytes of m_strText, as m_bHex and m_bUnicode tell. A character that the encoding lacks becomes '?'.
QByteArray MakeStringBytes(const STREAMPARAMS& params, NarrowEncoding encoding);

/// Whether the text comes back unchanged from its bytes.
bool CanEncode(const QString& text, NarrowEncoding encoding);
