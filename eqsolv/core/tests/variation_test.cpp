// Held pairs other than (T, p): the variation loop against independent energy, entropy and
// volume balances of ideal gases written out here from the published polynomials.

#include "variation_fixture.hpp"

#include "eqsolv/core/solver.hpp"
#include "eqsolv/core/xi_mima.hpp"
#include "scratch_folder.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>

namespace vestral::eqsolv {
namespace {

using namespace testing;

double relDiff(double a, double b) { return std::fabs(a - b) / std::max(std::fabs(b), 1e-300); }

// ln K of the reaction at T (standard pressure 101.325 kPa).
double lnK(const std::vector<IdealGas>& g, const std::vector<double>& nu, double T) {
    double dg = 0.0;
    for (std::size_t i = 0; i < g.size(); ++i) dg += nu[i] * gibbs(g[i], T);
    return -dg / (kR * T);
}

// Dimerisation 2 NO2 = N2O4 with 1 kmol NO2 at the start.
const std::vector<double> kDimerNu = {-2.0, 1.0};
std::vector<IdealGas> dimerGases() { return {nitrogenDioxide(1.0), dinitrogenTetroxide(0.0)}; }

// Extent of the dimerisation at T in the volume V: xi p0 V / ((1 - 2 xi)^2 R T) = K.
double dimerExtentAtVolume(double T, double V) {
    const double lk = lnK(dimerGases(), kDimerNu, T);
    return bisect([&](double xi) { return std::log(xi * kP0 * V / ((1 - 2 * xi) * (1 - 2 * xi) * kR * T)) - lk; },
                  1e-14, 0.5 - 1e-14);
}
// Extent of the dimerisation at T and p: xi (1 - xi)/(1 - 2 xi)^2 = K p / p0.
double dimerExtentAtPressure(double T, double p) {
    const double lk = lnK(dimerGases(), kDimerNu, T);
    return bisect([&](double xi) { return std::log(xi * (1 - xi) / ((1 - 2 * xi) * (1 - 2 * xi))) - lk - std::log(p / kP0); },
                  1e-14, 0.5 - 1e-14);
}
// Entropy (kJ/K) of the dimerisation mixture at T and p.
double dimerEntropy(double T, double p, double xi) {
    const auto g = dimerGases();
    const double n[2] = {1 - 2 * xi, xi};
    const double ntot = 1 - xi;
    double S = 0.0;
    for (int i = 0; i < 2; ++i)
        if (n[i] > 0.0)
            S += n[i] * (entropy(g[static_cast<std::size_t>(i)], T) - kR * std::log(p / kP0) - kR * std::log(n[i] / ntot));
    return S;
}
double dimerEnergy(double T, double xi) {
    const auto g = dimerGases();
    return (1 - 2 * xi) * (enthalpy(g[0], T) - kR * T) + xi * (enthalpy(g[1], T) - kR * T);
}
double dimerEnthalpy(double T, double xi) {
    const auto g = dimerGases();
    return (1 - 2 * xi) * enthalpy(g[0], T) + xi * enthalpy(g[1], T);
}
// The held entropy, enthalpy or energy of pair 3..6 at T, p and xi (0 for the pair T, V).
double dimerHeldValue(int pair, double T, double p, double xi) {
    if (pair == 3 || pair == 4) return dimerEntropy(T, p, xi);
    if (pair == 5) return dimerEnthalpy(T, xi);
    if (pair == 6) return dimerEnergy(T, xi);
    return 0.0;
}
double dimerVolume(double T, double p, double xi) { return (1 - xi) * kR * T / p; }
// 1 kmol NO2 at T1 and p1 at held pair `pair`, the held values those of the start.
std::unique_ptr<HeldRun> dimerAtHeldPair(int pair, double T1, double p1) {
    auto r = makeHeldRun(dimerGases(), kDimerNu, T1, p1, pair);
    r->s.inp.V_INP = dimerVolume(T1, p1, 0.0);
    if (pair >= 3) r->s.inp.SHU_INP = dimerHeldValue(pair, T1, p1, 0.0) / kR;
    return r;
}

TEST(HeldPairs, TemperatureAndVolumeOfADimerisation) {
    const double T = 320.0, V = 12.0;
    auto r = makeHeldRun(dimerGases(), kDimerNu, T, kP0, 2);
    r->s.inp.V_INP = V;
    ASSERT_EQ(runHeldLoop(*r), 0);
    const double xi = dimerExtentAtVolume(T, V);
    const double p = (1 - xi) * kR * T / V;
    EXPECT_NEAR(r->s.inp.T, T, 0.0);
    EXPECT_LT(relDiff(r->s.sol.V_HOM_V, V), 1e-5);
    EXPECT_LT(relDiff(r->s.sol.XI(1), xi), 1e-4);
    EXPECT_LT(relDiff(r->s.inp.P, p), 1e-4);
}

TEST(HeldPairs, AdiabaticIsomerisationWithConstantHeatCapacities) {
    // A = B: B lies lower in enthalpy, so the reaction heats the gas.
    const IdealGas A{-10000.0, 5000.0, {40.0, 0, 0, 0, 0}, 1.0};
    const IdealGas B{-15000.0, 4000.0, {60.0, 0, 0, 0, 0}, 0.0};
    const std::vector<IdealGas> g = {A, B};
    const std::vector<double> nu = {-1.0, 1.0};
    const double T1 = 400.0;
    auto r = makeHeldRun(g, nu, T1, kP0, 5);
    const double Hheld = enthalpy(A, T1); // kJ, 1 kmol of A
    r->s.inp.SHU_INP = Hheld / kR;
    ASSERT_EQ(runHeldLoop(*r), 0);
    // Energy balance (1 - xi) hA(T) + xi hB(T) = hA(T1) with xi = K / (1 + K).
    auto extent = [&](double T) {
        const double K = std::exp(lnK(g, nu, T));
        return K / (1 + K);
    };
    const double Tad = bisect(
        [&](double T) {
            const double xi = extent(T);
            return (1 - xi) * enthalpy(A, T) + xi * enthalpy(B, T) - Hheld;
        },
        300.0, 2000.0);
    EXPECT_LT(relDiff(r->s.inp.T, Tad), 2e-6);
    EXPECT_LT(relDiff(r->s.sol.XI(1), extent(Tad)), 1e-5);
    EXPECT_GT(r->s.inp.T, T1);
}

// N2 + 3 H2 = 2 NH3 at p: extent from K, energy residual of the held enthalpy.
struct Synthesis {
    std::vector<IdealGas> g = {nitrogen(1.0), hydrogen(3.0), ammonia(0.0)};
    std::vector<double> nu = {-1.0, -3.0, 2.0};
    double extent(double T, double p) const {
        const double lk = lnK(g, nu, T);
        return bisect(
            [&](double xi) {
                const double n = 4 - 2 * xi;
                const double xN = (1 - xi) / n, xH = (3 - 3 * xi) / n, xA = 2 * xi / n;
                return 2 * std::log(xA) - std::log(xN) - 3 * std::log(xH) - 2 * std::log(p / kP0) - lk;
            },
            1e-14, 1 - 1e-14);
    }
    double enthalpyAt(double T, double xi) const {
        return (1 - xi) * enthalpy(g[0], T) + (3 - 3 * xi) * enthalpy(g[1], T) + 2 * xi * enthalpy(g[2], T);
    }
    double adiabatic(double Hheld, double p) const {
        return bisect([&](double T) { return enthalpyAt(T, extent(T, p)) - Hheld; }, 298.15, 1000.0);
    }
};

TEST(HeldPairs, AdiabaticSynthesisAndTheRoundTripThroughTemperatureAndPressure) {
    const Synthesis syn;
    const double T1 = 600.0, p = 5000.0;
    auto r = makeHeldRun(syn.g, syn.nu, T1, p, 5);
    const double Hheld = syn.enthalpyAt(T1, 0.0);
    r->s.inp.SHU_INP = Hheld / kR;
    ASSERT_EQ(runHeldLoop(*r), 0);
    const double Tad = syn.adiabatic(Hheld, p);
    EXPECT_LT(relDiff(r->s.inp.T, Tad), 1e-5);
    EXPECT_LT(relDiff(r->s.sol.XI(1), syn.extent(Tad, p)), 1e-4);

    // The (T, p) solution at the temperature found is the same state.
    auto tp = makeHeldRun(syn.g, syn.nu, r->s.inp.T, p, 1);
    ASSERT_EQ(solveLikeMain(tp->s), 0);
    EXPECT_LT(relDiff(tp->s.sol.XI(1), r->s.sol.XI(1)), 1e-6);
    EXPECT_LT(relDiff(tp->s.sol.H_HOM_V * tp->s.inp.T, r->s.inp.SHU_INP), 1e-6);
}

// Methanol over its decomposition CO + 2 H2 = CH3OH and the shift CO2 + H2 = CO + H2O, the
// others as traces at the floor. data/stoffbank_quellen.csv: formation enthalpies ATcT 1.112,
// entropies and cp fits NASA TM-4513 (McBride, Gordon, Reno 1993); hydrogen as above.
struct MethanolShift {
    std::vector<IdealGas> g = {{-110525.0, -137147.85, {31.939328, -0.020659345, 4.7907895e-05, -3.4483097e-08, 8.4587278e-12}, 1e-10},
                               hydrogen(1e-10),
                               {-200700.0, -162031.25, {31.622518, -0.0090498878, 0.00023398979, -2.5007388e-07, 8.2768431e-11}, 0.1708954},
                               {-393474.0, -394339.83, {19.885517, 0.073567904, -5.9107514e-05, 2.3513428e-08, -3.6328226e-12}, 1e-10},
                               {-241822.0, -228592.59, {32.584749, -0.00093161855, 1.5474203e-05, -6.31148e-09, 5.1886668e-13}, 1e-10}};
    std::vector<std::vector<double>> nu = {{-1.0, -2.0, 1.0, 0.0, 0.0}, {1.0, -1.0, 0.0, -1.0, 1.0}};
};

// The amounts n found at T and p keep the carbon, hydrogen and oxygen of the start and meet the
// mass-action law of both reactions.
void expectMethanolEquilibrium(const MethanolShift& m, const CompArray& n, double T, double p) {
    auto elements = [](const std::function<double(int)>& a) {
        return std::array<double, 3>{a(1) + a(3) + a(4), 2 * a(2) + 4 * a(3) + 2 * a(5), a(1) + a(3) + 2 * a(4) + a(5)};
    };
    const auto start = elements([&](int i) { return m.g[static_cast<std::size_t>(i - 1)].n0; });
    const auto found = elements([&](int i) { return n(i); });
    for (std::size_t e = 0; e < 3; ++e) EXPECT_LT(relDiff(found[e], start[e]), 1e-12) << "element " << e;
    double total = 0.0;
    for (int i = 1; i <= 5; ++i) total += n(i);
    for (std::size_t j = 0; j < 2; ++j) {
        double lnQ = 0.0, dn = 0.0;
        for (int i = 1; i <= 5; ++i) {
            const double nu = m.nu[j][static_cast<std::size_t>(i - 1)];
            lnQ += nu * std::log(n(i) / total);
            dn += nu;
        }
        EXPECT_NEAR(lnQ + dn * std::log(p / kP0), lnK(m.g, m.nu[j], T), 1e-6) << "reaction " << j;
    }
}

TEST(HeldPairs, AdiabaticMethanolDecompositionWhoseNewtonStepLeavesTheSolvableRange) {
    // Cooling from 859 K, the first Newton steps of T undershoot to where the shift's water
    // would fall below the smallest amount that counts; that state has no solution, the run
    // still has one.
    const MethanolShift m;
    const double T1 = 859.1179, p = 2544.939;
    auto r = makeHeldRun(m.g, m.nu, T1, p, 5);
    double Hheld = 0.0;
    for (const IdealGas& gas : m.g) Hheld += gas.n0 * enthalpy(gas, T1);
    r->s.inp.SHU_INP = Hheld / kR;
    ASSERT_EQ(runHeldLoop(*r), 0);
    const double T = r->s.inp.T;
    const CompArray& n = r->s.sol.RN.evaluated();
    double H = 0.0;
    for (int i = 1; i <= 5; ++i) H += n(i) * enthalpy(m.g[static_cast<std::size_t>(i - 1)], T);
    EXPECT_LT(relDiff(H, Hheld), 1e-9);
    expectMethanolEquilibrium(m, n, T, p);
    EXPECT_LT(T, T1);
}

// Entropy (kJ/K) of an ideal-gas mixture of the amounts n at T and p.
double mixtureEntropy(const MethanolShift& m, const std::function<double(int)>& n, double T, double p) {
    double total = 0.0, S = 0.0;
    for (int i = 1; i <= 5; ++i) total += n(i);
    for (int i = 1; i <= 5; ++i)
        S += n(i) * (entropy(m.g[static_cast<std::size_t>(i - 1)], T) - kR * std::log(p / kP0) - kR * std::log(n(i) / total));
    return S;
}

TEST(HeldPairs, NewtonStepThatOvershootsIsHalvedInsteadOfGivenUp) {
    // Methanol with its decomposition products at S and V of the start mixture. The first
    // Newton step of T and p turns the decomposition (extent -0.82 at 395 K) into a synthesis
    // (+0.51 at 339 K) and cuts the difference of S by a quarter only; the damped steps at
    // frozen amounts swing between such states. Half the step keeps the Newton steps going.
    MethanolShift m;
    const double n0[5] = {1.080512, 1.968780, 1.067666, 1e-10, 1e-10};
    for (std::size_t i = 0; i < 5; ++i) m.g[i].n0 = n0[i];
    const auto start = [&](int i) { return n0[i - 1]; };
    const double T1 = 394.7507, p1 = 35.89422;
    auto r = makeHeldRun(m.g, m.nu, T1, p1, 4);
    const double Vheld = (n0[0] + n0[1] + n0[2] + n0[3] + n0[4]) * kR * T1 / p1;
    const double Sheld = mixtureEntropy(m, start, T1, p1);
    r->s.inp.V_INP = Vheld;
    r->s.inp.SHU_INP = Sheld / kR;
    int rounds = 0;
    ASSERT_EQ(runHeldLoop(*r, &rounds), 0);
    EXPECT_LE(rounds, 8);
    const double T = r->s.inp.T, p = r->s.inp.P;
    const CompArray& n = r->s.sol.RN.evaluated();
    double total = 0.0;
    for (int i = 1; i <= 5; ++i) total += n(i);
    EXPECT_LT(relDiff(mixtureEntropy(m, [&](int i) { return n(i); }, T, p), Sheld), 1e-9);
    EXPECT_LT(relDiff(total * kR * T / p, Vheld), 1e-9);
    expectMethanolEquilibrium(m, n, T, p);
}

// One element X fed as X (0.0167 kmol, the others at the run file's floor of 1e-10 kmol), forming
// X3, X, X2 and X of other data; each gas with a
// published polynomial taken beyond its data (Poling et al., as in the fixture). The equilibrium
// at T and p from the element potential: mole fractions y_i = exp(-g_i - ln(p/p0) + a_i lambda)
// adding up to 1 (bisection on lambda, the sum rising with it), the total from the element
// balance.
struct OneElementGas {
    std::vector<IdealGas> g = {{0.0, 0.0, nitrogenDioxide(0).cp, 0.016732554637314438},
                               {-253470.25384490151, -310182.09875120892, hydrogen(0).cp, 1e-10},
                               {25732.922832758748, -121437.28189129813, hydrogen(0).cp, 1e-10},
                               {8001.8423633252387, -102623.36218125277, nitrogen(0).cp, 1e-10},
                               {-98095.312499633583, -175975.52145846546, dinitrogenTetroxide(0).cp, 1e-10}};
    std::vector<double> atoms = {1.0, 3.0, 1.0, 2.0, 1.0};
    std::vector<std::vector<double>> nu = {{-3, 1, 0, 0, 0}, {-1, 0, 1, 0, 0}, {-2, 0, 0, 1, 0}, {-1, 0, 0, 0, 1}};

    std::vector<double> equilibrium(double T, double p) const {
        std::vector<double> y(g.size());
        auto fractions = [&](double lambda) {
            double sum = 0.0;
            for (std::size_t i = 0; i < g.size(); ++i) {
                y[i] = std::exp(-gibbs(g[i], T) / (kR * T) - std::log(p / kP0) + atoms[i] * lambda);
                sum += y[i];
            }
            return sum;
        };
        const double lambda = bisect([&](double l) { return fractions(l) - 1.0; }, -400.0, 400.0);
        fractions(lambda);
        double perMole = 0.0, fed = 0.0;
        for (std::size_t i = 0; i < g.size(); ++i) {
            perMole += atoms[i] * y[i];
            fed += atoms[i] * g[i].n0;
        }
        for (double& v : y) v *= fed / perMole;
        return y;
    }
    // S/R (kmol) and V (m3) of the amounts n at T and p.
    double entropyOverR(const std::vector<double>& n, double T, double p) const {
        double total = 0.0, S = 0.0;
        for (double v : n) total += v;
        for (std::size_t i = 0; i < n.size(); ++i)
            S += n[i] * (entropy(g[i], T) / kR - std::log(n[i] / total * p / kP0));
        return S;
    }
};

TEST(HeldPairs, EntropyAndVolumeWhereTheDampedStepsSwingAboutTheState) {
    // From 1956 K and 1489 kPa to S and V of the equilibrium at 556.19589769638 K and
    // 176.12675734743 kPa. The first Newton steps make too little progress where the heat
    // capacities leave their data; the damped steps at frozen amounts then swing about 556 K,
    // where the equilibrium's entropy changes many times faster with T than the frozen one, and
    // came to rest off the held entropy until the round limit (status 20).
    const OneElementGas x;
    const double Tr = 556.19589769638162, pr = 176.12675734742675;
    const std::vector<double> nr = x.equilibrium(Tr, pr);
    double total = 0.0;
    for (double v : nr) total += v;
    const double Vheld = total * kR * Tr / pr, Sheld = x.entropyOverR(nr, Tr, pr);
    auto r = makeHeldRun(x.g, x.nu, 1956.1505157572442, 1488.6445747840953, 4);
    r->s.inp.V_INP = Vheld;
    r->s.inp.SHU_INP = Sheld;
    ASSERT_EQ(runHeldLoop(*r), 0);
    const double T = r->s.inp.T, p = r->s.inp.P;
    EXPECT_LT(relDiff(T, Tr), 1e-7);
    EXPECT_LT(relDiff(p, pr), 1e-7);
    // The state found: its amounts are the equilibrium there, which holds S and V.
    const std::vector<double> n = x.equilibrium(T, p);
    total = 0.0;
    for (int i = 1; i <= 5; ++i) {
        total += n[static_cast<std::size_t>(i - 1)];
        EXPECT_LT(relDiff(r->s.sol.RN.asDouble(i), n[static_cast<std::size_t>(i - 1)]), 1e-9) << i;
    }
    EXPECT_LT(relDiff(x.entropyOverR(n, T, p), Sheld), 1e-9);
    EXPECT_LT(relDiff(total * kR * T / p, Vheld), 1e-9);
}

TEST(HeldPairs, HeldEnthalpyOfExactlyZeroIsMet) {
    // The elements at 298.15 K have H = 0; the synthesis heats them up to the adiabatic state.
    const Synthesis syn;
    const double p = kP0;
    auto r = makeHeldRun(syn.g, syn.nu, kT0, p, 5);
    r->s.inp.SHU_INP = 0.0;
    int rounds = 0;
    ASSERT_EQ(runHeldLoop(*r, &rounds), 0);
    EXPECT_LT(rounds, 400);
    const double Tad = syn.adiabatic(0.0, p);
    EXPECT_LT(relDiff(r->s.inp.T, Tad), 1e-5);
    EXPECT_LT(std::fabs(r->s.sol.H_HOM_V * r->s.inp.T), 1e-5);
}

TEST(HeldPairs, EnergyAndVolumeOfADimerisation) {
    const double T1 = 300.0, V = 30.0;
    auto r = makeHeldRun(dimerGases(), kDimerNu, T1, kR * T1 / V, 6);
    const double Uheld = dimerEnergy(T1, 0.0);
    r->s.inp.V_INP = V;
    r->s.inp.SHU_INP = Uheld / kR;
    ASSERT_EQ(runHeldLoop(*r), 0);
    const double T = bisect([&](double t) { return dimerEnergy(t, dimerExtentAtVolume(t, V)) - Uheld; }, 250.0, 900.0);
    EXPECT_LT(relDiff(r->s.inp.T, T), 1e-5);
    EXPECT_LT(relDiff(r->s.sol.XI(1), dimerExtentAtVolume(T, V)), 1e-4);
    EXPECT_LT(relDiff(r->s.sol.V_HOM_V, V), 1e-5);
}

TEST(HeldPairs, EntropyAndPressureOfADimerisation) {
    const double T1 = 350.0, p = kP0;
    auto r = makeHeldRun(dimerGases(), kDimerNu, T1, p, 3);
    const double Sheld = dimerEntropy(T1, p, 0.0);
    r->s.inp.SHU_INP = Sheld / kR;
    ASSERT_EQ(runHeldLoop(*r), 0);
    const double T = bisect([&](double t) { return dimerEntropy(t, p, dimerExtentAtPressure(t, p)) - Sheld; }, 200.0, 900.0);
    EXPECT_LT(relDiff(r->s.inp.T, T), 1e-5);
    EXPECT_LT(relDiff(r->s.sol.XI(1), dimerExtentAtPressure(T, p)), 1e-4);
    EXPECT_EQ(r->s.inp.P, p);
}

TEST(HeldPairs, EntropyAndVolumeOfADimerisation) {
    const double T1 = 350.0, p1 = kP0;
    const double V = kR * T1 / p1;
    auto r = makeHeldRun(dimerGases(), kDimerNu, T1, p1, 4);
    const double Sheld = dimerEntropy(T1, p1, 0.0);
    r->s.inp.V_INP = V;
    r->s.inp.SHU_INP = Sheld / kR;
    ASSERT_EQ(runHeldLoop(*r), 0);
    auto stateAt = [&](double t, double& xi, double& p) {
        xi = dimerExtentAtVolume(t, V);
        p = (1 - xi) * kR * t / V;
    };
    const double T = bisect(
        [&](double t) {
            double xi = 0, p = 0;
            stateAt(t, xi, p);
            return dimerEntropy(t, p, xi) - Sheld;
        },
        250.0, 900.0);
    double xi = 0, p = 0;
    stateAt(T, xi, p);
    EXPECT_LT(relDiff(r->s.inp.T, T), 1e-5);
    EXPECT_LT(relDiff(r->s.inp.P, p), 1e-4);
    EXPECT_LT(relDiff(r->s.sol.XI(1), xi), 1e-4);
}



// Every held pair meets its held values to rounding, not only to the thresholds of the damped
// steps: the balances written out here, at the temperature, pressure and extent found, close
// to 1e-9 (1 kmol NO2 at 330 K and 101.325 kPa at the start).
TEST(HeldPairs, EveryPairMeetsItsHeldValuesToRounding) {
    const double T1 = 330.0, p1 = kP0, V1 = dimerVolume(T1, p1, 0.0);
    for (const int pair : {2, 3, 4, 5, 6}) {
        auto r = dimerAtHeldPair(pair, T1, p1);
        const RunInput& in = r->s.inp;
        int rounds = 0;
        ASSERT_EQ(runHeldLoop(*r, &rounds), 0) << pair;
        // Newton steps along the equilibrium: a few rounds, not the tens of damped ones.
        EXPECT_LE(rounds, 8) << pair;
        const double T = in.T, p = in.P, xi = r->s.sol.XI(1);
        EXPECT_GT(xi, 0.01) << pair;
        if (pair != 2) {
            EXPECT_LT(relDiff(dimerHeldValue(pair, T, p, xi), dimerHeldValue(pair, T1, p1, 0.0)), 1e-9) << pair;
        }
        if (pair % 2 == 0) {
            EXPECT_LT(relDiff(dimerVolume(T, p, xi), V1), 1e-9) << pair;
        }
    }
}

// The Newton steps of a held pair end where the held values are met to their last places, over
// start states of 1 kmol NO2 from 300 to 400 K and 0.1 to 10 bar: the solution's own volume and
// energy or entropy within a few units in the last place (4e-15) of the held ones, and the
// balances written out as above within the 1e-9 of their data.
TEST(HeldPairs, NewtonStepsMeetTheHeldValuesToTheirLastPlaces) {
    for (const double T1 : {300.0, 330.0, 400.0})
        for (const double p1 : {0.1 * kP0, kP0, 10.0 * kP0})
            for (const int pair : {2, 3, 4, 5, 6}) {
                SCOPED_TRACE(::testing::Message() << "pair " << pair << " T " << T1 << " p " << p1);
                auto r = dimerAtHeldPair(pair, T1, p1);
                const RunInput& in = r->s.inp;
                ASSERT_EQ(runHeldLoop(*r), 0);
                const VariationState& v = r->s.var;
                const double T = in.T, p = in.P, xi = r->s.sol.XI(1);
                if (pair != 2) {
                    EXPECT_LT(relDiff(v.SHU_CUR, in.SHU_INP), 4e-15);
                    EXPECT_LT(relDiff(dimerHeldValue(pair, T, p, xi), dimerHeldValue(pair, T1, p1, 0.0)), 1e-9);
                }
                if (pair % 2 == 0) {
                    EXPECT_LT(relDiff(v.V_CUR, in.V_INP), 4e-15);
                    EXPECT_LT(relDiff(dimerVolume(T, p, xi), dimerVolume(T1, p1, 0.0)), 1e-9);
                }
            }
}

TEST(HeldPairs, PureSubstancesOfTheFinalAmountsAtHeldEnthalpy) {
    // The unmixed products 2 kmol NH3 and 0.5 kmol N2 brought to a held enthalpy at fixed p.
    const Synthesis syn;
    auto r = makeHeldRun(syn.g, syn.nu, 500.0, kP0, 5);
    GLGEWBER_STATE& s = r->s;
    const double amounts[3] = {0.5, 0.0, 2.0};
    auto pureEnthalpy = [&](double T) {
        double H = 0.0;
        for (int i = 0; i < 3; ++i) H += amounts[i] * enthalpy(syn.g[static_cast<std::size_t>(i)], T);
        return H;
    };
    const double Hheld = pureEnthalpy(700.0);
    s.inp.SHU_INP = Hheld / kR;
    s.var.ISO_VAR = 5;
    s.var.I_REIN = 1;
    for (int i = 1; i <= 3; ++i) {
        s.var.RN_PH[0](i) = amounts[i - 1];
        s.var.X_PH[0](i) = 1e-10;
    }
    int rounds = 0;
    do {
        double H = 0.0;
        for (int i = 1; i <= 3; ++i) H += amounts[i - 1] * s.pure.H0_RG(i);
        s.var.SHU_CUR = H * s.inp.T;
        VARIATION(s, r->ctx);
        ASSERT_EQ(s.var.IRC_VAR, 0);
    } while (s.var.I_VAR_FLAG == 1 && ++rounds < 400);
    EXPECT_LT(rounds, 400);
    EXPECT_LT(relDiff(s.inp.T, 700.0), 1e-6);
    EXPECT_LT(relDiff(pureEnthalpy(s.inp.T), Hheld), 1e-6);
}

// ---- Course along the extent at a held pair -------------------------------------------------------

// Data rows of ksi_z_dz.gra as numbers (LFD_NR first).
std::vector<std::vector<double>> dataRows(const std::filesystem::path& file) {
    std::ifstream f(file, std::ios::binary);
    std::vector<std::vector<double>> rows;
    std::string line;
    while (std::getline(f, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() != 378) continue;
        std::vector<double> v = {std::stod(line.substr(6, 4))};
        std::stringstream ss(line.substr(15));
        std::string cell;
        while (std::getline(ss, cell, ',')) v.push_back(std::stod(cell));
        if (v[0] > 0) rows.push_back(v);
    }
    return rows;
}

struct CourseCase {
    int held;
    const char* name;
};

TEST(HeldPairCourse, EveryPointKeepsTheHeldValues) {
    const vestral::test::ScratchFolder folder("eqsolv_held_course");
    const auto& dir = folder.path();
    for (const CourseCase c : {CourseCase{2, "T,V"}, CourseCase{5, "H,p"}, CourseCase{6, "U,V"}}) {
        const Synthesis syn;
        const double T1 = 600.0, p1 = 5000.0;
        auto r = makeHeldRun(syn.g, syn.nu, T1, p1, c.held);
        GLGEWBER_STATE& s = r->s;
        const double Vheld = 4.0 * kR * T1 / p1 * 0.9;
        const double Hheld = syn.enthalpyAt(T1, 0.0);
        s.inp.V_INP = Vheld;
        s.inp.SHU_INP = c.held == 5 ? Hheld / kR : (Hheld - p1 * 4.0 * kR * T1 / p1) / kR;
        ASSERT_EQ(runHeldLoop(*r), 0) << c.name;
        s.zfk.XI_GGW = s.sol.XI(1);
        s.tot.T_BEG = s.inp.T;
        s.tot.P_BEG = s.inp.P;
        s.inp.Zahl_d_Pktt = 8;
        ASSERT_EQ(Z_FU_KSI(s, r->ctx, 1, dir), kCourseComplete) << c.name;
        const auto rows = dataRows(dir / "ksi_z_dz.gra");
        ASSERT_GE(rows.size(), 9u) << c.name;
        for (const auto& v : rows) {
            const double T = v[3], p = v[4], V = v[5], H = v[10], U = v[11];
            if (c.held == 2 || c.held == 6) {
                EXPECT_LT(relDiff(V, Vheld), 1e-6) << c.name << " xi " << v[1];
            }
            if (c.held == 2) {
                EXPECT_EQ(T, s.inp.T) << c.name;
            }
            if (c.held == 5) {
                EXPECT_LT(std::fabs(H - Hheld), 1e-5 * std::fabs(Hheld)) << c.name << " xi " << v[1];
                EXPECT_EQ(p, s.inp.P) << c.name;
            }
            if (c.held == 6) {
                EXPECT_LT(std::fabs(U - s.inp.SHU_INP * kR), 1e-5 * std::fabs(s.inp.SHU_INP * kR)) << c.name;
            }
            // Ideal gas along the course: p V = N R T (to the seven digits written).
            EXPECT_LT(relDiff(p * V, v[2] * kR * T), 1e-6) << c.name;
        }
    }
    std::filesystem::remove_all(dir);
}

// ---- Single steps and bad input ----------------------------------------------------------------

class VariationStep : public ::testing::Test {
protected:
    void SetUp() override {
        run = makeHeldRun(dimerGases(), kDimerNu, 320.0, kP0, 2);
        ASSERT_EQ(solveLikeMain(run->s), 0);
        currentValues(run->s);
    }
    std::unique_ptr<HeldRun> run;
};

TEST_F(VariationStep, MetValueChangesNothing) {
    GLGEWBER_STATE& s = run->s;
    s.inp.V_INP = s.var.V_CUR * (1 + 5e-6);
    const double P = s.inp.P;
    const CompArray g0 = s.inp.G0_iG;
    VARIATION(s, run->ctx);
    EXPECT_EQ(s.var.I_VAR_FLAG, 0);
    EXPECT_EQ(s.var.IRC_VAR, 0);
    EXPECT_EQ(s.inp.P, P);
    EXPECT_EQ(s.inp.G0_iG, g0);
}

// A held value is met within its threshold relative to the larger of itself and a thousandth of
// its change over a relative change of T or p at frozen amounts: for a volume V itself (p dV/dp =
// -V of an ideal gas), for S/R the heat capacity C = sum n cp/R (dS = C dT/T). An entropy near 0
// is so met to a tolerance of T and never stays unmet for want of digits; one above C/1000 stays
// relative, however small the difference: S/R = 0.0093545 kmol off by 6.0e-7 kmol (6.4e-5
// relative) is not met. A value small in absolute terms has no threshold of its own: a held volume
// of 0 is not met by 1e-6 m3, above 1e-5 of the floor (n R T/p / 1000, some 0.03 m3 here).
TEST_F(VariationStep, SmallHeldValueIsMetOnTheScaleOfItsChangeWithTemperature) {
    GLGEWBER_STATE& s0 = run->s;
    const std::vector<IdealGas> g = dimerGases();
    double C = 0.0;
    for (int i = 1; i <= 2; ++i) C += s0.sol.RN.asDouble(i) * heatCapacity(g[static_cast<std::size_t>(i - 1)], 320.0) / kR;
    const double F = 1e-3 * C; // the floor of S/R
    ASSERT_GT(F, 1e-3);
    ASSERT_LT(F, 0.0093545);
    const double V = s0.var.V_CUR, S0 = 1e-2 * F;
    struct Row {
        const char* name;
        int pair;
        double V, Vheld, S, Sheld;
        bool met;
    };
    const Row rows[] = {
        {"volume off by 2e-5", 2, V, V * (1 + 2e-5), 0.0, 0.0, false},
        {"volume off by 5e-6", 2, V, V * (1 + 5e-6), 0.0, 0.0, true},
        {"entropy above the floor off by 6.4e-5", 4, V, V, 0.0093551, 0.0093545, false},
        {"entropy near 0 off by 2e-6 of the floor", 4, V, V, S0 + 2e-6 * F, S0, false},
        {"entropy near 0 off by 5e-7 of the floor", 4, V, V * (1 + 5e-6), S0 + 5e-7 * F, S0, true},
        {"entropy near 0 off by 5e-7 of the floor, below", 4, V, V, S0 - 5e-7 * F, S0, true},
        {"held volume of zero", 2, 1e-6, 0.0, 0.0, 0.0, false},
    };
    for (const Row& row : rows) {
        SetUp();
        GLGEWBER_STATE& s = run->s;
        s.var.ISO_VAR = row.pair;
        s.var.V_CUR = row.V;
        s.inp.V_INP = row.Vheld;
        s.var.SHU_CUR = row.S;
        s.inp.SHU_INP = row.Sheld;
        VARIATION(s, run->ctx);
        EXPECT_EQ(s.var.I_VAR_FLAG == 0 && s.var.IRC_VAR == 0, row.met) << row.name;
    }
}

TEST_F(VariationStep, PressureStepShiftsTheGasStandardValues) {
    GLGEWBER_STATE& s = run->s;
    s.inp.IDAT = 1; // a run without the bank's standard values takes the damped steps
    s.inp.V_INP = s.var.V_CUR * 0.5; // a large difference: one tenth of it is taken
    const CompArray g0 = s.inp.G0_iG;
    const double P = s.inp.P;
    VARIATION(s, run->ctx);
    ASSERT_EQ(s.var.IRC_VAR, 0);
    EXPECT_EQ(s.var.I_VAR_FLAG, 1);
    EXPECT_GT(s.inp.P, P);
    EXPECT_EQ(s.inp.P_ANF, s.inp.P);
    for (int i = 1; i <= 2; ++i) {
        EXPECT_NEAR(s.inp.G0_iG(i) - g0(i), std::log(s.inp.P / P), 1e-12);
        EXPECT_EQ(s.inp.G0(i), s.inp.G0_iG(i));
    }
    // The frozen amounts at the new pressure fill 0.95 of the old volume (ideal gas).
    EXPECT_NEAR(s.inp.P, P / 0.95, 1e-6 * P);
}

// The Newton step of a held volume moves the pressure along the equilibrium and the gas standard
// values by ln(p / p before) only, whatever approximation of the standard values the run has (a
// renewal at the run's T would replace them); the next solution lands far closer to the held
// volume than the damped step's tenth of the way.
TEST_F(VariationStep, NewtonPressureStepShiftsTheGasStandardValuesOnly) {
    GLGEWBER_STATE& s = run->s;
    s.inp.I_ULICH = 2;
    const double V0 = s.var.V_CUR;
    s.inp.V_INP = V0 * 0.8; // within the Newton step's reach of p (half of p)
    const CompArray g0 = s.inp.G0_iG;
    const double P = s.inp.P;
    VARIATION(s, run->ctx);
    ASSERT_EQ(s.var.IRC_VAR, 0);
    ASSERT_EQ(s.var.I_VAR_FLAG, 1);
    EXPECT_EQ(s.inp.P_ANF, s.inp.P);
    for (int i = 1; i <= 2; ++i) {
        EXPECT_NEAR(s.inp.G0_iG(i) - g0(i), std::log(s.inp.P / P), 1e-12);
        EXPECT_EQ(s.inp.G0(i), s.inp.G0_iG(i));
    }
    s.sol.DRG.fill(0.0);
    BERECHN(s);
    ASSERT_EQ(s.sol.IRC_BERECHN, 0);
    EXPECT_LT(std::fabs(s.sol.V_HOM_V - s.inp.V_INP), 0.05 * std::fabs(V0 - s.inp.V_INP));
}

TEST_F(VariationStep, HeldVolumeOfALiquidIsRefused) {
    GLGEWBER_STATE& s = run->s;
    s.inp.IVLE = 2;
    s.inp.V_INP = 2.0 * s.var.V_CUR;
    VARIATION(s, run->ctx);
    EXPECT_EQ(s.var.IRC_VAR, kVarPressureFailed);
    EXPECT_EQ(s.var.I_VAR_FLAG, 0);
    s.inp.ISO_TPVS = -6;
    s.var.ISO_VAR = 6;
    VARIATION(s, run->ctx);
    EXPECT_EQ(s.var.IRC_VAR, kVarCombinedFailed);
}

TEST_F(VariationStep, PressureSearchReportsBadStartAndUnreachableVolumes) {
    GLGEWBER_STATE& s = run->s;
    const PhaseSplit ph = phaseSplitOf(s.var);
    double p = 1.0;
    EXPECT_EQ(DRUCKVAR(s, run->ctx, 0, 320.0, 0.0, 10.0, ph, p), 1);
    EXPECT_EQ(DRUCKVAR(s, run->ctx, 0, 320.0, -5.0, 10.0, ph, p), 1);
    EXPECT_EQ(DRUCKVAR(s, run->ctx, 0, 320.0, std::nan(""), 10.0, ph, p), 1);
    // A liquid volume does not depend on the pressure: equal errors end the search.
    s.inp.IVLE = 2;
    PhaseSplit liquid;
    liquid.NL(1) = 1.0;
    liquid.XL(1) = 1.0;
    s.inp.VO_L(1) = 0.03;
    EXPECT_EQ(DRUCKVAR(s, run->ctx, 0, 320.0, kP0, 10.0, liquid, p), 1);
    EXPECT_EQ(p, 0.0);
}

TEST_F(VariationStep, CombinedResidualsAreLargeBelowTheLimits) {
    GLGEWBER_STATE& s = run->s;
    NlgsVec X{}, F{};
    F[0] = F[1] = 0.25;
    X[0] = 1e-15; // 1e-12 kPa
    X[1] = 0.3;
    SYSTEM(s, run->ctx, 6, 0, 1000.0, 1000.0, 10.0, 100.0, phaseSplitOf(s.var), X, F);
    EXPECT_GE(F[0], 1e9);
    EXPECT_GE(F[1], 1e9);
}

// In a liquid run a pure liquid (I_Cp 4) is a phase of its own with activity 1, as in the
// solution: it enters G and H with its standard values only, without a mixing term at the
// mole fraction floor.
TEST(StateFunctions, PureLiquidOfALiquidRunHasNoMixingTerm) {
    auto run = makeHeldRun({nitrogen(1.0), hydrogen(1.0), ammonia(1.0)}, {-1.0, -3.0, 2.0}, 300.0, kP0, 3);
    GLGEWBER_STATE& s = run->s;
    RunInput& in = s.inp;
    in.IVLE = 2;
    in.I_Cp(3) = 4;
    const double g0[] = {-5.0, -6.0, -7.0}, h0[] = {-2.0, -3.0, -4.0}, n[] = {1.0, 3.0, 0.5};
    PhaseSplit ph;
    for (int i = 1; i <= 3; ++i) {
        in.G0_L(i) = g0[i - 1];
        in.H0_L(i) = h0[i - 1];
        in.VO_L(i) = 0.03;
        ph.NL(i) = n[i - 1];
    }
    ph.XL(1) = 0.25, ph.XL(2) = 0.75, ph.XL(3) = 1e-10; // fluid fractions; the floor for the pure liquid
    const PhaseFunctions f = stateFunctions(s, run->ctx, 0, 300.0, kP0, ph, CompArray{});
    // Ideal solution of the two fluids plus the pure liquid.
    const double G = 1.0 * (-5.0 + std::log(0.25)) + 3.0 * (-6.0 + std::log(0.75)) + 0.5 * -7.0;
    const double H = 1.0 * -2.0 + 3.0 * -3.0 + 0.5 * -4.0;
    EXPECT_NEAR(f.G_L, G, 1e-12);
    EXPECT_NEAR(f.H_L, H, 1e-12);
    EXPECT_NEAR(f.V_L, 4.5 * 0.03, 1e-15);
    EXPECT_EQ(in.VO_L(3), 0.03); // keeps its own volume
}

TEST(HeldPairsBadInput, EnthalpyBeyondTheHeatCapacityDataEndsWithAStatus) {
    // Far above the range of the polynomials: the search fails within the round limit, or no
    // equilibrium exists where the polynomials have taken it (1); where the extrapolated
    // polynomials do hold that enthalpy, the state found must meet it.
    const Synthesis syn;
    auto r = makeHeldRun(syn.g, syn.nu, 600.0, kP0, 5);
    r->s.inp.SHU_INP = 1e9;
    int rounds = 0;
    const int st = runHeldLoop(*r, &rounds);
    EXPECT_TRUE(st == 0 || st == 1 || st == 63 || st == 64 || st == 20) << st;
    if (st == 0) {
        EXPECT_NEAR(r->s.var.SHU_CUR, 1e9, 1e9 * 1e-6) << r->s.inp.T;
    }
    EXPECT_LE(rounds, 400);
    EXPECT_TRUE(std::isfinite(r->s.inp.T));
}

TEST(HeldPairsBadInput, NoAdiabaticTemperatureWithoutHeatCapacities) {
    // The first approximation takes cp = 0: the enthalpy of the frozen gas, the formation
    // enthalpies, does not move with T, and the equilibrium's (2 xi Hf(NH3) < 0 for every T) never
    // returns to that of the elements. No temperature step exists; the run says so.
    const Synthesis syn;
    auto r = makeHeldRun(syn.g, syn.nu, 700.0, kP0, 5);
    r->s.inp.I_ULICH = 1;
    r->s.inp.SHU_INP = 0.0;
    int rounds = 0;
    EXPECT_EQ(runHeldLoop(*r, &rounds), 60 + kVarTemperatureFailed);
    EXPECT_EQ(rounds, 1);
    EXPECT_EQ(r->s.inp.T, 700.0);
}

TEST(HeldPairsBadInput, HeldVolumeOfZeroEndsWithinTheRoundLimit) {
    auto r = makeHeldRun(dimerGases(), kDimerNu, 320.0, kP0, 2);
    r->s.inp.V_INP = 0.0;
    int rounds = 0;
    // One tenth of the remaining difference per round: the volume falls below the absolute
    // threshold well within the round limit, at a finite pressure.
    runHeldLoop(*r, &rounds);
    EXPECT_LE(rounds, 400);
    EXPECT_TRUE(std::isfinite(r->s.inp.P));
    EXPECT_LT(r->s.sol.V_HOM_V, kTolVolume);
}

TEST(HeldPairsScales, PowersOfTenBringTheStartValuesIntoRange) {
    EXPECT_EQ(temperatureFactor(298.15), 1000.0);
    EXPECT_EQ(temperatureFactor(350.0), 1000.0);
    EXPECT_EQ(temperatureFactor(0.5), 1.0);
    EXPECT_EQ(pressureFactor(101.325), 1000.0);
    EXPECT_NEAR(pressureFactor(0.05), 0.1, 1e-15);
    EXPECT_EQ(pressureFactor(0.0), 1.0); // no endless loop on a pressure of 0
}

} // namespace
} // namespace vestral::eqsolv
