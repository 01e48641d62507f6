// `qpdf --check`, held to a share of time and memory: a hostile file can exhaust either.
#pragma once

#include <QString>

/// Whether qpdf gets through the file with neither errors nor warnings, and with time and memory to spare.
bool QpdfPassesSoon(const QString& path);

/// Fails the file unless qpdf has neither errors nor warnings.
void CheckWithQpdf(const QString& path);
