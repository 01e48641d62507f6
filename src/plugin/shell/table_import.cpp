/*
 * Fills the global host tables and records with each the version it was found at.
 * ImportRequiredTables has to run first, because every later lookup goes through Core, and Search
 * needs AcroSupport to learn the version of what it found. Forms is imported separately, at one
 * version only.
 */
#include "plugin/shell/table_import.h"

#include "plugin/platform/host_tables.h"
#include "plugin/platform/host_text.h"

namespace {

struct Requirement {
    Table table;
    TableVersion version;
};

constexpr Requirement kRequirements[] = {
    {Table::AcroSupport, 0x80000}, {Table::Core, 0x50000},           {Table::Cos, 0x60000},
    {Table::PDModel, 0x60000},     {Table::PDFEditWrite, 0x60000},   {Table::PDFEditRead, 0x60000},
    {Table::PDSysFont, 0x40000},   {Table::PagePDEContent, 0x60000}, {Table::AcroView, 0x60000},
    {Table::PDSWrite, 0x60000},    {Table::PDSRead, 0x60000},        {Table::Win, 0x50000},
    {Table::ASExtra, 0x60000},
};

constexpr TableVersion kFormsVersion = 0x10002;

/// From this version of AcroSupport on, a table can be asked for its own version.
constexpr TableVersion kVersionQuerySince = 0x60000;

/// The versions that hosts before that offered, newest first.
constexpr std::array<TableVersion, 7> kFixedVersions{0x50001, 0x50000, 0x40005, 0x40000, 0x20003, 0x20002, 0x20001};

const FunctionTable* Ask(Table table, TableVersion version)
{
    return Core::FindTable(AtomOf(TableName(table)), version);
}

HostTable Search(Table table, TableVersion requested)
{
    // Hosts whose AcroSupport is too old, or was not found, skip the exact request and go straight
    // to the fixed list.
    const FunctionTable* const exact = g_hftAcroSupport.version >= kVersionQuerySince ? Ask(table, requested) : nullptr;
    if (exact != nullptr) {
        if (const TableVersion version = AcroSupport::VersionOfTable(exact); version != kUnknownTableVersion)
            return {exact, version};
        // The table is there but cannot tell its version, so the newest fixed one is recorded: a
        // request for 0x60000 yields 0x50001. A request within the list's range is searched for
        // below instead.
        if (requested > kFixedVersions.front())
            return {exact, kFixedVersions.front()};
    }
    for (const TableVersion version : kFixedVersions) {
        // Nothing older than the request will do. For 0x50000, the loop tries 0x50001 and 0x50000
        // and stops at 0x40005; for 0x60000 it stops at once.
        if (version < requested)
            break;
        if (const FunctionTable* const found = Ask(table, version))
            return {found, version};
    }
    return {};
}

} // namespace

bool ImportHostTable(Table table, TableVersion requested)
{
    return (HostTableOf(table) = Search(table, requested)).version != 0;
}

bool ImportRequiredTables(const FunctionTable& startupCore)
{
    g_hftCore = {&startupCore, kHandshakeVersion};

    // This early AcroSupport serves only to ask tables for their versions, its own first.
    g_hftAcroSupport = {Ask(Table::AcroSupport, kVersionQuerySince)};
    if (g_hftAcroSupport.table != nullptr)
        g_hftAcroSupport.version = AcroSupport::VersionOfTable(g_hftAcroSupport.table);

    // AcroSupport has the first row: Search still uses the early table while looking for it, and
    // the result then replaces that table. The first row that fails ends the import.
    return std::ranges::all_of(kRequirements,
                               [](const Requirement& row) { return ImportHostTable(row.table, row.version); });
}

bool ImportFormsTable()
{
    // The version is written even when no table was found, so success is judged by the pointer.
    g_hftForms = {Ask(Table::Forms, kFormsVersion), kFormsVersion};
    return g_hftForms.table != nullptr;
}
