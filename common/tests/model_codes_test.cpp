#include <gtest/gtest.h>

#include "common/model_codes.hpp"

#include <set>
#include <string>
#include <vector>

namespace {

using namespace vestral::models;

template <class C, std::size_t N>
std::vector<int> numbers(const std::array<Entry<C>, N>& table, bool onlyComputed) {
    std::vector<int> out;
    for (const auto& e : table)
        if (!onlyComputed || e.computed) out.push_back(number(e.code));
    return out;
}

template <class C, std::size_t N>
void expectUniqueNamedEntries(const std::array<Entry<C>, N>& table) {
    std::set<int> seen;
    std::set<std::string_view> names;
    for (const auto& e : table) {
        EXPECT_TRUE(seen.insert(number(e.code)).second) << number(e.code);
        EXPECT_TRUE(names.insert(e.name).second) << e.name;
        EXPECT_FALSE(e.name.empty());
        EXPECT_EQ(entryOf(table, number(e.code)), &e);
    }
}

}  // namespace

// The stored numbers as the run files carry them, and which of them the programs compute.
TEST(ModelCodes, StoredNumbersAndComputedCodes) {
    expectUniqueNamedEntries(kActivityModels);
    expectUniqueNamedEntries(kVapourModels);
    expectUniqueNamedEntries(kMixingRules);
    expectUniqueNamedEntries(kParameterUnits);
    expectUniqueNamedEntries(kUlichOptions);
    expectUniqueNamedEntries(kVaporisationModels);
    expectUniqueNamedEntries(kReferences);
    expectUniqueNamedEntries(kMethods);

    EXPECT_EQ(numbers(kActivityModels, false), (std::vector<int>{0, 1, 2, 4, 5, 6, 9, 10}));
    EXPECT_EQ(numbers(kActivityModels, true), (std::vector<int>{0, 1, 2, 5, 6, 10}));
    EXPECT_EQ(numbers(kVapourModels, true), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(numbers(kMixingRules, true), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(numbers(kParameterUnits, true), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(numbers(kUlichOptions, true), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(numbers(kVaporisationModels, true), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(numbers(kReferences, true), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(numbers(kMethods, true), (std::vector<int>{1, 2}));

    // a number without an entry is neither computed nor stored by a project
    for (int code : {-1, 3, 7, 8, 11, 99}) {
        SCOPED_TRACE(code);
        EXPECT_FALSE(computed(kActivityModels, code));
        EXPECT_FALSE(inProject(kActivityModels, code));
    }
    EXPECT_FALSE(computed(kVapourModels, 6));
    EXPECT_FALSE(computed(kVapourModels, -1));  // no model: a project brings it, no run computes it
    EXPECT_TRUE(inProject(kVapourModels, -1));
}

// The projects store the codes the windows offer: the activity models 0, 1, 2, 5, 6 and the vapour
// models -1, 0, 1, 4, 5 (the virial variants are the virial equation with a mixing rule).
TEST(ModelCodes, CodesAProjectStores) {
    std::vector<int> activity, vapour;
    for (const auto& e : kActivityModels)
        if (e.inProject) activity.push_back(number(e.code));
    for (const auto& e : kVapourModels)
        if (e.inProject) vapour.push_back(number(e.code));
    EXPECT_EQ(activity, (std::vector<int>{0, 1, 2, 5, 6}));
    EXPECT_EQ(vapour, (std::vector<int>{-1, 0, 1, 4, 5}));
}

// What each model needs besides the bank records, and when a run file carries the pair block:
// the solver's reader for the virial equation with k(ij), a cubic equation with a k(ij) rule and
// every activity model with binary parameters; the echo and report also for the UNIFAC variants.
TEST(ModelCodes, ParametersAndPairBlock) {
    EXPECT_TRUE(needs(kActivityModels, 1, kWilsonVolumes));
    EXPECT_FALSE(needs(kActivityModels, 2, kWilsonVolumes));
    EXPECT_TRUE(needs(kActivityModels, 9, kSizeParameters));
    EXPECT_TRUE(needs(kActivityModels, 5, kGroupStructures));
    EXPECT_TRUE(needs(kActivityModels, 6, kGroupStructures));
    EXPECT_FALSE(needs(kActivityModels, 0, kPairBlock));

    struct Case {
        int igas, ruleA, igl;
        bool read, echo;
    };
    const Case cases[] = {
        {0, 0, 0, false, false}, {1, 1, 0, false, false}, {2, 2, 0, false, false}, {3, 3, 0, true, true},
        {4, 2, 0, false, false}, {4, 3, 0, true, true},   {5, 4, 0, false, false}, {5, 5, 0, true, true},
        {4, 1, 0, false, false}, {0, 0, 1, true, true},   {0, 0, 2, true, true},   {0, 0, 10, true, true},
        {0, 0, 5, false, true},  {0, 0, 6, false, true},  {5, 3, 6, true, true},   {2, 3, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "IGAS " << c.igas << ", rule " << c.ruleA << ", IGL " << c.igl);
        EXPECT_EQ(runPairBlock(c.igas, c.ruleA, c.igl), c.read);
        EXPECT_EQ(echoPairBlock(c.igas, c.ruleA, c.igl), c.echo);
    }

    for (int igas = -1; igas <= 6; ++igas) {
        SCOPED_TRACE(igas);
        EXPECT_EQ(realGas(igas), igas >= 1 && igas <= 5);
        EXPECT_EQ(cubic(igas), igas == 4 || igas == 5);
        EXPECT_EQ(virial(igas), igas >= 1 && igas <= 3);
    }
    EXPECT_TRUE(nonIdealActivity(10));
    EXPECT_FALSE(nonIdealActivity(0));
    EXPECT_FALSE(nonIdealActivity(9));

    // The vapour code as read (above Peng-Robinson the ideal gas, a negative code kept) and the
    // model it computes (that of its magnitude).
    const struct {
        int stored, read, computes;
    } vapour[] = {{0, 0, 0}, {5, 5, 5}, {6, 0, 0}, {7, 0, 0}, {10, 0, 0}, {-1, -1, 1}, {-4, -4, 4}, {-7, -7, 7}};
    for (const auto& v : vapour) {
        SCOPED_TRACE(v.stored);
        EXPECT_EQ(readVapourCode(v.stored), v.read);
        EXPECT_EQ(computedVapourCode(readVapourCode(v.stored)), v.computes);
    }
}
