// The built EQSOLV run in a temporary folder on composed run files and project banks.

#include "harness.hpp"

#include "eqsolv/main/glgewber.hpp"
#include "test_paths.hpp"

#include <eqsolv/core/runfile.hpp>
#include <eqsolv/core/solver.hpp>

#include <common/constants.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>

namespace {

using namespace vestral::eqsolv::test;
using vestral::kGasConstant;
using vestral::kStandardPressure;

// Value records of the plain section for N components, R reactions (IVLE 1 to 3).
std::size_t plainCount(std::size_t N, std::size_t R) {
    return 5 + R + 4 + 5 * N + 11 + 6 + 6 + 6 + 2 + 6 + R + 1 + 8 * R + 2 * N + 1 + 6;
}

struct Output {
    std::vector<std::string> lines;
    std::map<std::string, double> labelled; // labelled records of the blocks, first occurrence

    // The value of a labelled record; a missing label fails the test.
    double at(const char* label) const {
        auto it = labelled.find(label);
        EXPECT_NE(it, labelled.end()) << label;
        return it == labelled.end() ? 0.0 : it->second;
    }
};

Output runIn(const TempDir& dir, const RunFile& runFile, bool withBank = true) {
    dir.write("TO_DAL2.DAT", runFile.text());
    if (withBank) dir.write("VESTDA00.Z06", bank(runFile.comps));
    EXPECT_TRUE(runEqsolv(dir.path()));
    EXPECT_TRUE(dir.exists("WRITEEND.END"));
    Output o;
    o.lines = splitLines(dir.read("FROM_DL2.DAT"));
    for (const auto& l : o.lines)
        if (l.size() >= 28 && l.substr(13, 2) == "= ") o.labelled.emplace(l.substr(0, 15), num(l.substr(15, 13)));
    return o;
}

// One reaction at p0 with its dRG0 given, isothermal.
RunFile oneReactionAtP0(double T, double dRG0, std::vector<Component> comps, std::vector<double> nu) {
    RunFile f;
    f.mode = 1;
    f.T = T;
    f.P = kStandardPressure;
    f.comps = std::move(comps);
    f.nu = {std::move(nu)};
    f.drg0 = {dRG0};
    return f;
}

// A pure solid beside the gas: C + CO2 = 2 CO is not needed here, a spectator solid is enough.
RunFile withSolid(RunFile s) {
    Component c{"Kohlenstoff", 12.011, 0.0, 0.0, 3, 0.0, 0.0, 0.5, 0.0053};
    s.comps.push_back(c);
    for (auto& row : s.nu) row.push_back(0.0);
    return s;
}

TEST(Program, AmmoniaGasRunMatchesTheClosedFormAndTheCore) {
    TempDir dir;
    const double T = 700.0, P = 10000.0;
    RunFile runFile = ammonia(T, P);
    const Output o = runIn(dir, runFile);
    ASSERT_GE(o.lines.size(), plainCount(3, 1) + 11);
    EXPECT_EQ(o.lines[0], "   0");
    EXPECT_EQ(o.lines[1], " 0");
    EXPECT_EQ(o.lines[2], " 1");
    const double xi = num(o.lines[5]);
    const double xiRef = ammoniaXi(T, P);
    EXPECT_NEAR(xi, xiRef, 1e-6 * xiRef);
    // n(i) at records 11.. (after 5 + 1 + 4).
    EXPECT_NEAR(num(o.lines[10]), 1.0 - xiRef, 1e-6);
    EXPECT_NEAR(num(o.lines[11]), 3.0 - 3.0 * xiRef, 1e-6);
    EXPECT_NEAR(num(o.lines[12]), 2.0 * xiRef, 1e-6);

    // The same run file through the core in this process gives the written values.
    auto s = std::make_unique<vestral::eqsolv::RunContext>();
    vestral::eqsolv::LibraryCore core;
    core.infile(s->s, dir.path());
    ASSERT_EQ(s->s.inp.IRC_INFILE, 0);
    ASSERT_EQ(core.koefinp(s->s, dir.path()), 0);
    s->s.der.N_UNBEK = s->s.inp.NRR;
    core.berechn(s->s);
    ASSERT_EQ(s->s.sol.IRC_BERECHN, 0);
    EXPECT_EQ(o.lines[5], vestral::formatE(s->s.sol.XI(1), 13, 7));
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(o.lines[static_cast<std::size_t>(9 + i)], vestral::formatE(s->s.sol.RN.asDouble(i), 13, 7));
}

// CaCO3(s) = CaO(s) + CO2 beside N2 at 1300 K and 101.325 kPa with dRG0 = -22872 kJ/kmol
// (K = exp(22872 / (8.31451 * 1300)) = 8.30): 0.01 kmol of calcite in 1 kmol of N2 gives at most
// y(CO2) = 0.0099, so the calcite is used up (note 215). The reaction is held off its equilibrium:
// the result file gives its constant from the reaction data, not the product of the gas left
// (as for given extents: K(x phi) and K(p phi) at p0, the other product terms 0).
TEST(Program, UsedUpSolidGivesTheConstantOfTheReactionData) {
    TempDir dir;
    const double dRG0 = -22872.0;
    const RunFile f = oneReactionAtP0(1300.0, dRG0,
                                      {{"Calcit", 100.087, 0.0, 0.0, 3, -1.0e6, 0.0, 0.01, 0.0369},
                                       {"Calciumoxid", 56.077, 0.0, 0.0, 3, -7.0e5, 0.0, 0.0, 0.0169},
                                       {"Kohlendioxid", 44.0095, 0.0, 0.0, 1, -3.0e5 + dRG0, 0.0, 0.0},
                                       {"Stickstoff", 28.0134, 0.0, 0.0, 1, 0.0, 0.0, 1.0}},
                                      {-1.0, 1.0, 1.0, 0.0});
    const Output o = runIn(dir, f);
    ASSERT_FALSE(o.lines.empty());
    EXPECT_EQ(o.lines[0], "T2_IRCODE    =  215");
    auto at = [&o](const char* label) { return o.at(label); };
    const double K = std::exp(-dRG0 / (kGasConstant * 1300.0));
    EXPECT_NEAR(K, 8.30, 0.005);
    EXPECT_NEAR(at("Prod_xph(R 1)= "), K, 1e-6 * K);
    EXPECT_EQ(at("Prod_x(R 1)  = "), 0.0);
    EXPECT_NEAR(at("Prod_p*(R 1) = "), K, 1e-6 * K); // at p0 as well
}

// CaO(s) + CO2 = CaCO3(s) at 1000 K and 101.325 kPa, lime in excess. From the values at 298.15 K
// (CaO and CO2: CODATA key values; calcite: NBS tables 1982) dH = -1206.92 + 634.92 + 393.51 =
// -178.49 kJ/mol and dS = 92.9 - 38.1 - 213.785 = -158.985 J/(mol K), taken as constant: dRG0 =
// -178490 + 1000 * 158.985 = -19505 kJ/kmol, K = exp(19505 / (8.31446 * 1000)) = 10.44. As K p/p0
// > 1, the CO2 over lime and calcite (p0/K = 9.7 kPa) lies below p: all of it goes into the
// calcite, the gas is used up (note 215) with CO2 at the floor of 1e-11 kmol. From 2 kmol CaO,
// 1 kmol CO2 and 0.5 kmol CaCO3: CaO 2 - 1 = 1, CaCO3 0.5 + 1 = 1.5. The reaction is held off
// its equilibrium: the result file gives its constant, not the product of the amounts.
TEST(Program, GasUsedUpBySolidsEndsAtTheFloor) {
    TempDir dir;
    const double dRG0 = -19505.0;
    const RunFile f = oneReactionAtP0(1000.0, dRG0,
                                      {{"Calciumoxid", 56.077, 0.0, 0.0, 3, -7.0e5, 0.0, 2.0, 0.0169},
                                       {"Kohlendioxid", 44.0095, 0.0, 0.0, 1, -1.0e6 + 7.0e5 - dRG0, 0.0, 1.0},
                                       {"Calcit", 100.087, 0.0, 0.0, 3, -1.0e6, 0.0, 0.5, 0.0369}},
                                      {-1.0, -1.0, 1.0});
    const Output o = runIn(dir, f);
    ASSERT_FALSE(o.lines.empty());
    EXPECT_EQ(o.lines[0], "T2_IRCODE    =  215");
    auto at = [&o](const char* label) { return o.at(label); };
    EXPECT_NEAR(at("Xi( 1)       = "), 1.0, 1e-7);
    EXPECT_NEAR(at("n( 1) oS     = "), 1.0, 1e-7);
    EXPECT_NEAR(at("n( 2)        = "), 1e-11, 1e-17);
    EXPECT_NEAR(at("n( 3) oS     = "), 1.5, 1e-7);
    const double K = std::exp(-dRG0 / (kGasConstant * 1000.0));
    EXPECT_NEAR(K, 10.44, 0.005);
    EXPECT_NEAR(at("Prod_xph(R 1)= "), K, 1e-6 * K);
    EXPECT_EQ(at("Prod_x(R 1)  = "), 0.0);
}

TEST(Program, SystemTotalsAreConsistent) {
    TempDir dir;
    const double T = 700.0, P = 10000.0;
    const Output o = runIn(dir, ammonia(T, P));
    auto at = [&o](const char* label) { return o.at(label); };
    // State 4 of the additional-information block: the mixture after the reaction.
    const double xi = ammoniaXi(T, P);
    const double n[3] = {1.0 - xi, 3.0 - 3.0 * xi, 2.0 * xi};
    const double ntot = 4.0 - 2.0 * xi;
    const double RT = kGasConstant * T;
    const double lnP = std::log(P / kStandardPressure);
    const double g0[3] = {RT * lnP, RT * lnP, ammoniaDG(T) / 2.0 + RT * lnP};
    double G = 0.0;
    for (int i = 0; i < 3; ++i) G += n[i] * (g0[i] + RT * std::log(n[i] / ntot));
    const double H = n[2] * -45.94e3;
    const double V = ntot * RT / P;
    const double Gw = at("G(glob)      = "), Hw = at("H(glob)      = "), Sw = at("S(glob)      = ");
    const double Vw = at("V(glob)      = "), Aw = at("A(glob)      = "), Uw = at("U(glob)      = ");
    EXPECT_NEAR(Gw, G, 1e-6 * std::fabs(G));
    EXPECT_NEAR(Hw, H, 1e-6 * std::fabs(H));
    EXPECT_NEAR(Vw, V, 1e-6 * V);
    EXPECT_NEAR(Sw, (Hw - Gw) / T, 1e-6 * std::fabs(Sw));
    EXPECT_NEAR(Aw, Gw - P * Vw, 1e-6 * std::fabs(Aw));
    EXPECT_NEAR(Uw, Hw - P * Vw, 1e-6 * std::fabs(Uw));
    // The same relations hold for the start mixture (state 3) and its value-section records.
    const double Gb = at("G(glob)(beg) = "), Hb = at("H(glob)(beg) = "), Sb = at("S(glob)(beg) = ");
    const double Vb = at("V(glob)(beg) = "), Ab = at("A(glob)(beg) = "), Ub = at("U(glob)(beg) = ");
    EXPECT_NEAR(Sb, (Hb - Gb) / T, 1e-6 * std::fabs(Sb));
    EXPECT_NEAR(Ab, Gb - P * Vb, 1e-6 * std::fabs(Ab));
    EXPECT_NEAR(Ub, Hb - P * Vb, 1e-6 * std::fabs(Ub) + 1e-6);
    EXPECT_NEAR(Vb, 4.0 * RT / P, 1e-6 * Vb);
}

TEST(Program, RecordCountsOfTheValueSection) {
    struct C {
        std::string name;
        RunFile runFile;
        std::size_t N, R;
    };
    // Two components, one reaction (2 NO2 = N2O4, the core's dimerisation case).
    RunFile two;
    two.T = 350.0;
    two.P = 101.325;
    const double dG = (-57.12e3) - 350.0 * (-175.79);
    two.comps = {{"NO2", 46.0055, 0, 0, 1, 0.0, 0.0, 1.0}, {"N2O4", 92.011, dG, 0, 1, dG, 0.0, 0.0}};
    two.nu = {{-2.0, 1.0}};
    RunFile vl = two;
    vl.IVLE = 3;
    const std::vector<C> cases = {{"N=2 R=1 gas", two, 2, 1}, {"vapour-liquid", vl, 2, 1},
                                  {"ammonia", ammonia(700.0, 10000.0), 3, 1}};
    for (const C& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const Output o = runIn(dir, c.runFile);
        const std::size_t values = plainCount(c.N, c.R);
        if (c.N == 2 && c.R == 1) {
            EXPECT_EQ(values, 78u);
        }
        ASSERT_GT(o.lines.size(), values + 11 + 3);
        // The protocol block is eleven plain values; the additional-information block follows.
        for (std::size_t k = values; k < values + 11; ++k) EXPECT_EQ(o.lines[k].size(), 13u) << k;
        EXPECT_EQ(o.lines[values - 1].size(), 13u);
        EXPECT_EQ(o.lines[values + 11], " .");
        EXPECT_EQ(o.lines[values + 13], "   ***********  Zusatzinformationen  ***********");
        // No empty record in the value, protocol and additional-information blocks: the first
        // one opens the calculation details of the report.
        const auto empty = std::find(o.lines.begin(), o.lines.end(), "");
        ASSERT_NE(empty, o.lines.end());
        EXPECT_EQ(*(empty + 1), "Zusatzangaben zur Rkt.-Berechnung");
    }
}

TEST(Program, LabelledLayoutMatchesItsLabels) {
    // Layout flag 1: a plain run file, the labelled result.
    const RunFile plain = withSolid(ammonia(700.0, 10000.0));
    RunFile labelled = plain;
    labelled.mode = 1;
    TempDir dirA, dirB;
    const Output o = runIn(dirA, labelled);
    const Output p = runIn(dirB, plain);
    ASSERT_GT(o.lines.size(), 80u);
    EXPECT_EQ(o.lines[0], "T2_IRCODE    =    0");
    EXPECT_EQ(o.lines[1], "IDAT(OUT)    =  0");
    EXPECT_EQ(o.lines[5], "Xi( 1)       = " + p.lines[5]);
    EXPECT_EQ(o.lines[9].substr(0, 15), "pVL          = ");
    EXPECT_EQ(o.lines[12].substr(0, 15), "n( 3)        = ");
    EXPECT_EQ(o.lines[13].substr(0, 15), "n( 4) oS     = ");
    EXPECT_EQ(o.lines[17].substr(0, 15), "n_V( 4) oS   = ");
    EXPECT_EQ(o.lines[25].substr(0, 15), "n_hom_V( 4)oS= ");
    // With a pure solid in a gas run the liquid slots hold the condensed-phase values.
    bool slot = false;
    for (const auto& l : o.lines) slot = slot || l.substr(0, 15) == "G(oS,oL)     = ";
    EXPECT_TRUE(slot);
    // Every record of the labelled section is its plain record behind a 15-character label.
    const std::size_t values = plainCount(4, 1);
    for (std::size_t k = 0; k < values; ++k) {
        ASSERT_GE(o.lines[k].size(), 15u) << k;
        EXPECT_EQ(o.lines[k].substr(13, 2), "= ") << o.lines[k];
        EXPECT_EQ(o.lines[k].substr(15), p.lines[k]) << o.lines[k];
    }
    EXPECT_EQ(o.lines[values].substr(0, 15), "T/K          = ");
}

TEST(Program, EquilibriumTableNewAndAppended) {
    TempDir dir;
    RunFile runFile = ammonia(700.0, 10000.0);
    runFile.project = "1Aammon   ";
    runIn(dir, runFile);
    ASSERT_TRUE(dir.exists("ammon   .ngi"));
    auto lines = splitLines(dir.read("ammon   .ngi"));
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "Stoffm. n0(i) und n(i) (V):   3 Komp(p).   Projekt: ammon   ");
    // The molar masses of the bank reach the table.
    EXPECT_EQ(lines[2], "Molmasse(i):   0.2801340E+02, 0.2015880E+01, 0.1703050E+02, ");
    EXPECT_EQ(lines[3].substr(0, 43), "T, p, V, M(i):             A, 0.7000000E+03");
    runFile.project = " Bammon   ";
    runFile.T = 750.0;
    runIn(dir, runFile);
    lines = splitLines(dir.read("ammon   .ngi"));
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[6].substr(0, 43), "T, p, V, M(i):             B, 0.7500000E+03");
}

TEST(Program, BadInput) {
    struct C {
        std::string name;
        int status;
    };
    {
        SCOPED_TRACE("missing run file");
        TempDir dir;
        ASSERT_TRUE(runEqsolv(dir.path()));
        EXPECT_EQ(splitLines(dir.read("FROM_DL2.DAT"))[0], "  90");
        EXPECT_TRUE(dir.exists("WRITEEND.END"));
    }
    {
        SCOPED_TRACE("missing bank");
        TempDir dir;
        const Output o = runIn(dir, ammonia(700.0, 10000.0), false);
        EXPECT_EQ(o.lines[0], "  92");
    }
    {
        SCOPED_TRACE("letters in a number");
        TempDir dir;
        RunFile runFile = ammonia(700.0, 10000.0);
        runFile.badIndex = 35; // one of the D20.14 Gibbs energies
        runFile.badRecord = "-.1684900000000XD+06";
        const Output o = runIn(dir, runFile);
        EXPECT_EQ(o.lines[0], "  90");
    }
    {
        SCOPED_TRACE("zero temperature");
        TempDir dir;
        RunFile runFile = ammonia(700.0, 10000.0);
        runFile.T = 0.0;
        const Output o = runIn(dir, runFile);
        EXPECT_EQ(o.lines[0], "   2");
        for (const auto& l : o.lines) {
            EXPECT_EQ(l.find("NaN"), std::string::npos) << l;
            EXPECT_EQ(l.find("nan"), std::string::npos) << l;
            EXPECT_EQ(l.find("Inf"), std::string::npos) << l;
        }
    }
    {
        SCOPED_TRACE("echo cannot be written");
        TempDir dir;
        std::filesystem::create_directories(dir.path() / "TO_DAL2.MOD" / "x");
        RunFile runFile = ammonia(700.0, 10000.0);
        runFile.mode = 1; // plain run file with its echo
        const Output o = runIn(dir, runFile);
        EXPECT_EQ(o.lines[0], "T2_IRCODE    =   81"); // flag 1 also asks for the labelled result
    }
    {
        SCOPED_TRACE("project name with a slash");
        TempDir dir;
        RunFile runFile = ammonia(700.0, 10000.0);
        runFile.project = "1A../ab   ";
        const Output o = runIn(dir, runFile);
        EXPECT_EQ(o.lines[0], " 106");
        EXPECT_GT(o.lines.size(), plainCount(3, 1) + 11);
        EXPECT_FALSE(std::filesystem::exists(dir.path().parent_path() / "ab      .ngi"));
    }
}

TEST(Program, LiquidRunMatchesTheClosedForm) {
    // Acid + alcohol = ester + water in an ideal liquid from 1:1 with K = 4: xi = 2/3.
    TempDir dir;
    RunFile runFile;
    runFile.IVLE = 2;
    runFile.T = 350.0;
    runFile.P = 101.325;
    const double RT = kGasConstant * 350.0;
    runFile.comps = {{"Essigsaeure", 60.052, 0, 0, 1, 0.0, 0.0, 1.0},
                  {"Ethanol", 46.068, 0, 0, 1, 0.0, 0.0, 1.0},
                  {"Ethylacetat", 88.105, 0, 0, 1, -std::log(4.0) * RT, 0.0, 0.0},
                  {"Wasser", 18.015, 0, 0, 1, 0.0, 0.0, 0.0}};
    runFile.nu = {{-1.0, -1.0, 1.0, 1.0}};
    const Output o = runIn(dir, runFile);
    EXPECT_EQ(o.lines[0], "   0");
    EXPECT_NEAR(num(o.lines[5]), 2.0 / 3.0, 1e-6);
    // n_L equals n, n_V is the floor.
    EXPECT_EQ(o.lines[10 + 8], o.lines[10]);
    // Prod_x, Prod_f, Prod_xf and five zeros in the three-digit exponent form.
    const std::size_t prod = 5 + 1 + 4 + 20 + 11 + 6 + 6 + 6 + 2 + 6 + 1 + 1;
    EXPECT_NEAR(num(o.lines[prod]), 4.0, 1e-5);
    for (std::size_t k = prod + 3; k < prod + 8; ++k) EXPECT_EQ(o.lines[k], ".0000000E+000");

    // The core on the same run file gives the written extent.
    auto s = std::make_unique<vestral::eqsolv::RunContext>();
    vestral::eqsolv::LibraryCore core;
    core.infile(s->s, dir.path());
    ASSERT_EQ(core.koefinp(s->s, dir.path()), 0);
    s->s.der.N_UNBEK = s->s.inp.NRR;
    core.berechn(s->s);
    ASSERT_EQ(s->s.sol.IRC_BERECHN, 0);
    EXPECT_EQ(o.lines[5], vestral::formatE(s->s.sol.XI(1), 13, 7));
}

// Acid + alcohol = ester + water as a vapour-liquid run from 1:1, ideal gas and ideal solution.
// Gas values at T and p: 0 but the ester, -R T ln 2, so K(V) = 2; liquid values by Raoult's law,
// g0L = g0 + R T ln(p0/p), so K(L) = 2 p0(A) p0(B) / (p0(C) p0(D)) = 10/9. From 1:1 either phase
// reaches xi = sqrt(K)/(1 + sqrt(K)). With the vapour pressures below, the liquid of K(L) boils at
// 66 kPa and the vapour of K(V) condenses at 51 kPa: at 101.325 kPa only liquid, at 20 kPa only
// vapour. The state written is that phase's own solution; the other phase's homogeneous solution
// is written beside it.
RunFile esterVle(double P) {
    RunFile runFile;
    runFile.IVLE = 3;
    runFile.T = 355.0;
    runFile.P = P;
    const double RT = kGasConstant * runFile.T;
    runFile.comps = {{"Essigsaeure", 60.052, 0, 0, 1, 0.0, 0.0, 1.0},
                  {"Ethanol", 46.068, 0, 0, 1, 0.0, 0.0, 1.0},
                  {"Ethylacetat", 88.105, 0, 0, 1, -std::log(2.0) * RT, 0.0, 0.0},
                  {"Wasser", 18.015, 0, 0, 1, 0.0, 0.0, 0.0}};
    const double po[] = {25.0, 100.0, 90.0, 50.0};
    for (std::size_t i = 0; i < 4; ++i) {
        Component& c = runFile.comps[i];
        c.vol = 0.0;
        c.po = po[i];
        c.g0L = c.g0 + RT * std::log(po[i] / P);
    }
    runFile.nu = {{-1.0, -1.0, 1.0, 1.0}};
    return runFile;
}

// The course along the extent for an isomerisation A = B of the ideal gas, 1 kmol of A, whose
// equilibrium constant K = 0.35/0.65 lies in the standard Gibbs energies (IDAT 0), is given with
// standard values that alone would put the equilibrium at xi = 0.5 (IDAT 1), or stands without a
// bank (IDAT 2). By hand: x(B)/x(A) = xi/(1 - xi), so dRG(xi) = dRG0 + R T ln(xi/(1 - xi)) with
// dRG0 = -R T ln K; it vanishes at the equilibrium xi = K/(1 + K) = 0.35.
TEST(Program, ReactionGibbsEnergyOfTheCourseVanishesAtTheResult) {
    const double T = 500.0, RT = kGasConstant * T;
    const double xiEq = 0.35, dRG0 = -RT * std::log(xiEq / (1.0 - xiEq));
    for (int idat : {0, 1, 2}) {
        SCOPED_TRACE("IDAT " + std::to_string(idat));
        RunFile f;
        f.mode = 1;
        f.T = T;
        f.P = kStandardPressure;
        f.IDAT = idat;
        f.points = 10;
        const double gB = idat == 0 ? dRG0 : 0.0;
        f.comps = {{"Isomer A", 58.12, 0.0, 0.0, 1, 0.0, 0.0, 1.0}, {"Isomer B", 58.12, 0.0, 0.0, 1, gB, 0.0, 0.0}};
        f.nu = {{-1.0, 1.0}};
        if (idat > 0) f.drg0 = {dRG0};
        TempDir dir;
        const Output o = runIn(dir, f, idat < 2);
        ASSERT_FALSE(o.lines.empty());
        EXPECT_EQ(o.lines[0], "T2_IRCODE    =    0");
        const auto xi = o.labelled.find("Xi( 1)       = ");
        const auto dg = o.labelled.find("del(R 1)g    = ");
        ASSERT_NE(xi, o.labelled.end());
        ASSERT_NE(dg, o.labelled.end());
        EXPECT_NEAR(xi->second, xiEq, 1e-6);
        EXPECT_NEAR(dg->second, 0.0, 1e-3);
        if (idat == 2) {  // no course without a bank
            EXPECT_FALSE(dir.exists("ksi_z_dz.gra"));
            continue;
        }
        // Rows of ksi_z_dz.gra: "  lfd,   xi,N,T,p,V,S,TS,G,A,H,U,DRZ_CHA,lnPi,DRG,..."; lfd >= 1 on the course.
        int rows = 0;
        bool atResult = false;
        for (const CourseRow& row : courseRows(dir.read("ksi_z_dz.gra"))) {
            if (row.lfd < 1) continue;
            const std::vector<double>& v = row.v;
            ASSERT_GE(v.size(), 14u) << "row " << row.lfd;
            const double x = v[0];
            if (x < 1e-6 || x > 1.0 - 1e-6) continue;  // the ends stand at the floor of amounts
            ++rows;
            const double expected = dRG0 + RT * std::log(x / (1.0 - x));
            EXPECT_NEAR(v[13], expected, 1e-5 * RT) << "xi = " << x;
            EXPECT_NEAR(v[11], expected, 1e-5 * RT) << "xi = " << x;  // the characteristic function's slope
            if (std::fabs(x - xi->second) < 1e-9) {
                atResult = true;
                EXPECT_NEAR(v[13], 0.0, 1e-3) << "xi = " << x;
            }
        }
        EXPECT_GE(rows, 9);
        EXPECT_TRUE(atResult);
    }
}

TEST(Program, VapourLiquidRunInOnePhaseWritesThatPhasesSolution) {
    const double KV = 2.0, KL = 2.0 * 25.0 * 100.0 / (90.0 * 50.0);
    auto xiOf = [](double K) { return std::sqrt(K) / (1.0 + std::sqrt(K)); };
    struct Case {
        double P;
        const char* status;
        bool liquid;
    };
    for (const Case& c : {Case{101.325, " 104", true}, Case{20.0, " 103", false}}) {
        SCOPED_TRACE(c.status);
        TempDir dir;
        const RunFile runFile = esterVle(c.P);
        const Output o = runIn(dir, runFile);
        ASSERT_GT(o.lines.size(), 40u);
        EXPECT_EQ(o.lines[0], c.status);
        EXPECT_EQ(o.lines[2], " 3");
        const double K = c.liquid ? KL : KV, Kother = c.liquid ? KV : KL;
        const double xi = num(o.lines[5]);
        EXPECT_NEAR(xi, xiOf(K), 2e-7) << "extent";
        EXPECT_EQ(num(o.lines[7]), c.liquid ? 0.0 : 1.0) << "etaV";
        const std::size_t n = 10, nV = 14, nL = 18, nHomV = 22, nHomL = 26;
        const std::size_t phase = c.liquid ? nL : nV, hom = c.liquid ? nHomL : nHomV;
        const std::size_t other = c.liquid ? nHomV : nHomL;
        auto lnQ = [&](std::size_t first) {
            double sum = 0.0, q = 0.0;
            for (std::size_t i = 0; i < 4; ++i) sum += num(o.lines[first + i]);
            for (std::size_t i = 0; i < 4; ++i) q += runFile.nu[0][i] * std::log(num(o.lines[first + i]) / sum);
            return q;
        };
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_NEAR(num(o.lines[n + i]), runFile.comps[i].n0 + runFile.nu[0][i] * xi, 2e-7) << "n(" << i + 1 << ")";
            EXPECT_EQ(o.lines[phase + i], o.lines[n + i]) << "phase amount " << i + 1;
            EXPECT_EQ(o.lines[hom + i], o.lines[n + i]) << "homogeneous amount " << i + 1;
        }
        EXPECT_NEAR(lnQ(n), std::log(K), 2e-6) << "mass-action law of the phase";
        EXPECT_NEAR(lnQ(other), std::log(Kother), 2e-6) << "the other phase's own solution";
        // G of the phase: sum n_i (g0_i + R T ln x_i) at the closed-form amounts.
        const double RT = kGasConstant * runFile.T, x = xiOf(K);
        const double nEq[] = {1.0 - x, 1.0 - x, x, x};
        double G = 0.0;
        for (std::size_t i = 0; i < 4; ++i) {
            const double g0 = c.liquid ? runFile.comps[i].g0L : runFile.comps[i].g0;
            G += nEq[i] * (g0 + RT * std::log(nEq[i] / 2.0));
        }
        const double Gfile = num(o.lines[c.liquid ? 32 : 30]);
        EXPECT_NEAR(Gfile, G, 1e-5 * std::fabs(G)) << "G of the phase";
        EXPECT_EQ(o.lines[38], o.lines[c.liquid ? 32 : 30]) << "G(glob)";
    }
}

} // namespace

namespace {

TEST(Program, DemoProjectOfTheProgramFolder) {
    // The shipped demo: ammonia synthesis at 700 K and 101.325 kPa; K from the run file's D(R)G0.
    const vestral::eqsolv::test::fs::path demo = vestral::test::binDir() / "demo";
    ASSERT_TRUE(vestral::eqsolv::test::fs::exists(demo / "TO_DAL2.DAT")) << "no demo run file";
    vestral::eqsolv::test::TempDir dir;
    for (const char* f : {"TO_DAL2.DAT", "VESTDA00.Z06"}) vestral::eqsolv::test::fs::copy_file(demo / f, dir.path() / f);
    ASSERT_TRUE(vestral::eqsolv::test::runEqsolv(dir.path()));
    const auto lines = vestral::eqsolv::test::splitLines(dir.read("FROM_DL2.DAT"));
    ASSERT_GT(lines.size(), 13u);
    EXPECT_EQ(lines[0], "   0");
    const double K = std::exp(-54919.285987301 / (vestral::kGasConstant * 700.0));
    const double c = 3.0 * std::sqrt(3.0 * K); // p = p0: Kx = K
    const double xi = 1.0 - 2.0 / std::sqrt(4.0 + c);
    EXPECT_NEAR(vestral::eqsolv::test::num(lines[5]), xi, 1e-6 * xi);
    EXPECT_NEAR(vestral::eqsolv::test::num(lines[12]), 2.0 * xi, 1e-6 * xi);
}

} // namespace

namespace {

TEST(Program, HeldVolumeMovesThePressure) {
    // T and V held, V from the start mixture (1 : 3 kmol at 700 K, 10000 kPa, ideal gas): the end
    // state has (4 - 2 xi) R T / p = 4 R T / p(start), so p = p(start) (4 - 2 xi)/4 with xi the
    // closed-form extent at p; solved here by fixed-point iteration.
    const double T = 700.0, P = 10000.0;
    double p = P;
    for (int k = 0; k < 200; ++k) p = P * (4.0 - 2.0 * vestral::eqsolv::test::ammoniaXi(T, p)) / 4.0;
    for (int def : {0, 1}) {
        SCOPED_TRACE(def);
        vestral::eqsolv::test::TempDir dir;
        vestral::eqsolv::test::RunFile runFile = vestral::eqsolv::test::ammonia(T, P);
        runFile.ISO_TPVS = -2;
        runFile.I_DEF_ANF = def;
        dir.write("TO_DAL2.DAT", runFile.text());
        dir.write("VESTDA00.Z06", vestral::eqsolv::test::bank(runFile.comps));
        ASSERT_TRUE(vestral::eqsolv::test::runEqsolv(dir.path()));
        const auto lines = vestral::eqsolv::test::splitLines(dir.read("FROM_DL2.DAT"));
        ASSERT_GT(lines.size(), 13u);
        EXPECT_EQ(lines[0], "   0");
        EXPECT_NEAR(vestral::eqsolv::test::num(lines[4]), p, 1e-4 * p);
        EXPECT_NEAR(vestral::eqsolv::test::num(lines[5]), vestral::eqsolv::test::ammoniaXi(T, p), 1e-4);
    }
}

TEST(Program, DiagramTablesOnlyWhenAsked) {
    for (int points : {0, 20}) {
        SCOPED_TRACE(points);
        vestral::eqsolv::test::TempDir dir;
        vestral::eqsolv::test::RunFile runFile = vestral::eqsolv::test::ammonia(700.0, 10000.0);
        runFile.points = points;
        dir.write("TO_DAL2.DAT", runFile.text());
        dir.write("VESTDA00.Z06", vestral::eqsolv::test::bank(runFile.comps));
        ASSERT_TRUE(vestral::eqsolv::test::runEqsolv(dir.path()));
        EXPECT_EQ(dir.exists("ksi_z_dz.gra"), points > 0);
    }
}

} // namespace

namespace {

TEST(Program, PengRobinsonGasRunsThroughTheProgram) {
    // Critical data of N2, H2, NH3 (Poling, Prausnitz, O'Connell, 5th ed., appendix A):
    // Tc/K, pc/kPa, Vc/(cm3/mol) as density, omega.
    const double T = 700.0, P = 20000.0;
    vestral::eqsolv::test::RunFile runFile = vestral::eqsolv::test::ammonia(T, P);
    runFile.IGAS = 5;
    const double crit[3][4] = {{126.20, 3398.0, 28.0134 / 0.09010, 0.037},
                               {33.19, 1313.0, 2.01588 / 0.064147, -0.216},
                               {405.65, 11280.0, 17.0305 / 0.07247, 0.253}};
    for (int i = 0; i < 3; ++i) {
        auto& c = runFile.comps[static_cast<std::size_t>(i)];
        c.tc = crit[i][0], c.pc = crit[i][1], c.rhoc = crit[i][2], c.omega = crit[i][3];
    }
    vestral::eqsolv::test::TempDir dir;
    dir.write("TO_DAL2.DAT", runFile.text());
    dir.write("VESTDA00.Z06", vestral::eqsolv::test::bank(runFile.comps));
    ASSERT_TRUE(vestral::eqsolv::test::runEqsolv(dir.path()));
    const auto lines = vestral::eqsolv::test::splitLines(dir.read("FROM_DL2.DAT"));
    ASSERT_GT(lines.size(), 13u);
    EXPECT_EQ(lines[0], "   0");
    const double xi = vestral::eqsolv::test::num(lines[5]);
    // Fugacity coefficients below 1 at 20 MPa move the equilibrium towards ammonia.
    EXPECT_GT(xi, vestral::eqsolv::test::ammoniaXi(T, P) + 1e-3);
    EXPECT_LT(xi, 1.0);

    // The same run file solved directly by the core on the same models.
    auto s = std::make_unique<vestral::eqsolv::RunContext>();
    vestral::eqsolv::LibraryCore core;
    core.infile(s->s, dir.path());
    ASSERT_EQ(core.koefinp(s->s, dir.path()), 0);
    s->s.der.N_UNBEK = s->s.inp.NRR;
    s->s.der.P_REF = s->s.inp.P;
    core.berechn(s->s);
    ASSERT_EQ(s->s.sol.IRC_BERECHN, 0);
    EXPECT_EQ(lines[5], vestral::formatE(s->s.sol.XI(1), 13, 7));
}

// Methanol in nitrogen (3 : 27 kmol) at 757 K and 8 kPa, CO + 2 H2 = CH3OH: decomposed to about
// 3e-9 kmol, formed as 3 - xi, so the reaction condition cannot be met to 1e-8 in double
// precision. The run is a success with the amount that bisection finds for the mass-action law.
// g/RT = (dfH - T S)/RT with NIST-JANAF / CODATA values at 298.15 K: CO -110.53 kJ/mol,
// 197.66 J/(mol K); H2 0, 130.68; CH3OH -201.0, 239.9; N2 0, 191.61.
TEST(Program, MethanolDecomposedToTracesIsASuccess) {
    const double T = 757.0, P = 8.0;
    const double RT = kGasConstant * T, lnP = std::log(P / kStandardPressure);
    auto g = [&](double dfH, double S) { return dfH * 1000.0 - T * S; }; // kJ/kmol
    vestral::eqsolv::test::RunFile runFile;
    runFile.T = T;
    runFile.P = P;
    runFile.comps = {{"Kohlenmonoxid", 28.0101, 0.0, 0.0, 1, g(-110.53, 197.66) + RT * lnP, 0.0, 0.0},
                     {"Wasserstoff", 2.01588, 0.0, 0.0, 1, g(0.0, 130.68) + RT * lnP, 0.0, 0.0},
                     {"Methanol", 32.0419, 0.0, 0.0, 1, g(-201.0, 239.9) + RT * lnP, 0.0, 3.0},
                     {"Stickstoff", 28.0134, 0.0, 0.0, 1, g(0.0, 191.61) + RT * lnP, 0.0, 27.0}};
    runFile.nu = {{-1.0, -2.0, 1.0, 0.0}};
    vestral::eqsolv::test::TempDir dir;
    const Output o = runIn(dir, runFile);
    ASSERT_GT(o.lines.size(), 13u);
    EXPECT_EQ(o.lines[0], "   0");
    // The decomposed extent x from bisection; the run file's absent amounts are 1e-10 kmol.
    const double lnK = (g(-110.53, 197.66) + 2.0 * g(0.0, 130.68) - g(-201.0, 239.9)) / RT;
    auto f = [&](double x) {
        const double nCO = 1e-10 + x, nH2 = 1e-10 + 2.0 * x, nM = 3.0 - x, n = nCO + nH2 + nM + 27.0;
        return lnK - std::log(nM * n * n / (nCO * nH2 * nH2)) + 2.0 * lnP;
    };
    double a = 1.5, b = 3.0;
    for (int k = 0; k < 200; ++k) {
        const double m = 0.5 * (a + b);
        (f(m) > 0.0 ? b : a) = m;
    }
    const double nM = 3.0 - 0.5 * (a + b);
    EXPECT_LT(nM, 1e-8);
    EXPECT_NEAR(vestral::eqsolv::test::num(o.lines[12]), nM, 1e-6 * nM);
}

} // namespace
