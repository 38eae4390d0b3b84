// Seeded random grids through the built EQSOLV on run files with a project bank: ammonia synthesis
// and the methanol system in the ideal gas by both methods, and the same with T and V held. Each
// result with status 0 is checked from the printed amounts, T and p alone: the element balances
// hold, every reaction meets ln K = sum_i nu_i ln(y_i p/p0) to 1e-6 plus what the seven printed
// digits allow (up to 5e-7 of each amount), and with V held the ideal-gas volume n R T/p is that of the start mixture to 1e-5
// of itself (the tolerance of a held volume). VESTRAL_GRID_CASES sets the runs of all families
// together (default 300, a fifth each: every run is a process).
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

TEST(ProgramGrid, BankBothMethods) { EXPECT_EQ(runFamily(4606, -1, "bank, both methods").misses, 0); }
TEST(ProgramGrid, HeldTemperatureAndVolume) { EXPECT_EQ(runFamily(4607, -2, "T and V held").misses, 0); }

} // namespace
