// Names for the codes that a Unicode string carries.
#pragma once

#include "hostapi/as_extra.h"

#include <QString>

QString CountryName(CountryCode code);
QString LanguageName(LanguageCode code);
QString ScriptName(Script script);
