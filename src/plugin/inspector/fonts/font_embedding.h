// Putting a system font's program into a document, and taking a font's program out. Both talk to the user before
// and after, and answer whether they changed the font. A refusal or a failure changes nothing.
#pragma once

#include "hostapi/cos.h"

struct CContentHit;

/// The font dictionary stays the same object, so all text in that font gets the program.
bool EmbedHitFont(const CContentHit& hit);

/// The page is the one to draw anew.
bool RemoveFontEmbedding(CosObj font, int pageIndex);
