#pragma once

#include "hostapi/handshake.h"

/// Asks the host for a table at the requested version, or at a known one that can stand in for it.
/// The table's global is written either way.
bool ImportHostTable(Table table, TableVersion requested);

/// Imports every table but Forms; false when one cannot be had.
bool ImportRequiredTables(const FunctionTable& startupCore);

/// Forms is only to be had once every plug-in has exported its tables.
bool ImportFormsTable();
