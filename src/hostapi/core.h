// The Core table: errors, atoms, callbacks and the way to every other table.
#pragma once

#include "hostapi/operation.h"

/// A text that the host keeps once, for good. None and Invalid are never issued.
enum class Atom : std::uint32_t { None = 0, Invalid = 0xFFFF };

enum class ExtensionId : std::uint32_t { None = 0 };

enum class ErrorCode : std::uint32_t {
    None = 0,
    General = 0x40000001,
    NoMemory = 0x40000002,
    BadParameter = 0x40000003,
    UnboundOperation = 0x40000004,
    FileError = 0x40000005,
    TooLarge = 0x40000006,
    DuplicateFont = 0x40000010,
    DamagedDocument = 0x20010001,
    DamagedStream = 0x20010002,
    StaleHandle = 0x20010003,
    WrongType = 0x20010004,
    CannotEncode = 0x20010005,
    NoStringBytes = 0x20010013,
};

/// Marks the place that a raise returns to. Frames nest, and the newest one gets the raise.
struct ExceptionFrame {
    void (*restore)(ExceptionFrame&) = nullptr; ///< Must not return: it throws.
    ExceptionFrame* outer = nullptr; ///< The host's to set.
};

namespace Core {

/// A raise calls the newest frame's restore routine.
inline constexpr Operation<void(ExceptionFrame&, void (*restore)(ExceptionFrame&))> PushFrame{Table::Core, 2};
/// Never raises. A raise does not pop its frame; the frame's owner does.
inline constexpr Operation<void()> PopFrame{Table::Core, 3};
inline constexpr Operation<ErrorCode()> LastError{Table::Core, 4};

inline constexpr Operation<Atom(std::string_view)> AtomFromString{Table::Core, 5};
/// Valid for good and followed by a zero byte. Empty for None and Invalid.
inline constexpr Operation<std::string_view(Atom)> AtomText{Table::Core, 7};

/// Raises unless the extension is one that the host has loaded.
inline constexpr Operation<AnyProc(ExtensionId, AnyProc)> CreateCallback{Table::Core, 8};
/// Null when the table is not offered at that version.
inline constexpr Operation<const FunctionTable*(Atom name, TableVersion)> FindTable{Table::Core, 10};
/// The value of a key such as "Product"; empty for an unknown key.
inline constexpr Operation<std::string_view(Atom key)> Configuration{Table::Core, 11};

} // namespace Core
