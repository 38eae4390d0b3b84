// A + B = C in an ideal vapour over an ideal liquid, no bank, 350 K, 100 kPa, random vapour
// pressures and ln K of the vapour reaction +300 to +920, equal and unequal feeds: A and B end as
// traces beside C; and -920 to -300, where C is the trace. EQSOLV runs as a process on each run file (the one of the given program folder,
// else the built one); each run is judged without the solver: the majors' split by Rachford-Rice
// with Raoult's K_i and the Poynting factor, the law in logarithms, each component's split and the
// balances of A + C and B + C. One line per feed kind: runs, one-phase (the majors do not split),
// right, honest (a failure where no equilibrium exists: none in this family), false (a failure
// where the majors split, or a one-phase run without its one-phase status 103 or 104 and law) and
// wrong (a result off a condition; a note on the start state beside it counts as status 0). Arguments: [program folder] [runs per kind] [folder to keep
// the run files of false failures].

#include "harness.hpp"

#include <common/constants.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace vestral;
using namespace vestral::eqsolv::test;

struct Tally {
    const char* name;
    int runs = 0, onePhase = 0, right = 0, honest = 0, falseFailure = 0, wrong = 0;
    void print() const {
        std::printf("%-16s runs %5d  one-phase %5d  right %5d  honest %4d  false %5d  wrong %4d\n", name, runs,
                    onePhase, right, honest, falseFailure, wrong);
    }
};

struct Case {
    double po[3];
    double n0[3];
    double lnK;
};

constexpr double kT = 350.0, kP = 100.0, kVol = 0.05;

double raoultK(double po) { return po / kP * std::exp(kVol * (kP - po) / (kGasConstant * kT)); }

// x to the 7 digits a field of the run file holds.
double sevenDigits(double x) { return num(vestral::formatE(x, 13, 7)); }

// A case as the run file holds it: vapour pressures, feeds and the reaction's G0 to 7 digits.
Case written(Case c) {
    for (double& po : c.po) po = sevenDigits(po);
    for (double& n0 : c.n0) n0 = sevenDigits(n0);
    c.lnK = -sevenDigits(-kGasConstant * kT * c.lnK) / (kGasConstant * kT);
    return c;
}

// Root in (0, 1) of the Rachford-Rice sum over the mole fractions z, or NaN where it has none.
double rachfordRice(const double (&z)[3], const double (&K)[3]) {
    auto rr = [&](double e) {
        double s = 0.0;
        for (int i = 0; i < 3; ++i) s += z[i] * (K[i] - 1.0) / (1.0 + e * (K[i] - 1.0));
        return s;
    };
    if (!(rr(0.0) > 0.0 && rr(1.0) < 0.0)) return std::nan("");
    double lo = 0.0, hi = 1.0;
    for (int k = 0; k < 200; ++k) (rr((lo + hi) / 2.0) > 0.0 ? lo : hi) = (lo + hi) / 2.0;
    return lo;
}

RunFile runFileOf(const Case& c) {
    RunFile r;
    r.IDAT = 2;
    r.IVLE = 3;
    r.T = kT;
    r.P = kP;
    for (int i = 0; i < 3; ++i) {
        Component comp;
        comp.nameD = std::string(1, static_cast<char>('A' + i));
        comp.po = c.po[i];
        comp.n0 = c.n0[i];
        comp.vol = kVol;
        r.comps.push_back(comp);
    }
    r.nu = {{-1.0, -1.0, 1.0}};
    r.drg0 = {-kGasConstant * kT * c.lnK};
    return r;
}

// Whether a status-0 result meets every condition of the equilibrium.
bool meetsConditions(const Case& c, const std::vector<std::string>& lines, const double (&K)[3]) {
    if (lines.size() < 19) return false;
    const double eta = num(lines[7]);
    double ln[3], lnV[3], lnL[3], n[3];
    for (std::size_t i = 0; i < 3; ++i) {
        ln[i] = log10Field(lines[10 + i]) * std::log(10.0);
        lnV[i] = log10Field(lines[13 + i]) * std::log(10.0);
        lnL[i] = log10Field(lines[16 + i]) * std::log(10.0);
        n[i] = std::exp(ln[i]);
    }
    const double a = c.n0[0] + c.n0[2], b = c.n0[1] + c.n0[2];
    // To the 7 digits of the written amounts.
    if (!(std::fabs(n[0] + n[2] - a) <= 2e-7 * a && std::fabs(n[1] + n[2] - b) <= 2e-7 * b)) return false;
    const double total = n[0] + n[1] + n[2];
    const double z[3] = {n[0] / total, n[1] / total, n[2] / total};
    const double etaRR = rachfordRice(z, K);
    if (!(std::fabs(eta - etaRR) <= 1e-6)) return false;
    const double lnNV = std::log(total * eta), lnNL = std::log(total * (1.0 - eta));
    for (int i = 0; i < 3; ++i) {
        // y_i = K_i x_i, and the phase amounts add up to the component's amount.
        // The written vapour fraction's 7 digits limit the smaller phase's amount.
        const double tolerance = 1e-6 + 1e-7 / std::min(eta, 1.0 - eta);
        if (!(std::fabs((lnV[i] - lnNV) - (lnL[i] - lnNL) - std::log(K[i])) <= tolerance)) return false;
        const double sum = lnV[i] + std::log1p(std::exp(lnL[i] - lnV[i]));
        if (!(std::fabs(sum - ln[i]) <= 1e-6)) return false;
    }
    const double law = (lnV[2] - lnNV) - (lnV[0] - lnNV) - (lnV[1] - lnNV) - c.lnK;
    return std::fabs(law) <= 1e-6;
}

// Whether a one-phase result (status 103 all vapour, 104 all liquid) meets the balances and the
// law in that phase: y_i p = K_i x_i p is each component's fugacity.
bool onePhaseMeets(const Case& c, const std::vector<std::string>& lines, const double (&K)[3], bool vapour) {
    if (lines.size() < 13) return false;
    double ln[3], n[3];
    for (std::size_t i = 0; i < 3; ++i) {
        ln[i] = log10Field(lines[10 + i]) * std::log(10.0);
        n[i] = std::exp(ln[i]);
    }
    const double a = c.n0[0] + c.n0[2], b = c.n0[1] + c.n0[2];
    if (!(std::fabs(n[0] + n[2] - a) <= 2e-7 * a && std::fabs(n[1] + n[2] - b) <= 2e-7 * b)) return false;
    const double lnTotal = std::log(n[0] + n[1] + n[2]);
    double lnf[3];
    for (int i = 0; i < 3; ++i) lnf[i] = ln[i] - lnTotal + (vapour ? 0.0 : std::log(K[i]));
    return std::fabs(lnf[2] - lnf[0] - lnf[1] - c.lnK) <= 1e-6;
}

// Status 0, or a note on the start state beside a result.
bool found(int status) { return status == 0 || status == 210 || status == 212 || status == 213; }

void judge(Tally& t, const Case& c, const std::string& exe, const std::string& keep) {
    ++t.runs;
    double K[3];
    for (int i = 0; i < 3; ++i) K[i] = raoultK(c.po[i]);
    // The majors when the reaction has gone to completion or not at all (the traces are far below
    // their share).
    const double xi = c.lnK > 0.0 ? std::min(c.n0[0], c.n0[1]) : 0.0;
    const double majors[3] = {c.n0[0] - xi, c.n0[1] - xi, c.n0[2] + xi};
    const double sum = majors[0] + majors[1] + majors[2];
    const double z[3] = {majors[0] / sum, majors[1] / sum, majors[2] / sum};
    const bool splits = std::isfinite(rachfordRice(z, K));
    const RunFile r = runFileOf(c);
    TempDir dir;
    dir.write("TO_DAL2.DAT", r.text());
    const bool ended = runProgramIn(exe, dir.path());
    const auto lines = splitLines(dir.read("FROM_DL2.DAT"));
    const int status = ended && !lines.empty() ? std::atoi(lines[0].c_str()) : -1;
    if (!splits) {
        ++t.onePhase;
        // All vapour where the dew point lies above p (the split sum at 1 not below 0), else all liquid.
        const bool vapour = z[0] / K[0] + z[1] / K[1] + z[2] / K[2] <= 1.0;
        const bool held = status == (vapour ? 103 : 104) && onePhaseMeets(c, lines, K, vapour);
        ++(held ? t.right : t.falseFailure);
        return;
    }
    if (!found(status)) {
        ++t.falseFailure;
        if (!keep.empty() && t.falseFailure <= 5) {
            const std::string name = keep + "/" + t.name + "_" + std::to_string(t.falseFailure) + ".DAT";
            if (std::FILE* f = std::fopen(name.c_str(), "wb")) {
                std::fputs(r.text().c_str(), f);
                std::fclose(f);
            }
            std::printf("  false: status %d, lnK %.4f, po %.3f %.3f %.3f, n0 %.6f %.6f\n", status, c.lnK, c.po[0],
                        c.po[1], c.po[2], c.n0[0], c.n0[1]);
        }
        return;
    }
    if (meetsConditions(c, lines, K)) {
        ++t.right;
        return;
    }
    if (++t.wrong <= 3) {
        std::printf("  wrong: status %d, lnK %.4f, po %.3f %.3f %.3f, n0 %.6f %.6f\n", status, c.lnK, c.po[0], c.po[1],
                    c.po[2], c.n0[0], c.n0[1]);
        for (std::size_t i = 7; i < 19 && i < lines.size(); ++i) std::printf("    %s\n", lines[i].c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::string exe = eqsolvOf(argc > 1 ? argv[1] : "");
    const int perKind = argc > 2 ? std::atoi(argv[2]) : 1500;
    const std::string keep = argc > 3 ? argv[3] : "";
    std::mt19937 rng(84005);
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    Tally equal{"equal feeds"}, unequal{"unequal feeds"}, formedTrace{"C a trace"};
    for (int k = 0; k < perKind; ++k) {
        Case c{{uniform(20.0, 400.0), uniform(20.0, 400.0), uniform(20.0, 400.0)}, {1.0, 1.0, 0.0}, uniform(300.0, 920.0)};
        judge(equal, written(c), exe, keep);
        Case u{{uniform(20.0, 400.0), uniform(20.0, 400.0), uniform(20.0, 400.0)}, {1.0, uniform(0.2, 0.8), 0.0},
               uniform(300.0, 920.0)};
        if (k % 2) std::swap(u.n0[0], u.n0[1]);
        judge(unequal, written(u), exe, keep);
        Case f{{uniform(20.0, 400.0), uniform(20.0, 400.0), uniform(20.0, 400.0)}, {1.0, uniform(0.2, 1.0), 0.0},
               uniform(-920.0, -300.0)};
        judge(formedTrace, written(f), exe, keep);
    }
    equal.print();
    unequal.print();
    formedTrace.print();
    return 0;
}
