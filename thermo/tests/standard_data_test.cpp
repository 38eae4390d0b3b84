#include "thermo/standard_data.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using vestral::thermo::CompIntArray;
using vestral::thermo::CompTexts;
using vestral::thermo::KOEF;

constexpr double T0 = 298.15;

CompTexts noCas() { return {}; }

TEST(StandardData, TwoPointFitOfTheEnthalpyOfVaporisation) {
    KOEF k;
    // Points given in falling temperature order; the limits come out ordered.
    for (int i : {1, 2}) {
        k(KOEF::TC, i) = 500.0;
        k(135, i) = 30000.0;
        k(136, i) = 300.0;
        k(137, i) = 27000.0;
        k(138, i) = 350.0;
    }
    std::swap(k(135, 2), k(137, 2));
    std::swap(k(136, 2), k(138, 2));
    vestral::thermo::HLV_FIT(2, k);
    const double beta = std::log(0.9) / std::log(0.75); // ln(27000/30000) / ln((1 - 0.7)/(1 - 0.6))
    for (int i : {1, 2}) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(k(32, i), beta, 1e-14);
        EXPECT_NEAR(k(30, i) * std::pow(1 - 300.0 / 500.0, beta), 30000.0, 1e-9);
        EXPECT_NEAR(k(30, i) * std::pow(1 - 350.0 / 500.0, beta), 27000.0, 1e-9);
        EXPECT_EQ(k(36, i), 500.0);
        EXPECT_EQ(k(104, i), 300.0);
        EXPECT_EQ(k(105, i), 350.0);
    }
    // Points exactly 0.16 K apart are not fitted; a point at Tc stops after Tcrit is set.
    KOEF n;
    n(KOEF::TC, 1) = n(KOEF::TC, 2) = 500.0;
    n(135, 1) = n(135, 2) = 30000.0;
    n(137, 1) = n(137, 2) = 27000.0;
    n(136, 1) = 0.16; // 0.32 - 0.16 is exactly the double 0.16
    n(138, 1) = 0.32;
    n(136, 2) = 300.0;
    n(138, 2) = 500.0;
    vestral::thermo::HLV_FIT(2, n);
    EXPECT_EQ(n(36, 1), 0.0);
    EXPECT_EQ(n(30, 1), 0.0);
    EXPECT_EQ(n(36, 2), 500.0);
    EXPECT_EQ(n(30, 2), 0.0);
}

TEST(StandardData, WaterAndBenzeneAsPureSolid) {
    KOEF k;
    CompTexts cas{};
    cas[0] = "7732-18-5";
    cas[1] = "7732-18-5   ";
    cas[2] = "71-43-2";
    CompIntArray icp{};
    icp[0] = 3;
    icp[1] = 4;
    icp[2] = 3;
    for (int i = 1; i <= 3; ++i) {
        k(KOEF::HF_COND, i) = -285830.0;
        k(KOEF::GF_COND, i) = -237137.9;
        k(KOEF::S_COND, i) = 69.942;
    }
    vestral::thermo::SOLID_KORR(3, icp, cas, k);
    EXPECT_DOUBLE_EQ(k(KOEF::HF_COND, 1), -285830.0 - 6892.7);
    EXPECT_DOUBLE_EQ(k(KOEF::GF_COND, 1), -237137.9 + 588.8);
    EXPECT_DOUBLE_EQ(k(KOEF::S_COND, 1), 69.942 - 25.093);
    EXPECT_EQ(k(KOEF::GF_COND, 2), -237137.9); // pure liquid keeps its values
    EXPECT_DOUBLE_EQ(k(KOEF::GF_COND, 3), -237137.9 + 684.7);
    EXPECT_DOUBLE_EQ(k(KOEF::HF_COND, 3), -285830.0 - 9765.4);
}

// Water, NASA/CRC formation data and Szargut's element exergies (substance table of the bank).
void setWater(KOEF& k, int i) {
    k(KOEF::HF_IG, i) = -241826.0;
    k(KOEF::GF_IG, i) = -228579.8;
    k(KOEF::S_IG, i) = 188.828;
    k(KOEF::HF_COND, i) = -285830.0;
    k(KOEF::GF_COND, i) = -237137.9;
    k(KOEF::S_COND, i) = 69.942;
    k(KOEF::S_ELEM, i) = 233.256;
    k(KOEF::EX_ELEM, i) = 238075.0;
}

TEST(StandardData, FormationDataByReferenceConvention) {
    CompIntArray icp{};
    icp[0] = 1; // gas-capable
    icp[1] = 4; // pure liquid
    {
        KOEF k;
        setWater(k, 1);
        setWater(k, 2);
        EXPECT_EQ(vestral::thermo::REF_ZUST(2, icp, 1, k), 0);
        // Convention 1: the entropy slot holds the entropy of formation.
        EXPECT_DOUBLE_EQ(k(KOEF::S_IG, 1), (-241826.0 + 228579.8) / T0);
        EXPECT_DOUBLE_EQ(k(KOEF::S_COND, 2), (-285830.0 + 237137.9) / T0);
        // Standard chemical exergy of water after Szargut: 9.5 kJ/mol (vapour), 0.9 kJ/mol (liquid).
        EXPECT_NEAR(k(129, 1), 9500.0, 10.0);
        EXPECT_NEAR(k(130, 1), 900.0, 50.0);
        EXPECT_DOUBLE_EQ(k(129, 1), -228579.8 + 238075.0);
        EXPECT_EQ(k(131, 1), 0.0); // no second exergy table
    }
    {
        KOEF k;
        setWater(k, 1);
        setWater(k, 2);
        EXPECT_EQ(vestral::thermo::REF_ZUST(2, icp, 2, k), 0);
        // Convention 2: conventional Gibbs value H - T0 s.
        EXPECT_DOUBLE_EQ(k(KOEF::GF_IG, 1), -241826.0 - T0 * 188.828);
        EXPECT_DOUBLE_EQ(k(KOEF::GF_COND, 2), -285830.0 - T0 * 69.942);
        EXPECT_DOUBLE_EQ(k(129, 1), T0 * 233.256 + k(KOEF::GF_IG, 1) + 238075.0);
    }
    {
        KOEF k;
        setWater(k, 1);
        EXPECT_EQ(vestral::thermo::REF_ZUST(1, icp, 0, k), 0);
        for (int s : {6, 7, 68, 69, 70, 71}) EXPECT_EQ(k(s, 1), 0.0);
    }
}

TEST(StandardData, CompletionCases) {
    CompIntArray icp{};
    icp[0] = icp[1] = 1;
    // Convention 1, H missing: completed from S, E0 and G (status 6); G missing: status 4.
    KOEF k;
    k(KOEF::GF_IG, 1) = -50000.0;
    k(KOEF::S_IG, 1) = 200.0;
    k(KOEF::S_ELEM, 1) = 180.0;
    k(KOEF::HF_IG, 2) = -80000.0;
    k(KOEF::S_IG, 2) = 150.0;
    k(KOEF::S_ELEM, 2) = 190.0;
    int korr = -1, completion = -1;
    EXPECT_EQ(vestral::thermo::STD_KOMPL(2, icp, noCas(), 1, 0, k, korr, completion), 0);
    EXPECT_EQ(completion, 4); // the later component's number stands
    EXPECT_EQ(korr, 1);
    EXPECT_DOUBLE_EQ(k(KOEF::HF_IG, 1), (200.0 - 180.0) * T0 - 50000.0);
    EXPECT_DOUBLE_EQ(k(KOEF::GF_IG, 2), -80000.0 - (150.0 - 190.0) * T0);

    // An element in its standard state: H = G = 0, S = E0, completed to 0 with status 4.
    KOEF e;
    e(KOEF::S_IG, 1) = 191.609;
    e(KOEF::S_ELEM, 1) = 191.609;
    EXPECT_EQ(vestral::thermo::REF_ZUST(1, icp, 1, e), 4);
    EXPECT_EQ(e(KOEF::HF_IG, 1), 0.0);
    EXPECT_EQ(e(KOEF::GF_IG, 1), 0.0);

    // Convention 2 without H ends with 40 even when G and S are present; later components stay.
    KOEF c;
    c(KOEF::GF_IG, 1) = -1000.0;
    c(KOEF::S_IG, 1) = 100.0;
    c(KOEF::HF_IG, 2) = -5.0;
    c(KOEF::S_IG, 2) = 1.0;
    EXPECT_EQ(vestral::thermo::STD_KOMPL(2, icp, noCas(), 2, 1, c, korr, completion), 40);
    EXPECT_EQ(completion, 1);
    EXPECT_EQ(c(KOEF::GF_IG, 2), 0.0);

    // Convention 2 without S: G of formation moved to the conventional scale by T0 E0, S the
    // absolute entropy, the entropy of formation (H - G)/T0 plus E0 (status 5).
    KOEF a;
    a(KOEF::HF_IG, 1) = -80000.0;
    a(KOEF::GF_IG, 1) = -60000.0;
    a(KOEF::S_ELEM, 1) = 190.0;
    EXPECT_EQ(vestral::thermo::REF_ZUST(1, icp, 2, a), 5);
    EXPECT_DOUBLE_EQ(a(KOEF::GF_IG, 1), -60000.0 - T0 * 190.0);
    EXPECT_NEAR(a(KOEF::S_IG, 1), -20000.0 / T0 + 190.0, 1e-9);

    // An exergy that comes out exactly 0 is stored as present.
    KOEF z;
    z(KOEF::HF_IG, 1) = -100.0;
    z(KOEF::GF_IG, 1) = -500.0;
    z(KOEF::EX_ELEM, 1) = 500.0;
    EXPECT_EQ(vestral::thermo::REF_ZUST(1, icp, 1, z), 0);
    EXPECT_EQ(z(129, 1), vestral::thermo::kPresentZero);

    // Without a data bank nothing is completed and nothing fails.
    KOEF w;
    EXPECT_EQ(vestral::thermo::STD_KOMPL(2, icp, noCas(), 2, 2, w, korr, completion), 0);
    EXPECT_EQ(korr, 0);

    // Any other convention leaves the data as they are, without exergies, and nothing fails.
    for (int convention : {3, -1, 9}) {
        SCOPED_TRACE(convention);
        KOEF u;
        setWater(u, 1);
        const KOEF before = u;
        EXPECT_EQ(vestral::thermo::STD_KOMPL(1, icp, noCas(), convention, 0, u, korr, completion), 0);
        EXPECT_EQ(completion, 0);
        EXPECT_EQ(korr, 0);
        for (int s = 1; s <= vestral::thermo::kKoefSlots; ++s) EXPECT_EQ(u(s, 1), before(s, 1)) << "slot " << s;
        for (int s = 129; s <= 134; ++s) EXPECT_EQ(u(s, 1), 0.0) << "slot " << s;
    }
}

} // namespace
