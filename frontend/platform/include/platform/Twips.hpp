#pragma once

// Design sizes are given in twips (1/1440 inch); 15 twips make one pixel at 96 dpi.

namespace vestral::platform {

inline constexpr int kTwipsJePixel = 15;
constexpr int px(int twips) { return twips / kTwipsJePixel; }

}  // namespace vestral::platform
