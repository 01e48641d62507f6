#pragma once

#include "host/core/error.h"

#include <vector>

namespace host {

/// The function tables that the host serves.
class Tables {
public:
    /// The versions at which a table can be had.
    struct Offer {
        TableVersion oldest = 0;
        TableVersion newest = 0;
        bool tellsVersion = true;
    };

    /// Offers every table, with no operation bound.
    Tables();
    Tables(const Tables&) = delete;
    Tables& operator=(const Tables&) = delete;

    /// Does not compile unless the function has the operation's very signature.
    template <auto Function, typename Result, typename... Args>
    void Bind(const Operation<Result(Args...)>& operation)
    {
        static_assert(std::is_same_v<decltype(Function), Result (*)(Args...)>);
        SetWord(operation.table, operation.selector, reinterpret_cast<AnyProc>(&Serve<Function, Result, Args...>));
    }

    /// What the table holds now, which may be a plug-in's replacement. Call it inside Attempt.
    template <typename Signature>
    Signature* Entry(const Operation<Signature>& operation) const
    {
        return reinterpret_cast<Signature*>(Served(operation.table).words.at(operation.selector));
    }

    /// A plug-in is handed this one, whatever is offered.
    const FunctionTable& CoreTable() const { return Served(Table::Core).table; }

    void SetOffer(Table table, std::optional<Offer> offer);
    const FunctionTable* Find(std::string_view name, TableVersion version) const;
    TableVersion VersionOf(const FunctionTable* table) const;

    void Replace(const FunctionTable* table, Selector selector, AnyProc replacement);
    AnyProc Replaced(const FunctionTable* table, Selector selector, AnyProc replacement) const;

private:
    struct Replacement {
        Selector selector;
        AnyProc replacement;
        AnyProc replaced;
    };

    struct ServedTable {
        FunctionTable table;
        std::vector<AnyProc> words;
        std::optional<Offer> offer;
        std::vector<Replacement> replacements;
    };

    template <auto Function, typename Result, typename... Args>
    static Result Serve(Args... args)
    {
        try {
            return Function(args...);
        } catch (const Error& error) {
            Raise(error);
        } catch (const std::bad_alloc&) {
            Raise(ErrorOfCode(ErrorCode::NoMemory));
        }
    }

    const ServedTable& Served(Table table) const { return m_tables[static_cast<std::size_t>(table)]; }
    std::size_t IndexOf(const FunctionTable* table) const;
    void SetWord(Table table, Selector selector, AnyProc proc);

    std::array<ServedTable, kTableNames.size()> m_tables;
};

} // namespace host
