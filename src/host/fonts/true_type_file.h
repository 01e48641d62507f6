#pragma once

#include <QByteArray>

#include <map>

namespace host {

/// A TrueType file with these tables, by tag. A whole "head" table must be among them.
QByteArray JoinTrueTypeTables(std::map<quint32, QByteArray> tables);

} // namespace host
