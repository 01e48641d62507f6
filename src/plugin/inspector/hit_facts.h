#pragma once

#include "plugin/inspector/content_hit.h"

// Each of these adds to a hit what is particular to its kind of element, the element's own object in the
// chain included.

void ReadFormFacts(CContentHit& hit, ElementRef form);
void ReadImageFacts(CContentHit& hit, ElementRef image);
void ReadShadingFacts(CContentHit& hit, ElementRef shading);
void ReadPathFacts(CContentHit& hit, ElementRef path);
void ReadRunFacts(CContentHit& hit, ElementRef text, int run);
