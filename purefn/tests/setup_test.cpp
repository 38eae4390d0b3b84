// Temperature data of the set-up through the built program: heat-capacity sets read by their
// phase code, and the enthalpy of vaporisation from the real vapour volume.

#include "fixture.hpp"

namespace {

using namespace vestral::purefn::test;
using vestral::thermo::KOEF;

double stored(double v) { return static_cast<float>(v); }

// cp = a + b T + c T^2 + k6 / T^2 in kJ/(kmol K) with its enthalpy and entropy integrals.
struct Cp {
    double a, b, c, k6;
    double dH(double T1, double T2) const {
        return a * (T2 - T1) + b / 2 * (T2 * T2 - T1 * T1) + c / 3 * (T2 * T2 * T2 - T1 * T1 * T1) -
               k6 * (1 / T2 - 1 / T1);
    }
    double dS(double T1, double T2) const {
        return a * std::log(T2 / T1) + b * (T2 - T1) + c / 2 * (T2 * T2 - T1 * T1) -
               k6 / 2 * (1 / (T2 * T2) - 1 / (T1 * T1));
    }
    double at(double T) const { return a + b * T + c * T * T + k6 / (T * T); }
};

// Sets with a 1/T^2 term (Maier-Kelley form). A fifth ideal-gas coefficient above 1 in magnitude
// (a condensed one above 1000) multiplies 1/T^2; a zero first coefficient moves the others down
// one power. Data: the CO2 gas and graphite sets of Kelley (US Bureau of Mines Bull. 584, 1960),
// cal/(mol K) times 4.184; the second gas row adds a small T^2 term so that the moved slots show.
TEST(HeatCapacitySets, InverseSquareTermAndShiftedForms) {
    struct Row {
        const char* what;
        int iCp;
        std::array<double, 5> slots;
        Cp expected; // from the stored slots, by the rules above
    };
    const Row rows[] = {
        {"gas, k5 on 1/T^2", 1, {44.225, 8.786e-3, 0.0, 0.0, -8.619e5},
         {stored(44.225), stored(8.786e-3), 0.0, stored(-8.619e5)}},
        {"gas, zero first coefficient", 1, {0.0, 44.225, 8.786e-3, -1.0e-6, -8.619e5},
         {stored(44.225), stored(8.786e-3), stored(-1.0e-6), stored(-8.619e5)}},
        {"solid, zero first coefficient", 3, {0.0, 16.86, 4.770e-3, 0.0, -8.535e5},
         {stored(16.86), stored(4.770e-3), 0.0, stored(-8.535e5)}},
    };
    std::vector<Substance> subs;
    RunFile rf(3);
    for (const Row& r : rows) {
        Substance s = gas(kCO2);
        s.cas = "99-0-" + std::to_string(subs.size());
        const int first = r.iCp == 3 ? KOEF::CP_S : KOEF::CP_IG;
        for (int k = 0; k < 5; ++k) s.slot(first + k, r.slots[static_cast<std::size_t>(k)]);
        if (r.iCp == 3) s.slot(KOEF::HF_COND, kPresent0).slot(KOEF::GF_COND, kPresent0);
        rf.iCp[subs.size()] = r.iCp;
        subs.push_back(s);
    }
    const double T = 800.0;
    rf.T = T;
    TempDir dir;
    writeBank(dir.path, subs);
    rf.write(dir.path);
    ASSERT_TRUE(runPurefn(dir.path));
    const Result res = readResult(dir.path, 3, 0);
    ASSERT_EQ(res.status, 0);
    for (std::size_t i = 0; i < 3; ++i) {
        const Row& r = rows[i];
        const bool solid = r.iCp == 3;
        const double Hf = subs[i].at(solid ? KOEF::HF_COND : KOEF::HF_IG);
        const double Gf = subs[i].at(solid ? KOEF::GF_COND : KOEF::GF_IG);
        // Formation values: S := (H - G) / T0 by the formation reference state.
        const double H = Hf + r.expected.dH(T0, T);
        const double S = (Hf - Gf) / T0 + r.expected.dS(T0, T);
        EXPECT_NEAR(res.CP0_iG[i], r.expected.at(T), 1e-9 * std::fabs(r.expected.at(T))) << r.what;
        EXPECT_NEAR(res.H0_iG[i], H, 1e-6 + 1e-10 * std::fabs(H)) << r.what;
        EXPECT_NEAR(res.G0_iG[i], H - T * S, 1e-6 + 1e-10 * std::fabs(H - T * S)) << r.what;
    }
}

// Liquid run of water with Peng-Robinson vapour and the Clapeyron enthalpy of vaporisation:
// h = T p0 (vV - vL) d ln p0/dT with vV the equation's saturated-vapour volume at p0 (not R T/p0).
// Steam tables (IAPWS-IF97) give 2316 kJ/kg at 350 K, which the Antoine slope meets to about 1 %.
TEST(Setup, ClapeyronEnthalpyUsesTheRealVapourVolume) {
    const Substance w = waterWithLiquidData();
    const double M = kH2O.M;
    TempDir dir;
    writeBank(dir.path, {w});
    RunFile rf(1);
    rf.mode = 3;
    rf.ivle = 2;
    rf.igas = 5;
    rf.ihlv = 2;
    rf.T = 350.0;
    rf.write(dir.path);
    ASSERT_TRUE(runPurefn(dir.path));
    const auto l = lines(dir.path / "FROM_DL1.DAT");

    const double T = 350.0, RT = R * T, t = T - 273.15;
    const double A = w.at(24), B = w.at(25), C = w.at(26);
    const double p0 = std::pow(10.0, A - B / (t + C));
    const double dlnp0 = std::log(10.0) * B / ((t + C) * (t + C));
    double rho = 0.0, Tp = 1.0;
    for (int k = 0; k < 4; ++k, Tp *= T) rho += w.at(KOEF::RHO_L + k) * Tp;
    const double vL = w.at(KOEF::M) / rho;
    // Peng-Robinson vapour root at (T, p0).
    const double Z = CubicPure(true, w.at(KOEF::TC), w.at(KOEF::PC), w.at(KOEF::OMEGA), T, p0).Z;
    ASSERT_LT(Z, 0.999); // the real vapour differs visibly from the ideal gas
    const double vV = Z * RT / p0;
    const double h = T * p0 * (vV - vL) * dlnp0;

    EXPECT_EQ(listingValue(l, "H0_LV( 1)    = ").substr(13), " ( 2)");
    EXPECT_NEAR(num(listingValue(l, "H0_LV( 1)    = ")), h, 1e-6 * h);
    EXPECT_NEAR(h, 2316.0 * M, 0.02 * 2316.0 * M);
}

// Water's vapour pressure at T from its Antoine set (log10 kPa, deg C).
double antoineP0(const Substance& w, double T) {
    const double t = T - 273.15;
    return std::pow(10.0, w.at(KOEF::ANT1) - w.at(KOEF::ANT1 + 1) / (t + w.at(KOEF::ANT1 + 2)));
}

// Runs water (1) beside a pure solid (2) in phase mode ivle with vapour model igas at T and
// reads the listing form; the run must go through.
void runWaterBesideSolid(const Substance& w, const Substance& solid, int ivle, int igas, double T,
                         const std::vector<double>& poLv, std::vector<std::string>& listing) {
    TempDir dir;
    writeBank(dir.path, {w, solid});
    RunFile rf(2);
    rf.mode = 3;
    rf.iRef = 0;
    rf.iCp = {1, 3};
    rf.iptLv = {1, 0};
    rf.ivle = ivle;
    rf.igas = igas;
    rf.poLv = poLv;
    rf.T = T;
    rf.write(dir.path);
    ASSERT_TRUE(runPurefn(dir.path));
    listing = lines(dir.path / "FROM_DL1.DAT");
    ASSERT_EQ(std::atoi(listingValue(listing, "T1_IRCODE    = ").c_str()), 0);
}

// A pure solid without a vapour pressure beside water in liquid, vapour-liquid and phase-mode-4
// runs with a cubic vapour model: the run goes through, and water keeps its real-gas fugacity
// coefficient and vapour volume at its vapour pressure. The solid carries the critical constants
// of naphthalene (Poling, Prausnitz, O'Connell 5th ed. App. A), which the equation-of-state set-up
// needs for every component; its heat capacity and density are round model values.
TEST(Setup, PureSolidWithoutVapourPressureLeavesTheOthersReal) {
    const Substance w = waterWithLiquidData();
    Substance solid{"C10H8", "Naphthalene", "Naphthalin", "91-20-3", 2, {}};
    solid.slot(KOEF::M, 128.174).slot(KOEF::TC, 748.4).slot(KOEF::PC, 4051.0).slot(KOEF::OMEGA, 0.302);
    solid.slot(KOEF::CP_S, 165.0).slot(KOEF::RHO_S, 1025.0);
    const double T = 400.0;
    const double p0 = antoineP0(w, T);
    struct Case {
        int ivle, igas;
    };
    for (const Case c : {Case{2, 5}, Case{3, 4}, Case{4, 5}, Case{2, 4}}) {
        SCOPED_TRACE(::testing::Message() << "IVLE " << c.ivle << ", IGAS " << c.igas);
        std::vector<std::string> l;
        ASSERT_NO_FATAL_FAILURE(
            runWaterBesideSolid(w, solid, c.ivle, c.igas, T, {c.ivle == 4 ? p0 : 0.0, 0.0}, l));
        const CubicPure e(c.igas == 5, w.at(KOEF::TC), w.at(KOEF::PC), w.at(KOEF::OMEGA), T, p0);
        ASSERT_LT(e.lnPhi, -0.01); // visibly real
        EXPECT_NEAR(num(listingValue(l, "LN PHI*0( 1) = ")), e.lnPhi, 2e-7);
        EXPECT_NEAR(num(listingValue(l, "VO_V( 1)     = ")), e.Z * R * T / p0, 1e-6 * R * T / p0);
        // The solid has no vapour: its own volume where the run carries it, else none.
        const double vS = c.ivle == 3 ? solid.at(KOEF::M) / solid.at(KOEF::RHO_S) : 0.0;
        EXPECT_NEAR(num(listingValue(l, "VO_oS( 2)    = ")), vS, 1e-7 * vS);
    }
}

// Solids of the shipped bank's kind: no critical data, a density and Kelley's cp set
// cp = C0 + C1 T + C4/T^2 (Perry Table 2-151, cal/(mol K) times 4.184, here kJ/(kmol K));
// densities from the CRC Handbook; all as in /work/shared/data/substances.csv.
Substance solidWithoutCriticalData(const char* formula, const char* name, const char* cas, double M, double rho,
                                   double c0, double c1, double c4, double tHi) {
    Substance s{formula, name, name, cas, 2, {}};
    s.slot(KOEF::M, M).slot(KOEF::RHO_S, rho);
    s.slot(KOEF::CP_S, c0).slot(KOEF::CP_S + 1, c1).slot(KOEF::CP_S + 4, c4);
    s.slot(KOEF::CP_S_TLO, 273.0).slot(KOEF::CP_S_TLO + 1, tHi);
    return s;
}
Substance graphite() {
    return solidWithoutCriticalData("C", "Carbon (graphite)", "7782-42-5", 12.011, 2200.0, 11.1838, 0.0109495,
                                    -4.8911e5, 1373.0);
}

// Pitzer and Curl (1957): B = R Tc/pc (f0 + w f1) with f0 = 0.1445 - 0.33/Tr - 0.1385/Tr^2 -
// 0.0121/Tr^3, f1 = 0.073 + 0.46/Tr - 0.5/Tr^2 - 0.097/Tr^3 - 0.0073/Tr^8; ln phi = B P/(RT).
double virialLnPhi(double Tc, double pc, double w, double T, double P) {
    const double x = Tc / T;
    const double f0 = 0.1445 - 0.33 * x - 0.1385 * x * x - 0.0121 * x * x * x;
    const double f1 = 0.073 + 0.46 * x - 0.5 * x * x - 0.097 * x * x * x - 0.0073 * std::pow(x, 8);
    return R * Tc / pc * (f0 + w * f1) * P / (R * T);
}

// The Boudouard set C + CO2 = 2 CO and lime burning CaCO3 = CaO + CO2 at 1000 K and 2 MPa with a
// real gas: the solids have no critical data, which is no failure; the gases keep their real-gas
// coefficients (closed forms) and the solids show none.
TEST(Setup, SolidsWithoutCriticalDataLeaveTheGasReal) {
    const Substance lime = solidWithoutCriticalData("CaCO3", "Calcium carbonate", "471-34-1", 100.086, 2709.973,
                                                    82.3411, 0.0497478, -1.287e6, 1033.0);
    const Substance quicklime = solidWithoutCriticalData("CaO", "Calcium oxide", "1305-78-8", 56.077, 3340.0,
                                                         41.84, 0.0202506, -4.51872e5, 1173.0);
    struct System {
        const char* what;
        std::vector<Substance> subs;
        std::vector<int> iCp;
        std::vector<double> nu;
    };
    const System systems[] = {
        {"C + CO2 = 2 CO", {graphite(), gas(kCO2), gas(kCO)}, {3, 1, 1}, {-1, -1, 2}},
        {"CaCO3 = CaO + CO2", {lime, quicklime, gas(kCO2)}, {3, 3, 1}, {-1, 1, 1}},
    };
    const double T = 1000.0, P = 2000.0;
    for (const System& sys : systems) {
        for (int igas : {2, 4, 5}) {
            SCOPED_TRACE(::testing::Message() << sys.what << ", IGAS " << igas);
            TempDir dir;
            writeBank(dir.path, sys.subs);
            RunFile rf(static_cast<int>(sys.subs.size()));
            rf.mode = 3;
            rf.iRef = 0;
            rf.iCp = sys.iCp;
            rf.igas = igas;
            rf.rny = {sys.nu};
            rf.T = T;
            rf.P = P;
            rf.write(dir.path);
            ASSERT_TRUE(runPurefn(dir.path));
            const auto l = lines(dir.path / "FROM_DL1.DAT");
            ASSERT_EQ(std::atoi(listingValue(l, "T1_IRCODE    = ").c_str()), 0);
            for (std::size_t k = 0; k < sys.subs.size(); ++k) {
                const Substance& s = sys.subs[k];
                const std::string i = (k < 9 ? " " : "") + std::to_string(k + 1);
                if (sys.iCp[k] >= 3) {
                    const double v = s.at(KOEF::M) / s.at(KOEF::RHO_S);
                    EXPECT_NEAR(num(listingValue(l, "VO_oS(" + i + ")    = ")), v, 1e-7 * v);
                    continue;
                }
                const double Tc = s.at(KOEF::TC), pc = s.at(KOEF::PC), w = s.at(KOEF::OMEGA);
                const double e = igas == 2 ? virialLnPhi(Tc, pc, w, T, P) : CubicPure(igas == 5, Tc, pc, w, T, P).lnPhi;
                ASSERT_GT(std::fabs(e), 1e-3); // visibly real
                EXPECT_NEAR(num(listingValue(l, "LN PHI*0(" + i + ") = ")), e, 1e-6 * std::fabs(e) + 1e-9)
                    << s.formula;
            }
        }
    }
}

// Liquid and vapour-liquid runs: water beside graphite keeps its real-gas coefficient at its
// vapour pressure (Antoine set of Poling et al.) by Soave-Redlich-Kwong and Peng-Robinson.
TEST(Setup, LiquidRunBesideASolidWithoutCriticalData) {
    const Substance w = waterWithLiquidData();
    const double T = 400.0;
    const double p0 = antoineP0(w, T);
    for (int ivle : {2, 3}) {
        for (int igas : {4, 5}) {
            SCOPED_TRACE(::testing::Message() << "IVLE " << ivle << ", IGAS " << igas);
            std::vector<std::string> l;
            ASSERT_NO_FATAL_FAILURE(runWaterBesideSolid(w, graphite(), ivle, igas, T, {0.0, 0.0}, l));
            const CubicPure e(igas == 5, w.at(KOEF::TC), w.at(KOEF::PC), w.at(KOEF::OMEGA), T, p0);
            ASSERT_LT(e.lnPhi, -0.01); // visibly real
            EXPECT_NEAR(num(listingValue(l, "LN PHI*0( 1) = ")), e.lnPhi, 2e-7);
        }
    }
}

// A gas without critical temperature refuses the run as a bank fault, also beside a solid
// without critical data.
TEST(Setup, GasWithoutCriticalTemperatureIsRefused) {
    Substance co = gas(kCO);
    co.slot(KOEF::TC, 0.0).slot(KOEF::RHOC, 0.0);
    for (int igas : {2, 4, 5}) {
        SCOPED_TRACE(::testing::Message() << "IGAS " << igas);
        TempDir dir;
        writeBank(dir.path, {graphite(), gas(kCO2), co});
        RunFile rf(3);
        rf.iRef = 0;
        rf.iCp = {3, 1, 1};
        rf.igas = igas;
        rf.rny = {{-1, -1, 2}};
        rf.T = 1000.0;
        rf.P = 2000.0;
        rf.write(dir.path);
        ASSERT_TRUE(runPurefn(dir.path));
        EXPECT_EQ(readResult(dir.path, 3, 1).status, 3);
    }
}

} // namespace
