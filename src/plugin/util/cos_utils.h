// Jobs on whole COS objects, and the entries of a form. Host errors pass through unless a comment says otherwise.
#pragma once

#include "hostapi/cos.h"

#include <QString>

#include <optional>

/// Makes the target hold the source's entries and no others. Direct values are copied; indirect objects of the
/// target's document are shared, at every depth. False, with nothing changed, when either is no dictionary or a
/// value cannot be copied. Never raises.
bool ReplaceDictContents(CosObj target, CosObj source);

/// A whole duplicate in the object's document that is indirect when the object is direct, and the other way round.
/// It refers to the same indirect objects. The null object for a null or a stream.
CosObj DuplicateWithIndirection(CosObj object);

inline constexpr std::int64_t kMaxCountedStreamLength = std::int64_t{256} << 20;

/// Decodes the stream to count its bytes; none when there are more than the limit.
std::optional<std::int64_t> GetDecodedStreamLength(CosObj stream, std::int64_t limit = kMaxCountedStreamLength);

/// An integer or a real number, saturated; none for any other object.
std::optional<Fixed> GetNumberAsFixed(CosObj object);
/// How the file spells an integer beyond 32 bits or a real beyond 16.16, which the host would saturate; empty for
/// any other number.
QString GetNumberSpelling(CosObj number);
/// An integer or a real number as the file has it, also beyond 16.16; none for any other object.
std::optional<double> GetNumberAsDouble(CosObj object);

/// The entry of a dictionary or of a stream's dictionary, if it is an integer.
std::optional<int> IntegerEntry(CosObj dictOrStream, std::string_view key);

/// With its corners as stored; none unless /BBox is four numbers.
std::optional<FixedRect> GetFormBBox(CosObj stream);
/// The identity unless /Matrix is six numbers.
FixedMatrix GetFormMatrix(CosObj stream);
/// The null object for anything but a stream that has /Resources.
CosObj GetFormResources(CosObj stream);
