#include "thermo/unifac_gamma.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "thermo/activity.hpp"
#include "thermo/unifac_data.hpp"

namespace {

using thermo::CompArray;
using thermo::GroupCodeRow;
using thermo::UNIF_PAR;

// Published group parameters, transcribed here for the independent computation.
// Original UNIFAC: R, Q of Hansen et al., Ind. Eng. Chem. Res. 30 (1991) 2352; a(m,n) in K from
// the same matrix (also Poling, Prausnitz, O'Connell, 5th ed., Tables 8-22, 8-23).
// Modified UNIFAC (Dortmund): R, Q and a, b, c of Gmehling, Li, Schiller, Ind. Eng. Chem. Res.
// 32 (1993) 178 and the DDBST published parameter table.
struct Group {
    int main;
    double R, Q;
};
struct Inter {
    double a, b, c;
};

struct Published {
    std::map<int, Group> sub;
    std::map<std::pair<int, int>, Inter> inter;
};

const Published& original() {
    static const Published p = [] {
        Published d;
        d.sub = {{1, {1, 0.9011, 0.848}},  {2, {1, 0.6744, 0.540}}, {9, {3, 0.5313, 0.400}},
                 {14, {5, 1.0000, 1.200}}, {16, {7, 0.9200, 1.400}}, {18, {9, 1.6724, 1.488}}};
        const std::vector<std::tuple<int, int, double>> a = {
            {1, 3, 61.13},  {1, 5, 986.5}, {1, 7, 1318},   {1, 9, 476.4},  {3, 1, -11.12}, {3, 5, 636.1}, {3, 7, 903.8},
            {3, 9, 25.77},  {5, 1, 156.4}, {5, 3, 89.6},   {5, 7, 353.5},  {5, 9, 84},     {7, 1, 300},   {7, 3, 362.3},
            {7, 5, -229.1}, {7, 9, -195.4}, {9, 1, 26.76}, {9, 3, 140.1}, {9, 5, 164.5},  {9, 7, 472.5}};
        for (const auto& [m, n, v] : a) d.inter[{m, n}] = {v, 0.0, 0.0};
        return d;
    }();
    return p;
}

const Published& dortmund() {
    static const Published p = [] {
        Published d;
        d.sub = {{1, {1, 0.6325, 1.0608}},  {2, {1, 0.6325, 0.7081}}, {9, {3, 0.3763, 0.4321}},
                 {14, {5, 1.2302, 0.8927}}, {16, {7, 1.7334, 2.4561}}, {18, {9, 1.7048, 1.67}}};
        const std::vector<std::tuple<int, int, Inter>> a = {
            {1, 3, {114.2, 0.0933, 0}},          {1, 5, {2777, -4.674, 0.001551}},    {1, 7, {1391.3, -3.6156, 0.001144}},
            {1, 9, {433.6, 0.1473, 0}},          {3, 1, {16.07, -0.2998, 0}},         {3, 5, {3972, -13.16, 0.01208}},
            {3, 7, {792, -1.726, 0}},            {3, 9, {146.2, -1.237, 0.004237}},   {5, 1, {1606, -4.746, 0.0009181}},
            {5, 3, {3049, -12.77, 0.01435}},     {5, 7, {-801.9, 3.824, -0.007514}},  {5, 9, {-250, 2.857, -0.006022}},
            {7, 1, {-17.253, 0.8389, 0.0009021}}, {7, 3, {332.3, 1.158, 0}},           {7, 5, {1460, -8.673, 0.01641}},
            {7, 9, {190.5, -3.669, 0.008838}},   {9, 1, {199, -0.8709, 0}},           {9, 3, {-57.53, 1.212, -0.003715}},
            {9, 5, {653.3, -1.412, 0.000954}},   {9, 7, {770.6, -0.5873, -0.003252}}};
        for (const auto& [m, n, v] : a) d.inter[{m, n}] = v;
        return d;
    }();
    return p;
}

// A component as (subgroup, count) pairs.
using Comp = std::vector<std::pair<int, int>>;
const Comp kAcetone = {{1, 1}, {18, 1}};
const Comp kPentane = {{1, 2}, {2, 3}};
const Comp kHexane = {{1, 2}, {2, 4}};
const Comp kEthanol = {{1, 1}, {2, 1}, {14, 1}};
const Comp kWater = {{16, 1}};
const Comp kBenzene = {{9, 6}};

// Textbook UNIFAC: Fredenslund, Jones, Prausnitz, AIChE J. 21 (1975) 1086 (original) and
// Weidlich, Gmehling, Ind. Eng. Chem. Res. 26 (1987) 1372 (modified): combinatorial part plus
// the residual part from the group activity coefficients Gamma_k of the mixture and of each pure
// component.
std::vector<double> textbookGamma(bool modified, const std::vector<Comp>& comps, const std::vector<double>& x,
                                  double T) {
    const Published& P = modified ? dortmund() : original();
    const std::size_t n = comps.size();
    auto psi = [&](int k, int m) { // psi between subgroups k -> m
        const int a = P.sub.at(k).main, b = P.sub.at(m).main;
        if (a == b) return 1.0;
        const Inter& p = P.inter.at({a, b});
        return std::exp(-(p.a + p.b * T + p.c * T * T) / T);
    };
    auto lnGroupGammas = [&](const std::vector<double>& xx) {
        std::map<int, double> X;
        double total = 0.0;
        for (std::size_t i = 0; i < n; ++i)
            for (const auto& [k, nu] : comps[i]) {
                X[k] += nu * xx[i];
                total += nu * xx[i];
            }
        double sumQX = 0.0;
        for (auto& [k, v] : X) {
            v /= total;
            sumQX += P.sub.at(k).Q * v;
        }
        std::map<int, double> theta, lnG;
        for (const auto& [k, v] : X) theta[k] = P.sub.at(k).Q * v / sumQX;
        for (const auto& [k, v] : X) {
            double s1 = 0.0, s2 = 0.0;
            for (const auto& [m, th] : theta) s1 += th * psi(m, k);
            for (const auto& [m, th] : theta) {
                double den = 0.0;
                for (const auto& [nn, thn] : theta) den += thn * psi(nn, m);
                s2 += th * psi(k, m) / den;
            }
            lnG[k] = P.sub.at(k).Q * (1.0 - std::log(s1) - s2);
        }
        return lnG;
    };
    std::vector<double> r(n), q(n);
    double sr = 0, sq = 0, sr34 = 0;
    for (std::size_t i = 0; i < n; ++i) {
        for (const auto& [k, nu] : comps[i]) {
            r[i] += nu * P.sub.at(k).R;
            q[i] += nu * P.sub.at(k).Q;
        }
        sr += r[i] * x[i];
        sq += q[i] * x[i];
        sr34 += std::pow(r[i], 0.75) * x[i];
    }
    const auto lnGmix = lnGroupGammas(x);
    std::vector<double> g(n);
    for (std::size_t i = 0; i < n; ++i) {
        double lnC;
        if (modified) {
            const double Vp = std::pow(r[i], 0.75) / sr34, V = r[i] / sr, F = q[i] / sq;
            lnC = 1.0 - Vp + std::log(Vp) - 5.0 * q[i] * (1.0 - V / F + std::log(V / F));
        } else {
            std::vector<double> l(n);
            double sxl = 0.0;
            for (std::size_t j = 0; j < n; ++j) {
                l[j] = 5.0 * (r[j] - q[j]) - (r[j] - 1.0);
                sxl += x[j] * l[j];
            }
            const double phi = r[i] * x[i] / sr, th = q[i] * x[i] / sq;
            lnC = std::log(phi / x[i]) + 5.0 * q[i] * std::log(th / phi) + l[i] - phi / x[i] * sxl;
        }
        std::vector<double> pure(n, 0.0);
        pure[i] = 1.0;
        const auto lnGpure = lnGroupGammas(pure);
        double lnR = 0.0;
        for (const auto& [k, nu] : comps[i]) lnR += nu * (lnGmix.at(k) - lnGpure.at(k));
        g[i] = std::exp(lnC + lnR);
    }
    return g;
}

UNIF_PAR loadFile(const char* name) {
    UNIF_PAR u;
    std::string msg(80, ' ');
    EXPECT_EQ(thermo::MATRIX(std::string(VESTRAL_BIN_DIR) + "/" + name, msg, u), 0) << name;
    return u;
}

const UNIF_PAR& originalFile() {
    static const UNIF_PAR u = loadFile("OUNIF1.PAR");
    return u;
}
const UNIF_PAR& dortmundFile() {
    static const UNIF_PAR u = loadFile("MODUNIF4B.PAR");
    return u;
}

std::vector<GroupCodeRow> rowsOf(const std::vector<Comp>& comps) {
    std::vector<GroupCodeRow> rows(comps.size());
    for (std::size_t i = 0; i < comps.size(); ++i) {
        rows[i][0] = static_cast<std::int32_t>(comps[i].size());
        for (std::size_t g = 0; g < comps[i].size(); ++g)
            rows[i][g + 1] = comps[i][g].second * 1000 + comps[i][g].first;
    }
    return rows;
}

void setGroups(UNIF_PAR& u, const std::vector<Comp>& comps) {
    const auto rows = rowsOf(comps);
    for (std::size_t i = 0; i < rows.size(); ++i) u.GRPCODE[i] = rows[i];
}

CompArray fractions(const std::vector<double>& x) {
    CompArray a{};
    for (std::size_t i = 0; i < x.size(); ++i) a[i] = x[i];
    return a;
}

TEST(UnifacGamma, AcetonePentaneTextbookExample) {
    // Acetone(1)/n-pentane(2), 307 K, x1 = 0.047: gamma1 = 4.992, gamma2 = 1.005 (Smith, Van Ness,
    // Abbott, Introduction to Chemical Engineering Thermodynamics, 7th ed., Example H.1).
    UNIF_PAR u = originalFile();
    setGroups(u, {kAcetone, kPentane});
    CompArray g{};
    ASSERT_EQ(thermo::FUNIFAC(307.0, 2, fractions({0.047, 0.953}), g, u), 0);
    EXPECT_NEAR(g[0], 4.992, 5e-4);
    EXPECT_NEAR(g[1], 1.005, 5e-4);
}

struct MixCase {
    const char* name;
    std::vector<Comp> comps;
    std::vector<double> x;
    double T;
};

const std::vector<MixCase> kMixtures = {
    {"acetone/pentane", {kAcetone, kPentane}, {0.3, 0.7}, 307.0},
    {"ethanol/water", {kEthanol, kWater}, {0.25, 0.75}, 351.0},
    {"benzene/hexane", {kBenzene, kHexane}, {0.6, 0.4}, 298.15},
    {"acetone/water", {kAcetone, kWater}, {0.1, 0.9}, 330.0},
    {"acetone/water/ethanol/benzene", {kAcetone, kWater, kEthanol, kBenzene}, {0.2, 0.4, 0.3, 0.1}, 340.0},
    {"four components, one dilute", {kAcetone, kWater, kEthanol, kHexane}, {0.01, 0.5, 0.3, 0.19}, 320.0},
};

TEST(UnifacGamma, MixturesAgreeWithTextbookFormBothModels) {
    for (const bool modified : {false, true})
        for (const MixCase& c : kMixtures) {
            UNIF_PAR u = modified ? dortmundFile() : originalFile();
            setGroups(u, c.comps);
            CompArray g{};
            const int n = static_cast<int>(c.comps.size());
            const int st = modified ? thermo::FMUNIFDO(c.T, n, fractions(c.x), g, u)
                                    : thermo::FUNIFAC(c.T, n, fractions(c.x), g, u);
            ASSERT_EQ(st, 0) << c.name;
            const auto ref = textbookGamma(modified, c.comps, c.x, c.T);
            for (int i = 0; i < n; ++i)
                EXPECT_NEAR(g[static_cast<std::size_t>(i)] / ref[static_cast<std::size_t>(i)], 1.0, 1e-9)
                    << c.name << (modified ? " modified" : " original") << " component " << i + 1;
        }
}

TEST(UnifacGamma, TwelveComponentsThroughTheCore) {
    const std::vector<Comp> comps = {kAcetone, kWater,   kEthanol, kBenzene, kHexane, kPentane,
                                     kAcetone, kEthanol, kWater,   kBenzene, kHexane, kPentane};
    std::vector<double> x(12);
    double s = 0.0;
    for (int i = 0; i < 12; ++i) s += (x[static_cast<std::size_t>(i)] = 1.0 + 0.3 * i);
    for (double& v : x) v /= s;
    const auto rows = rowsOf(comps);
    for (const bool modified : {false, true}) {
        CompArray g{};
        ASSERT_EQ(thermo::unifacGamma(modified, modified ? dortmundFile() : originalFile(), rows.data(), 12, 335.0,
                                      fractions(x), g),
                  0);
        const auto ref = textbookGamma(modified, comps, x, 335.0);
        for (std::size_t i = 0; i < 12; ++i) EXPECT_NEAR(g[i] / ref[i], 1.0, 1e-9) << i;
    }
}

TEST(UnifacGamma, SameSingleGroupGivesOne) {
    for (const bool modified : {false, true}) {
        UNIF_PAR u = modified ? dortmundFile() : originalFile();
        setGroups(u, {{{16, 1}}, {{16, 1}}});
        CompArray g{};
        ASSERT_EQ(modified ? thermo::FMUNIFDO(300.0, 2, fractions({0.4, 0.6}), g, u)
                           : thermo::FUNIFAC(300.0, 2, fractions({0.4, 0.6}), g, u),
                  0);
        EXPECT_NEAR(g[0], 1.0, 1e-14);
        EXPECT_NEAR(g[1], 1.0, 1e-14);
    }
}

TEST(UnifacGamma, ComponentWithoutGroupsIsAFailure) {
    UNIF_PAR u = originalFile();
    setGroups(u, {kAcetone, {}});
    CompArray g{};
    EXPECT_EQ(thermo::FUNIFAC(300.0, 2, fractions({0.5, 0.5}), g, u), thermo::kUnifNoSolution);
}

TEST(UnifacGamma, ZeroFractionGivesInfiniteDilutionValue) {
    UNIF_PAR u = originalFile();
    setGroups(u, {kAcetone, kWater});
    CompArray g0{}, gs{};
    ASSERT_EQ(thermo::FUNIFAC(320.0, 2, fractions({0.0, 1.0}), g0, u), 0);
    ASSERT_EQ(thermo::FUNIFAC(320.0, 2, fractions({1e-9, 1.0 - 1e-9}), gs, u), 0);
    EXPECT_TRUE(std::isfinite(g0[0]));
    EXPECT_NEAR(g0[0] / gs[0], 1.0, 1e-6);
    EXPECT_NEAR(g0[1], 1.0, 1e-12);
}

TEST(UnifacGamma, FailuresLeaveGammaAndReportStatus) {
    const CompArray x = fractions({0.5, 0.5});
    const CompArray sentinel = fractions({-7.0, -7.0});
    struct Case {
        const char* name;
        std::vector<Comp> comps;
        CompArray x;
        int expected;
    };
    const std::vector<Case> cases = {
        {"subgroup 199", {kAcetone, {{1, 1}, {199, 1}}}, x, thermo::kUnifSubgroupUnknown},
        {"subgroup 199 at x = 0", {kAcetone, {{199, 1}}}, fractions({1.0, 0.0}), thermo::kUnifSubgroupUnknown},
        {"empty phase", {kAcetone, kWater}, fractions({0.0, 0.0}), thermo::kUnifNoSolution},
        {"group without parameters in the file", {kAcetone, {{119, 1}}}, x, thermo::kUnifUnknownInteraction},
    };
    for (const Case& c : cases) {
        UNIF_PAR u = originalFile();
        setGroups(u, c.comps);
        CompArray g = sentinel;
        EXPECT_EQ(thermo::FUNIFAC(300.0, 2, c.x, g, u), c.expected) << c.name;
        EXPECT_EQ(g, sentinel) << c.name;
    }
    // A pair given in one direction only.
    UNIF_PAR u = originalFile();
    setGroups(u, {kAcetone, kWater});
    u.a(9, 7) = thermo::kUnifMissingA;
    CompArray g = sentinel;
    EXPECT_EQ(thermo::FUNIFAC(300.0, 2, x, g, u), thermo::kUnifUnknownInteraction);
    std::string msg(80, ' ');
    EXPECT_EQ(thermo::GAMCAL(&thermo::FUNIFAC, 300.0, 2, x, g, msg, u), thermo::kUnifUnknownInteraction);
    EXPECT_EQ(msg.substr(0, 30), "UNKNOWN INTERACTION PARAMETERS");
    // More components than the run's group table holds.
    EXPECT_EQ(thermo::FUNIFAC(300.0, 11, x, g, originalFile()), thermo::kUnifBadStructure);
}

TEST(UnifacGamma, ActivityEntryReportsUnifacFailures) {
    thermo::AKT_PAR akt;
    struct Case {
        int igl;
        std::vector<Comp> comps;
        CompArray x;
    };
    const std::vector<Case> cases = {
        {5, {kAcetone, {{199, 1}}}, fractions({0.5, 0.5})},
        {6, {kAcetone, {{199, 1}}}, fractions({0.5, 0.5})},
        {5, {kAcetone, kWater}, fractions({0.0, 0.0})},
        {6, {kAcetone, kWater}, fractions({0.0, 0.0})},
    };
    for (const Case& c : cases) {
        UNIF_PAR u = c.igl == 5 ? originalFile() : dortmundFile();
        setGroups(u, c.comps);
        CompArray g{};
        int irc = 0;
        thermo::AKTKI(c.igl, 2, 300.0, c.x, g, irc, akt, u);
        EXPECT_EQ(irc, c.igl);
        EXPECT_EQ(g[0], 1.0);
        EXPECT_EQ(g[1], 1.0);
    }
    UNIF_PAR u = originalFile();
    setGroups(u, {kAcetone, kPentane});
    CompArray g{};
    int irc = 0;
    thermo::AKTKI(5, 2, 307.0, fractions({0.047, 0.953}), g, irc, akt, u);
    EXPECT_EQ(irc, 0);
    EXPECT_NEAR(g[0], 4.992, 5e-4);
}

} // namespace
