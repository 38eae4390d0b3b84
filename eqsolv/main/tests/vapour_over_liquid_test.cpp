// Vapour-liquid runs over an NRTL liquid whose bubble or dew pressure test does not settle for
// the mixture of a one-phase pass, or whose liquid splits into a liquid rich in two components.
// EQSOLV runs as a process on the run file and bank as the front end writes them (ideal vapour,
// Raoult's law with the Poynting term). The run file's G0_iG (the reader keeps them over RT) are the
// vapour's standard values at T and p. Each written state is checked against the laws written out
// here, from the run file's own inputs (read by the run-file reader) and NRTL written out:
//   vapour:    sum_i nu_i (G0_i / RT + ln y_i) = 0 per reaction;
//   two phases: ln(x_i gamma_i p0_i / (y_i p)) + (p - p0_i) v_i / RT = 0 per species;
//   liquid only: sum_i x_i gamma_i p0_i e^((p - p0_i) v_i / RT) <= p (the liquid does not boil);
//   vapour only: no liquid lies below the vapour's tangent plane (tangent_plane.hpp, Nelder-Mead
//              from a lattice), so that none condenses;
// and the line "die Flüssigphase kann in zwei Flüssigphasen zerfallen" stands exactly where the
// written liquid lies above a trial liquid by the same tangent-plane minimisation. Laws to 1e-6
// and the rounding of the seven written digits.

#include "harness.hpp"
#include "nrtl_formula.hpp"
#include "program_run.hpp"
#include "tangent_plane.hpp"
#include "test_paths.hpp"

#include "eqsolv/core/runfile.hpp"

#include <common/constants.hpp>
#include <thermo/kij.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace vestral::eqsolv::test {
namespace {

struct PhaseRun {
    const char* folder; // below data/vapour-over-nrtl
    int status;         // 0 two phases, 103 vapour only, 104 liquid only
    bool liquidSplits;  // the written liquid fails the tangent-plane test
    const char* P = nullptr; // the run file's pressure records replaced by this one (kPa)
};

// The written value of a record, labelled or plain.
double field(const std::string& line) {
    const std::size_t eq = line.find('=');
    return num(eq == std::string::npos ? line : line.substr(eq + 1));
}

// NRTL of the run file's pair block: tau from the first and fourth value of each pair (J/mol,
// cal/mol, dimensionless or K as the unit code says), alpha the seventh; no temperature terms.
eqsolv::testing::NrtlFormula nrtlOf(const GLGEWBER_STATE& s) {
    const int K = s.inp.KOMP_ZAHL;
    const int unit = s.ww.I_WW_EINH;
    const long double RT = unit == 2 ? 1.0L : unit == 3 ? s.inp.T : (unit == 1 ? 1.98584L : kGasConstant) * s.inp.T;
    auto f = eqsolv::testing::NrtlFormula::pairs(std::size_t(K), 0, 0.0L, 0.0L);
    for (int i = 1; i <= K; ++i)
        for (int j = i + 1; j <= K; ++j) {
            for (int n : {2, 3, 5, 6, 8, 9}) EXPECT_EQ(thermo::pairValue(s.ww, n, i, j), 0.0) << n << i << j;
            const auto a = std::size_t(i - 1), b = std::size_t(j - 1);
            f.tau[a][b] = thermo::pairValue(s.ww, 1, i, j) / RT;
            f.tau[b][a] = thermo::pairValue(s.ww, 4, i, j) / RT;
            f.alpha[a][b] = f.alpha[b][a] = thermo::pairValue(s.ww, 7, i, j);
        }
    return f;
}

std::vector<long double> fractions(const std::vector<double>& n) {
    long double sum = 0.0L;
    for (double v : n) sum += v;
    std::vector<long double> x;
    for (double v : n) x.push_back(v / sum);
    return x;
}

TEST(VapourOverNrtlLiquid, EachRunEndsInThePhasesItsLawsAndTangentPlanesGive) {
    const PhaseRun runs[] = {
        {"dew-test-fails-two-reactions", 103, false},
        {"dew-test-fails-three-reactions", 103, false},
        {"dew-test-fails-near-the-bubble-pressure", 0, false},
        {"dew-test-fails-above-the-bubble-pressure", 104, true},
        {"liquid-beside-vapour-splits-rich-in-two", 0, true},
        // The mixture above its bubble pressure, below it at 1 kPa (two phases, found by the
        // search from the mixture as one liquid) and at 0.5 kPa (no liquid condenses).
        {"dew-test-fails-above-the-bubble-pressure", 0, true, ".1000000E+01"},
        {"dew-test-fails-above-the-bubble-pressure", 103, false, ".5000000E+00"},
    };
    for (const PhaseRun& run : runs) {
        const std::filesystem::path from = vestral::test::sourcePath("eqsolv/main/tests/data/vapour-over-nrtl/") + run.folder;
        TempDir dir;
        for (const char* file : {"TO_DAL2.DAT", "VESTDA00.Z06"}) std::filesystem::copy_file(from / file, dir.path() / file);
        if (run.P != nullptr) {
            std::string text = dir.read("TO_DAL2.DAT");
            for (std::size_t at = 0; (at = text.find(".6540419E+01", at)) != std::string::npos;) text.replace(at, 12, run.P);
            dir.write("TO_DAL2.DAT", text);
        }
        const std::string where = std::string(run.folder) + (run.P ? std::string(" at ") + run.P : "");
        GLGEWBER_STATE in;
        INFILE(in.inp, in.ww, in.bank, dir.path());
        ASSERT_EQ(in.inp.IRC_INFILE, 0) << where;
        const RunInput& p = in.inp;
        const auto K = std::size_t(p.KOMP_ZAHL), R = std::size_t(p.NRR);
        const double RT = kGasConstant * p.T;
        const eqsolv::testing::NrtlFormula f = nrtlOf(in);
        const eqsolv::testing::LnGamma lnGamma = [&](const std::vector<long double>& w) { return f.lnGamma(w); };
        // The liquid's standard value over the vapour's, per component.
        std::vector<long double> c(K);
        for (std::size_t i = 0; i < K; ++i) {
            const int k = int(i) + 1;
            c[i] = std::log(p.PO_LV(k) / p.P) + (p.P - p.PO_LV(k)) * p.VO_L(k) / RT;
        }

        const vestral::test::ProgramRun out = vestral::test::runProgram(vestral::test::binDir() / "EQSOLV", dir.path());
        ASSERT_TRUE(out.ended) << where;
        const auto lines = splitLines(dir.read("FROM_DL2.DAT"));
        const std::size_t first = 9 + R;
        ASSERT_GE(lines.size(), first + 3 * K) << where;
        EXPECT_EQ(std::stoi(lines[0].substr(lines[0].find('=') + 1)), run.status) << where << ": " << out.errors;
        std::vector<double> n(K), vapour(K), liquid(K);
        for (std::size_t i = 0; i < K; ++i) {
            n[i] = field(lines[first + i]);
            vapour[i] = run.status == 0 ? field(lines[first + K + i]) : run.status == 103 ? n[i] : 0.0;
            liquid[i] = run.status == 0 ? field(lines[first + 2 * K + i]) : run.status == 104 ? n[i] : 0.0;
        }
        const std::vector<long double> y = fractions(vapour), x = fractions(liquid);
        // The reactions' laws in the vapour (at the liquid's potentials where there is none).
        for (std::size_t j = 0; j < R && run.status != 104; ++j) {
            long double law = 0.0L, rounding = 1e-6L;
            for (std::size_t i = 0; i < K; ++i) {
                const double nu = p.RNY(int(i) + 1, int(j) + 1);
                law += nu * (p.G0_iG(int(i) + 1) + std::log(y[i]));
                rounding += std::fabs(nu) * 1e-6;
            }
            EXPECT_NEAR(double(law), 0.0, double(rounding)) << where << ", reaction " << j + 1;
        }
        if (run.status == 0) {
            const std::vector<long double> g = f.lnGamma(x);
            for (std::size_t i = 0; i < K; ++i)
                EXPECT_NEAR(double(std::log(x[i] / y[i]) + g[i] + c[i]), 0.0, 2e-6) << where << ", phase law " << i + 1;
        }
        if (run.status == 104) {
            const std::vector<long double> g = f.lnGamma(x);
            long double boils = 0.0L;
            for (std::size_t i = 0; i < K; ++i) boils += x[i] * std::exp(g[i] + c[i]);
            EXPECT_LT(boils, 1.0L) << where;
        }
        if (run.status == 103) {
            std::vector<long double> mu(K);
            for (std::size_t i = 0; i < K; ++i) mu[i] = std::log(y[i]) - c[i];
            EXPECT_GT(eqsolv::testing::lowestTpd(lnGamma, mu), -1e-7L) << where << ": a liquid condenses";
            continue;
        }
        std::vector<long double> mu = f.lnGamma(x);
        for (std::size_t i = 0; i < K; ++i) mu[i] += std::log(x[i]);
        const long double tpd = eqsolv::testing::lowestTpd(lnGamma, mu);
        ASSERT_EQ(tpd < -1e-4L, run.liquidSplits) << where << ": lowest tpd " << tpd;
        EXPECT_EQ(out.errors.find("kann in zwei Flüssigphasen zerfallen") != std::string::npos, run.liquidSplits)
            << where << ": " << out.errors;
    }
}

} // namespace
} // namespace vestral::eqsolv::test
