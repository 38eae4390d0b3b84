// Seeded random grids through the built EQSOLV on run files with a project bank: ammonia synthesis
// and the methanol system in the ideal gas by both methods, and the same with T and V held. Each
// result with status 0 is checked from the printed amounts, T and p alone: the element balances
// hold, every reaction meets ln K = sum_i nu_i ln(y_i p/p0) to 1e-6 plus what the seven printed
// digits allow (up to 5e-7 of each amount), and with V held the ideal-gas volume n R T/p is that of the start mixture to 1e-5
// of itself (the tolerance of a held volume). The families with T free (H and p, S and p, U and V,
// S and V held) check the held pair from the printed state as well. Each family takes a fifth of
// VESTRAL_GRID_CASES runs (default 300, so 60: every run is a process).
//
// Standard data at 298.15 K (NIST-JANAF / CODATA key values; CH3OH(g) from the NIST Chemistry
// WebBook), used as constant dfH and S: g_i/RT = (dfH_i - T S_i)/RT.

#include "harness.hpp"

#include <common/constants.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <random>
#include <sstream>
#include <vector>

namespace {

using namespace vestral::eqsolv::test;
using vestral::kGasConstant;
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
        c.n0.push_back(n0 < 1e-11 ? 1e-10 : n0);
    }
    bool any = false;
    for (double n : c.n0) any = any || n > 1e-3;
    if (!any) r.comps[0].n0 = c.n0[0] = 1.0;
    r.nu = c.sys->nu;
    return c;
}

struct Counts {
    int runs = 0, accepted = 0, misses = 0, failures = 0;
};

std::string checkResult(const Case& c, const std::vector<std::string>& lines) {
    const std::size_t N = c.sys->sp.size(), R = c.sys->nu.size();
    if (lines.size() < 9 + R + N) return "short result file";
    const double T = num(lines[3]), P = num(lines[4]);
    std::vector<double> n;
    double nT = 0.0;
    for (std::size_t i = 0; i < N; ++i) {
        n.push_back(num(lines[9 + R + i]));
        nT += n.back();
        if (!(n.back() > 0.0)) return "amount not positive";
    }
    // Element balances; each printed amount (0.dddddddE+xx) carries up to 5e-7 of itself.
    for (const auto& a : c.sys->atoms) {
        double before = 0.0, after = 0.0, scale = 0.0;
        for (std::size_t i = 0; i < N; ++i) {
            before += a[i] * c.n0[i];
            after += a[i] * n[i];
            scale += a[i] * n[i];
        }
        if (!(std::fabs(after - before) <= 5e-7 * scale + 1e-12)) {
            std::ostringstream o;
            o << "element balance off by " << after - before << " of " << before;
            return o.str();
        }
    }
    // Mass-action law to 1e-6; each printed amount, and so their total, carries up to 5e-7 of itself.
    for (std::size_t j = 0; j < R; ++j) {
        double f = 0.0, printed = 0.0, dnu = 0.0;
        for (std::size_t i = 0; i < N; ++i) {
            const double nu = c.sys->nu[j][i];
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

Counts runFamily(std::uint64_t seed, int held, const char* name) {
    std::mt19937_64 rng(seed);
    Counts k;
    const int cases = gridCases();
    for (int run = 0; run < cases; ++run) {
        const int method = held == -1 && run % 2 == 1 ? 2 : 1;
        const Case c = makeCase(rng, method, held);
        TempDir dir;
        dir.write("TO_DAL2.DAT", c.run.text());
        dir.write("VESTDA00.Z06", bank(c.run.comps));
        ++k.runs;
        if (!runEqsolv(dir.path())) {
            ADD_FAILURE() << name << " run " << run << ": EQSOLV did not end normally";
            continue;
        }
        const auto lines = splitLines(dir.read("FROM_DL2.DAT"));
        if (lines.empty() || lines[0] != "   0") {
            ++k.failures;
            continue;
        }
        ++k.accepted;
        if (const std::string why = checkResult(c, lines); !why.empty())
            if (++k.misses <= 3) ADD_FAILURE() << name << " run " << run << " (T " << c.run.T << ", p " << c.run.P << "): " << why;
    }
    std::cout << name << ": " << k.runs << " runs, " << k.accepted << " status 0, " << k.misses << " misses, "
              << k.failures << " failures\n";
    return k;
}

// Held pairs with T free: the bank carries each substance's formation values and an ideal-gas
// cp = a + b T, and the run file the values at the start T that follow from them, so that the
// solver's new temperatures see the same substances. Formation values at 298.15 K and 101.325 kPa
// (NIST-JANAF / CODATA key values; CH3OH(g) from the NIST Chemistry WebBook); a and b are rounded
// straight lines through NIST-JANAF cp of the ideal gas between 300 and 1000 K. The bank stores
// single precision, so the test computes with the stored values.
struct HeldSpecies {
    const char* name;
    double M, hf, gf, a, b; // kg/kmol, kJ/mol, kJ/mol, J/(mol K), J/(mol K^2)
};

struct HeldSystem {
    std::vector<HeldSpecies> sp;
    std::vector<std::vector<double>> nu;
    std::vector<std::vector<double>> atoms; // atoms[e][i]
};

const HeldSystem& heldAmmonia() {
    static const HeldSystem s{{{"Stickstoff", 28.0134, 0.0, 0.0, 27.0, 0.0059},
                               {"Wasserstoff", 2.01588, 0.0, 0.0, 27.3, 0.0033},
                               {"Ammoniak", 17.0305, -45.94, -16.367, 25.9, 0.033}},
                              {{-1.0, -3.0, 2.0}},
                              {{2.0, 0.0, 1.0}, {0.0, 2.0, 3.0}}};
    return s;
}

const HeldSystem& heldMethanol() {
    static const HeldSystem s{{{"Kohlenmonoxid", 28.0101, -110.53, -137.163, 27.1, 0.0065},
                               {"Wasserstoff", 2.01588, 0.0, 0.0, 27.3, 0.0033},
                               {"Methanol", 32.0419, -201.0, -162.3, 21.0, 0.070},
                               {"Kohlendioxid", 44.0095, -393.51, -394.389, 32.2, 0.022},
                               {"Wasser", 18.0153, -241.83, -228.582, 30.0, 0.0107}},
                              {{-1.0, -2.0, 1.0, 0.0, 0.0}, {1.0, -1.0, 0.0, -1.0, 1.0}},
                              {{1.0, 0.0, 1.0, 1.0, 0.0}, {0.0, 2.0, 4.0, 0.0, 2.0}, {1.0, 0.0, 1.0, 2.0, 1.0}}};
    return s;
}

// One substance as the bank stores it (kJ/kmol, kJ/(kmol K)), with its ideal-gas functions at T
// from cp = a + b T integrated by hand from 298.15 K: h = hf + a (T - T0) + b (T^2 - T0^2)/2,
// s = (hf - gf)/T0 + a ln(T/T0) + b (T - T0) (the entropy on the basis of the formation values;
// the element terms cancel in every balanced reaction and in every closed system).
struct Stored {
    double hf, gf, a, b;
    explicit Stored(const HeldSpecies& d)
        : hf(static_cast<float>(d.hf * 1000.0)), gf(static_cast<float>(d.gf * 1000.0)),
          a(static_cast<float>(d.a)), b(static_cast<float>(d.b)) {
        if (d.hf == 0.0) hf = 1e-37f; // the bank's present zero
        if (d.gf == 0.0) gf = 1e-37f;
    }
    static constexpr double T0 = 298.15;
    double cp(double T) const { return a + b * T; }
    double h(double T) const { return hf + a * (T - T0) + b * (T * T - T0 * T0) / 2.0; }
    double s(double T) const { return (hf - gf) / T0 + a * std::log(T / T0) + b * (T - T0); }
    double gRT(double T) const { return (h(T) - T * s(T)) / (kGasConstant * T); }
};

struct HeldCase {
    const HeldSystem* sys = nullptr;
    RunFile run;
    std::vector<double> n0;
};

HeldCase makeHeldCase(std::mt19937_64& rng, int held) {
    auto unit = [&] { return std::uniform_real_distribution<double>(0.0, 1.0)(rng); };
    HeldCase c;
    c.sys = unit() < 0.5 ? &heldAmmonia() : &heldMethanol();
    RunFile& r = c.run;
    r.T = num(vestral::formatE(400.0 + 600.0 * unit(), 13, 7));
    r.P = num(vestral::formatE(std::pow(10.0, 1.0 + 3.5 * unit()), 13, 7));
    r.ISO_TPVS = held;
    r.I_ULICH = 0;
    const double RT = kGasConstant * r.T, lnP = std::log(r.P / kStandardPressure);
    for (const HeldSpecies& d : c.sys->sp) {
        const Stored st(d);
        const double x = unit();
        const double drawn = x < 0.3 ? 0.0 : x < 0.4 ? std::pow(10.0, -8.0 + 5.0 * unit()) : 0.05 + 2.0 * unit();
        const double n0 = num(vestral::formatE(drawn, 13, 7));
        Component comp;
        comp.nameD = d.name;
        comp.molarMass = d.M;
        comp.hfIg = d.hf * 1000.0;
        comp.gfIg = d.gf * 1000.0;
        comp.cpA = d.a;
        comp.cpB = d.b;
        comp.g0 = st.gRT(r.T) * RT + RT * lnP;
        comp.h0 = st.h(r.T);
        comp.cp0 = st.cp(r.T);
        comp.n0 = n0;
        r.comps.push_back(comp);
        c.n0.push_back(n0 < 1e-11 ? 1e-10 : n0);
    }
    bool any = false;
    for (double n : c.n0) any = any || n > 1e-3;
    if (!any) r.comps[0].n0 = c.n0[0] = 1.0;
    r.nu = c.sys->nu;
    return c;
}

// H, S, U and V of an ideal-gas mixture at T and p from the stored substances (kJ, kJ/K, m3),
// with the error that seven printed digits of each amount, T and p allow.
struct MixtureState {
    double H = 0.0, S = 0.0, U = 0.0, V = 0.0;
    double dH = 0.0, dS = 0.0, dU = 0.0, dV = 0.0;
};

MixtureState mixtureState(const HeldSystem& sys, const std::vector<double>& n, double T, double P) {
    MixtureState m;
    double nT = 0.0, cpT = 0.0;
    for (double x : n) nT += x;
    for (std::size_t i = 0; i < n.size(); ++i) {
        const Stored st(sys.sp[i]);
        const double sBar = st.s(T) - kGasConstant * std::log(n[i] / nT * P / kStandardPressure);
        m.H += n[i] * st.h(T);
        m.S += n[i] * sBar;
        m.dH += 5e-7 * n[i] * std::fabs(st.h(T));
        m.dS += 5e-7 * n[i] * std::fabs(sBar);
        cpT += n[i] * st.cp(T);
    }
    const double nRT = nT * kGasConstant * T;
    m.U = m.H - nRT;
    m.V = nRT / P;
    m.dH += cpT * 5e-7 * T;
    m.dS += cpT * 5e-7 + nT * kGasConstant * 5e-7;
    m.dU = m.dH + 5e-7 * nRT + (cpT - nT * kGasConstant) * 5e-7 * T;
    m.dV = 1.5e-6 * m.V;
    return m;
}

// The held pair against the start state: the solver meets a held S, H or U to 1e-6 and a held
// volume to 1e-5 of itself; the printed digits add their share.
std::string checkHeld(const HeldCase& c, const std::vector<double>& n, double T, double P) {
    const int pair = -c.run.ISO_TPVS;
    const MixtureState a = mixtureState(*c.sys, c.n0, c.run.T, c.run.P);
    const MixtureState e = mixtureState(*c.sys, n, T, P);
    auto off = [](const char* what, double held, double now, double tol) -> std::string {
        if (std::fabs(now - held) <= tol) return {};
        std::ostringstream o;
        o << what << " off by " << now - held << " of " << held << " (allowed " << tol << ")";
        return o.str();
    };
    std::string why;
    if (pair == 3 || pair == 5)
        if (!(std::fabs(P - c.run.P) <= 5e-7 * P)) return "p moved";
    if (pair == 5) why = off("H", a.H, e.H, 1e-6 * std::fabs(a.H) + e.dH + a.dH);
    if (pair == 3 || pair == 4) why = off("S", a.S, e.S, 1e-6 * std::fabs(a.S) + e.dS + a.dS);
    if (pair == 6) why = off("U", a.U, e.U, 1e-6 * std::fabs(a.U) + e.dU + a.dU);
    if (why.empty() && (pair == 4 || pair == 6)) why = off("V", a.V, e.V, 1e-5 * a.V + e.dV);
    return why;
}

// Balances and the mass-action law from the printed amounts, then the held pair.
std::string checkHeldResult(const HeldCase& c, const std::vector<std::string>& lines) {
    const std::size_t N = c.sys->sp.size(), R = c.sys->nu.size();
    if (lines.size() < 9 + R + N) return "short result file";
    const double T = num(lines[3]), P = num(lines[4]);
    std::vector<double> n;
    double nT = 0.0;
    for (std::size_t i = 0; i < N; ++i) {
        n.push_back(num(lines[9 + R + i]));
        nT += n.back();
        if (!(n.back() > 0.0)) return "amount not positive";
    }
    for (const auto& a : c.sys->atoms) {
        double before = 0.0, after = 0.0;
        for (std::size_t i = 0; i < N; ++i) {
            before += a[i] * c.n0[i];
            after += a[i] * n[i];
        }
        if (!(std::fabs(after - before) <= 5e-7 * after + 1e-12)) {
            std::ostringstream o;
            o << "element balance off by " << after - before << " of " << before;
            return o.str();
        }
    }
    // ln K at the printed T; the printed T carries up to 5e-7 of itself, which moves ln K by
    // dH/(R T) times that.
    for (std::size_t j = 0; j < R; ++j) {
        double f = 0.0, printed = 0.0, dnu = 0.0, dH = 0.0;
        for (std::size_t i = 0; i < N; ++i) {
            const double nu = c.sys->nu[j][i];
            const Stored st(c.sys->sp[i]);
            f += nu * (st.gRT(T) + std::log(n[i] / nT));
            printed += std::fabs(nu) * 5e-7;
            dnu += nu;
            dH += nu * st.h(T);
        }
        f += dnu * std::log(P / kStandardPressure);
        const double tol = 1e-6 + printed + std::fabs(dnu) * 1e-6 + std::fabs(dH) / (kGasConstant * T) * 5e-7;
        if (!(std::fabs(f) <= tol)) {
            std::ostringstream o;
            o << "reaction " << j + 1 << " misses the law by " << f;
            return o.str();
        }
    }
    return checkHeld(c, n, T, P);
}

Counts runHeldFamily(std::uint64_t seed, int held, const char* name) {
    std::mt19937_64 rng(seed);
    Counts k;
    const int cases = gridCases();
    for (int run = 0; run < cases; ++run) {
        const HeldCase c = makeHeldCase(rng, held);
        TempDir dir;
        dir.write("TO_DAL2.DAT", c.run.text());
        dir.write("VESTDA00.Z06", bank(c.run.comps));
        ++k.runs;
        if (!runEqsolv(dir.path())) {
            ADD_FAILURE() << name << " run " << run << ": EQSOLV did not end normally";
            continue;
        }
        const auto lines = splitLines(dir.read("FROM_DL2.DAT"));
        if (lines.empty() || lines[0] != "   0") {
            ++k.failures;
            continue;
        }
        ++k.accepted;
        if (const std::string why = checkHeldResult(c, lines); !why.empty())
            if (++k.misses <= 3)
                ADD_FAILURE() << name << " run " << run << " (T " << c.run.T << ", p " << c.run.P << "): " << why;
    }
    std::cout << name << ": " << k.runs << " runs, " << k.accepted << " status 0, " << k.misses << " misses, "
              << k.failures << " failures\n";
    return k;
}

TEST(ProgramGrid, BankBothMethods) { EXPECT_EQ(runFamily(4606, -1, "bank, both methods").misses, 0); }
TEST(ProgramGrid, HeldTemperatureAndVolume) { EXPECT_EQ(runFamily(4607, -2, "T and V held").misses, 0); }

TEST(ProgramGrid, HeldEnthalpyAndPressure) { EXPECT_EQ(runHeldFamily(4608, -5, "H and p held").misses, 0); }
TEST(ProgramGrid, HeldEntropyAndPressure) { EXPECT_EQ(runHeldFamily(4609, -3, "S and p held").misses, 0); }
TEST(ProgramGrid, HeldEnergyAndVolume) { EXPECT_EQ(runHeldFamily(4610, -6, "U and V held").misses, 0); }
TEST(ProgramGrid, HeldEntropyAndVolume) { EXPECT_EQ(runHeldFamily(4611, -4, "S and V held").misses, 0); }

} // namespace
