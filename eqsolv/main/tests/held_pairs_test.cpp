// Held pairs whose state lies far from where the run file starts the loop: EQSOLV runs as a
// process on the run file and project bank as the front end writes them, and the end state is
// checked against the equilibrium computed here by hand from the bank's data.

#include "element_potentials.hpp"
#include "harness.hpp"

#include <common/constants.hpp>
#include <common/fixed_format.hpp>
#include <common/text_lines.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace vestral::eqsolv::test {
namespace {

constexpr double kR = kGasConstant;
constexpr double kT0 = kReferenceTemperature;

// A substance of BEISPIEL.Z07 as the bank stores it: formation enthalpy and Gibbs energy at
// 298.15 K (kJ/kmol) and the ideal-gas cp = a + b T + c T^2 + d T^3 + e T^4 (kJ/(kmol K)).
struct BankGas {
    double Hf, Gf;
    std::array<double, 5> cp;
};

// h = Hf + int cp dT and s = (Hf - Gf)/T0 + int cp/T dT at p0 (kJ/kmol, kJ/(kmol K)).
double enthalpyOf(const BankGas& b, double T) {
    double h = b.Hf;
    for (std::size_t k = 0; k < 5; ++k) {
        const double e = static_cast<double>(k) + 1.0;
        h += b.cp[k] * (std::pow(T, e) - std::pow(kT0, e)) / e;
    }
    return h;
}
double entropyOf(const BankGas& b, double T) {
    double s = (b.Hf - b.Gf) / kT0 + b.cp[0] * std::log(T / kT0);
    for (std::size_t k = 1; k < 5; ++k) {
        const double e = static_cast<double>(k);
        s += b.cp[k] * (std::pow(T, e) - std::pow(kT0, e)) / e;
    }
    return s;
}
double gOverRT(const BankGas& b, double T) { return (enthalpyOf(b, T) - T * entropyOf(b, T)) / (kR * T); }

// One reaction of three ideal gases: start amounts, coefficients and the range of the extent.
struct GasReaction {
    std::array<double, 3> n0, nu;
    double lo, hi;
};

// The equilibrium of `r` at T in the volume V: each y p/p0 is n c with c = R T/(V p0), and the
// extent x (n = n0 + nu x) where sum nu (g/RT + ln(n c)) = 0, found by bisection (the sum rises
// with x).
std::array<double, 3> amountsInVolume(const std::array<BankGas, 3>& gas, const GasReaction& r, double T, double V) {
    const double c = kR * T / (V * kStandardPressure);
    double lo = r.lo, hi = r.hi;
    std::array<double, 3> n{};
    for (int k = 0; k < 200; ++k) {
        const double x = 0.5 * (lo + hi);
        double f = 0.0;
        for (std::size_t i = 0; i < 3; ++i) {
            n[i] = r.n0[i] + r.nu[i] * x;
            f += r.nu[i] * (gOverRT(gas[i], T) + std::log(n[i] * c));
        }
        (f > 0.0 ? hi : lo) = x;
    }
    return n;
}

// ln n_i of the equilibrium of an ideal gas at T in the volume V by its element potentials, in
// long double: ln n_i = lnC - g_i + sum_e a_ie lambda_e (g_i = mu0_i / RT at p0, C = V p0 / (R T)),
// where lambda maximises the concave sum_e b_e lambda_e - sum_i n_i, b the feed's elements.
// Started at the vertex of the balances of least G (E species that hold the elements alone,
// every other at 0: the minimum's limit as T falls), lambda giving those species their amounts
// there; Newton steps on lambda, each halved until the dual rises.
std::vector<long double> lnAmountsInVolume(const std::vector<std::vector<double>>& atoms, const std::vector<double>& g,
                                           const std::vector<double>& n0, long double lnC) {
    using LD = long double;
    const std::size_t K = g.size(), E = atoms[0].size();
    std::vector<LD> b(E, 0.0L);
    for (std::size_t i = 0; i < K; ++i)
        for (std::size_t e = 0; e < E; ++e) b[e] += atoms[i][e] * static_cast<LD>(n0[i]);
    LD least = HUGE_VALL;
    std::vector<LD> lambda(E, 0.0L);
    for (unsigned set = 0; set < (1u << K); ++set) {
        if (static_cast<std::size_t>(std::popcount(set)) != E) continue;
        std::vector<std::size_t> B;
        for (std::size_t i = 0; i < K; ++i)
            if (set & (1u << i)) B.push_back(i);
        std::vector<std::vector<LD>> M(E, std::vector<LD>(E)), Mt = M;
        for (std::size_t e = 0; e < E; ++e)
            for (std::size_t k = 0; k < E; ++k) M[e][k] = Mt[k][e] = atoms[B[k]][e];
        std::vector<LD> nB = b;
        if (!test::detail_potentials::solveDense(M, nB)) continue;
        LD cost = 0.0L;
        bool feasible = true;
        for (std::size_t k = 0; k < E; ++k) {
            feasible = feasible && nB[k] >= 0.0L;
            cost += nB[k] * static_cast<LD>(g[B[k]]);
        }
        if (!feasible || !(cost < least)) continue;
        std::vector<LD> rhs(E);
        for (std::size_t k = 0; k < E; ++k) rhs[k] = static_cast<LD>(g[B[k]]) + std::log(std::max(nB[k], 1e-30L)) - lnC;
        if (!test::detail_potentials::solveDense(Mt, rhs)) continue;
        least = cost;
        lambda = rhs;
    }
    auto lnAmounts = [&](const std::vector<LD>& l) {
        std::vector<LD> out(K);
        for (std::size_t i = 0; i < K; ++i) {
            out[i] = lnC - static_cast<LD>(g[i]);
            for (std::size_t e = 0; e < E; ++e) out[i] += atoms[i][e] * l[e];
        }
        return out;
    };
    auto dual = [&](const std::vector<LD>& l) {
        LD d = 0.0L;
        for (std::size_t e = 0; e < E; ++e) d += b[e] * l[e];
        for (LD v : lnAmounts(l)) d -= std::exp(v);
        return d;
    };
    for (int it = 0; it < 500; ++it) {
        const std::vector<LD> ln = lnAmounts(lambda);
        std::vector<LD> grad = b;
        std::vector<std::vector<LD>> H(E, std::vector<LD>(E, 0.0L));
        LD worst = 0.0L;
        for (std::size_t i = 0; i < K; ++i) {
            const LD n = std::exp(ln[i]);
            for (std::size_t e = 0; e < E; ++e) {
                grad[e] -= atoms[i][e] * n;
                for (std::size_t f = 0; f < E; ++f) H[e][f] += atoms[i][e] * atoms[i][f] * n;
            }
        }
        for (std::size_t e = 0; e < E; ++e) worst = std::max(worst, std::fabs(grad[e]) / b[e]);
        if (worst < 1e-17L) break;
        std::vector<LD> d = grad;
        if (!test::detail_potentials::solveDense(H, d)) break;
        const LD d0 = dual(lambda);
        LD t = 1.0L;
        for (int h = 0; h < 60; ++h, t *= 0.5L) {
            std::vector<LD> q = lambda;
            for (std::size_t e = 0; e < E; ++e) q[e] += t * d[e];
            if (dual(q) >= d0) {
                lambda = q;
                break;
            }
        }
    }
    return lnAmounts(lambda);
}

// Records of a run file put in place of those it holds: (number, value).
using Edits = std::vector<std::pair<std::size_t, double>>;

// Runs EQSOLV on a copy of a run folder of data/held-pairs with `method` in its record I_BER_METH
// (number `record`, which follows from the numbers of substances and reactions) and the records
// `edits`; the records of FROM_DL2.DAT.
std::vector<std::string> runHeld(const std::string& name, std::size_t record, const char* method, const Edits& edits = {}) {
    const std::string folder = vestral::test::sourcePath("eqsolv/main/tests/data/held-pairs/") + name + "/";
    TempDir dir;
    std::filesystem::copy_file(folder + "VESTDA00.Z06", dir.path() / "VESTDA00.Z06");
    std::ifstream in(folder + "TO_DAL2.DAT", std::ios::binary);
    std::stringstream run;
    run << in.rdbuf();
    const auto records = splitLines(run.str());
    const int stored = records.size() < record ? 0 : std::atoi(records[record - 1].c_str());
    if (stored != 1 && stored != 2) return {};
    std::string text = withRecord(run.str(), record, method);
    for (const auto& [at, value] : edits) text = withRecord(text, at, vestral::formatE(value, 13, 7));
    dir.write("TO_DAL2.DAT", text);
    if (!runEqsolv(dir.path())) return {};
    return splitLines(dir.read("FROM_DL2.DAT"));
}

// The field of the labelled record of a result file that starts with `label`, and its value.
std::string fieldOf(const std::vector<std::string>& lines, const std::string& label) {
    const auto at = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(label); });
    return at == lines.end() || at->size() < 15 ? std::string() : at->substr(15);
}
double valueOf(const std::vector<std::string>& lines, const std::string& label) { return num(fieldOf(lines, label)); }

// The end state a run folder must reach by both methods of the solver, with the relative
// tolerances of T, p and the amounts.
struct EndState {
    double T, p;
    std::vector<double> n;
    double tolT, tolP, tolN;
};

void expectEndState(const std::string& name, std::size_t methodRecord, const EndState& e, const Edits& edits = {}) {
    for (const char* method : {" 1 ", " 2 "}) {
        const auto lines = runHeld(name, methodRecord, method, edits);
        ASSERT_GE(lines.size(), 10 + e.n.size()) << "method" << method;
        EXPECT_EQ(lines[0], "   0") << "method" << method;
        EXPECT_NEAR(num(lines[3]), e.T, e.tolT * e.T) << "method" << method;
        EXPECT_NEAR(num(lines[4]), e.p, e.tolP * e.p) << "method" << method;
        for (std::size_t i = 0; i < e.n.size(); ++i)
            EXPECT_NEAR(num(lines[10 + i]), e.n[i], e.tolN * e.n[i]) << "method" << method << ", amount " << i + 1;
    }
}

const BankGas kN2O4{10770.0, 99393.640625,
                    {25.109899520874023, 0.24602900445461273, -0.0002505499869585037, 1.1836500135586903e-07,
                     -2.0295600269837344e-11}};
const BankGas kNO2{34017.0, 52124.28515625,
                   {32.792598724365234, -0.013182399794459343, 0.00013850099639967084, -1.702420036053809e-07,
                    6.514409844893265e-11}};

// N2O4 = 2 NO2 with O2 and N2 at T = 311 K in V = 1000 m3, from N2O4 1, O2 0.2, N2 0.8 kmol; the
// run file starts the pressure at 101.325 kPa, fourteen times the pressure of the state. At fixed
// T and V each partial pressure is n R T / V, so with c = R T / (V p0) and the extent x:
//   K = (2 x c)^2 / ((1 - x) c)  =>  4 c x^2 + K x - K = 0,  x = (sqrt(K^2 + 16 c K) - K) / (8 c),
// and p = (n_N2O4 + n_NO2 + 1) R T / V. Both methods of the solver. The same run with every
// amount and the volume a times as large (records 58-61 and 56; 1E-6 m3 at a = 1E-9) has c / a
// in place of c and a x in place of x: the same pressure.
TEST(HeldPairRuns, TemperatureAndVolumeFarBelowTheStartPressure) {
    const double T = 311.0;
    const double K = std::exp(gOverRT(kN2O4, T) - 2.0 * gOverRT(kNO2, T));
    for (const double a : {1.0, 1e-9}) {
        SCOPED_TRACE(a);
        const double V = 1000.0 * a, c = kR * T / (V * kStandardPressure);
        const double x = (std::sqrt(K * K + 16.0 * c * K * a) - K) / (8.0 * c);
        const double p = (a + x + a) * kR * T / V;
        const Edits edits = a == 1.0 ? Edits{} : Edits{{56, V}, {58, a}, {59, 0.0}, {60, 0.2 * a}, {61, 0.8 * a}};
        expectEndState("volume-low-pressure", 63, {T, p, {a - x, 2.0 * x, 0.2 * a, 0.8 * a}, 5e-7, 1e-6, 1e-6}, edits);
    }
}

// STOFFBANK.Z07: SO2, O2, SO3.
const std::array<BankGas, 3> kSulphur{{
    {-296842.0, -300117.625,
     {23.799224853515625, 0.06772776693105698, -5.221918399911374e-05, 1.633861579364293e-08, -1.1869178600035224e-12}},
    {0.0, 0.0,
     {28.28486442565918, -0.0033692163415253162, 3.019392715941649e-05, -2.834522483396995e-08, 8.121648319148189e-12}},
    {-395765.0, -371029.3125,
     {17.973249435424805, 0.14610575139522552, -0.00014075532089918852, 6.336188818067967e-08, -1.0802170789803167e-11}},
}};

// 2 SO2 + O2 = 2 SO3 in the ideal gas from SO2 0.5059365, O2 2.974925, SO3 0.3201876 kmol with S
// = -0.3447729 kJ/K and V = 60.76298 m3 held; the run file starts at 1499.964 K and 147.2044 kPa,
// nearly three times the temperature of the state. S = sum n (s - R ln(n c)) of the equilibrium
// at T and V (amountsInVolume, nu = -2, -1, 2) rises with T, and T follows by bisection on it.
// Both methods of the solver.
TEST(HeldPairRuns, EntropyAndVolumeFarBelowTheStartTemperature) {
    const std::array<double, 3> n0{0.5059365, 2.974925, 0.3201876}, nu{-2.0, -1.0, 2.0};
    const double V = 60.76298, S = -0.3447729;
    auto amountsAt = [&](double T) {
        return amountsInVolume(kSulphur, {n0, nu, -n0[2] / 2.0, std::min(n0[0] / 2.0, n0[1])}, T, V);
    };
    auto entropyAt = [&](double T) {
        const auto n = amountsAt(T);
        const double c = kR * T / (V * kStandardPressure);
        double sum = 0.0;
        for (std::size_t i = 0; i < 3; ++i) sum += n[i] * (entropyOf(kSulphur[i], T) - kR * std::log(n[i] * c));
        return sum;
    };
    double lo = 300.0, hi = 1500.0;
    for (int k = 0; k < 100; ++k) (entropyAt(0.5 * (lo + hi)) > S ? hi : lo) = 0.5 * (lo + hi);
    const double T = 0.5 * (lo + hi); // 554.8228 K
    const auto n = amountsAt(T);      // 2.348626E-05, 2.721968, 0.8261006 kmol
    const double p = (n[0] + n[1] + n[2]) * kR * T / V;
    expectEndState("entropy-volume-far-above", 54, {T, p, {n[0], n[1], n[2]}, 1e-6, 2e-6, 1e-5});
}

// BEISPIEL.Z07: N2, H2, NH3.
const std::array<BankGas, 3> kAmmonia{{
    {0.0, 0.0,
     {29.42490005493164, -0.0021700700744986534, 5.820119781674293e-07, 1.3053700342879893e-08, -8.231320139384657e-12}},
    {0.0, 0.0,
     {23.970600128173828, 0.03060550056397915, -6.418769771698862e-05, 5.7536098552191106e-08, -1.7709800639864604e-11}},
    {-45556.0, -16055.130859375,
     {35.236698150634766, -0.035045500844717026, 0.0001696980034466833, -1.7676499908247933e-07, 6.327310203557701e-11}},
}};

// The equilibrium of N2 + 3 H2 = 2 NH3 in the ideal gas from n0 without H2 at T and p: the
// extent x (n = n0 + nu x, nu = -1, -3, 2) where sum nu (g/RT + ln(y p/p0)) = 0, by bisection.
std::array<double, 3> ammoniaAmountsAt(const std::array<double, 3>& n0, double T, double p) {
    const std::array<double, 3> nu{-1.0, -3.0, 2.0};
    double lo = -n0[2] / 2.0, hi = 0.0;
    std::array<double, 3> n{};
    for (int k = 0; k < 200; ++k) {
        const double x = 0.5 * (lo + hi);
        double f = 0.0;
        const double total = n0[0] + n0[1] + n0[2] - 2.0 * x;
        for (std::size_t i = 0; i < 3; ++i) {
            n[i] = n0[i] + nu[i] * x;
            f += nu[i] * (gOverRT(kAmmonia[i], T) + std::log(n[i] / total * p / kStandardPressure));
        }
        (f > 0.0 ? hi : lo) = x;
    }
    return n;
}

// S = sum n (s - R ln(y p/p0)) of that equilibrium (kJ/K), and the T in [lo, hi] where it equals
// S, by bisection (it rises with T).
double ammoniaEntropyAt(const std::array<double, 3>& n0, double T, double p) {
    const auto n = ammoniaAmountsAt(n0, T, p);
    const double total = n[0] + n[1] + n[2];
    double sum = 0.0;
    for (std::size_t i = 0; i < 3; ++i)
        sum += n[i] * (entropyOf(kAmmonia[i], T) - kR * std::log(n[i] / total * p / kStandardPressure));
    return sum;
}
double ammoniaTemperatureOfEntropy(const std::array<double, 3>& n0, double p, double S, double lo, double hi) {
    for (int k = 0; k < 100; ++k) (ammoniaEntropyAt(n0, 0.5 * (lo + hi), p) > S ? hi : lo) = 0.5 * (lo + hi);
    return 0.5 * (lo + hi);
}

// N2 + 3 H2 = 2 NH3 in the ideal gas from N2 0.6533186, NH3 0.5056136 kmol with S = -43.50881 kJ/K
// and p = 557.8611 kPa held; the run file starts at 2459.213 K, above 2010 K, where the heat
// capacity of N2 that the bank's polynomial gives turns negative. S of the equilibrium rises with
// T between 300 and 1000 K.
TEST(HeldPairRuns, EntropyAndPressureFromWhereTheHeatCapacityIsNegative) {
    const std::array<double, 3> n0{0.6533186, 0.0, 0.5056136};
    const double p = 557.8611, S = -43.50881;
    const double T = ammoniaTemperatureOfEntropy(n0, p, S, 300.0, 1000.0); // 392.7321 K
    const auto n = ammoniaAmountsAt(n0, T, p);                              // 0.6755725, 0.06676178, 0.4611057 kmol
    expectEndState("entropy-pressure-beyond-the-data", 54, {T, p, {n[0], n[1], n[2]}, 1e-6, 5e-7, 1e-5});
}

// The same start from 1E-5 of those amounts, H2 fed 0, the S of the start held (none given):
// the end state meets the S of the start as given, which the result writes as S(glob)(beg). The
// iteration lifts H2 to 1E-10 kmol, 1E-5 of the feed, whose -R n ln x is 1.2E-5 of that S. T
// where the equilibrium's S equals it lies between 1500 and 2000 K (1944.544 K).
TEST(HeldPairRuns, EntropyOfAStartWithoutHydrogen) {
    const std::array<double, 3> n0{0.6533186e-5, 0.0, 0.5056136e-5};
    const double p = 557.8611;
    for (const char* method : {" 1 ", " 2 "}) {
        SCOPED_TRACE(method);
        const auto lines = runHeld("entropy-pressure-start-traces", 54, method);
        ASSERT_GE(lines.size(), 13u);
        const double S = valueOf(lines, "S(glob)(beg) = ");
        const double T = ammoniaTemperatureOfEntropy(n0, p, S, 1500.0, 2000.0);
        const auto n = ammoniaAmountsAt(n0, T, p);
        EXPECT_NEAR(num(lines[3]), T, 1e-6 * T);
        EXPECT_NEAR(valueOf(lines, "S(glob)      = "), S, 2e-7 * S);
        for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(num(lines[10 + i]), n[i], 1e-5 * n[i]) << "amount " << i + 1;
    }
}

// N2 + 3 H2 = 2 NH3 in the ideal gas from NH3 1.149313 kmol with U = -33681.33 kJ and V = 1.319227 m3
// held; the run file starts at 3749.953 K and 6598.478 kPa, where the heat capacities the bank's
// polynomials give for N2 and H2 (negative above 2001 and 2048 K) outweigh that of NH3 once they
// form. U = sum n (h - R T) of the equilibrium at T and V (amountsInVolume, nu = -1, -3, 2) rises
// with T between 300 and 1000 K, and T follows by bisection on it. Both methods of the solver.
TEST(HeldPairRuns, EnergyAndVolumeFromWhereTheHeatCapacityIsNegative) {
    const std::array<double, 3> n0{0.0, 0.0, 1.149313}, nu{-1.0, -3.0, 2.0};
    const double V = 1.319227, U = -33681.33;
    auto amountsAt = [&](double T) { return amountsInVolume(kAmmonia, {n0, nu, -n0[2] / 2.0, 0.0}, T, V); };
    auto energyAt = [&](double T) {
        const auto n = amountsAt(T);
        double sum = 0.0;
        for (std::size_t i = 0; i < 3; ++i) sum += n[i] * (enthalpyOf(kAmmonia[i], T) - kR * T);
        return sum;
    };
    double lo = 300.0, hi = 1000.0;
    for (int k = 0; k < 100; ++k) (energyAt(0.5 * (lo + hi)) > U ? hi : lo) = 0.5 * (lo + hi);
    const double T = 0.5 * (lo + hi); // 513.3362 K
    const auto n = amountsAt(T);      // 0.1534421, 0.4603264, 0.8424287 kmol
    const double p = (n[0] + n[1] + n[2]) * kR * T / V;
    expectEndState("energy-volume-beyond-the-data", 54, {T, p, {n[0], n[1], n[2]}, 1e-6, 2e-6, 1e-5});
}

// The project bank of the run folder entropy-pressure-methanol-synthesis as the front end wrote it:
// CO, CO2, H2, CH3OH, H2O, their polynomials fitted from 200 to 1000 K.
const std::array<BankGas, 5> kMethanol{{
    {-110529.3671875, -137168.53125,
     {29.761898040771484, -0.005074762739241123, 8.454264389001764e-06, 7.54126627811047e-09, -7.519803356392796e-12}},
    {-393507.75, -394373.59375,
     {19.595304489135742, 0.07470209151506424, -5.922859418205917e-05, 2.0446845994115392e-08, -1.1947845057064255e-12}},
    {0.0, 0.0,
     {19.491853713989258, 0.06635373830795288, -0.00016195036005228758, 1.6759636878305173e-07, -6.13284562023253e-11}},
    {-200938.859375, -162221.15625,
     {47.52044677734375, -0.12663686275482178, 0.0005424697883427143, -5.90997728977527e-07, 2.1730071908532267e-10}},
    {-241824.625, -228578.890625,
     {34.90943908691406, -0.01693185605108738, 5.421364039648324e-05, -4.562952682363175e-08, 1.473304638011097e-11}},
}};

// CO + 2 H2 = CH3OH and CO2 + H2 = CO + H2O in the ideal gas from CH3OH 0.03789855 kmol (the others
// fed 1e-10 kmol each) with S and p of that start mixture at 1731.279 K and 39.60726 kPa
// held. Above 1000 K the bank's polynomial gives H2 a heat capacity that falls below zero; the
// equilibrium's S meets the held one at 369.27810 K, 2596.287 K and 2952.456 K (its S scanned from
// 200 to 6000 K, each equilibrium by Newton's method on both laws in the extents, each root
// bisected), and the loop reaches the first. There methanol forms as the gas cools, so that the
// equilibrium's S changes with T many times faster than at frozen amounts: the damped steps swung
// about 369 K until the round limit (status 20), by both methods. The end state is checked here
// from its written values: p as held, T at the root, the carbon, hydrogen and oxygen of the start,
// both laws in logarithms, and S of the start mixture.
TEST(HeldPairRuns, EntropyAndPressureWhereMethanolFormsAsTheGasCools) {
    const std::array<double, 5> n0{1e-10, 1e-10, 1e-10, 0.03789855, 1e-10};
    const double T0 = 1731.279, p = 39.60726;
    const std::array<std::array<double, 5>, 2> nu{{{-1.0, 0.0, -2.0, 1.0, 0.0}, {1.0, -1.0, -1.0, 0.0, 1.0}}};
    const std::array<std::array<double, 3>, 5> atoms{{{1, 0, 1}, {1, 0, 2}, {0, 2, 0}, {1, 4, 1}, {0, 2, 1}}}; // C, H, O
    auto entropy = [&](const std::array<double, 5>& n, double T) {
        double total = 0.0, S = 0.0;
        for (double v : n) total += v;
        for (std::size_t i = 0; i < 5; ++i)
            S += n[i] * (entropyOf(kMethanol[i], T) - kR * std::log(n[i] / total * p / kStandardPressure));
        return S;
    };
    const double S = entropy(n0, T0);
    for (const char* method : {" 1 ", " 2 "}) {
        SCOPED_TRACE(method);
        const auto lines = runHeld("entropy-pressure-methanol-synthesis", 79, method);
        ASSERT_GE(lines.size(), 16u);
        EXPECT_EQ(lines[0], "   0");
        const double T = num(lines[3]);
        EXPECT_EQ(num(lines[4]), p);
        EXPECT_NEAR(T, 369.27810, 5e-5);
        std::array<double, 5> n{};
        double total = 0.0;
        for (std::size_t i = 0; i < 5; ++i) {
            n[i] = num(lines[11 + i]);
            total += n[i];
        }
        for (std::size_t e = 0; e < 3; ++e) {
            double fed = 0.0, held = 0.0;
            for (std::size_t i = 0; i < 5; ++i) {
                fed += atoms[i][e] * n0[i];
                held += atoms[i][e] * n[i];
            }
            EXPECT_NEAR(held / fed, 1.0, 1e-6) << "element " << e;
        }
        for (const auto& r : nu) {
            double law = 0.0;
            for (std::size_t i = 0; i < 5; ++i)
                law += r[i] * (gOverRT(kMethanol[i], T) + std::log(n[i] / total * p / kStandardPressure));
            EXPECT_NEAR(law, 0.0, 2e-5);
        }
        EXPECT_NEAR(entropy(n, T), S, 1e-5);
    }
}

// Ideal gas of nine species over four elements (formation values and cp = a + b T in the
// folder's bank; five reactions) from the start mixture at 807.6146 K and 1208.316 kPa, whose S
// and V are held. The reactions take up entropy, so that the held state lies at 5.6 K, where the
// standard potentials of the species span 5,400 RT: the equilibria there ended 1 ("keine Lösung")
// on the gradient method's path and the loop ended 20. Each equilibrium at T in the held V here by
// its element potentials (ln n_i = ln(V p0 / (R T)) - g_i/RT + sum_e a_ie lambda_e, the balances
// held), S = sum n (s - R ln(n R T / (V p0))) rising with T, T bisected on the held S. Both
// methods of the solver; the amounts checked are those above 1 kmol (species counted from 1).
TEST(HeldPairRuns, EntropyAndVolumeOfAGasThatCoolsToAFewKelvin) {
    const std::vector<BankGas> gas{
        {19026.451171875, 26271.126953125, {27.392770767211914, 0.0030057500116527081, 0.0, 0.0, 0.0}},
        {-145819.40625, -107577.3359375, {22.884689331054688, 0.027383953332901001, 0.0, 0.0, 0.0}},
        {110590.2578125, 82854.4140625, {51.317558288574219, 0.019397145137190819, 0.0, 0.0, 0.0}},
        {112572.9609375, 117892.9921875, {48.246315002441406, 0.014911462552845478, 0.0, 0.0, 0.0}},
        {-38334.4140625, -1222.0924072265625, {44.753753662109375, 0.015061723999679089, 0.0, 0.0, 0.0}},
        {-10989.1513671875, -17142.1484375, {44.258068084716797, 0.026791181415319443, 0.0, 0.0, 0.0}},
        {17035.669921875, -7678.388671875, {41.312034606933594, 0.028410818427801132, 0.0, 0.0, 0.0}},
        {-240079.609375, -247965.09375, {28.761899948120117, 0.0066775931045413017, 0.0, 0.0, 0.0}},
        {63402.078125, 65605.5703125, {20.764345169067383, 0.022011160850524902, 0.0, 0.0, 0.0}},
    };
    const std::vector<std::vector<double>> atoms{{2, 1, 3, 2}, {3, 0, 1, 2}, {0, 1, 0, 3}, {0, 3, 3, 2}, {2, 2, 2, 2},
                                                 {0, 1, 0, 2}, {3, 2, 2, 2}, {0, 1, 0, 1}, {0, 3, 0, 3}};
    // A zero feed is the run file's stand-in of 1e-10 kmol.
    const std::vector<double> n0{1e-10, 0.3626902, 0.536043, 0.0001366437, 2710.691, 1e-10, 0.4651138, 0.01531663, 1e-10};
    const double T0 = 807.6146, p0 = 1208.316;
    double N0 = 0.0, S = 0.0;
    for (double n : n0) N0 += n;
    for (std::size_t i = 0; i < gas.size(); ++i)
        S += n0[i] * (entropyOf(gas[i], T0) - kR * std::log(n0[i] / N0 * p0 / kStandardPressure));
    const double V = N0 * kR * T0 / p0;
    auto amountsAt = [&](double T) {
        std::vector<double> g;
        for (const BankGas& b : gas) g.push_back(gOverRT(b, T));
        std::vector<double> n;
        for (long double l : lnAmountsInVolume(atoms, g, n0, std::log(static_cast<long double>(V * kStandardPressure / (kR * T)))))
            n.push_back(static_cast<double>(std::exp(l)));
        return n;
    };
    auto entropyAt = [&](double T) {
        const auto n = amountsAt(T);
        const double c = kR * T / (V * kStandardPressure);
        double sum = 0.0;
        for (std::size_t i = 0; i < n.size(); ++i)
            if (n[i] > 0.0) sum += n[i] * (entropyOf(gas[i], T) - kR * std::log(n[i] * c));
        return sum;
    };
    // Scanned down from the start in steps of 2^(1/4), then bisected.
    const double step = std::pow(2.0, 0.25);
    double hi = T0, lo = T0 / step;
    while (entropyAt(lo) > S) hi = lo, lo /= step;
    for (int k = 0; k < 60; ++k) (entropyAt(std::sqrt(lo * hi)) > S ? hi : lo) = std::sqrt(lo * hi);
    const double T = std::sqrt(lo * hi); // 5.594166 K
    const auto n = amountsAt(T);          // 388.3194, 386.5220, 1549.076, 776.8274 kmol above 1
    double N = 0.0;
    for (double v : n) N += v;
    for (const char* method : {" 1 ", " 2 "}) {
        const auto lines = runHeld("entropy-volume-cold-gas", 152, method);
        EXPECT_EQ(fieldOf(lines, "T2_IRCODE"), "   0") << "method" << method;
        EXPECT_NEAR(valueOf(lines, "T / K"), T, 1e-6 * T) << "method" << method;
        EXPECT_NEAR(valueOf(lines, "p / kPa"), N * kR * T / V, 2e-6 * N * kR * T / V) << "method" << method;
        for (int i : {1, 4, 7, 8}) {
            const double expected = n[static_cast<std::size_t>(i - 1)];
            EXPECT_NEAR(valueOf(lines, "n( " + std::to_string(i) + ")"), expected, 1e-5 * expected)
                << "method" << method << ", amount " << i;
        }
    }
}

// A run folder of data/held-pairs with the state its held pair must end at: T, p and amounts
// (species counted from 1), computed apart from the program.
struct HeldStateRow {
    const char* name;
    std::size_t methodRecord;
    double T, p;
    std::vector<std::pair<int, double>> n;
};

// Each row ends 0 at its state by both methods of the solver: T to 1e-6, p to 2e-6 and the
// amounts to 1e-5 relative.
void expectHeldStates(const std::vector<HeldStateRow>& rows) {
    for (const HeldStateRow& row : rows)
        for (const char* method : {" 1 ", " 2 "}) {
            const auto lines = runHeld(row.name, row.methodRecord, method);
            const std::string run = std::string(row.name) + ", method" + method;
            EXPECT_EQ(fieldOf(lines, "T2_IRCODE"), "   0") << run;
            EXPECT_NEAR(valueOf(lines, "T / K"), row.T, 1e-6 * row.T) << run;
            EXPECT_NEAR(valueOf(lines, "p / kPa"), row.p, 2e-6 * row.p) << run;
            for (const auto& [i, n] : row.n) {
                char label[8];
                std::snprintf(label, sizeof label, "n(%2d)", i);
                EXPECT_NEAR(valueOf(lines, label), n, 1e-5 * n) << run << ", amount " << i;
            }
        }
}

// Ideal gases of nine and ten species (formation values and cp lines in the folder's bank, 4 or 5
// independent reactions, amounts from 1e-114 to 1e4 kmol) with S and V or U and V of the start
// mixture held. On the gradient method's path one solution of the loop fails (the same T and p
// solve from the feed alone) and the loop goes on to the held state: the run ends with that
// state's status. The states were computed apart from the program from the same bank: A minimised
// at the held V by element potentials (n_i = V p0/(R T) exp(-g_i/RT + sum_e lambda_e a_ie), the
// potentials from the element balances), T bisected on the held S or U. The amounts checked are
// those above 1 kmol (species counted from 1).
TEST(HeldPairRuns, LoopThatPassesAFailedSolutionEndsAtTheHeldState) {
    expectHeldStates({
        {"entropy-volume-nine-gases", 152, 1195.422509, 190.494703,
         {{2, 2853.04859}, {5, 9256.506163}, {6, 41.86929007}, {8, 46.8356736}}},
        {"entropy-volume-ten-gases", 177, 678.9745556, 76.1850367,
         {{3, 7.925880605}, {4, 318.7270119}, {5, 16.19635872}, {7, 64.21137892}}},
        {"energy-volume-ten-gases", 177, 558.5683336, 1.73613212,
         {{5, 7.254818309}, {6, 7.258581373}, {7, 50.8128648}, {8, 7.261673989}, {10, 70.93856304}}},
    });
}

// Ideal gases of six to ten species (formation values and cp lines in the folder's bank, 4 to 6
// reactions) with H and p, S and V or U and V of the start mixture held, whose equilibrium answers
// a change of T many times more strongly than the mixture at frozen amounts (H of the seven gases
// rises 9e5 kJ/K near 1392 K, against 1.9e4 kJ/K at frozen amounts). On the gradient method's
// path the damped steps, taken for the frozen mixture, swung about the state until the round
// limit (status 20); the equilibrium Newton steps in T and p reach it by either method. The
// states were computed apart from the program from the same bank: each equilibrium at T in the
// held V by its element potentials in a basis of the balances the reactions keep (at the held p,
// V bisected on p), T bisected on the held H, S or U of the start mixture. The largest amounts
// are checked.
TEST(HeldPairRuns, EquilibriumFarMoreResponsiveThanTheFrozenMixtureIsReachedByBothMethods) {
    expectHeldStates({
        {"enthalpy-pressure-seven-gases", 126, 1391.930549, 82.41515,
         {{1, 38.22252901}, {4, 124.3831968}, {5, 64.35070046}, {6, 42.81586951}}},
        {"entropy-volume-seven-gases", 126, 55.89954511, 0.5529256869,
         {{5, 0.01479579852}, {6, 0.05786730931}, {7, 0.005585656233}}},
        {"energy-volume-ten-gases-cold", 177, 145.643519, 0.3221177958,
         {{1, 1200.220283}, {2, 184.8592132}, {10, 739.4378093}}},
        {"energy-volume-six-gases", 105, 2786.051837, 11146.38981,
         {{1, 3.198621667e-05}, {4, 6.397644899e-05}, {5, 0.001450523556}, {6, 0.001398156317}}},
    });
}

// The course along the extent of the demo's ammonia synthesis at each held pair, with the
// reaction data from the bank (IDAT 0) and with the same standard Gibbs energy of reaction given
// (IDAT 1, which holds at the run file's pressure), written as the front end asks for the
// diagrams. At the equilibrium the reaction's Gibbs energy vanishes, so the reaction function of
// the table's equilibrium row (DRZ_CHA: its Delta(R)G, -Delta(R)G/T where H or U is held) is 0
// to the law tolerance of the run, 1e-6 in ln K, along the pressure the held V moves the state to
// as at the run file's pressure.
TEST(HeldPairRuns, ReactionFunctionVanishesAtTheEquilibriumRowOfTheCourse) {
    const std::string folder = vestral::test::sourcePath("data/demo/");
    const std::string demo = vestral::readFileBytes(folder + "TO_DAL2.DAT").value_or("");
    // Records of the demo's run file: 4 the held pair (negative: varied), 15 the heat-capacity
    // option (0: the cp functions, under which every pair has its equilibrium), 42 IDAT, 71 the
    // number of course points.
    for (int held = 2; held <= 6; ++held)
        for (int idat : {0, 1}) {
            SCOPED_TRACE("held pair " + std::to_string(held) + ", IDAT " + std::to_string(idat));
            std::string run = withRecord(demo, 4, formatI(-held, 3));
            run = withRecord(run, 15, "  0");
            run = withRecord(run, 42, formatI(idat, 3));
            run = withRecord(run, 71, "   10");
            TempDir dir;
            std::filesystem::copy_file(folder + "VESTDA00.Z06", dir.path() / "VESTDA00.Z06");
            dir.write("TO_DAL2.DAT", run);
            ASSERT_TRUE(runEqsolv(dir.path()));
            ASSERT_EQ(splitLines(dir.read("FROM_DL2.DAT")).at(0), "   0");
            // Rows "      LFD,    xi, N, T, p, V, S, TS, G, A, H, U, DRZ_CHA, ...": the
            // equilibrium summary row (LFD -3) gives the extent the course inserts.
            std::vector<std::vector<double>> rows;
            double xiEq = std::nan("");
            for (const CourseRow& row : courseRows(dir.read("ksi_z_dz.gra"))) {
                if (row.lfd == -3) xiEq = row.v.at(0);
                if (row.lfd >= 1) rows.push_back(row.v);
            }
            const auto eq = std::find_if(rows.begin(), rows.end(), [&](const auto& v) { return v.at(0) == xiEq; });
            ASSERT_NE(eq, rows.end());
            const double T = eq->at(2), drz = eq->at(11);
            const double lawInLnK = held == 5 || held == 6 ? -drz / kR : drz / (kR * T);
            EXPECT_LE(std::fabs(lawInLnK), 1e-6) << "Delta(R)G function " << drz;
        }
}

} // namespace
} // namespace vestral::eqsolv::test
