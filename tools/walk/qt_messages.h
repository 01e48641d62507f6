// Qt's warnings, which tell of a control or a painter misused. The walk takes each as a fault.
#pragma once

#include <QStringList>

/// From now on, Qt's warnings and worse are kept rather than printed, all but notes of the platform's.
void KeepQtMessages();
/// Those kept since the last call.
QStringList TakeQtMessages();
