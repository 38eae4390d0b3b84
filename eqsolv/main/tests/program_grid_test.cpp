// Seeded random grids through the built EQSOLV on run files with a project bank. Each result with
// status 0 is checked from the printed amounts, T and p alone: the element balances hold, every
// reaction meets ln K = sum_i nu_i ln(y_i p/p0) to 1e-6 plus what the seven printed digits allow
// (up to 5e-7 of each amount, and where T is free the shift of ln K within the digits of T), and a
// held pair is that of the start mixture (a volume to 1e-5, S, H or U to 1e-6 of itself).
// Families: ammonia synthesis and the methanol system with constant dfH and S by both methods and
// with T and V held; the same systems with ideal-gas cp lines with S and p, H and p, U and V, S and
// V held; six classic systems on the shipped master banks by both methods and with H and p held.
// Each family takes a fifth of VESTRAL_GRID_CASES runs (default 300, so 60: every run is a process).
//
// Standard data of the first two families at 298.15 K (NIST-JANAF / CODATA key values; CH3OH(g)
// from the NIST Chemistry WebBook), used as constant dfH and S: g_i/RT = (dfH_i - T S_i)/RT.

#include "harness.hpp"
#include "test_paths.hpp"

#include <common/constants.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>
#include <random>
#include <sstream>
#include <vector>

namespace {

using namespace vestral::eqsolv::test;
using vestral::kGasConstant;
using vestral::kReferenceTemperature;
using vestral::kStandardPressure;

struct SpeciesData {
    const char* name;
    double M, dfH, S; // kg/kmol, kJ/mol, J/(mol K)
};

struct System {
    std::vector<SpeciesData> sp;
    std::vector<std::vector<double>> nu;
    std::vector<std::vector<double>> atoms; // atoms[e][i]
};

const System& ammoniaSystem() {
    static const System s{{{"Stickstoff", 28.0134, 0.0, 191.61},
                           {"Wasserstoff", 2.01588, 0.0, 130.68},
                           {"Ammoniak", 17.0305, -45.94, 192.77}},
                          {{-1.0, -3.0, 2.0}},
                          {{2.0, 0.0, 1.0}, {0.0, 2.0, 3.0}}}; // N, H
    return s;
}

// CO + 2 H2 = CH3OH, CO2 + H2 = CO + H2O.
const System& methanolSystem() {
    static const System s{{{"Kohlenmonoxid", 28.0101, -110.53, 197.66},
                           {"Wasserstoff", 2.01588, 0.0, 130.68},
                           {"Methanol", 32.0419, -201.0, 239.9},
                           {"Kohlendioxid", 44.0095, -393.51, 213.79},
                           {"Wasser", 18.0153, -241.83, 188.84}},
                          {{-1.0, -2.0, 1.0, 0.0, 0.0}, {1.0, -1.0, 0.0, -1.0, 1.0}},
                          {{1.0, 0.0, 1.0, 1.0, 0.0}, {0.0, 2.0, 4.0, 0.0, 2.0}, {1.0, 0.0, 1.0, 2.0, 1.0}}}; // C, H, O
    return s;
}

double gRT(const SpeciesData& d, double T) { return (d.dfH * 1000.0 - T * d.S) / (kGasConstant * T); }

struct Case {
    const System* sys = nullptr;
    RunFile run;
    std::vector<double> n0;
};

// A start without any amount above 1e-3 kmol gets 1 kmol of its first substance; the run takes
// the system's reactions.
template <class C>
void finishStart(C& c) {
    bool any = false;
    for (double n : c.n0) any = any || n > 1e-3;
    if (!any) c.run.comps[0].n0 = c.n0[0] = 1.0;
    c.run.nu = c.sys->nu;
}

Case makeCase(std::mt19937_64& rng, int method, int held) {
    auto unit = [&] { return std::uniform_real_distribution<double>(0.0, 1.0)(rng); };
    Case c;
    c.sys = unit() < 0.5 ? &ammoniaSystem() : &methanolSystem();
    RunFile& r = c.run;
    // T and p as the run file carries them (seven digits), so that the standard values agree.
    r.T = num(vestral::formatE(400.0 + 1000.0 * unit(), 13, 7));
    r.P = num(vestral::formatE(std::pow(10.0, 1.0 + 3.5 * unit()), 13, 7));
    r.I_BER_METH = method;
    r.ISO_TPVS = held;
    const double RT = kGasConstant * r.T, lnP = std::log(r.P / kStandardPressure);
    for (const SpeciesData& d : c.sys->sp) {
        const double x = unit();
        const double drawn = x < 0.3 ? 0.0 : x < 0.4 ? std::pow(10.0, -8.0 + 5.0 * unit()) : 0.05 + 2.0 * unit();
        const double n0 = num(vestral::formatE(drawn, 13, 7)); // as the run file carries it
        Component comp;
        comp.nameD = d.name;
        comp.molarMass = d.M;
        comp.gfIg = 0.0;
        comp.hfIg = d.dfH * 1000.0;
        comp.g0 = gRT(d, r.T) * RT + RT * lnP;
        comp.h0 = d.dfH * 1000.0;
        comp.n0 = n0;
        r.comps.push_back(comp);
        c.n0.push_back(n0);
    }
    finishStart(c);
    return c;
}

// The printed end state of a result file: T, p and the amounts with their total.
struct PrintedState {
    double T = 0.0, P = 0.0, nT = 0.0;
    std::vector<double> n;
    std::string error;
};

std::vector<std::vector<double>> extentCorners(const std::vector<std::vector<double>>& nu, const std::vector<double>& n0);

// Species i is absent from every state the start reaches: at no corner of the region of extents
// that leave every amount >= 0 does it rise above 0 (the region is the hull of its corners).
bool absent(const std::vector<std::vector<double>>& nu, const std::vector<double>& n0, std::size_t i) {
    double most = n0[i], scale = 0.0;
    for (double x : n0) scale = std::max(scale, x);
    for (const auto& xi : extentCorners(nu, n0)) {
        double n = n0[i];
        for (std::size_t j = 0; j < nu.size(); ++j) n += nu[j][i] * xi[j];
        most = std::max(most, n);
    }
    return most <= 1e-15 * scale;
}

// Reaction j moves an absent species: it cannot run, and has no law to meet.
bool movesAbsent(const std::vector<std::vector<double>>& nu, const std::vector<double>& n0, std::size_t j) {
    for (std::size_t i = 0; i < n0.size(); ++i)
        if (nu[j][i] != 0.0 && absent(nu, n0, i)) return true;
    return false;
}

// The printed amounts, an absent species at 0 and every other one above it.
PrintedState readPrinted(const std::vector<std::string>& lines, const std::vector<std::vector<double>>& nu,
                         const std::vector<double>& n0) {
    const std::size_t R = nu.size();
    PrintedState st;
    const std::size_t N = n0.size();
    if (lines.size() < 9 + R + N) {
        st.error = "short result file";
        return st;
    }
    st.T = num(lines[3]);
    st.P = num(lines[4]);
    for (std::size_t i = 0; i < N; ++i) {
        st.n.push_back(num(lines[9 + R + i]));
        st.nT += st.n.back();
        if (absent(nu, n0, i) ? st.n.back() != 0.0 : !(st.n.back() > 0.0))
            st.error = "amount " + std::to_string(i + 1) + " " + lines[9 + R + i] + (absent(nu, n0, i) ? " of an absent species" : "");
    }
    return st;
}

// Element balances; each printed amount (0.dddddddE+xx) carries up to 5e-7 of itself.
std::string balanceError(const std::vector<std::vector<double>>& atoms, const std::vector<double>& n0,
                         const std::vector<double>& n) {
    for (const auto& a : atoms) {
        double before = 0.0, after = 0.0;
        for (std::size_t i = 0; i < n.size(); ++i) {
            before += a[i] * n0[i];
            after += a[i] * n[i];
        }
        if (!(std::fabs(after - before) <= 5e-7 * after + 1e-12)) {
            std::ostringstream o;
            o << "element balance off by " << after - before << " of " << before;
            return o.str();
        }
    }
    return {};
}

// The printed end state of a case's result file, with its element balances checked.
template <class C>
std::string printedAndBalanced(const C& c, const std::vector<std::string>& lines, PrintedState& st) {
    st = readPrinted(lines, c.sys->nu, c.n0);
    if (!st.error.empty()) return st.error;
    return balanceError(c.sys->atoms, c.n0, st.n);
}

std::string checkResult(const Case& c, const std::vector<std::string>& lines) {
    const std::size_t N = c.sys->sp.size(), R = c.sys->nu.size();
    PrintedState st;
    if (std::string why = printedAndBalanced(c, lines, st); !why.empty()) return why;
    const double T = st.T, P = st.P, nT = st.nT;
    const std::vector<double>& n = st.n;
    // Mass-action law to 1e-6; each printed amount, and so their total, carries up to 5e-7 of itself.
    for (std::size_t j = 0; j < R; ++j) {
        if (movesAbsent(c.sys->nu, c.n0, j)) continue;
        double f = 0.0, printed = 0.0, dnu = 0.0;
        for (std::size_t i = 0; i < N; ++i) {
            const double nu = c.sys->nu[j][i];
            if (nu == 0.0) continue;
            f += nu * (gRT(c.sys->sp[i], T) + std::log(n[i] / nT));
            printed += std::fabs(nu) * 5e-7;
            dnu += nu;
        }
        f += dnu * std::log(P / kStandardPressure);
        if (!(std::fabs(f) <= 1e-6 + printed + std::fabs(dnu) * 5e-7)) {
            std::ostringstream o;
            o << "reaction " << j + 1 << " misses the law by " << f;
            return o.str();
        }
    }
    // T and V held: the ideal-gas volume of the start mixture at the run file's T and p.
    if (c.run.ISO_TPVS == -2) {
        double n0T = 0.0;
        for (double x : c.n0) n0T += x;
        if (!(std::fabs(T - c.run.T) <= 1e-6 * T)) return "T moved";
        const double dV = (nT / P) / (n0T / c.run.P) - 1.0;
        // The variation holds a volume to 1e-5 of itself.
        if (!(std::fabs(dV) <= 1e-5)) {
            std::ostringstream o;
            o << "volume off by " << dV << " of itself";
            return o.str();
        }
    }
    return {};
}

int gridCases() {
    const char* e = std::getenv("VESTRAL_GRID_CASES");
    return e != nullptr && std::atoi(e) > 0 ? std::atoi(e) / 5 : 60;
}

// Corners of the region of extents that leave every amount >= 0 (one or two reactions).
std::vector<std::vector<double>> extentCorners(const std::vector<std::vector<double>>& nu, const std::vector<double>& n0) {
    const std::size_t N = n0.size(), R = nu.size();
    std::vector<std::vector<double>> corners;
    auto feasible = [&](const std::vector<double>& xi) {
        for (std::size_t i = 0; i < N; ++i) {
            double n = n0[i];
            for (std::size_t j = 0; j < R; ++j) n += nu[j][i] * xi[j];
            if (n < -1e-12) return false;
        }
        return true;
    };
    for (std::size_t a = 0; a < N; ++a) {
        if (R == 1) {
            if (nu[0][a] != 0.0 && feasible({-n0[a] / nu[0][a]})) corners.push_back({-n0[a] / nu[0][a]});
            continue;
        }
        for (std::size_t b = a + 1; b < N; ++b) {
            // n_a = 0 and n_b = 0.
            const double d = nu[0][a] * nu[1][b] - nu[1][a] * nu[0][b];
            if (std::fabs(d) < 1e-12) continue;
            const std::vector<double> xi{(-n0[a] * nu[1][b] + n0[b] * nu[1][a]) / d,
                                         (-n0[b] * nu[0][a] + n0[a] * nu[0][b]) / d};
            if (feasible(xi)) corners.push_back(xi);
        }
    }
    return corners;
}

// Largest amount each species can reach under the balances; the smallest of these is below
// 1e-9 kmol where the start leaves a species no room but a trace (an element or a partner missing).
double leastReachable(const std::vector<std::vector<double>>& nu, const std::vector<double>& n0) {
    double least = 1e300;
    const auto corners = extentCorners(nu, n0);
    for (std::size_t i = 0; i < n0.size(); ++i) {
        double most = 0.0;
        for (const auto& xi : corners) {
            double n = n0[i];
            for (std::size_t j = 0; j < nu.size(); ++j) n += nu[j][i] * xi[j];
            most = std::max(most, n);
        }
        least = std::min(least, most);
    }
    return least;
}

// The test's own equilibrium of an ideal-gas case, to tell why a run failed: G is minimised over
// the extents by bisection on its slopes (nested for two reactions; A in place of G where the
// volume is held), and a held pair with T free by bisection on T, since H, S and U of the
// equilibrium rise with T.
struct OwnModel {
    std::vector<std::vector<double>> nu;
    std::vector<double> n0;
    std::function<double(std::size_t, double)> gRT, h, s; // g/RT at p0, kJ/kmol, kJ/(kmol K)
};

std::vector<double> amountsAt(const OwnModel& m, const std::vector<double>& xi) {
    std::vector<double> n = m.n0;
    for (std::size_t j = 0; j < m.nu.size(); ++j)
        for (std::size_t i = 0; i < n.size(); ++i) n[i] += m.nu[j][i] * xi[j];
    return n;
}

// Slope of G (at T and p) or of A (at T and V, when V > 0) along reaction j.
double slopeOfG(const OwnModel& m, const std::vector<double>& xi, std::size_t j, double T, double P, double V) {
    const auto n = amountsAt(m, xi);
    double nT = 0.0, f = 0.0;
    for (double x : n) nT += x;
    // Partial pressure of i over p0.
    const double scale = V > 0.0 ? kGasConstant * T / (V * kStandardPressure) : P / (nT * kStandardPressure);
    for (std::size_t i = 0; i < n.size(); ++i)
        if (m.nu[j][i] != 0.0) f += m.nu[j][i] * (m.gRT(i, T) + std::log(std::max(n[i], 1e-300) * scale));
    return f;
}

// Extent range of reaction j where every amount stays positive, the other extents given.
std::pair<double, double> extentRange(const OwnModel& m, std::vector<double> xi, std::size_t j) {
    double lo = -1e300, hi = 1e300;
    xi[j] = 0.0;
    const auto n = amountsAt(m, xi);
    for (std::size_t i = 0; i < n.size(); ++i) {
        const double nu = m.nu[j][i];
        if (nu > 0.0) lo = std::max(lo, -n[i] / nu);
        if (nu < 0.0) hi = std::min(hi, n[i] / -nu);
    }
    return {lo, hi};
}

// Extent j where `slope` (rising with it) changes sign.
void bisectExtent(std::vector<double>& xi, std::size_t j, double lo, double hi, const std::function<double()>& slope) {
    for (int k = 0; k < 64 && lo < hi; ++k) {
        xi[j] = 0.5 * (lo + hi);
        (slope() > 0.0 ? hi : lo) = xi[j];
    }
    xi[j] = 0.5 * (lo + hi);
}

std::vector<double> ownEquilibrium(const OwnModel& m, double T, double P, double V = 0.0) {
    std::vector<double> xi(m.nu.size(), 0.0);
    if (m.nu.size() == 1) {
        const auto [lo, hi] = extentRange(m, xi, 0);
        bisectExtent(xi, 0, lo, hi, [&] { return slopeOfG(m, xi, 0, T, P, V); });
        return amountsAt(m, xi);
    }
    double lo = 1e300, hi = -1e300;
    for (const auto& c : extentCorners(m.nu, m.n0)) {
        lo = std::min(lo, c[0]);
        hi = std::max(hi, c[0]);
    }
    auto inner = [&] {
        const auto [l2, h2] = extentRange(m, xi, 1);
        bisectExtent(xi, 1, l2, h2, [&] { return slopeOfG(m, xi, 1, T, P, V); });
        return slopeOfG(m, xi, 0, T, P, V);
    };
    bisectExtent(xi, 0, lo, hi, inner);
    inner();
    return amountsAt(m, xi);
}

struct OwnState {
    double H, S, U, V;
};

OwnState ownState(const OwnModel& m, const std::vector<double>& n, double T, double P) {
    OwnState st{0.0, 0.0, 0.0, 0.0};
    double nT = 0.0;
    for (double x : n) nT += x;
    for (std::size_t i = 0; i < n.size(); ++i) {
        st.H += n[i] * m.h(i, T);
        st.S += n[i] * (m.s(i, T) - kGasConstant * std::log(std::max(n[i], 1e-300) / nT * P / kStandardPressure));
    }
    st.U = st.H - nT * kGasConstant * T;
    st.V = nT * kGasConstant * T / P;
    return st;
}

// Equilibrium amounts of the held pair `pair` from the start amounts at T0, p0.
std::vector<double> ownHeldEquilibrium(const OwnModel& m, int pair, double T0, double P0) {
    const OwnState start = ownState(m, m.n0, T0, P0);
    auto atVolume = [&](double T, double& P) {
        const std::vector<double> n = ownEquilibrium(m, T, 0.0, start.V);
        double nT = 0.0;
        for (double x : n) nT += x;
        P = nT * kGasConstant * T / start.V;
        return n;
    };
    double P = P0;
    if (pair == 1) return ownEquilibrium(m, T0, P0);
    if (pair == 2) return atVolume(T0, P);
    double lo = 0.3 * T0, hi = 4.0 * T0;
    std::vector<double> n;
    for (int k = 0; k < 40; ++k) {
        const double T = 0.5 * (lo + hi);
        P = P0;
        n = pair == 4 || pair == 6 ? atVolume(T, P) : ownEquilibrium(m, T, P);
        const OwnState e = ownState(m, n, T, P);
        const double d = pair == 5 ? e.H - start.H : pair == 6 ? e.U - start.U : e.S - start.S;
        (d > 0.0 ? hi : lo) = T;
    }
    return n;
}

// Why a run failed: 1 its start leaves a species room for a trace only, 2 its equilibrium holds a
// species below the solver's floor of 1e-11 kmol, 3 its equilibrium has every species above it.
int failureKind(const OwnModel& m, int pair, double T0, double P0) {
    if (leastReachable(m.nu, m.n0) < 1e-9) return 1;
    const auto n = ownHeldEquilibrium(m, pair, T0, P0);
    return *std::min_element(n.begin(), n.end()) < 1e-11 ? 2 : 3;
}

// One loop for every family: `make` draws a case, EQSOLV runs on its files, status 0 results
// (and those of note 216) are checked, failures are sorted by failureKind.
struct Counts {
    int runs = 0, accepted = 0, misses = 0, failures = 0;
    std::array<int, 4> kind{};
    int newtonMissed = 0; // failures of the Newton method where the equilibrium lies above the floor
    int newtonFinished = 0; // status 0 results whose report says the Newton method finished the run
    std::vector<int> failedRuns;
};

const char* const kNewtonFinished = "Gradientenverfahren ohne Konvergenz, Lauf mit dem Newton-Verfahren beendet";

// No status 0 result misses a check, and every run ends with its equilibrium: one that lies above
// the floor, one that holds a species below it, or one whose start leaves a species room for a
// trace only.
void expectSound(const Counts& k) {
    EXPECT_EQ(k.misses, 0);
    EXPECT_EQ(k.newtonMissed, 0);
    EXPECT_EQ(k.failures, 0) << k.kind[1] << " starts with room for a trace only, " << k.kind[2]
                             << " with a species below the floor";
}

template <class Make>
Counts runGrid(std::uint64_t seed, const char* name, Make make, int cases = gridCases()) {
    std::mt19937_64 rng(seed);
    Counts k;
    for (int run = 0; run < cases; ++run) {
        const auto c = make(rng, run);
        TempDir dir;
        dir.write("TO_DAL2.DAT", c.run.text());
        dir.write("VESTDA00.Z06", bankOf(c));
        ++k.runs;
        if (!runEqsolv(dir.path())) {
            ADD_FAILURE() << name << " run " << run << ": EQSOLV did not end normally";
            continue;
        }
        const auto lines = splitLines(dir.read("FROM_DL2.DAT"));
        // The note of an end state outside the heat-capacity data is a result like status 0.
        if (lines.empty() || (lines[0] != "   0" && lines[0] != " 216")) {
            ++k.failures;
            k.failedRuns.push_back(run);
            const int kind = failureKind(ownModel(c), -c.run.ISO_TPVS, c.run.T, c.run.P);
            ++k.kind[static_cast<std::size_t>(kind)];
            if (kind == 3 && c.run.I_BER_METH == 1) ++k.newtonMissed;
            if (kind == 3)
                std::cout << name << " run " << run << ": status " << lines[0] << " (method " << c.run.I_BER_METH
                          << ") where every amount of the equilibrium lies above the floor\n";
            continue;
        }
        ++k.accepted;
        k.newtonFinished += static_cast<int>(std::count(lines.begin(), lines.end(), kNewtonFinished));
        if (const std::string why = checkResult(c, lines); !why.empty())
            if (++k.misses <= 3) ADD_FAILURE() << name << " run " << run << " (T " << c.run.T << ", p " << c.run.P << "): " << why;
    }
    std::cout << name << ": " << k.runs << " runs, " << k.accepted << " status 0, " << k.misses << " misses, "
              << k.failures << " failures (" << k.kind[1] << " starts with room for a trace only, " << k.kind[2]
              << " equilibria with a species below 1e-11 kmol, " << k.kind[3] << " others; "
              << k.newtonFinished << " finished by Newton)\n";
    return k;
}

OwnModel ownModel(const Case& c) {
    OwnModel m{c.sys->nu, c.n0, {}, {}, {}};
    const auto* sp = &c.sys->sp;
    m.gRT = [sp](std::size_t i, double T) { return gRT((*sp)[i], T); };
    m.h = [sp](std::size_t i, double) { return (*sp)[i].dfH * 1000.0; };
    m.s = [sp](std::size_t i, double) { return (*sp)[i].S; };
    return m;
}

std::string bankOf(const Case& c) { return bank(c.run.comps); }

Counts runFamily(std::uint64_t seed, int held, const char* name) {
    return runGrid(seed, name, [held](std::mt19937_64& rng, int run) {
        return makeCase(rng, held == -1 && run % 2 == 1 ? 2 : 1, held);
    });
}

// Families on banks that carry formation values and an ideal-gas cp polynomial
// cp = C0 + C1 T + .. + C4 T^4 (kJ/(kmol K)); the run file holds the values at the start T that
// follow from them, as the front end computes them, so that a solver that moves T sees the same
// substances. The test computes every value from the stored (single-precision) numbers by hand:
//   h = Hf + sum_k Ck (T^(k+1) - T0^(k+1))/(k+1),
//   s = (Hf - Gf)/T0 + C0 ln(T/T0) + sum_(k>=1) Ck (T^k - T0^k)/k   (T0 = 298.15 K),
// the entropy on the basis of the formation values: the element terms cancel in every balanced
// reaction and in every closed system.
struct Substance {
    std::string nameD;
    std::int16_t number = 0;
    std::array<float, 141> rec{}; // the bank record's values REC(1..141)
    double REC(int k) const { return rec[static_cast<std::size_t>(k - 1)]; }
    double cp(double T) const {
        double v = 0.0;
        for (int k = 4; k >= 0; --k) v = v * T + REC(62 + k);
        return v;
    }
    double h(double T) const {
        const double T0 = kReferenceTemperature;
        double v = REC(86);
        for (int k = 0; k <= 4; ++k) v += REC(62 + k) / (k + 1) * (std::pow(T, k + 1) - std::pow(T0, k + 1));
        return v;
    }
    double s(double T) const {
        const double T0 = kReferenceTemperature;
        double v = (REC(86) - REC(88)) / T0 + REC(62) * std::log(T / T0);
        for (int k = 1; k <= 4; ++k) v += REC(62 + k) / k * (std::pow(T, k) - std::pow(T0, k));
        return v;
    }
    double gRT(double T) const { return (h(T) - T * s(T)) / (kGasConstant * T); }
};

struct GridSystem {
    std::string name;
    std::vector<Substance> sp;
    std::vector<std::vector<double>> nu;
    std::vector<std::vector<double>> atoms; // atoms[e][i]
    double Tmin, Tmax;                      // range of the start T
    std::string bank;                       // VESTDA00.Z06
};

// The project bank of a system: each record's values unchanged under its number.
std::string projectBank(const std::vector<Substance>& sp) {
    std::string bytes = bankRecord("", static_cast<std::int16_t>(sp.size()), {});
    for (const Substance& r : sp) {
        std::vector<std::pair<int, float>> rec;
        for (int k = 1; k <= 141; ++k) rec.emplace_back(k, r.rec[static_cast<std::size_t>(k - 1)]);
        bytes += bankRecord(r.nameD, r.number, rec);
    }
    return bytes;
}

// A substance given by hand: formation values at 298.15 K and 101.325 kPa (kJ/mol) and
// cp = a + b T (J/(mol K)); a zero formation value is stored as the bank's present zero 1E-37.
Substance byHand(const char* name, std::int16_t number, double M, double hf, double gf, double a, double b) {
    Substance s;
    s.nameD = name;
    s.number = number;
    s.rec.fill(1e-37f);
    auto set = [&](int k, double v) { s.rec[static_cast<std::size_t>(k - 1)] = v == 0.0 ? 1e-37f : static_cast<float>(v); };
    set(1, M);
    for (int k : {85, 86}) set(k, hf * 1000.0);
    for (int k : {87, 88}) set(k, gf * 1000.0);
    set(62, a);
    set(63, b);
    for (int k : {64, 65, 66}) s.rec[static_cast<std::size_t>(k - 1)] = 0.0f;
    return s;
}

// Entry `entry` of a shipped master bank (950-byte records, REC(k) as float32 at byte
// 386 + 4 (k - 1), the German name at byte 183).
Substance shipped(const std::string& file, int entry) {
    std::ifstream f(vestral::test::sourcePath("data/") + file, std::ios::binary);
    std::string r(950, '\0');
    f.seekg(static_cast<std::streamoff>(entry) * 950);
    f.read(r.data(), 950);
    Substance out;
    if (!f) {
        ADD_FAILURE() << file << " entry " << entry << " not read";
        return out;
    }
    out.nameD = r.substr(183, 50);
    out.number = static_cast<std::int16_t>(static_cast<unsigned char>(r[384]) | (static_cast<unsigned char>(r[385]) << 8));
    std::memcpy(out.rec.data(), r.data() + 386, 564);
    return out;
}

GridSystem withBank(GridSystem s) {
    s.bank = projectBank(s.sp);
    return s;
}

// The held-pair systems: formation values of NIST-JANAF / CODATA key values (CH3OH(g) from the
// NIST Chemistry WebBook); a and b are rounded straight lines through NIST-JANAF cp of the ideal
// gas between 300 and 1000 K.
const std::vector<GridSystem>& byHandSystems() {
    static const std::vector<GridSystem> all{
        withBank({"ammonia",
                  {byHand("Stickstoff", 1, 28.0134, 0.0, 0.0, 27.0, 0.0059),
                   byHand("Wasserstoff", 2, 2.01588, 0.0, 0.0, 27.3, 0.0033),
                   byHand("Ammoniak", 3, 17.0305, -45.94, -16.367, 25.9, 0.033)},
                  {{-1.0, -3.0, 2.0}},
                  {{2.0, 0.0, 1.0}, {0.0, 2.0, 3.0}},
                  400.0, 1000.0, {}}),
        withBank({"methanol",
                  {byHand("Kohlenmonoxid", 1, 28.0101, -110.53, -137.163, 27.1, 0.0065),
                   byHand("Wasserstoff", 2, 2.01588, 0.0, 0.0, 27.3, 0.0033),
                   byHand("Methanol", 3, 32.0419, -201.0, -162.3, 21.0, 0.070),
                   byHand("Kohlendioxid", 4, 44.0095, -393.51, -394.389, 32.2, 0.022),
                   byHand("Wasser", 5, 18.0153, -241.83, -228.582, 30.0, 0.0107)},
                  {{-1.0, -2.0, 1.0, 0.0, 0.0}, {1.0, -1.0, 0.0, -1.0, 1.0}},
                  {{1.0, 0.0, 1.0, 1.0, 0.0}, {0.0, 2.0, 4.0, 0.0, 2.0}, {1.0, 0.0, 1.0, 2.0, 1.0}},
                  400.0, 1000.0, {}}),
    };
    return all;
}

// Classic systems on the shipped master banks (bank entries; polynomial cp valid to 1000 K).
const std::vector<GridSystem>& shippedSystems() {
    auto from = [](const char* file, std::initializer_list<int> entries) {
        std::vector<Substance> v;
        for (int e : entries) v.push_back(shipped(file, e));
        return v;
    };
    static const std::vector<GridSystem> all{
        withBank({"water-gas shift", from("BEISPIEL.Z07", {5, 7, 6, 1}), {{-1.0, -1.0, 1.0, 1.0}},
                  {{1.0, 0.0, 1.0, 0.0}, {0.0, 2.0, 0.0, 2.0}, {1.0, 1.0, 2.0, 0.0}}, 350.0, 1000.0, {}}),
        withBank({"methanol", from("BEISPIEL.Z07", {5, 1, 26, 6, 7}),
                  {{-1.0, -2.0, 1.0, 0.0, 0.0}, {1.0, -1.0, 0.0, -1.0, 1.0}},
                  {{1.0, 0.0, 1.0, 1.0, 0.0}, {0.0, 2.0, 4.0, 0.0, 2.0}, {1.0, 0.0, 1.0, 2.0, 1.0}}, 350.0, 1000.0, {}}),
        withBank({"ammonia", from("BEISPIEL.Z07", {2, 1, 8}), {{-1.0, -3.0, 2.0}}, {{2.0, 0.0, 1.0}, {0.0, 2.0, 3.0}},
                  350.0, 1000.0, {}}),
        withBank({"steam reforming", from("BEISPIEL.Z07", {9, 7, 5, 1, 6}),
                  {{-1.0, -1.0, 1.0, 3.0, 0.0}, {0.0, -1.0, -1.0, 1.0, 1.0}},
                  {{1.0, 0.0, 1.0, 0.0, 1.0}, {4.0, 2.0, 0.0, 2.0, 0.0}, {0.0, 1.0, 1.0, 0.0, 2.0}}, 350.0, 1000.0, {}}),
        withBank({"N2O4 = 2 NO2", from("BEISPIEL.Z07", {38, 37}), {{-1.0, 2.0}}, {{2.0, 1.0}, {4.0, 2.0}}, 350.0,
                  1000.0, {}}),
        withBank({"SO2 oxidation", from("STOFFBANK.Z07", {23, 22, 24}), {{-2.0, -1.0, 2.0}},
                  {{1.0, 0.0, 1.0}, {2.0, 2.0, 3.0}}, 350.0, 1000.0, {}}),
    };
    return all;
}

struct GridCase {
    const GridSystem* sys = nullptr;
    RunFile run;
    std::vector<double> n0;
};

std::string bankOf(const GridCase& c) { return c.sys->bank; }

OwnModel ownModel(const GridCase& c) {
    OwnModel m{c.sys->nu, c.n0, {}, {}, {}};
    const auto* sp = &c.sys->sp;
    m.gRT = [sp](std::size_t i, double T) { return (*sp)[i].gRT(T); };
    m.h = [sp](std::size_t i, double T) { return (*sp)[i].h(T); };
    m.s = [sp](std::size_t i, double T) { return (*sp)[i].s(T); };
    return m;
}

GridCase makeGridCase(std::mt19937_64& rng, const std::vector<GridSystem>& systems, int held, int method) {
    auto unit = [&] { return std::uniform_real_distribution<double>(0.0, 1.0)(rng); };
    GridCase c;
    c.sys = &systems[std::min(systems.size() - 1, static_cast<std::size_t>(unit() * static_cast<double>(systems.size())))];
    RunFile& r = c.run;
    r.T = num(vestral::formatE(c.sys->Tmin + (c.sys->Tmax - c.sys->Tmin) * unit(), 13, 7));
    r.P = num(vestral::formatE(std::pow(10.0, 1.0 + 3.5 * unit()), 13, 7));
    r.ISO_TPVS = held;
    r.I_BER_METH = method;
    r.I_ULICH = 0;
    const double RT = kGasConstant * r.T, lnP = std::log(r.P / kStandardPressure);
    for (const Substance& d : c.sys->sp) {
        const double x = unit();
        const double drawn = x < 0.3 ? 0.0 : x < 0.4 ? std::pow(10.0, -8.0 + 5.0 * unit()) : 0.05 + 2.0 * unit();
        const double n0 = num(vestral::formatE(drawn, 13, 7));
        Component comp;
        comp.nameD = d.nameD;
        comp.molarMass = d.REC(1);
        comp.g0 = d.gRT(r.T) * RT + RT * lnP;
        comp.h0 = d.h(r.T);
        comp.cp0 = d.cp(r.T);
        comp.n0 = n0;
        r.comps.push_back(comp);
        c.n0.push_back(n0);
    }
    finishStart(c);
    return c;
}

// The true T of a result lies within the seven printed digits of its T: each condition
// |a + b dT| <= tol narrows the window of dT, and a result passes when some dT meets them all.
struct TWindow {
    double lo, hi;
    std::string failed;
    void require(const std::string& what, double a, double b, double tol) {
        if (!failed.empty()) return;
        double l = -1e300, h = 1e300;
        if (b != 0.0) {
            l = std::min((-tol - a) / b, (tol - a) / b);
            h = std::max((-tol - a) / b, (tol - a) / b);
        } else if (!(std::fabs(a) <= tol)) {
            l = 1.0, h = -1.0;
        }
        lo = std::max(lo, l);
        hi = std::min(hi, h);
        if (!(lo <= hi)) {
            std::ostringstream o;
            o << what << " off by " << a << " (allowed " << tol << ")";
            failed = o.str();
        }
    }
};

// H, S, U, V of the ideal-gas mixture at T and p (kJ, kJ/K, m3), their slopes in T, and the
// error that seven printed digits of each amount and of p allow.
struct MixtureState {
    double H = 0.0, S = 0.0, U = 0.0, V = 0.0;
    double dH_dT = 0.0, dS_dT = 0.0, dU_dT = 0.0, dV_dT = 0.0;
    double eH = 0.0, eS = 0.0, eU = 0.0, eV = 0.0;
};

MixtureState mixtureState(const GridSystem& sys, const std::vector<double>& n, double T, double P) {
    MixtureState m;
    double nT = 0.0, cpT = 0.0;
    for (double x : n) nT += x;
    for (std::size_t i = 0; i < n.size(); ++i) {
        const Substance& d = sys.sp[i];
        if (n[i] == 0.0) continue;
        const double sBar = d.s(T) - kGasConstant * std::log(n[i] / nT * P / kStandardPressure);
        m.H += n[i] * d.h(T);
        m.S += n[i] * sBar;
        m.eH += 5e-7 * n[i] * std::fabs(d.h(T));
        m.eS += 5e-7 * n[i] * std::fabs(sBar);
        cpT += n[i] * d.cp(T);
    }
    const double nR = nT * kGasConstant;
    m.U = m.H - nR * T;
    m.V = nR * T / P;
    m.dH_dT = cpT;
    m.dS_dT = cpT / T;
    m.dU_dT = cpT - nR;
    m.dV_dT = nR / P;
    m.eS += nR * 5e-7;
    m.eU = m.eH + 5e-7 * nR * T;
    m.eV = 1e-6 * m.V;
    return m;
}

// Balances; the law; T fixed or the held pair against the start state, whose S, H or U the
// solver meets to 1e-6 and whose volume to 1e-5 of itself.
std::string checkResult(const GridCase& c, const std::vector<std::string>& lines) {
    const std::size_t N = c.sys->sp.size(), R = c.sys->nu.size();
    PrintedState st;
    if (std::string why = printedAndBalanced(c, lines, st); !why.empty()) return why;
    const double T = st.T, P = st.P, nT = st.nT;
    const std::vector<double>& n = st.n;
    const int pair = -c.run.ISO_TPVS;
    const bool tHeld = pair <= 2, pHeld = pair == 1 || pair == 3 || pair == 5;
    if (tHeld && !(std::fabs(T - c.run.T) <= 5e-7 * T)) return "T moved";
    if (pHeld && !(std::fabs(P - c.run.P) <= 5e-7 * P)) return "p moved";
    TWindow w{tHeld ? 0.0 : -5e-7 * T, tHeld ? 0.0 : 5e-7 * T, {}};
    // The law: ln K(T) = -sum_i nu_i g_i/RT, its slope sum_i nu_i h_i/(R T^2), for every reaction:
    // each species, however small its amount, is held to its own law.
    for (std::size_t j = 0; j < R; ++j) {
        if (movesAbsent(c.sys->nu, c.n0, j)) continue;
        double f = 0.0, slope = 0.0, printed = 0.0, dnu = 0.0;
        for (std::size_t i = 0; i < N; ++i) {
            const double nu = c.sys->nu[j][i];
            if (nu == 0.0) continue;
            const Substance& d = c.sys->sp[i];
            f += nu * (d.gRT(T) + std::log(n[i] / nT));
            slope -= nu * d.h(T) / (kGasConstant * T * T);
            printed += std::fabs(nu) * 5e-7;
            dnu += nu;
        }
        f += dnu * std::log(P / kStandardPressure);
        const double tol = 1e-6 + printed + std::fabs(dnu) * 5e-7;
        w.require(c.sys->name + ": reaction " + std::to_string(j + 1) + " misses the law", f, slope, tol);
    }
    if (!tHeld) {
        const MixtureState a = mixtureState(*c.sys, c.n0, c.run.T, c.run.P);
        const MixtureState e = mixtureState(*c.sys, n, T, P);
        if (pair == 5) w.require("H", e.H - a.H, e.dH_dT, 1e-6 * std::fabs(a.H) + e.eH);
        if (pair == 3 || pair == 4) w.require("S", e.S - a.S, e.dS_dT, 1e-6 * std::fabs(a.S) + e.eS);
        if (pair == 6) w.require("U", e.U - a.U, e.dU_dT, 1e-6 * std::fabs(a.U) + e.eU);
        if (pair == 4 || pair == 6) w.require("V", e.V - a.V, e.dV_dT, 1e-5 * a.V + e.eV);
    }
    return w.failed;
}

Counts runGridFamily(std::uint64_t seed, const std::vector<GridSystem>& systems, int held, const char* name) {
    return runGrid(seed, name, [&systems, held](std::mt19937_64& rng, int run) {
        return makeGridCase(rng, systems, held, held == -1 && run % 2 == 1 ? 2 : 1);
    });
}

// The gradient method on the shipped-bank systems with two reactions (and the water-gas shift
// beside them): where its descent stalls, Newton finishes from the amounts it reached, so every
// run ends with status 0 and a result that passes the checks, a species below the floor included.
TEST(ProgramGrid, GradientMethodTwoReactionSystems) {
    static const std::vector<GridSystem> systems{shippedSystems()[0], shippedSystems()[1], shippedSystems()[3]};
    const int cases = 2 * gridCases();
    const Counts k = runGrid(
        4614, "gradient method, two reactions",
        [&](std::mt19937_64& rng, int) { return makeGridCase(rng, systems, -1, 2); }, cases);
    EXPECT_EQ(k.runs, cases);
    expectSound(k);
    EXPECT_EQ(k.accepted, k.runs);
    // The descent alone ends short in about a third of these runs; the report says who finished.
    EXPECT_GE(k.newtonFinished, k.runs / 5);
    EXPECT_LT(k.newtonFinished, k.accepted);
}

TEST(ProgramGrid, BankBothMethods) { expectSound(runFamily(4606, -1, "bank, both methods")); }
TEST(ProgramGrid, ShippedBanksBothMethods) {
    expectSound(runGridFamily(4612, shippedSystems(), -1, "shipped banks, both methods"));
}
TEST(ProgramGrid, HeldTemperatureAndVolume) { expectSound(runFamily(4607, -2, "T and V held")); }

// With T free the solver takes every standard value from the bank at each new T.
TEST(ProgramGrid, HeldEnthalpyAndPressure) { expectSound(runGridFamily(4608, byHandSystems(), -5, "H and p held")); }
TEST(ProgramGrid, HeldEntropyAndPressure) { expectSound(runGridFamily(4609, byHandSystems(), -3, "S and p held")); }
TEST(ProgramGrid, HeldEnergyAndVolume) { expectSound(runGridFamily(4610, byHandSystems(), -6, "U and V held")); }
TEST(ProgramGrid, HeldEntropyAndVolume) { expectSound(runGridFamily(4611, byHandSystems(), -4, "S and V held")); }
TEST(ProgramGrid, ShippedBankEnthalpyAndPressure) {
    expectSound(runGridFamily(4613, shippedSystems(), -5, "shipped banks, H and p held"));
}

// Held pairs from 300 to 450 K on both the by-hand and the shipped-bank systems (S and p, S and
// V, H and p, U and V in turn, both methods), a third of the start amounts 0: equilibria with
// species many decades below the floor. Every draw has its held-pair equilibrium (the test's own
// solve finds it), so every failure is a false one.
TEST(TraceSpeciesGrid, HeldPairsAtLowTemperature) {
    static const std::vector<GridSystem> systems = [] {
        std::vector<GridSystem> all = byHandSystems();
        for (const GridSystem& s : shippedSystems()) all.push_back(s);
        for (GridSystem& s : all) {
            s.Tmin = 300.0;
            s.Tmax = 450.0;
        }
        return all;
    }();
    Counts k = runGrid(4615, "held pairs at low temperature", [](std::mt19937_64& rng, int run) {
        return makeGridCase(rng, systems, -(3 + run % 4), run % 8 < 4 ? 1 : 2);
    });
    // Run 9 (S and V held, Newton, 394.751 K, 35.8942 kPa): the first Newton step of the loop
    // overshoots (the difference of S falls from 2.94 to 2.03 only, extent -0.81 to +0.46); its
    // half meets the held pair in a few more steps.
    EXPECT_EQ(k.failedRuns, std::vector<int>{});
    EXPECT_EQ(k.misses, 0);
}

} // namespace
