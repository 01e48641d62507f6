#pragma once

#include "plugin/prefs/warning_table.h"

#include <QString>

/// The string table's entry; empty for IDS_NONE.
QString WarningText(StringId id);
