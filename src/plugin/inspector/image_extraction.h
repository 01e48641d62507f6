#pragma once

struct CContentHit;

/// Asks for a file and saves the hit image or form in it: drawn as a bitmap, or a JPEG image as it is stored.
/// False when that fails, or the hit is no XObject; true also when the user cancels.
bool ExtractHitImage(const CContentHit& hit);
