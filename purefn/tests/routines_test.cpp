// The program's own routines: Antoine variant, cubic root with the equal-area test, bank reader,
// and set-up cases run through the built program.

#include "fixture.hpp"
#include "purefn/purefn.hpp"
#include "thermo/eos_pure.hpp"

namespace {

using namespace vestral::purefn::test;
using vestral::thermo::KOEF;

TEST(Antoine, SetChoice) {
    KOEF k;
    // High-pressure set only: used whatever the code.
    k(27, 1) = 6.0, k(28, 1) = 1000.0, k(29, 1) = 200.0;
    // Low set giving 150 kPa at 100 degC: 10^(A - 1000/300) = 150.
    k(24, 2) = std::log10(150.0) + 1000.0 / 300.0, k(25, 2) = 1000.0, k(26, 2) = 200.0;
    k(27, 2) = 6.5, k(28, 2) = 1200.0, k(29, 2) = 220.0;
    struct Row {
        int i, code;
        double expected;
    };
    const double T = 373.15;
    const double high1 = std::pow(10.0, 6.0 - 1000.0 / 300.0);
    const double high2 = std::pow(10.0, 6.5 - 1200.0 / 320.0);
    for (const Row& r : {Row{1, 1, high1}, Row{1, 3, high1}, Row{2, 1, 150.0}, Row{2, 3, high2}, Row{2, 2, high2},
                         Row{3, 1, 0.0}}) {
        double p = -1, s = -1;
        int st = -1;
        vestral::purefn::ANTOINE(r.i, r.code, T, k, p, s, st);
        EXPECT_NEAR(p, r.expected, 1e-9 * (r.expected + 1)) << r.i << " " << r.code;
        EXPECT_EQ(st, r.expected > 0 ? 0 : 1);
    }
}

// Peng-Robinson constants of ammonia (Tc 405.56 K, pc 11363.4 kPa, omega 0.256) at 300 K.
struct PR {
    double T = 300.0, a, b, c1, c2, RT;
    PR() {
        const double Tc = 405.56, pc = 11363.4, w = 0.256;
        const double m = 0.37464 + 1.54226 * w - 0.26992 * w * w;
        const double alpha = std::pow(1 + m * (1 - std::sqrt(T / Tc)), 2);
        a = 0.45723553 * R * R * Tc * Tc / pc * alpha;
        b = 0.07779607 * R * Tc / pc;
        c1 = (1 + std::sqrt(2.0)) * b;
        c2 = (1 - std::sqrt(2.0)) * b;
        RT = R * T;
    }
    double p(double V) const { return RT / (V - b) - a / ((V + c1) * (V + c2)); }
    vestral::thermo::CubicCoefficients coefficients() const {
        vestral::thermo::CubicCoefficients k;
        k.a = a, k.b = b, k.c = c1, k.d = c2;
        return k;
    }
    double dpdV(double V) const {
        const double Q = (V + c1) * (V + c2);
        return -RT / ((V - b) * (V - b)) + a * (2 * V + c1 + c2) / (Q * Q);
    }
};

// Three roots: V(1) first in every case, the derivatives of the root of lower Gibbs energy.
TEST(VolPEos3, EqualAreaSelectsTheStableRoot) {
    const PR e;
    for (double p : {600.0, 1500.0}) {
        SCOPED_TRACE(p);
        double pp = p;
        vestral::thermo::CubicVolume r;
        r.fourth = -1, r.status = -1;
        vestral::purefn::VOL_P_EOS3(e.T, pp, e.coefficients(), e.RT / p, r);
        const int st = r.status, n = r.nroots;
        const std::array<double, 3> V = r.V;
        const double measure = r.measure, dVdp = r.dV_dp, fourth = r.fourth;
        ASSERT_EQ(st, 0);
        ASSERT_EQ(n, 3);
        for (double v : V) EXPECT_NEAR(e.p(v), p, 1e-4 * p);
        EXPECT_GT(V[0], V[1]);
        EXPECT_GT(V[1], V[2]);
        // Integral of (p_EOS - p) dV from V(3) to V(1) by Simpson's rule.
        const int k = 20000;
        const double h = (V[0] - V[2]) / k;
        double I = 0;
        for (int j = 0; j <= k; ++j) {
            const double w = (j == 0 || j == k) ? 1 : (j % 2 ? 4 : 2);
            I += w * (e.p(V[2] + j * h) - p);
        }
        I *= h / 3;
        const double stable = I < 0 ? V[2] : V[0];
        EXPECT_EQ(measure < 0, I < 0);
        EXPECT_NEAR(dVdp, 1.0 / e.dpdV(stable), 1e-6 * std::fabs(dVdp));
        EXPECT_EQ(fourth, 0.0);
    }
    // 600 kPa lies below the vapour pressure (about 1060 kPa): the vapour is stable; 1500 kPa above.
}

TEST(VolPEos3, StartAtOrBelowTheCovolumeAndVolumeMode) {
    const PR e;
    double p = 20000.0;
    vestral::thermo::CubicVolume r;
    r.status = -1;
    vestral::purefn::VOL_P_EOS3(e.T, p, e.coefficients(), 0.5 * e.b, r);
    ASSERT_EQ(r.status, 0);
    EXPECT_NEAR(e.p(r.V[0]), 20000.0, 1e-3);
    // Volume mode returns the pressure of the given volume.
    double q = -1.0;
    r.V = {0.1, 0, 0};
    vestral::purefn::VOL_P_EOS3(e.T, q, e.coefficients(), 0, r);
    EXPECT_NEAR(q, e.p(0.1), 1e-9 * std::fabs(q));
    EXPECT_EQ(r.measure, 0.0);
    // At the co-volume itself the slopes are not finite: a failure, not a result.
    q = -1.0;
    r.V = {e.b, 0, 0};
    vestral::purefn::VOL_P_EOS3(e.T, q, e.coefficients(), 0, r);
    EXPECT_NE(r.status, 0);
}

TEST(BankReader, RecordsNamesAndMap) {
    TempDir dir;
    Substance s = gas(kNH3, -5);
    s.nameD = std::string(50, 'x');
    s.rec[4] = 123.0f; // REC 5 is not copied
    writeBank(dir.path, {s});
    vestral::thermo::BankGroup bank;
    KOEF koef;
    vestral::RunCauses causes{"PUREFN"};
    ASSERT_EQ(vestral::purefn::BINDAT_F(dir.path, "vestda00.z06", 1, bank, koef, causes), 0);
    EXPECT_EQ(bank.KOMP_NAME_D[0], std::string(20, 'x'));
    EXPECT_EQ(bank.KOMP_NAME_E[0], "Ammonia             ");
    EXPECT_EQ(bank.VDB_NR[0], -5);
    EXPECT_EQ(koef(KOEF::TC, 1), static_cast<double>(static_cast<float>(405.56)));
    for (int k = 1; k <= 150; ++k) EXPECT_NE(koef(k, 1), 123.0) << k;
    // No components: a head count of 0 reads.
    TempDir empty;
    writeBank(empty.path, {});
    EXPECT_EQ(vestral::purefn::BINDAT_F(empty.path, "vestda00.z06", 0, bank, koef, causes), 0);
    EXPECT_EQ(causes.told(), 0);
    // A head count of 1 with the record missing fails and stores nothing.
    TempDir shortBank;
    writeBank(shortBank.path, {s}, -1, 1);
    vestral::thermo::BankGroup b2;
    KOEF k2;
    EXPECT_EQ(vestral::purefn::BINDAT_F(shortBank.path, "vestda00.z06", 1, b2, k2, causes), 1);
    EXPECT_EQ(causes.told(), 1); // the line that says why
    EXPECT_EQ(k2(KOEF::TC, 1), 0.0);
}

// Two solids with equal heat capacities: Delta_r G = 5000 - T 4000/298.15 kJ/kmol, K = 1 at
// T = 5000 * 298.15 / 4000 K. Without a gas component the search starts at 298.15 K.
TEST(Search, TemperatureSearchWithoutAGasComponent) {
    TempDir dir;
    Substance a{"A", "Solid A", "Feststoff A", "1-1-1", 1, {}}, b{"B", "Solid B", "Feststoff B", "2-2-2", 2, {}};
    a.slot(KOEF::M, 10).slot(KOEF::CP_S, 20.0).slot(KOEF::HF_COND, kPresent0).slot(KOEF::GF_COND, kPresent0);
    b.slot(KOEF::M, 10).slot(KOEF::CP_S, 20.0).slot(KOEF::HF_COND, 5000.0).slot(KOEF::GF_COND, 1000.0);
    writeBank(dir.path, {a, b});
    RunFile rf(2);
    rf.iCp = {3, 3};
    rf.rny = {{-1, 1}};
    rf.T = -1.0;
    rf.write(dir.path);
    ASSERT_TRUE(runPurefn(dir.path));
    const Result r = readResult(dir.path, 2, 1);
    EXPECT_EQ(r.status, 0);
    EXPECT_NEAR(r.T, 5000.0 * 298.15 / 4000.0, 1e-5);
}

// Fluid components need their vapour pressure where the run uses it (phase mode 4: run file's).
TEST(Setup, VapourPressureNeededInPhaseMode4) {
    for (double p0 : {0.0, 500.0}) {
        TempDir dir;
        writeBank(dir.path, {gas(kNH3)});
        RunFile rf(1);
        rf.ivle = 4;
        rf.poLv = {p0};
        rf.T = 300;
        rf.write(dir.path);
        ASSERT_TRUE(runPurefn(dir.path));
        const Result r = readResult(dir.path, 1, 0);
        if (p0 == 0.0) {
            EXPECT_EQ(r.status, 1);
        } else {
            EXPECT_EQ(r.status, 0);
            EXPECT_NEAR(num(r.triples[0].substr(14, 13)), R * 300 / 500.0, 1e-6);
        }
        for (const auto& line : r.raw) EXPECT_EQ(line.find("nf"), std::string::npos) << line; // no Infinity
    }
}

} // namespace

namespace {

// Liquid run (phase mode 2): vapour pressure from the Antoine set, liquid volume from the
// density set, G0_L = G0_iG + RT ln(p0/P) + (P - p0) V_L, and G0 is the liquid value.
// Water: Antoine set of Poling et al. App. A, density polynomial (DIPPR eq. 100) of Perry Table
// 2-32 in kg/m3 (kmol/m3 times M).
TEST(Setup, LiquidRunOfWater) {
    using namespace vestral::purefn::test;
    const Substance w = waterWithLiquidData();
    TempDir dir;
    writeBank(dir.path, {w});
    RunFile rf(1);
    rf.ivle = 2;
    rf.T = 350.0;
    rf.write(dir.path);
    ASSERT_TRUE(runPurefn(dir.path));
    const Result r = readResult(dir.path, 1, 0);
    ASSERT_EQ(r.status, 0);
    const double T = 350.0, P = 101.325, RT = R * T;
    const double p0 = std::pow(10.0, w.at(24) - w.at(25) / (T - 273.15 + w.at(26)));
    double rho = 0.0, Tp = 1.0;
    for (int k = 0; k < 4; ++k, Tp *= T) rho += w.at(16 + k) * Tp;
    const double VL = w.at(KOEF::M) / rho;
    EXPECT_NEAR(p0, 41.7, 0.5); // steam tables: 41.68 kPa at 350 K
    EXPECT_NEAR(r.G0_L[0] - r.G0_iG[0], RT * std::log(p0 / P) + (P - p0) * VL, 1e-6 * RT);
    EXPECT_EQ(r.G0[0], r.G0_L[0]);
    EXPECT_NEAR(num(r.triples[0].substr(14, 13)), RT / p0, 1e-6 * RT / p0);
}

} // namespace

namespace {

// N2 + 3 H2 = 2 NH3 at T and p with the gas model `igas`.
vestral::purefn::test::RunFile ammoniaRun(int igas, double T, double P) {
    vestral::purefn::test::RunFile rf(3);
    rf.igas = igas;
    rf.iUlich = 1;
    rf.rny = {{-1, -3, 2}};
    rf.T = T;
    rf.P = P;
    return rf;
}

// Peng-Robinson pure nitrogen at 300 K and 5000 kPa (one volume root):
// ln phi = Z - 1 - ln(Z - B) - A/(2 sqrt2 B) ln((Z + (1 + sqrt2) B)/(Z + (1 - sqrt2) B)).
// Outside a search the fugacity coefficients stay out of Delta_r G.
TEST(Setup, PengRobinsonFugacityOfPureNitrogen) {
    using namespace vestral::purefn::test;
    const Substance n2 = gas(kN2), h2 = gas(kH2), nh3 = gas(kNH3);
    const double T = 300.0, P = 5000.0;
    std::vector<std::string> l;
    Result ideal;
    for (int igas : {0, 5}) {
        TempDir dir;
        writeBank(dir.path, {n2, h2, nh3});
        RunFile rf = ammoniaRun(igas, T, P);
        rf.mode = igas == 5 ? 3 : 0;
        rf.write(dir.path);
        ASSERT_TRUE(runPurefn(dir.path));
        if (igas == 0) ideal = readResult(dir.path, 3, 1);
        else l = lines(dir.path / "FROM_DL1.DAT");
    }
    const CubicPure pr(true, n2.at(KOEF::TC), n2.at(KOEF::PC), n2.at(KOEF::OMEGA), T, P);
    EXPECT_NEAR(num(listingValue(l, "LN PHI*0( 1) = ")), pr.lnPhi, 2e-6);
    EXPECT_NEAR(num(listingValue(l, "VO_V( 1)     = ")), pr.Z * R * T / P, 1e-6);
    EXPECT_NEAR(num(listingValue(l, "del(R 1)G0   = ")), ideal.DRG0[0], 1e-9 * std::fabs(ideal.DRG0[0]));
}

// In a search the fugacity coefficients of the pure gases at T and p enter Delta_r G: a pressure
// search for K = 1 with Peng-Robinson at 700 K ends where the ideal-gas Delta_r G of a run of
// its own at that pressure plus RT sum(nu ln phi) (phi by hand, as above) is zero.
TEST(Search, PressureSearchTakesTheFugacityCoefficients) {
    using namespace vestral::purefn::test;
    const std::vector<Substance> subs{gas(kN2), gas(kH2), gas(kNH3)};
    const double nu[3] = {-1, -3, 2};
    const double T = 700.0;
    auto run = [&](int igas, double P) {
        TempDir dir;
        writeBank(dir.path, subs);
        ammoniaRun(igas, T, P).write(dir.path);
        EXPECT_TRUE(runPurefn(dir.path));
        return readResult(dir.path, 3, 1);
    };
    const Result found = run(5, -1.0);
    ASSERT_EQ(found.status, 0);
    EXPECT_NEAR(std::exp(-found.DRG0[0] / (R * T)), 1.0, 2e-7);
    const Result ideal = run(0, found.P);
    double sumLnPhi = 0.0;
    for (std::size_t i = 0; i < 3; ++i) {
        const Substance& s = subs[i];
        sumLnPhi += nu[i] * CubicPure(true, s.at(KOEF::TC), s.at(KOEF::PC), s.at(KOEF::OMEGA), T, found.P).lnPhi;
    }
    EXPECT_GT(std::fabs(sumLnPhi), 0.05); // far enough from the ideal gas to tell
    EXPECT_NEAR(ideal.DRG0[0] / (R * T) + sumLnPhi, 0.0, 1e-5) << "p " << found.P;
}

} // namespace

namespace {

// A component whose root fails is reported by the status even when a later component succeeds;
// the kept volumes are those of the roots.
TEST(GeneralCubicWithVariants, FailureOfAnEarlierComponentIsReported) {
    vestral::thermo::EOS_MIX eos;
    for (std::size_t i = 0; i < 2; ++i) {
        eos.BA(i + 1, i + 1) = 400.0;
        eos.ART(i + 1, i + 1) = 400.0 / (R * 300.0);
        eos.BCO(i + 1, i + 1) = 0.03;
        eos.C1(i + 1, i + 1) = (1 + std::sqrt(2.0)) * 0.03;
        eos.C2(i + 1, i + 1) = (1 - std::sqrt(2.0)) * 0.03;
    }
    vestral::purefn::Areas areas;
    vestral::thermo::CompArray p{}, phi{}, d1{}, d2{}, dp{}, V{}, dVdT{}, dVdp{}, dpdT{}, zero{};
    phi.fill(1.0);
    int st = -1;
    for (const auto& pressures : {std::array<double, 2>{500.0, 1000.0}, std::array<double, 2>{0.0, 1000.0}}) {
        p[0] = pressures[0];
        p[1] = pressures[1];
        vestral::thermo::PureFugacities fo{phi, d1, d2, dp, V, dVdT, dVdp, dpdT, zero};
        vestral::thermo::FUKCEOSOI(5, 2, 300.0, p, fo, st, eos, areas.routines);
        phi = fo.phi, d1 = fo.dlnphi_dT, d2 = fo.d2lnphi_dT2, dp = fo.dlnphi_dp, V = fo.V;
        dVdT = fo.dV_dT, dVdp = fo.dV_dp, dpdT = fo.dp_dT, zero = fo.zero;
        if (pressures[0] > 0) {
            EXPECT_EQ(st, 0);
            EXPECT_GT(V[0], V[1]);
        } else {
            EXPECT_NE(st, 0);
        }
    }
}

} // namespace
