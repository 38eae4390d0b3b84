#pragma once

// Range-checked reads of the project state shared by this module's plain routines.

#include "shell/Declare.hpp"

#include <algorithm>
#include <cstddef>

namespace vestral::runs::zugriff {

// Element i of a per-substance or per-reaction field; the default value outside its size.
template <typename V>
auto wert(const V& v, int i) -> typename V::value_type {
    return i >= 0 && static_cast<std::size_t>(i) < v.size() ? v[static_cast<std::size_t>(i)]
                                                            : typename V::value_type{};
}

// The substance forms its own pure solid or liquid phase.
inline bool reinphase(const projekt::Komponenten& komponenten, int i) {
    return komponenten.Stoffe.oderLeer(i).ReinphaseS || komponenten.Stoffe.oderLeer(i).ReinphaseL;
}

// Number of substances, within the field sizes.
inline int n(const projekt::Komponenten& komponenten) {
    return std::clamp<int>(komponenten.AnzahlStoffe, 0, projekt::kMaxStoffe);
}

}  // namespace vestral::runs::zugriff
