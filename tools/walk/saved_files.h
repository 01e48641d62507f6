#pragma once

#include <QStringList>

/// What qpdf finds wrong with a saved file that its saving is to blame for; empty when nothing.
///
/// The walk's user edits any object, so `qpdf --check` may find a page tree of the wrong shape, or content that
/// does not parse: that is the user's doing. The file then has to pass a reading of each of its objects that asks
/// nothing of their meaning, and what `--check` says has to be of that sort.
QStringList SavingFaults(const QString& path);
