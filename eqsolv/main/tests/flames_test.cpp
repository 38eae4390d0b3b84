// The adiabatic flames of methane and of hydrogen in air, each a run file and project bank as the
// front end writes them (ideal gas on STOFFBANK.Z07, H and p held from 298.15 K and
// 101.325 kPa): EQSOLV runs on them as a process, and the end state is checked by hand from the
// bank's data of each species (formation enthalpy and Gibbs energy at 298.15 K in kJ/kmol, the
// ideal-gas cp = a + b T + c T^2 + d T^3 + e T^4 in kJ/(kmol K), taken as the run takes it
// beyond its upper limit of 1500 K): the element balances, the mass-action law of every reaction
// (p = p0, so ln K = sum nu ln y) and the enthalpy balance of the start mixture and the end state.
// Every flame ends beyond the polynomials' range (298 to 1500 K): the run's note says so, and
// names each species on standard error.

#include "harness.hpp"
#include "program_run.hpp"

#include <common/constants.hpp>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace vestral::eqsolv::test {
namespace {

constexpr double kR = kGasConstant;
constexpr double kT0 = kReferenceTemperature;

struct Species {
    const char* name;
    double Hf, Gf;
    std::array<double, 5> cp;
    std::array<int, 4> atoms; // C, H, O, N
    double n0;                // start amount, kmol
};

double cp(const Species& s, int k) { return s.cp[static_cast<std::size_t>(k)]; }

// Enthalpy and Gibbs energy (kJ/kmol) at T on the formation scale: h = Hf + int cp dT,
// s = (Hf - Gf)/T0 + int cp/T dT.
double enthalpy(const Species& s, double T) {
    double h = s.Hf;
    for (int k = 0; k < 5; ++k) h += cp(s, k) * (std::pow(T, k + 1) - std::pow(kT0, k + 1)) / (k + 1);
    return h;
}
double gibbs(const Species& s, double T) {
    double S = (s.Hf - s.Gf) / kT0 + cp(s, 0) * std::log(T / kT0);
    for (int k = 1; k < 5; ++k) S += cp(s, k) * (std::pow(T, k) - std::pow(kT0, k)) / k;
    return enthalpy(s, T) - T * S;
}
double heatCapacity(const Species& s, double T) {
    double c = 0.0;
    for (int k = 4; k >= 0; --k) c = c * T + cp(s, k);
    return c;
}

// STOFFBANK.Z07 (data/stoffbank_quellen.csv names each value's public source).
const Species kCH4{"CH4", -74534, -50498.687, {27.981239, -0.0078478037, 0.00014240637, -1.2096188e-07, 3.2011896e-11}, {1, 4, 0, 0}, 0};
const Species kO2{"O2", 0, 0, {28.284864, -0.0033692163, 3.0193927e-05, -2.8345225e-08, 8.1216484e-12}, {0, 0, 2, 0}, 0};
const Species kN2{"N2", 0, 0, {32.081002, -0.020198813, 4.3522599e-05, -2.9714968e-08, 6.9873719e-12}, {0, 0, 0, 2}, 0};
const Species kCO2{"CO2", -393474, -394339.83, {19.885517, 0.073567904, -5.9107514e-05, 2.3513428e-08, -3.6328226e-12}, {1, 0, 2, 0}, 0};
const Species kH2O{"H2O", -241822, -228592.59, {32.584749, -0.00093161855, 1.5474203e-05, -6.31148e-09, 5.1886668e-13}, {0, 2, 1, 0}, 0};
const Species kCO{"CO", -110525, -137147.85, {31.939328, -0.020659345, 4.7907895e-05, -3.4483097e-08, 8.4587278e-12}, {1, 0, 1, 0}, 0};
const Species kH2{"H2", 0, 0, {27.697809, 0.0088333012, -1.9289431e-05, 1.8338713e-08, -5.3639226e-12}, {0, 2, 0, 0}, 0};
const Species kH{"H", 217998, 203292.54, {20.78616, -2.2129943e-08, 4.7345799e-11, -4.0730051e-14, 1.1738717e-17}, {0, 1, 0, 0}, 0};
const Species kO{"O", 249229, 231807.9, {23.878033, -0.010256663, 1.3770311e-05, -8.3665324e-09, 1.9016953e-12}, {0, 0, 1, 0}, 0};
const Species kOH{"OH", 37501, 32782.979, {31.339359, -0.0068341212, 5.4922788e-06, 2.4061395e-09, -1.7018003e-12}, {0, 1, 1, 0}, 0};

Species fed(Species s, double n0) {
    s.n0 = n0;
    return s;
}

struct Flame {
    const char* folder;
    std::vector<Species> species;            // in the order of the run file
    std::vector<std::vector<double>> nu;     // by reaction, over the species
    double T;                                // K, an independent solve
    std::size_t feedRecord = 0;              // record of the first start amount, written over
};

struct EndState {
    int status = -1;
    double T = 0.0, p = 0.0;
    std::vector<double> n;
    std::string errors;  // standard error
};

EndState runFlame(const Flame& f) {
    TempDir dir;
    const std::filesystem::path from = vestral::test::sourcePath("eqsolv/main/tests/data/flames/") + f.folder;
    for (const char* name : {"TO_DAL2.DAT", "VESTDA00.Z06"}) std::filesystem::copy_file(from / name, dir.path() / name);
    if (f.feedRecord > 0) {
        std::string text = dir.read("TO_DAL2.DAT");
        for (std::size_t i = 0; i < f.species.size(); ++i)
            text = withRecord(text, f.feedRecord + i, vestral::formatE(f.species[i].n0, 13, 7));
        dir.write("TO_DAL2.DAT", text);
    }
    EndState e;
    const auto run = vestral::test::runProgram((vestral::test::binDir() / "EQSOLV").string(), dir.path());
    if (!run.ended || run.exitCode != 0) return e;
    e.errors = run.errors;
    const auto lines = splitLines(dir.read("FROM_DL2.DAT"));
    const std::size_t first = 9 + f.nu.size();
    if (lines.size() < first + f.species.size()) return e;
    e.status = std::stoi(lines[0]);
    e.T = num(lines[3]);
    e.p = num(lines[4]);
    for (std::size_t i = 0; i < f.species.size(); ++i) e.n.push_back(num(lines[first + i]));
    return e;
}

// The end state against the conditions it must meet, to the seven digits of the file: each
// amount to 5e-8 relative, T to 5e-4 K (1e-3 K taken).
void checkEndState(const Flame& f, const EndState& e) {
    const std::size_t N = f.species.size();
    ASSERT_EQ(e.n.size(), N) << f.folder;
    EXPECT_EQ(e.status, 216) << f.folder;
    const auto said = splitLines(e.errors);
    EXPECT_EQ(said.size(), N) << e.errors;
    for (std::size_t i = 0; i < N && i < said.size(); ++i) {
        const std::string start = "EQSOLV: Stoff " + std::to_string(i + 1) + " (";
        const std::string range = " K außerhalb des Bereichs der Wärmekapazität (298 bis 1500 K)";
        EXPECT_EQ(said[i].rfind(start, 0), 0u) << said[i];
        const auto t = said[i].find("T = ");
        ASSERT_NE(t, std::string::npos) << said[i];
        EXPECT_NEAR(std::stod(said[i].substr(t + 4)), f.T, 0.01) << said[i];
        EXPECT_NE(said[i].find(range), std::string::npos) << said[i];
    }
    EXPECT_NEAR(e.T, f.T, 0.01) << f.folder;
    EXPECT_NEAR(e.p, kStandardPressure, 1e-4) << f.folder;
    double total = 0.0;
    for (double n : e.n) total += n;
    for (std::size_t a = 0; a < 4; ++a) {
        double before = 0.0, after = 0.0;
        for (std::size_t i = 0; i < N; ++i) {
            before += f.species[i].atoms[a] * f.species[i].n0;
            after += f.species[i].atoms[a] * e.n[i];
        }
        EXPECT_NEAR(after, before, 2e-7 * total) << f.folder << " element " << "CHON"[a];
    }
    // ln K(T) = -dRG0/(R T) = sum nu ln y, to the digits of T (d ln K/dT = dRH0/(R T^2)), of the
    // amounts, and of the data (the bank and the run file hold some of them in single precision:
    // 1e-5 in ln K).
    for (std::size_t j = 0; j < f.nu.size(); ++j) {
        double dG = 0.0, dH = 0.0, lnQ = 0.0, digits = 0.0;
        for (std::size_t i = 0; i < N; ++i) {
            const double v = f.nu[j][i];
            if (v == 0.0) continue;
            dG += v * gibbs(f.species[i], e.T);
            dH += v * enthalpy(f.species[i], e.T);
            lnQ += v * std::log(e.n[i] / total);
            digits += std::fabs(v) * 1e-7;
        }
        const double tol = std::fabs(dH) / (kR * e.T * e.T) * 1e-3 + digits + 1e-5;
        EXPECT_NEAR(lnQ, -dG / (kR * e.T), tol) << f.folder << " reaction " << j + 1;
    }
    // H of the end state = H of the start mixture at 298.15 K, to the heat of 1e-3 K, the last
    // digit of each amount and the single precision of the data (1e-7 each).
    double Hb = 0.0, He = 0.0, C = 0.0, digits = 0.0;
    for (std::size_t i = 0; i < N; ++i) {
        Hb += f.species[i].n0 * enthalpy(f.species[i], kT0);
        He += e.n[i] * enthalpy(f.species[i], e.T);
        C += e.n[i] * heatCapacity(f.species[i], e.T);
        digits += 2e-7 * e.n[i] * std::fabs(enthalpy(f.species[i], e.T));
    }
    EXPECT_NEAR(He, Hb, 1e-3 * std::fabs(C) + digits) << f.folder;
}

// Methane with the air of its oxygen, CH4 + 2 O2 = CO2 + 2 H2O, CO2 = CO + 1/2 O2,
// H2O = H2 + 1/2 O2: the end state lies at 2220.52 K (an independent solve on the same data),
// methane far below the smallest amount, on its own law.
TEST(Flames, MethaneInAir) {
    const Flame f{"methane",
                  {fed(kCH4, 1.0), fed(kO2, 2.0), fed(kN2, 7.52), kCO2, kH2O, kCO, kH2},
                  {{-1, -2, 0, 1, 2, 0, 0}, {0, 0.5, 0, -1, 0, 1, 0}, {0, 0.5, 0, 0, -1, 0, 1}},
                  2220.52};
    const EndState e = runFlame(f);
    checkEndState(f, e);
    ASSERT_EQ(e.n.size(), 7u);
    EXPECT_GT(e.n[0], 0.0);
    EXPECT_LT(e.n[0], 1e-11);
}

// Hydrogen in air (2 : 1 : 3.76 kmol) with its atoms and the hydroxyl radical,
// H2 + 1/2 O2 = H2O, H2 = 2 H, O2 = 2 O, H2O = OH + 1/2 H2: a start mixture of elements holds
// an enthalpy of about 0; the end state lies at 2354.286 K (an independent solve on the same
// data).
TEST(Flames, HydrogenInAir) {
    const Flame f{"hydrogen",
                  {fed(kH2, 2.0), fed(kO2, 1.0), fed(kN2, 3.76), kH2O, kH, kO, kOH},
                  {{-1, -0.5, 0, 1, 0, 0, 0}, {-1, 0, 0, 0, 2, 0, 0}, {0, -1, 0, 0, 0, 2, 0}, {0.5, 0, 0, -1, 0, 0, 1}},
                  2354.286};
    checkEndState(f, runFlame(f));
}

// The same run with 4 kmol of hydrogen burnt in 1 kmol of oxygen: the heat-capacity polynomials
// taken far beyond their range bend the enthalpy of the frozen mixture back (its cp < 0 near
// 2950 K), while the equilibrium's still rises; the end state lies at 2946.136 K (an independent
// solve on the same data).
TEST(Flames, HydrogenInOxygen) {
    const Flame f{"hydrogen",
                  {fed(kH2, 4.0), fed(kO2, 1.0), fed(kN2, 0.0), kH2O, kH, kO, kOH},
                  {{-1, -0.5, 0, 1, 0, 0, 0}, {-1, 0, 0, 0, 2, 0, 0}, {0, -1, 0, 0, 0, 2, 0}, {0.5, 0, 0, -1, 0, 0, 1}},
                  2946.136,
                  106};
    checkEndState(f, runFlame(f));
}

} // namespace
} // namespace vestral::eqsolv::test
