// Water as a pure liquid from the records of the shipped bank STOFFBANK.Z07 (liquid cp REC 78..84,
// the liquid's formation data REC 85..89), through the built PUREFN on run files: the evaporation
// H2O(l) = H2O(g) against the steam tables, and the formation of liquid water at 298.15 K against
// the tabulated Gibbs energy of formation.

#include "fixture.hpp"

#include <cmath>

namespace {

using namespace vestral::purefn::test;
using Real = long double;

// Saturation pressure of water (kPa), IAPWS-IF97 region 4 (Wagner et al., J. Eng. Gas Turbines
// Power 122 (2000) 150, eqs. 29-30, Table 34).
Real saturationPressure(Real T) {
    constexpr Real n[] = {0.11670521452767e4L,  -0.72421316703206e6L, -0.17073846940092e2L, 0.12020824702470e5L,
                          -0.32325550322333e7L, 0.14915108613530e2L,  -0.48232657361591e4L, 0.40511340542057e6L,
                          -0.23855557567849L,   0.65017534844798e3L};
    const Real th = T + n[8] / (T - n[9]);
    const Real A = th * th + n[0] * th + n[1], B = n[2] * th * th + n[3] * th + n[4], C = n[5] * th * th + n[6] * th + n[7];
    const Real x = 2 * C / (-B + std::sqrt(B * B - 4 * A * C));
    return x * x * x * x * 1000;  // MPa -> kPa
}

// Second virial coefficient of water vapour (m3/mol), Harvey and Lemmon, J. Phys. Chem. Ref. Data
// 33 (2004) 369: B = sum a_i (T / 100 K)^b_i in L/mol.
Real secondVirial(Real T) {
    constexpr Real a[] = {0.34404L, -0.75826L, -24.219L, -3978.2L}, b[] = {-0.5L, -0.8L, -3.35L, -8.3L};
    Real B = 0;
    for (int i = 0; i < 4; ++i) B += a[i] * std::pow(T / 100, b[i]);
    return B * 1e-3L;
}

// PUREFN's delta(R)g0 (kJ/kmol) of one reaction over the given records at T and 101.325 kPa,
// each with its heat-capacity code (1 ideal-gas polynomial, 4 pure liquid); the run's status and
// the substances' codes as expected (none by default).
double reactionGibbs(const std::vector<Substance>& subs, const std::vector<int>& cp, const std::vector<double>& nu,
                     double T, int status = 0, std::vector<int> codes = {}) {
    TempDir dir;
    writeBank(dir.path, subs);
    RunFile rf(static_cast<int>(subs.size()));
    rf.iCp = cp;
    rf.rny = {nu};
    rf.T = T;
    rf.P = 101.325;
    rf.write(dir.path);
    EXPECT_TRUE(runPurefn(dir.path));
    const Result r = readResult(dir.path, static_cast<int>(subs.size()), 1);
    if (codes.empty()) codes.assign(subs.size(), 0);
    EXPECT_EQ(r.status, status) << T;
    EXPECT_EQ(r.codes, codes) << T;
    EXPECT_NEAR(r.T, T, 1e-6);
    return r.DRG0.empty() ? 0.0 : r.DRG0[0];
}

// H2O(l) = H2O(g), the liquid and the ideal gas of the one record: K = f_sat / p0, the fugacity of
// the saturated vapour (the liquid at p0 instead of p_sat changes K by less than 0.07 % here). The
// steam tables give p_sat (IAPWS-IF97, checked against its verification value at 300 K,
// 3.53658941 kPa, and IAPWS-95's 101.418 kPa at 373.15 K); the vapour's fugacity coefficient
// exp(B p_sat / RT) moves K by 0.16 % at 300 K and 1.5 % at 370 K. Within 0.3 %: the bank's
// liquid cp (a fit of ChemSep's equation 16, 0.38 %) and the CODATA uncertainty of the
// evaporation enthalpy (0.04 kJ/mol, 0.3 % in K at 370 K against 298.15 K); the bank's own
// vapour-pressure set meets p_sat within 0.16 % over the same range.
TEST(PureLiquid, WaterEvaporationMeetsTheSteamTables) {
    ASSERT_NEAR(static_cast<double>(saturationPressure(300.0L)), 3.53658941, 5e-8);
    ASSERT_NEAR(static_cast<double>(saturationPressure(373.15L)), 101.418, 5e-4);
    const Substance water = shippedSubstance("H2O", "Water");
    constexpr Real Rsi = 8.314462618L;  // J/(mol K), the steam tables' constant
    for (double T = 300.0; T <= 370.0; T += 10.0) {
        const double dg = reactionGibbs({water, water}, {4, 1}, {-1.0, 1.0}, T);
        const Real K = std::exp(-static_cast<Real>(dg) / (R * T));
        const Real p = saturationPressure(T);
        const Real phi = std::exp(secondVirial(T) * p * 1000 / (Rsi * T));
        const Real expected = phi * p / 101.325L;
        EXPECT_NEAR(static_cast<double>(K / expected), 1.0, 3e-3) << T << " K: K " << static_cast<double>(K)
                                                                   << ", f_sat/p0 " << static_cast<double>(expected);
    }
}

// H2 + 1/2 O2 = H2O(l) at 298.15 K: the tabulated standard Gibbs energy of formation of liquid
// water, -237.129 kJ/mol at 100 kPa (NBS tables, Wagman et al., J. Phys. Chem. Ref. Data 11
// (1982), Suppl. 2; from the CODATA key values, Cox, Wagman, Medvedev 1989:
// Hf = -285.830 +- 0.040 kJ/mol, S = 69.95 +- 0.03 J/(mol K)), moved to the bank's 101.325 kPa:
// the 1.5 mol of gas taken up each lose R T ln(1.01325), -237.129 - 1.5 x 0.0326 = -237.178 kJ/mol.
// Within the key values' uncertainty, 0.05 kJ/mol. The run warns (status 103, code 4) that H2's
// cp lies below 3.5 R at 298.15 K, as it does (NASA: 28.836 J/(mol K) = 3.468 R).
TEST(PureLiquid, FormationOfLiquidWaterMeetsTheTables) {
    const Substance h2 = shippedSubstance("H2", "Hydrogen"), o2 = shippedSubstance("O2", "Oxygen"),
                    water = shippedSubstance("H2O", "Water");
    const double shift = 1.5 * R * T0 * std::log(101.325 / 100.0);
    const double expected = -237129.0 - shift;  // kJ/kmol
    EXPECT_NEAR(expected, -237178.0, 1.0);
    EXPECT_NEAR(reactionGibbs({h2, o2, water}, {1, 1, 4}, {-1.0, -0.5, 1.0}, T0, 103, {4, 0, 0}), expected, 50.0);
}

}  // namespace
