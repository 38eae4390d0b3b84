#pragma once

// Bounds-checked access to the project's per-substance lists (index 1..N, 0 unused).

#include "shell/Platz.hpp"

#include <cstddef>
#include <type_traits>
#include <vector>

namespace vestral::databank::detail {

using shell::platz;

template <class V>
bool imBereich(const V& v, int i) {
    return i >= 0 && platz(i) < v.size();
}

// Entry i of a list, a default entry beyond its end (not for flag lists).
template <class V>
const typename V::value_type& element(const V& v, int i) {
    static_assert(!std::is_same_v<V, std::vector<bool>>);
    static const typename V::value_type leer{};
    return imBereich(v, i) ? v[platz(i)] : leer;
}

// Flag i of a list, false beyond its end.
template <class V>
bool an(const V& v, int i) {
    return imBereich(v, i) && v[platz(i)];
}

// A value counts as present above 1E-6.
inline bool da(float x) { return x > 1e-6f; }

}  // namespace vestral::databank::detail
