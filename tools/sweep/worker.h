#pragma once

#include <QString>

/// Takes the file through every stage, and reports as it goes. It writes to the file.
void SweepFile(const QString& path);
