// Reading the dictionaries that content refers to. Damaged entries give defaults; nothing here throws.
#pragma once

#include "host/content/geometry.h"
#include "host/pdf/entries.h"
#include "hostapi/pdf_edit.h"

namespace host {

/// Empty for anything but an array of four.
Bounds BoundsOf(pdf_obj* rectangle);

Atom FamilyOfColorSpace(pdf_obj* colorSpace);
/// 0 when it cannot be told. The families that have no parameters need no object.
int ComponentsOfColorSpace(Atom family, pdf_obj* colorSpace);

/// The colour space is the image's, or the resource that an inline image names.
ImageAttributes AttributesOfImage(pdf_obj* image, pdf_obj* colorSpace);

} // namespace host
