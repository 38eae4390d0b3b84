// From the front end's writers through both console programs: a project built from the
// shipped bank, its project bank and run files written as the front end writes them, PUREFN
// and EQSOLV run on them, and their results checked against values worked out here from the
// published data.

#include "conditions/LaufDateien.hpp"
#include "databank/BankDatei.hpp"
#include "databank/DatenbankSchreiben.hpp"
#include "databank/KomponentenUebernahme.hpp"
#include "databank/Temperaturfunktionen.hpp"
#include "reaction/Unifac.hpp"
#include "shell/Declare.hpp"
#include "shell/Routinen.hpp"

#include "TestProjekt.hpp"
#include "test_paths.hpp"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vestral::conditions {
namespace {

namespace fs = std::filesystem;
using test::TempOrdner;

constexpr double kR = 8.31451;      // kJ/(kmol K)
constexpr double kT0 = 298.15;      // K
constexpr double kP0 = 101.325;     // kPa, standard pressure of the bank's formation data
constexpr double kPTabelle = 100.0; // kPa, standard pressure of the published tables

// Published data of the substances used here, in the units of the tables:
// - formation enthalpy and Gibbs energy of the ideal gas at 298.15 K and 100 kPa (kJ/kmol):
//   NASA Glenn thermodynamic database, McBride, Zehe, Gordon, NASA TP-2002-211556; ammonia's
//   enthalpy from the Active Thermochemical Tables (Ruscic et al., ver. 1.172, -45.556 kJ/mol),
//   its Gibbs energy Gf = Hf - T0 (S - sum of the CODATA element entropies);
// - ideal-gas heat capacity cp = a + bT + cT^2 + dT^3 + eT^4 (J/(kmol K)): Poling, Prausnitz,
//   O'Connell, The Properties of Gases and Liquids, 5th ed., App. A;
// - Antoine constants log10(p/kPa) = A - B/(t/degC + C) and liquid molar volume at 298.15 K:
//   the same App. A;
// - ideal-gas heat capacity by DIPPR equation 107, cp = C0 + C1 ((C2/T)/sinh(C2/T))^2
//   + C3 ((C4/T)/cosh(C4/T))^2 (J/(kmol K), K): Perry's Handbook 8th ed. Table 2-156;
// - critical temperature (K), pressure (kPa) and acentric factor: constants of the reference
//   equations of state (nitrogen, hydrogen, ammonia, carbon monoxide, carbon dioxide);
// - graphite: elements in their reference state (formation values 0); solid heat capacity by
//   Kelley's form cp = a + bT + e/T^2 (J/(kmol K)), Perry's Handbook 8th ed. Table 2-151;
// - calcite and lime: formation enthalpy and Gibbs energy of the crystal at 298.15 K and
//   100 kPa, NASA Glenn database (species CaCO3(cr), CaO(cr)); heat capacity by Kelley's form,
//   Perry's Handbook 8th ed. Table 2-151 (calcite 273-1033 K, lime 273-1173 K);
// - molar volume of the solids M/rho: density at room temperature from the CRC Handbook
//   (graphite 2200, calcite 2709.973, lime 3340 kg/m3, as compiled in CalebBell/chemicals),
//   molar mass from the IUPAC 2021 conventional atomic weights.
// Atoms per formula unit in the order C, H, N, O, Ca.
const char* const kElemente[] = {"C", "H", "N", "O", "Ca"};
struct Stoff {
    const char* cas;
    double hf, gf;
    std::array<double, 5> cp;  // gas: a..e; solid: a, b, 0, 0, e (the 1/T^2 term)
    bool fest;
    std::array<int, 5> atome;
    std::array<double, 3> antoine{};
    double vl = 0.0;  // m3/kmol, liquid at 298.15 K or solid
    std::array<double, 5> cp107{};
    double tc = 0.0, pc = 0.0, omega = 0.0;
    // Its liquid where the programs take it from its own formation data (a saturated vapour that
    // is not its gas): formation data and cp of that liquid, and its density by DIPPR equation
    // 105, rho = A / B^(1 + (1 - T/C)^D) in kmol/m3.
    const Stoff* fluessig = nullptr;
    std::array<double, 4> rho105{};
};

const Stoff kN2{"7727-37-9", 0.0, 0.0,
                {29424.9, -2.17007, 0.000582012, 1.30537e-5, -8.23132e-9}, false, {0, 0, 2, 0},
                {}, 0.0, {29105, 8614.9, 1701.6, 103.47, 909.79}, 126.192, 3395.8, 0.0372};
const Stoff kH2{"1333-74-0", 0.0, 0.0,
                {23970.6, 30.6055, -0.0641877, 5.75361e-5, -1.77098e-8}, false, {0, 2, 0, 0},
                {}, 0.0, {27617, 9560, 2466, 3760, 567.6}, 33.145, 1296.4, -0.219};
const Stoff kNH3{"7664-41-7", -45556.0, -16022.5,
                 {35236.7, -35.0455, 0.169698, -0.000176765, 6.32731e-8}, false, {0, 3, 1, 0},
                 {}, 0.0, {33427, 48980, 2036, 22560, 882}, 405.56, 11363.4, 0.256};
const Stoff kCO{"630-08-0", -110535.2, -137172.7,
                {32526.2, -32.5345, 0.0982769, -0.000108088, 4.28195e-8}, false, {1, 0, 0, 1},
                {}, 0.0, {}, 132.86, 3494.0, 0.0497};
const Stoff kCO2{"124-38-9", -393510.0, -394372.9,
                 {27096.8, 11.2744, 0.124883, -0.000197385, 8.78007e-8}, false, {1, 0, 0, 2},
                 {}, 0.0, {}, 304.1282, 7377.3, 0.22394};
const Stoff kH2O{"7732-18-5", -241826.0, -228579.8,
                 {36542.1, -34.8043, 0.116818, -0.000130038, 5.25474e-8}, false, {0, 2, 0, 1}};
const Stoff kC{"7782-42-5", 0.0, 0.0, {11183.8, 10.9495, 0.0, 0.0, -4.8911e8}, true, {1, 0, 0, 0},
               {}, 12.011 / 2200.0};
const Stoff kCaCO3{"471-34-1", -1206600.0, -1128082.6, {82341.1, 49.7478, 0.0, 0.0, -1.287e9}, true,
                   {1, 0, 0, 3, 1}, {}, 100.086 / 2709.973};
const Stoff kCaO{"1305-78-8", -634920.0, -603296.4, {41840.0, 20.2506, 0.0, 0.0, -4.51872e8}, true,
                 {0, 0, 0, 1, 1}, {}, 56.077 / 3340.0};
// Esterification: the ideal-gas formation data come from the bank itself (NASA Glenn; Perry
// for ethyl acetate; the bank holds them at 101.325 kPa), the liquid from them by the vapour
// pressure. Acetic acid's saturated vapour is largely dimer, its gas the monomer: its liquid is
// the published one, Hf -484.3 and Gf -389.9 kJ/mol at 100 kPa (CRC Handbook, "Standard
// Thermodynamic Properties of Chemical Substances"), Gf moved to 101.325 kPa by the 3 mol of
// gaseous elements it takes up (2 H2 + O2), - 3 R T0 ln(101.325/100); its cp by DIPPR equation
// 100 (Perry's Handbook 8th ed. Table 2-153, 289.81-391.05 K) and its density by DIPPR
// equation 105 (Table 2-32).
const Stoff kAcOHFluessig{"64-19-7", -484300.0, -389900.0 - 3 * kR * kT0 * std::log(kP0 / kPTabelle),
                          {139640.0, -320.8, 0.8985, 0.0, 0.0}, false, {2, 4, 0, 2}};
const Stoff kAcOH{"64-19-7", 0, 0, {36375.8, -19.9298, 0.561808, -0.00072868, 2.89177e-7}, false,
                  {2, 4, 0, 2}, {6.54456, 1555.12, 224.65}, 0.057631, {}, 0.0, 0.0, 0.0, &kAcOHFluessig,
                  {1.4486, 0.25892, 591.95, 0.2529}};
const Stoff kEtOH{"64-17-5", 0, 0, {36550.4, 5.22148, 0.46112, -0.000584008, 2.23243e-7}, false,
                  {2, 6, 0, 1}, {7.33675, 1648.22, 230.918}, 0.05862};
const Stoff kEtOAc{"141-78-6", 0, 0, {85040.3, -124.285, 1.08362, -0.00130836, 4.98785e-7}, false,
                   {4, 8, 0, 2}, {6.13361, 1195.13, 212.47}, 0.098594};
const Stoff kH2OL{"7732-18-5", 0, 0, {36542.1, -34.8043, 0.116818, -0.000130038, 5.25474e-8}, false,
                  {0, 2, 0, 1}, {7.11564, 1687.537, 230.17}, 0.017999};

double Antoine(const Stoff& s, double T) {
    return std::pow(10.0, s.antoine[0] - s.antoine[1] / (T - 273.15 + s.antoine[2]));
}

// Integral of cp dT and of cp/T dT from 298.15 K to T (kJ/kmol and kJ/(kmol K)); cpArt 1 the
// polynomial, 2 DIPPR equation 107 (integrals C0 T + C1 C2 coth(C2/T) - C3 C4 tanh(C4/T) and
// C0 ln T + C1 (u coth u - ln sinh u) - C3 (v tanh v - ln cosh v), u = C2/T, v = C4/T).
void cpIntegrale(const Stoff& s, int cpArt, double T, double& h, double& sInt) {
    const auto& c = s.cp;
    if (!s.fest && cpArt == 2) {
        const auto& d = s.cp107;
        auto H = [&](double t) {
            return d[0] * t + d[1] * d[2] / std::tanh(d[2] / t) - d[3] * d[4] * std::tanh(d[4] / t);
        };
        auto S = [&](double t) {
            const double u = d[2] / t, v = d[4] / t;
            return d[0] * std::log(t) + d[1] * (u / std::tanh(u) - std::log(std::sinh(u))) -
                   d[3] * (v * std::tanh(v) - std::log(std::cosh(v)));
        };
        h = (H(T) - H(kT0)) / 1000.0;
        sInt = (S(T) - S(kT0)) / 1000.0;
        return;
    }
    if (s.fest) {
        h = c[0] * (T - kT0) + c[1] / 2 * (T * T - kT0 * kT0) - c[4] * (1 / T - 1 / kT0);
        sInt = c[0] * std::log(T / kT0) + c[1] * (T - kT0) - c[4] / 2 * (1 / (T * T) - 1 / (kT0 * kT0));
    } else {
        h = 0.0;
        sInt = c[0] * std::log(T / kT0);
        for (int k = 0; k < 5; ++k) h += c[k] / (k + 1) * (std::pow(T, k + 1) - std::pow(kT0, k + 1));
        for (int k = 1; k < 5; ++k) sInt += c[k] / k * (std::pow(T, k) - std::pow(kT0, k));
    }
    h /= 1000.0;
    sInt /= 1000.0;
}

// Standard Gibbs energy of reaction at T and 101.325 kPa by Kirchhoff's law:
// dH(T) = dH0 + int dcp dT, dS(T) = (dH0 - dG0)/T0 + int dcp/T dT, dG = dH - T dS, then the
// move of the gas standard state from 100 to 101.325 kPa, dnu(gas) R T ln(101.325/100).
double KirchhoffDeltaRG0(const std::vector<const Stoff*>& stoffe, const std::vector<double>& nu,
                         int cpArt, double T, double pTabelle = kPTabelle) {
    double dh0 = 0, dg0 = 0, dh = 0, ds = 0, dnuGas = 0;
    for (std::size_t i = 0; i < stoffe.size(); ++i) {
        double h = 0, s = 0;
        cpIntegrale(*stoffe[i], cpArt, T, h, s);
        dh0 += nu[i] * stoffe[i]->hf;
        dg0 += nu[i] * stoffe[i]->gf;
        dh += nu[i] * h;
        ds += nu[i] * s;
        if (!stoffe[i]->fest) dnuGas += nu[i];
    }
    const double dS0 = (dh0 - dg0) / kT0;
    return (dh0 + dh) - T * (dS0 + ds) + dnuGas * kR * T * std::log(kP0 / pTabelle);
}

// g0 of one substance at T and 101.325 kPa by Kirchhoff's law from its formation data.
double KirchhoffG0(const Stoff& s, int cpArt, double T, double pTabelle) {
    return KirchhoffDeltaRG0({&s}, {1.0}, cpArt, T, pTabelle);
}

// Molar volume (m3/kmol) of a liquid with a DIPPR 105 density set.
double VolumenDippr105(const Stoff& s, double T) {
    const auto& r = s.rho105;
    return std::pow(r[1], 1.0 + std::pow(1.0 - T / r[2], r[3])) / r[0];
}

// Sum of nu over the components that are not solids.
double DeltaNuGas(const std::vector<const Stoff*>& stoffe, const std::vector<double>& nu) {
    double d = 0.0;
    for (std::size_t i = 0; i < stoffe.size(); ++i)
        if (!stoffe[i]->fest) d += nu[i];
    return d;
}

// Fugacity coefficients of a gas mixture by the Peng-Robinson equation (Peng, Robinson, Ind.
// Eng. Chem. Fundam. 15 (1976) 59) with the van der Waals mixing rule,
// a(ij) = sqrt(a(i) a(j)) (1 - k(ij)). Solids are no part of the gas: a = b = 0 and phi 1.
using KijMatrix = std::vector<std::vector<double>>;
std::vector<double> PengRobinsonPhi(const std::vector<const Stoff*>& stoffe, const KijMatrix& kij,
                                    const std::vector<double>& y, double T, double p) {
    const std::size_t n = stoffe.size();
    std::vector<double> a(n), b(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Stoff& s = *stoffe[i];
        if (s.fest) continue;
        const double kappa = 0.37464 + 1.54226 * s.omega - 0.26992 * s.omega * s.omega;
        const double wurzel = 1.0 + kappa * (1.0 - std::sqrt(T / s.tc));
        a[i] = 0.45724 * kR * kR * s.tc * s.tc / s.pc * wurzel * wurzel;
        b[i] = 0.07780 * kR * s.tc / s.pc;
    }
    double am = 0, bm = 0;
    std::vector<double> summeA(n, 0.0);  // sum_j y_j sqrt(a_i a_j)
    for (std::size_t i = 0; i < n; ++i) {
        bm += y[i] * b[i];
        for (std::size_t j = 0; j < n; ++j) summeA[i] += y[j] * std::sqrt(a[i] * a[j]) * (1.0 - kij[i][j]);
        am += y[i] * summeA[i];
    }
    const double A = am * p / (kR * T * kR * T), B = bm * p / (kR * T);
    // Largest root of Z^3 - (1 - B) Z^2 + (A - 3B^2 - 2B) Z - (AB - B^2 - B^3), Newton from above.
    double Z = 1.0 + 2.0 * B + A;
    for (int k = 0; k < 100; ++k) {
        const double f = ((Z - (1 - B)) * Z + (A - 3 * B * B - 2 * B)) * Z - (A * B - B * B - B * B * B);
        const double d = (3 * Z - 2 * (1 - B)) * Z + (A - 3 * B * B - 2 * B);
        const double schritt = f / d;
        Z -= schritt;
        if (std::fabs(schritt) < 1e-14) break;
    }
    const double s2 = std::sqrt(2.0);
    const double logTerm = std::log((Z + (1 + s2) * B) / (Z + (1 - s2) * B));
    std::vector<double> phi(n, 1.0);
    for (std::size_t i = 0; i < n; ++i)
        if (!stoffe[i]->fest)
            phi[i] = std::exp(b[i] / bm * (Z - 1) - std::log(Z - B) -
                              A / (2 * s2 * B) * (2 * summeA[i] / am - b[i] / bm) * logTerm);
    return phi;
}

// Gas mole fractions at extent xi (solids take no part).
std::vector<double> Gasanteile(const std::vector<double>& n0, const std::vector<double>& nu,
                               const std::vector<bool>& fest, double xi) {
    std::vector<double> y(n0.size(), 0.0);
    double summe = 0;
    for (std::size_t i = 0; i < n0.size(); ++i)
        if (!fest[i]) summe += n0[i] + nu[i] * xi;
    for (std::size_t i = 0; i < n0.size(); ++i)
        if (!fest[i]) y[i] = (n0[i] + nu[i] * xi) / summe;
    return y;
}

// Smallest and largest extent of one reaction at which no amount is negative.
std::pair<double, double> Umsatzgrenzen(const std::vector<double>& n0, const std::vector<double>& nu) {
    double lo = -1e300, hi = 1e300;
    for (std::size_t i = 0; i < n0.size(); ++i) {
        if (nu[i] < 0) hi = std::min(hi, -n0[i] / nu[i]);
        if (nu[i] > 0) lo = std::max(lo, -n0[i] / nu[i]);
    }
    return {lo, hi};
}

// Bisection for the extent of one reaction at which lnQ(xi) = ln K; lnQ rises with xi.
double Gleichgewichtsumsatz(const std::vector<double>& n0, const std::vector<double>& nu,
                            const std::function<double(double)>& lnQ, double lnK) {
    auto [lo, hi] = Umsatzgrenzen(n0, nu);
    for (int k = 0; k < 200; ++k) {
        const double m = 0.5 * (lo + hi);
        if (lnQ(m) < lnK) lo = m;
        else hi = m;
    }
    return 0.5 * (lo + hi);
}

// Bisection for the extent of one reaction in an ideal mixture: sum nu ln(x_i) + dnu ln(p/p0)
// = ln K (gas, ideal == true) or sum nu ln(x_i) = ln K (ideal liquid); solids take no part.
double IdealesXi(const std::vector<double>& n0, const std::vector<double>& nu,
                 const std::vector<bool>& fest, double lnK, double druckfaktor) {
    auto [lo, hi] = Umsatzgrenzen(n0, nu);
    auto f = [&](double xi) {
        double summe = 0, dnu = 0;
        for (std::size_t i = 0; i < n0.size(); ++i)
            if (!fest[i]) summe += n0[i] + nu[i] * xi;
        double g = 0;
        for (std::size_t i = 0; i < n0.size(); ++i) {
            if (fest[i]) continue;
            g += nu[i] * std::log((n0[i] + nu[i] * xi) / summe);
            dnu += nu[i];
        }
        return g + dnu * std::log(druckfaktor) - lnK;
    };
    for (int k = 0; k < 200; ++k) {
        const double m = 0.5 * (lo + hi);
        if (f(m) < 0) lo = m;
        else hi = m;
    }
    return 0.5 * (lo + hi);
}

// Runs a built console program with `ordner` as its current folder, no shell, its standard
// error into the file `fehler` where one is named; false when it did not end within 30 s (it is
// then killed).
bool programmStarten(const char* name, const fs::path& ordner, const fs::path& fehler = {}) {
    const std::string exe = (vestral::test::binDir() / name).string();
    const pid_t pid = ::fork();
    if (pid < 0) return false;
    if (pid == 0) {
        if (::chdir(ordner.c_str()) != 0) ::_exit(127);
        if (!fehler.empty()) {
            const int fd = ::open(fehler.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd < 0 || ::dup2(fd, STDERR_FILENO) < 0) ::_exit(127);
        }
        ::execl(exe.c_str(), name, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    const auto ende = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    int st = 0;
    while (::waitpid(pid, &st, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > ende) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &st, 0);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

std::vector<std::string> zeilen(const fs::path& datei) {
    std::vector<std::string> out;
    std::ifstream in(datei, std::ios::binary);
    std::string z;
    while (std::getline(in, z)) {
        if (!z.empty() && z.back() == '\r') z.pop_back();
        out.push_back(z);
    }
    return out;
}

// A record of one number (E or D exponent); NaN when it holds none.
double zahl(const std::vector<std::string>& z, std::size_t i) {
    if (i >= z.size()) return std::nan("");
    std::string s = z[i];
    for (char& c : s)
        if (c == 'D' || c == 'd') c = 'E';
    char* ende = nullptr;
    const double v = std::strtod(s.c_str(), &ende);
    return ende == s.c_str() ? std::nan("") : v;
}

// The plain value section of FROM_DL2.DAT of a run with one reaction, as far as checked here:
// status, IDAT, IVLE, T, p, the extent, zeta, etaV, pLV, pVL, the five amount blocks, 37
// records of G, H, S, V, A and U, the reaction's Gibbs energy, X_FU(LV), eight product
// records, then fug_V(i) and akt_L(i).
struct Gleichgewicht {
    int status = 0, ivle = 0;
    double T = 0, p = 0, xi = 0, etaV = 0;
    double kxPhi = 0;  // product term K(x phi) of the (first) reaction
    std::vector<double> n, nV, nL, fug, akt;
};

Gleichgewicht GleichgewichtLesen(const std::vector<std::string>& z, int anzahl) {
    const auto n = static_cast<std::size_t>(anzahl);
    auto block = [&](std::size_t erster) {
        std::vector<double> v;
        for (std::size_t i = 0; i < n; ++i) v.push_back(zahl(z, erster + i));
        return v;
    };
    Gleichgewicht g;
    g.status = static_cast<int>(zahl(z, 0));
    g.ivle = static_cast<int>(zahl(z, 2));
    g.T = zahl(z, 3);
    g.p = zahl(z, 4);
    g.xi = zahl(z, 5);
    g.etaV = zahl(z, 7);
    g.n = block(10);
    g.nV = block(10 + n);
    g.nL = block(10 + 2 * n);
    // One reaction: its Gibbs energy, the vapour-fraction function, eight product terms.
    g.kxPhi = zahl(z, 10 + 5 * n + 37 + 1 + 1 + 2);
    const std::size_t fug = 10 + 5 * n + 37 + 1 + 1 + 8;
    g.fug = block(fug);
    g.akt = block(fug + n);
    return g;
}

// One calculation of one reaction.
struct Fall {
    const char* name;
    std::vector<const Stoff*> stoffe;
    std::vector<double> nu;
    std::vector<double> n0;
    std::int16_t phasen;       // PhasenZustand: 1 gas, 2 liquid
    std::int16_t dampfModell;  // 0 ideal gas, 5 Peng-Robinson
    double T, p;
    std::int16_t cpGl = 1;     // 1 ideal-gas polynomial, 2 DIPPR equation 107
    struct Paar {
        int i, j;
        double k;
    };
    std::vector<Paar> kij{};   // constant k(ij) of the equation of state, i < j
    bool bildungAusBank = false;  // ideal-gas formation data of the bank (at 101.325 kPa)
    bool festVerbraucht = false;  // a solid reactant runs out before the gas reaches equilibrium
    std::int16_t geModell = 0;    // GEModell: 0 ideal liquid, 5 UNIFAC, 6 modified UNIFAC
};

std::ostream& operator<<(std::ostream& o, const Fall& f) { return o << f.name; }

KijMatrix KijAus(const Fall& f) {
    const auto m = f.stoffe.size();
    KijMatrix kij(m, std::vector<double>(m, 0.0));
    for (const auto& k : f.kij) {
        const auto a = static_cast<std::size_t>(k.i - 1), b = static_cast<std::size_t>(k.j - 1);
        kij[a][b] = kij[b][a] = k.k;
    }
    return kij;
}

// A solid reactant used up before the Peng-Robinson gas reaches the equilibrium fugacities:
// no extent meets the mass-action law, so the equilibrium is the boundary state of the used-up
// solid (status 215, a note, shown with the amounts). lnK as in the mass-action check of the run.
void VerbrauchtenFeststoffPruefen(const Fall& f, const Gleichgewicht& g, double lnK) {
    EXPECT_EQ(g.status, 215) << "EQSOLV status";
    std::vector<bool> fest;
    for (const Stoff* st : f.stoffe) fest.push_back(st->fest);
    // The case itself: at the end of the reaction the gas is still short of the product.
    const double xiEnde = Umsatzgrenzen(f.n0, f.nu).second;
    const auto y = Gasanteile(f.n0, f.nu, fest, xiEnde);
    const auto phi = PengRobinsonPhi(f.stoffe, KijAus(f), y, f.T, f.p);
    double lnQ = 0.0;
    for (std::size_t i = 0; i < f.stoffe.size(); ++i)
        if (!fest[i] && f.nu[i] != 0.0) lnQ += f.nu[i] * std::log(y[i] * phi[i] * f.p / kP0);
    ASSERT_LT(lnQ, lnK) << "the solid is not used up at equilibrium";

    std::string bilanz;
    for (std::size_t e = 0; e < std::size(kElemente); ++e) {
        double vor = 0, nach = 0;
        for (std::size_t i = 0; i < g.n.size(); ++i) {
            vor += f.stoffe[i]->atome[e] * f.n0[i];
            nach += f.stoffe[i]->atome[e] * g.n[i];
        }
        if (std::fabs(nach - vor) > 1e-9)
            bilanz += std::string(" ") + kElemente[e] + " " + std::to_string(vor) + " -> " + std::to_string(nach);
    }
    // A trial extent beyond the used-up solid would leave a negative amount, floored at 1e-10,
    // and break the element balance.
    EXPECT_TRUE(bilanz.empty()) << "EQSOLV status " << g.status << ": extent " << g.xi << " beyond its limit "
                                << xiEnde << ", element balance broken:" << bilanz;
    EXPECT_NEAR(g.xi, xiEnde, 1e-9) << "extent";
    for (std::size_t i = 0; i < g.n.size(); ++i)
        EXPECT_NEAR(g.n[i], f.n0[i] + f.nu[i] * xiEnde, 1e-9) << "n(" << i + 1 << ")";
}

class Konsolenlauf : public ::testing::TestWithParam<Fall> {
protected:
    projekt::Projekt p;
    stand::Laufstand laeufe;
    databank::OffeneBank bank;
    TempOrdner ordner;
    std::vector<std::string> meldungen;

    // The project as the front end holds it after the substance choice, the model window and
    // the conditions window.
    void projektBauen(const Fall& f) {
        shell::StartwerteSetzen(p, vestral::test::binDir().string(), nullptr);
        bool fehlt = false, fehler = false;
        std::string grund;
        ASSERT_TRUE(databank::DatenbankLesen(p.bankliste, p.umgebung, bank, 7, (vestral::test::binDir() / "BEISPIEL.Z07").string(),
                                             fehlt, fehler, &grund))
            << grund;
        const int n = static_cast<int>(f.stoffe.size());
        projekt::ProjektDimensionieren(p, n, 1, 1);
        stand::LaufstandDimensionieren(laeufe, n, 1, 1);
        p.bankliste.BankTyp = 7;
        for (int i = 1; i <= n; ++i) {
            std::string cas = f.stoffe[static_cast<std::size_t>(i - 1)]->cas;
            p.komponenten.Stoffe.at(i).BankSatzNr = shell::IndexVonCAS(cas, p.bankliste);
            ASSERT_GT(p.komponenten.Stoffe.at(i).BankSatzNr, 0) << cas;
        }
        const databank::Melder melder = [this](const databank::Meldung& m) { meldungen.push_back(m.text); };
        databank::KomponentenUebernehmen(p.komponenten, p.umgebung, p.bankliste, bank, melder);
        ASSERT_TRUE(meldungen.empty()) << meldungen.front();

        // Reaction: one row, chosen.
        p.reaktionen.ReaktionGewaehlt[1] = true;
        p.reaktionen.ReaktionsIndex[1] = 1;
        for (int i = 1; i <= n; ++i) {
            p.reaktionen.StoechMatrix[i][1] = f.nu[static_cast<std::size_t>(i - 1)];
            p.reaktionen.ArbeitsMatrix[i][1] = f.nu[static_cast<std::size_t>(i - 1)];
        }
        // Models: the case's ideal-gas heat-capacity function, a solid as its own pure phase.
        p.modelle.DampfModell = projekt::AusKennzahl<projekt::Dampfphasenmodell>(f.dampfModell);
        p.modelle.MischRegel = projekt::Mischungsregel::VanDerWaals;
        p.modelle.GEModell = projekt::AusKennzahl<projekt::Aktivitaetsmodell>(f.geModell);
        p.bedingungen.PhasenZustand = f.phasen;
        for (int i = 1; i <= n; ++i) {
            const auto ix = static_cast<std::size_t>(i);
            if (f.stoffe[ix - 1]->fest) {
                p.komponenten.Stoffe.at(ix).ReinphaseS = true;
                p.bedingungen.ReinphaseSAktiv = true;
                p.komponenten.Stoffe.at(ix).CpGl = 3;
            } else {
                ASSERT_TRUE(f.cpGl == 1 ? p.komponenten.Stoffe.at(ix).HatCpIGPoly : p.komponenten.Stoffe.at(ix).HatCpIGSinh) << f.stoffe[ix - 1]->cas;
                p.komponenten.Stoffe.at(ix).CpGl = f.cpGl;
            }
            p.komponenten.Stoffe.at(ix).Anfangsmenge = f.n0[ix - 1];
        }
        for (const auto& k : f.kij) p.modelle.WWParameter(7, k.i, k.j) = static_cast<float>(k.k);
        if (!f.kij.empty())
            p.modelle.MischRegel = projekt::Mischungsregel::VanDerWaalsMitKij;  // van der Waals rule with k(ij) <> 0
        p.modelle.ModelleGesetzt = true;
        p.status.ProjektDefiniert = true;
        // Conditions.
        p.bedingungen.TSystem = f.T;
        p.bedingungen.pSystem = f.p;
        p.bedingungen.TAnfang = f.T;
        p.bedingungen.pAnfang = f.p;
        std::string dampfdruckfehler, dichtefehler;
        databank::MolvolumenBerechnen(p.komponenten, p.bedingungen, p.status, dampfdruckfehler, dichtefehler, melder);
        if (f.phasen == 2) {
            ASSERT_TRUE(dichtefehler.empty()) << dichtefehler;
        }
    }

    // The front end's UNIFAC, on the same parameter file at the result's temperature and liquid
    // composition, gives the activity coefficients EQSOLV reports (activity / mole fraction).
    void UnifacVergleichen(const Fall& f, const Gleichgewicht& g) {
        const int n = p.komponenten.AnzahlStoffe;
        double summe = 0.0;
        for (double nL : g.nL) summe += nL;
        std::vector<double> x(static_cast<std::size_t>(n + 1), 0.0), gamma = x;
        std::vector<std::string> gruppen(static_cast<std::size_t>(n + 1));
        for (int i = 1; i <= n; ++i) {
            x[static_cast<std::size_t>(i)] = g.nL[static_cast<std::size_t>(i - 1)] / summe;
            gruppen[static_cast<std::size_t>(i)] = p.komponenten.Stoffe.at(i).Komponente.UnifacStruktur;
        }
        shell::ProgrammVerzeichnisFestlegen(ordner.pfad().string());
        bool fehler = true;
        if (f.geModell == 5) {
            reaction::OUnifacGamma(gruppen, static_cast<float>(g.T), x, gamma, fehler, p.komponenten);
        } else {
            p.modelle.ModUnifacDatei = "MODUNIF4B.PAR";
            p.modelle.UnifacOK = true;
            reaction::ModUnifacRechnen(g.T, x, gamma, fehler, p.komponenten, p.modelle);
        }
        ASSERT_FALSE(fehler);
        for (int i = 1; i <= n; ++i) {
            const auto ix = static_cast<std::size_t>(i);
            const double eqsolv = g.akt[ix - 1] / x[ix];
            EXPECT_NEAR(gamma[ix], eqsolv, 1e-5 * eqsolv) << "gamma(" << i << ")";
            EXPECT_GT(std::fabs(gamma[ix] - 1.0), 0.01) << "gamma(" << i << ") of a real liquid";
        }
    }

    // The least of the FROM_DL1.DAT reader: the values the equilibrium run file sends on.
    void reinstoffWerteUebernehmen(const std::vector<std::string>& z, int n) {
        auto block = [&](std::vector<double>& ziel, int b) {
            for (int i = 1; i <= n; ++i)
                ziel[static_cast<std::size_t>(i)] = zahl(z, static_cast<std::size_t>(1 + n + b * n + i - 1));
        };
        block(laeufe.Reinstofflauf.G0Rein, 0);
        block(laeufe.Reinstofflauf.G0iG, 1);
        block(laeufe.Reinstofflauf.G0L, 2);
        block(laeufe.Reinstofflauf.H0iG, 3);
        block(laeufe.Reinstofflauf.H0L, 4);
        block(laeufe.Reinstofflauf.Cp0iG, 5);
        block(laeufe.Reinstofflauf.Cp0L, 6);
        const std::size_t r = static_cast<std::size_t>(1 + 8 * n);
        laeufe.Reinstofflauf.ErgDeltaRG0[1] = zahl(z, r);
        p.reaktionen.DeltaRG0[1] = laeufe.Reinstofflauf.ErgDeltaRG0[1];
        p.bedingungen.TSystem = zahl(z, r + 1);
        p.bedingungen.pSystem = zahl(z, r + 2);
    }

    // The case's substances with the ideal-gas formation data of the project's bank records.
    std::vector<Stoff> gaseDerBank(const Fall& f) {
        std::vector<Stoff> gase;
        for (int i = 1; i <= p.komponenten.AnzahlStoffe; ++i) {
            gase.push_back(*f.stoffe[static_cast<std::size_t>(i - 1)]);
            gase.back().hf = p.komponenten.Stoffe.at(i).Komponente.BildungHIG;
            gase.back().gf = p.komponenten.Stoffe.at(i).Komponente.BildungGIG;
        }
        return gase;
    }

    // The built project's pure-substance run, then its equilibrium run on the values the first
    // sends on, each on the files the front end writes: their result records into z1 and z2,
    // EQSOLV's standard error into the file `fehler` where one is named.
    void ketteLaufen(std::vector<std::string>& z1, std::vector<std::string>& z2, const fs::path& fehler = {}) {
        const int n = p.komponenten.AnzahlStoffe;
        const auto& o = ordner.pfad();
        for (const char* datei : {"OUNIF1.PAR", "MODUNIF4B.PAR"})
            fs::copy_file(vestral::test::binDir() / datei, o / datei, fs::copy_options::overwrite_existing);
        const auto bankErgebnis =
            databank::DatenbankSchreibenNach(p.komponenten, p.umgebung, bank, 6, o / databank::kProjektBank);
        ASSERT_TRUE(bankErgebnis.ok) << bankErgebnis.fehler;
        const auto l1 = ReinstoffEingabeSchreiben(p, o);
        ASSERT_TRUE(l1) << l1.meldung;
        fs::remove(o / "WRITEEND.END");
        ASSERT_TRUE(programmStarten("PUREFN", o));
        ASSERT_TRUE(fs::exists(o / "WRITEEND.END"));
        z1 = zeilen(o / "FROM_DL1.DAT");
        ASSERT_EQ(z1.size(), static_cast<std::size_t>(1 + 8 * n + 3 + n));
        reinstoffWerteUebernehmen(z1, n);
        fs::remove(o / "WRITEEND.END");
        const auto l2 = GleichgewichtEingabeSchreiben(p, laeufe.Reinstofflauf, o);
        ASSERT_TRUE(l2) << l2.meldung;
        ASSERT_TRUE(programmStarten("EQSOLV", o, fehler));
        ASSERT_TRUE(fs::exists(o / "WRITEEND.END"));
        z2 = zeilen(o / "FROM_DL2.DAT");
        ASSERT_GT(z2.size(), static_cast<std::size_t>(78));
    }
};

TEST_P(Konsolenlauf, PurefnAndEqsolvReadWhatTheFrontEndWrites) {
    const Fall& f = GetParam();
    projektBauen(f);
    if (HasFatalFailure()) return;
    const int n = p.komponenten.AnzahlStoffe;
    std::vector<std::string> z1, z2;
    ketteLaufen(z1, z2);
    if (HasFatalFailure()) return;
    // Data form: status, N codes, 7 N values, 1 reaction, T, p, N triples.
    const int status1 = static_cast<int>(zahl(z1, 0));
    ASSERT_TRUE(status1 == 0 || status1 > 100) << "PUREFN status " << status1;
    // Per-substance codes: none, or 4 (the warning for cp(iG)/R below 3.5, hydrogen near 298 K).
    for (int i = 1; i <= n; ++i) {
        const double c = zahl(z1, static_cast<std::size_t>(i));
        EXPECT_TRUE(c == 0.0 || c == 4.0) << "IRCODI(" << i << ") = " << c;
    }
    const std::size_t r = static_cast<std::size_t>(1 + 8 * n);
    EXPECT_NEAR(zahl(z1, r + 1), f.T, 1e-9);
    EXPECT_NEAR(zahl(z1, r + 2), f.p, 1e-9);
    // Last N records: limit volume, vapour volume and cp, three E13.7 fields joined by commas.
    for (int i = 1; i <= n; ++i) {
        const std::string& t = z1[r + 2 + static_cast<std::size_t>(i)];
        EXPECT_EQ(t.size(), 41u) << t;
        EXPECT_TRUE(t.size() == 41 && t[13] == ',' && t[27] == ',') << t;
    }

    // The reaction's Gibbs energy of the run is taken at the run pressure: the ideal gas at p
    // (g0 + R T ln(p/p0)); a liquid from its ideal gas by the vapour pressure ps and the
    // compression of the liquid, g0(ig) + R T ln(ps/p0) + (p - ps) V(L); a solid compressed
    // from p0, g0 + (p - p0) V(S). A liquid of its own formation data: g0(L) + (p - p0) V(L); the
    // vapour of a vapour-liquid run follows from it by the vapour pressure, g0(L) - R T ln(ps/p0)
    // + (ps - p0) V(L) at p0.
    const double RT = kR * f.T;
    const double dnuGas = DeltaNuGas(f.stoffe, f.nu);
    double erwartet = 0.0;
    if (f.phasen == 2) {
        for (int i = 1; i <= n; ++i) {
            const auto ix = static_cast<std::size_t>(i - 1);
            const Stoff& s = *f.stoffe[ix];
            const double ps = Antoine(s, f.T);
            if (s.fluessig)
                erwartet += f.nu[ix] * (KirchhoffG0(*s.fluessig, 1, f.T, kP0) + (f.p - kP0) * VolumenDippr105(s, f.T));
            else
                erwartet += f.nu[ix] * (p.komponenten.Stoffe.at(ix + 1).Komponente.BildungGIG + RT * std::log(ps / kP0) +
                                        (f.p - ps) * s.vl);
        }
    } else if (f.bildungAusBank) {
        const std::vector<Stoff> ausBank = gaseDerBank(f);
        std::vector<const Stoff*> zeiger;
        for (const auto& st : ausBank) zeiger.push_back(&st);
        erwartet = KirchhoffDeltaRG0(zeiger, f.nu, f.cpGl, f.T, kP0) + dnuGas * RT * std::log(f.p / kP0);
        for (std::size_t i = 0; i < ausBank.size(); ++i) {
            const Stoff& s = ausBank[i];
            if (!s.fluessig || f.phasen != 3) continue;
            const double ps = Antoine(s, f.T), vl = VolumenDippr105(s, f.T);
            const double dampf = KirchhoffG0(*s.fluessig, 1, f.T, kP0) - RT * std::log(ps / kP0) + (ps - kP0) * vl;
            erwartet += f.nu[i] * (dampf - KirchhoffG0(s, f.cpGl, f.T, kP0));
        }
    } else {
        erwartet = KirchhoffDeltaRG0(f.stoffe, f.nu, f.cpGl, f.T) + dnuGas * RT * std::log(f.p / kP0);
    }
    if (f.phasen != 2)
        for (std::size_t i = 0; i < f.stoffe.size(); ++i)
            if (f.stoffe[i]->fest) erwartet += f.nu[i] * (f.p - kP0) * f.stoffe[i]->vl;
    const double drg0 = zahl(z1, r);
    // The bank holds single-precision values: a few hundredths of a kJ/kmol.
    EXPECT_NEAR(drg0, erwartet, 0.2) << "dRG0 / (kJ/kmol)";
    // The reaction value is the sum of the substance values the file lists.
    double summe = 0.0;
    for (int i = 1; i <= n; ++i)
        summe += f.nu[static_cast<std::size_t>(i - 1)] * zahl(z1, static_cast<std::size_t>(n + i));
    EXPECT_NEAR(drg0, summe, 1e-6 * (1.0 + std::fabs(drg0)));

    // Equilibrium run.
    const auto g = GleichgewichtLesen(z2, n);
    if (!f.festVerbraucht) {
        ASSERT_TRUE(g.status == 0 || g.status > 100) << "EQSOLV status " << g.status;
    }
    EXPECT_EQ(g.ivle, f.phasen) << "IVLE";
    EXPECT_NEAR(g.T, f.T, 1e-4 * f.T);
    EXPECT_NEAR(g.p, f.p, 1e-4 * f.p);
    if (f.festVerbraucht) {
        VerbrauchtenFeststoffPruefen(f, g, -drg0 / RT + dnuGas * std::log(f.p / kP0));
        // Held off its equilibrium: the result gives the constant of the pure-substance run.
        const double K = std::exp(-drg0 / RT);
        EXPECT_NEAR(g.kxPhi, K, 1e-5 * K) << "K(x phi) of the reaction held off by the used-up solid";
        return;
    }

    // Amounts follow the extent; every element is conserved.
    for (std::size_t i = 0; i < g.n.size(); ++i)
        EXPECT_NEAR(g.n[i], f.n0[i] + f.nu[i] * g.xi, 1e-5) << "n(" << i + 1 << ")";
    for (std::size_t e = 0; e < std::size(kElemente); ++e) {
        double vor = 0, nach = 0;
        for (std::size_t i = 0; i < g.n.size(); ++i) {
            vor += f.stoffe[i]->atome[e] * f.n0[i];
            nach += f.stoffe[i]->atome[e] * g.n[i];
        }
        EXPECT_NEAR(nach, vor, 1e-5) << "element " << kElemente[e];
    }

    if (f.phasen == 3) {
        if (g.status == 104) {
            // Liquid only: the reported liquid meets the mass-action law of the liquid,
            // sum nu ln x = -sum nu G0_L / (R T) for the ideal liquid.
            double summe = 0, lnQ = 0, g0L = 0;
            for (double nL : g.nL) summe += nL;
            for (std::size_t i = 0; i < g.nL.size(); ++i) {
                lnQ += f.nu[i] * std::log(g.nL[i] / summe);
                g0L += f.nu[i] * laeufe.Reinstofflauf.G0L[i + 1];
            }
            // Not the extent and amounts of the gas-only pass reported as the liquid.
            EXPECT_NEAR(lnQ, -g0L / RT, 1e-3) << "EQSOLV status 104: the liquid-only result of a vapour-liquid run "
                                                "does not meet the liquid's mass-action law";
            EXPECT_EQ(g.etaV, 0.0);
            return;
        }
        ASSERT_TRUE(g.status == 0 || g.status > 200) << "two phases expected, status " << g.status;
        EXPECT_GT(g.etaV, 0.0);
        EXPECT_LT(g.etaV, 1.0);
        for (std::size_t i = 0; i < g.n.size(); ++i)
            EXPECT_NEAR(g.nV[i] + g.nL[i], g.n[i], 1e-6 * (1.0 + g.n[i])) << "n_V + n_L (" << i + 1 << ")";
    } else {
        // A single phase at rest: its amounts are the totals, all vapour for a gas run.
        const auto& phase = f.phasen == 1 ? g.nV : g.nL;
        for (std::size_t i = 0; i < g.n.size(); ++i)
            EXPECT_DOUBLE_EQ(phase[i], g.n[i]) << (f.phasen == 1 ? "n_V(" : "n_L(") << i + 1 << ")";
        if (f.phasen == 1) {
            EXPECT_EQ(g.etaV, 1.0);
        }
    }

    // Mass-action law with K of the pure-substance run, the gas back at the standard pressure.
    // In a vapour-liquid run the reaction's standard state is the gas as well.
    const bool gasStandard = f.phasen != 2;
    const double lnK = -drg0 / RT + (gasStandard ? dnuGas * std::log(f.p / kP0) : 0.0);
    std::vector<bool> fest;
    for (const Stoff* st : f.stoffe) fest.push_back(st->fest);
    double lnProdukt = 0.0;
    for (std::size_t i = 0; i < g.n.size(); ++i)
        if (!fest[i]) lnProdukt += f.nu[i] * std::log(gasStandard ? g.fug[i] / kP0 : g.akt[i]);
    EXPECT_NEAR(lnProdukt, lnK, 1e-4) << "ln K from fugacities or activities";

    if (f.phasen == 3) {
        // Ideal vapour and liquid: Raoult's law with the Poynting factor of the liquid,
        // y p = x ps exp((p - ps) V(L) / (R T)), ps by the published Antoine equation and V(L)
        // as the run file sends it.
        for (std::size_t i = 0; i < g.n.size(); ++i) {
            const double ps = Antoine(*f.stoffe[i], f.T);
            const double raoult = g.akt[i] * ps * std::exp((f.p - ps) * p.komponenten.Stoffe.at(i + 1).MolvolumenL / RT);
            EXPECT_NEAR(g.fug[i], raoult, 1e-4 * raoult) << "y p = x ps (" << i + 1 << ")";
        }
    } else if (f.geModell != 0) {
        UnifacVergleichen(f, g);
    } else if (f.dampfModell == 0) {
        const double xiIdeal = IdealesXi(f.n0, f.nu, fest, lnK, f.phasen == 1 ? f.p / kP0 : 1.0);
        EXPECT_NEAR(g.xi, xiIdeal, 2e-5 * (1.0 + std::fabs(xiIdeal))) << "extent, ideal mixture";
    } else {
        // Peng-Robinson: the fugacities EQSOLV reports and the extent, against the equation
        // solved here with the published critical data.
        const auto m = f.stoffe.size();
        const KijMatrix kij = KijAus(f);
        const auto y = Gasanteile(f.n0, f.nu, fest, g.xi);
        const auto phi = PengRobinsonPhi(f.stoffe, kij, y, f.T, f.p);
        for (std::size_t i = 0; i < m; ++i) {
            const double fug = y[i] * phi[i] * f.p;
            EXPECT_NEAR(g.fug[i], fug, 2e-5 * fug) << "fug_V(" << i + 1 << ")";
        }
        auto lnQ = [&](double x) {
            const auto yx = Gasanteile(f.n0, f.nu, fest, x);
            const auto px = PengRobinsonPhi(f.stoffe, kij, yx, f.T, f.p);
            double q = 0;
            for (std::size_t i = 0; i < m; ++i)
                if (!fest[i] && f.nu[i] != 0.0) q += f.nu[i] * std::log(yx[i] * px[i] * f.p / kP0);
            return q;
        };
        const double xiPR = Gleichgewichtsumsatz(f.n0, f.nu, lnQ, lnK);
        EXPECT_NEAR(g.xi, xiPR, 2e-5 * xiPR) << "extent, Peng-Robinson";
        // The real gas moves the equilibrium away from the ideal one.
        const double xiIdeal = IdealesXi(f.n0, f.nu, fest, lnK, f.p / kP0);
        EXPECT_GT(std::fabs(g.xi - xiIdeal), 10 * std::fabs(g.xi - xiPR));
    }
}

// The course along the extent with a typed equilibrium constant: the ammonia synthesis in the
// ideal gas at 700 K and 101.325 kPa (start 1 : 3 kmol), "manuelle K" with delta(R)g0 typed as
// -1E4 kJ/kmol after the pure-substance run. Worked out by hand, with K = exp(1E4 / (R T)) = 5.5743
// and the standard pressure equal to the run's:
//   n = (1 - xi, 3 - 3 xi, 2 xi), N = 4 - 2 xi;
//   reaction function dG/dxi = dRg0 + R T sum nu_i ln x_i, zero where
//   16 xi^2 (2 - xi)^2 / (27 (1 - xi)^4) = K, xi = 1 - 1 / sqrt(1 + sqrt(27 K / 16)) = 0.504137;
//   G(xi) - G(0) = xi dRg0 + R T (sum n_i ln x_i (xi) - sum n_i ln x_i (0)).
// Every column of the course follows the typed value, so G is lowest at the equilibrium.
TEST_F(Konsolenlauf, CourseWithTypedDeltaRG0HasItsLowestGAtTheEquilibrium) {
    const Fall f{"AmmoniaIdealGas700KTypedK", {&kN2, &kH2, &kNH3}, {-1, -3, 2}, {1, 3, 0}, 1, 0, 700.0, 101.325};
    projektBauen(f);
    if (HasFatalFailure()) return;
    const auto& o = ordner.pfad();
    p.optionen.ManuellK = true;
    p.optionen.PunkteProKurve = 20;
    p.optionen.XiBereichStandard = true;
    const auto bankErgebnis = databank::DatenbankSchreibenNach(p.komponenten, p.umgebung, bank, 6, o / databank::kProjektBank);
    ASSERT_TRUE(bankErgebnis.ok) << bankErgebnis.fehler;
    ASSERT_TRUE(ReinstoffEingabeSchreiben(p, o));
    ASSERT_TRUE(programmStarten("PUREFN", o));
    reinstoffWerteUebernehmen(zeilen(o / "FROM_DL1.DAT"), 3);
    const double dRg0 = -1e4;
    ASSERT_GT(std::fabs(p.reaktionen.DeltaRG0[1] - dRg0), 1e4) << "the bank's value differs from the typed one";
    p.reaktionen.DeltaRG0[1] = dRg0;  // as the result window's box stores the typed value
    fs::remove(o / "WRITEEND.END");
    ASSERT_TRUE(GleichgewichtEingabeSchreiben(p, laeufe.Reinstofflauf, o));
    ASSERT_TRUE(programmStarten("EQSOLV", o));
    const auto g = GleichgewichtLesen(zeilen(o / "FROM_DL2.DAT"), 3);
    ASSERT_EQ(g.status, 0);

    const double RT = kR * f.T;
    const double K = std::exp(-dRg0 / RT);
    const double xiHand = 1.0 - 1.0 / std::sqrt(1.0 + std::sqrt(27.0 * K / 16.0));
    EXPECT_NEAR(g.xi, xiHand, 1e-6);
    auto mengen = [](double xi) { return std::array<double, 3>{1.0 - xi, 3.0 - 3.0 * xi, 2.0 * xi}; };
    auto mischung = [&](double xi) {  // sum n_i ln x_i, an amount of 0 adding nothing
        const auto n = mengen(xi);
        double s = 0.0;
        for (double ni : n)
            if (ni > 0.0) s += ni * std::log(ni / (4.0 - 2.0 * xi));
        return s;
    };
    auto reaktionsfunktion = [&](double xi) {
        const auto n = mengen(xi);
        return dRg0 + RT * (-std::log(n[0] / (4.0 - 2.0 * xi)) - 3.0 * std::log(n[1] / (4.0 - 2.0 * xi)) +
                            2.0 * std::log(n[2] / (4.0 - 2.0 * xi)));
    };

    // Data rows after four empty records and four summary rows: extent (1), S (6), T S (7),
    // G (8), H (10), DRZ_CHA (12).
    const auto t = zeilen(o / "ksi_z_dz.gra");
    auto spalte = [](const std::string& z, int k) {
        std::size_t a = z.find(',');
        for (int i = 0; i < k; ++i) a = z.find(',', a + 1);
        return std::strtod(z.c_str() + a + 1, nullptr);
    };
    std::vector<std::string> reihen;
    for (std::size_t i = 8; i < t.size() && !t[i].empty(); ++i) reihen.push_back(t[i]);
    ASSERT_EQ(reihen.size(), 22u);
    ASSERT_EQ(spalte(reihen[0], 0), 0.0);
    const double g0 = spalte(reihen[0], 7);
    std::size_t tiefste = 0;
    for (std::size_t k = 0; k < reihen.size(); ++k) {
        const std::string& r = reihen[k];
        const double xi = spalte(r, 0);
        SCOPED_TRACE("xi = " + std::to_string(xi));
        EXPECT_NEAR(spalte(r, 7) - g0, xi * dRg0 + RT * (mischung(xi) - mischung(0.0)), 0.02) << "G";
        EXPECT_NEAR(spalte(r, 6), spalte(r, 9) - spalte(r, 7), 0.02) << "T S = H - G";
        if (xi > 0.0 && xi < 1.0) {
            EXPECT_NEAR(spalte(r, 11), reaktionsfunktion(xi), 0.05) << "DRZ_CHA";
        }
        if (spalte(r, 7) < spalte(reihen[tiefste], 7)) tiefste = k;
    }
    EXPECT_NEAR(spalte(reihen[tiefste], 0), xiHand, 1e-6) << "lowest G of the course";
    // The summary row of the equilibrium mixture lies on the course.
    EXPECT_NEAR(spalte(t[6], 7), spalte(reihen[tiefste], 7), 0.02) << "G of the equilibrium summary row";
}

const Fall kFaelle[] = {
    {"AmmoniaIdealGas298K", {&kN2, &kH2, &kNH3}, {-1, -3, 2}, {1, 3, 0}, 1, 0, 298.15, 101.325},
    {"AmmoniaIdealGas700K10MPa", {&kN2, &kH2, &kNH3}, {-1, -3, 2}, {1, 3, 0}, 1, 0, 700.0, 10000.0},
    {"AmmoniaDippr107IdealGas700K10MPa", {&kN2, &kH2, &kNH3}, {-1, -3, 2}, {1, 3, 0}, 1, 0, 700.0, 10000.0, 2},
    {"AmmoniaPengRobinson700K10MPa", {&kN2, &kH2, &kNH3}, {-1, -3, 2}, {1, 3, 0}, 1, 5, 700.0, 10000.0},
    // k(ij) of Peng-Robinson: hydrogen-nitrogen 0.0711, nitrogen-ammonia 0.2193 (DECHEMA values of
    // Knapp et al. 1982, as compiled in ChemSep pr.ipd); hydrogen-ammonia none.
    {"AmmoniaPengRobinsonKij700K10MPa", {&kN2, &kH2, &kNH3}, {-1, -3, 2}, {1, 3, 0}, 1, 5, 700.0, 10000.0, 1,
     {{1, 2, 0.0711}, {1, 3, 0.2193}}},
    {"WaterGasShift900K", {&kCO, &kH2O, &kCO2, &kH2}, {-1, -1, 1, 1}, {1, 1, 0, 0}, 1, 0, 900.0, 101.325},
    {"BoudouardGraphite1000K", {&kC, &kCO2, &kCO}, {-1, -1, 2}, {2, 1, 0}, 1, 0, 1000.0, 101.325},
    // Pure solids beside a real gas: graphite, calcite and lime have no critical data and stay
    // out of the equation of state, which still holds for the gas.
    {"BoudouardGraphitePengRobinson1000K20MPa", {&kC, &kCO2, &kCO}, {-1, -1, 2}, {2, 1, 0}, 1, 5, 1000.0,
     20000.0},
    // Lime burning in nitrogen: CO2 settles at the decomposition fugacity of calcite (about 7.6 kPa
    // at 1000 K), so both solids remain. The solids come first, so the gas pair is (3, 4):
    // k(ij) nitrogen-carbon dioxide -0.0122 (DECHEMA, Knapp et al. 1982, as compiled in ChemSep
    // pr.ipd). 1000 K is within Kelley's range of calcite.
    {"LimeBurningInNitrogenPengRobinsonKij1000K20MPa", {&kCaCO3, &kCaO, &kCO2, &kN2}, {-1, 1, 1, 0},
     {1, 0, 0, 1}, 1, 5, 1000.0, 20000.0, 1, {{3, 4, -0.0122}}},
    // The same with too little calcite to reach that fugacity: calcite is used up.
    {"LimeBurningCalciteUsedUp", {&kCaCO3, &kCaO, &kCO2, &kN2}, {-1, 1, 1, 0}, {1e-4, 0, 0, 1}, 1, 5,
     1000.0, 20000.0, 1, {{3, 4, -0.0122}}, false, true},
    {"EsterificationVapourLiquid355K75kPa", {&kAcOH, &kEtOH, &kEtOAc, &kH2OL}, {-1, -1, 1, 1},
     {1, 1, 0, 0}, 3, 0, 355.0, 75.0, 1, {}, true},
    {"EsterificationVapourLiquidOnlyLiquid355K", {&kAcOH, &kEtOH, &kEtOAc, &kH2OL}, {-1, -1, 1, 1},
     {1, 1, 0, 0}, 3, 0, 355.0, 101.325, 1, {}, true},
    {"EsterificationIdealLiquid298K", {&kAcOH, &kEtOH, &kEtOAc, &kH2OL}, {-1, -1, 1, 1}, {1, 1, 0, 0},
     2, 0, 298.15, 101.325},
    {"EsterificationUnifacLiquid298K", {&kAcOH, &kEtOH, &kEtOAc, &kH2OL}, {-1, -1, 1, 1}, {1, 1, 0, 0},
     2, 0, 298.15, 101.325, 1, {}, false, false, 5},
    {"EsterificationModifiedUnifacLiquid298K", {&kAcOH, &kEtOH, &kEtOAc, &kH2OL}, {-1, -1, 1, 1},
     {1, 1, 0, 0}, 2, 0, 298.15, 101.325, 1, {}, false, false, 6},
};

INSTANTIATE_TEST_SUITE_P(Beispielbank, Konsolenlauf, ::testing::ValuesIn(kFaelle),
                         [](const ::testing::TestParamInfo<Fall>& i) { return std::string(i.param.name); });

// Without liquid a vapour-liquid run's vapour is the gas run's: acetic acid's liquid comes from
// its own formation data and its vapour follows from it only where a liquid is present. Both
// modes end at the extent of the bank's gases, by Kirchhoff's law here: 1 + 1 kmol and dnu = 0,
// so x(EtOAc) x(H2O) / (x(AcOH) x(EtOH)) = K gives Xi = sqrt(K) / (1 + sqrt(K)). The
// vapour-liquid run says so, and where the gas and the vapour over the liquid,
// g0(L) - R T ln(ps/p0) + (ps - p0) V(L), part by more than a factor e, by how much.
using DampfOhneFluessigkeit = Konsolenlauf;

TEST_P(DampfOhneFluessigkeit, IsTheGasRunsVapour) {
    const Fall& f = GetParam();
    projektBauen(f);
    if (HasFatalFailure()) return;
    std::vector<std::string> z1, z2;
    const fs::path fehler = ordner.pfad() / "stderr.txt";
    ketteLaufen(z1, z2, fehler);
    if (HasFatalFailure()) return;
    const int n = p.komponenten.AnzahlStoffe;
    const auto g = GleichgewichtLesen(z2, n);

    const std::vector<Stoff> gase = gaseDerBank(f);
    std::vector<const Stoff*> zeiger;
    for (const auto& st : gase) zeiger.push_back(&st);
    const double RT = kR * f.T;
    const double K = std::exp(-KirchhoffDeltaRG0(zeiger, f.nu, f.cpGl, f.T, kP0) / RT);
    const double xi = std::sqrt(K) / (1.0 + std::sqrt(K));
    EXPECT_NEAR(g.xi, xi, 2e-5) << "K " << K;
    for (std::size_t i = 0; i < g.n.size(); ++i) EXPECT_DOUBLE_EQ(g.nV[i], g.n[i]) << "all vapour (" << i + 1 << ")";
    if (f.phasen == 1) return;
    EXPECT_EQ(g.status, 103);

    std::ifstream in(fehler, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("Essigs"), std::string::npos) << text;
    EXPECT_NE(text.find("ohne Flüssigkeit ist ihr Dampf das Gas des Datensatzes"), std::string::npos) << text;
    EXPECT_EQ(text.find("ihr Dampf folgt aus ihr"), std::string::npos) << text;
    const Stoff& s = gase[0];
    const double ps = Antoine(s, f.T), vl = VolumenDippr105(s, f.T);
    const double dampf = KirchhoffG0(*s.fluessig, 1, f.T, kP0) - RT * std::log(ps / kP0) + (ps - kP0) * vl;
    const double faktor = std::exp((KirchhoffG0(s, f.cpGl, f.T, kP0) - dampf) / RT);
    const auto stelle = text.find("um den Faktor ");
    if (faktor < std::exp(1.0)) {
        EXPECT_EQ(stelle, std::string::npos) << "factor " << faktor << ": " << text;
        return;
    }
    ASSERT_NE(stelle, std::string::npos) << "factor " << faktor << ": " << text;
    EXPECT_NEAR(std::strtod(text.c_str() + stelle + 14, nullptr), faktor, 0.01 * faktor) << text;
}

const Fall kDampfFaelle[] = {
    {"GasRun420K20kPa", {&kAcOH, &kEtOH, &kEtOAc, &kH2OL}, {-1, -1, 1, 1}, {1, 1, 0, 0}, 1, 0, 420.0, 20.0, 1, {}, true},
    {"VapourLiquidRun420K20kPa", {&kAcOH, &kEtOH, &kEtOAc, &kH2OL}, {-1, -1, 1, 1}, {1, 1, 0, 0}, 3, 0, 420.0, 20.0, 1,
     {}, true},
    {"GasRun350K10kPa", {&kAcOH, &kEtOH, &kEtOAc, &kH2OL}, {-1, -1, 1, 1}, {1, 1, 0, 0}, 1, 0, 350.0, 10.0, 1, {}, true},
    {"VapourLiquidRun350K10kPa", {&kAcOH, &kEtOH, &kEtOAc, &kH2OL}, {-1, -1, 1, 1}, {1, 1, 0, 0}, 3, 0, 350.0, 10.0, 1,
     {}, true},
};

INSTANTIATE_TEST_SUITE_P(Beispielbank, DampfOhneFluessigkeit, ::testing::ValuesIn(kDampfFaelle),
                         [](const ::testing::TestParamInfo<Fall>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace vestral::conditions
