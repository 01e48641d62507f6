/*
 * Finds the global that holds a host function table by using the Table value as an index into an
 * array. ImportedTable dereferences the stored pointer, so that table must have been set before.
 */
#include "plugin/platform/host_tables.h"

namespace {

/// In the order of Table.
constexpr std::array<HostTable*, kTableNames.size()> kHostTables{
    &g_hftCore,         &g_hftAcroSupport,    &g_hftCos,       &g_hftPDModel, &g_hftAcroView, &g_hftPDFEditRead,
    &g_hftPDFEditWrite, &g_hftPagePDEContent, &g_hftPDSysFont, &g_hftASExtra, &g_hftPDSRead,  &g_hftPDSWrite,
    &g_hftWin,          &g_hftForms};

} // namespace

HostTable& HostTableOf(Table table)
{
    return *kHostTables[static_cast<std::size_t>(table)];
}

const FunctionTable& ImportedTable(Table table)
{
    return *HostTableOf(table).table;
}
