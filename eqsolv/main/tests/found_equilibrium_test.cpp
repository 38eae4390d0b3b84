// Runs whose equilibrium exists end with it, as processes on their run files: a determinant or a
// reaction product of the value section beyond its field's range is written at the field's bound
// and named, the run keeps its status; ideal gases built from elements whose amounts span hundreds
// of decades, start amounts of the smallest size that counts, and gases beside pure solids whose
// set of solids present the search over the faces missed, reach their equilibrium.

#include "element_potentials.hpp"
#include "harness.hpp"

#include <common/constants.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace vestral::eqsolv::test {
namespace {

// Amounts n(1..N) of a plain value section with R reactions.
// The written amounts; one below the range of a double (written to the field's exponent range)
// as 0.
std::vector<double> amounts(const std::vector<std::string>& lines, std::size_t reactions, std::size_t n) {
    std::vector<double> out;
    for (std::size_t i = 0; i < n; ++i) out.push_back(std::pow(10.0, log10Field(lines.at(9 + reactions + i))));
    return out;
}

// A run at T and 101.325 kPa whose reaction data come without bank.
RunFile withoutBank(double T) {
    RunFile r;
    r.IDAT = 2;
    r.T = T;
    r.P = kStandardPressure;
    return r;
}

// Species of a run beside pure solids: the first `solids` of `names` pure solids, the rest gases,
// each with its start amount.
void addSpecies(RunFile& r, const std::vector<const char*>& names, const std::vector<double>& n0, std::size_t solids) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        Component c;
        c.nameD = names[i];
        c.icp = i < solids ? 3 : 1;
        c.vol = 0.01;
        c.n0 = n0[i];
        r.comps.push_back(c);
    }
}

// EQSOLV on the run file of r: the records of its result file and what it wrote on standard error.
struct Ran {
    std::vector<std::string> lines;
    std::string error;
};
Ran runCapturing(const RunFile& r) {
    TempDir dir;
    dir.write("TO_DAL2.DAT", r.text());
    testing::internal::CaptureStderr();
    const bool ended = runEqsolv(dir.path());
    Ran out;
    out.error = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(ended) << out.error;
    if (ended) out.lines = splitLines(dir.read("FROM_DL2.DAT"));
    return out;
}

// One element X in X, X2, ..., X6 (reactions k X = Xk), 1 kmol of X2 at 101.325 kPa, reaction
// data without bank. X2 is favoured (dRg/RT = -30); X3 to X6 lie far above (600 + 50 k), so by
// hand y(X) = exp(-15) and ln y(Xk) = -(600 + 50 k) - 15 k: from 1e-345 (X3) to 1e-430 (X6).
// The determinant of the vapour's Gibbs-energy matrix grows as the product of 1/n over these
// traces, beyond 1E+999.
RunFile chainOfSix() {
    RunFile r = withoutBank(800.0);
    const double RT = kGasConstant * r.T;
    for (int k = 1; k <= 6; ++k) {
        Component c;
        c.nameD = "X" + std::to_string(k);
        c.n0 = k == 2 ? 1.0 : 0.0;
        r.comps.push_back(c);
    }
    for (int k = 2; k <= 6; ++k) {
        std::vector<double> nu(6, 0.0);
        nu[0] = -k;
        nu[static_cast<std::size_t>(k - 1)] = 1.0;
        r.nu.push_back(nu);
        r.drg0.push_back((k == 2 ? -30.0 : 600.0 + 50.0 * k) * RT);
    }
    return r;
}

// 4 X = X4 with K = e^2763 (1E+1200) from 1 kmol X4: y(X) = K^(-1/4) = e^-690.75, about 1e-300,
// and Prod_x = y(X4) / y(X)^4 = K lies beyond 1E+999.
RunFile tetramer() {
    RunFile r = withoutBank(800.0);
    Component x, x4;
    x.nameD = "X";
    x4.nameD = "X4";
    x4.n0 = 1.0;
    r.comps = {x, x4};
    r.nu = {{-4.0, 1.0}};
    r.drg0 = {-2763.0 * kGasConstant * r.T};
    return r;
}

// A diagnostic of the value section beyond its field's range is written at the field's largest
// value and named; the run keeps status 0. The amounts meet the balance of X and, where they
// count, the law of the reaction; the traces lie far below every amount that counts.
TEST(FoundEquilibrium, DiagnosticBeyondItsFieldKeepsTheStatus) {
    struct Case {
        const char* name;
        RunFile run;
        std::size_t reactions;
        const char* label;  // the record named
        const char* field;  // what it holds
    };
    const Case cases[] = {
        {"chain of six, determinant", chainOfSix(), 5, "DET_G(hom_V)", "0.9999999+999"},
        {"tetramer, product of mole fractions", tetramer(), 1, "Prod_x(R 1)", ".9999999E+999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [lines, error] = runCapturing(c.run);
        ASSERT_GT(lines.size(), 60u);
        EXPECT_EQ(std::atoi(lines[0].c_str()), 0) << error;

        const std::size_t S = c.run.comps.size();
        const auto n = amounts(lines, c.reactions, S);
        double atoms = 0.0, fed = 0.0;
        for (std::size_t k = 0; k < S; ++k) {
            const double size = k == 0 ? 1.0 : -c.run.nu[k - 1][0];  // atoms of X: species k forms from them
            atoms += size * n[k];
            fed += size * c.run.comps[k].n0;
        }
        EXPECT_NEAR(atoms, fed, 1e-7 * fed);
        if (S == 6) {
            double total = 0.0;
            for (double x : n) total += x;
            EXPECT_NEAR(std::log(n[1] / total) - 2.0 * std::log(n[0] / total), 30.0, 1e-5);
            for (std::size_t k = 2; k < 6; ++k) {
                EXPECT_LT(n[k], 1e-250) << "X" << k + 1;
                // Each trace at its own law, ln y(Xk) = -(600 + 50 k) - 15 k.
                const double m = static_cast<double>(k + 1);
                const double lnY = -(600.0 + 50.0 * m) - 15.0 * m;
                EXPECT_NEAR(log10Field(lines.at(9 + c.reactions + k)), (lnY + std::log(total)) / std::log(10.0), 1e-5)
                    << "X" << k + 1;
            }
        } else {
            EXPECT_LT(n[0], 1e-250);
        }

        const std::string head = "EQSOLV: FROM_DL2.DAT, Satz ";
        ASSERT_EQ(error.rfind(head, 0), 0u) << error;
        const std::size_t record = std::strtoul(error.c_str() + head.size(), nullptr, 10);
        EXPECT_NE(error.find(std::string("(") + c.label + "): Wert jenseits des Feldbereichs, an dessen Grenze geschrieben\n"),
                  std::string::npos) << error;
        ASSERT_GE(record, 1u);
        EXPECT_EQ(lines.at(record - 1), c.field);
    }
}

// An ideal gas built from elements: species i has atoms[i] and the standard term g[i] (mu/RT at
// T and p, so that every reaction's law reads sum_i nu_i (g_i + ln y_i) = 0), start amount n0[i].
// The first species are the elements themselves; each other species is formed from them.
struct ElementGas {
    const char* name;
    std::vector<std::vector<int>> atoms;
    std::vector<double> g, n0;
};

RunFile elementRun(const ElementGas& c) {
    RunFile r = withoutBank(1000.0);
    const double RT = kGasConstant * r.T;
    const std::size_t S = c.atoms.size(), E = c.atoms[0].size();
    for (std::size_t i = 0; i < S; ++i) {
        Component k;
        k.nameD = "S" + std::to_string(i + 1);
        k.n0 = c.n0[i];
        r.comps.push_back(k);
    }
    for (std::size_t k = E; k < S; ++k) {
        std::vector<double> nu(S, 0.0);
        nu[k] = 1.0;
        double g = c.g[k];
        for (std::size_t e = 0; e < E; ++e) {
            nu[e] = -c.atoms[k][e];
            g -= c.atoms[k][e] * c.g[e];
        }
        r.nu.push_back(nu);
        r.drg0.push_back(g * RT);
    }
    return r;
}

// Two element-built runs whose equilibrium holds species from 1e-10 down to 1e-254 kmol beside
// kmol amounts (drawn at random: formation terms up to 240 RT, feeds over 13 decades); the Newton
// iteration from the extents loses its way among the traces. Each result meets the element
// balances of the start as fed (an amount fed at 0 is no material of the result)
// and the law of every reaction in logarithms, where its species lie above 1e-250 kmol.
TEST(FoundEquilibrium, ElementBuiltIdealGasWithTraces) {
    const ElementGas cases[] = {
        {"two elements, seven species",
         {{1, 0}, {0, 1}, {1, 3}, {2, 0}, {2, 1}, {2, 0}, {0, 2}},
         {-6.415966479041578, -6.415966479041578, -237.69125992616114, -70.495534357614019, 9.5467674861082443,
          -119.37322324755523, -210.2315112754199},
         {1.1861917977682667e-09, 1.0, 0.0, 1.7825345933232343e-13, 0.0, 0.0, 0.0}},
        {"three elements, ten species, amounts down to 1e-284 kmol",
         {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}, {3, 3, 0}, {3, 0, 1}, {3, 1, 3}, {2, 0, 3}, {3, 3, 1}, {0, 2, 2}},
         {-3.7374617374479602, -3.7374617374479602, -3.7374617374479602, -77.909931298091024, 38.709497652224812,
          -86.915821875236745, -242.04258585504158, 148.71116589933575, 103.44419270835631, -117.75955121482936},
         {8.8281011369219118e-07, 3.0907201893293591e-11, 0.0, 0.0029906821626706119, 6.1681514980077578e-05, 0.0,
          5.6366514038999838e-14, 5.5766968353653681, 4.4496144835516578e-08, 0.0}},
    };
    for (const ElementGas& c : cases) {
        SCOPED_TRACE(c.name);
        const RunFile r = elementRun(c);
        const std::size_t S = c.atoms.size(), E = c.atoms[0].size(), R = S - E;
        TempDir dir;
        dir.write("TO_DAL2.DAT", r.text());
        ASSERT_TRUE(runEqsolv(dir.path()));
        const auto lines = splitLines(dir.read("FROM_DL2.DAT"));
        ASSERT_GT(lines.size(), 9 + R + S);
        EXPECT_EQ(std::atoi(lines[0].c_str()), 0);
        if (std::atoi(lines[0].c_str()) != 0) continue;
        const auto n = amounts(lines, R, S);
        double total = 0.0;
        for (double x : n) total += x;
        for (std::size_t e = 0; e < E; ++e) {
            double before = 0.0, after = 0.0;
            for (std::size_t i = 0; i < S; ++i) {
                before += c.atoms[i][e] * c.n0[i];
                after += c.atoms[i][e] * n[i];
            }
            EXPECT_NEAR(after, before, 1e-6 * before) << "element " << e + 1;
        }
        for (std::size_t k = E; k < S; ++k) {
            bool above = n[k] > 1e-250;
            double law = c.g[k] + std::log(n[k] / total);
            for (std::size_t e = 0; e < E; ++e) {
                above = above && (c.atoms[k][e] == 0 || n[e] > 1e-250);
                law -= c.atoms[k][e] * (c.g[e] + std::log(n[e] / total));
            }
            if (above) {
                EXPECT_NEAR(law, 0.0, 1e-4) << "species " << k + 1;
            }
        }
    }
}

// Iron oxides reduced by carbon monoxide at 900 K (reaction data without bank: Fe3O4 + CO =
// 3 FeO + CO2 with K = e^-2, FeO + CO = Fe + CO2 with K = e^-1), from 1 kmol Fe3O4 and 1e-11
// kmol each of CO and CO2. Fe3O4 and Fe coexist: Fe3O4 + 4 CO = 3 Fe + 4 CO2 with K = e^-5 gives
// n(CO2)/n(CO) = e^-1.25, which is above K of the first reaction and below K of the second, so
// FeO, fed 0, does not stand and is written 0; carbon stays 2e-11 kmol.
TEST(FoundEquilibrium, StartAmountsOfTheSmallestSize) {
    RunFile r = withoutBank(900.0);
    const double RT = kGasConstant * r.T;
    addSpecies(r, {"Fe3O4", "FeO", "Fe", "CO", "CO2"}, {1.0, 0.0, 0.0, 1e-11, 1e-11}, 3);
    r.nu = {{-1.0, 3.0, 0.0, -1.0, 1.0}, {0.0, -1.0, 1.0, -1.0, 1.0}};
    r.drg0 = {2.0 * RT, 1.0 * RT};
    const auto [lines, error] = runCapturing(r);
    ASSERT_GT(lines.size(), 16u);
    EXPECT_EQ(std::atoi(lines[0].c_str()), 215) << error;
    EXPECT_EQ(error, "EQSOLV: Stoff 2: reine Phase aufgebraucht\n");
    const auto n = amounts(lines, 2, 5);
    const double ratio = std::exp(-1.25);
    EXPECT_NEAR(n[3], 2e-11 / (1.0 + ratio), 1e-6 * 2e-11);
    EXPECT_NEAR(n[4], 2e-11 * ratio / (1.0 + ratio), 1e-6 * 2e-11);
    EXPECT_EQ(num(lines[9 + 2 + 1]), 0.0);
    EXPECT_NEAR(n[0], 1.0, 1e-6);
}

// CaCO3(s) = CaO(s) + CO2 with p(CO2)/p0 = K1 and C(s) + CO2 = 2 CO with p(CO)^2/(p(CO2) p0) = K2
// at 101.325 kPa (reaction data without bank). Where the solids would hold a gas of K1 +
// sqrt(K1 K2) < 1 bar beside them, no gas phase can stand: the solids take it up whole. By the
// balances of Ca, C and O with no gas left, CaCO3 = (O - Ca)/2, CaO = Ca - CaCO3 and C = C(fed) -
// CaCO3; the gas left at 1e-11 kmol keeps the law of CaCO3 + 2 CO = CaO + C + 2 CO2, which does
// not change the gas amount: 2 ln(n(CO2)/n(CO)) = ln K1 - ln K2. The console names the gas phase.
TEST(FoundEquilibrium, GasTakenUpWholeBySolids) {
    struct Row {
        double lnK1, lnK2;
        double n0[5]; // CaCO3, CaO, C, CO2, CO
    };
    const Row rows[] = {
        {-3.1345, -0.3444, {0.044648, 0.01456, 0.038398, 0.010529, 0.002881}},  // gas held by the solids 0.219 bar
        {-1.4683, 0.0329, {0.002612, 0.056576, 0.0019, 0.004075, 0.047013}},    // 0.718 bar
        {-1.1880, -0.7838, {0.058035, 0.06221, 0.00352, 0.002007, 0.07757}},    // 0.678 bar
        {-0.6082, -0.9914, {0.02176, 0.03716, 0.04877, 0.02359, 0.006885}},     // 0.994 bar
    };
    for (const Row& row : rows) {
        ASSERT_LT(std::exp(row.lnK1) + std::exp(0.5 * (row.lnK1 + row.lnK2)), 1.0);
        RunFile r = withoutBank(1000.0);
        const double RT = kGasConstant * r.T;
        addSpecies(r, {"CaCO3", "CaO", "C", "CO2", "CO"}, std::vector<double>(row.n0, row.n0 + 5), 3);
        r.nu = {{-1.0, 1.0, 0.0, 1.0, 0.0}, {0.0, 0.0, -1.0, -1.0, 2.0}};
        r.drg0 = {-row.lnK1 * RT, -row.lnK2 * RT};
        const auto [lines, error] = runCapturing(r);
        ASSERT_GT(lines.size(), 16u);
        EXPECT_EQ(std::atoi(lines[0].c_str()), 215) << error;
        const auto n = amounts(lines, 2, 5);
        const double* f = row.n0;
        const double Ca = f[0] + f[1], C = f[0] + f[2] + f[3] + f[4], O = 3 * f[0] + f[1] + 2 * f[3] + f[4];
        const double calcite = (O - Ca) / 2;
        EXPECT_NEAR(n[0], calcite, 1e-6 * calcite);
        EXPECT_NEAR(n[1], Ca - calcite, 1e-6 * (Ca - calcite));
        EXPECT_NEAR(n[2], C - calcite, 1e-6 * (C - calcite));
        EXPECT_NEAR(n[3] + n[4], 1e-11, 1e-6 * 1e-11);
        const double lnRatio = 0.5 * (row.lnK1 - row.lnK2);
        EXPECT_NEAR(std::log(n[3] / n[4]), lnRatio, 1e-5);
        const int named = lnRatio > 0.0 ? 4 : 5;
        EXPECT_EQ(error, "EQSOLV: Stoff " + std::to_string(named) + ": Gasphase aufgebraucht\n");
    }
}

// CaCO3(s) = CaO(s) + CO2 (ln K1 = -2.5), C(s) + CO2 = 2 CO (ln K2 = 3) and 2 CO2 = 2 CO + O2 (ln
// K3 = -1400) at 1000 K and 101.325 kPa, from 0.00309 kmol CaCO3, 0.06658 CaO, 0.02733 CO2 and
// 1e-10 each of C, CO and O2. CaO takes up CO2 down to y(CO2) = K1; beside all three solids the gas
// would stand at K1 + sqrt(K1 K2) = 1.37 bar, so carbon is used up: no carbon stands, written 0. By
// hand, O - Ca - 2 C over the feeds: CaCO3, CaO and CO2 give 0 each, C(s) -2, CO -1 and O2 +2 per
// kmol, so -1e-10 kmol; at the end CO gives -n(CO), O2 (e^-1400 times the gas) nothing: n(CO) =
// 1e-10 kmol, n(CO2) = n(CO) K1 / (1 - K1), and ln n(O2) = ln K3 + 2 ln(n(CO2)/n(CO)) + ln n(gas).
// The calcium and carbon balances give CaCO3 = C(fed) - n(CO2) - n(CO) and CaO.
TEST(FoundEquilibrium, UsedUpCarbonLeavesTheGasItsBalances) {
    const double lnK[3] = {-2.5, 3.0, -1400.0};
    const double n0[6] = {0.00309, 0.06658, 1e-10, 0.02733, 1e-10, 1e-10}; // CaCO3, CaO, C, CO2, CO, O2
    const double K1 = std::exp(lnK[0]);
    const double CO = 1e-10, CO2 = CO * K1 / (1.0 - K1);
    const double calcite = n0[0] + n0[2] + n0[3] + n0[4] - CO2 - CO, lime = n0[0] + n0[1] - calcite;
    const double lnO2 = lnK[2] + 2.0 * std::log(CO2 / CO) + std::log(CO2 + CO);
    for (int method : {1, 2}) {
        SCOPED_TRACE(method);
        RunFile r = withoutBank(1000.0);
        r.I_BER_METH = method;
        const double RT = kGasConstant * r.T;
        addSpecies(r, {"CaCO3", "CaO", "C", "CO2", "CO", "O2"}, std::vector<double>(n0, n0 + 6), 3);
        r.nu = {{-1, 1, 0, 1, 0, 0}, {0, 0, -1, -1, 2, 0}, {0, 0, 0, -2, 2, 1}};
        r.drg0 = {-lnK[0] * RT, -lnK[1] * RT, -lnK[2] * RT};
        const auto [lines, error] = runCapturing(r);
        ASSERT_GT(lines.size(), 18u);
        EXPECT_EQ(std::atoi(lines[0].c_str()), 215) << error;
        EXPECT_EQ(error, "EQSOLV: Stoff 3: reine Phase aufgebraucht\n");
        const auto n = amounts(lines, 3, 6);
        EXPECT_NEAR(n[0], calcite, 1e-6 * calcite);
        EXPECT_NEAR(n[1], lime, 1e-6 * lime);
        EXPECT_EQ(num(lines.at(9 + 3 + 2)), 0.0);
        EXPECT_NEAR(n[3], CO2, 1e-6 * CO2);
        EXPECT_NEAR(n[4], CO, 1e-6 * CO);
        EXPECT_NEAR(log10Field(lines.at(9 + 3 + 5)) * std::log(10.0), lnO2, 1e-5);
        // The written extents take the start to the written amounts (O2 far below them aside).
        for (std::size_t i = 0; i < 5; ++i) {
            double formed = n0[i];
            for (std::size_t j = 0; j < 3; ++j) formed += r.nu[j][i] * num(lines.at(5 + j));
            const double written = num(lines.at(9 + 3 + i));
            EXPECT_NEAR(written, formed, 1e-6 * std::max(written, n0[i])) << "balance " << i + 1;
        }
    }
}

// MgCO3(s) = MgO(s) + CO2 (ln K1), CaCO3(s) = CaO(s) + CO2 (ln K2), C(s) + CO2 = 2 CO (ln K3) and
// 2 CO2 = 2 CO + O2 (ln K4) at 101.325 kPa, no bank. Of the two carbonates the one of the lower K
// holds the CO2 the other would give off; by hand each row's four solids that stay fix p(CO2) = K of
// their carbonate pair and p(CO) = sqrt(K3 p(CO2)), whose sum lies below 1 bar: the solids take up
// the gas whole (held at 1e-11 kmol), and the other carbonate pair loses a phase (written 0).
// The solids' amounts follow from the Mg, Ca, C and O balances (the 1e-10 feeds and the held
// amounts change them below the tolerance). The gas left keeps the laws that do not change its
// amount: with Kc the carbonate pair's K, 2 ln(n(CO2)/n(CO)) = ln Kc - ln K3 (carbonate + 2 CO =
// oxide + C + 2 CO2) and ln y(O2) = ln K4 - ln Kc + 3 ln y(CO2) - 2 ln y(CO) (oxide + 3 CO2 =
// carbonate + 2 CO + O2). ln K4 puts O2 above and below the smallest amount a double evaluates.
TEST(FoundEquilibrium, GasTakenUpWholeBesideTwoCarbonates) {
    struct Row {
        const char* name;
        double T, lnK[3]; // K1, K2, K3
        double n0[8];     // MgCO3, MgO, CaCO3, CaO, C, CO2, CO, O2
        double solids[5]; // by hand
        int pair;         // 0: MgCO3/MgO stay, 1: CaCO3/CaO stay
    };
    const Row rows[] = {
        // MgO takes up the 0.05 kmol of CO2 fed as MgCO3 and CO2 (0.07 Mg); CaCO3 is used up.
        {"CaCO3 used up", 1100.0, {-6.4, -4.5, -2.3}, {0.03, 0.04, 1e-10, 0.1, 0.06, 0.02, 1e-10, 1e-10},
         {0.05, 0.02, 0.0, 0.1, 0.06}, 0},
        // All 0.04 kmol Mg as MgCO3; of 0.16 kmol of C and O2 pairs beyond it (0.06 CaCO3, 0.05
        // CO2, 0.02 CO as CO2 + C), 0.11 as CaCO3 beside 0.02 CaO, C = 0.08 + 0.01 from the CO.
        {"MgO used up", 1000.0, {-3.8, -2.3, -2.0}, {0.03, 0.01, 0.06, 0.07, 0.08, 0.05, 0.02, 1e-10},
         {0.04, 0.0, 0.11, 0.02, 0.09}, 1},
    };
    for (const Row& row : rows) {
        const double lnKc = row.lnK[row.pair];
        ASSERT_LT(std::exp(lnKc) + std::exp(0.5 * (lnKc + row.lnK[2])), 1.0) << row.name;
        const double yCO2 = 1.0 / (1.0 + std::exp(-0.5 * (lnKc - row.lnK[2])));
        for (double lnK4 : {-200.0, -700.0}) {
            const double lnO2 = lnK4 - lnKc + 3.0 * std::log(yCO2) - 2.0 * std::log(1.0 - yCO2) + std::log(1e-11);
            for (int method : {1, 2}) {
                SCOPED_TRACE(std::string(row.name) + " ln K4 " + std::to_string(lnK4) + " method " + std::to_string(method));
                RunFile r = withoutBank(row.T);
                r.I_BER_METH = method;
                const double RT = kGasConstant * r.T;
                addSpecies(r, {"MgCO3", "MgO", "CaCO3", "CaO", "C", "CO2", "CO", "O2"},
                           std::vector<double>(row.n0, row.n0 + 8), 5);
                r.nu = {{-1, 1, 0, 0, 0, 1, 0, 0}, {0, 0, -1, 1, 0, 1, 0, 0}, {0, 0, 0, 0, -1, -1, 2, 0},
                        {0, 0, 0, 0, 0, -2, 2, 1}};
                r.drg0 = {-row.lnK[0] * RT, -row.lnK[1] * RT, -row.lnK[2] * RT, -lnK4 * RT};
                const auto [lines, error] = runCapturing(r);
                ASSERT_GT(lines.size(), 21u);
                EXPECT_EQ(std::atoi(lines[0].c_str()), 215) << error;
                EXPECT_EQ(error, "EQSOLV: Stoff 7: Gasphase aufgebraucht\n");
                const auto n = amounts(lines, 4, 8);
                for (int i = 0; i < 5; ++i) {
                    if (row.solids[i] == 0.0) EXPECT_EQ(num(lines.at(9 + 4 + static_cast<std::size_t>(i))), 0.0) << "solid " << i + 1;
                    else EXPECT_NEAR(n[i], row.solids[i], 1e-6 * row.solids[i]) << "solid " << i + 1;
                }
                EXPECT_NEAR(n[5] + n[6], 1e-11, 1e-6 * 1e-11);
                EXPECT_NEAR(n[5] / (n[5] + n[6]), yCO2, 1e-6);
                EXPECT_NEAR(log10Field(lines.at(9 + 4 + 7)) * std::log(10.0), lnO2, 1e-5);
            }
        }
    }
}

// 3 S1 + S2 + 4 S3(s) = 7 S4 (dRg = -4233973.372 kJ/kmol) and 9 S2 + 8 S3(s) = S1 + 14 S5
// (5782081.601) at 1000 K and 2.791943 kPa, no bank, from 11.56106 kmol S2 and 0.1373694 S4; the
// zero feeds of S1, S3 and S5 stand at z = 1e-10 kmol. Both laws hold beside the solid with S1 and
// S5 far below z, so by hand xi2 = (n5 - z)/14, xi1 = (z + xi2 - n1)/3 and the solid keeps
// n3 = z - 4 xi1 - 8 xi2 = z/3 - 2 n5/3, below the floor of the amounts; n4 = 0.1373694 + 7 xi1.
// In mole fractions (p0 = p): ln y1 = (7 ln y4 - ln y2 + dRg1/RT)/3 and
// ln y5 = (9 ln y2 - ln y1 - dRg2/RT)/14.
TEST(FoundEquilibrium, SolidPresentBelowTheFloorBesideTheStandIns) {
    const double z = 1e-10, n2 = 11.56106, n40 = 0.1373694, dRg[2] = {-4233973.372, 5782081.601};
    const double RT = kGasConstant * 1000.0;
    const double nT = n2 + n40, lnY2 = std::log(n2 / nT), lnY4 = std::log(n40 / nT);
    const double lnN1 = (7.0 * lnY4 - lnY2 + dRg[0] / RT) / 3.0 + std::log(nT);
    const double lnN5 = (9.0 * lnY2 - (lnN1 - std::log(nT)) - dRg[1] / RT) / 14.0 + std::log(nT);
    const double n5 = std::exp(lnN5), xi1 = (z + (n5 - z) / 14.0) / 3.0;
    const double n3 = z / 3.0 - 2.0 * n5 / 3.0, n4 = n40 + 7.0 * xi1;
    for (int method : {1, 2}) {
        SCOPED_TRACE(method);
        RunFile r = withoutBank(1000.0);
        r.P = 2.791943;
        r.I_BER_METH = method;
        addSpecies(r, {"S3", "S1", "S2", "S4", "S5"}, {0.0, 0.0, n2, n40, 0.0}, 1);
        r.nu = {{-4, -3, -1, 7, 0}, {-8, 1, -9, 0, 14}};
        r.drg0 = {dRg[0], dRg[1]};
        const auto [lines, error] = runCapturing(r);
        ASSERT_GT(lines.size(), 16u);
        EXPECT_EQ(std::atoi(lines[0].c_str()), 0) << error;
        const auto n = amounts(lines, 2, 5);
        EXPECT_NEAR(n[0], n3, 1e-6 * n3);
        EXPECT_NEAR(n[2], n2, 1e-6 * n2);
        EXPECT_NEAR(n[3], n4, 1e-6 * n4);
        EXPECT_NEAR(log10Field(lines.at(9 + 2 + 1)) * std::log(10.0), lnN1, 1e-5);
        EXPECT_NEAR(std::log(n[4]), lnN5, 1e-5);
    }
}

// Ideal gases beside one or two pure solids at 1000 K, reaction data without bank, in which the
// search over the sets of solids held absent did not reach the equilibrium (generated runs:
// formulas over E elements, reaction j forms species E + j from the first E). G is convex, so
// the written amounts are its minimum exactly where the conditions of that minimum hold at them:
// element potentials pi with a_i pi = g_i + ln y_i for every gas species written within the
// field, a_s pi = g_s for every solid present, a_s pi <= g_s for every solid held at the floor
// (forming it would raise G), and the feed's element balances (zero feeds run at 1e-10 kmol).
// A gas that the solids take up whole keeps a_i pi = g_i + ln y_i + ln S with its stability sum
// S <= 1. Here g_i (mu0_i / RT at the run's p) is 0 for the first E species and -ln K_j / nu for
// the species reaction j forms. pi comes from those equations by least squares in long double.
TEST(FoundEquilibrium, GasBesideSolidsWhoseSetOfSolidsTheFaceSearchMissed) {
    struct Row {
        double P;
        int method;
        std::vector<std::vector<int>> atoms;
        std::vector<double> n0;
        std::vector<int> solids;
        std::vector<std::pair<double, std::vector<int>>> reactions; // ln K, nu
    };
    const Row rows[] = {
        // both solids held at the floor, four gases in the field, the rest below 1E-999
        {5431.05, 2,
         {{0, 2, 0, 2}, {1, 0, 0, 3}, {1, 3, 0, 1}, {1, 2, 2, 0}, {1, 0, 2, 0}, {0, 3, 1, 3}, {3, 1, 3, 1}, {0, 1, 3, 3}, {2, 1, 0, 3}, {2, 2, 0, 0}},
         {0, 0.001748446, 0.0127472, 0.005631863, 8.179195e-06, 2.317829, 209.1448, 0, 0.00041693, 0},
         {8, 9},
         {{393.4811705, {2, -2, 2, -5, 5, 0, 0, 0, 0, 0}}, {722.8296912, {-7, 0, 2, -2, 0, 4, 0, 0, 0, 0}}, {-2982.779285, {29, -24, -6, -30, 0, 0, 20, 0, 0, 0}}, {406.8286198, {-37, -8, 38, -30, 0, 0, 0, 20, 0, 0}}, {-655.1129433, {7, -12, -8, 0, 0, 0, 0, 0, 10, 0}}, {-134.3067935, {7, -2, -8, 0, 0, 0, 0, 0, 0, 5}}}},
        {12.0831, 1,
         {{2, 1}, {2, 2}, {1, 0}, {1, 1}, {2, 0}, {3, 2}, {1, 3}, {3, 3}},
         {0, 0, 4559.085, 0, 0.04927607, 0.00676865, 0, 0},
         {1, 5},
         {{-31.71504514, {-2, 1, 2, 0, 0, 0, 0, 0}}, {29.68328645, {0, -1, 0, 2, 0, 0, 0, 0}}, {3.213303249, {-2, 1, 0, 0, 1, 0, 0, 0}}, {11.5486209, {-2, -1, 0, 0, 0, 2, 0, 0}}, {106.6654906, {4, -5, 0, 0, 0, 0, 2, 0}}, {58.65505748, {0, -3, 0, 0, 0, 0, 0, 2}}}},
        {69.6996, 1,
         {{3, 1, 3, 2}, {3, 2, 1, 1}, {3, 3, 0, 1}, {1, 1, 2, 1}, {2, 3, 2, 0}, {0, 2, 1, 3}, {3, 1, 0, 0}, {3, 3, 3, 2}, {2, 0, 3, 0}},
         {3208.479, 0, 0, 0.4841728, 0, 0, 0, 14.95453, 0},
         {1},
         {{1328.142562, {10, -16, 7, -11, 4, 0, 0, 0, 0}}, {-258.6839446, {-3, 8, -5, 0, 0, 1, 0, 0, 0}}, {-205.969584, {2, -12, 5, 3, 0, 0, 4, 0, 0}}, {115.5257399, {0, 0, -1, -3, 0, 0, 0, 2, 0}}, {1095.582842, {6, -20, 13, -5, 0, 0, 0, 0, 4}}}},
        // the two solids take up the gas whole
        {13.8364, 2,
         {{1, 1}, {2, 0}, {2, 3}, {0, 3}, {3, 1}, {0, 1}, {3, 0}},
         {0, 2.448651e-06, 0.001048288, 0, 0, 0.5104829, 0},
         {2, 6},
         {{-26.09470143, {-6, 1, 2, 0, 0, 0, 0}}, {62.28899695, {-6, 3, 0, 2, 0, 0, 0}}, {-21.2468825, {-1, -1, 0, 0, 1, 0, 0}}, {131.5665743, {-2, 1, 0, 0, 0, 2, 0}}, {-26.92607454, {0, -3, 0, 0, 0, 0, 2}}}},
        {220.49, 2,
         {{1, 0, 2, 0}, {1, 1, 2, 2}, {3, 3, 0, 3}, {3, 0, 2, 1}, {2, 2, 3, 2}, {2, 1, 2, 2}, {3, 3, 3, 2}, {1, 0, 3, 0}},
         {0, 0.4307557, 0, 0.0009928367, 4053.893, 0.1244886, 0, 0},
         {6},
         {{22.72998012, {-3, -1, -1, 1, 2, 0, 0, 0}}, {-19.0844348, {0, -6, -1, -3, 0, 9, 0, 0}}, {384.5626615, {-45, 3, -19, 15, 0, 0, 18, 0}}, {133.8715589, {-27, -3, 1, 3, 0, 0, 0, 18}}}},
        // the potentials' minimum, whose balances the dual steps left short where f fell below its rounding
        {343.936, 2,
         {{3, 1, 0, 2}, {3, 1, 0, 3}, {0, 0, 3, 3}, {3, 1, 2, 3}, {3, 3, 1, 1}, {2, 3, 1, 3}, {0, 2, 3, 3}, {1, 2, 3, 2}, {3, 2, 3, 1}},
         {0, 0, 0, 0.003005579, 0, 0, 0, 420.9632, 0.000307485},
         {4},
         {{20.60587467, {-6, 3, -2, 3, 0, 0, 0, 0, 0}}, {-1691.22562, {63, -54, 1, 0, -21, 18, 0, 0, 0}}, {-238.4699902, {9, -6, -2, 0, -3, 0, 3, 0, 0}}, {-457.1355993, {9, 0, -13, 0, -15, 0, 0, 18, 0}}, {69.4051712, {-21, 18, -5, 0, -3, 0, 0, 0, 6}}}},
        {1.71936, 2,
         {{3, 1, 1, 2}, {0, 0, 3, 0}, {2, 2, 0, 0}, {2, 1, 1, 2}, {1, 0, 1, 1}, {3, 3, 1, 3}, {3, 2, 2, 2}, {3, 0, 2, 0}, {3, 1, 2, 0}, {3, 0, 0, 3}},
         {3.439628e-06, 7.264024, 0, 2.517136e-05, 0, 0, 0, 48.08006, 0.0003173345, 7021.603},
         {2, 7},
         {{56.03509034, {-6, -2, 3, 0, 12, 0, 0, 0, 0, 0}}, {-341.4171458, {18, 2, -9, -36, 0, 12, 0, 0, 0, 0}}, {-217.4873352, {0, -2, -3, -6, 0, 0, 6, 0, 0, 0}}, {-102.1525682, {-9, -2, 0, 9, 0, 0, 0, 3, 0, 0}}, {16.90828287, {-12, -4, -3, 12, 0, 0, 0, 0, 6, 0}}, {65.31477369, {-6, 2, 3, 0, 0, 0, 0, 0, 0, 4}}}},
        {2379.85, 2,
         {{1, 3, 1, 3}, {2, 0, 1, 0}, {1, 2, 0, 2}, {3, 0, 3, 3}, {1, 3, 1, 0}, {2, 2, 2, 0}, {1, 2, 3, 3}},
         {0, 0.122813, 0, 145.1751, 0, 96.09469, 0},
         {4},
         {{-494.1814967, {-11, -9, 9, 5, 5, 0, 0}}, {-506.224665, {-6, -6, 6, 2, 0, 3, 0}}, {-176.5627728, {-6, 0, 6, -1, 0, 0, 3}}}},
        {5.16542, 1,
         {{0, 3}, {2, 2}, {3, 2}, {0, 2}, {1, 3}},
         {2.436098, 0, 0, 0, 0},
         {2, 4},
         {{157.1200629, {2, -9, 6, 0, 0}}, {24.07918338, {-2, 0, 0, 3, 0}}, {-177.0189955, {-4, -3, 0, 0, 6}}}},
        // both solids absent: the face's curvature from its own reactions' sums of coefficients
        {600.996, 1,
         {{1, 0}, {2, 1}, {3, 2}, {2, 0}, {1, 1}, {0, 3}, {3, 1}, {2, 3}},
         {32.62609, 2366.441, 0.008263259, 0.7876722, 0, 1.064182, 0, 4827.036},
         {1, 7},
         {{-10.22967872, {1, -2, 1, 0, 0, 0, 0, 0}}, {9.662489792, {-2, 0, 0, 1, 0, 0, 0, 0}}, {-14.03697873, {1, -1, 0, 0, 1, 0, 0, 0}}, {-74.41869948, {6, -3, 0, 0, 0, 1, 0, 0}}, {-1.287470458, {-1, -1, 0, 0, 0, 0, 1, 0}}, {-49.37402914, {4, -3, 0, 0, 0, 0, 0, 1}}}},
        // one gas fed, no reaction among the gases alone: the solids' set at the minimum has a solid
        // at amount 0 exactly where it may form
        {247.724, 1,
         {{1, 3, 1, 2}, {1, 0, 3, 2}, {2, 1, 1, 2}, {3, 3, 3, 1}, {1, 2, 1, 0}, {2, 0, 0, 1}},
         {0, 0, 23.15262, 0, 0, 0},
         {4, 6},
         {{4595.6838, {-10, 7, 14, -22, 41, 0}}, {-4892.211229, {21, 14, -54, -3, 0, 41}}}},

    };
    using LD = long double;
    for (const Row& row : rows) {
        SCOPED_TRACE("p " + std::to_string(row.P));
        const std::size_t K = row.n0.size(), E = row.atoms[0].size(), R = row.reactions.size();
        RunFile r = withoutBank(1000.0);
        r.P = row.P;
        r.I_BER_METH = row.method;
        const double RT = kGasConstant * r.T;
        std::vector<bool> solid(K, false);
        for (int k : row.solids) solid[static_cast<std::size_t>(k - 1)] = true;
        for (std::size_t i = 0; i < K; ++i) {
            Component c;
            c.nameD = "S" + std::to_string(i + 1);
            c.icp = solid[i] ? 3 : 1;
            c.vol = 0.01;
            c.n0 = row.n0[i] > 0.0 ? row.n0[i] : 1e-10;
            r.comps.push_back(c);
        }
        // Standard potentials g / RT that meet every sum_i nu_ij g_i = -ln K_j: g = nu c, the
        // least one (the conditions fix g only up to the elements' potentials).
        std::vector<std::vector<LD>> nuTnu(R, std::vector<LD>(R, 0.0L));
        std::vector<LD> c(R, 0.0L), g(K, 0.0L);
        for (std::size_t j = 0; j < R; ++j) {
            const auto& [lnK, nu] = row.reactions[j];
            r.nu.emplace_back(nu.begin(), nu.end());
            r.drg0.push_back(-lnK * RT);
            c[j] = -lnK;
            for (std::size_t k = 0; k < R; ++k)
                for (std::size_t i = 0; i < K; ++i) nuTnu[j][k] += nu[i] * row.reactions[k].second[i];
        }
        ASSERT_TRUE(detail_potentials::solveDense(nuTnu, c));
        for (std::size_t i = 0; i < K; ++i)
            for (std::size_t j = 0; j < R; ++j) g[i] += row.reactions[j].second[i] * c[j];
        const auto [lines, error] = runCapturing(r);
        ASSERT_GT(lines.size(), 9 + R + K);
        const int status = std::atoi(lines[0].c_str());
        EXPECT_TRUE(status == 0 || status == 215) << status << " " << error;
        if (status != 0 && status != 215) continue;
        // ln n as written; a field at its lower bound is not judged.
        std::vector<LD> lnN(K);
        std::vector<bool> inField(K);
        LD gas = 0.0L;
        for (std::size_t i = 0; i < K; ++i) {
            lnN[i] = log10Field(lines.at(9 + R + i)) * std::log(10.0L);
            inField[i] = lnN[i] > -999.0L * std::log(10.0L);
            if (!solid[i] && inField[i]) gas += std::exp(lnN[i]);
        }
        const bool usedUp = status == 215 && gas < 1.000001e-11L;
        const auto present = [&](std::size_t i) { return std::exp(lnN[i]) > 1.000001e-11L; };
        // A used-up phase is named on the console, also beside the lines of values beyond their fields.
        if (status == 215) {
            EXPECT_NE(error.find(usedUp ? ": Gasphase aufgebraucht\n" : ": reine Phase aufgebraucht\n"), std::string::npos) << error;
        }
        // Rows of pi (and ln S of a used-up gas) with their right-hand sides.
        const std::size_t U = E + (usedUp ? 1 : 0);
        std::vector<std::vector<LD>> M;
        std::vector<LD> y;
        for (std::size_t i = 0; i < K; ++i) {
            if (solid[i] ? !present(i) : !inField[i]) continue;
            std::vector<LD> m(U, 0.0L);
            for (std::size_t e = 0; e < E; ++e) m[e] = row.atoms[i][static_cast<std::size_t>(e)];
            if (usedUp && !solid[i]) m[E] = -1.0L;
            M.push_back(m);
            y.push_back(g[i] + (solid[i] ? 0.0L : lnN[i] - std::log(gas)));
        }
        ASSERT_GE(M.size(), U);
        std::vector<std::vector<LD>> normal(U, std::vector<LD>(U, 0.0L));
        std::vector<LD> pi(U, 0.0L);
        for (std::size_t q = 0; q < M.size(); ++q)
            for (std::size_t u = 0; u < U; ++u) {
                pi[u] += M[q][u] * y[q];
                for (std::size_t v = 0; v < U; ++v) normal[u][v] += M[q][u] * M[q][v];
            }
        ASSERT_TRUE(detail_potentials::solveDense(normal, pi));
        for (std::size_t q = 0; q < M.size(); ++q) {
            LD lhs = 0.0L;
            for (std::size_t u = 0; u < U; ++u) lhs += M[q][u] * pi[u];
            EXPECT_NEAR(static_cast<double>(lhs - y[q]), 0.0, 3e-6) << "condition " << q + 1;
        }
        if (usedUp) {
            EXPECT_LE(static_cast<double>(pi[E]), 1e-6) << "stability sum above 1";
        }
        for (std::size_t i = 0; i < K; ++i) {
            if (!solid[i] || present(i)) continue;
            LD api = 0.0L;
            for (std::size_t e = 0; e < E; ++e) api += row.atoms[i][e] * pi[e];
            EXPECT_GE(static_cast<double>(g[i] - api), -1e-5) << "solid " << i + 1 << " would form";
        }
        for (std::size_t e = 0; e < E; ++e) {
            LD fed = 0.0L, held = 0.0L;
            for (std::size_t i = 0; i < K; ++i) {
                fed += row.atoms[i][e] * static_cast<LD>(row.n0[i] > 0.0 ? row.n0[i] : 1e-10);
                if (inField[i]) held += row.atoms[i][e] * std::exp(lnN[i]);
            }
            EXPECT_NEAR(static_cast<double>(held), static_cast<double>(fed), 1e-6 * static_cast<double>(fed) + 1e-9)
                << "element " << e + 1;
        }
    }
}

}  // namespace
}  // namespace vestral::eqsolv::test
