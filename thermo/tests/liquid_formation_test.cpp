#include "thermo/liquid_formation.hpp"
#include "thermo/standard_data.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace liquid_formation_test {

using vestral::thermo::CompIntArray;
using vestral::thermo::KOEF;
using vestral::thermo::LiquidFormation;

constexpr double R = 8.31451, T0 = 298.15, p0 = 101.325;

// One gas-capable substance with the constants of benzene: Antoine set log10(p/kPa) = A - B/(t + C)
// (Poling, Prausnitz, O'Connell, 5th ed., App. A: 12.69 kPa at 25 degC), ideal gas Hf 82.88 kJ/mol
// and S 269.2 J/(mol K), the element entropies of 6 C and 3 H2 (CODATA 5.74 and 130.68). Its liquid
// lies 33.9 kJ/mol below the gas in H, and in G where `lnMiss` puts it: the pressure of its formation
// data is the vapour pressure times exp(lnMiss). Aggregate state 3 (liquid at 25 degC), a constant
// liquid cp of 136 kJ/(kmol K).
struct Substance {
    double lnMiss = 0.0;
    int aggregate = 3;
    bool liquidCp = true;

    static double vapourPressure() { return std::pow(10.0, 6.00477 - 1196.76 / (25.0 + 219.161)); }
    static constexpr double Sel = 6 * 5.74 + 3 * 130.68;
    double gasG() const { return 82880.0 - T0 * (269.2 - Sel); }
    double liquidG() const { return gasG() + R * T0 * (std::log(vapourPressure() / p0) + lnMiss); }

    KOEF koef(int I_REF_ZUST) const {
        KOEF k;
        k(KOEF::ANT1, 1) = 6.00477;
        k(KOEF::ANT1 + 1, 1) = 1196.76;
        k(KOEF::ANT1 + 2, 1) = 219.161;
        k(KOEF::HF_IG, 1) = 82880.0;
        k(KOEF::GF_IG, 1) = gasG();
        k(KOEF::S_IG, 1) = 269.2;
        k(KOEF::S_ELEM, 1) = Sel;
        const double H = 82880.0 - 33900.0;
        k(KOEF::HF_COND, 1) = H;
        k(KOEF::GF_COND, 1) = liquidG();
        k(KOEF::S_COND, 1) = Sel + (H - liquidG()) / T0;
        k(KOEF::AGGR, 1) = aggregate;
        if (liquidCp) k(KOEF::CP_L, 1) = 136.0;
        const CompIntArray gas{1};
        EXPECT_EQ(vestral::thermo::REF_ZUST(1, gas, I_REF_ZUST, k), 0);
        return k;
    }
};

LiquidFormation mark(const Substance& s, int IVLE = 2, int I_REF_ZUST = 1, int henry = 0, int iCp = 1) {
    vestral::thermo::TDREF tdref{vestral::thermo::kGrenzC5, vestral::thermo::kGrenzC3};
    LiquidFormation out;
    out.own(1) = 7; // cleared where nothing is marked
    vestral::thermo::markLiquidFormation(1, IVLE, I_REF_ZUST, CompIntArray{iCp}, CompIntArray{henry}, CompIntArray{1},
                                         s.koef(I_REF_ZUST), tdref, out);
    return out;
}

// A liquid is taken from its own formation data only where they and its vapour pressure part by
// more than a factor e at 298.15 K (acetic acid's total vapour pressure lies a factor 6 above the
// monomer's partial pressure its data follow), and only for a substance that is a liquid at
// 25 degC by its record, has a liquid cp, is not a Henry component, is gas-capable in the run (its
// gas by either cp set, not a pure liquid phase already), in a liquid run, with a convention that
// gives formation data.
TEST(LiquidFormation, TakenWhereItsDataAndVapourPressurePartBeyondAFactorE) {
    EXPECT_NEAR(Substance::vapourPressure(), 12.69, 0.01);
    const struct Case {
        const char* name;
        Substance s;
        int IVLE = 2, I_REF_ZUST = 1, henry = 0;
        bool own;
        int iCp = 1;
    } cases[] = {
        {"a factor 6 below: a vapour that dimerises", {-std::log(6.0)}, 2, 1, 0, true},
        {"a factor 6 below, vapour-liquid run", {-std::log(6.0)}, 3, 1, 0, true},
        {"a factor 6 below, conventional values", {-std::log(6.0)}, 2, 2, 0, true},
        {"a factor 3 above", {std::log(3.0)}, 2, 1, 0, true},
        {"a factor 2.5 below", {-std::log(2.5)}, 2, 1, 0, false},
        {"data and vapour pressure agree", {0.0}, 2, 1, 0, false},
        {"a gas at 25 degC", {-std::log(6.0), 1}, 2, 1, 0, false},
        {"no liquid cp", {-std::log(6.0), 3, false}, 2, 1, 0, false},
        {"a Henry component", {-std::log(6.0)}, 2, 1, 1, false},
        {"a gas run", {-std::log(6.0)}, 1, 1, 0, false},
        {"no formation data", {-std::log(6.0)}, 2, 0, 0, false},
        {"a convention that leaves the data as they are", {-std::log(6.0)}, 2, 3, 0, false},
        {"its gas by the sinh/cosh set", {-std::log(6.0)}, 2, 1, 0, true, 2},
        {"a pure liquid phase already", {-std::log(6.0)}, 2, 1, 0, false, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LiquidFormation l = mark(c.s, c.IVLE, c.I_REF_ZUST, c.henry, c.iCp);
        EXPECT_EQ(l.own(1), c.own ? 1 : 0);
        if (!c.own) continue;
        EXPECT_NEAR(l.pVapour(1), Substance::vapourPressure(), 1e-9);
        EXPECT_NEAR(l.pFormation(1) / l.pVapour(1), std::exp(c.s.lnMiss), 1e-9);
        EXPECT_NEAR(l.H(1), 82880.0 - 33900.0, 1e-9);
        // Conventional values: the liquid's G is H - T0 S with its absolute entropy.
        const double S = Substance::Sel + (82880.0 - 33900.0 - c.s.liquidG()) / T0;
        EXPECT_NEAR(l.G(1), c.I_REF_ZUST == 2 ? 82880.0 - 33900.0 - T0 * S : c.s.liquidG(), 1e-6);
    }
}

// The line names the substance as the user reads it (the bank's Windows-1252 name in UTF-8) and
// the two pressures.
TEST(LiquidFormation, LineNamesTheSubstanceAndBothPressures) {
    LiquidFormation l;
    l.own(2) = 1;
    l.pVapour(2) = 2.0542;
    l.pFormation(2) = 0.34941;
    EXPECT_EQ(vestral::thermo::liquidFormationLine(2, "Essigs\xE4ure          ", l, false),
              "Stoff 2 (Essigsäure): Flüssigkeit aus ihren Bildungsdaten, nicht aus Gas und Dampfdruck (bei 298.15 K "
              "Dampfdruck 2.054 kPa, nach den Bildungsdaten 0.3494 kPa: der gesättigte Dampf ist nicht das Gas des "
              "Datensatzes, z. B. assoziiert)");
    EXPECT_NE(vestral::thermo::liquidFormationLine(2, "Essigs\xE4ure", l, true).find("; ihr Dampf folgt aus ihr mit dem Dampfdruck"),
              std::string::npos);
}

} // namespace liquid_formation_test
