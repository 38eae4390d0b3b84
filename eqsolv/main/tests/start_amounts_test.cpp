// A species started at 0: the extents and start records of the results are formed from the start
// amounts as given, not from the floor the iteration lifts them to. EQSOLV as a process on its
// run file.

#include "harness.hpp"

#include <common/constants.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace vestral::eqsolv::test {
namespace {

// Two components without bank, start amounts n0, one reaction nu at ln K, in phase IVLE.
RunFile twoComponents(int IVLE, double T, double P, const std::vector<double>& n0, const std::vector<double>& nu,
                      double lnK) {
    RunFile r;
    r.IDAT = 2;
    r.IVLE = IVLE;
    r.T = T;
    r.P = P;
    for (std::size_t i = 0; i < n0.size(); ++i) {
        Component c;
        c.nameD = std::string(1, static_cast<char>('A' + i));
        c.n0 = n0[i];
        r.comps.push_back(c);
    }
    r.nu = {nu};
    r.drg0 = {-kGasConstant * T * lnK};
    return r;
}

// Records of one reaction and two components: status, IDAT, IVLE, T, p, Xi, zeta, etaV, pLV, pVL,
// n(1), n(2).
struct Written {
    std::vector<std::string> lines;
    std::string xi() const { return lines[5]; }
    std::string n(std::size_t i) const { return lines[9 + i]; }
    // The lines of the report that begin with `label`.
    std::vector<std::string> report(const std::string& label) const {
        std::vector<std::string> found;
        for (const auto& l : lines)
            if (l.rfind(label, 0) == 0) found.push_back(l.substr(label.size()));
        return found;
    }
};

Written run(const RunFile& r) {
    TempDir dir;
    dir.write("TO_DAL2.DAT", r.text());
    EXPECT_TRUE(runEqsolv(dir.path()));
    Written w{splitLines(dir.read("FROM_DL2.DAT"))};
    EXPECT_GT(w.lines.size(), 12u);
    if (w.lines.size() <= 12u) w.lines.resize(13);
    return w;
}

// (n - n0)/nu of a written amount n equals the extent within the last place of the amounts.
void expectExtentOfSpecies(double xi, double n, double n0, double nu) {
    EXPECT_NEAR((n - n0) / nu, xi, 1e-7 * std::max(std::fabs(n), std::fabs(n0)) + 1e-12) << "n " << n << ", n0 " << n0;
}

// N2O4 = 2 NO2 in the ideal gas at 298.15 K and p0 from 1 kmol N2O4 and no NO2, with
// delta(R)g0 = 1E7 kJ/kmol: K = x(NO2)^2 / x(N2O4) = exp(-1E7 / (8.31451 x 298.15)), ln K =
// -4033.93157; with x(N2O4) = 1 to the last place n(NO2) = K^(1/2): log10 n(NO2) = ln K / (2 ln 10)
// = -875.95711, n(NO2) = 1.10380E-876 kmol, and the extent n(NO2)/2 = 5.5190E-877 kmol: positive,
// where the floor of 1E-10 kmol under NO2 would give -5E-11.
TEST(StartAmounts, ExtentOfAProductStartedAtZeroIsWhatItFormed) {
    RunFile r = twoComponents(1, 298.15, kStandardPressure, {1.0, 0.0}, {-1.0, 2.0}, 0.0);
    r.drg0 = {1e7};
    const Written w = run(r);
    EXPECT_EQ(w.lines[0], "   0");
    const double lnK = -1e7 / (kGasConstant * 298.15);
    EXPECT_NEAR(log10Field(w.n(2)), lnK / (2.0 * std::log(10.0)), 1e-6);
    // NO2: Xi = n(NO2)/2, beyond the range of a double.
    EXPECT_NEAR(log10Field(w.xi()), log10Field(w.n(2)) - std::log10(2.0), 1e-6) << w.xi();
    // N2O4: Xi = (n(N2O4) - 1)/(-1).
    expectExtentOfSpecies(std::pow(10.0, log10Field(w.xi())), num(w.n(1)), 1.0, -1.0);
    // The report's extents, and the start amounts as given.
    std::vector<std::string> xis = w.report("Xi( 1)       = ");
    for (const std::string& xi : w.report("Xi( 1)               = ")) xis.push_back(xi);
    EXPECT_EQ(xis.size(), 3u);
    for (const std::string& xi : xis) EXPECT_EQ(xi, w.xi());
    const std::vector<std::string> n0 = w.report("n0( 2)       = ");
    ASSERT_FALSE(n0.empty());
    for (const std::string& v : n0) EXPECT_EQ(v.substr(0, 13), "0.0000000E+00");
}

// A = B in the ideal liquid at 350 K from 1 kmol A and no B, K = x(B)/x(A) = 1E-9: the extent
// K/(1 + K) = 9.99999999E-10 kmol, n(A) = 1 - Xi. The floor of 1E-10 kmol under B would take a
// tenth of it away.
TEST(StartAmounts, LiquidExtentFromNothing) {
    const Written w = run(twoComponents(2, 350.0, kStandardPressure, {1.0, 0.0}, {-1.0, 1.0}, std::log(1e-9)));
    EXPECT_EQ(w.lines[0], "   0");
    const double xi = num(w.xi());
    EXPECT_NEAR(xi, 1e-9 / (1.0 + 1e-9), 1e-15);
    expectExtentOfSpecies(xi, num(w.n(1)), 1.0, -1.0);
    expectExtentOfSpecies(xi, num(w.n(2)), 0.0, 1.0);
}

} // namespace
} // namespace vestral::eqsolv::test
