// How a plug-in calls its host: numbered operations in named function tables.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>

enum class Table : std::uint8_t {
    Core,
    AcroSupport,
    Cos,
    PDModel,
    AcroView,
    PDFEditRead,
    PDFEditWrite,
    PagePDEContent,
    PDSysFont,
    ASExtra,
    PDSRead,
    PDSWrite,
    Win,
    Forms,
};

/// The names under which the tables are asked for, in the order of Table.
inline constexpr auto kTableNames =
    std::to_array<std::string_view>({"Core", "AcroSupport", "Cos", "PDModel", "AcroView", "PDFEditRead", "PDFEditWrite",
                                     "PagePDEContent", "PDSysFont", "ASExtra", "PDSRead", "PDSWrite", "Win", "Forms"});

constexpr std::string_view TableName(Table table)
{
    return kTableNames[static_cast<std::size_t>(table)];
}

/// Major number in the upper half, minor number in the lower.
using TableVersion = std::uint32_t;
inline constexpr TableVersion kUnknownTableVersion = 0xFFFFFFFF;

using Selector = std::uint16_t;

/// A procedure whose signature only its Operation or Callback knows.
using AnyProc = void (*)();

struct FunctionTable {
    std::span<const AnyProc> words; ///< Word N holds operation N, or null.
    void (*raiseUnbound)(Table, Selector) = nullptr; ///< Called in place of a missing word. Does not return.
};

/// The table as the calling plug-in imported it. Each plug-in defines this function for itself.
const FunctionTable& ImportedTable(Table table);

template <typename Signature>
struct Operation;

/// One operation of the host. Any of them may raise (see core.h) unless its comment says otherwise.
template <typename Result, typename... Args>
struct Operation<Result(Args...)> {
    using Proc = Result (*)(Args...);

    Table table;
    Selector selector;

    Result operator()(Args... args) const
    {
        const FunctionTable& imported = ImportedTable(table);
        if (selector >= imported.words.size() || imported.words[selector] == nullptr) [[unlikely]]
            imported.raiseUnbound(table, selector);
        return reinterpret_cast<Proc>(imported.words[selector])(args...);
    }
};

/// A plug-in's procedure that the host may keep and call later. Core::CreateCallback makes it.
template <typename Signature>
struct Callback {
    Signature* proc = nullptr;

    explicit operator bool() const { return proc != nullptr; }
    bool operator==(const Callback&) const = default;
};

/// A host object that a plug-in can only point at. The host's own class derives from it.
template <typename Tag>
class Opaque {
protected:
    Opaque() = default;
    ~Opaque() = default;
};

/// The base class of whatever a reference type such as PageRef points at.
template <typename Ref>
using Referent = std::remove_pointer_t<Ref>;
