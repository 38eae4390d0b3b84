// The records formed from amounts (phase amounts, products of mole fractions, fugacities,
// activities, the vapour-liquid check line) of a trace below the range of a double: EQSOLV as a
// process on run files of A + B = C at ln K -690, -1500 and -2600 in a gas, a liquid and a
// vapour-liquid run. Each record holds the value formed from the trace's own amount, written in
// full or, below the field's smallest magnitude, at that bound with its line on standard error.

#include "harness.hpp"
#include "lettered_components.hpp"
#include "written_run.hpp"

#include <common/constants.hpp>
#include <common/fixed_format.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace vestral::eqsolv::test {
namespace {

using LD = long double;

constexpr double kT = 350.0, kP = 100.0;
const LD kLn10 = std::log(10.0L);

// A (vapour pressure 200 kPa), B (50 kPa) and C (100 kPa, the run's pressure) fed 1, 1 and 0 kmol,
// ideal phases without bank at 350 K and 100 kPa, labelled records; A + B = C at ln K of the
// phase's mole fractions (the vapour's in a vapour-liquid run).
RunFile tracedRun(int ivle, double lnK) {
    RunFile r;
    r.mode = 1;
    r.IDAT = 2;
    r.IVLE = ivle;
    r.T = kT;
    r.P = kP;
    const double po[3] = {200.0, 50.0, 100.0}, n0[3] = {1.0, 1.0, 0.0};
    addLetteredComponents(r, po, n0);
    r.nu = {{-1.0, -1.0, 1.0}};
    r.drg0 = {-kGasConstant * kT * lnK};
    return r;
}

// What a record must hold: log10 of a positive value, or a value written as it is (0 or 1).
struct Expected {
    const char* label;
    LD log10 = 0;
    double exact = std::nan("");  // where not NaN, the value itself
    bool whole = false;           // the whole amount of C
};

Expected logOf(const char* label, LD log10) { return {label, log10}; }
Expected wholeOf(const char* label, LD log10) { return {label, log10, std::nan(""), true}; }
Expected valueOf(const char* label, double v) { return {label, 0, v}; }

// The closed forms of the run. One phase: n_A = n_B = 1, so y_A = y_B = 1/2 and y_C = K/4 to far
// below seven digits (the trace's share of the total is below 1e-299). Vapour and liquid: A and B
// split by Raoult's law with the Poynting factor of 0.05 m3/kmol, K_i = (po_i / p)
// exp(0.05 (p - po_i) / RT); for the binary x_A = (1 - K_B) / (K_A - K_B), y_i = K_i x_i and the
// vapour fraction from z = 1/2 (Rachford-Rice), eta = (z_A - x_A) / (y_A - x_A) of n = 2 kmol.
// C follows the vapour law y_C = K y_A y_B and, at its vapour pressure p, x_C = y_C. Products:
// Prod_x = K, Prod_p = K p0 / p, Prod_xL = x_C / (x_A x_B) = K K_A K_B; the coefficients are 1.
struct ClosedForm {
    std::vector<Expected> records;
    // the product block of reaction 1 (Prod_x, Prod_ph/Prod_f, Prod_xph/Prod_xf, Prod_p, Prod_p*,
    // Prod_xL, Prod_f, K(a)(L)): log10 values, NaN for an exact 0 or 1 in `productExact`
    std::vector<LD> products;
    std::vector<double> productExact;
    LD lgRaoult = 0;  // both sides of C's check line, y_C p
};

ClosedForm closedForm(int ivle, double lnK) {
    ClosedForm f;
    const LD lgK = lnKWritten(lnK, kT) / kLn10;
    const LD lgP0 = std::log10(static_cast<LD>(kStandardPressure) / kP);  // (p / p0)^-1 of the pressure product
    const LD lg2 = std::log10(2.0L), lg4 = std::log10(4.0L);
    const double nan = std::nan("");
    if (ivle == 1) {
        const LD lgYC = lgK - lg4;
        f.records = {wholeOf("n( 3)        = ", lgYC + lg2), wholeOf("n_V( 3)      = ", lgYC + lg2),
                     valueOf("n_L( 3)      = ", 1e-10),     logOf("fug_V( 3)    = ", lgYC + 2.0L),
                     valueOf("akt_L( 1)    = ", 1.0),       valueOf("akt_L( 2)    = ", 1.0),
                     valueOf("akt_L( 3)    = ", 1.0)};
        f.products = {lgK, 0, lgK, lgK + lgP0, lgK + lgP0, 0, 0, 0};
        f.productExact = {nan, 1.0, nan, nan, nan, 0.0, 0.0, 0.0};
    } else if (ivle == 2) {
        const LD lgXC = lgK - lg4;
        f.records = {wholeOf("n( 3)        = ", lgXC + lg2), valueOf("n_V( 3)      = ", 1e-10),
                     wholeOf("n_L( 3)      = ", lgXC + lg2), valueOf("fug_V( 3)    = ", 0.0),
                     logOf("akt_L( 1)    = ", -lg2),       logOf("akt_L( 3)    = ", lgXC)};
        f.products = {lgK, 0, lgK, 0, 0, 0, 0, 0};
        f.productExact = {nan, 1.0, nan, 0.0, 0.0, 0.0, 0.0, 0.0};
    } else {
        const LD RT = static_cast<LD>(kGasConstant) * kT;
        auto ratio = [&](LD po) { return po / kP * std::exp(0.05L * (kP - po) / RT); };
        const LD KA = ratio(200.0L), KB = ratio(50.0L);
        const LD xA = (1.0L - KB) / (KA - KB), xB = 1.0L - xA, yA = KA * xA, yB = KB * xB;
        const LD eta = (0.5L - xA) / (yA - xA);
        const LD lgYC = lgK + std::log10(yA * yB);
        f.records = {wholeOf("n( 3)        = ", lgYC + lg2), logOf("n_V( 3)      = ", lgYC + std::log10(2.0L * eta)),
                     logOf("n_L( 3)      = ", lgYC + std::log10(2.0L * (1.0L - eta))),
                     logOf("fug_V( 3)    = ", lgYC + 2.0L), logOf("akt_L( 1)    = ", std::log10(xA)),
                     logOf("akt_L( 3)    = ", lgYC)};
        f.products = {lgK, 0, lgK, lgK + lgP0, lgK + lgP0, lgK + std::log10(KA * KB), 0, 0};
        f.productExact = {nan, 1.0, nan, nan, nan, nan, 1.0, 1.0};
        f.lgRaoult = lgYC + 2.0L;
    }
    return f;
}

constexpr double kLowestLog10 = -1000.0;  // 0.1000000-999, the fields' smallest magnitude
const std::string kBoundLine = ": Wert jenseits des Feldbereichs, an dessen Grenze geschrieben";

// The field `field` of record `record` (from 1) labelled `label` holds log10 `lg` (or `exact`): in
// full within the field, else at its bound with its line on standard error. A record of the
// whole amount n(3) (`whole`: n( 3) itself, a one-phase run's phase amount) has the amount's line.
void expectRecord(const Written& w, std::size_t record, const std::string& label, const std::string& field, bool e3,
                  LD lg, double exact, bool whole = false) {
    SCOPED_TRACE("Satz " + std::to_string(record) + " (" + label + ") " + field);
    const std::string named = "Satz " + std::to_string(record) + " (" + label + ")" + kBoundLine;
    if (!std::isnan(exact)) {
        EXPECT_DOUBLE_EQ(num(field), exact);
    } else if (lg >= kLowestLog10) {
        EXPECT_NEAR(log10Field(field), static_cast<double>(lg), 2e-7);
    } else {
        EXPECT_EQ(field, e3 ? ".1000000E-999" : "0.1000000-999");
        const std::string line = whole ? "n( 3) = 1E" + std::to_string(static_cast<long long>(std::floor(lg))) +
                                             " kmol liegt unter dem kleinsten Betrag des Feldes, als 0.1000000-999 geschrieben"
                                       : named;
        EXPECT_NE(w.run.errors.find(line), std::string::npos) << w.run.errors;
        return;
    }
    EXPECT_EQ(w.run.errors.find(named), std::string::npos) << w.run.errors;
}

std::size_t recordOf(const std::vector<std::string>& lines, const std::string& label) {
    for (std::size_t k = 0; k < lines.size(); ++k)
        if (lines[k].rfind(label, 0) == 0) return k + 1;
    return 0;
}

std::string trimmed(const std::string& label) { return label.substr(0, label.find_last_not_of(" =") + 1); }

// Every record formed from the trace's amount, in the three phase situations at three depths:
// the products are e^lnK (ln K -690: 2.1717E-300; -1500: 3.6164E-652; -2600: 6.8E-1130, below the
// field), as the file's own vapour amounts give; akt_L of a gas run is 1 for every component.
TEST(TraceRecords, EveryRecordFromTheTracesOwnAmount) {
    for (const int ivle : {1, 2, 3}) {
        for (const double lnK : {-690.0, -1500.0, -2600.0}) {
            SCOPED_TRACE("IVLE " + std::to_string(ivle) + ", ln K " + std::to_string(lnK));
            const ClosedForm f = closedForm(ivle, lnK);
            const Written w = runWritten(tracedRun(ivle, lnK));
            ASSERT_GT(w.lines.size(), 100u) << w.run.errors;
            EXPECT_EQ(std::atoi(w.lines[0].c_str()), 0) << w.run.errors;
            for (const Expected& e : f.records) {
                const std::size_t k = recordOf(w.lines, e.label);
                ASSERT_GT(k, 0u) << e.label;
                expectRecord(w, k, trimmed(e.label), w.lines[k - 1].substr(15), false, e.log10, e.exact, e.whole);
            }
            // the product block: eight records from Prod_x(R 1) on
            const std::size_t first = recordOf(w.lines, "Prod_x(R 1)  = ");
            ASSERT_GT(first, 0u);
            for (std::size_t m = 0; m < 8; ++m) {
                const std::string& line = w.lines.at(first - 1 + m);
                const std::string label = trimmed(line.substr(0, 15));
                expectRecord(w, first + m, label, line.substr(15), true, f.products[m], f.productExact[m]);
            }
            // the vapour-liquid check line of C: both sides y_C p
            if (ivle == 3) {
                const std::size_t k = recordOf(w.lines, "( 3)       ");
                ASSERT_GT(k, 0u);
                const std::string& line = w.lines[k - 1];
                ASSERT_EQ(line.size(), 11u + 13u + 3u + 13u + 10u) << line;
                EXPECT_EQ(line.substr(40), "  (RAOULT)");
                expectRecord(w, k, "RAOULT( 3)", line.substr(11, 13), false, f.lgRaoult, std::nan(""));
                expectRecord(w, k, "RAOULT( 3)", line.substr(27, 13), false, f.lgRaoult, std::nan(""));
            }
        }
    }
}

}  // namespace
}  // namespace vestral::eqsolv::test
