// Values no run can mean, given to the two console programs as processes: a state beyond 1e5 K
// or 1e8 kPa, a real of magnitude 1e30 or more, a stoichiometric factor outside 0 and 1e-6..1e6
// in the run file; a bank record with such a value, a molar mass at or below 0, a negative
// critical temperature, critical pressure or boiling temperature, a heat-capacity range with its
// limits reversed, a heat-capacity coefficient beyond what its set can mean, a real-gas run with
// a substance without critical data. Each is refused with
// its status and one line on standard error that names the record; the search requests and
// the bank's missing values next to them still run.

#include "harness.hpp"
#include "refusal_rows.hpp"
#include "program_run.hpp"
#include "test_paths.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace vestral::eqsolv::test;

using Row = RefusalRow;

void eqsolvFiles(const TempDir& d, const RunFile& r, const std::string& bankBytes) {
    d.write("TO_DAL2.DAT", r.text());
    d.write("VESTDA00.Z06", bankBytes);
}

// EQSOLV's ammonia run with one record of its table replaced (records counted in the file: T is
// 44, p 46, T(Umg) 67, P(Umg) 68, VO_L(2) 26, RNY(2,1) 40, H0_iG(1) 55).
std::function<void(const TempDir&)> eqsolvRecord(std::size_t n, std::string value) {
    return [n, value](const TempDir& d) {
        d.write("TO_DAL2.DAT", withRecord(ammoniaRun().text(), n, value));
        d.write("VESTDA00.Z06", ammoniaBank());
    };
}

// PUREFN's run of the same system with one record replaced (RNY(2,1) is 23, T 25, p 26).
std::function<void(const TempDir&)> purefnRecord(std::size_t n, std::string value) {
    return [n, value](const TempDir& d) {
        d.write("TO_DAL1.DAT", withRecord(purefnRun({{-1.0, -3.0, 2.0}}), n, value));
        d.write("VESTDA00.Z06", ammoniaBank());
    };
}

std::function<void(const TempDir&)> withBank(const char* program, std::string bankBytes) {
    const bool eqsolv = std::string(program) == "EQSOLV";
    return [eqsolv, bankBytes](const TempDir& d) {
        if (eqsolv) {
            eqsolvFiles(d, ammoniaRun(), bankBytes);
        } else {
            d.write("TO_DAL1.DAT", purefnRun({{-1.0, -3.0, 2.0}}));
            d.write("VESTDA00.Z06", bankBytes);
        }
    };
}

constexpr float kOverflow = 3.4e38f;  // a single-precision overflow

// H2 + O2 = 2 OH at 3000 K from the shipped bank (entries 12, 22, 436), whose hydroxyl radical
// has no critical data; the gas model as given.
std::function<void(const TempDir&)> radicalRun(const char* program, int igas) {
    const std::string bankBytes = shippedBank("STOFFBANK.Z07", {12, 22, 436});
    if (std::string(program) == "PUREFN")
        return [igas, bankBytes](const TempDir& d) {
            d.write("TO_DAL1.DAT", purefnRun({{-1.0, -1.0, 2.0}}, "", igas));
            d.write("VESTDA00.Z06", bankBytes);
        };
    return [igas, bankBytes](const TempDir& d) {
        RunFile r;
        r.T = 3000.0;
        r.P = 101.325;
        r.IGAS = igas;
        r.comps = {{"Wasserstoff", 2.016, 0.0, 0.0, 1, 0.0, 0.0, 1.0},
                   {"Sauerstoff", 31.999, 0.0, 0.0, 1, 0.0, 0.0, 1.0},
                   {"Hydroxylradikal", 17.007, 0.0, 0.0, 1, 1.0e4, 0.0, 0.0}};
        r.nu = {{-1.0, -1.0, 2.0}};
        eqsolvFiles(d, r, bankBytes);
    };
}

std::string reversedCpRange() { return withRec(withRec(ammoniaBank(), 2, 67, 1000.0f), 2, 68, 300.0f); }

TEST(ValueLimits, RefusalTableOfBothPrograms) {
    const Row rows[] = {
        // Run files of EQSOLV: status 90, the record named.
        {"EQSOLV, T of 2147483648 K", "EQSOLV", eqsolvRecord(44, "2147483648."), 90,
         "EQSOLV: TO_DAL2.DAT, Satz 44 (T / K): Wert \"2147483648.\" nicht zulässig"},
        {"EQSOLV, T just above 1e5 K", "EQSOLV", eqsolvRecord(44, ".1000001E+06"), 90,
         "EQSOLV: TO_DAL2.DAT, Satz 44 (T / K): Wert \".1000001E+06\" nicht zulässig"},
        {"EQSOLV, p of 2147483648 kPa", "EQSOLV", eqsolvRecord(46, "2147483648."), 90,
         "EQSOLV: TO_DAL2.DAT, Satz 46 (p / kPa): Wert \"2147483648.\" nicht zulässig"},
        {"EQSOLV, p of 1e308 kPa", "EQSOLV", eqsolvRecord(46, "1.0E+308"), 90,
         "EQSOLV: TO_DAL2.DAT, Satz 46 (p / kPa): Wert \"1.0E+308\" nicht zulässig"},
        {"EQSOLV, ambient T of 1e308 K", "EQSOLV", eqsolvRecord(67, "1.0E+308"), 90,
         "EQSOLV: TO_DAL2.DAT, Satz 67 (T(Umg)): Wert \"1.0E+308\" nicht zulässig"},
        {"EQSOLV, ambient p of 2e8 kPa", "EQSOLV", eqsolvRecord(68, "2.0E+08"), 90,
         "EQSOLV: TO_DAL2.DAT, Satz 68 (P(Umg)): Wert \"2.0E+08\" nicht zulässig"},
        {"EQSOLV, H0_iG of 1e308", "EQSOLV", eqsolvRecord(55, "1.0E+308"), 90,
         "EQSOLV: TO_DAL2.DAT, Satz 55 (H0_iG(1)): Wert \"1.0E+308\" nicht zulässig"},
        {"EQSOLV, a liquid volume of 1e308", "EQSOLV", eqsolvRecord(26, "1.0E+308"), 90,
         "EQSOLV: TO_DAL2.DAT, Satz 26 (VO_L(2)): Wert \"1.0E+308\" nicht zulässig"},
        {"EQSOLV, a value of exactly 1e30", "EQSOLV", eqsolvRecord(55, "1.0E+30"), 90,
         "EQSOLV: TO_DAL2.DAT, Satz 55 (H0_iG(1)): Wert \"1.0E+30\" nicht zulässig"},
        {"EQSOLV, a factor of 2147483648", "EQSOLV", eqsolvRecord(40, "2147483648."), 90,
         "EQSOLV: TO_DAL2.DAT, Satz 40 (RNY(2,1)): Wert \"2147483648.\" nicht zulässig"},
        {"EQSOLV, a factor of 1e308", "EQSOLV", eqsolvRecord(40, "-1.0E+308"), 90,
         "EQSOLV: TO_DAL2.DAT, Satz 40 (RNY(2,1)): Wert \"-1.0E+308\" nicht zulässig"},
        {"EQSOLV, a factor below 1e-6", "EQSOLV", eqsolvRecord(40, "-1.0E-07"), 90,
         "EQSOLV: TO_DAL2.DAT, Satz 40 (RNY(2,1)): Wert \"-1.0E-07\" nicht zulässig"},
        {"EQSOLV, a negative liquid volume", "EQSOLV", eqsolvRecord(26, "-.5000000E-01"), 90,
         "EQSOLV: TO_DAL2.DAT, Satz 26 (VO_L(2)): Wert \"-.5000000E-01\" nicht zulässig"},
        {"EQSOLV, start T of 2e5 K", "EQSOLV", eqsolvRecord(45, ".2000000E+06"), 90,
         "EQSOLV: TO_DAL2.DAT, Satz 45 (T(anf) / K): Wert \".2000000E+06\" nicht zulässig"},
        {"EQSOLV, start p of 2e8 kPa", "EQSOLV", eqsolvRecord(47, ".2000000E+09"), 90,
         "EQSOLV: TO_DAL2.DAT, Satz 47 (p(anf) / kPa): Wert \".2000000E+09\" nicht zulässig"},
        {"EQSOLV, ambient T of 0 K", "EQSOLV", eqsolvRecord(67, "0.0000000E+00"), 90,
         "EQSOLV: TO_DAL2.DAT, Satz 67 (T(Umg)): Wert \"0.0000000E+00\" nicht zulässig"},
        {"EQSOLV, ambient p negative", "EQSOLV", eqsolvRecord(68, "-.1013250E+03"), 90,
         "EQSOLV: TO_DAL2.DAT, Satz 68 (P(Umg)): Wert \"-.1013250E+03\" nicht zulässig"},
        {"EQSOLV, solution method 0", "EQSOLV", eqsolvRecord(54, " 0 "), 90,
         "EQSOLV: TO_DAL2.DAT, Satz 54 (I_BER_METH): Wert \"0\" nicht zulässig"},
        // Limits themselves are taken.
        {"EQSOLV, ambient state at its limits", "EQSOLV",
         [](const TempDir& d) {
             RunFile r = ammoniaRun();
             r.T_UMG = 1e5;
             r.P_UMG = 1e8;
             eqsolvFiles(d, r, ammoniaBank());
         },
         0, ""},
        // Banks read by EQSOLV: status 92, the substance and its REC place named.
        {"EQSOLV, dfH of 3.4e38", "EQSOLV", withBank("EQSOLV", withRec(ammoniaBank(), 3, 86, kOverflow)), 92,
         "EQSOLV: VESTDA00.Z06, Satz 4 (Ammoniak, REC 86): Wert \"3.4E+38\" nicht zulässig"},
        {"EQSOLV, dfG of 3.4e38", "EQSOLV", withBank("EQSOLV", withRec(ammoniaBank(), 3, 88, kOverflow)), 92,
         "EQSOLV: VESTDA00.Z06, Satz 4 (Ammoniak, REC 88): Wert \"3.4E+38\" nicht zulässig"},
        {"EQSOLV, Tc of 3.4e38", "EQSOLV", withBank("EQSOLV", withRec(ammoniaBank(), 1, 7, kOverflow)), 92,
         "EQSOLV: VESTDA00.Z06, Satz 2 (Stickstoff, REC 7): Wert \"3.4E+38\" nicht zulässig"},
        {"EQSOLV, a cp coefficient of 3.4e38", "EQSOLV", withBank("EQSOLV", withRec(ammoniaBank(), 2, 63, kOverflow)),
         92, "EQSOLV: VESTDA00.Z06, Satz 3 (Wasserstoff, REC 63): Wert \"3.4E+38\" nicht zulässig"},
        // A heat-capacity coefficient no form of any set can mean (bounds: a heat capacity of
        // 1e9 kJ/(kmol K) for C0, C1, C3; that times (298.15 K)^2, 8.9e13, for C2 and C4).
        {"EQSOLV, a cp constant of 1e20", "EQSOLV", withBank("EQSOLV", withRec(ammoniaBank(), 1, 62, 1e20f)), 92,
         "EQSOLV: VESTDA00.Z06, Satz 2 (Stickstoff, REC 62): Wert \"1E+20\" nicht zulässig"},
        {"EQSOLV, a liquid cp coefficient C3 of 2e9", "EQSOLV", withBank("EQSOLV", withRec(ammoniaBank(), 2, 81, 2e9f)),
         92, "EQSOLV: VESTDA00.Z06, Satz 3 (Wasserstoff, REC 81): Wert \"2E+09\" nicht zulässig"},
        {"EQSOLV, a hyperbolic cp temperature of 1e20", "EQSOLV",
         withBank("EQSOLV", withRec(ammoniaBank(), 3, 72, 1e20f)), 92,
         "EQSOLV: VESTDA00.Z06, Satz 4 (Ammoniak, REC 72): Wert \"1E+20\" nicht zulässig"},
        {"EQSOLV, a solid cp coefficient C4 of -1e14", "EQSOLV",
         withBank("EQSOLV", withRec(ammoniaBank(), 3, 115, -1e14f)), 92,
         "EQSOLV: VESTDA00.Z06, Satz 4 (Ammoniak, REC 115): Wert \"-1E+14\" nicht zulässig"},
        // Places no program reads travel on into the banks the front end writes: the same rule.
        {"EQSOLV, NaN in REC 48", "EQSOLV",
         withBank("EQSOLV", withRec(ammoniaBank(), 1, 48, std::numeric_limits<float>::quiet_NaN())), 92,
         "EQSOLV: VESTDA00.Z06, Satz 2 (Stickstoff, REC 48): Wert \"NaN\" nicht zulässig"},
        {"EQSOLV, Tc of -100", "EQSOLV", withBank("EQSOLV", withRec(ammoniaBank(), 1, 7, -100.0f)), 92,
         "EQSOLV: VESTDA00.Z06, Satz 2 (Stickstoff, REC 7): Wert \"-100\" nicht zulässig"},
        {"EQSOLV, pc of -50", "EQSOLV", withBank("EQSOLV", withRec(ammoniaBank(), 2, 8, -50.0f)), 92,
         "EQSOLV: VESTDA00.Z06, Satz 3 (Wasserstoff, REC 8): Wert \"-50\" nicht zulässig"},
        {"EQSOLV, Tb of -10", "EQSOLV", withBank("EQSOLV", withRec(ammoniaBank(), 3, 11, -10.0f)), 92,
         "EQSOLV: VESTDA00.Z06, Satz 4 (Ammoniak, REC 11): Wert \"-10\" nicht zulässig"},
        // A substance without critical data: the ideal gas computes (at 3000 K, beyond the
        // polynomials' 1500 K: the note names them), a real-gas model is refused.
        {"EQSOLV, no critical data, ideal gas", "EQSOLV", radicalRun("EQSOLV", 0), 216,
         "EQSOLV: Stoff 1 (Wasserstoff): T = 3000.00 K außerhalb des Bereichs der Wärmekapazität (298 bis 1500 K)\n"
         "EQSOLV: Stoff 2 (Sauerstoff): T = 3000.00 K außerhalb des Bereichs der Wärmekapazität (298 bis 1500 K)\n"
         "EQSOLV: Stoff 3 (Hydroxylradikal): T = 3000.00 K außerhalb des Bereichs der Wärmekapazität (298 bis 1500 K)"},
        {"EQSOLV, no critical data, Peng-Robinson", "EQSOLV", radicalRun("EQSOLV", 5), 92,
         "EQSOLV: VESTDA00.Z06, Satz 4 (Hydroxylradikal, REC 7): fehlt, das Realgasmodell braucht kritische Daten"},
        {"EQSOLV, no critical data, SRK", "EQSOLV", radicalRun("EQSOLV", 4), 92,
         "EQSOLV: VESTDA00.Z06, Satz 4 (Hydroxylradikal, REC 7): fehlt, das Realgasmodell braucht kritische Daten"},
        {"EQSOLV, no critical data, virial", "EQSOLV", radicalRun("EQSOLV", 1), 92,
         "EQSOLV: VESTDA00.Z06, Satz 4 (Hydroxylradikal, REC 7): fehlt, das Realgasmodell braucht kritische Daten"},
        {"EQSOLV, Tc of 0, Peng-Robinson", "EQSOLV",
         [](const TempDir& d) {
             RunFile r = ammoniaRun();
             r.IGAS = 5;
             for (auto& c : r.comps) c.tc = 300.0, c.pc = 5000.0, c.rhoc = 300.0, c.omega = 0.1;
             eqsolvFiles(d, r, withRec(bank(r.comps), 2, 7, 0.0f));
         },
         92, "EQSOLV: VESTDA00.Z06, Satz 3 (Wasserstoff, REC 7): fehlt, das Realgasmodell braucht kritische Daten"},
        {"EQSOLV, molar mass 0", "EQSOLV", withBank("EQSOLV", withRec(ammoniaBank(), 2, 1, 0.0f)), 92,
         "EQSOLV: VESTDA00.Z06, Satz 3 (Wasserstoff, REC 1): Wert \"0\" nicht zulässig"},
        {"EQSOLV, molar mass -28", "EQSOLV", withBank("EQSOLV", withRec(ammoniaBank(), 1, 1, -28.0f)), 92,
         "EQSOLV: VESTDA00.Z06, Satz 2 (Stickstoff, REC 1): Wert \"-28\" nicht zulässig"},
        {"EQSOLV, a cp range reversed", "EQSOLV", withBank("EQSOLV", reversedCpRange()), 92,
         "EQSOLV: VESTDA00.Z06, Satz 3 (Wasserstoff, REC 67, 68): Bereich \"1000\" bis \"300\" vertauscht"},
        // A missing upper limit keeps its meaning: the range is open, not reversed (the run's
        // 700 K lies below it).
        {"EQSOLV, a cp range without its upper limit", "EQSOLV",
         withBank("EQSOLV", withRec(ammoniaBank(), 2, 67, 1000.0f)), 216,
         "EQSOLV: Stoff 2 (Wasserstoff): T = 700.00 K außerhalb des Bereichs der Wärmekapazität (ab 1000 K)"},

        // Run files of PUREFN: status 2, the record named; a negative T or p asks for a search.
        {"PUREFN, T of 2147483648 K", "PUREFN", purefnRecord(25, "2147483648."), 2,
         "PUREFN: TO_DAL1.DAT, Satz 25: Wert \"2147483648.\" nicht zulässig"},
        {"PUREFN, p of 1e308 kPa", "PUREFN", purefnRecord(26, "1.0E+308"), 2,
         "PUREFN: TO_DAL1.DAT, Satz 26: Wert \"1.0E+308\" nicht zulässig"},
        {"PUREFN, p of 2147483648 kPa", "PUREFN", purefnRecord(26, "2147483648."), 2,
         "PUREFN: TO_DAL1.DAT, Satz 26: Wert \"2147483648.\" nicht zulässig"},
        {"PUREFN, a liquid volume of 1e308", "PUREFN", purefnRecord(19, "1.0E+308"), 2,
         "PUREFN: TO_DAL1.DAT, Satz 19: Wert \"1.0E+308\" nicht zulässig"},
        {"PUREFN, a negative liquid volume", "PUREFN", purefnRecord(19, "-.5000000E-01"), 2,
         "PUREFN: TO_DAL1.DAT, Satz 19: Wert \"-.5000000E-01\" nicht zulässig"},
        {"PUREFN, a factor of 2147483648", "PUREFN", purefnRecord(23, "2147483648."), 2,
         "PUREFN: TO_DAL1.DAT, Satz 23: Wert \"2147483648.\" nicht zulässig"},
        {"PUREFN, a factor of 1e308", "PUREFN", purefnRecord(23, "1.0E+308"), 2,
         "PUREFN: TO_DAL1.DAT, Satz 23: Wert \"1.0E+308\" nicht zulässig"},
        {"PUREFN, T at 1e5 K", "PUREFN", purefnRecord(25, "1.0E+05"), 0, ""},
        // (ammonia's critical point in the bank: the search starts at 298.15 K below its pc)
        {"PUREFN, the T of K = 10 searched", "PUREFN",
         [](const TempDir& d) {
             d.write("TO_DAL1.DAT", withRecord(purefnRun({{-1.0, -3.0, 2.0}}), 25, "-10."));
             d.write("VESTDA00.Z06", withRec(withRec(ammoniaBank(), 3, 7, 405.4f), 3, 8, 11333.0f));
         },
         0, ""},
        // Banks read by PUREFN: status 3.
        {"PUREFN, dfH of 3.4e38", "PUREFN", withBank("PUREFN", withRec(ammoniaBank(), 3, 86, kOverflow)), 3,
         "PUREFN: VESTDA00.Z06, Satz 4 (Ammoniak, REC 86): Wert \"3.4E+38\" nicht zulässig"},
        {"PUREFN, a cp coefficient C1 of 1e20", "PUREFN", withBank("PUREFN", withRec(ammoniaBank(), 2, 63, 1e20f)), 3,
         "PUREFN: VESTDA00.Z06, Satz 3 (Wasserstoff, REC 63): Wert \"1E+20\" nicht zulässig"},
        {"PUREFN, +Infinity in REC 69", "PUREFN",
         withBank("PUREFN", withRec(ammoniaBank(), 3, 69, std::numeric_limits<float>::infinity())), 3,
         "PUREFN: VESTDA00.Z06, Satz 4 (Ammoniak, REC 69): Wert \"Infinity\" nicht zulässig"},
        {"PUREFN, pc of -50", "PUREFN", withBank("PUREFN", withRec(ammoniaBank(), 2, 8, -50.0f)), 3,
         "PUREFN: VESTDA00.Z06, Satz 3 (Wasserstoff, REC 8): Wert \"-50\" nicht zulässig"},
        {"PUREFN, Tb of -10", "PUREFN", withBank("PUREFN", withRec(ammoniaBank(), 3, 11, -10.0f)), 3,
         "PUREFN: VESTDA00.Z06, Satz 4 (Ammoniak, REC 11): Wert \"-10\" nicht zulässig"},
        {"PUREFN, no critical data, ideal gas", "PUREFN", radicalRun("PUREFN", 0), 0, ""},
        {"PUREFN, no critical data, Peng-Robinson", "PUREFN", radicalRun("PUREFN", 5), 3,
         "PUREFN: VESTDA00.Z06, Satz 4 (Hydroxylradikal, REC 7): fehlt, das Realgasmodell braucht kritische Daten"},
        {"PUREFN, no critical data, SRK", "PUREFN", radicalRun("PUREFN", 4), 3,
         "PUREFN: VESTDA00.Z06, Satz 4 (Hydroxylradikal, REC 7): fehlt, das Realgasmodell braucht kritische Daten"},
        {"PUREFN, no critical data, virial", "PUREFN", radicalRun("PUREFN", 1), 3,
         "PUREFN: VESTDA00.Z06, Satz 4 (Hydroxylradikal, REC 7): fehlt, das Realgasmodell braucht kritische Daten"},
        {"PUREFN, pc of 0, Peng-Robinson", "PUREFN",
         [](const TempDir& d) {
             d.write("TO_DAL1.DAT", purefnRun({{-1.0, -3.0, 2.0}}, "", 5));
             std::string b = ammoniaBank();
             for (std::size_t k = 1; k <= 3; ++k) b = withRec(withRec(b, k, 7, 300.0f), k, 8, 5000.0f);
             d.write("VESTDA00.Z06", withRec(b, 1, 8, 0.0f));
         },
         3, "PUREFN: VESTDA00.Z06, Satz 2 (Stickstoff, REC 8): fehlt, das Realgasmodell braucht kritische Daten"},
        {"PUREFN, molar mass 0", "PUREFN", withBank("PUREFN", withRec(ammoniaBank(), 2, 1, 0.0f)), 3,
         "PUREFN: VESTDA00.Z06, Satz 3 (Wasserstoff, REC 1): Wert \"0\" nicht zulässig"},
        {"PUREFN, a cp range reversed", "PUREFN", withBank("PUREFN", reversedCpRange()), 3,
         "PUREFN: VESTDA00.Z06, Satz 3 (Wasserstoff, REC 67, 68): Bereich \"1000\" bis \"300\" vertauscht"},
    };
    for (const Row& row : rows) expectRefusal(row, true);
}

}  // namespace
