#pragma once

// Design sizes are given in twips (1/1440 inch); 15 twips make one pixel at 96 dpi.

namespace vestral::platform {

inline constexpr int kTwips = 15;  // twips per pixel at 96 dpi
constexpr int px(int twips) { return twips / kTwips; }

}  // namespace vestral::platform
