/*
 * Gives each component a four-character phase code at the standard state, at the begin state and
 * at the end state. The code comes from the bank's melting, triple-point, boiling and critical
 * data. dataOf gathers those data. The states are tested in this order: no melting temperature,
 * below melting, supercritical, then a vapour-pressure comparison. The vapour test records the
 * vapour pressure it used for the begin and end states. When begin and end agree, the end codes
 * are blanked.
 */
#include "eqsolv/main/zustand.hpp"

#include <common/thresholds.hpp>

#include <thermo/vapour_pressure.hpp>

#include <algorithm>
#include <cmath>

namespace vestral::eqsolv {

namespace {

const std::string kBlank = "    ";

struct Data {
    double Tm = 0, pTP = 0, Tb = 0, Tc = 0, pc = 0;
};

Data dataOf(const thermo::KOEF& K, int i) {
    Data d;
    // TM2 stands in for TM only when TM is below kZero.
    d.Tm = K(thermo::KOEF::TM, i) < kZero ? K(thermo::KOEF::TM2, i) : K(thermo::KOEF::TM, i);
    d.pTP = K(thermo::KOEF::PTP, i);
    d.Tb = K(thermo::KOEF::TB, i);
    d.Tc = K(thermo::KOEF::TC, i);
    d.pc = K(thermo::KOEF::PC, i);
    return d;
}

bool present(double v) { return v > kZero; }

// Liquid or gas by the first correlation of `order` that gives a vapour pressure; "X   " when none does.
std::string vapourTest(const thermo::KOEF& K, int i, double T, double p, const std::array<int, 3>& order, double& pv) {
    // The correlation codes are tried in the given order. Each call sets only slot i of a fresh
    // code array. The first call that returns status 0 decides the phase: V when p is below that
    // vapour pressure, L otherwise.
    for (int code : order) {
        CompIntArray codes{};
        codes(i) = code;
        CompArray p0{}, slope{};
        int status = 0;
        thermo::DAMPFDR(codes, i, i, T, K, p0, slope, status);
        if (status == 0) {
            pv = p0(i);
            return p < pv ? "V   " : "L   ";
        }
    }
    pv = 0.0;
    return "X   ";
}

// Without a melting temperature: solid, uncertain, unless the boiling temperature says more.
std::string withoutMelting(const Data& d, double T, double p) {
    // Later assignments override earlier ones, so a positive Tb decides alone. For example, with
    // Tb = 350 K and T = 300 K the code is L(u).
    std::string code = "S(u)";
    if (p < d.pTP) code = "S(p)";
    if (present(d.Tb)) code = T < d.Tb ? "L(u)" : "V   ";
    return code;
}

// Solid below the melting temperature: by the triple-point pressure, uncertain without one.
std::string belowMelting(const Data& d, double p) {
    std::string code = kBlank;
    // The order matters. A negative pTP ends as S(u) even though p < pTP also holds.
    if (present(d.pTP) && p > d.pTP) code = "S   ";
    if (p < d.pTP) code = "S(p)";
    if (d.pTP < kZero) code = "S(u)";
    return code;
}

std::string supercritical(const Data& d, double p) {
    std::string code = kBlank;
    // When pc is not above kZero and p exceeds pc, neither test matches and the code stays blank.
    if (p <= d.pc) code = "U   ";
    if (present(d.pc) && p > d.pc) code = "F   ";
    return code;
}

std::string atStandard(const thermo::KOEF& K, int i, double T, double p) {
    const Data d = dataOf(K, i);
    // The negated test also routes a NaN melting temperature to the no-melting branch.
    if (!(d.Tm >= kZero)) return withoutMelting(d, T, p);
    if (T < d.Tm) return belowMelting(d, p);
    if (present(d.Tc) && T >= d.Tc) return supercritical(d, p);
    double pv = 0.0;
    return vapourTest(K, i, T, p, {4, 5, 3}, pv);
}

std::string atRunState(const thermo::KOEF& K, int i, double T, double p, double& pv) {
    const Data d = dataOf(K, i);
    if (!(d.Tm >= kZero)) return withoutMelting(d, T, p);
    if (T < d.Tm) return belowMelting(d, p);
    std::string code = kBlank;
    if (present(d.Tc) && T >= d.Tc) code = supercritical(d, p);
    // At or above Tc no vapour test runs. The code is the supercritical one, or blank when Tc is
    // not positive. The standard-state path above only stops at Tc when Tc is present.
    if (T >= d.Tc) return code;
    return vapourTest(K, i, T, p, {4, 3, 5}, pv);
}

} // namespace

void ZUSTAND(int KOMP_ZAHL, const thermo::KOEF& KOEF, double T0, double p0, double Tb, double Te, double pb,
             double pe, PureStates& out) {
    const int N = std::clamp(KOMP_ZAHL, 0, kMaxComp);
    // pvEnd is still filled for each component when the states match. Only the text codes are
    // blanked.
    const bool sameState = std::fabs(Te - Tb) < kZero && std::fabs(pe - pb) < kZero;
    for (int i = 1; i <= N; ++i) {
        // The code strings are indexed from 0, while the vapour-pressure arrays keep the 1-based
        // component index.
        const auto k = static_cast<std::size_t>(i - 1);
        out.std0[k] = atStandard(KOEF, i, T0, p0);
        out.beg[k] = atRunState(KOEF, i, Tb, pb, out.pvBeg(i));
        out.end[k] = atRunState(KOEF, i, Te, pe, out.pvEnd(i));
        if (sameState) out.end[k] = kBlank;
    }
}

} // namespace vestral::eqsolv
