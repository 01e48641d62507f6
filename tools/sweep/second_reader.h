// qpdf, held to a share of time and memory: a hostile file can exhaust either.
#pragma once

#include "support/external_tools.h"

#include <QString>

/// Spare shares for a file that qpdf has passed before, which cannot be hostile then.
inline constexpr int kQpdfSpareShares = 4;

/// Fails the file when qpdf is not installed.
ToolResult RunQpdf(const QStringList& arguments, int shares);

/// Whether `qpdf --check` gets through the file with neither errors nor warnings, and with time and memory to spare.
bool QpdfPassesSoon(const QString& path);

/// Fails the file unless qpdf has neither errors nor warnings.
void CheckWithQpdf(const QString& path);
