#pragma once

#include "hostapi/as_extra.h"
#include "plugin/model/filters.h"
#include "plugin/util/color_space.h"

#include <QByteArray>

#include <optional>

/// In the order of the create dialog's type list.
enum class ObjectKind : int { Null, Integer, Fixed, Boolean, Name, String, Dict, Array, Stream, Reference };

enum DataSource : int {
    SOURCE_LOCAL, ///< The data is in the record.
    SOURCE_FILE, ///< It is read from m_strPath when the stream is built.
    SOURCE_EXTERNAL, ///< The stream refers to m_strPath and holds none.
};

/// Describes an object of any kind that is to be built (see builders.h); only a stream uses all of it.
struct STREAMPARAMS {
    ObjectKind m_nType = ObjectKind::Null;
    bool m_bIndirect = true;
    QString m_strKey; ///< Of the new entry; "[n]" for an array's element.
    std::int32_t m_nIndex = 0; ///< Of the new element.

    QString m_strText; ///< A fixed number as typed, a name, or the text of a string or a stream.
    std::int32_t m_nValue = 0; ///< An integer, the size of a container, or the number of an object.
    bool m_bValue = false;
    bool m_bHex = false; ///< m_strText is a hexadecimal dump.
    bool m_bUnicode = false; ///< The bytes made of m_strText are UTF-16BE and start with its mark.
    CountryCode m_nCountry = 0;
    LanguageCode m_nLanguage = 0;

    /// When given, the stream's data in place of m_strText, exactly as it is: no mark is added.
    std::optional<QByteArray> m_data;
    QString m_strType;
    QString m_strSubtype;
    DataSource m_nSource = SOURCE_LOCAL;
    bool m_bSourceDecoded = true; ///< The data is still to be encoded with the filters.
    bool m_bEncodeGiven = false; ///< m_encode is the user's choice rather than the defaults.
    QString m_strPath;

    int m_nFilters = 0; ///< Never above kMaxFilters.
    /// The stream that was read has more filters than the slots hold, so it cannot be built again.
    bool m_bTooManyFilters = false;
    FilterSlots m_decode;
    FilterSlots m_encode; ///< The same filters, with the parameters for encoding the source.

    /// The dictionary whose other entries the new stream gets, or the null object. It is never changed.
    CosObj m_streamDict;

    bool m_bImage = false;
    bool m_bForm = false; ///< A form or a pattern.
    std::int32_t m_nWidth = 0;
    std::int32_t m_nHeight = 0;
    ColorFamily m_nColorSpace = ColorFamily::Other;
    std::int32_t m_nBitsPerComponent = 0;
};

/// What it takes to build the stream again, all but its data. The record stays good when the stream is
/// destroyed. A host error is shown in an alert, and there is no record.
std::optional<STREAMPARAMS> GetStreamParams(CosObj stream);

/// The path of the file specification under /F, which may be empty. None when the data is not external.
std::optional<QString> ExternalFileOf(CosObj streamDict);

/// The source-encoding slot for the filter of a decode slot; DCTDecode gets the record's image facts.
FILTERSLOT SeedEncodeSlot(const FILTERSLOT& decode, const STREAMPARAMS& params);

/// What an editor shows in place of the data of a source that is not local.
QString DataSourceText(const STREAMPARAMS& params);
