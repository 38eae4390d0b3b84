// Water as a pure liquid from the records of the shipped bank STOFFBANK.Z07 (liquid cp REC 78..84,
// the liquid's formation data REC 85..89), through the built PUREFN on run files: the evaporation
// H2O(l) = H2O(g) against the steam tables, and the formation of liquid water at 298.15 K against
// the tabulated Gibbs energy of formation.

#include "fixture.hpp"
#include "program_run.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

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

namespace {

// ln(f_sat / p0) with the fugacity coefficient of the saturated vapour exp(B p / RT), B of Pitzer
// and Curl (J. Am. Chem. Soc. 79 (1957) 2369) from the record's Tc, pc and omega:
// B pc / (R Tc) = 0.1445 - 0.330/Tr - 0.1385/Tr^2 - 0.0121/Tr^3
//                 + omega (0.073 + 0.46/Tr - 0.50/Tr^2 - 0.097/Tr^3 - 0.0073/Tr^8).
// Acetic acid's saturated vapour is largely dimer (2 M = D); its record's gas is the monomer, whose
// fugacity is its partial pressure p_M + K_D p_M^2 = p_sat, K_D = exp(-dH/RT + dS/R) / 100 kPa
// with dH = -58.5 kJ/mol, dS = -136 J/(mol K) (Miyamoto, Nakamura, Iwai, Arai, J. Chem. Eng. Data
// 44 (1999) 48). At 298.15 K: p_sat 2.054 kPa, p_M 0.349 kPa.
const std::string kAceticAcid = "64-19-7";

double lnSaturatedFugacity(const Substance& s, double T) {
    const double p = recordVapourPressure(s, T), Tc = rec(s, 7), pc = rec(s, 8), w = rec(s, 10);
    if (s.cas == kAceticAcid) {
        const double KD = std::exp(-136.0 / R + 58500.0 / (R * T)) / 100.0;  // 1/kPa
        return std::log((std::sqrt(1 + 4 * KD * p) - 1) / (2 * KD) / 101.325);
    }
    const double x = Tc / T;
    const double f0 = 0.1445 - 0.33 * x - 0.1385 * x * x - 0.0121 * x * x * x;
    const double f1 = 0.073 + 0.46 * x - 0.5 * x * x - 0.097 * x * x * x - 0.0073 * std::pow(x, 8);
    const double B = R * Tc / pc * (f0 + w * f1);
    return std::log(p / 101.325) + B * p / (R * T);
}

// ln K of L = V for each substance (liquid and gas of its record) by one PUREFN run at T, the
// gas with the heat-capacity code gasCp (1 polynomial, 2 sinh/cosh set).
std::vector<double> evaporationLnK(const std::vector<Substance>& subs, double T, int gasCp = 1) {
    std::vector<Substance> bank;
    RunFile rf(2 * static_cast<int>(subs.size()));
    for (std::size_t k = 0; k < subs.size(); ++k) {
        bank.push_back(subs[k]);
        bank.push_back(subs[k]);
        rf.iCp[2 * k] = 4;
        rf.iCp[2 * k + 1] = gasCp;
        std::vector<double> nu(2 * subs.size(), 0.0);
        nu[2 * k] = -1.0;
        nu[2 * k + 1] = 1.0;
        rf.rny.push_back(nu);
    }
    rf.T = T;
    TempDir dir;
    writeBank(dir.path, bank);
    rf.write(dir.path);
    EXPECT_TRUE(runPurefn(dir.path));
    const Result r = readResult(dir.path, rf.n(), static_cast<int>(subs.size()));
    EXPECT_TRUE(r.status == 0 || r.status > 100) << T << " K: status " << r.status << ", " << subs[0].nameE;
    std::vector<double> out;
    for (double dg : r.DRG0) out.push_back(-dg / (R * T));
    if (out.size() != subs.size()) ADD_FAILURE() << T << " K: " << r.DRG0.size() << " results";
    out.resize(subs.size(), 0.0);
    return out;
}

// The range over which the record's vapour pressure has a value: its FROST/KALKWARF set's, its
// WAGNER set's and its Antoine set's, joined where they meet.
std::pair<double, double> vapourRange(const Substance& s) {
    std::vector<std::pair<double, double>> spans;
    for (int lo : {34, 59, 40})
        if (rec(s, lo) > 1) spans.emplace_back(rec(s, lo), rec(s, lo + 1));
    if (spans.empty()) return {0.0, 0.0};
    std::sort(spans.begin(), spans.end());
    auto [lo, hi] = spans.front();
    for (const auto& [a, b] : spans)
        if (a - 1.0 <= hi) hi = std::max(hi, b);
    return {lo, hi};
}

bool hasSinhSet(const Substance& s) { return rec(s, 70) > 1e-6 && rec(s, 75) > 1.0; }

// The range over which a record's evaporation is judged: within its liquid cp set, its ideal-gas
// cp sets and its vapour-pressure sets, from 298.15 K up to 0.8 Tc, beyond which the second virial
// coefficient no longer gives the saturated vapour's fugacity.
std::pair<double, double> evaporationRange(const Substance& s) {
    const auto [vlo, vhi] = vapourRange(s);
    const double lo = std::max({T0, rec(s, 83), rec(s, 67), vlo});
    double hi = std::min({rec(s, 84), rec(s, 68), vhi, 0.8 * rec(s, 7)});
    if (hasSinhSet(s)) hi = std::min(hi, rec(s, 76));
    return {lo, hi};
}

// The lowest temperature at which a record's evaporation is judged below 298.15 K: within its liquid
// cp set, its vapour-pressure sets and the gas cp set of the given code (1 polynomial, 2 sinh/cosh).
double coldEnd(const Substance& s, int gasCp) {
    return std::max({rec(s, 83), vapourRange(s).first, rec(s, gasCp == 1 ? 67 : 75)});
}

// The normal boiling point of the record's own vapour-pressure set within lo..hi (bisection), or
// 0 where the set does not reach 101.325 kPa there.
double setBoilingPoint(const Substance& s, double lo, double hi) {
    auto f = [&s](double T) { return std::log(recordVapourPressure(s, T) / 101.325); };
    if (recordVapourPressure(s, lo) <= 0.0 || recordVapourPressure(s, hi) <= 0.0 || f(lo) * f(hi) > 0.0) return 0.0;
    for (int k = 0; k < 60; ++k) {
        const double m = 0.5 * (lo + hi);
        (f(lo) * f(m) <= 0.0 ? hi : lo) = m;
    }
    return 0.5 * (lo + hi);
}

// ln of the saturated vapour's fugacity coefficient at 101.325 kPa, B p / RT (Pitzer-Curl as above).
double lnPhiAtOneAtmosphere(const Substance& s, double T) {
    const double x = rec(s, 7) / T;
    const double f0 = 0.1445 - 0.33 * x - 0.1385 * x * x - 0.0121 * x * x * x;
    const double f1 = 0.073 + 0.46 * x - 0.5 * x * x - 0.097 * x * x * x - 0.0073 * std::pow(x, 8);
    return R * rec(s, 7) / rec(s, 8) * (f0 + rec(s, 10) * f1) * 101.325 / (R * T);
}

// Liquids that are not what their record's vapour gives: the published liquid is taken
// (the CRC Handbook's H and S; for N2O4 also JANAF's G and S), so K of evaporation is not the
// record's p_sat / p0.
const std::map<std::string, std::string> kPublishedLiquidTaken = {
    {"79-09-4", "propionic acid: its saturated vapour is largely dimer"},
    {"107-92-6", "n-butyric acid: its saturated vapour is largely dimer"},
    {"10544-72-6", "N2O4: its vapour is the reacting mixture 2 NO2 = N2O4, the record's vapour pressure the mixture's"},
};

}  // namespace

// The liquid of every record of the shipped bank that has one against the record's own
// vapour-pressure set (acetic acid's f_sat its monomer's, above), through PUREFN on the record's
// formation data and cp sets, with the gas's polynomial and (where the record has one) its
// sinh/cosh set: K of L = V equals f_sat/p0 at 298.15 K within 2E-4 (the values stored in single
// precision: 0.03 kJ/kmol of a Gibbs energy of 4E5 kJ/kmol is 1.2E-5 in K; the set's coefficients
// likewise); over the range where the liquid's and the gas's cp sets and the vapour-pressure set
// hold (up to 0.8 Tc, and below 298.15 K down to the lowest limit of the three) ln K stays within
// 0.05 of ln(f_sat/p0), a few hundredths: the bank raises the liquid cp's lower limit where the
// sets part at the cold end (named in the sources table), takes the
// liquid's H from its heat of vaporisation, refits it to the set where that does not hold, refits
// the liquid cp where no H does, and lowers its upper limit where no refit is sound (named in the
// sources table); and where the set's normal boiling point lies
// in that range, the boiling point the liquid data imply (p0 K = the saturated vapour's fugacity at
// 101.325 kPa) lies within 1 K of it: the crossing lies between Tb - 1 K and Tb + 1 K. Bromine is
// the element's reference state, its liquid's formation values 0 by definition: its gas's values
// (ATcT, NASA) meet its vapour pressure within 0.3 %. Acetic acid's K = 1 is the monomer's (about
// 429 K, not its boiling point 391 K); the liquids above take the published liquid.
TEST(PureLiquid, EveryLiquidMeetsItsOwnVapourPressure) {
    const std::string kBromine = "7726-95-6";
    std::vector<Substance> liquids;
    for (const Substance& s : shippedBank())
        if (hasLiquid(s) && !kPublishedLiquidTaken.count(s.cas)) liquids.push_back(s);
    ASSERT_GE(liquids.size(), 280u);
    constexpr std::size_t kPerRun = 10;
    for (int gasCp : {1, 2}) {
        SCOPED_TRACE(gasCp == 1 ? "gas polynomial" : "gas sinh/cosh set");
        for (double T : {200.0, 230.0, 260.0, 280.0, 298.15, 310.0, 330.0, 360.0, 400.0, 450.0, 500.0}) {
            std::vector<Substance> here;
            for (const Substance& s : liquids) {
                const auto [lo, hi] = evaporationRange(s);
                const bool cold = T < T0 && T >= coldEnd(s, gasCp);
                if ((gasCp == 1 || hasSinhSet(s)) && (T == T0 || cold || (T >= lo && T <= hi))) here.push_back(s);
            }
            for (std::size_t a = 0; a < here.size(); a += kPerRun) {
                const std::vector<Substance> run(here.begin() + static_cast<std::ptrdiff_t>(a),
                                                 here.begin() + static_cast<std::ptrdiff_t>(std::min(a + kPerRun, here.size())));
                const std::vector<double> lnK = evaporationLnK(run, T, gasCp);
                for (std::size_t k = 0; k < run.size(); ++k) {
                    const Substance& s = run[k];
                    const double tolerance = T != T0 ? 0.05 : s.cas == kBromine ? 3e-3 : 2e-4;
                    EXPECT_NEAR(lnK[k], lnSaturatedFugacity(s, T), tolerance) << s.nameE << " " << s.cas << " at " << T << " K";
                }
            }
        }
    }
    int boilingPoints = 0;
    for (const Substance& s : liquids) {
        const auto [lo, hi] = evaporationRange(s);
        const double tb = setBoilingPoint(s, lo, hi);
        if (tb == 0.0 || s.cas == kAceticAcid || tb - 1.0 < lo || tb + 1.0 > hi) continue;
        ++boilingPoints;
        for (int gasCp : {1, 2}) {
            if (gasCp == 2 && !hasSinhSet(s)) continue;
            const double below = evaporationLnK({s}, tb - 1.0, gasCp)[0] - lnPhiAtOneAtmosphere(s, tb - 1.0);
            const double above = evaporationLnK({s}, tb + 1.0, gasCp)[0] - lnPhiAtOneAtmosphere(s, tb + 1.0);
            EXPECT_TRUE(below < 0.0 && above > 0.0) << s.nameE << " " << s.cas << ": Tb of the set " << tb << " K, ln K - ln phi "
                                                    << below << " at Tb - 1 K, " << above << " at Tb + 1 K (gas cp code " << gasCp << ")";
        }
    }
    EXPECT_GE(boilingPoints, 100);
}

// Liquids whose cp the bank refits to their vapour pressure (with ChemSep's cp no H meets it over
// the range): the cp set still reaches the normal boiling point (NIST Chemistry WebBook, copy in
// data/published) and at 298.15 K lies within 5 % of the CRC Handbook's liquid cp (the source's
// cps themselves lie up to 5 % from it); the evaporation over the range is checked above.
TEST(PureLiquid, RefittedLiquidCpReachesTheBoilingPoint) {
    const struct {
        const char* cas;
        double cp, Tb;  // kJ/(kmol K), K
    } cases[] = {{"98-95-3", 185.8, 484.0}, {"108-94-1", 182.2, 428.0}, {"108-93-0", 208.2, 433.0},
                 {"821-95-4", 344.9, 466.0}, {"123-86-4", 227.8, 399.0}};
    for (const auto& c : cases) {
        const Substance s = shippedByCas(c.cas);
        SCOPED_TRACE(s.nameE);
        ASSERT_TRUE(hasLiquid(s));
        EXPECT_GE(rec(s, 84), c.Tb);
        double cp = 0.0;
        for (int j = 4; j >= 0; --j) cp = cp * T0 + rec(s, 78 + j);
        EXPECT_NEAR(cp / c.cp, 1.0, 0.05);
    }
}

// K of L = V at 298.15 K from the bank's liquid and gas against published vapour pressures at
// 25 deg C, times the saturated vapour's fugacity coefficient of the record (Pitzer-Curl as above;
// 0.992 for benzene, 0.89 for ammonia). Published p_sat:
//   water    3.1699 kPa  IAPWS-95 (Wagner, Pruss, J. Phys. Chem. Ref. Data 31 (2002) 387)
//   ammonia  1003 kPa    Tillner-Roth, Harms-Watzenberg, Baehr, DKV-Tagungsbericht 20 (1993) 167
//                        (NIST Chemistry WebBook, fluid properties: 1.0033 MPa)
//   benzene, toluene, methanol, ethanol: the Antoine sets of the NIST Chemistry WebBook,
//   log10(p/bar) = A - B / (T/K + C):
//   benzene  4.01814 1203.835 -53.226 (287.7-354.07 K)  12.68 kPa
//   toluene  4.07827 1343.943 -53.773 (273-323 K)       3.792 kPa
//   methanol 5.20409 1581.341 -33.50  (288.1-356.83 K)  16.94 kPa
//   ethanol  5.24677 1598.673 -46.424 (292.77-366.63 K) 7.869 kPa
// Within 2 %: the bank's vapour-pressure sets (ChemSep's DIPPR 101) meet these within 1.5 %
// (benzene 12.52 kPa), and its liquids are made to meet its own sets.
TEST(PureLiquid, EvaporationMeetsPublishedVapourPressures) {
    auto antoine = [](double A, double B, double C) { return 100.0 * std::pow(10.0, A - B / (T0 + C)); };
    EXPECT_NEAR(antoine(4.01814, 1203.835, -53.226), 12.68, 0.01);
    const struct {
        const char* cas;
        double p;
    } cases[] = {{"7732-18-5", 3.1699},
                 {"7664-41-7", 1003.0},
                 {"71-43-2", antoine(4.01814, 1203.835, -53.226)},
                 {"108-88-3", antoine(4.07827, 1343.943, -53.773)},
                 {"67-56-1", antoine(5.20409, 1581.341, -33.5)},
                 {"64-17-5", antoine(5.24677, 1598.673, -46.424)}};
    for (const auto& c : cases) {
        const Substance s = shippedByCas(c.cas);
        const double lnK = evaporationLnK({s}, T0)[0];
        const double lnPhi = lnSaturatedFugacity(s, T0) - std::log(recordVapourPressure(s, T0) / 101.325);
        EXPECT_NEAR(lnK, std::log(c.p / 101.325) + lnPhi, 0.02) << c.cas << ": p_sat from K "
                                                                 << 101.325 * std::exp(lnK - lnPhi) << " kPa";
    }
}

// Liquid methyl chloride at 298.15 K, as PUREFN reads it from the bank, against ATcT 1.112:
// -102.51 +- 0.21 kJ/mol. Its saturated vapour at 572 kPa is far from ideal: the vapour's residual
// enthalpy p (B - T dB/dT) is -0.67 kJ/mol (B of Pitzer and Curl from the record's Tc, pc and
// omega), so the liquid lies below the ideal gas (ATcT -82.62) by the heat of vaporisation (the
// record's DIPPR set: 19.06) less that residual enthalpy, 19.73 kJ/mol. Within 0.35 kJ/mol: ATcT's
// 0.21 and the heat of vaporisation's 1 % (0.19 kJ/mol) in quadrature, 0.28, rounded up; a liquid
// derived without the residual enthalpy lies 0.4 to 0.8 kJ/mol off.
TEST(PureLiquid, LiquidMethylChlorideMeetsTheThermochemicalTables) {
    const Substance s = shippedByCas("74-87-3");
    TempDir dir;
    writeBank(dir.path, {s, s});
    RunFile rf(2);
    rf.iCp = {4, 1};
    rf.rny = {{-1.0, 1.0}};
    rf.write(dir.path);
    ASSERT_TRUE(runPurefn(dir.path));
    const Result r = readResult(dir.path, 2, 1);
    EXPECT_TRUE(r.status == 0 || r.status > 100) << r.status;
    ASSERT_EQ(r.H0_iG.size(), 2u);
    EXPECT_NEAR(r.H0_iG[0], -102510.0, 350.0);
}

// PUREFN on the combustion of a liquid fuel at 298.15 K, fuel(l) + O2 = CO2 + H2O(l) with the
// coefficients nu: its result file and delta(R)h0 = sum nu H0 from it.
struct Combustion {
    Result r;
    double dh = 0.0;
};

void runCombustion(const std::string& fuelCas, const std::vector<double>& nu, Combustion& c) {
    const std::vector<Substance> subs = {shippedByCas(fuelCas), shippedByCas("7782-44-7"), shippedByCas("124-38-9"),
                                         shippedByCas("7732-18-5")};
    TempDir dir;
    writeBank(dir.path, subs);
    RunFile rf(4);
    rf.iCp = {4, 1, 1, 4};
    rf.rny = {nu};
    rf.write(dir.path);
    ASSERT_TRUE(runPurefn(dir.path));
    c.r = readResult(dir.path, 4, 1);
    EXPECT_TRUE(c.r.status == 0 || c.r.status > 100) << c.r.status;
    for (std::size_t i = 0; i < 4; ++i) c.dh += nu[i] * c.r.H0_iG[i];
}

// CH3OH(l) + 3/2 O2 = CO2 + 2 H2O(l) at 298.15 K: the standard enthalpy of combustion of liquid
// methanol, -726.1 kJ/mol (CRC Handbook of Chemistry and Physics, 97th ed., "Heat of combustion";
// NIST Chemistry WebBook -725.7 +- 0.1 kJ/mol, Chao, Rossini 1965). delta(R)h0 = sum nu H0 of the
// run's result file (the first H0 of a substance of its own pure phase is that phase's). Within 1.5 kJ/mol: the
// liquids' enthalpies come from the gases' less the DIPPR heats of vaporisation (about 1 %,
// 0.4 kJ/mol for each of methanol and water).
TEST(PureLiquid, CombustionOfLiquidMethanolMeetsTheTables) {
    Combustion c;
    ASSERT_NO_FATAL_FAILURE(runCombustion("67-56-1", {-1.0, -1.5, 1.0, 2.0}, c));
    EXPECT_NEAR(c.dh, -726100.0, 1500.0);
}

// CH3COOH(l) + 2 O2 = 2 CO2 + 2 H2O(l) at 298.15 K against the NBS tables (Wagman et al., J. Phys.
// Chem. Ref. Data 11 (1982), Suppl. 2), Hf and Gf in kJ/mol: acetic acid (l) -484.5 and -389.9,
// CO2 (g) -393.509 and -394.359, H2O (l) -285.830 and -237.129. delta(R)h0 = 2 (-393.509) +
// 2 (-285.830) + 484.5 = -874.178; delta(R)g0 = 2 (-394.359) + 2 (-237.129) + 389.9 = -873.076
// (no change of gas moles: the same at 101.325 kPa). Acetic acid's liquid is the one record whose
// vapour dimerises; its G and H come from the monomer's partial pressure above. Within 2.5 kJ/mol
// in H and 1.2 kJ/mol in G: the bank's gas (ATcT) and the dimerisation constant (a 20 % change of
// K_D moves G by 0.2 kJ/mol, its dH by 1 kJ/mol moves H by 0.5 kJ/mol).
TEST(PureLiquid, CombustionOfLiquidAceticAcidMeetsTheTables) {
    EXPECT_NEAR(2 * -393.509 + 2 * -285.830 + 484.5, -874.178, 1e-9);
    EXPECT_NEAR(2 * -394.359 + 2 * -237.129 + 389.9, -873.076, 1e-9);
    Combustion c;
    ASSERT_NO_FATAL_FAILURE(runCombustion(kAceticAcid, {-1.0, -2.0, 2.0, 2.0}, c));
    EXPECT_NEAR(c.dh, -874178.0, 2500.0);
    ASSERT_EQ(c.r.DRG0.size(), 1u);
    EXPECT_NEAR(c.r.DRG0[0], -873076.0, 1200.0);
}

namespace {

// Liquid acetic acid as published: CRC Handbook, "Standard Thermodynamic Properties of Chemical
// Substances" (100 kPa): Hf -484.3, Gf -389.9 kJ/mol; Gf moved to the bank's 101.325 kPa by the
// 3 mol of gaseous elements it takes up (2 H2 + O2), -3 R T0 ln(101.325/100) = -0.098 kJ/mol. Its
// cp by DIPPR equation 100, 139640 - 320.8 T + 0.8985 T^2 J/(kmol K), and its density by DIPPR
// equation 105, 1.4486 / 0.25892^(1 + (1 - T/591.95)^0.2529) kmol/m3 (Perry's Handbook, 8th ed.,
// Tables 2-153 and 2-32, 289.81-391.05 K). g/(RT) and h/(RT) at T and p (the liquid compressed
// from 101.325 kPa with that volume) and the volume, m3/kmol.
struct PublishedAceticAcid {
    double g = 0.0, h = 0.0, V = 0.0;
    PublishedAceticAcid(double T, double p) {
        const double c0 = 139.640, c1 = -0.3208, c2 = 8.985e-4;  // kJ/(kmol K)
        auto cpH = [&](double t) { return c0 * t + c1 / 2 * t * t + c2 / 3 * t * t * t; };
        auto cpS = [&](double t) { return c0 * std::log(t) + c1 * t + c2 / 2 * t * t; };
        const double Hf = -484300.0, Gf = -389900.0 - 3 * R * T0 * std::log(101.325 / 100.0);
        const double H = Hf + cpH(T) - cpH(T0), S = (Hf - Gf) / T0 + cpS(T) - cpS(T0);
        V = std::pow(0.25892, 1.0 + std::pow(1.0 - T / 591.95, 0.2529)) / 1.4486;
        g = (H - T * S + (p - 101.325) * V) / (R * T);
        h = (H + (p - 101.325) * V) / (R * T);  // V - T dV/dT: within 0.1 kJ/kmol of V here
    }
};

}  // namespace

// Acetic acid among ethanol, ethyl acetate and water in a liquid and in a vapour-liquid run, from
// the shipped bank's records as the front end sends them (FROST/KALKWARF vapour pressures, the
// ideal gas), at 298.15 K and at the shipped example's 355 K and 120 kPa. Its saturated vapour is
// largely dimer, its record's gas the monomer: the liquid the gas gives with the total vapour
// pressure lies 4.4 kJ/mol above the true one at 298.15 K (a factor 6 in the esterification's K),
// its enthalpy 28 kJ/mol above (the heat of vaporisation of the dimer-laden vapour is 23 kJ/mol,
// not the monomer's 51). The run takes the liquid of its own formation data: g and h within
// 1.5 kJ/mol of the published liquid (the record's gas and dimerisation constant, README: 0.6 in G,
// 0.8 in H, the cp sets 0.1 at 355 K). In the vapour-liquid run the vapour follows by the phase
// law with the same vapour pressure, G0_L - G0_iG = ln(ps/p) + (p - ps) V / RT with ps of the
// record's set and the published volume (3 % apart from the record's: 1E-4 in ln).
TEST(PureLiquid, AceticAcidInALiquidMixtureIsThePublishedLiquid) {
    const std::vector<Substance> subs = {shippedByCas(kAceticAcid), shippedByCas("64-17-5"), shippedByCas("141-78-6"),
                                         shippedByCas("7732-18-5")};
    for (const auto& [T, p] : {std::pair{298.15, 101.325}, std::pair{355.0, 120.0}})
        for (const int ivle : {2, 3}) {
            SCOPED_TRACE(testing::Message() << "IVLE " << ivle << ", " << T << " K, " << p << " kPa");
            TempDir dir;
            writeBank(dir.path, subs);
            RunFile rf(4);
            rf.ivle = ivle;
            rf.iptLv = {4, 4, 4, 4};
            rf.rny = {{-1.0, -1.0, 1.0, 1.0}};
            rf.T = T;
            rf.P = p;
            rf.write(dir.path);
            const vestral::test::ProgramRun run = vestral::test::runProgram(vestral::test::binDir() / "PUREFN", dir.path);
            ASSERT_TRUE(run.ended);
            const Result r = readResult(dir.path, 4, 1);
            EXPECT_TRUE(r.status == 0 || r.status > 100) << r.status;
            const double RT = R * T;
            const PublishedAceticAcid acid(T, p);
            EXPECT_NEAR(r.G0_L[0] / RT, acid.g, 1500.0 / RT) << "g " << r.G0_L[0] << " kJ/kmol";
            EXPECT_NEAR(r.H0_L[0] / RT, acid.h, 1500.0 / RT) << "h " << r.H0_L[0] << " kJ/kmol";
            if (ivle == 3) {
                const double ps = recordVapourPressure(subs[0], T);
                EXPECT_NEAR((r.G0_L[0] - r.G0_iG[0]) / RT, std::log(ps / p) + (p - ps) * acid.V / RT, 1e-4);
            }
            EXPECT_NE(run.errors.find("PUREFN: Stoff 1 (Acetic acid): Flüssigkeit aus ihren Bildungsdaten"), std::string::npos)
                << run.errors;
            // Only a vapour-liquid run has a vapour that follows the liquid.
            EXPECT_EQ(run.errors.find("; ihr Dampf folgt aus ihr mit dem Dampfdruck") != std::string::npos, ivle == 3)
                << run.errors;
        }
}

// The liquid of its own formation data rests on its liquid cp set, whose range (the shipped
// record's: ChemSep's equation over 289.69-400 K) is said as that of any set the functions rest on:
// at 420 K the run names acetic acid with the range of its liquid, not that of its gas (298-1500 K).
TEST(PureLiquid, AceticAcidsLiquidSetBoundsItsRange) {
    const std::vector<Substance> subs = {shippedByCas(kAceticAcid), shippedByCas("64-17-5")};
    TempDir dir;
    writeBank(dir.path, subs);
    RunFile rf(2);
    rf.ivle = 2;
    rf.iptLv = {4, 4};
    rf.rny = {{-1.0, 1.0}};
    rf.T = 420.0;
    rf.P = 500.0;
    rf.write(dir.path);
    const vestral::test::ProgramRun run = vestral::test::runProgram(vestral::test::binDir() / "PUREFN", dir.path);
    ASSERT_TRUE(run.ended);
    const Result r = readResult(dir.path, 2, 1);
    EXPECT_EQ(r.status, 141);
    ASSERT_EQ(r.codes.size(), 2u);
    EXPECT_EQ(r.codes[0], 8);
    EXPECT_NE(run.errors.find("PUREFN: Stoff 1 (Acetic acid): T = 420.00 K außerhalb des Bereichs der Wärmekapazität (290 bis 400 K)"),
              std::string::npos)
        << run.errors;
}
