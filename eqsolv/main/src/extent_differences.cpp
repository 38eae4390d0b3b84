#include "extent_differences.hpp"

#include "eqsolv/core/solver.hpp"

#include <common/constants.hpp>
#include <common/run_codes.hpp>

#include <algorithm>
#include <cmath>

namespace vestral::eqsolv::detail {

namespace {

namespace phases = runcodes::phases;

bool fluid(const RunInput& p, int i) { return !runcodes::ownPurePhase(p.I_Cp(i)); }

WideReal minus(const WideReal& a, const WideReal& b) { return a + WideReal(-1.0) * b; }

// ln(1 + dn / n) of an amount n > 0 changed by dn: dn / n where a double cannot hold that share.
WideReal lnGrowth(const WideReal& dn, double n) {
    const WideReal share = dn / WideReal(n);
    return share.isDouble() ? WideReal(std::log1p(share.toDouble())) : share;
}

// The run went from its start mixture to its end mixture, solved in one phase at one T and p.
bool oneMixtureAtOneState(const RunContext& ctx) {
    const GLGEWBER_STATE& s = ctx.s;
    const int status = s.main.T2_IRCODE;
    const bool result = status == 0 || (status > 100 && status != 101 && status != 103 && status != 104);
    return result && s.inp.I_DEF_ANF == runcodes::start_end::kMixtureToMixture &&
           (s.inp.IVLE == phases::kVapour || s.inp.IVLE == phases::kLiquid) && s.tot.T_REP[1] == s.tot.T_REP[2] &&
           s.tot.P_REP[1] == s.tot.P_REP[2];
}

// The extents move the amounts by less than 1E-8 of the start's total: the terms of the first
// order in them hold the differences to far below their seven written digits.
bool firstOrder(const RunInput& p, const CompArray& n0, const thermo::CompVector<WideReal>& dn) {
    double total = 0.0, moved = 0.0;
    for (int i = 1; i <= p.KOMP_ZAHL; ++i) {
        total += n0(i);
        moved += std::fabs(dn(i).toDouble());
    }
    return moved <= 1e-8 * total;
}

// The extents describe the amounts: each species whose change its amounts resolve (above 1E-7 of
// the larger) changes by sum_j nu_ij Xi_j to 1E-6 of that change.
bool extentsMatchAmounts(const GLGEWBER_STATE& s, const thermo::CompVector<WideReal>& dn) {
    for (int i = 1; i <= s.inp.KOMP_ZAHL; ++i) {
        const WideReal end = s.sol.RN.amount(i), start = s.tot.RN0_BEG(i);
        const WideReal change = minus(end, start);
        const double larger = std::max(end.log10Magnitude(), start.log10Magnitude());
        if (!(change.log10Magnitude() >= larger - 7.0)) continue;
        if (minus(dn(i), change).log10Magnitude() > change.log10Magnitude() - 6.0) return false;
    }
    return true;
}

// dG / R T: sum dn_i mu_i at the end state, and the start amounts' change of ln x.
WideReal gibbsChange(const GLGEWBER_STATE& s, const SpeciesTerms& t, const thermo::CompVector<WideReal>& dn) {
    const RunInput& p = s.inp;
    const Amounts& n = s.sol.RN;
    double endTotal = 0.0, startTotal = 0.0;
    WideReal dTotal = 0.0;
    for (int i = 1; i <= p.KOMP_ZAHL; ++i)
        if (fluid(p, i)) {
            endTotal += n.evaluated(i);
            startTotal += s.tot.RN0_BEG(i);
            dTotal = dTotal + dn(i);
        }
    WideReal g = 0.0;
    for (int i = 1; i <= p.KOMP_ZAHL; ++i) {
        if (dn(i).isDouble() && dn(i).toDouble() == 0.0) continue;
        const double mu = fluid(p, i) ? t.g(i) + n.lnAmount(i) - std::log(endTotal) : t.g(i);
        g = g + dn(i) * WideReal(mu);
        const double n0 = s.tot.RN0_BEG(i);
        if (fluid(p, i) && n0 > 0.0) g = g + WideReal(n0) * lnGrowth(dn(i), n0);
    }
    return startTotal > 0.0 ? minus(g, WideReal(startTotal) * lnGrowth(dTotal, startTotal)) : g;
}

} // namespace

thermo::CompVector<WideReal> amountChanges(const GLGEWBER_STATE& s) {
    const RunInput& p = s.inp;
    thermo::CompVector<WideReal> dn;
    for (int i = 1; i <= p.KOMP_ZAHL; ++i) {
        dn(i) = 0.0;
        for (int j = 1; j <= p.NRR; ++j)
            if (p.RNY(i, j) != 0.0) dn(i) = dn(i) + WideReal(p.RNY(i, j)) * s.sol.XI_FROM_RN0(j);
    }
    return dn;
}

void differencesFromExtents(const RunContext& ctx, const std::array<double, 6>& beg, const std::array<double, 6>& end,
                            StateDifferences& d) {
    if (!oneMixtureAtOneState(ctx)) return;
    const GLGEWBER_STATE& s = ctx.s;
    const RunInput& p = s.inp;
    const double RT = kGasConstant * p.T;
    const SpeciesTerms t = onePhaseTerms(s, p.IVLE == phases::kVapour ? 1 : 2);
    const thermo::CompVector<WideReal> dn = amountChanges(s);
    if (!firstOrder(p, s.tot.RN0_BEG, dn) || !extentsMatchAmounts(s, dn)) return;
    WideReal dV = 0.0, dH = 0.0;
    for (int i = 1; i <= p.KOMP_ZAHL; ++i) {
        dV = dV + dn(i) * WideReal(t.v(i));
        dH = dH + dn(i) * WideReal(RT * t.h(i));
    }
    const WideReal dG = WideReal(RT) * gibbsChange(s, t, dn);
    // Without a bank the ideal mixture's volume is the state's own: A and U are G and H.
    const WideReal pdV = p.IDAT == runcodes::reaction_data::kNoBank ? WideReal(0.0) : WideReal(p.P) * dV;
    const StateDifferences formed{dG, dH, minus(dH, dG) / WideReal(p.T), dV, minus(dG, pdV), minus(dH, pdV)};
    for (std::size_t k = 0; k < d.size(); ++k) {
        const double scale = std::max(std::fabs(beg[k]), std::fabs(end[k]));
        const WideReal& w = formed[k];
        if (!w.isFinite()) continue;
        if (!w.isDouble() || std::fabs(w.toDouble()) < 1e-9 * scale) d[k] = w;
    }
}

} // namespace vestral::eqsolv::detail
