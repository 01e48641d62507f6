// The AcroSupport table: memory, error texts, fixed-point arithmetic, paths, files and read streams.
//
// The text of a path is the system's own byte form of the file name (QFile::encodeName), so no name
// is ever narrowed. Operations that free, release or close never raise and accept null.
#pragma once

#include "hostapi/core.h"
#include "hostapi/geometry.h"

using FileSystemRef = Opaque<struct FileSystemTag>*;
using PathRef = Opaque<struct PathTag>*;
using PlatformPathRef = Opaque<struct PlatformPathTag>*;
using FileRef = Opaque<struct FileTag>*;
using StreamRef = Opaque<struct StreamTag>*;

/// The size of the buffer that holds any error text with its closing zero.
inline constexpr std::size_t kErrorTextSize = 256;

/// The name of the one kind of path text, for the operations that ask for a kind.
inline constexpr std::string_view kPathTextKind = "Cstring";

namespace AcroSupport {

inline constexpr Operation<void(void*)> Free{Table::AcroSupport, 3};

/// Writes the text, cut to fit and closed by a zero, in the host's encoding. For the code raised last
/// it tells the particulars of that raise.
inline constexpr Operation<void(ErrorCode, std::span<char> buffer)> ErrorText{Table::AcroSupport, 4};

inline constexpr Operation<TableVersion(const FunctionTable*)> VersionOfTable{Table::AcroSupport, 103};
/// Puts a callback in place of an operation, for every caller, the host included.
inline constexpr Operation<void(const FunctionTable*, Selector, AnyProc replacement, ExtensionId)> ReplaceEntry{
    Table::AcroSupport, 81};
/// The procedure that the replacement displaced.
inline constexpr Operation<AnyProc(const FunctionTable*, Selector, AnyProc replacement)> ReplacedEntry{
    Table::AcroSupport, 11};

// Arithmetic rounds to the nearest value and saturates; none of it raises.

inline constexpr Operation<Fixed(Fixed, Fixed)> FixedMultiply{Table::AcroSupport, 12};
/// Division by zero gives the limit that has the dividend's sign, and zero for a dividend of zero.
inline constexpr Operation<Fixed(Fixed dividend, Fixed divisor)> FixedDivide{Table::AcroSupport, 13};
/// Reads the decimal number that the text starts with; zero when there is none.
inline constexpr Operation<Fixed(std::string_view)> FixedFromText{Table::AcroSupport, 15};
/// The matrix that applies inner first, then outer.
inline constexpr Operation<FixedMatrix(const FixedMatrix& outer, const FixedMatrix& inner)> ConcatMatrices{
    Table::AcroSupport, 16};
/// The bounds of the transformed rectangle, top being the larger value.
inline constexpr Operation<FixedRect(const FixedMatrix&, const FixedRect&)> TransformRect{Table::AcroSupport, 19};
inline constexpr Operation<double(Fixed)> FixedToFloat{Table::AcroSupport, 110};
inline constexpr Operation<Fixed(double)> FloatToFixed{Table::AcroSupport, 111};

// Wherever a file system is asked for, null stands for the default one. The caller releases every path.

inline constexpr Operation<FileSystemRef()> DefaultFileSystem{Table::AcroSupport, 21};
inline constexpr Operation<PathRef(FileSystemRef, Atom kind, std::string_view text)> PathFromText{Table::AcroSupport,
                                                                                                  52};
inline constexpr Operation<void(PathRef)> ReleasePath{Table::AcroSupport, 25};
/// The temporary folder.
inline constexpr Operation<PathRef(FileSystemRef)> TemporaryPath{Table::AcroSupport, 65};
/// The whole path as a text closed by a zero, which the caller frees.
inline constexpr Operation<char*(FileSystemRef, PathRef)> DisplayText{Table::AcroSupport, 75};
inline constexpr Operation<PlatformPathRef(FileSystemRef, PathRef, Atom kind)> AcquirePlatformPath{Table::AcroSupport,
                                                                                                   90};
inline constexpr Operation<void(PlatformPathRef)> ReleasePlatformPath{Table::AcroSupport, 91};
/// Valid until the platform path is released.
inline constexpr Operation<std::string_view(PlatformPathRef)> PlatformPathText{Table::AcroSupport, 92};

/// Opens a file for reading. The error names the file and the reason.
inline constexpr Operation<FileRef(FileSystemRef, PathRef)> OpenFile{Table::AcroSupport, 26};
inline constexpr Operation<void(FileRef)> CloseFile{Table::AcroSupport, 29};
inline constexpr Operation<PathRef(FileRef)> AcquirePathOfFile{Table::AcroSupport, 37};
inline constexpr Operation<FileSystemRef(FileRef)> FileSystemOfFile{Table::AcroSupport, 38};

/// Reads an open file, which must outlive the stream.
inline constexpr Operation<StreamRef(FileRef)> OpenFileStream{Table::AcroSupport, 40};
/// Reads bytes, which must outlive the stream.
inline constexpr Operation<StreamRef(std::string_view bytes)> OpenMemoryStream{Table::AcroSupport, 41};
/// Fills the buffer and answers the count, which is short only at the end of the data.
inline constexpr Operation<std::size_t(StreamRef, std::span<char> buffer)> ReadStream{Table::AcroSupport, 43};
inline constexpr Operation<void(StreamRef)> CloseStream{Table::AcroSupport, 45};

} // namespace AcroSupport
