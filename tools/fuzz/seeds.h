#pragma once

#include <QByteArray>

#include <vector>

/// Small inputs that reach each kind of thing that the target reads, for a corpus to start from.
std::vector<QByteArray> ContentSeeds();
std::vector<QByteArray> TreeSeeds();
