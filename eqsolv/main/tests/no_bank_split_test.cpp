// A reacting vapour-liquid run without data bank that splits into two phases writes its phase
// amounts as the solver formed them: EQSOLV as a process on its run file.

#include "harness.hpp"
#include "lettered_components.hpp"

#include <common/constants.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace vestral::eqsolv::test {
namespace {

// Components A, B, C of an ideal vapour over an ideal liquid (Raoult with Poynting) at 350 K and
// P, with their vapour pressures and start amounts; one vapour reaction nu of ln K, no bank.
RunFile vapourLiquidRun(double P, const double (&po)[3], const double (&n0)[3], const std::vector<double>& nu,
                        double lnK) {
    RunFile r;
    r.IDAT = 2;
    r.IVLE = 3;
    r.T = 350.0;
    r.P = P;
    addLetteredComponents(r, po, n0);
    r.nu = {nu};
    r.drg0 = {-kGasConstant * r.T * lnK};
    return r;
}

// A = B (vapour pressures 200, 50 and 150 kPa) with an inert C, at 88 kPa; K of the vapour
// reaction 2.
RunFile splittingRun() { return vapourLiquidRun(88.0, {200.0, 50.0, 150.0}, {1.0, 0.0, 0.5}, {-1.0, 1.0, 0.0}, std::log(2.0)); }

TEST(NoBankSplit, PhaseAmountsAreTheSplit) {
    const RunFile r = splittingRun();
    TempDir dir;
    dir.write("TO_DAL2.DAT", r.text());
    ASSERT_TRUE(runEqsolv(dir.path()));
    const auto lines = splitLines(dir.read("FROM_DL2.DAT"));
    ASSERT_GT(lines.size(), 20u);
    // Records: status, IDAT, IVLE, T, p, Xi, zeta, etaV, pLV, pVL, n(1..3), n_V(1..3), n_L(1..3).
    const int status = std::atoi(lines[0].c_str());
    EXPECT_EQ(status, 212) << status;  // a note: the start mixture is all vapour
    const double eta = num(lines[7]);
    ASSERT_GT(eta, 0.01);
    ASSERT_LT(eta, 0.99);
    double n[3], nV[3], nL[3], total = 0.0, totalV = 0.0;
    for (std::size_t i = 0; i < 3; ++i) {
        n[i] = num(lines[10 + i]);
        nV[i] = num(lines[13 + i]);
        nL[i] = num(lines[16 + i]);
        total += n[i];
        totalV += nV[i];
        EXPECT_NEAR(nV[i] + nL[i], n[i], 2e-7) << "component " << i + 1;
    }
    EXPECT_NEAR(n[0] + n[1], 1.0, 2e-7);
    EXPECT_NEAR(totalV / total, eta, 1e-6);
    // The vapour reaction: y_B / y_A = 2.
    EXPECT_NEAR(nV[1] / nV[0], 2.0, 1e-5);
    // Rachford-Rice over the printed total composition with Raoult's K_i = po_i / p and the
    // Poynting factor of the liquid volume 0.05 m3/kmol, exp(v (p - po_i) / RT), solved by
    // bisection: sum z_i (K_i - 1) / (1 + eta (K_i - 1)) = 0 falls with eta.
    double K[3];
    for (int i = 0; i < 3; ++i) {
        const Component& c = r.comps[static_cast<std::size_t>(i)];
        K[i] = c.po / r.P * std::exp(c.vol * (r.P - c.po) / (kGasConstant * r.T));
    }
    auto rr = [&](double e) {
        double s = 0.0;
        for (int i = 0; i < 3; ++i) s += n[i] / total * (K[i] - 1.0) / (1.0 + e * (K[i] - 1.0));
        return s;
    };
    double lo = 0.0, hi = 1.0;
    for (int k = 0; k < 100; ++k) (rr((lo + hi) / 2.0) > 0.0 ? lo : hi) = (lo + hi) / 2.0;
    EXPECT_NEAR(eta, lo, 1e-5);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(nV[i], total * lo * n[i] / total * K[i] / (1.0 + lo * (K[i] - 1.0)), 1e-5) << "component " << i + 1;
}

// A + B = C in an ideal vapour over an ideal liquid (vapour pressures 200, 50 and 100 kPa at
// 350 K) at 100 kPa from 1 kmol each of A and B, no bank, with ln K of the vapour reaction -690
// and -720: C is a trace far below the range the iteration carries, which changes nothing of the
// majors' split. By hand: the majors split as Rachford-Rice gives it for A and B alone (Raoult
// with Poynting, as above), C's vapour fraction is y_C = K y_A y_B, its liquid one x_C = y_C / K_C,
// and its amounts n_V(C) = y_C n_V, n_L(C) = x_C n_L; each written as its law gives it.
TEST(NoBankSplit, TraceFarBelowTheRangeKeepsItsLawInBothPhases) {
    for (double lnK : {-690.0, -720.0}) {
        SCOPED_TRACE(lnK);
        const double po[] = {200.0, 50.0, 100.0};
        const RunFile r = vapourLiquidRun(100.0, po, {1.0, 1.0, 0.0}, {-1.0, -1.0, 1.0}, lnK);
        TempDir dir;
        dir.write("TO_DAL2.DAT", r.text());
        ASSERT_TRUE(runEqsolv(dir.path()));
        const auto lines = splitLines(dir.read("FROM_DL2.DAT"));
        ASSERT_GT(lines.size(), 20u);
        EXPECT_EQ(std::atoi(lines[0].c_str()), 0);
        double K[3];
        for (int i = 0; i < 3; ++i)
            K[i] = po[i] / r.P * std::exp(r.comps[static_cast<std::size_t>(i)].vol * (r.P - po[i]) / (kGasConstant * r.T));
        // Rachford-Rice for z = (1/2, 1/2), falling with eta.
        auto rr = [&](double e) {
            double s = 0.0;
            for (int i = 0; i < 2; ++i) s += 0.5 * (K[i] - 1.0) / (1.0 + e * (K[i] - 1.0));
            return s;
        };
        double lo = 0.0, hi = 1.0;
        for (int k = 0; k < 100; ++k) (rr((lo + hi) / 2.0) > 0.0 ? lo : hi) = (lo + hi) / 2.0;
        const double eta = lo;
        EXPECT_NEAR(num(lines[7]), eta, 1e-6);
        const double yA = 0.5 * K[0] / (1.0 + eta * (K[0] - 1.0)), yB = 0.5 * K[1] / (1.0 + eta * (K[1] - 1.0));
        for (int i = 0; i < 2; ++i) EXPECT_NEAR(num(lines[10 + static_cast<std::size_t>(i)]), 1.0, 1e-9);
        const double nV = 2.0 * eta, nL = 2.0 * (1.0 - eta);
        const double log10yC = (lnK + std::log(yA) + std::log(yB)) / std::log(10.0);
        const double log10xC = log10yC - std::log10(K[2]);
        const double log10nV = log10yC + std::log10(nV), log10nL = log10xC + std::log10(nL);
        const double log10n = log10nV + std::log10(1.0 + std::pow(10.0, log10nL - log10nV));
        EXPECT_NEAR(log10Field(lines[12]), log10n, 1e-6);
        EXPECT_NEAR(log10Field(lines[15]), log10nV, 1e-6);
        EXPECT_NEAR(log10Field(lines[18]), log10nL, 1e-6);
        // The summary block names the same amount.
        const auto head = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
            return l.rfind("   Stoffmengen nach der Reaktion", 0) == 0;
        });
        ASSERT_GT(lines.end() - head, 3);
        ASSERT_EQ((head + 3)->substr(0, 15), "n( 3)        = ");
        EXPECT_NEAR(log10Field((head + 3)->substr(15, 13)), log10n, 1e-6);
    }
}

}  // namespace
}  // namespace vestral::eqsolv::test
