#include "thermo/vapour_pressure.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using vestral::thermo::CompArray;
using vestral::thermo::CompIntArray;
using vestral::thermo::KOEF;

constexpr double kPAtm = 101.325;

// Water, Antoine set of Poling et al. 5th ed. App. A: log10(p/kPa) = A - B/(t + C), t in degC.
constexpr double kWA = 7.11564, kWB = 1687.537, kWC = 230.17;
// Water, Wagner 3-6 form of Reid, Prausnitz, Poling 4th ed. App. A.
constexpr double kWa = -7.76451, kWb = 1.45838, kWc = -2.77580, kWd = -1.23303, kWTc = 647.3, kWpc = 22120.0;
// Water critical point and normal boiling point (substance table of the bank).
constexpr double kTc = 647.096, kPc = 22064.0, kTb = 373.124;

void setAntoine(KOEF& k, int i, int set, double A, double B, double C) {
    const int s = set == 1 ? KOEF::ANT1 : KOEF::ANT2;
    k(s, i) = A;
    k(s + 1, i) = B;
    k(s + 2, i) = C;
}

void setWagner(KOEF& k, int i) {
    const double v[10] = {kWa, kWb, kWc, 3.0, kWd, 6.0, 0.0, 0.0, kWTc, kWpc};
    for (int n = 0; n < 10; ++n) k(KOEF::WAGNER + n, i) = v[n];
}

void setCritical(KOEF& k, int i) {
    k(KOEF::TC, i) = kTc;
    k(KOEF::PC, i) = kPc;
    k(KOEF::TB, i) = kTb;
}

// Frost-Kalkwarf set A..I with a pressure term (E) and every optional term in use.
const double kFk[9] = {5.0, -1700.0, 228.0, 0.8, 0.35, 0.1, 1.5e-4, 2.0e-7, 2.0};

void setFrostKalkwarf(KOEF& k, int i, const double* v) {
    for (int n = 0; n < 9; ++n) k(KOEF::FROKAL + n, i) = v[n];
}

struct OneResult {
    double p0 = -1, slope = -1;
    int status = -1;
};

OneResult evaluate(const KOEF& k, int code, double T) {
    CompIntArray codes{};
    codes[0] = code;
    CompArray p{}, s{};
    OneResult r;
    vestral::thermo::DAMPFDR(codes, 1, 1, T, k, p, s, r.status);
    r.p0 = p[0];
    r.slope = s[0];
    return r;
}

// Reference values from the published equations, written out here.
double antoineRef(double A, double B, double C, double T) { return std::pow(10.0, A - B / (T - 273.15 + C)); }
double wagnerRef(double T) {
    const double tau = 1 - T / kWTc;
    return kWpc * std::exp((kWa * tau + kWb * std::pow(tau, 1.5) + kWc * std::pow(tau, 3) + kWd * std::pow(tau, 6)) /
                           (T / kWTc));
}
double augustRef(double T) {
    // Straight line ln p = A + B/T through (Tb, 101.325) and (Tc, pc).
    const double B = (std::log(kPc) - std::log(kPAtm)) / (1 / kTc - 1 / kTb);
    return std::exp(std::log(kPAtm) + B * (1 / T - 1 / kTb));
}
double thompsonRef(double T) {
    // ln p = A - B/(T + C), C = 18 - 0.19 Tb, through the same two points.
    const double C = 18 - 0.19 * kTb;
    const double B = (std::log(kPc) - std::log(kPAtm)) / (1 / (kTb + C) - 1 / (kTc + C));
    return std::exp(std::log(kPAtm) + B * (1 / (kTb + C) - 1 / (T + C)));
}
// Residual of log10 p0 = A - |B|/(t + C) + D log10 T + E p0/T^(F+2) + G T + H T^I.
double frostKalkwarfResidual(const double* v, double T, double p) {
    const double t = T - 273.15;
    return std::log10(p) - (v[0] - std::fabs(v[1]) / (t + v[2]) + v[3] * std::log10(T) + v[4] * p / std::pow(T, v[5] + 2) +
                            v[6] * T + v[7] * std::pow(T, v[8]));
}

struct CodeCase {
    std::string name;
    int code;
    std::function<void(KOEF&)> fill;
    std::function<double(double)> reference; // p0 at T, or null: checked by the implicit equation
    std::vector<double> temperatures;
};

std::vector<CodeCase> codeCases() {
    return {
        {"antoine_code1", 1, [](KOEF& k) { setAntoine(k, 1, 1, kWA, kWB, kWC); },
         [](double T) { return antoineRef(kWA, kWB, kWC, T); }, {300.0, 373.15, 450.0}},
        {"antoine_code2_high_set", 2,
         [](KOEF& k) {
             setAntoine(k, 1, 1, kWA, kWB, kWC);
             setAntoine(k, 1, 2, 7.0, 1650.0, 226.0);
         },
         [](double T) { return antoineRef(7.0, 1650.0, 226.0, T); }, {320.0, 420.0}},
        {"frost_kalkwarf", 4, [](KOEF& k) { setFrostKalkwarf(k, 1, kFk); }, nullptr, {320.0, 380.0, 440.0}},
        {"wagner", 5, [](KOEF& k) { setWagner(k, 1); }, wagnerRef, {300.0, 373.15, 600.0, 640.0}},
        {"two_point_line", 6, [](KOEF& k) { setCritical(k, 1); }, augustRef, {300.0, 400.0, 600.0}},
        {"antoine_thompson", 9, [](KOEF& k) { setCritical(k, 1); }, thompsonRef, {300.0, 400.0, 600.0, 700.0}},
    };
}

TEST(VapourPressure, EachCodeAgainstPublishedEquationAndSlopeByCentralDifference) {
    for (const CodeCase& c : codeCases()) {
        KOEF k;
        c.fill(k);
        for (double T : c.temperatures) {
            SCOPED_TRACE(c.name + " at " + std::to_string(T));
            const OneResult r = evaluate(k, c.code, T);
            ASSERT_EQ(r.status, 0);
            if (c.reference) {
                EXPECT_NEAR(r.p0, c.reference(T), 1e-10 * c.reference(T));
            } else {
                EXPECT_NEAR(frostKalkwarfResidual(kFk, T, r.p0), 0.0, 1e-9);
            }
            const double h = 1e-3;
            const double lo = evaluate(k, c.code, T - h).p0, hi = evaluate(k, c.code, T + h).p0;
            const double numeric = (std::log(hi) - std::log(lo)) / (2 * h);
            EXPECT_NEAR(r.slope, numeric, 1e-6 * std::fabs(numeric));
        }
    }
}

TEST(VapourPressure, PublishedSetsGiveTheNormalBoilingPointOfWater) {
    KOEF k;
    setAntoine(k, 1, 1, kWA, kWB, kWC);
    setWagner(k, 2);
    // Steam tables: 101.325 kPa at 373.124 K; both published sets agree within 0.5 %.
    CompIntArray codes{};
    codes[0] = 1;
    codes[1] = 5;
    CompArray p{}, s{};
    int status = -1;
    vestral::thermo::DAMPFDR(codes, 1, 2, kTb, k, p, s, status);
    EXPECT_EQ(status, 0);
    EXPECT_NEAR(p[0], kPAtm, 0.005 * kPAtm);
    EXPECT_NEAR(p[1], kPAtm, 0.005 * kPAtm);
}

TEST(VapourPressure, TwoPointFormsPassExactlyThroughBoilingAndCriticalPoint) {
    KOEF k;
    setCritical(k, 1);
    for (int code : {6, 9}) {
        SCOPED_TRACE(code);
        EXPECT_NEAR(evaluate(k, code, kTb).p0, kPAtm, 1e-12 * kPAtm);
        EXPECT_NEAR(evaluate(k, code, kTc).p0, kPc, 1e-12 * kPc);
    }
    // Antoine-Thompson: extrapolated up to 1.1 Tc, no value above.
    EXPECT_EQ(evaluate(k, 9, 1.09 * kTc).status, 0);
    const OneResult above = evaluate(k, 9, 1.11 * kTc);
    EXPECT_EQ(above.status, 1);
    EXPECT_EQ(above.p0, 0.0);
}

TEST(VapourPressure, AntoineSetChoiceByCode) {
    KOEF k;
    // Set 1 exceeds 101.325 kPa above about 373 K; set 2 differs visibly.
    setAntoine(k, 1, 1, kWA, kWB, kWC);
    setAntoine(k, 1, 2, 7.0, 1650.0, 226.0);
    const double low = 360.0, high = 390.0;
    EXPECT_DOUBLE_EQ(evaluate(k, 1, high).p0, antoineRef(kWA, kWB, kWC, high));
    EXPECT_DOUBLE_EQ(evaluate(k, 3, low).p0, antoineRef(kWA, kWB, kWC, low));
    EXPECT_DOUBLE_EQ(evaluate(k, 3, high).p0, antoineRef(7.0, 1650.0, 226.0, high));
    // A missing set falls back to the other one.
    KOEF only2;
    setAntoine(only2, 1, 2, 7.0, 1650.0, 226.0);
    EXPECT_DOUBLE_EQ(evaluate(only2, 1, low).p0, antoineRef(7.0, 1650.0, 226.0, low));
    KOEF only1;
    setAntoine(only1, 1, 1, kWA, kWB, kWC);
    EXPECT_DOUBLE_EQ(evaluate(only1, 2, low).p0, antoineRef(kWA, kWB, kWC, low));
    const OneResult none = evaluate(KOEF{}, 1, low);
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.p0, 0.0);
}

TEST(VapourPressure, FrostKalkwarfDetails) {
    // Without the pressure term the value is explicit; the sign of B does not matter.
    double v[9] = {7.3, -1700.0, 228.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    KOEF k;
    setFrostKalkwarf(k, 1, v);
    const OneResult neg = evaluate(k, 4, 350.0);
    EXPECT_DOUBLE_EQ(neg.p0, std::pow(10.0, 7.3 - 1700.0 / (350.0 - 273.15 + 228.0)));
    v[1] = 1700.0;
    setFrostKalkwarf(k, 1, v);
    const OneResult pos = evaluate(k, 4, 350.0);
    EXPECT_DOUBLE_EQ(pos.p0, neg.p0);
    EXPECT_DOUBLE_EQ(pos.slope, neg.slope);
    // Missing set: status 2 from the routine, no value through DAMPFDR.
    double p = -1, s = -1;
    int st = -1;
    vestral::thermo::FROKAL(1, 350.0, KOEF{}, p, s, st);
    EXPECT_EQ(st, 2);
    EXPECT_EQ(evaluate(KOEF{}, 4, 350.0).status, 1);
}

TEST(VapourPressure, WagnerAtAndBelowTheCriticalTemperature) {
    KOEF k;
    setWagner(k, 1);
    const OneResult at = evaluate(k, 5, kWTc);
    EXPECT_EQ(at.status, 1);
    EXPECT_EQ(at.p0, 0.0);
    EXPECT_EQ(at.slope, 0.0);
    EXPECT_NEAR(evaluate(k, 5, kWTc - 1e-6).p0, kWpc, 1e-4 * kWpc);
}

// Faults that must give a status instead of an undefined value.
TEST(VapourPressure, NoEquationAndZeroDenominatorsGiveAStatus) {
    struct Case {
        const char* name;
        int code;
        std::function<void(KOEF&)> fill;
        double T;
    };
    const std::vector<Case> cases = {
        {"code 0", 0, [](KOEF& k) { setAntoine(k, 1, 1, kWA, kWB, kWC); }, 350.0},
        {"code 7", 7, [](KOEF& k) { setAntoine(k, 1, 1, kWA, kWB, kWC); }, 350.0},
        {"antoine t + C = 0", 1, [](KOEF& k) { setAntoine(k, 1, 1, kWA, kWB, 273.15 - 350.0); }, 350.0},
        {"frost-kalkwarf t + C = 0", 4,
         [](KOEF& k) {
             const double v[9] = {7.3, 1700.0, 273.15 - 350.0, 0, 0, 0, 0, 0, 0};
             setFrostKalkwarf(k, 1, v);
         },
         350.0},
        {"two-point Tb = Tc", 6,
         [](KOEF& k) {
             setCritical(k, 1);
             k(KOEF::TB, 1) = kTc;
         },
         400.0},
        {"two-point pc = 0", 6,
         [](KOEF& k) {
             setCritical(k, 1);
             k(KOEF::PC, 1) = 0.0;
         },
         400.0},
        {"thompson Tb = Tc", 9,
         [](KOEF& k) {
             setCritical(k, 1);
             k(KOEF::TB, 1) = kTc;
         },
         400.0},
        {"thompson pc negative", 9,
         [](KOEF& k) {
             setCritical(k, 1);
             k(KOEF::PC, 1) = -5.0;
         },
         400.0},
        {"thompson Tb missing", 9,
         [](KOEF& k) {
             setCritical(k, 1);
             k(KOEF::TB, 1) = 0.0;
         },
         400.0},
        {"thompson T + C = 0", 9,
         [](KOEF& k) {
             setCritical(k, 1);
             k(KOEF::TB, 1) = 500.0; // C = 18 - 95 = -77
         },
         77.0},
        {"wagner pc missing", 5,
         [](KOEF& k) {
             setWagner(k, 1);
             k(KOEF::WAGNER + 9, 1) = 0.0;
         },
         400.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KOEF k;
        c.fill(k);
        const OneResult r = evaluate(k, c.code, c.T);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.p0, 0.0);
        EXPECT_EQ(r.slope, 0.0);
    }
}

TEST(VapourPressure, NonPositiveTemperatureIsRefusedAndSlopesKept) {
    KOEF k;
    setAntoine(k, 1, 1, kWA, kWB, kWC);
    setAntoine(k, 2, 1, kWA, kWB, kWC);
    CompIntArray codes{};
    codes[0] = codes[1] = 1;
    for (double T : {0.0, -10.0, std::nan("")}) {
        CompArray p{}, s{};
        p.fill(5.0);
        s.fill(7.0);
        int status = 0;
        vestral::thermo::DAMPFDR(codes, 1, 2, T, k, p, s, status);
        EXPECT_EQ(status, 1);
        EXPECT_EQ(p[0], 0.0);
        EXPECT_EQ(p[1], 0.0);
        EXPECT_EQ(p[2], 5.0); // outside the range
        EXPECT_EQ(s[0], 7.0);
    }
}

TEST(VapourPressure, FailedComponentIsReportedWhateverTheLaterOnesGive) {
    KOEF k;
    setAntoine(k, 2, 1, kWA, kWB, kWC);
    setAntoine(k, 3, 1, kWA, kWB, kWC);
    CompIntArray codes{};
    codes[0] = 0; // component 1: no equation
    codes[1] = codes[2] = 1;
    CompArray p{}, s{};
    int status = 0;
    vestral::thermo::DAMPFDR(codes, 1, 3, 350.0, k, p, s, status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(p[0], 0.0);
    EXPECT_DOUBLE_EQ(p[1], antoineRef(kWA, kWB, kWC, 350.0));
    EXPECT_DOUBLE_EQ(p[2], antoineRef(kWA, kWB, kWC, 350.0));
    // An empty range writes nothing and succeeds.
    CompArray q{};
    q.fill(3.0);
    vestral::thermo::DAMPFDR(codes, 3, 2, 350.0, k, q, s, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(q[1], 3.0);
}

void fixedAntoine(int, int, double, const KOEF&, double& p0, double& slope, int& status) {
    p0 = 42.0;
    slope = 0.5;
    status = 0;
}

TEST(VapourPressure, ReplacementAntoineIsCalledThroughTheRoutineTable) {
    KOEF k;
    setAntoine(k, 1, 1, kWA, kWB, kWC);
    setWagner(k, 2);
    CompIntArray codes{};
    codes[0] = 3;
    codes[1] = 5;
    vestral::thermo::PureRoutines routines;
    routines.ANTOINE = &fixedAntoine;
    CompArray p{}, s{};
    int status = -1;
    vestral::thermo::DAMPFDR(codes, 1, 2, 350.0, k, p, s, status, routines);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(p[0], 42.0);
    EXPECT_EQ(s[0], 0.5);
    EXPECT_NEAR(p[1], wagnerRef(350.0), 1e-10 * p[1]); // other codes unaffected
    // A null slot selects the library's routine.
    routines.ANTOINE = nullptr;
    vestral::thermo::DAMPFDR(codes, 1, 1, 350.0, k, p, s, status, routines);
    EXPECT_DOUBLE_EQ(p[0], antoineRef(kWA, kWB, kWC, 350.0));
}

TEST(VapourPressure, SublimationFormWithLogarithmicTerm) {
    KOEF k;
    // log10 ps = A + B/(t + C) + D log10 T
    const double A = 9.0, B = -2500.0, C = 250.0, D = 0.5;
    k(112, 1) = A; // slots 112..115 hold A..D
    k(113, 1) = B;
    k(114, 1) = C;
    k(115, 1) = D;
    CompIntArray codes{};
    codes[0] = 1;
    codes[1] = 10;
    CompArray ps{}, s{};
    ps[1] = 3.5;
    int status = -1;
    const double T = 250.0;
    vestral::thermo::SUBLIMDR(codes, 1, 2, T, k, ps, s, status);
    EXPECT_EQ(status, 0);
    EXPECT_NEAR(ps[0], std::pow(10.0, A + B / (T - 273.15 + C) + D * std::log10(T)), 1e-12 * ps[0]);
    EXPECT_NEAR(s[0], D / T - std::log(10.0) * B / std::pow(T - 273.15 + C, 2), 1e-12);
    EXPECT_EQ(ps[1], 3.5); // the ideal-gas estimate leaves the entry value
    // An unknown code keeps the entry value and is reported; so is a zero denominator.
    codes[1] = 3;
    vestral::thermo::SUBLIMDR(codes, 2, 2, T, k, ps, s, status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(ps[1], 3.5);
    k(114, 1) = 273.15 - T;
    vestral::thermo::SUBLIMDR(codes, 1, 1, T, k, ps, s, status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(ps[0], 0.0);
}

// Vapour and sublimation pressures at no usable temperature: the components of the range get no
// pressure and the status is 1; a range beyond the component count is cut to it.
TEST(VapourPressure, NoPressureWithoutUsableTemperature) {
    using Routine = std::function<void(int, int, double, CompArray&, int&)>;
    const CompIntArray codes{1, 1, 1};
    KOEF k;
    for (int i = 1; i <= 3; ++i) setAntoine(k, i, 1, kWA, kWB, kWC);
    const std::pair<const char*, Routine> routines[] = {
        {"DAMPFDR",
         [&](int first, int last, double T, CompArray& p, int& st) {
             CompArray s{};
             vestral::thermo::DAMPFDR(codes, first, last, T, k, p, s, st);
         }},
        {"SUBLIMDR",
         [&](int first, int last, double T, CompArray& p, int& st) {
             CompArray s{};
             vestral::thermo::SUBLIMDR(codes, first, last, T, k, p, s, st);
         }},
    };
    for (const auto& [name, run] : routines) {
        for (double T : {0.0, -5.0, 1e-12, std::nan("")}) {
            CompArray p{};
            p.fill(7.0);
            int status = -1;
            run(2, 3, T, p, status);
            EXPECT_EQ(status, 1) << name << " T " << T;
            EXPECT_EQ(p[0], 7.0) << name;
            EXPECT_EQ(p[1], 0.0) << name;
            EXPECT_EQ(p[2], 0.0) << name;
            EXPECT_EQ(p[3], 7.0) << name;
        }
        CompArray p{};
        p.fill(7.0);
        int status = -1;
        run(-3, vestral::thermo::kMaxComp + 5, 0.0, p, status);
        EXPECT_EQ(status, 1) << name;
        for (double v : p) EXPECT_EQ(v, 0.0) << name;
    }
}

TEST(VapourPressure, ThresholdOfTheAntoineThompsonForm) {
    // The same line gives 5e-11 kPa at T: a value for the two-point line, none for Antoine-Thompson
    // (threshold 1e-10 there). Both lines pass through (Tb, 101.325 kPa) and (Tc, pc); here the
    // boiling point is chosen so that the value at 100 K lies between the thresholds.
    KOEF k;
    k(KOEF::TC, 1) = 600.0;
    k(KOEF::PC, 1) = 5000.0;
    auto lineAt = [](double Tb, double T) {
        const double B = std::log(5000.0 / kPAtm) / (1 / 600.0 - 1 / Tb);
        return kPAtm * std::exp(B * (1 / T - 1 / Tb));
    };
    double lo = 150.0, hi = 590.0; // find Tb with p(100 K) = 5e-11 on the two-point line
    for (int n = 0; n < 200; ++n) {
        const double mid = (lo + hi) / 2;
        (lineAt(mid, 100.0) < 5e-11 ? hi : lo) = mid;
    }
    k(KOEF::TB, 1) = lo;
    const OneResult two = evaluate(k, 6, 100.0);
    EXPECT_NEAR(two.p0, 5e-11, 1e-13);
    EXPECT_EQ(two.status, 0);
    // Antoine-Thompson at the temperature where its own value is 5e-11 kPa.
    double tlo = 50.0, thi = 400.0;
    for (int n = 0; n < 200; ++n) {
        const double mid = (tlo + thi) / 2;
        double p = 0, sl = 0;
        int st = 0;
        vestral::thermo::ANTTHOMP(1, mid, k, p, sl, st);
        (p > 5e-11 ? thi : tlo) = mid;
    }
    double p = 0, sl = 0;
    int st = 0;
    vestral::thermo::ANTTHOMP(1, thi, k, p, sl, st);
    EXPECT_NEAR(p, 5e-11, 1e-13);
    EXPECT_EQ(st, 1);
}

} // namespace
