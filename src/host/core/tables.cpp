#include "host/core/tables.h"

#include <algorithm>

namespace host {
namespace {

/// Plug-ins keep a view of the words, so there is room for every selector from the start.
constexpr std::size_t kWordsPerTable = 1024;

Tables::Offer DefaultOffer(Table table)
{
    switch (table) {
    case Table::Core:
    case Table::Win: return {0x50000, 0x50000};
    case Table::AcroSupport: return {0x60000, 0x80000};
    case Table::PDSysFont: return {0x40000, 0x40000};
    case Table::Forms: return {0x10002, 0x10002};
    default: return {0x60000, 0x60000};
    }
}

[[noreturn]] void RaiseUnbound(Table table, Selector selector)
{
    Raise(Error(ErrorCode::UnboundOperation, QString("This viewer does not offer operation %1 of the table %2.")
                                                 .arg(selector)
                                                 .arg(TableName(table).data())));
}

} // namespace

Tables::Tables()
{
    for (std::size_t index = 0; index < m_tables.size(); ++index) {
        ServedTable& served = m_tables[index];
        served.words.resize(kWordsPerTable);
        served.table = {served.words, &RaiseUnbound};
        served.offer = DefaultOffer(static_cast<Table>(index));
    }
}

void Tables::SetOffer(Table table, std::optional<Offer> offer)
{
    m_tables[static_cast<std::size_t>(table)].offer = offer;
}

const FunctionTable* Tables::Find(std::string_view name, TableVersion version) const
{
    const auto* const found = std::ranges::find(kTableNames, name);
    if (found == kTableNames.end())
        return nullptr;
    const ServedTable& served = m_tables[found - kTableNames.begin()];
    const bool offered = served.offer && served.offer->oldest <= version && version <= served.offer->newest;
    return offered ? &served.table : nullptr;
}

TableVersion Tables::VersionOf(const FunctionTable* table) const
{
    const std::optional<Offer>& offer = m_tables[IndexOf(table)].offer;
    return offer && offer->tellsVersion ? offer->newest : kUnknownTableVersion;
}

void Tables::Replace(const FunctionTable* table, Selector selector, AnyProc replacement)
{
    ServedTable& served = m_tables[IndexOf(table)];
    if (selector >= served.words.size() || served.words[selector] == nullptr || replacement == nullptr)
        throw ErrorOfCode(ErrorCode::BadParameter);
    served.replacements.push_back({selector, replacement, served.words[selector]});
    served.words[selector] = replacement;
}

AnyProc Tables::Replaced(const FunctionTable* table, Selector selector, AnyProc replacement) const
{
    for (const Replacement& made : m_tables[IndexOf(table)].replacements) {
        if (made.selector == selector && made.replacement == replacement)
            return made.replaced;
    }
    throw ErrorOfCode(ErrorCode::BadParameter);
}

std::size_t Tables::IndexOf(const FunctionTable* table) const
{
    const auto* const found = std::ranges::find(m_tables, table, [](const ServedTable& each) { return &each.table; });
    if (found == m_tables.end())
        throw ErrorOfCode(ErrorCode::BadParameter);
    return found - m_tables.begin();
}

void Tables::SetWord(Table table, Selector selector, AnyProc proc)
{
    AnyProc& word = m_tables[static_cast<std::size_t>(table)].words.at(selector);
    Q_ASSERT_X(word == nullptr, "Tables::Bind", "two operations share a selector");
    word = proc;
}

} // namespace host
