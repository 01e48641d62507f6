// The forms in which a stream's data is written to a file. Each function answers false when it has not written all.
#pragma once

#include "hostapi/cos.h"
#include "plugin/editors/stream/color_mask.h"

class QImage;
class QIODevice;

bool WriteBytes(QIODevice& file, std::string_view bytes);

/// A host error is shown in an alert.
bool CopyStreamBytes(QIODevice& file, CosObj stream, StreamMode mode);

struct HexStringLayout {
    bool formatted = false; ///< In lines, and in groups of eight bytes.
    bool addresses = false; ///< Only when formatted.
    int bytesPerLine = 16;
};

bool WriteHexString(QIODevice& file, std::string_view bytes, const HexStringLayout& layout);

/// A script that defines `oIconData`, from which the pixels are read as AARRGGBB.
bool WriteJavaScriptIcon(QIODevice& file, const QImage& image, const ColorMask& mask);
