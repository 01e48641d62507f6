// Where the preferences are kept between runs. Failures are not reported: a value that cannot be read
// takes its default, and one that cannot be written is lost.
#pragma once

#include "plugin/prefs/warning_table.h"

/// Sets every global of preferences.h, and the warnings' switches.
void ReadProfile(WarningTable& warnings);

void WriteProfile(const WarningTable& warnings);
