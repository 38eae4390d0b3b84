// Generated runs of an NRTL liquid and of an ideal vapour over one (350 K, dimensionless pair
// parameters, standard values from the project bank) that ended "keine Lösung" where their
// equilibrium exists: G of either model is continuous over the amounts the reactions reach and
// their splits between the phases, a closed set, so it has a lowest point, and the logarithms keep
// every species there above 0. EQSOLV runs as a process on the run file and bank as the front end
// writes them. Each result is judged from the written file alone, with the NRTL formula written
// out in nrtl_formula.hpp and g_i = G0_i / RT of the run file's standard values (the liquid's in a
// liquid run, the vapour's in a vapour-liquid run):
//   liquid:      every reaction  sum_i nu_i (g_i + ln(x_i gamma_i)) = 0;
//   two phases:  every reaction  sum_i nu_i (g_i + ln y_i) = 0, and each component's split
//                ln y_i = ln(x_i gamma_i) + ln K_i, K_i = p0_i / p exp(v_i (p - p0_i) / RT);
//   all vapour:  the vapour's laws, and at p no liquid forms: the dew sum sum_i y_i / (K_i gamma_i)
//                below 1 at the liquid x_i ~ y_i / (K_i gamma_i) it condenses first;
// every element balance to 1e-6 of its carriers and feed, each law to 1e-6 and the rounding of the
// seven written digits of the amounts it uses.
//
// The liquid runs fed majors that the equilibrium makes traces (the pair S2 = 2 S4 of ln K 86):
// the steps from the feed took such a species down by a part of itself a step and ran out. The
// two-phase runs held the vapour fraction on 0 with the reactions off their laws: the joint step
// would have taken it below 0, and the extents followed a move it could not make. Runs 1564 and
// 2371 (liquids that would split on their own, a reaction that cannot run) reached their two-phase
// state, but the search for a lower one held the liquid's G alone against the two phases' G and
// took every point next to the solution for a lower state that it then could not reach.

#include "harness.hpp"
#include "nrtl_formula.hpp"

#include <common/constants.hpp>
#include <thermo/kij.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace vestral::eqsolv::test {
namespace {

using LD = long double;

struct Feed {
    double n0;      // kmol
    double g0, gL;  // kJ/kmol at T and p: the run's, and the liquid's of a vapour-liquid run
    double p0, vol; // kPa, m3/kmol
};

enum class Outcome { Liquid, TwoPhases, AllVapour };

struct GridRun {
    const char* name;
    Outcome outcome;
    int status;
    double P;
    std::vector<Feed> feeds;
    std::vector<std::vector<int>> atoms;   // atoms[i][e]
    std::vector<std::vector<double>> nu;   // nu[j][i]
    std::vector<std::vector<LD>> tau;      // tau[i][j]
    std::vector<LD> alpha;                 // of the pairs i < j, row by row
};

constexpr double kT = 350.0;

RunFile runFileOf(const GridRun& g, eqsolv::testing::NrtlFormula& f) {
    const std::size_t K = g.feeds.size();
    const bool vle = g.outcome != Outcome::Liquid;
    RunFile r;
    r.mode = 1;
    r.IDAT = 0;
    r.T = kT;
    r.P = g.P;
    r.IVLE = vle ? 3 : 2;
    r.IGL = 2;
    r.parameterUnit = 2;
    r.nu = g.nu;
    for (std::size_t i = 0; i < K; ++i) {
        Component c;
        c.nameD = "S" + std::to_string(i + 1);
        c.molarMass = 10.0;
        c.vol = g.feeds[i].vol;
        c.n0 = g.feeds[i].n0 > 0.0 ? g.feeds[i].n0 : 1e-10; // a feed drawn at 0 is run at 1e-10 kmol
        c.g0 = g.feeds[i].g0;
        if (vle) {
            c.po = g.feeds[i].p0;
            c.g0L = g.feeds[i].gL;
        }
        r.comps.push_back(c);
    }
    f.tau = g.tau;
    f.alpha.assign(K, std::vector<LD>(K, 0.0L));
    auto ww = std::make_shared<thermo::WW_PARAM>();
    std::size_t pair = 0;
    for (std::size_t i = 0; i < K; ++i)
        for (std::size_t j = i + 1; j < K; ++j, ++pair) {
            f.alpha[i][j] = f.alpha[j][i] = g.alpha[pair];
            const int I = static_cast<int>(i) + 1, J = static_cast<int>(j) + 1;
            thermo::pairValue(*ww, 1, I, J) = static_cast<double>(g.tau[i][j]);
            thermo::pairValue(*ww, 4, I, J) = static_cast<double>(g.tau[j][i]);
            thermo::pairValue(*ww, 7, I, J) = static_cast<double>(g.alpha[pair]);
        }
    r.pairValue = [ww](int k, int i, int j) { return ww->AL(k, i, j); };
    return r;
}

// ln of a written E13.7 amount and its rounding in ln (half a unit of the seventh digit).
struct Written {
    LD ln = 0.0L, rounding = 0.0L;
};
Written writtenAt(const std::string& line) {
    const LD lg = log10Field(line.substr(15));
    const LD mantissa = std::pow(10.0L, lg - std::floor(lg)) / 10.0L;
    return {lg * std::log(10.0L), 5e-8L / mantissa};
}

// Mole fractions (ln and rounding, the total's added) of written amounts.
std::vector<Written> fractions(const std::vector<Written>& n) {
    LD most = n[0].ln, sum = 0.0L, rounding = 0.0L;
    for (const Written& w : n) most = std::max(most, w.ln);
    for (const Written& w : n) {
        sum += std::exp(w.ln - most);
        rounding = std::max(rounding, w.rounding);
    }
    std::vector<Written> x;
    for (const Written& w : n) x.push_back({w.ln - most - std::log(sum), w.rounding + rounding});
    return x;
}

std::vector<LD> values(const std::vector<Written>& x) {
    std::vector<LD> v;
    for (const Written& w : x) v.push_back(std::exp(w.ln));
    return v;
}

// ln K_i of the split: Raoult's law with the Poynting factor.
LD lnK(const Feed& f, double P) {
    return std::log(static_cast<LD>(f.p0) / P) + static_cast<LD>(f.vol) * (P - f.p0) / (kGasConstant * kT);
}

// Each law sum_i nu_i (g_i + ln a_i) of the run's reactions at the activities a (ln, rounding).
void expectLaws(const GridRun& g, const std::vector<LD>& gRT, const std::vector<Written>& a) {
    for (std::size_t j = 0; j < g.nu.size(); ++j) {
        LD law = 0.0L, tolerance = 1e-6L;
        for (std::size_t i = 0; i < a.size(); ++i) {
            law += g.nu[j][i] * (gRT[i] + a[i].ln);
            tolerance += std::fabs(g.nu[j][i]) * a[i].rounding;
        }
        EXPECT_NEAR(static_cast<double>(law), 0.0, static_cast<double>(tolerance)) << g.name << ", reaction " << j + 1;
    }
}

// The dew sum of the vapour y at the run's p: sum_i y_i / (K_i gamma_i(x)) at the liquid x that
// it condenses first, x_i ~ y_i / (K_i gamma_i(x)) by successive substitution from y.
LD dewSum(const GridRun& g, const eqsolv::testing::NrtlFormula& f, const std::vector<LD>& y) {
    std::vector<LD> x = y;
    LD sum = 0.0L;
    for (int pass = 0; pass < 500; ++pass) {
        const std::vector<LD> lnGamma = f.lnGamma(x);
        std::vector<LD> next(y.size());
        sum = 0.0L;
        for (std::size_t i = 0; i < y.size(); ++i) sum += next[i] = y[i] * std::exp(-lnK(g.feeds[i], g.P) - lnGamma[i]);
        for (LD& v : next) v /= sum;
        x = next;
    }
    return sum;
}

void judge(const GridRun& g, const eqsolv::testing::NrtlFormula& f, const std::vector<std::string>& lines) {
    const std::size_t K = g.feeds.size(), R = g.nu.size();
    ASSERT_GE(lines.size(), 9 + R + 3 * K) << g.name;
    ASSERT_EQ(lines[0].substr(0, 15), "T2_IRCODE    = ") << g.name;
    ASSERT_EQ(std::stoi(lines[0].substr(15)), g.status) << g.name;
    // The labelled records n( i), n_V( i) and n_L( i) follow T2_IRCODE, IDAT, IVLE, T, p, the
    // extents, zeta, etaV, pLV and pVL.
    std::vector<Written> n, nV, nL;
    for (std::size_t i = 0; i < K; ++i) {
        n.push_back(writtenAt(lines[9 + R + i]));
        nV.push_back(writtenAt(lines[9 + R + K + i]));
        nL.push_back(writtenAt(lines[9 + R + 2 * K + i]));
    }
    // A feed drawn at 0 is run at 1e-10 kmol.
    for (std::size_t e = 0; e < g.atoms[0].size(); ++e) {
        LD change = 0.0L, size = 0.0L;
        for (std::size_t i = 0; i < K; ++i) {
            const LD a = g.atoms[i][e], amount = std::exp(n[i].ln);
            const LD n0 = g.feeds[i].n0 > 0.0 ? static_cast<LD>(g.feeds[i].n0) : 1e-10L;
            change += a * (amount - n0);
            size += a * (amount + n0);
        }
        EXPECT_LE(std::fabs(static_cast<double>(change)), 1e-6 * static_cast<double>(size)) << g.name << ", element " << e + 1;
    }
    const LD RT = kGasConstant * kT;
    std::vector<LD> gRT;
    for (const Feed& feed : g.feeds) gRT.push_back(feed.g0 / RT);
    if (g.outcome == Outcome::Liquid) {
        std::vector<Written> a = fractions(n);
        const std::vector<LD> lnGamma = f.lnGamma(values(a));
        for (std::size_t i = 0; i < K; ++i) a[i].ln += lnGamma[i];
        expectLaws(g, gRT, a);
        return;
    }
    const double eta = num(lines[6 + R].substr(15));
    if (g.outcome == Outcome::AllVapour) {
        EXPECT_EQ(eta, 1.0) << g.name;
        const std::vector<Written> y = fractions(n);
        expectLaws(g, gRT, y);
        EXPECT_LT(static_cast<double>(dewSum(g, f, values(y))), 1.0) << g.name;
        return;
    }
    EXPECT_GT(eta, 0.0) << g.name;
    EXPECT_LT(eta, 1.0) << g.name;
    const std::vector<Written> y = fractions(nV), x = fractions(nL);
    expectLaws(g, gRT, y);
    const std::vector<LD> lnGamma = f.lnGamma(values(x));
    for (std::size_t i = 0; i < K; ++i) {
        const LD split = y[i].ln - x[i].ln - lnGamma[i] - lnK(g.feeds[i], g.P);
        EXPECT_NEAR(static_cast<double>(split), 0.0, static_cast<double>(1e-6L + y[i].rounding + x[i].rounding))
            << g.name << ", component " << i + 1;
    }
}

TEST(NrtlGridRuns, RunsWhoseEquilibriumExistsReachIt) {
    const GridRun runs[] = {
        {"liquid 688", Outcome::Liquid, 0, 16.86046,
         {{0, -94526.651, 0, 0, 0.08270946}, {901.8275, 90011.618, 0, 0, 0.1146886},
          {6.916061, -165661.060, 0, 0, 0.07737452}, {0, -80741.341, 0, 0, 0.06984218},
          {0, 217393.896, 0, 0, 0.04500675}},
         {{0, 2}, {2, 0}, {3, 1}, {1, 0}, {2, 3}},
         {{-1, -3, 2, 0, 0}, {0, -1, 0, 2, 0}, {-3, -2, 0, 0, 2}},
         {{0, -0.5644433L, 0.2945339L, 0.4562828L, 0.1128956L},
          {1.704972L, 0, 0.9754872L, -0.275523L, -0.08416395L},
          {2.656066L, -0.7859805L, 0, 2.713388L, 1.15178L},
          {-0.103533L, -0.8015943L, 2.035747L, 0, -0.6845647L},
          {0.7008345L, -0.7558258L, -0.6560192L, 1.87089L, 0}},
         {0.3395375L, 0.4022786L, 0.3030057L, 0.4383575L, 0.3208338L, 0.4662431L, 0.354701L, 0.2822651L, 0.4085538L,
          0.3084405L}},
        {"liquid 1184", Outcome::Liquid, 0, 3.092232,
         {{0, -22954.975, 0, 0, 0.1139833}, {0.6875971, -57671.624, 0, 0, 0.07975668},
          {1.004958, 27848.285, 0, 0, 0.06180301}, {0.005365121, 10469.685, 0, 0, 0.05339818},
          {9345.439, 70933.121, 0, 0, 0.0647671}, {6.517739e-06, -16503.135, 0, 0, 0.03214809}},
         {{0, 3, 3}, {2, 3, 2}, {0, 3, 1}, {3, 1, 3}, {1, 1, 0}, {2, 3, 1}},
         {{-7, -18, 21, 12, 0, 0}, {5, -6, -3, 0, 12, 0}, {1, -2, -1, 0, 0, 2}},
         {{0, 1.017306L, -0.4691273L, 2.087671L, 2.814817L, -0.7755512L},
          {-0.2938674L, 0, -0.7533282L, -0.9827739L, 1.391716L, 2.547835L},
          {-0.5851457L, 2.533811L, 0, -0.5340895L, 0.7563045L, 0.3491107L},
          {2.471499L, 0.9879758L, -0.6411388L, 0, 0.9256617L, 1.40566L},
          {-0.5653388L, 1.93635L, 0.8600314L, 2.852283L, 0, -0.632688L},
          {-0.7823653L, 1.485253L, -0.8141678L, 0.6253213L, 1.937864L, 0}},
         {0.4623391L, 0.4315978L, 0.3528338L, 0.4128029L, 0.3377587L, 0.3548029L, 0.2191637L, 0.2354447L, 0.4026293L,
          0.4202945L, 0.3395659L, 0.4463773L, 0.4251701L, 0.3152155L, 0.2556945L}},
        // The start mixture is a liquid (note 213).
        {"vapour over liquid 6", Outcome::TwoPhases, 213, 131.5964,
         {{0, -2729.961, 1846.939, 645.1628, 0.09625805}, {0.3271261, 1140.202, 412.714, 102.4328, 0.05422874},
          {0, -1239.821, 577.714, 246.5662, 0.0841663}, {0.5423476, 2677.381, 2245.457, 113.4242, 0.0290296}},
         {{0, 3}, {0, 2}, {2, 3}, {1, 0}},
         {{-2, 3, 0, 0}, {1, 0, -1, 2}},
         {{0, -0.4751321L, 2.61958L, 1.387664L},
          {0.8834507L, 0, 2.596575L, -0.6941844L},
          {0.5619215L, 2.35379L, 0, -0.480865L},
          {1.115772L, -0.7352772L, 1.964878L, 0}},
         {0.2851682L, 0.2649989L, 0.4332821L, 0.2830409L, 0.4238634L, 0.3773348L}},
        {"vapour over liquid 188", Outcome::TwoPhases, 0, 42.86827,
         {{4.112716, -799.878, -3132.801, 19.215, 0.09480779}, {2.782378, 2960.610, -722.592, 12.08269, 0.06494909},
          {0.2301891, 4525.648, 12194.153, 604.9751, 0.06161439}, {0.7003301, 1005.113, 443.527, 35.34014, 0.05129901}},
         {{3, 1, 2}, {1, 2, 3}, {2, 2, 3}, {2, 0, 2}},
         {{-4, -6, 8, 1}},
         {{0, 2.401317L, 0.8329947L, 2.182102L},
          {2.614685L, 0, 2.089389L, 0.1529723L},
          {1.214663L, 1.107922L, 0, 0.9053709L},
          {2.420594L, 0.9174381L, 0.6254185L, 0}},
         {0.4487209L, 0.2493319L, 0.3527016L, 0.4317449L, 0.4440344L, 0.3211242L}},
        // Fed S3 alone: each reaction as written has a reactant and a product not fed, but
        // 4 S3 = 4 S5 + 2 S6 runs.
        {"vapour over liquid 1156", Outcome::AllVapour, 103, 198.556,
         {{0, -565.261, -535.392, 200.6085, 0.02825269}, {0, -6887.967, -5192.033, 357.5314, 0.098348},
          {0.1371223, -6297.678, -2533.518, 731.5834, 0.05813978}, {0, -1747.048, -3077.141, 125.3697, 0.1089509},
          {0, -3646.720, -6597.462, 71.8354, 0.06247607}, {0, 5382.975, 6331.277, 275.3302, 0.0391033}},
         {{3, 2, 3}, {1, 1, 0}, {1, 2, 1}, {3, 0, 3}, {1, 2, 0}, {0, 0, 2}},
         {{-3, 0, 3, 2, 0, 0}, {1, -4, -3, 0, 4, 0}, {-1, 4, -1, 0, 0, 2}},
         {{0, 0.7645845L, -0.510423L, 0.4544726L, 1.015068L, 0.5374728L},
          {-0.8390905L, 0, 2.715761L, -0.9928889L, 1.308968L, 2.460909L},
          {-0.5647928L, -0.8583802L, 0, 2.717973L, 2.224411L, 2.044924L},
          {2.901046L, -0.3020922L, 1.404201L, 0, 2.835656L, 1.56846L},
          {1.937369L, 2.46909L, 2.7276L, 0.5839222L, 0, 1.904098L},
          {0.08559243L, 0.2692928L, 0.06351682L, 1.154828L, 2.377586L, 0}},
         {0.3337065L, 0.3389703L, 0.3400517L, 0.2299127L, 0.2876331L, 0.4118491L, 0.3146829L, 0.2312566L, 0.2776726L,
          0.2547094L, 0.3208735L, 0.443135L, 0.374475L, 0.3364143L, 0.3336112L}},
        {"vapour over liquid 1464", Outcome::TwoPhases, 0, 51.26881,
         {{0, 5395.871, 2405.539, 18.32905, 0.08988435}, {0, -6938.104, -783.089, 427.9813, 0.05352321},
          {4.539227, -305.204, -4479.672, 12.20903, 0.03130879}, {0.7913879, -5712.059, -97.841, 357.0847, 0.1109342},
          {0.401496, 6612.564, 4558.954, 25.30212, 0.05666715}},
         {{2, 2, 2}, {2, 3, 0}, {0, 3, 1}, {2, 3, 2}, {1, 1, 3}},
         {{-6, -1, -2, 7, 0}, {-19, 12, -4, 0, 14}},
         {{0, 0.3660375L, -0.8051719L, 0.6408899L, 0.2760645L},
          {2.780403L, 0, -0.5277435L, 1.16023L, -0.7011665L},
          {2.46648L, 0.05711575L, 0, 1.63963L, 2.170583L},
          {0.5263224L, -0.2790176L, 2.668876L, 0, -0.3343637L},
          {2.536605L, -0.7971522L, -0.06004951L, 2.119069L, 0}},
         {0.4100773L, 0.2639867L, 0.3633741L, 0.235937L, 0.408549L, 0.2318102L, 0.3733517L, 0.2578648L, 0.4074709L,
          0.3044882L}},
        // Neither way of reaction 1 has its reactants: the state is the feed's split, x1 0.9813,
        // vapour fraction 0.03537 (bubble pressure of the S1-S4 liquid solved by bisection).
        {"vapour over liquid 1564", Outcome::TwoPhases, 0, 76.82714,
         {{3.309502, 3971.216, 569.06, 23.84459, 0.04978751}, {0, -2896.032, -1282.718, 134.0135, 0.1014718},
          {0, -2611.615, -1361.376, 118.1055, 0.02795263}, {0.1473267, -920.132, -2332.329, 47.26838, 0.04315841}},
         {{0, 3, 3}, {2, 3, 0}, {1, 2, 3}, {0, 1, 3}},
         {{-1, 2, -4, 5}},
         {{0, 1.564839L, -0.1044448L, 2.948274L},
          {1.966926L, 0, -0.1118743L, 1.298802L},
          {2.754984L, -0.8481441L, 0, 0.4878437L},
          {2.517972L, -0.6255624L, 0.6732262L, 0}},
         {0.3201386L, 0.4047088L, 0.2352478L, 0.3019461L, 0.4017175L, 0.2181305L}},
        // Reaction 1 cannot run either; S2 + S3 = S5 goes back by 3.41080 kmol, vapour fraction
        // 0.36398 (its law and the flash solved by nested bisection).
        {"vapour over liquid 2371", Outcome::TwoPhases, 0, 73.4323,
         {{0, -3513.842, 284.741, 272.8684, 0.1066062}, {1.096288, 3300.519, 1864.221, 44.79906, 0.06270765},
          {6.501123, -26944.835, -31060.648, 17.81149, 0.1145608}, {0, -4863.53, 318.772, 440.0904, 0.07781491},
          {3.48024, -14952.352, -19310.193, 16.40593, 0.06233792}},
         {{0, 3, 1}, {2, 0, 0}, {1, 0, 3}, {2, 2, 2}, {3, 0, 3}},
         {{-6, -7, -4, 9, 0}, {0, -1, -1, 0, 1}},
         {{0, 2.587462L, 2.513912L, 0.7457144L, 1.245289L},
          {-0.3512513L, 0, 2.076757L, 2.657896L, 2.628118L},
          {2.251588L, 2.512161L, 0, 2.125017L, 2.816645L},
          {-0.6781509L, 0.6575332L, 0.2952145L, 0, -0.6878289L},
          {-0.4284483L, 1.706586L, 0.11509L, 1.436049L, 0}},
         {0.362651L, 0.2812168L, 0.2918144L, 0.2161999L, 0.2735481L, 0.2850839L, 0.3363674L, 0.3814392L, 0.2584128L,
          0.3077683L}},
        // Two-phase passes started at the share of p between the one-phase passes' bubble and dew
        // pressures, where these mixtures lie far from their flash's vapour fraction: the steps,
        // whose Jacobian leaves out how the liquid's composition moves its activity coefficients,
        // found no descent from there. Their lowest G (element potentials, with the tangent plane
        // of each phase at or above them) lies at the vapour fractions 0.004884 (7163), 0.6117
        // (4261, traces S1, S2, S4 of 1e-23 to 1e-34 kmol) and 0.4329 (8202, whose reaction moves
        // the 1e-10 kmol read for the two absent species only).
        {"vapour over liquid 7163", Outcome::TwoPhases, 0, 127.869,
         {{5.776394, -24352.880, -31008.957, 12.94939, 0.06856126},
          {0.6858809, -26098.582, -23217.494, 344.6728, 0.02082371},
          {0.5073514, 21704.962, 23873.051, 270.0512, 0.05275703},
          {0, -28361.819, -23306.999, 729.6924, 0.02230196}},
         {{1, 1}, {0, 1}, {2, 3}, {2, 1}},
         {{-2, -1, 1, 0}, {-2, 1, 0, 1}},
         {{0, 0.09862974L, 0.3548349L, 2.007172L},
          {2.009026L, 0, 2.178784L, 2.445445L},
          {1.963625L, -0.5672258L, 0, 2.12729L},
          {0.7659628L, 2.58245L, 1.048454L, 0}},
         {0.4672198L, 0.3133188L, 0.4503322L, 0.3980714L, 0.3834441L, 0.3201328L}},
        {"vapour over liquid 4261", Outcome::TwoPhases, 0, 184.9775,
         {{0, 28284.875, 30438.030, 390.7564, 0.1124863}, {0, -5934.243, -12767.544, 17.5626, 0.1097244},
          {0.5272726, 21251.968, 16904.906, 41.34022, 0.09325222},
          {0.1084916, 10647.310, 14974.208, 834.5278, 0.08855166}, {0, -15717.275, -15410.990, 205.628, 0.0824014}},
         {{1, 2}, {0, 3}, {3, 1}, {3, 3}, {2, 1}},
         {{-9, 5, 3, 0, 0}, {-3, 1, 0, 1, 0}, {-2, 1, 0, 0, 1}},
         {{0, 2.566688L, 2.90495L, -0.5616164L, 1.243945L},
          {-0.1857446L, 0, -0.7060224L, 2.416055L, 2.532143L},
          {2.2126L, 1.487986L, 0, 1.233728L, -0.960276L},
          {0.7325824L, -0.7239646L, 0.4013967L, 0, -0.8779099L},
          {1.009731L, 0.5233644L, 2.983179L, 2.452991L, 0}},
         {0.3972675L, 0.3532328L, 0.4174897L, 0.2482323L, 0.4344369L, 0.4246383L, 0.4601498L, 0.3780143L, 0.2056996L,
          0.2414423L}},
        {"vapour over liquid 8202", Outcome::TwoPhases, 0, 50.0704,
         {{4.977258, -2502.288, -3642.720, 33.82732, 0.04854156}, {0, 1752.316, 5374.390, 174.2089, 0.05063264},
          {0, -1479.256, 5300.952, 523.4291, 0.1049178}, {8.558954, 770.206, -3696.584, 10.77761, 0.07562694}},
         {{0, 1, 1}, {2, 3, 1}, {0, 2, 1}, {3, 2, 0}},
         {{1, -3, 2, 2}},
         {{0, 1.441004L, -0.7393556L, 2.581076L},
          {1.291743L, 0, 0.3633185L, 0.4584588L},
          {-0.6254741L, 1.241258L, 0, 0.9375505L},
          {2.784319L, 1.543058L, 2.624707L, 0}},
         {0.2005201L, 0.4035162L, 0.3348198L, 0.3629298L, 0.236435L, 0.3148167L}},
        // Its two-phase state was found; the phase test after it iterated the liquid at the vapour
        // fraction 1 until the split sum changed by less than 1e-15, where it alternates between
        // two values 8.9e-15 apart, and took the pass limit for a split that cannot be had.
        {"vapour over liquid 6434", Outcome::TwoPhases, 0, 115.2892,
         {{3.606337, 2027.147, -4943.198, 10.47208, 0.09684295}, {0.1068719, 6630.718, 1493.561, 19.69618, 0.05238018},
          {0, -4042.705, -80.673, 456.2128, 0.1197517}, {2.640359, 1557.873, 7458.694, 890.8377, 0.06378756}},
         {{0, 2, 3}, {2, 3, 0}, {3, 1, 2}, {2, 1, 1}},
         {{1, -5, -16, 29}},
         {{0, -0.1372001L, 1.862875L, 2.964646L},
          {-0.7333559L, 0, -0.2059636L, 0.2451353L},
          {-0.9845746L, 2.252153L, 0, 1.634507L},
          {2.895004L, 1.039004L, -0.3685511L, 0}},
         {0.3538405L, 0.2700884L, 0.2763317L, 0.2508796L, 0.2648571L, 0.2935168L}},
    };
    for (const GridRun& g : runs) {
        eqsolv::testing::NrtlFormula f;
        const RunFile r = runFileOf(g, f);
        TempDir dir;
        dir.write("TO_DAL2.DAT", r.text());
        dir.write("VESTDA00.Z06", bank(r.comps));
        ASSERT_TRUE(runEqsolv(dir.path())) << g.name;
        judge(g, f, splitLines(dir.read("FROM_DL2.DAT")));
    }
}

} // namespace
} // namespace vestral::eqsolv::test
