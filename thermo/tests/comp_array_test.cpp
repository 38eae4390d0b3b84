// Component arrays: the 1-based accessors address the places the 0-based code and the LU
// routines (through data()) expect.

#include <gtest/gtest.h>

#include <numeric>

#include "thermo/comp_array.hpp"

namespace {

using namespace vestral::thermo;

TEST(CompArrays, VectorAccessorsAgree) {
    CompArray v{};
    std::iota(v.begin(), v.end(), 1.0); // v[k] = k + 1
    for (int i = 1; i <= kMaxComp; ++i) {
        EXPECT_EQ(v(i), static_cast<double>(i));
        EXPECT_EQ(&v(i), &v[static_cast<std::size_t>(i - 1)]);
        EXPECT_EQ(&v(i), v.data() + (i - 1));
    }
    CompIntArray n{};
    n(21) = 7;
    EXPECT_EQ(n[20], 7);
    CompArray w = v;
    EXPECT_EQ(w, v);
    w(3) = 0.0;
    EXPECT_NE(w, v);
}

// Element (i, j) at (i - 1) + 21 (j - 1): a column is contiguous.
TEST(CompArrays, MatrixIsColumnMajorWithLeadingDimension21) {
    CompMatrix m{};
    m(2, 1) = 1.0;
    m(1, 2) = 2.0;
    m(21, 21) = 3.0;
    EXPECT_EQ(m.data()[1], 1.0);
    EXPECT_EQ(m.data()[21], 2.0);
    EXPECT_EQ(m.data()[21 * 21 - 1], 3.0);
    EXPECT_EQ(std::accumulate(m.begin(), m.end(), 0.0), 6.0);
    m.fill(0.5);
    EXPECT_EQ(m(7, 13), 0.5);
}

} // namespace
