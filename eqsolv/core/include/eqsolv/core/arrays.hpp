#pragma once

// Fixed-size arrays of the solver run state, indexed from 1 as in the run files.
// Per-component and per-reaction vectors hold 21 places; square arrays are 21 x 21,
// column-major with a leading dimension of 21.

#include <array>
#include <cassert>
#include <cstddef>

namespace vestral::eqsolv {

inline constexpr int kMaxKomp = 21; // components and reactions of a run
inline constexpr int kLd = 21;      // leading dimension of every square array

template <class T, int Size>
struct Arr1 {
    std::array<T, Size> a{};

    T& operator()(int i) {
        assert(i >= 1 && i <= Size);
        return a[static_cast<std::size_t>(i - 1)];
    }
    const T& operator()(int i) const {
        assert(i >= 1 && i <= Size);
        return a[static_cast<std::size_t>(i - 1)];
    }
    T* data() { return a.data(); }
    const T* data() const { return a.data(); }
    void fill(const T& v) { a.fill(v); }
    bool operator==(const Arr1&) const = default;
};

using Vec21 = Arr1<double, kMaxKomp>;
using IVec21 = Arr1<int, kMaxKomp>;

// 21 x 21 doubles, element (i, j) at (i - 1) + 21 (j - 1).
struct Mat21 {
    std::array<double, kLd * kLd> a{};

    double& operator()(int i, int j) {
        assert(i >= 1 && i <= kLd && j >= 1 && j <= kLd);
        return a[static_cast<std::size_t>((i - 1) + kLd * (j - 1))];
    }
    double operator()(int i, int j) const {
        assert(i >= 1 && i <= kLd && j >= 1 && j <= kLd);
        return a[static_cast<std::size_t>((i - 1) + kLd * (j - 1))];
    }
    double* data() { return a.data(); }
    const double* data() const { return a.data(); }
    void fill(double v) { a.fill(v); }
    bool operator==(const Mat21&) const = default;
};

} // namespace vestral::eqsolv
