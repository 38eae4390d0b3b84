#pragma once

// Bounds-checked access to the project's per-substance lists (index 1..N, 0 unused).

#include "shell/Platz.hpp"

#include <cstddef>

namespace vestral::databank::detail {

using shell::platz;

template <class V>
bool imBereich(const V& v, int i) {
    return i >= 0 && platz(i) < v.size();
}

// A value counts as present above 1E-6.
inline bool da(float x) { return x > 1e-6f; }

}  // namespace vestral::databank::detail
