#pragma once

// The property graphs of the substance data editor: which kind a graph button draws and whether
// the boxes, as they stand, hold a set to draw.

#include <array>
#include <optional>
#include <string>

namespace vestral::editor {

inline constexpr int kGrafikCpPolynom = 101;
inline constexpr int kGrafikCpBeide = 103;
inline constexpr int kGrafikRhoL = 106;
inline constexpr int kGrafikRhoS = 107;
inline constexpr int kGrafikHLV = 108;
inline constexpr int kGrafikDampfdruck = 109;

// Why graph kind `art` (101..109) cannot be drawn from the boxes `pp`, nullopt when it can.
// `dampfdruckDa`: the substance's chosen vapour-pressure equation has a usable set (kind 109).
std::optional<std::string> GrafikVerweigert(int art, const std::array<std::string, 107>& pp, bool dampfdruckDa);

}  // namespace vestral::editor
