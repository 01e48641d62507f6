#pragma once

#include "hostapi/cos.h"

/// Asks for a form and a file, and saves the stream's data. Data that cannot be read whole is not saved at all.
void SaveStreamToFile(CosObj stream, int hexBytesPerLine);
