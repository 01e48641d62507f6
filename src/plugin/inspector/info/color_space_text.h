// Describing a colour space in an info text. Host errors pass through.
#pragma once

#include "hostapi/cos.h"

#include <QStringList>

struct ColorSpaceStyle {
    QString indent = {};
    bool omitFamily = false;
    bool skipDefault = false; ///< Leaves out the Default colour space that stands in for a device space.
    bool showNumber = true; ///< Of an indirect array.
};

/// With the spaces that it rests on. The resources are the ColorSpace dictionary, or the null object.
QString DescribeColorSpace(CosObj colorSpace, CosObj resources, const ColorSpaceStyle& style = {});
QString DescribeColorSpaceByName(std::string_view family, CosObj resources, const ColorSpaceStyle& style);

/// Those of a DeviceN space.
QStringList ColorantNames(CosObj colorSpace);

/// As the host counts them; 0 when it cannot tell.
int ComponentCountOf(CosObj colorSpace);
