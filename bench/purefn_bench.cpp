// Whole-process time of one PUREFN run: start, run file and bank of 12 substances and 12
// reactions, result file, end marker. The run folder is prepared once; every iteration starts
// the program and waits for it.

#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/fixed_format.hpp"
#include "thermo/koef.hpp"

namespace {

namespace fs = std::filesystem;

// M, Tc, pc, rho_c, omega; Hf, Gf, S, sum of element S (kJ/kmol, kJ/(kmol K)); cp polynomial
// a..e in J/(kmol K) (public reference data set, /work/shared/data/substances.csv: critical data
// from the reference-EOS constants and the PSRK appendix, formation data NASA Glenn, cp Poling
// 5th ed. App. A and NASA-7 for NO2, N2O4).
struct Gas {
    const char* name;
    double M, Tc, pc, rhoc, w, Hf, Gf, S, Sel;
    std::array<double, 5> cp;
};
const Gas kGases[12] = {
    {"N2", 28.014, 126.192, 3395.8, 313.306, 0.0372, 0, 0, 191.609, 191.609,
     {29424.9, -2.17007, 0.000582012, 1.30537E-5, -8.23132E-9}},
    {"H2", 2.016, 33.145, 1296.4, 31.264, -0.219, 0, 0, 130.68, 130.68,
     {23970.6, 30.6055, -0.0641877, 5.75361E-5, -1.77098E-8}},
    {"NH3", 17.031, 405.56, 11363.4, 233.257, 0.256, -45940, -16406.7, 192.769, 291.825,
     {35236.7, -35.0455, 0.169698, -0.000176765, 6.32731E-8}},
    {"NO2", 46.005, 431, 10132.5, 561.037, 0.8555, 34193, 52316.6, 240.17, 300.957,
     {32792.6, -13.1824, 0.138501, -0.000170242, 6.51441E-8}},
    {"N2O4", 92.01, 431, 10132.5, 541.235, 0.8539, 11110.9, 99799.8, 304.449, 601.913,
     {25109.9, 246.029, -0.25055, 0.000118365, -2.02956E-8}},
    {"CO", 28.01, 132.86, 3494, 303.909, 0.0497, -110535.2, -137172.7, 197.659, 108.316,
     {32526.2, -32.5345, 0.0982769, -0.000108088, 4.28195E-8}},
    {"H2O", 18.015, 647.096, 22064, 321.995, 0.3443, -241826, -228579.8, 188.828, 233.256,
     {36542.1, -34.8043, 0.116818, -0.000130038, 5.25474E-8}},
    {"CO2", 44.009, 304.1282, 7377.3, 467.592, 0.22394, -393510, -394372.9, 213.786, 210.892,
     {27096.8, 11.2744, 0.124883, -0.000197385, 8.78007E-8}},
    {"O2", 31.998, 154.581, 5043, 436.133, 0.0222, 0, 0, 205.148, 205.152,
     {30181.5, -14.9161, 0.0547092, -4.98868E-5, 1.48829E-8}},
    {"CH4", 16.043, 190.564, 4599.2, 162.662, 0.01142, -74600, -50530.4, 186.37, 267.1,
     {37980.5, -74.6223, 0.301898, -0.000283274, 9.07108E-8}},
    {"NO", 30.006, 180, 6484.8, 517.345, 0.588, 91271.3, 87584.3, 210.747, 198.38,
     {37697.8, -63.5558, 0.171777, -0.00017926, 6.70146E-8}},
    {"C2H6", 30.07, 305.322, 4872.2, 206.187, 0.0995, -83851.5, -31883.9, 229.22, 403.52,
     {34737.8, -36.8081, 0.470599, -0.000552995, 2.06781E-7}},
};

// Components N2 H2 NH3 NO2 N2O4 CO H2O CO2 O2 CH4 NO C2H6.
const std::array<std::array<double, 12>, 12> kReactions = {{
    {-1, -3, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0},      // N2 + 3 H2 = 2 NH3
    {0, 0, 0, 2, -1, 0, 0, 0, 0, 0, 0, 0},       // N2O4 = 2 NO2
    {0, 1, 0, 0, 0, -1, -1, 1, 0, 0, 0, 0},      // CO + H2O = CO2 + H2
    {0, 3, 0, 0, 0, 1, -1, 0, 0, -1, 0, 0},      // CH4 + H2O = CO + 3 H2
    {0, 0, 0, 0, 0, -2, 0, 2, -1, 0, 0, 0},      // 2 CO + O2 = 2 CO2
    {0, -2, 0, 0, 0, 0, 2, 0, -1, 0, 0, 0},      // 2 H2 + O2 = 2 H2O
    {-1, 0, 0, 0, 0, 0, 0, 0, -1, 0, 2, 0},      // N2 + O2 = 2 NO
    {0, 0, 0, 2, 0, 0, 0, 0, -1, 0, -2, 0},      // 2 NO + O2 = 2 NO2
    {0, 0, 0, 0, 0, 0, 2, 1, -2, -1, 0, 0},      // CH4 + 2 O2 = CO2 + 2 H2O
    {0, -1, 0, 0, 0, 0, 0, 0, 0, 2, 0, -1},      // C2H6 + H2 = 2 CH4
    {0, 0, -4, 0, 0, 0, 6, 0, -5, 0, 4, 0},      // 4 NH3 + 5 O2 = 4 NO + 6 H2O
    {0, 0, 0, 0, 0, 0, 3, 2, -3.5, 0, 0, -1},    // C2H6 + 3.5 O2 = 2 CO2 + 3 H2O
}};

void put(std::string& rec, int koefSlot, double v) {
    for (const auto& m : thermo::kRecToKoef)
        if (m.slot == koefSlot) {
            const float f = v == 0.0 ? 1e-37f : static_cast<float>(v);
            std::memcpy(&rec[212 + 4 * static_cast<std::size_t>(m.rec - 1)], &f, 4);
        }
}

std::string record(const Gas* g, int count) {
    std::string r(776, '\0');
    std::memset(r.data(), ' ', 210);
    const auto v = static_cast<std::uint16_t>(g ? 1 : count);
    r[210] = static_cast<char>(v & 0xff);
    r[211] = static_cast<char>(v >> 8);
    if (!g) return r;
    std::memcpy(&r[0], g->name, std::strlen(g->name));
    std::memcpy(&r[66], g->name, std::strlen(g->name));
    using K = thermo::KOEF;
    put(r, K::M, g->M), put(r, K::TC, g->Tc), put(r, K::PC, g->pc), put(r, K::RHOC, g->rhoc);
    put(r, K::OMEGA, g->w), put(r, K::HF_IG, g->Hf), put(r, K::GF_IG, g->Gf), put(r, K::S_IG, g->S);
    put(r, K::S_ELEM, g->Sel);
    for (int k = 0; k < 5; ++k) put(r, K::CP_IG + k, g->cp[static_cast<std::size_t>(k)] / 1000.0);
    return r;
}

void prepare(const fs::path& dir, int igas) {
    std::string bank = record(nullptr, 12);
    for (const Gas& g : kGases) bank += record(&g, 0);
    std::ofstream(dir / "VESTDA00.Z06", std::ios::binary) << bank;
    std::string t = "0\r\n 12\r\n  1\r\n";
    auto I = [&](int v) { t += vestral::formatI(v, 3) + "\r\n"; };
    auto E = [&](double v) { t += vestral::formatE(v, 13, 7) + "\r\n"; };
    for (int i = 0; i < 12; ++i) I(1);
    I(0), E(0.0), I(1), I(igas);
    for (int i = 0; i < 12; ++i) E(0.0);
    for (int i = 0; i < 12; ++i) I(1);
    I(1);
    for (int i = 0; i < 12; ++i) E(0.0);
    I(12);
    for (const auto& r : kReactions)
        for (double v : r) E(v);
    E(800.0), E(2000.0);
    t += "\r\n";
    std::ofstream(dir / "TO_DAL1.DAT", std::ios::binary) << t;
}

void runOnce(const fs::path& dir, const std::string& exe) {
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0) _exit(127);
        execl(exe.c_str(), "PUREFN", static_cast<char*>(nullptr));
        _exit(127);
    }
    int st = 0;
    waitpid(pid, &st, 0);
}

void BM_PurefnProcess(benchmark::State& state) {
    const int igas = static_cast<int>(state.range(0));
    std::string tmpl = (fs::temp_directory_path() / "purefn-bench-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const fs::path dir = tmpl;
    prepare(dir, igas);
    const std::string exe = std::string(VESTRAL_BIN_DIR) + "/PUREFN";
    for (auto _ : state) runOnce(dir, exe);
    std::ifstream in(dir / "FROM_DL1.DAT");
    std::string status;
    std::getline(in, status);
    state.SetLabel("status" + status);
    fs::remove_all(dir);
}

} // namespace

// Argument: vapour model (0 ideal gas, 5 Peng-Robinson).
BENCHMARK(BM_PurefnProcess)->Arg(0)->Arg(5)->Unit(benchmark::kMillisecond);
