#pragma once

// Test fixtures: project banks (776-byte records), run files, a temporary run folder and a
// runner for the built PUREFN.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "common/fixed_format.hpp"
#include "common/run_file_layout.hpp"
#include "thermo/koef.hpp"
#include "test_paths.hpp"

namespace vestral::purefn::test {

namespace fs = std::filesystem;

inline constexpr double R = 8.31451;
inline constexpr double T0 = 298.15;
inline constexpr float kPresent0 = 1e-37f; // a zero that counts as a value

// One substance record of a project bank.
struct Substance {
    std::string formula, nameE, nameD, cas;
    std::int16_t vdb = 0;
    std::array<float, 141> rec{};

    // Stores a value under the KOEF slot it is copied to.
    Substance& slot(int k, double v) {
        for (const auto& m : thermo::kRecToKoef)
            if (m.slot == k) {
                rec[static_cast<std::size_t>(m.rec - 1)] = static_cast<float>(v);
                return *this;
            }
        ADD_FAILURE() << "slot " << k << " is not filled from the bank";
        return *this;
    }
    // The value PUREFN reads for a slot (the stored single-precision value).
    double at(int k) const {
        for (const auto& m : thermo::kRecToKoef)
            if (m.slot == k) return rec[static_cast<std::size_t>(m.rec - 1)];
        return 0.0;
    }
};

// Ideal-gas data: constants, formation values (kJ/kmol, 298.15 K) and the cp polynomial in
// kJ/(kmol K) (the tables give J/(kmol K); divided by 1000 here).
struct GasData {
    const char* formula;
    const char* nameE;
    const char* nameD;
    const char* cas;
    double M, Tc, pc, rhoc, omega;
    double Hf, Gf, S, Sel;
    std::array<double, 5> poly; // J/(kmol K), T in K
    std::array<double, 5> dippr; // C0, C1 J/(kmol K); C2 K; C3 J/(kmol K); C4 K
};

// Values of /work/shared/data/substances.csv: critical data from the reference-EOS constants and
// the PSRK appendix, formation data from NASA Glenn (McBride, Zehe, Gordon 2002; standard
// pressure 100 kPa, kept as tabulated), cp polynomials from Poling et al. 5th ed. App. A (NO2,
// N2O4: NASA-7 low range), DIPPR-107 sets from Perry 8th ed. Table 2-156.
inline const GasData kN2{"N2", "Nitrogen", "Stickstoff", "7727-37-9", 28.014, 126.192, 3395.8, 313.306, 0.0372,
                         0.0, 0.0, 191.609, 191.609,
                         {29424.9, -2.17007, 0.000582012, 1.30537E-5, -8.23132E-9},
                         {29105, 8614.9, 1701.6, 103.47, 909.79}};
inline const GasData kH2{"H2", "Hydrogen", "Wasserstoff", "1333-74-0", 2.016, 33.145, 1296.4, 31.264, -0.219,
                         0.0, 0.0, 130.68, 130.68,
                         {23970.6, 30.6055, -0.0641877, 5.75361E-5, -1.77098E-8},
                         {27617, 9560, 2466, 3760, 567.6}};
inline const GasData kNH3{"H3N", "Ammonia", "Ammoniak", "7664-41-7", 17.031, 405.56, 11363.4, 233.257, 0.256,
                          -45940, -16406.7, 192.769, 291.825,
                          {35236.7, -35.0455, 0.169698, -0.000176765, 6.32731E-8},
                          {33427, 48980, 2036, 22560, 882}};
inline const GasData kNO2{"NO2", "Nitrogen dioxide", "Stickstoffdioxid", "10102-44-0", 46.005, 431, 10132.5, 561.037,
                          0.8555, 34193, 52316.6, 240.17, 300.957,
                          {32792.6, -13.1824, 0.138501, -0.000170242, 6.51441E-8},
                          {0, 0, 0, 0, 0}};
inline const GasData kN2O4{"N2O4", "Dinitrogen tetroxide", "Distickstofftetroxid", "10544-72-6", 92.01, 431, 10132.5,
                           541.235, 0.8539, 11110.9, 99799.8, 304.449, 601.913,
                           {25109.9, 246.029, -0.25055, 0.000118365, -2.02956E-8},
                           {0, 0, 0, 0, 0}};
inline const GasData kCO{"CO", "Carbon monoxide", "Kohlenmonoxid", "630-08-0", 28.01, 132.86, 3494, 303.909, 0.0497,
                         -110535.2, -137172.7, 197.659, 108.316,
                         {32526.2, -32.5345, 0.0982769, -0.000108088, 4.28195E-8},
                         {29108, 8773, 3085.1, 8455.3, 1538.2}};
inline const GasData kCO2{"CO2", "Carbon dioxide", "Kohlendioxid", "124-38-9", 44.009, 304.1282, 7377.3, 467.592,
                          0.22394, -393510, -394372.9, 213.786, 210.892,
                          {27096.8, 11.2744, 0.124883, -0.000197385, 8.78007E-8},
                          {29370, 34540, 1428, 26400, 588}};
inline const GasData kH2O{"H2O", "Water", "Wasser", "7732-18-5", 18.015, 647.096, 22064, 321.995, 0.3443,
                          -241826, -228579.8, 188.828, 233.256,
                          {36542.1, -34.8043, 0.116818, -0.000130038, 5.25474E-8},
                          {33363, 26790, 2610.5, 8896, 1169}};
// Without a DIPPR-107 set here (the benchmark's bank uses only the polynomial).
inline const GasData kO2{"O2", "Oxygen", "Sauerstoff", "7782-44-7", 31.998, 154.581, 5043, 436.133, 0.0222,
                         0.0, 0.0, 205.148, 205.152,
                         {30181.5, -14.9161, 0.0547092, -4.98868E-5, 1.48829E-8},
                         {0, 0, 0, 0, 0}};
inline const GasData kCH4{"CH4", "Methane", "Methan", "74-82-8", 16.043, 190.564, 4599.2, 162.662, 0.01142,
                          -74600, -50530.4, 186.37, 267.1,
                          {37980.5, -74.6223, 0.301898, -0.000283274, 9.07108E-8},
                          {0, 0, 0, 0, 0}};
inline const GasData kNO{"NO", "Nitric oxide", "Stickstoffmonoxid", "10102-43-9", 30.006, 180, 6484.8, 517.345, 0.588,
                         91271.3, 87584.3, 210.747, 198.38,
                         {37697.8, -63.5558, 0.171777, -0.00017926, 6.70146E-8},
                         {0, 0, 0, 0, 0}};
inline const GasData kC2H6{"C2H6", "Ethane", "Ethan", "74-84-0", 30.07, 305.322, 4872.2, 206.187, 0.0995,
                           -83851.5, -31883.9, 229.22, 403.52,
                           {34737.8, -36.8081, 0.470599, -0.000552995, 2.06781E-7},
                           {0, 0, 0, 0, 0}};

inline float nz(double v) { return v == 0.0 ? kPresent0 : static_cast<float>(v); }

// Constants, formation values and the cp polynomial, without its limits or a DIPPR-107 set.
inline Substance gasWithPolynomial(const GasData& d, std::int16_t vdb = 1) {
    Substance s{d.formula, d.nameE, d.nameD, d.cas, vdb, {}};
    s.slot(thermo::KOEF::M, d.M).slot(thermo::KOEF::TC, d.Tc).slot(thermo::KOEF::PC, d.pc);
    s.slot(thermo::KOEF::RHOC, d.rhoc).slot(thermo::KOEF::OMEGA, d.omega);
    s.slot(thermo::KOEF::HF_IG, nz(d.Hf)).slot(thermo::KOEF::GF_IG, nz(d.Gf));
    s.slot(thermo::KOEF::S_IG, d.S).slot(thermo::KOEF::S_ELEM, d.Sel);
    for (int k = 0; k < 5; ++k) s.slot(thermo::KOEF::CP_IG + k, d.poly[static_cast<std::size_t>(k)] / 1000.0);
    return s;
}

inline Substance gas(const GasData& d, std::int16_t vdb = 1) {
    Substance s = gasWithPolynomial(d, vdb);
    s.slot(thermo::KOEF::CP_IG_TLO, 50).slot(thermo::KOEF::CP_IG_TLO + 1, 1000);
    s.slot(thermo::KOEF::CP_IG_HYP, d.dippr[0] / 1000.0).slot(thermo::KOEF::CP_IG_HYP + 1, d.dippr[1] / 1000.0);
    s.slot(thermo::KOEF::CP_IG_HYP + 2, d.dippr[2]).slot(thermo::KOEF::CP_IG_HYP + 3, d.dippr[3] / 1000.0);
    s.slot(thermo::KOEF::CP_IG_HYP + 4, d.dippr[4]);
    return s;
}

// Nitrogen, hydrogen and ammonia as gases, the bank of the ammonia synthesis.
inline std::vector<Substance> ammoniaBank() { return {gas(kN2), gas(kH2), gas(kNH3)}; }

// Water with liquid data: the Antoine set of Poling et al. App. A (log10 kPa, deg C) and the
// density polynomial (DIPPR eq. 100) of Perry Table 2-32 in kg/m3 (kmol/m3 times M).
inline Substance waterWithLiquidData() {
    Substance w = gas(kH2O);
    w.slot(thermo::KOEF::ANT1, 7.11564).slot(thermo::KOEF::ANT1 + 1, 1687.537).slot(thermo::KOEF::ANT1 + 2, 230.17);
    const double dens[4] = {-13.851, 0.64038, -0.00191, 1.8211e-6};
    for (int k = 0; k < 4; ++k) w.slot(thermo::KOEF::RHO_L + k, dens[k] * kH2O.M);
    return w;
}

// Closed forms for a pure component at T and P (Soave 1972; Peng and Robinson 1976): the vapour
// root of the cubic in Z by Newton from Z = 1, and
//   SRK: ln phi = Z - 1 - ln(Z - B) - A/B ln(1 + B/Z),
//   PR:  ln phi = Z - 1 - ln(Z - B) - A/(2 sqrt2 B) ln((Z + (1 + sqrt2) B) / (Z + (1 - sqrt2) B)),
// with A = a P/(RT)^2, B = b P/(RT), a = OmegaA R^2 Tc^2/pc (1 + m (1 - sqrt(T/Tc)))^2,
// b = OmegaB R Tc/pc; SRK OmegaB = (2^(1/3) - 1)/3, OmegaA = 1/(9 (2^(1/3) - 1)),
// m = 0.480 + 1.574 w - 0.176 w^2; PR OmegaA = 0.45723553, OmegaB = 0.07779607,
// m = 0.37464 + 1.54226 w - 0.26992 w^2.
struct CubicPure {
    double A = 0.0, B = 0.0, Z = 1.0, lnPhi = 0.0;
    CubicPure(bool pr, double Tc, double pc, double w, double T, double P) {
        const double c = std::cbrt(2.0) - 1.0;
        const double OmA = pr ? 0.45723553 : 1.0 / (9.0 * c), OmB = pr ? 0.07779607 : c / 3.0;
        const double m = pr ? 0.37464 + 1.54226 * w - 0.26992 * w * w : 0.480 + 1.574 * w - 0.176 * w * w;
        const double alpha = std::pow(1 + m * (1 - std::sqrt(T / Tc)), 2);
        A = OmA * R * R * Tc * Tc / pc * alpha * P / (R * T * R * T);
        B = OmB * R * Tc / pc * P / (R * T);
        // Z^3 + c2 Z^2 + c1 Z + c0 = 0
        const double c2 = pr ? -(1 - B) : -1.0;
        const double c1 = pr ? A - 3 * B * B - 2 * B : A - B - B * B;
        const double c0 = pr ? -(A * B - B * B - B * B * B) : -A * B;
        for (int k = 0; k < 100; ++k) Z -= (((Z + c2) * Z + c1) * Z + c0) / ((3 * Z + 2 * c2) * Z + c1);
        const double s2 = std::sqrt(2.0);
        lnPhi = pr ? Z - 1 - std::log(Z - B) - A / (2 * s2 * B) * std::log((Z + (1 + s2) * B) / (Z + (1 - s2) * B))
                   : Z - 1 - std::log(Z - B) - A / B * std::log(1 + B / Z);
    }
};

inline void putText(std::string& buf, std::size_t at, const std::string& s, std::size_t w) {
    for (std::size_t k = 0; k < w; ++k) buf[at + k] = k < s.size() ? s[k] : ' ';
}

inline std::string encode(const Substance& s) {
    std::string b(776, '\0');
    putText(b, 0, s.formula, 16);
    putText(b, 16, s.nameE, 50);
    putText(b, 66, s.nameD, 50);
    putText(b, 116, s.cas, 12);
    putText(b, 128, "", 41);
    putText(b, 169, "", 41);
    const auto v = static_cast<std::uint16_t>(s.vdb);
    b[210] = static_cast<char>(v & 0xff);
    b[211] = static_cast<char>(v >> 8);
    for (std::size_t k = 0; k < 141; ++k) {
        std::uint32_t u = 0;
        std::memcpy(&u, &s.rec[k], 4);
        for (int byte = 0; byte < 4; ++byte) b[212 + 4 * k + static_cast<std::size_t>(byte)] = static_cast<char>((u >> (8 * byte)) & 0xff);
    }
    return b;
}

// The substance records of a project bank, as `encode` lays them out (head record skipped).
inline std::vector<Substance> readBank(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<Substance> subs;
    for (std::size_t at = 776; at + 776 <= data.size(); at += 776) {
        Substance s;
        s.formula = data.substr(at, 16);
        s.cas = data.substr(at + 116, 12);
        for (std::size_t k = 0; k < 141; ++k) {
            std::uint32_t u = 0;
            for (std::size_t byte = 0; byte < 4; ++byte)
                u |= static_cast<std::uint32_t>(static_cast<unsigned char>(data[at + 212 + 4 * k + byte])) << (8 * byte);
            std::memcpy(&s.rec[k], &u, 4);
        }
        subs.push_back(s);
    }
    return subs;
}

// Writes VESTDA00.Z06; headCount < 0 writes the true count; cut removes bytes from the end.
inline void writeBank(const fs::path& dir, const std::vector<Substance>& subs, int headCount = -1,
                      std::size_t cut = 0) {
    Substance head;
    head.vdb = static_cast<std::int16_t>(headCount < 0 ? static_cast<int>(subs.size()) : headCount);
    std::string data = encode(head);
    for (const auto& s : subs) data += encode(s);
    data.resize(data.size() - cut);
    std::ofstream(dir / "VESTDA00.Z06", std::ios::binary) << data;
}

// Every record of the shipped master bank STOFFBANK.Z07 (950-byte records after a head record:
// formula in bytes 0..15, the English name in 16..122 (its first 50 characters kept), the
// registry number in 290..301, REC(k) as float32 at byte 386 + 4 (k - 1)), values unchanged; read
// once per test program.
inline const std::vector<Substance>& shippedBank() {
    static const std::vector<Substance> bank = [] {
        std::ifstream f(vestral::test::sourcePath("data/STOFFBANK.Z07"), std::ios::binary);
        std::string r(950, '\0');
        f.read(r.data(), 950);
        auto field = [&r](std::size_t at, std::size_t n) {
            std::string t = r.substr(at, n);
            t.erase(t.find_last_not_of(' ') + 1);
            return t;
        };
        std::vector<Substance> out;
        while (f.read(r.data(), 950)) {
            Substance s{field(0, 16), field(16, 50), field(16, 50), field(290, 12), 1, {}};
            std::memcpy(s.rec.data(), r.data() + 386, sizeof s.rec);
            out.push_back(s);
        }
        return out;
    }();
    return bank;
}

// A record of the shipped master bank by its formula and English name.
inline Substance shippedSubstance(const std::string& formula, const std::string& nameE) {
    for (const Substance& s : shippedBank())
        if (s.formula == formula && s.nameE == nameE) return s;
    ADD_FAILURE() << formula << " " << nameE << " is not in STOFFBANK.Z07";
    return {};
}

// A record of the shipped master bank by its registry number.
inline Substance shippedByCas(const std::string& cas) {
    for (const Substance& s : shippedBank())
        if (s.cas == cas) return s;
    ADD_FAILURE() << cas << " is not in STOFFBANK.Z07";
    return {};
}

// REC(k) of a bank record as stored.
inline double rec(const Substance& s, int k) { return s.rec[static_cast<std::size_t>(k - 1)]; }

// The liquid's formation data: enthalpy and Gibbs energy of the real state (REC 85, 87; 1E-37
// counts as a value) and a liquid cp set (REC 78, below 1E-30 missing), not a solid (REC 136).
inline bool hasLiquid(const Substance& s) {
    return rec(s, 85) != 0.0 && rec(s, 87) != 0.0 && std::fabs(rec(s, 78)) > 1e-30 && rec(s, 136) != 5.0;
}

// The record's WAGNER set (REC 49..60), written out here: ln(p/W10) = (W9/T)(W1 tau + W2 tau^1.5
// + W3 tau^W4 + W5 tau^W6 + W7 tau^W8), tau = 1 - T/W9, p in kPa; 0 at or above W9.
inline double recordWagner(const Substance& s, double T) {
    const double tau = 1.0 - T / rec(s, 57);
    if (!(tau > 0.0)) return 0.0;
    auto term = [tau](double a, double e) { return e == 0.0 ? a : a * std::pow(tau, e); };
    const double sum = rec(s, 49) * tau + rec(s, 50) * std::pow(tau, 1.5) + term(rec(s, 51), rec(s, 52)) +
                       term(rec(s, 53), rec(s, 54)) + term(rec(s, 55), rec(s, 56));
    return rec(s, 58) * std::exp(sum * rec(s, 57) / T);
}

// Saturation pressure (kPa) of the record's own sets, written out here, in the order the programs
// take them by default: the FROST/KALKWARF set (REC 25..35, explicit form with E = F = 0:
// log10 p = A + B/(t + C) + D log10 T + G T + H T^I, t in deg C) where its range holds T, else the
// WAGNER set (above), else the Antoine set (REC 37..41, log10 p = A - B/(t + C)); 0 where none does.
inline double recordVapourPressure(const Substance& s, double T) {
    auto holds = [&s, T](int lo) { return rec(s, lo) > 1 && T >= rec(s, lo) - 0.5 && T <= rec(s, lo + 1) + 0.5; };
    if (holds(34)) {
        EXPECT_EQ(rec(s, 29), 0.0) << s.nameE;
        return std::pow(10.0, rec(s, 25) + rec(s, 26) / (T - 273.15 + rec(s, 27)) + rec(s, 28) * std::log10(T) +
                                  rec(s, 31) * T + rec(s, 32) * std::pow(T, rec(s, 33)));
    }
    if (holds(59) && recordWagner(s, T) > 0.0) return recordWagner(s, T);
    if (holds(40)) return std::pow(10.0, rec(s, 37) - rec(s, 38) / (T - 273.15 + rec(s, 39)));
    return 0.0;
}

// Run file TO_DAL1.DAT as the front end writes it (plain) or labelled.
struct RunFile {
    int mode = 0;
    int iRef = 1;
    std::vector<int> iCp;
    int iUlich = 0;
    double tCp = 0.0;
    int ivle = 1;
    int igas = 0;
    std::vector<double> poLv;
    std::vector<int> iptLv;
    int ihlv = 1;
    std::vector<double> voL;
    std::vector<std::vector<double>> rny; // [reaction][component]
    double T = 298.15;
    double P = 101.325;
    std::string project = "";
    int nOverride = -1;   // a count written in place of the true one
    int nrrOverride = -1;

    explicit RunFile(int n = 0) : iCp(static_cast<std::size_t>(n), 1), poLv(static_cast<std::size_t>(n), 0.0),
                                  iptLv(static_cast<std::size_t>(n), 1), voL(static_cast<std::size_t>(n), 0.0) {}
    int n() const { return static_cast<int>(iCp.size()); }

    // The records of the run file's table, each in the form the reader reads.
    std::string text() const {
        Writer w{*this, {}};
        vestral::runfile::walk(vestral::runfile::kPureRunFile, w);
        return w.out;
    }
    struct Writer {
        const RunFile& f;
        std::string out;
        int components() const { return f.n(); }
        int reactions() const { return static_cast<int>(f.rny.size()); }
        bool present(vestral::runfile::When) const { return false; }
        bool visit(const vestral::runfile::Record& r, const vestral::runfile::Index& at) {
            if (f.mode >= 2 && !r.listing.empty()) out += "label xxxxxxxx ";
            out += vestral::runfile::fixedField(r.read, value(r.item, at), f.project) + "\r\n";
            return true;
        }
        double value(vestral::runfile::Item item, const vestral::runfile::Index& at) const {
            using vestral::runfile::Item;
            const auto i = static_cast<std::size_t>(at.i - 1);
            switch (item) {
            case Item::Mode: return f.mode;
            case Item::Components: return f.nOverride >= 0 || f.nOverride < -1 ? f.nOverride : f.n();
            case Item::Reference: return f.iRef;
            case Item::HeatCapacityCode: return f.iCp[i];
            case Item::Ulich: return f.iUlich;
            case Item::UlichTemperature: return f.tCp;
            case Item::Phase: return f.ivle;
            case Item::VapourModel: return f.igas;
            case Item::VapourPressure: return f.poLv[i];
            case Item::VapourPressureCode: return f.iptLv[i];
            case Item::Vaporisation: return f.ihlv;
            case Item::LiquidVolume: return f.voL[i];
            case Item::Reactions: return f.nrrOverride >= 0 || f.nrrOverride < -1 ? f.nrrOverride : reactions();
            case Item::Stoichiometry: return f.rny[static_cast<std::size_t>(at.j - 1)][i];
            case Item::Temperature: return f.T;
            case Item::Pressure: return f.P;
            default: return 0.0;  // the project field is text
            }
        }
    };
    void write(const fs::path& dir) const { std::ofstream(dir / "TO_DAL1.DAT", std::ios::binary) << text(); }
};

// A fresh folder under the system's temporary folder, removed afterwards.
struct TempDir {
    fs::path path;
    TempDir() {
        std::string tmpl = (fs::temp_directory_path() / "purefn-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
        path = tmpl;
    }
    ~TempDir() {
        std::error_code ec;
        fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
};

// Runs the built PUREFN with `dir` as its current folder; returns false when it did not end normally.
inline bool runPurefn(const fs::path& dir) {
    const std::string exe = (vestral::test::binDir() / "PUREFN").string();
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0) _exit(127);
        execl(exe.c_str(), "PUREFN", static_cast<char*>(nullptr));
        _exit(127);
    }
    int st = 0;
    if (waitpid(pid, &st, 0) != pid) return false;
    return WIFEXITED(st) && WEXITSTATUS(st) == 0;
}

// The lines of a file without their line ends (CR LF or LF).
inline std::vector<std::string> lines(const fs::path& file) {
    std::vector<std::string> out;
    std::ifstream in(file, std::ios::binary);
    std::string l;
    while (std::getline(in, l)) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        out.push_back(l);
    }
    return out;
}

inline double num(const std::string& field) {
    std::string s = field;
    for (char& c : s)
        if (c == 'D') c = 'E';
    return std::strtod(s.c_str(), nullptr);
}

// The text after a label of the listing form.
inline std::string listingValue(const std::vector<std::string>& l, const std::string& label) {
    for (const auto& s : l)
        if (s.rfind(label, 0) == 0) return s.substr(label.size());
    ADD_FAILURE() << "no line " << label;
    return "";
}

// The parsed data form of FROM_DL1.DAT (or the same items of the listing form, by their gas
// labels; the liquid items are 0 where the listing has none).
struct Result {
    int status = -1;
    std::vector<int> codes;
    std::vector<double> G0, G0_iG, G0_L, H0_iG, H0_L, CP0_iG, CP0_L, DRG0;
    double T = 0, P = 0;
    std::vector<std::string> triples;
    std::vector<std::string> raw;
};

inline Result readListing(std::vector<std::string> l, int N, int NRR) {
    Result r;
    r.raw = std::move(l);
    auto at = [&](const std::string& label) -> std::string {
        for (const auto& s : r.raw)
            if (s.rfind(label, 0) == 0) return s.substr(label.size());
        return {};
    };
    auto i2 = [](int i) { return (i < 10 ? " " : "") + std::to_string(i); };
    r.status = std::atoi(at("T1_IRCODE    = ").c_str());
    for (int i = 1; i <= N; ++i) {
        const std::string k = i2(i);
        r.codes.push_back(std::atoi(at("IRCODI(" + k + ")   = ").c_str()));
        r.G0.push_back(num(at("G0(" + k + ")       = ")));
        r.G0_iG.push_back(num(at("G0_iG(" + k + ")    = ")));
        r.G0_L.push_back(num(at("G0_L(" + k + ")     = ")));
        r.H0_iG.push_back(num(at("H0_iG(" + k + ")    = ")));
        r.H0_L.push_back(num(at("H0_L(" + k + ")     = ")));
        r.CP0_iG.push_back(num(at("Cp0_iG(" + k + ")   = ")));
        r.CP0_L.push_back(num(at("Cp0_L(" + k + ")    = ")));
        r.triples.push_back(at("VGr,VV,CP(" + k + ")= "));
    }
    for (int j = 1; j <= NRR; ++j) r.DRG0.push_back(num(at("del(R" + i2(j) + ")G0   = ")));
    r.T = num(at("T / K        = "));
    r.P = num(at("p / kPa      = "));
    return r;
}

inline Result readResult(const fs::path& dir, int N, int NRR) {
    Result r;
    r.raw = lines(dir / "FROM_DL1.DAT");
    if (!r.raw.empty() && r.raw[0].rfind("T1_IRCODE", 0) == 0) return readListing(r.raw, N, NRR);
    std::size_t k = 0;
    auto next = [&]() -> std::string { return k < r.raw.size() ? r.raw[k++] : std::string(); };
    r.status = std::atoi(next().c_str());
    for (int i = 0; i < N; ++i) r.codes.push_back(std::atoi(next().c_str()));
    for (auto* v : {&r.G0, &r.G0_iG, &r.G0_L, &r.H0_iG, &r.H0_L, &r.CP0_iG, &r.CP0_L})
        for (int i = 0; i < N; ++i) v->push_back(num(next()));
    for (int j = 0; j < NRR; ++j) r.DRG0.push_back(num(next()));
    r.T = num(next());
    r.P = num(next());
    for (int i = 0; i < N; ++i) r.triples.push_back(next());
    return r;
}

} // namespace vestral::purefn::test
