// Building and reading small COS values. Host errors go to the caller's frame unless a comment says otherwise.
#pragma once

#include "hostapi/as_extra.h"
#include "hostapi/cos.h"

#include <QByteArray>
#include <QString>

class QImage;

/// [left bottom right top]
CosObj NewRectArray(CosDoc doc, Placement placement, const FixedRect& rect);
CosObj NewMatrixArray(CosDoc doc, Placement placement, const FixedMatrix& matrix);
CosObj NewIdentityMatrix(CosDoc doc);

/// A page's own entry, or that of the nearest node above it in the page tree; the null object when none has it.
CosObj InheritedPageEntry(CosObj page, std::string_view key);
/// The page's /MediaBox, else what readers take a page for that has none: a new direct US Letter box.
CosObj PageBoxOf(CosObj page, CosDoc doc);

/// Empty for anything but a name.
QByteArray GetNameString(CosObj name);
/// Raises for anything but a string.
QByteArray GetStringValue(CosObj string);

/// What a text in UTF-16BE starts with.
inline constexpr std::string_view kUnicodeMark = "\xFE\xFF";

struct CosStringText {
    QString text;
    bool isUnicode = false;
    // Only a Unicode string has these.
    CountryCode country = 0;
    LanguageCode language = 0;
    Script script = Script::Roman;
};

/// Reads a PDF text string. The text is "Not a String" for any other object, and "NULL" after a host error, which
/// is shown in an alert.
CosStringText GetCosStringText(CosObj string);

// Entries of a dictionary or a stream: 0 or empty when absent or of another type, and after a host error, which is
// shown in an alert.

int GetDictInt(CosObj dict, std::string_view key);
QString GetDictName(CosObj dict, std::string_view key);

/// No more of a stream's decoded data is ever held: a few kilobytes can decode to gigabytes.
inline constexpr qsizetype kMaxStreamBytes = qsizetype{256} * 1024 * 1024;

enum class DataState { Whole, Cut, Unreadable };

/// Appends the decoded data until the output has reached the limit; the answer is Whole or Cut. Damaged data
/// raises, and leaves what had been read in the output.
DataState ReadStreamData(CosObj stream, QByteArray& output, qsizetype limit = kMaxStreamBytes);

/// A new form that paints the image at one unit to the sample, which the caller destroys. The null object when the
/// image has no usable size.
CosObj WrapImageInForm(CosObj image);

/// As a BMP file of 24 bits a pixel. Tells of a failure by its result alone, and then leaves an existing file as it
/// was.
bool SaveBitmapFile(const QImage& image, const QString& path);
