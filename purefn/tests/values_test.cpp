// Standard Gibbs energies of reaction of the built program against an independent Kirchhoff
// integration of the same data, and the search for the temperature or pressure of a given K.

#include "fixture.hpp"
#include "test_paths.hpp"

#include <iomanip>
#include <iostream>

namespace {

using namespace vestral::purefn::test;
using vestral::thermo::KOEF;

// Heat capacity in kJ/(kmol K) from the stored set of the component's phase code.
double cpOf(const Substance& s, int iCp, double T) {
    if (iCp == 1) {
        double c = 0.0, p = 1.0;
        for (int k = 0; k < 5; ++k, p *= T) c += s.at(KOEF::CP_IG + k) * p;
        return c;
    }
    // DIPPR-107: cp = C0 + C1 ((C2/T)/sinh(C2/T))^2 + C3 ((C4/T)/cosh(C4/T))^2
    const double C0 = s.at(61), C1 = s.at(62), C2 = s.at(63), C3 = s.at(64), C4 = s.at(65);
    const double x = (C2 / T) / std::sinh(C2 / T), y = (C4 / T) / std::cosh(C4 / T);
    return C0 + C1 * x * x + C3 * y * y;
}

struct Term {
    double nu;
    const Substance* s;
    int iCp;
};

// Delta_r G(T) at 101.325 kPa in kJ/kmol: Delta_r H(T) - T Delta_r S(T), with
// Delta_r S(T0) = (Delta_r H(T0) - Delta_r G(T0)) / T0 and both integrals of Delta cp by
// Simpson's rule from T0 to T.
double kirchhoff(const std::vector<Term>& rx, double T) {
    double dH0 = 0.0, dG0 = 0.0;
    for (const auto& t : rx) {
        dH0 += t.nu * t.s->at(KOEF::HF_IG);
        dG0 += t.nu * t.s->at(KOEF::GF_IG);
    }
    const double dS0 = (dH0 - dG0) / T0;
    auto dcp = [&](double x) {
        double c = 0.0;
        for (const auto& t : rx) c += t.nu * cpOf(*t.s, t.iCp, x);
        return c;
    };
    const int n = 4000;
    const double h = (T - T0) / n;
    double iH = 0.0, iS = 0.0;
    for (int k = 0; k <= n; ++k) {
        const double x = T0 + k * h;
        const double w = (k == 0 || k == n) ? 1.0 : (k % 2 ? 4.0 : 2.0);
        iH += w * dcp(x);
        iS += w * dcp(x) / x;
    }
    iH *= h / 3.0;
    iS *= h / 3.0;
    return dH0 + iH - T * (dS0 + iS);
}

struct System {
    std::vector<Substance> subs{gas(kN2), gas(kH2), gas(kNH3), gas(kNO2), gas(kN2O4), gas(kCO), gas(kH2O), gas(kCO2)};
    // N2 + 3 H2 = 2 NH3; N2O4 = 2 NO2; CO + H2O = CO2 + H2
    std::vector<std::vector<double>> rny{{-1, -3, 2, 0, 0, 0, 0, 0}, {0, 0, 0, 2, -1, 0, 0, 0}, {0, 1, 0, 0, 0, -1, -1, 1}};
    std::vector<int> iCp{1, 1, 1, 1, 1, 1, 1, 1};

    std::vector<Term> reaction(std::size_t j) const {
        std::vector<Term> r;
        for (std::size_t i = 0; i < subs.size(); ++i)
            if (rny[j][i] != 0.0) r.push_back({rny[j][i], &subs[i], iCp[i]});
        return r;
    }
    RunFile runFile(double T) const {
        RunFile rf(static_cast<int>(subs.size()));
        rf.iCp = iCp;
        rf.rny = rny;
        rf.T = T;
        return rf;
    }
};

class ReactionValues : public ::testing::TestWithParam<bool> {};

TEST_P(ReactionValues, GibbsEnergiesOfReactionFollowKirchhoff) {
    System sys;
    if (GetParam()) sys.iCp = {2, 2, 2, 1, 1, 2, 2, 2}; // DIPPR sets where the tables have them
    for (double T : {298.15, 400.0, 550.0, 700.0, 850.0, 1000.0}) {
        TempDir dir;
        writeBank(dir.path, sys.subs);
        sys.runFile(T).write(dir.path);
        ASSERT_TRUE(runPurefn(dir.path));
        const Result r = readResult(dir.path, 8, 3);
        // H2 has cp/R below 3.5 near 298 K: the warning 103 leaves the values valid.
        ASSERT_TRUE(r.status == 0 || r.status == 103) << "T = " << T << " status " << r.status;
        for (std::size_t j = 0; j < 3; ++j) {
            const double expected = kirchhoff(sys.reaction(j), T);
            EXPECT_NEAR(r.DRG0[j], expected, 1e-7 * std::fabs(expected) + 1e-3) << "reaction " << j + 1 << " T " << T;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Polynomial, ReactionValues, ::testing::Values(false));
INSTANTIATE_TEST_SUITE_P(Dippr107, ReactionValues, ::testing::Values(true));

// Published anchors at 298.15 K (standard Gibbs energies of formation, NIST-JANAF / NBS tables,
// kJ/mol): NH3 -16.37, NO2 51.26, N2O4 97.79 (at 100 kPa), CO -137.17, H2O(g) -228.58, CO2 -394.36.
TEST(ReactionValues, AgreeWithPublishedValuesAt298) {
    System sys;
    TempDir dir;
    writeBank(dir.path, sys.subs);
    sys.runFile(298.15).write(dir.path);
    ASSERT_TRUE(runPurefn(dir.path));
    const Result r = readResult(dir.path, 8, 3);
    EXPECT_NEAR(r.DRG0[0], 2 * -16370.0, 200.0);
    EXPECT_NEAR(r.DRG0[1], 2 * 51260.0 - 97790.0, 200.0);
    EXPECT_NEAR(r.DRG0[2], -394360.0 + 137170.0 + 228580.0, 200.0);
}

// The shipped demo project (program folder's demo/): ammonia synthesis at 700 K. Published value:
// Delta_f G(NH3, 700 K) = 27.190 kJ/mol (NIST-JANAF tables) on JANAF's Delta_f H(298.15 K) of
// -45.898 kJ/mol; the bank's Active Thermochemical Tables value -45.556 kJ/mol raises Delta_f H,
// and so Delta_f G, by 0.342 kJ/mol at every temperature (entropies unchanged):
// Delta_r G = 2 (27.190 + 0.342) = 55.06 kJ/mol.
TEST(Demo, AmmoniaSynthesisAt700K) {
    const fs::path demo = vestral::test::binDir() / "demo";
    TempDir dir;
    for (const char* f : {"TO_DAL1.DAT", "VESTDA00.Z06"}) fs::copy_file(demo / f, dir.path / f);
    ASSERT_TRUE(runPurefn(dir.path));
    const Result r = readResult(dir.path, 3, 1);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.T, 700.0);
    EXPECT_NEAR(r.DRG0[0], 55064.0, 500.0);
}

// The demo run (N2 + 3 H2 = 2 NH3, ideal gas, formation values, cp polynomials) with T and p
// replaced by the given values (E13.7 as the front end writes them) and a table project
// " Ksearches": the function tables get one row per evaluation pass.
struct DemoRun {
    TempDir dir;
    explicit DemoRun(double T, double P) {
        const fs::path demo = vestral::test::binDir() / "demo";
        fs::copy_file(demo / "VESTDA00.Z06", dir.path / "VESTDA00.Z06");
        std::ifstream in(demo / "TO_DAL1.DAT", std::ios::binary);
        std::string t((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const auto put = [&](const char* old, double v) {
            const auto at = t.find(old);
            ASSERT_NE(at, std::string::npos) << old;
            t.replace(at, 13, vestral::formatE(v, 13, 7));
        };
        put("0.7000000E+03", T);
        put("0.1013250E+03", P);
        const auto last = t.rfind("\r\n", t.size() - 3);
        t = t.substr(0, last + 2) + " Ksearches\r\n";
        std::ofstream(dir.path / "TO_DAL1.DAT", std::ios::binary) << t;
    }
    Result run() {
        EXPECT_TRUE(runPurefn(dir.path));
        return readResult(dir.path, 3, 1);
    }
    // Evaluation passes: the rows of the reaction table.
    int passes() const {
        int n = 0;
        for (const auto& l : lines(dir.path / "searches.dz0")) n += l.rfind("K,  1,", 0) == 0 ? 1 : 0;
        return n;
    }
};

// K of the demo reaction by hand from the demo bank's records: the Kirchhoff Delta_r G at
// 101.325 kPa, and for the ideal gas the pressure term of sum(nu) = -2:
// K(T, p) = exp(-Delta_r G(T) / (R T)) (p / 101.325 kPa)^2.
double demoK(double T, double P) {
    const auto bank = readBank(vestral::test::binDir() / "demo" / "VESTDA00.Z06");
    EXPECT_EQ(bank.size(), 3u);
    if (bank.size() != 3) return 0.0;
    const std::vector<Term> rx{{-1, &bank[0], 1}, {-3, &bank[1], 1}, {2, &bank[2], 1}};
    return std::exp(-kirchhoff(rx, T) / (R * T)) * (P / 101.325) * (P / 101.325);
}

// A negative T (p) alone asks for the T (p) at which the first reaction has K = |T| (|p|). The
// state found is checked by the K of the hand calculation there and by a run of its own at it.
TEST(Search, DemoReactionTemperatureAndPressureOfAGivenK) {
    const struct {
        double T, P, K;
        bool searchT;
    } rows[] = {{-1.0, 101.325, 1.0, true}, {-400.0, 101.325, 400.0, true}, {700.0, -1.0, 1.0, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::Message() << "T " << row.T << " p " << row.P);
        DemoRun search(row.T, row.P);
        const Result found = search.run();
        ASSERT_TRUE(found.status == 0 || found.status == 103) << found.status;
        if (row.searchT) {
            EXPECT_EQ(found.P, row.P);
            EXPECT_GT(found.T, 298.15);
        } else {
            EXPECT_EQ(found.T, row.T);
            EXPECT_GT(found.P, 101.325);
        }
        // The K of the result file at the state found: the search stops at |ln K - ln K(x)| < 1e-7.
        const double Kfile = std::exp(-found.DRG0[0] / (R * found.T));
        EXPECT_NEAR(Kfile / row.K, 1.0, 2e-7);
        // The hand calculation at the state found.
        const double Khand = demoK(found.T, found.P);
        EXPECT_NEAR(Khand / row.K, 1.0, 1e-6) << "T " << found.T << " p " << found.P;
        // The program at the state found, as a run of its own (the run file carries 7 digits).
        DemoRun forward(found.T, found.P);
        const Result at = forward.run();
        ASSERT_TRUE(at.status == 0 || at.status == 103) << at.status;
        const double Kforward = std::exp(-at.DRG0[0] / (R * at.T));
        EXPECT_NEAR(Kforward / row.K, 1.0, 1e-5);
        EXPECT_EQ(forward.passes(), 1);
        const int passes = search.passes();
        EXPECT_GE(passes, 2);
        EXPECT_LT(passes, 30);
        std::cout << "[ search ] K " << row.K << ": T " << std::setprecision(10) << found.T << " K, p " << found.P
                  << " kPa, K(file) " << Kfile << ", K(hand) " << Khand << ", K(forward run) " << Kforward
                  << ", passes " << passes << ", status " << found.status << std::endl;
    }
}

// Temperature searches whose K comes from the hand calculation at 700 K and 101.325 kPa, so that
// the search must end at 700 K: a K of 1e30 or more, and a last gas component without critical
// data (no critical temperature to start from: the search starts at 298.15 K).
TEST(Search, TemperatureOfAKnownKIsFound) {
    struct Row {
        const char* name;
        std::vector<Substance> subs;
        std::vector<double> nu;
        float tcOfLast; // the last component's stored critical temperature and pressure; < 0: as given
    };
    const Row rows[] = {
        // 2 CO + O2 = 2 CO2: Delta_r G(700 K) near -444 MJ/kmol, K near 1e33
        {"K beyond 1e30", {gas(kCO), gas(kO2), gas(kCO2)}, {-2, -1, 2}, -1.0f},
        // CO + H2O = CO2 + H2, the last component without critical data (0, or the stored
        // smallest value that stands for an empty datum)
        {"no critical data", {gas(kCO), gas(kH2O), gas(kCO2), gas(kH2)}, {-1, -1, 1, 1}, 0.0f},
        {"critical data 1e-37", {gas(kCO), gas(kH2O), gas(kCO2), gas(kH2)}, {-1, -1, 1, 1}, kPresent0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<Substance> subs = row.subs;
        if (row.tcOfLast >= 0.0f) subs.back().slot(KOEF::TC, row.tcOfLast).slot(KOEF::PC, row.tcOfLast);
        std::vector<Term> rx;
        for (std::size_t i = 0; i < subs.size(); ++i) rx.push_back({row.nu[i], &subs[i], 1});
        const double K = std::exp(-kirchhoff(rx, 700.0) / (R * 700.0));
        TempDir dir;
        writeBank(dir.path, subs);
        RunFile rf(static_cast<int>(subs.size()));
        rf.rny = {row.nu};
        rf.T = -K;
        rf.write(dir.path);
        ASSERT_TRUE(runPurefn(dir.path));
        const Result found = readResult(dir.path, static_cast<int>(subs.size()), 1);
        EXPECT_EQ(found.status, 0) << "K " << K;
        EXPECT_NEAR(found.T, 700.0, 1e-3) << "K " << K;
        EXPECT_EQ(found.P, 101.325);
    }
}

} // namespace

// The run folder of a temperature search for K = 1.435023e-23 at 9035.406 kPa (six substances,
// two reactions), whose K is reached at T = 356.317 K (an independent solve on its bank data);
// `tField` replaces the run file's T field when given.
Result tinyKSearch(const std::string& tField = {}) {
    TempDir dir;
    const fs::path from = vestral::test::sourcePath("purefn/tests/data/tiny-k");
    fs::copy_file(from / "VESTDA00.Z06", dir.path / "VESTDA00.Z06");
    std::ifstream in(from / "TO_DAL1.DAT", std::ios::binary);
    std::string t((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!tField.empty()) {
        const auto at = t.find("-.1435023E-22");
        EXPECT_NE(at, std::string::npos);
        if (at != std::string::npos) t.replace(at, 13, tField);
    }
    std::ofstream(dir.path / "TO_DAL1.DAT", std::ios::binary) << t;
    EXPECT_TRUE(runPurefn(dir.path));
    return readResult(dir.path, 6, 2);
}

// A K far below 1e-20 is searched like any other; only a K of 0 gives no state.
TEST(Search, TemperatureOfATinyK) {
    const Result found = tinyKSearch();
    ASSERT_TRUE(found.status == 0 || found.status == 103) << found.status;
    EXPECT_NEAR(found.T, 356.317, 0.005);
    EXPECT_NEAR(found.P, 9035.406, 1e-3);
    EXPECT_NEAR(std::exp(-found.DRG0[0] / (R * found.T)) / 1.435023e-23, 1.0, 1e-6);

    for (const char* zero : {"-.0000000E+00", ".0000000E+00"}) {
        SCOPED_TRACE(zero);
        EXPECT_EQ(tinyKSearch(zero).status, 9);
    }
}
