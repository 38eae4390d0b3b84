#pragma once

// Component-indexed arrays shared by the property library, PUREFN and EQSOLV.
//
// Components (and reactions) are numbered 1..kMaxComp as in the run files:
//  - `v(i)` is component i, `v[k]` the 0-based place k (so v(i) is v[i - 1]);
//  - `m(i, j)` is row i, column j of a square array, stored column by column with a leading
//    dimension of kMaxComp (element (i, j) at (i - 1) + kMaxComp (j - 1)), as the LU routines
//    expect through data().
// The bounds checks are asserts: they cost nothing in a build with NDEBUG.

#include <array>
#include <cassert>
#include <cstddef>
#include <string>

namespace vestral::thermo {

inline constexpr int kMaxComp = 21; // components (and reactions) of a run

template <class T>
struct CompVector {
    std::array<T, kMaxComp> values{};

    T& operator()(int i) {
        assert(i >= 1 && i <= kMaxComp);
        return values[static_cast<std::size_t>(i - 1)];
    }
    const T& operator()(int i) const {
        assert(i >= 1 && i <= kMaxComp);
        return values[static_cast<std::size_t>(i - 1)];
    }
    T& operator[](std::size_t k) {
        assert(k < values.size());
        return values[k];
    }
    const T& operator[](std::size_t k) const {
        assert(k < values.size());
        return values[k];
    }

    static constexpr std::size_t size() { return kMaxComp; }
    T* data() { return values.data(); }
    const T* data() const { return values.data(); }
    auto begin() { return values.begin(); }
    auto end() { return values.end(); }
    auto begin() const { return values.begin(); }
    auto end() const { return values.end(); }
    void fill(const T& v) { values.fill(v); }
    bool operator==(const CompVector&) const = default;
};

using CompArray = CompVector<double>;
using CompIntArray = CompVector<int>;
using CompTexts = CompVector<std::string>; // names, formulas, CAS numbers of the components

struct CompMatrix {
    static constexpr int kLd = kMaxComp; // leading dimension
    std::array<double, static_cast<std::size_t>(kLd * kLd)> values{};

    double& operator()(int i, int j) {
        assert(i >= 1 && i <= kLd && j >= 1 && j <= kLd);
        return values[static_cast<std::size_t>((i - 1) + kLd * (j - 1))];
    }
    double operator()(int i, int j) const {
        assert(i >= 1 && i <= kLd && j >= 1 && j <= kLd);
        return values[static_cast<std::size_t>((i - 1) + kLd * (j - 1))];
    }

    double* data() { return values.data(); }
    const double* data() const { return values.data(); }
    auto begin() { return values.begin(); }
    auto end() { return values.end(); }
    auto begin() const { return values.begin(); }
    auto end() const { return values.end(); }
    void fill(double v) { values.fill(v); }
    bool operator==(const CompMatrix&) const = default;
};

} // namespace vestral::thermo
