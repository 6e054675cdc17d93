#pragma once
#include <string>

#include "pc/bitmap.h"

namespace lantern::ratios {

// Lit pixels after our side of the case has done its work once on a fresh screen (for
// the flood, the pixels it lit; for getImage, the set bits of the saved image).
long ourLitPixels(const std::string& caseName);
// The picture the image and flood cases start from.
Bitmap boxGridPicture();

}  // namespace lantern::ratios
