#pragma once

// Test support: temporary folders, run files and project banks composed by the tests, the built
// EQSOLV started in a folder, and the records of FROM_DL2.DAT read back.

#include "test_paths.hpp"

#include <common/constants.hpp>
#include <common/fixed_format.hpp>
#include <common/run_file_layout.hpp>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace vestral::eqsolv::test {

namespace fs = std::filesystem;

class TempDir {
public:
    TempDir() {
        static int counter = 0;
        path_ = fs::temp_directory_path() /
                ("eqsolv_main_test_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const fs::path& path() const { return path_; }
    void write(const std::string& name, const std::string& text) const {
        std::ofstream(path_ / name, std::ios::binary) << text;
    }
    bool exists(const std::string& name) const { return fs::exists(path_ / name); }
    std::string read(const std::string& name) const {
        std::ifstream f(path_ / name, std::ios::binary);
        std::stringstream ss;
        ss << f.rdbuf();
        return ss.str();
    }

private:
    fs::path path_;
};

// Lines of a CR LF text, line ends removed.
inline std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> out;
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.push_back(line);
    }
    return out;
}

// `text` (CR LF records) with record n (from 1) replaced by `value`.
inline std::string withRecord(const std::string& text, std::size_t n, const std::string& value) {
    std::vector<std::string> records = splitLines(text);
    if (n >= 1 && n <= records.size()) records[n - 1] = value;
    std::string out;
    for (const std::string& r : records) out += r + "\r\n";
    return out;
}

// Value of a record of the value section (plain: the whole record; labelled: after column 15).
inline double num(const std::string& field) {
    const auto r = vestral::parseRealField(field, 7);
    return r.ok() ? r.value : std::nan("");
}

// A row of a course table (ksi_z_dz.gra, "  lfd,   xi,N,T,p,V,S,TS,G,A,H,U,DRZ_CHA,lnPi,DRG,..."):
// its number and the values after it.
struct CourseRow {
    int lfd = 0;
    std::vector<double> v;
};

// The rows of a course table's text: the records that begin with a number and a comma.
inline std::vector<CourseRow> courseRows(const std::string& text) {
    std::vector<CourseRow> rows;
    for (const std::string& line : splitLines(text)) {
        const auto comma = line.find(',');
        if (comma == std::string::npos || comma > 10) continue;
        const auto lfd = vestral::parseIntegerField(line.substr(0, comma));
        if (!lfd.ok()) continue;
        CourseRow row{static_cast<int>(lfd.value), {}};
        for (std::size_t a = comma + 1; a < line.size();) {
            const auto e = std::min(line.find(',', a), line.size());
            row.v.push_back(num(line.substr(a, e - a)));
            a = e + 1;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// log10 of a written E13.7 field, its exponent two or three digits ("0.1234567E-05",
// "0.1234567-279"); NaN when it is no such number or not positive.
inline double log10Field(const std::string& field) {
    std::size_t at = std::string::npos;
    for (std::size_t k = 1; k < field.size(); ++k) {
        const char c = field[k];
        if (c == 'E' || c == 'D' || ((c == '+' || c == '-') && field[k - 1] != 'E' && field[k - 1] != 'D')) {
            at = k;
            break;
        }
    }
    if (at == std::string::npos) return std::nan("");
    const std::string mantissa = field.substr(0, at);
    std::string exponent = field.substr(field[at] == 'E' || field[at] == 'D' ? at + 1 : at);
    try {
        const double m = std::stod(mantissa);
        if (!(m > 0.0)) return std::nan("");
        return std::log10(m) + std::stoi(exponent);
    } catch (...) {
        return std::nan("");
    }
}

// Runs the program `exe` with `dir` as its current folder; returns false when it did not end normally.
// A `fileLimit` above 0 limits every file it writes to that many bytes: a longer write fails there.
// A non-empty `errors` sends its standard error to that file (relative to `dir`).
inline bool runProgramIn(const std::string& exe, const fs::path& dir, rlim_t fileLimit = 0,
                         const fs::path& errors = {}) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (fileLimit > 0) {
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{fileLimit, fileLimit};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(126);
        }
        if (::chdir(dir.c_str()) != 0) ::_exit(127);
        if (!errors.empty()) {
            const int fd = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd < 0 || ::dup2(fd, STDERR_FILENO) < 0) ::_exit(127);
            ::close(fd);
        }
        ::execl(exe.c_str(), "EQSOLV", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    if (pid < 0) return false;
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Runs the built EQSOLV with `dir` as its current folder (see runProgramIn).
inline bool runEqsolv(const fs::path& dir, rlim_t fileLimit = 0, const fs::path& errors = {}) {
    return runProgramIn((vestral::test::binDir() / "EQSOLV").string(), dir, fileLimit, errors);
}

// The absolute path of EQSOLV in the program folder `folder` (empty: the built one's), for a
// program that runs in a folder of its own.
inline std::string eqsolvOf(const std::string& folder) {
    return fs::absolute(folder.empty() ? vestral::test::binDir() / "EQSOLV" : fs::path(folder) / "EQSOLV").string();
}

enum class Stdin { Empty, Closed };

// Runs the built EQSOLV in `dir` with its standard output in the file `out` and its standard
// input empty (/dev/null) or closed; a run longer than `timeout` is killed and counts as failed.
inline bool runEqsolvConsole(const fs::path& dir, Stdin in, const fs::path& out,
                             std::chrono::seconds timeout = std::chrono::seconds(30)) {
    const std::string exe = (vestral::test::binDir() / "EQSOLV").string();
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || ::dup2(fd, STDOUT_FILENO) < 0) ::_exit(127);
        ::close(fd);
        if (in == Stdin::Empty) {
            const int nul = ::open("/dev/null", O_RDONLY);
            if (nul < 0 || ::dup2(nul, STDIN_FILENO) < 0) ::_exit(127);
            ::close(nul);
        } else {
            ::close(STDIN_FILENO);
        }
        if (::chdir(dir.c_str()) != 0) ::_exit(127);
        ::execl(exe.c_str(), "EQSOLV", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    if (pid < 0) return false;
    const auto end = std::chrono::steady_clock::now() + timeout;
    int status = 0;
    for (;;) {
        const pid_t w = ::waitpid(pid, &status, WNOHANG);
        if (w == pid) break;
        if (w < 0) return false;
        if (std::chrono::steady_clock::now() > end) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

struct Component {
    std::string nameD;
    double molarMass = 1.0;
    double gfIg = 0.0;  // kJ/kmol, 298.15 K (bank)
    double hfIg = 0.0;  // kJ/kmol, 298.15 K (bank)
    int icp = 1;
    double g0 = 0.0;    // G0 at the run's T and p as the front end sends it, kJ/kmol
    double h0 = 0.0;    // H0 at T, kJ/kmol
    double n0 = 0.0;    // kmol
    double vol = 0.05;  // liquid molar volume, m3/kmol
    double tc = 0.0, pc = 0.0, rhoc = 0.0, omega = 0.0; // critical data (K, kPa, kg/m3), acentric factor
    double po = 0.0;    // vapour pressure at T, kPa
    double g0L = std::nan(""); // G0 of the liquid at T and p, kJ/kmol (NaN: g0)
    double cp0 = 30.0;  // ideal-gas cp at T, kJ/(kmol K)
};

// A solver run file in the plain layout (layout flag `mode`).
struct RunFile {
    int mode = 0;
    int IVLE = 1;
    int ISO_TPVS = -1;
    int IGAS = 0;
    int IGL = 0;
    int I_REF_ZUST = 1;
    int I_ULICH = 1;
    int IHLV = 1;
    int I_DEF_ANF = 1;
    int IDAT = 0;
    int I_VAR_EX = 0;
    int I_BER_METH = 1;
    double T = 700.0, P = 10000.0;
    double V_INP = 0.0, SHU_INP = 0.0;
    std::vector<Component> comps;
    std::vector<std::vector<double>> nu; // nu[j][i]
    std::vector<double> drg0;            // kJ/kmol per reaction (used with IDAT 1 and 2)
    std::vector<double> xiGiven;         // empty: 99999 markers
    int points = 0;
    std::string project = "          "; // 10 characters
    double T_UMG = 298.15, P_UMG = 101.325;
    std::string badRecord;               // replaces record `badIndex` when set
    int badIndex = -1;
    int parameterUnit = 0;                // unit code of the activity-model parameters (record 9)
    int ruleA = 0;                        // mixing rule of the vapour model (record 6)
    std::function<double(int k, int i, int j)> pairValue; // AL(k, i, j) of the pair block; none when empty

    // The records of the run file's table, each in the form the reader reads; of the conditional
    // records only the pair block, when pairValue is set.
    std::string text() const {
        Writer w{*this, {}};
        vestral::runfile::walk(vestral::runfile::kSolverRunFile, w);
        if (badIndex >= 0 && badIndex < static_cast<int>(w.records.size()))
            w.records[static_cast<std::size_t>(badIndex)] = badRecord;
        std::string out;
        for (const auto& l : w.records) out += l + "\r\n";
        return out;
    }
    struct Writer {
        const RunFile& f;
        std::vector<std::string> records;
        int components() const { return static_cast<int>(f.comps.size()); }
        int reactions() const { return static_cast<int>(f.nu.size()); }
        bool present(vestral::runfile::When when) const {
            // Wilson's liquid volumes come with its pair block.
            return (when == vestral::runfile::When::PairBlock && f.pairValue) ||
                   (when == vestral::runfile::When::WilsonVolumes && f.IGL == 1);
        }
        bool visit(const vestral::runfile::Record& r, const vestral::runfile::Index& at) {
            const bool separator = r.item == vestral::runfile::Item::PairSeparator;
            records.push_back(vestral::runfile::fixedField(r.read, value(r.item, at), separator ? "" : f.project));
            return true;
        }
        double value(vestral::runfile::Item item, const vestral::runfile::Index& at) const {
            using vestral::runfile::Item;
            if (item == Item::PairValue) return f.pairValue(at.k, at.i, at.j);
            if (item == Item::PairSeparator) return 0.0;
            if (at.i > 0 && at.j > 0) return f.nu[static_cast<std::size_t>(at.j - 1)][static_cast<std::size_t>(at.i - 1)];
            if (at.i > 0) return componentValue(item, f.comps[static_cast<std::size_t>(at.i - 1)]);
            const auto j = static_cast<std::size_t>(at.j - 1);
            switch (item) {
            case Item::Mode: return f.mode;
            case Item::Components: return components();
            case Item::Phase: return f.IVLE;
            case Item::HeldPair: return f.ISO_TPVS;
            case Item::VapourModel: return f.IGAS;
            case Item::ActivityModel: return f.IGL;
            case Item::Reference: return f.I_REF_ZUST;
            case Item::Ulich: return f.I_ULICH;
            case Item::StartDefinition: return f.I_DEF_ANF;
            case Item::Vaporisation: return f.IHLV;
            case Item::ExergyTable: return f.I_VAR_EX;
            case Item::Reactions: return reactions();
            case Item::DataSource: return f.IDAT;
            case Item::ReactionG0: return j < f.drg0.size() ? f.drg0[j] : 0.0;
            case Item::Temperature: return f.T;
            case Item::Pressure: return f.P;
            case Item::Volume: return f.V_INP;
            case Item::HeldValue: return f.SHU_INP;
            case Item::StartExtent: return f.xiGiven.empty() ? 99999.0 : f.xiGiven[j];
            case Item::Method: return f.I_BER_METH;
            case Item::AmbientTemperature: return f.T_UMG;
            case Item::AmbientPressure: return f.P_UMG;
            case Item::ExtentTo: return 1.0;
            case Item::Points: return f.points;
            case Item::RuleA: return f.ruleA;
            case Item::RuleD: return f.parameterUnit;
            default: return 0.0;  // mixing rules, T(cp), start T and p, Xi(anf); texts
            }
        }
        static double componentValue(vestral::runfile::Item item, const Component& c) {
            using vestral::runfile::Item;
            switch (item) {
            case Item::HeatCapacityCode: return c.icp;
            case Item::VapourPressure: return c.po;
            case Item::VapourPressureCode: return 1;
            case Item::LiquidVolume:
            case Item::WilsonVolume: return c.vol;
            case Item::G0:
            case Item::G0Gas: return c.g0;
            case Item::G0Liquid: return std::isnan(c.g0L) ? c.g0 : c.g0L;
            case Item::StartAmount: return c.n0;
            case Item::H0Gas:
            case Item::H0Liquid: return c.h0;
            case Item::Cp0Gas: return c.cp0;
            case Item::Cp0Liquid: return 30.0;
            default: return 0.0;
            }
        }
    };
};

// The project bank VESTDA00.Z06: a header record and one 776-byte record per component.
inline std::string bankRecord(const std::string& nameD, std::int16_t number, const std::vector<std::pair<int, float>>& rec) {
    std::string r;
    auto text = [&r](const std::string& t, std::size_t n) {
        std::string f = t.substr(0, n);
        f.resize(n, ' ');
        r += f;
    };
    text("", 16);
    text(nameD, 50);
    text(nameD, 50);
    text("", 12);
    text("", 41);
    text("", 41);
    const auto v = static_cast<std::uint16_t>(number);
    r += static_cast<char>(v & 0xff);
    r += static_cast<char>(v >> 8);
    std::vector<float> values(141, 0.0f);
    for (const auto& [k, x] : rec) values[static_cast<std::size_t>(k - 1)] = x;
    for (float f : values) {
        const auto u = std::bit_cast<std::uint32_t>(f);
        for (int b = 0; b < 4; ++b) r += static_cast<char>((u >> (8 * b)) & 0xff);
    }
    return r;
}

inline std::string bank(const std::vector<Component>& comps) {
    std::string bytes = bankRecord("", static_cast<std::int16_t>(comps.size()), {});
    std::int16_t k = 0;
    for (const auto& c : comps) {
        // REC 1 molar mass, 86 enthalpy and 88 Gibbs energy of formation of the ideal gas (a zero
        // of an element is stored as the smallest present value).
        const float hf = c.hfIg == 0.0 ? 1e-37f : static_cast<float>(c.hfIg);
        const float gf = c.gfIg == 0.0 ? 1e-37f : static_cast<float>(c.gfIg);
        std::vector<std::pair<int, float>> rec{{1, static_cast<float>(c.molarMass)}, {86, hf}, {88, gf}, {85, hf}, {87, gf}};
        // REC 7 to 10: critical temperature, pressure and density, acentric factor.
        if (c.tc > 0.0)
            for (auto [slot, v] : {std::pair{7, c.tc}, {8, c.pc}, {9, c.rhoc}, {10, c.omega}})
                rec.emplace_back(slot, static_cast<float>(v));
        // REC 37 to 39: Antoine set log10(p0/kPa) = A - B/(t + C); B = 0 holds p0 at every T.
        if (c.po > 0.0)
            for (auto [slot, v] : {std::pair{37, std::log10(c.po)}, {38, 0.0}, {39, 0.0}})
                rec.emplace_back(slot, static_cast<float>(v));
        bytes += bankRecord(c.nameD, ++k, rec);
    }
    return bytes;
}

// Ammonia synthesis N2 + 3 H2 = 2 NH3 from 1:3 in the ideal gas. Reaction data at 298.15 K
// (NIST-JANAF / CODATA key values): dH = 2(-45.94) kJ/mol, dS = 2(192.77) - 191.61 - 3(130.68)
// J/(mol K); dG(T) = dH - T dS with constant dH and dS. The run file carries each component's
// Gibbs energy at T and p (ideal gas: plus R T ln(p/p0)), as the front end sends it.
inline double ammoniaDG(double T) { return (2.0 * -45.94e3) - T * (2.0 * 192.77 - 191.61 - 3.0 * 130.68); }

inline RunFile ammonia(double T, double P) {
    RunFile s;
    s.T = T;
    s.P = P;
    const double RT = vestral::kGasConstant * T;
    const double lnP = std::log(P / vestral::kStandardPressure);
    const double gNH3 = ammoniaDG(T) / 2.0;
    s.comps = {{"Stickstoff", 28.0134, 0.0, 0.0, 1, RT * lnP, 0.0, 1.0},
               {"Wasserstoff", 2.01588, 0.0, 0.0, 1, RT * lnP, 0.0, 3.0},
               {"Ammoniak", 17.0305, -16.367e3, -45.94e3, 1, gNH3 + RT * lnP, -45.94e3, 0.0}};
    s.nu = {{-1.0, -3.0, 2.0}};
    return s;
}

// Closed form of the ammonia extent: Kx = K (p/p0)^2, c = 3 sqrt(3 Kx), xi = 1 - 2/sqrt(4 + c).
inline double ammoniaXi(double T, double P) {
    const double K = std::exp(-ammoniaDG(T) / (vestral::kGasConstant * T));
    const double Kx = K * (P / vestral::kStandardPressure) * (P / vestral::kStandardPressure);
    const double c = 3.0 * std::sqrt(3.0 * Kx);
    return 1.0 - 2.0 / std::sqrt(4.0 + c);
}

// N2 + 3 H2 = 2 NH3 at 700 K and 10 MPa, with 0.123 kmol of ammonia at the start (a value
// written only once in the run files, so that a test can put another text in its place).
inline RunFile ammoniaRun() {
    RunFile r = ammonia(700.0, 10000.0);
    r.comps[2].n0 = 0.123;
    return r;
}

inline constexpr float kCp = 30.0f;

// Byte offset of REC(rec) of component k (1-based; the head is record 1).
inline std::size_t recOffset(std::size_t k, int rec) { return k * 776 + 212 + 4 * static_cast<std::size_t>(rec - 1); }

// The project bank of the ammonia run with an ideal-gas cp of 30 kJ/(kmol K) (REC 62), as
// PUREFN needs it.
inline std::string ammoniaBank() {
    std::string b = bank(ammoniaRun().comps);
    for (std::size_t k = 1; k <= 3; ++k) std::memcpy(b.data() + recOffset(k, 62), &kCp, sizeof kCp);
    return b;
}

// The bank with REC(rec) of component k replaced.
inline std::string withRec(std::string bank, std::size_t k, int rec, float v) {
    std::memcpy(bank.data() + recOffset(k, rec), &v, sizeof v);
    return bank;
}

// The bank with the modified-UNIFAC group string of every substance record replaced.
inline std::string withGroups(std::string bank, const std::string& groups) {
    std::string field = groups.substr(0, 41);
    field.resize(41, ' ');
    for (std::size_t k = 1; (k + 1) * 776 <= bank.size(); ++k) bank.replace(k * 776 + 128, 41, field);
    return bank;
}

// The project bank of entries of a shipped master bank (950-byte records: the German name at
// byte 183, the number at 384, REC(k) as float32 at 386 + 4 (k - 1)), each record's values unchanged.
inline std::string shippedBank(const std::string& file, const std::vector<int>& entries) {
    std::ifstream f(vestral::test::sourcePath("data/") + file, std::ios::binary);
    std::string bytes = bankRecord("", static_cast<std::int16_t>(entries.size()), {});
    for (int e : entries) {
        std::string r(950, '\0');
        f.seekg(static_cast<std::streamoff>(e) * 950);
        f.read(r.data(), 950);
        std::vector<std::pair<int, float>> rec;
        for (int k = 1; k <= 141; ++k) {
            float v = 0.0f;
            std::memcpy(&v, r.data() + 386 + 4 * (k - 1), sizeof v);
            rec.emplace_back(k, v);
        }
        const auto number = static_cast<std::int16_t>(static_cast<unsigned char>(r[384]) |
                                                      (static_cast<unsigned char>(r[385]) << 8));
        bytes += bankRecord(r.substr(183, 50), number, rec);
    }
    return bytes;
}

// The PUREFN run file of the same system in the plain layout: layout flag, N, reference state,
// phase codes, Ulich option, T(cp), phase mode, gas model, vapour pressures, their codes, the
// heat-of-vaporisation flag, liquid volumes, reactions, T, p and the project field.
inline std::string purefnRun(const std::vector<std::vector<double>>& nu, const std::string& pressure = "", int igas = 0) {
    using vestral::formatE;
    using vestral::formatI;
    std::string t = "0\r\n";
    auto rec = [&t](const std::string& v) { t += v + "\r\n"; };
    rec(formatI(3, 3));
    rec(formatI(1, 3));
    for (int i = 0; i < 3; ++i) rec(formatI(1, 3));
    rec(formatI(0, 3));
    rec(formatE(0.0, 13, 7));
    rec(formatI(1, 3));
    rec(formatI(igas, 3));
    for (int i = 0; i < 3; ++i) rec(formatE(0.0, 13, 7));
    for (int i = 0; i < 3; ++i) rec(formatI(1, 3));
    rec(formatI(1, 3));
    for (int i = 0; i < 3; ++i) rec(formatE(0.0, 13, 7));
    rec(formatI(static_cast<int>(nu.size()), 3));
    for (const auto& row : nu)
        for (double v : row) rec(formatE(v, 13, 7));
    rec(formatE(700.0, 13, 7));
    rec(pressure.empty() ? formatE(10000.0, 13, 7) : pressure);
    rec("          ");
    return t;
}

} // namespace vestral::eqsolv::test
