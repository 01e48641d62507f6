#pragma once

#include <QStringView>

class PrintJob;
class QFont;

/// Prints all of a text whose lines end with LF, within margins of an inch, on numbered pages. Long lines wrap.
void PrintPlainText(PrintJob& job, const QString& header, QStringView text, const QFont& font);
