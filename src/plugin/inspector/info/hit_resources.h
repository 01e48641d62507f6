// The resources that a hit is drawn with: where they are listed, under which names, and which Default colour
// spaces apply. Nothing here changes the hit or its document.
#pragma once

#include "plugin/inspector/content_hit.h"

#include <QByteArray>

/// The dictionary that lists the key's category of resources for the content that draws the hit, or the null
/// object. HIT_NONE stands for the hit's own kind. A form without resources has those of what draws it, and an
/// appearance is listed in its annotation's /AP. Never raises.
CosObj GetHitResources(const CContentHit& hit, HitKind key = HIT_NONE);

// In these three, the sides choose the fill when they hold it, and 0 stands for the sides that the hit paints.

/// An image's or a shading's own, whatever the sides. One that the content gives by its family is a name.
CosObj GetHitColorSpaceObj(const CContentHit& hit, PaintSides sides = 0);
CosObj GetHitPatternObj(const CContentHit& hit, PaintSides sides = 0);
CosObj GetHitShadingObj(const CContentHit& hit, PaintSides sides = 0);

struct ResourceName {
    QByteArray name; ///< "Unknown" when the resources do not list the object; empty when it cannot be listed.
    CosObj object; ///< What the name stands for: for the colour space /Pattern, that is the pattern.
};

ResourceName GetHitResourceName(const CContentHit& hit, CosObj object, HitKind key = HIT_NONE);

/// "ResName: Im1  (ID:12)", or empty.
QString FormatResNameLine(const CContentHit& hit, CosObj object, HitKind key = HIT_NONE);

/// "DefaultRGB" for "DeviceRGB" and so on; empty for a family that has no Default colour space.
std::string_view DefaultColorSpaceKey(std::string_view family);

/// The entry of the ColorSpace resources that stands in for the device space that the colour space rests on, or
/// the null object. Where a colour space names no family, that of the hit's fill colour space counts.
CosObj ResolveDefaultColorSpace(const CContentHit& hit, CosObj resources, CosObj colorSpace, PaintSides side);

/// The Default colour space that applies to that side of the hit, or the null object.
CosObj GetHitDefaultColorSpaceObj(const CContentHit& hit, PaintSides side);
