// The record tables of the run files: counts against the line counts the file descriptions
// give, the order of the repeated records, and the labels of the labelled layout.

#include "common/run_file_layout.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vestral::runfile {
namespace {

// Collects the records a walk visits for given sizes and conditions.
struct Collector {
    Collector(int n_, int r_, bool wilson_ = false, bool size_ = false, bool block_ = false)
        : n(n_), r(r_), wilson(wilson_), size(size_), block(block_) {}
    int n, r;
    bool wilson, size, block;
    std::vector<std::string> names;
    std::vector<std::string> labels;

    int components() const { return n; }
    int reactions() const { return r; }
    bool present(When w) const {
        return w == When::WilsonVolumes ? wilson : w == When::SizeParameters ? size : block;
    }
    bool visit(const Record& rec, const Index& at) {
        names.push_back(indexedName(rec, at));
        labels.push_back(listingLabel(rec, at, "oS"));
        return true;
    }
};

TEST(RunFileLayout, PureRunFileHasTwelvePlusFourNPlusNRLines) {
    // 12 + 4 N + N R: two substances and one reaction 22 lines, twelve and twelve 204.
    for (auto [n, r, lines] : {std::tuple{2, 1, 22}, {12, 12, 204}, {3, 0, 24}}) {
        Collector c{n, r};
        ASSERT_TRUE(walk(kPureRunFile, c));
        EXPECT_EQ(static_cast<int>(c.names.size()), lines) << n << " " << r;
    }
}

TEST(RunFileLayout, SolverRunFileLineCount) {
    // 31 + 12 N + 2 R + N R, plus N for the Wilson volumes, plus 21 N (N - 1) / 2 with the pair
    // block; the size parameters add 2 N + 1.
    struct Row {
        int n, r;
        bool wilson, size, block;
        int lines;
    };
    const Row rows[] = {
        {2, 1, false, false, false, 31 + 24 + 2 + 2},
        {3, 1, true, false, true, 31 + 36 + 2 + 3 + 3 + 63},
        {12, 12, false, false, true, 31 + 144 + 24 + 144 + 21 * 66},
        {2, 2, false, true, false, 31 + 24 + 4 + 4 + 5},
    };
    for (const Row& row : rows) {
        Collector c{row.n, row.r, row.wilson, row.size, row.block};
        ASSERT_TRUE(walk(kSolverRunFile, c));
        EXPECT_EQ(static_cast<int>(c.names.size()), row.lines) << row.n << " " << row.r;
    }
}

TEST(RunFileLayout, RepeatedRecordsComeInFileOrder) {
    Collector c{3, 2, false, false, true};
    walk(kSolverRunFile, c);
    const auto at = [&](const std::string& name) {
        for (std::size_t k = 0; k < c.names.size(); ++k)
            if (c.names[k] == name) return static_cast<int>(k);
        return -1;
    };
    // The matrix: reaction j outside, component i inside.
    EXPECT_EQ(at("RNY(3,1)") + 1, at("RNY(1,2)"));
    // Pairs (1,2), (1,3), (2,3), each a separator and then k = 1, 3, .., 9 for (i,j), (j,i).
    const int first = at("AL_TRENNZEILE");
    ASSERT_GT(first, 0);
    const std::vector<std::string> pair12 = {"AL_TRENNZEILE", "AL(1,1,2)", "AL(2,1,2)", "AL(1,2,1)", "AL(2,2,1)",
                                             "AL(3,1,2)"};
    for (std::size_t k = 0; k < pair12.size(); ++k) EXPECT_EQ(c.names[first + k], pair12[k]);
    EXPECT_EQ(c.names[first + 20], "AL(10,2,1)");
    EXPECT_EQ(c.names[first + 22], "AL(1,1,3)");
    EXPECT_EQ(c.names[first + 43], "AL(1,2,3)");
    EXPECT_EQ(static_cast<int>(c.names.size()), first + 63);
    EXPECT_EQ(at("D(Rj)G0(2)"), at("D(Rj)G0(1)") + 1);
}

TEST(RunFileLayout, LabelsOfTheLabelledLayoutTakeFifteenColumns) {
    Collector c{12, 12, true, true, true};
    walk(kSolverRunFile, c);
    Collector p{12, 12};
    walk(kPureRunFile, p);
    for (const Collector* k : {&c, &p})
        for (std::size_t at = 0; at < k->labels.size(); ++at)
            if (!k->labels[at].empty()) {
                EXPECT_EQ(k->labels[at].size(), 15u) << k->names[at];
            }
    // Index slots in I2, the phase mark where the record has one.
    EXPECT_EQ(listingLabel(kSolverRunFile[15], {3, 0, 0}, "oL"), "PO_LV( 3) oL = ");
    EXPECT_EQ(listingLabel(kSolverRunFile[11], {12, 0, 0}), "I_Cp(12)     = ");
    EXPECT_EQ(listingLabel(kSolverRunFile.back(), {2, 1, 10}), "AL(10, 2, 1) = ");
    EXPECT_EQ(listingLabel(kSolverRunFile[30], {0, 4, 0}), "D(R 4)G0     = ");
}

TEST(RunFileLayout, FixedFields) {
    EXPECT_EQ(fixedField(Form::I3, 5), "  5");
    EXPECT_EQ(fixedField(Form::I2, -3), "-3");
    EXPECT_EQ(fixedField(Form::I5, 50), "   50");
    EXPECT_EQ(fixedField(Form::E13, 298.15), "0.2981500E+03");
    EXPECT_EQ(fixedField(Form::D20, 8550.0), "0.85500000000000D+04");
    EXPECT_EQ(fixedField(Form::D20, -8550.0), "-.85500000000000D+04");  // 20 columns: no room for the 0
    EXPECT_EQ(fixedField(Form::A10, 0, "1TEST"), "1TEST     ");
    EXPECT_EQ(phaseMark(3), "oS");
    EXPECT_EQ(phaseMark(4), "oL");
    EXPECT_EQ(phaseMark(1), "  ");
}

} // namespace
} // namespace vestral::runfile
