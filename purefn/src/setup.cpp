// Coefficient set-up, temperature-dependent data and the functions at temperature and pressure.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "common/model_codes.hpp"
#include "common/run_files.hpp"
#include "common/value_limits.hpp"
#include "purefn/purefn.hpp"
#include "thermo/bank_reader.hpp"
#include "thermo/cp_range.hpp"
#include "thermo/koefinp.hpp"
#include "thermo/mixture_models.hpp"
#include "thermo/standard_data.hpp"
#include "thermo/comp_index.hpp"

namespace vestral::purefn {

namespace {

constexpr double kTiny = 1e-11;

using thermo::ix;
bool gasLike(int iCp) { return iCp <= 2; }
bool present(double v) { return !thermo::isMissing(v); }

// Standard values for the reference state by the library's completion; returns its code word
// (0, 1..3 missing, 4..6 completed). Other conventions leave the values as they are.
int referenceState(int N, const CompIntArray& I_Cp, int I_REF_ZUST, KOEF& koef) {
    // Formation values with neither H nor G given: nothing to complete from.
    if (I_REF_ZUST == 1)
        for (int i = 1; i <= N; ++i) {
            const bool gas = gasLike(I_Cp(i));
            if (!present(koef(gas ? KOEF::HF_IG : KOEF::HF_COND, i)) &&
                !present(koef(gas ? KOEF::GF_IG : KOEF::GF_COND, i)))
                return 1;
        }
    return thermo::REF_ZUST(N, I_Cp, I_REF_ZUST, koef);
}

// The library's THERMFU at T on the run's arrays. Values it does not form (vapour pressures
// outside liquid runs, liquid volumes without a liquid) keep those of the run file or last pass.
void prepareAtT(RunData& run, double T, Work& work, Areas& areas) {
    thermo::PureTData& d = work.data;
    d.PO_LV = run.PO_LV;
    d.VO_L = run.VO_L;
    d.H0_LV = run.H0_LV;
    d.CP0_L = run.CP0_L;
    int st = 0;
    thermo::THERMFU(run.IVLE, vapourModelOf(run), run.Mi_Regel, run.KOMP_ZAHL, run.I_Cp, run.I_ULICH,
                    run.IPT_LV, run.IHLV, run.koef, T0, T, d, st, areas);
    run.PO_LV = d.PO_LV;
    run.VO_L = d.VO_L;
    run.H0_LV = d.H0_LV;
    run.CP0_L = d.CP0_L;
}

// Bank REC place and KOEF slot of the first coefficient of each heat-capacity set (phase codes 1 to 4).
constexpr std::pair<int, int> kCpSetStart[] = {
    {62, KOEF::CP_IG}, {70, KOEF::CP_IG_HYP}, {111, KOEF::CP_S}, {78, KOEF::CP_L}};

// Why the functions at T and p could not be formed: the substance whose heat-capacity set gives
// none (`beyondForm`: whose sinh form runs beyond its range, C/T too large), else the first
// gas-capable substance of a run with a liquid and without a vapour pressure.
std::string noFunctionsCause(const fs::path& dir, const RunData& run, const Work& work, const thermo::TDREF& tdref,
                             bool beyondForm) {
    const std::string file = thermo::bankFileName(dir, kBankFile);
    if (const int i = work.tp.noFunctions; i > 0) {
        if (beyondForm)
            return thermo::bankRecordRefusal(file, i, run.bank.KOMP_NAME_D(i), "REC 72): Wert \"" +
                                                          thermo::bankValueText(static_cast<float>(run.koef(KOEF::CP_IG_HYP + 2, i))) +
                                                          "\" bringt die sinh-Form bei T = " + thermo::bankValueText(static_cast<float>(run.T)) +
                                                          " K über ihren Bereich");
        const int code = run.I_Cp(i);
        if (code < 1 || code > 4) return {};
        const int c = thermo::cpFaultCoefficient(code, work.data.CP_KOEF[static_cast<std::size_t>(i - 1)], tdref) - 1;
        const auto [rec, slot] = kCpSetStart[code - 1];
        return thermo::bankRecordRefusal(file, i, run.bank.KOMP_NAME_D(i), "REC " + std::to_string(rec + c) + "): Wert \"" +
                                                      thermo::bankValueText(static_cast<float>(run.koef(slot + c, i))) +
                                                      "\" gibt keine Wärmekapazität");
    }
    for (int i = 1; i <= run.KOMP_ZAHL; ++i)
        if (gasLike(run.I_Cp(i)) && run.IVLE >= 2 && !(run.PO_LV(i) > kTiny))
            return std::string(kRunFile) + ": Stoff " + std::to_string(i) + " ohne Dampfdruck";
    return {};
}

// Limit volumes of the gas-capable components: the co-volume of the virial models; in liquid
// runs the liquid volume where the vapour volume lies below it; none in a gas run without a volume.
void vapourVolumeLimits(RunData& run, const Areas& areas) {
    const int N = run.KOMP_ZAHL;
    const bool coVolumes = vapourModelOf(run).formsCoVolumes();
    for (int i = 1; i <= N; ++i) run.VO_V_LIM(i) = coVolumes ? areas.bpr0.b(i) : 0.0;
    for (int i = 1; i <= N; ++i) {
        if (!gasLike(run.I_Cp(i))) continue;
        if ((run.IVLE == 2 || run.IVLE == 3) && run.VO_V(i) < run.VO_L(i)) run.VO_V_LIM(i) = run.VO_L(i);
        if (run.IVLE == 1 && run.VO_V(i) < kTiny) run.VO_V_LIM(i) = 0.0;
    }
}

// The library's THERM_TP at (T, P) on the run's arrays, with this program's treatment of the pure
// vapour state; returns its status, else that of the vapour model. The run's values (but for the
// vapour pressures) stay as they were when the routine ends early.
int functionsAtTP(int ISEARCH, RunData& run, Work& work, Areas& areas) {
    // Mixing rules 2 and 2 from here on (the first pass's THERMFU ran with those of the reader).
    const thermo::VapourModel& gas = vapourModelOf(run);
    if (!gas.ideal()) run.Mi_Regel[0] = run.Mi_Regel[1] = 2;
    thermo::PureTData& d = work.data;
    thermo::PureTpResult& out = work.tp;
    const thermo::PureTpOptions options{
        .noPressure = kTiny, .vapourPressureFirst = true, .condensedOwnVapourVolume = true};
    const int st = thermo::THERM_TP({run.KOMP_ZAHL, run.I_Cp, run.I_ULICH, run.T_CP, run.IVLE, gas, run.Mi_Regel},
                                    {T0, run.T, run.P}, {run.NRR, run.RNY, ISEARCH}, d, out, areas, options);
    run.PO_LV = d.PO_LV;
    if (st > 0) return st;
    // A component the vapour model leaves ideal gives no value of the model asked for.
    if (const int i = out.lnPhiLimit; i > 0) {
        if (run.uncomputedCode.empty())
            run.uncomputedCode = thermo::modelFallbackText(
                i, run.bank.KOMP_NAME_D(i), models::entryOf(models::kVapourModels, models::computedVapourCode(run.IGAS))->name,
                "gibt ln phi*0 > 50, kein Realgaswert");
        return 1;
    }
    run.VO_L = d.VO_L;
    run.CP0_L = d.CP0_L;
    run.PHI0S = out.PHI0;
    run.VO_V = out.V0_V;
    run.CP0_iG = out.CP0_iG;
    run.G0 = out.G0;
    run.G0_iG = out.G0_iG;
    run.H0_iG = out.H0_iG;
    run.G0_L = out.G0_L;
    run.H0_L = out.H0_L;
    run.DRG0 = out.sums.G0;
    vapourVolumeLimits(run, areas);
    return out.eosStatus;
}

// The ranges of the heat-capacity sets (`pureReferenceData`'s limits 7 and 8, from the bank
// records) of the substances of reaction 1; a limit not stored bounds nothing.
struct CpRanges {
    std::vector<thermo::CpRange> ranges;

    static CpRanges ofReaction(const RunData& run, const thermo::CP_KOEF_TAB& cp) {
        CpRanges r;
        for (int i = 1; i <= run.KOMP_ZAHL; ++i)
            if (run.RNY(i, 1) != 0.0) r.ranges.push_back({cp[ix(i)](7), cp[ix(i)](8)});
        return r;
    }
    // True when T lies inside every range.
    bool contain(double T) const {
        for (const thermo::CpRange& r : ranges)
            if (thermo::cpRangeExcess(r, T) > 0.0) return false;
        return true;
    }
    // The limit nearest `from` strictly between `from` and `to`, else `to`.
    double stepEnd(double from, double to) const {
        double end = to;
        for (const thermo::CpRange& r : ranges)
            for (const double limit : {r.lo, r.hi})
                if (limit > kTiny && (limit - from) * (end - limit) > 0.0) end = limit;
        return end;
    }
};

// Search for T (mode 1) or p (mode 2) at which reaction 1 has the given K (the run file gives
// -K in place of T or p), by secant steps on f = ln K + g/(RT) of the reaction. Where the secant
// steps of a T search end without a solution (a flat or turning f near the start sends them
// away), at a T where an ideal-gas cp is negative (no result there), or at a T outside the cp
// ranges of the reaction's substances, a scan outward from the
// start by factors of kScanFactor looks for a change of sign of f, nearest the start first, and
// bisection settles it. The scan's steps end at the limits of the heat-capacity ranges of the
// reaction's substances, so that a range narrower than a step is looked at on its own; the scan
// goes on past a root outside a range and past one without a result. Such a root is the answer
// only when the scan finds no root inside every range (one with a result first, else the one with
// the status of its negative cp). A root beyond the highest state a run may have (a heat-capacity
// polynomial extrapolated far past its data) is none: the scan looks no further than that state,
// and a search that finds no other root has no solution.
struct KSearch {
    static constexpr int kSecantPasses = 200;
    static constexpr int kScanPasses = 200;
    static constexpr double kScanFactor = 1.25;
    static constexpr double kScanLow = 1.0;    // K
    static constexpr double kScanHigh = vestral::kHighestTemperature;
    enum class Phase { Secant, Scan, Bisect, Fallback };

    int mode = 0;
    int ISEARCH = 0;
    double lnK = 0.0, step = 0.0, fPrev = 0.0;
    int passes = 0, restarts = 0;
    Phase phase = Phase::Secant;
    double tStart = 0.0, fStart = 0.0;
    // The scan: each direction's last T and f (up, down), open while its T stays evaluable and in range.
    std::array<double, 2> tSide{}, fSide{};
    std::array<bool, 2> open{};
    int side = 0; // the direction of the T being evaluated
    double a = 0.0, fa = 0.0, b = 0.0; // the bracket of the bisection, f(a) and f(b) of opposite signs
    double outer = 0.0, fOuter = 0.0;  // the bracket's end away from the start, where the scan goes on
    double outside = 0.0;              // the first root of the scan outside a cp range (0: none)
    CpRanges cpRanges;                 // of the reaction's substances, taken at the first pass
    double rejected = 0.0;             // the first root without a result (0: none)
    double beyond = 0.0;               // the first root beyond reach, T or p (0: none)

    // f at the pass's T or p, and whether it meets the search's test.
    double residual(const RunData& run) const { return lnK + run.DRG0(1); }
    static bool meets(double v) { return std::fabs(v) < 1e-7; }
    // True while another pass is allowed.
    bool passAllowed() const {
        return passes <= kSecantPasses || (phase != Phase::Secant && passes <= kSecantPasses + kScanPasses);
    }

    // The next T or p; false when the search ends (status 90 or 91 where it failed). `cp` holds
    // the heat-capacity sets of the pass with their ranges.
    bool advance(RunData& run, const thermo::CP_KOEF_TAB& cp, int& status) {
        const double v = residual(run);
        const bool met = meets(v);
        if (passes == 1) {
            tStart = mode == 1 ? run.T : 0.0;
            fStart = v;
            cpRanges = CpRanges::ofReaction(run, cp);
        }
        if (phase == Phase::Fallback || (met && answersSearch(run))) return false;
        if (met) keepPassedRoot(run);
        if (met && phase == Phase::Bisect) return resumeScan(run, status);
        if (met && phase == Phase::Secant) return beginScan(run, status) || endBeyondReach(run, status);
        if (phase != Phase::Secant) return scanOrBisect(run, v, status);
        if (!secant(run, v, status)) return mode == 1 && status == 90 && beginScan(run, status);
        return true;
    }

    // False when the pass at this T has no result: an ideal-gas cp is negative there.
    static bool resultAtT(const RunData& run) {
        for (int i = 1; i <= run.KOMP_ZAHL; ++i)
            if (negativeIdealGasCp(run, i)) return false;
        return true;
    }

    // The T or p of this pass lies beyond the highest state a run may have.
    bool beyondReach(const RunData& run) const {
        return mode == 1 ? vestral::temperatureBeyondReach(run.T) : vestral::pressureBeyondReach(run.P);
    }

    // True when the root of this pass ends the search: a p within reach; a T within reach with a
    // result inside the cp ranges (a root outside them sends the search on to the scan, which
    // takes it only where it finds none inside).
    bool answersSearch(const RunData& run) const {
        if (beyondReach(run)) return false;
        return mode != 1 || (resultAtT(run) && cpRanges.contain(run.T));
    }

    // The first root of each kind the search passes over: those within reach are the fall-backs
    // of nextScanPoint, one beyond it is told when the search fails.
    void keepPassedRoot(const RunData& run) {
        double& first = beyondReach(run) ? beyond : resultAtT(run) ? outside : rejected;
        if (first == 0.0) first = mode == 1 ? run.T : run.P;
    }

    // A search whose root lies beyond reach and that has no scan to go on with has no solution.
    bool endBeyondReach(const RunData& run, int& status) const {
        if (beyondReach(run)) status = 90;
        return false;
    }

    // Why a failed search has no solution, where a root beyond reach is the reason; empty else.
    std::string beyondReachCause() const {
        if (beyond == 0.0) return {};
        char text[96];
        if (mode == 1)
            std::snprintf(text, sizeof text, "keine Lösung der Suche bis %.0f K (erst bei T = %.6g K)",
                          vestral::kHighestTemperature, beyond);
        else
            std::snprintf(text, sizeof text, "keine Lösung der Suche bis %.0f kPa (erst bei p = %.6g kPa)",
                          vestral::kHighestPressure, beyond);
        return text;
    }

    // The scan on from the far end of the bracket that gave no result.
    bool resumeScan(RunData& run, int& status) {
        phase = Phase::Scan;
        tSide[static_cast<std::size_t>(side)] = outer;
        fSide[static_cast<std::size_t>(side)] = fOuter;
        return nextScanPoint(run, status);
    }

    // The secant search's next step; false (status 90 or 91) when it ends without a solution.
    bool secant(RunData& run, double v, int& status) {
        double& x = mode == 1 ? run.T : run.P;
        if (passes > 1) {
            const double df = v - fPrev;
            if (std::fabs(df) < 1e-20) {
                status = 90;
                return false;
            }
            step = -step * v / df;
            if (std::fabs(step / x) < 1e-12) {
                status = 90;
                return false;
            }
            // A secant step past 0 K (a steep ln K, far from the K asked for) halves T instead.
            if (mode == 1 && x + step < kTiny) step = -0.5 * x;
        }
        x += step;
        if (mode == 1 && run.T < kTiny) {
            status = 90;
            return false;
        }
        if (mode == 2 && run.P < 1e-15) {
            // p ran to 0: start again at 1e-10 kPa, then at 1e7 kPa.
            if (++restarts == 3) {
                status = 91;
                return false;
            }
            run.P = restarts == 1 ? 1e-10 : 1e7;
            step = 0.01 * run.P;
            passes = 0;
            return true;
        }
        fPrev = v;
        return true;
    }

    // The scan from the start T, whose f the first pass gave; false when it has nowhere to go.
    bool beginScan(RunData& run, int& status) {
        if (!(tStart > 0.0) || !std::isfinite(fStart)) return false;
        phase = Phase::Scan;
        tSide = {tStart, tStart};
        fSide = {fStart, fStart};
        open = {true, true};
        side = 1;
        return nextScanPoint(run, status);
    }

    // The next T of the scan, the directions taken in turn; false (status 90) when both are closed.
    bool nextScanPoint(RunData& run, int& status) {
        for (int tries = 0; tries < 2; ++tries) {
            side = 1 - side;
            if (!open[static_cast<std::size_t>(side)]) continue;
            const double from = tSide[static_cast<std::size_t>(side)];
            // the last step ends at the bound itself, so that a root below it is not passed over
            const double far = side == 0 ? std::min(from * kScanFactor, kScanHigh) : std::max(from / kScanFactor, kScanLow);
            if (!(side == 0 ? from < far : from > far)) {
                open[static_cast<std::size_t>(side)] = false;
                continue;
            }
            run.T = cpRanges.stepEnd(from, far);
            return true;
        }
        if (outside > 0.0 || rejected > 0.0) {
            // A root passed over, once more, as the answer.
            phase = Phase::Fallback;
            run.T = outside > 0.0 ? outside : rejected;
            return true;
        }
        status = 90;
        return false;
    }

    // A scan point where the functions cannot be formed closes its direction; true while the scan
    // goes on from another T. Outside the scan the pass's failure stands.
    bool skipFailedPass(RunData& run, int& status) {
        if (phase != Phase::Scan) return false;
        open[static_cast<std::size_t>(side)] = false;
        return nextScanPoint(run, status);
    }

    // The scan's or the bisection's next T from f = v at this one.
    bool scanOrBisect(RunData& run, double v, int& status) {
        if (!std::isfinite(v)) return phase == Phase::Scan ? skipFailedPass(run, status) : resumeScan(run, status);
        if (phase == Phase::Scan) {
            const auto k = static_cast<std::size_t>(side);
            if ((v < 0.0) != (fSide[k] < 0.0)) {
                // A change of sign between the last two T of this direction.
                phase = Phase::Bisect;
                a = tSide[k];
                fa = fSide[k];
                b = outer = run.T;
                fOuter = v;
                run.T = 0.5 * (a + b);
                return true;
            }
            tSide[k] = run.T;
            fSide[k] = v;
            return nextScanPoint(run, status);
        }
        if ((v < 0.0) == (fa < 0.0)) {
            a = run.T;
            fa = v;
        } else {
            b = run.T;
        }
        const double mid = 0.5 * (a + b);
        // The bracket down to the last places of T without f meeting its test: a jump of f, no
        // root; the scan goes on beyond it.
        if (!(std::fabs(b - a) > 1e-13 * mid)) return resumeScan(run, status);
        run.T = mid;
        return true;
    }
};

// The heat-capacity sets the pass's functions rest on: a liquid of its own formation data its
// liquid set.
thermo::CP_KOEF_TAB cpSetsOfPass(const thermo::PureTData& d, const thermo::LiquidFormation& liquid) {
    thermo::CP_KOEF_TAB cp = d.CP_KOEF;
    for (int i = 1; i <= kMax; ++i)
        if (liquid.own(i) != 0) cp[ix(i)] = d.CP_KOEF_L[ix(i)];
    return cp;
}

// The search asked for by the run file and its start: T from the critical temperature of the
// last gas component (when p lies above its critical pressure), p from the standard pressure.
// A run without a gas component, or whose last gas component has no critical temperature,
// starts its T search at T0 (1.5 times no critical temperature would be 0 K).
KSearch startOfSearch(RunData& run) {
    KSearch k;
    if (!(run.T < 0.0 || run.P < 0.0)) return k;
    const int N = run.KOMP_ZAHL;
    k.ISEARCH = N;
    if (run.T < 0.0) {
        k.lnK = std::log(std::fabs(run.T));
        k.mode = 1;
    }
    if (run.P < 0.0) {
        k.lnK = std::log(std::fabs(run.P));
        k.mode = 2;
    }
    double tcStar = 0.0, pcStar = 0.0;
    bool anyGas = false;
    for (int i = 1; i <= N; ++i)
        if (gasLike(run.I_Cp(i))) {
            tcStar = run.koef(KOEF::TC, i);
            pcStar = run.koef(KOEF::PC, i);
            anyGas = true;
        }
    if (k.mode == 1) {
        run.T = anyGas && tcStar > kTiny && run.P > pcStar ? 1.5 * tcStar : T0;
        k.step = 0.01 * run.T;
    } else {
        run.P = P0;
        k.step = 0.01 * run.P;
    }
    return k;
}

// The function tables of this pass (FKTT_FILE's status).
int writeFunctionTables(const fs::path& dir, const RunData& run, const Work& work) {
    TableValues cIG, cL, rIG, rL;
    cIG.g = run.G0_iG, cIG.h = run.H0_iG, cIG.cp = run.CP0_iG;
    cL.g = run.G0_L, cL.h = run.H0_L, cL.cp = run.CP0_L, cL.v = run.VO_L;
    const thermo::RktSums& sums = work.tp.sums;
    rIG.g = sums.G0_iG, rIG.h = sums.H0_iG, rIG.cp = sums.CP0_iG, rIG.v = sums.V0;
    rL.g = sums.G0_L, rL.h = sums.H0_L, rL.cp = sums.CP0_L, rL.v = sums.VO_L;
    for (int k = 0; k < kMax; ++k) {
        const auto a = static_cast<std::size_t>(k);
        cIG.v[a] = work.tp.RT_P;
        cIG.s[a] = cIG.h[a] - cIG.g[a];
        cL.s[a] = cL.h[a] - cL.g[a];
        rIG.s[a] = rIG.h[a] - rIG.g[a];
        rL.s[a] = rL.h[a] - rL.g[a];
    }
    return FKTT_FILE(dir, run.IFILE, run.PJT_NAME, run, cIG, cL, rIG, rL);
}

} // namespace

const thermo::VapourModel& vapourModelOf(const RunData& run) {
    return thermo::vapourModel(models::computedVapourCode(run.IGAS));
}

RunData::RunData() {
    for (int i = 0; i < kMax; ++i) {
        bank.KOMP_NAME_E[static_cast<std::size_t>(i)] = std::string(20, ' ');
        bank.KOMP_NAME_D[static_cast<std::size_t>(i)] = std::string(20, ' ');
        bank.CAS_NR[static_cast<std::size_t>(i)] = std::string(12, ' ');
    }
}

Areas::Areas() {
    routines.ANTOINE = &purefn::ANTOINE;
    routines.VOL_P_EOS = &purefn::VOL_P_EOS3;
}

int KOEFINP(const fs::path& dir, RunData& run, Areas& areas) {
    const int N = run.KOMP_ZAHL;
    KOEF& koef = run.koef;
    koef.clear();
    if (BINDAT_F(dir, kBankFile, N, run.bank, koef, run.causes) != 0) return 3;
    if (!vapourModelOf(run).ideal()) {
        const std::string why = thermo::missingCriticalData(thermo::bankFileName(dir, kBankFile), N, koef, run.bank.KOMP_NAME_D,
                                                            thermo::condensedWithoutCritData(N, run.I_Cp, koef));
        if (!why.empty()) {
            run.causes.tell(why);
            return 3;
        }
    }

    thermo::heatCapacityThresholds(N, run.bank.CAS_NR, areas.tdref);

    thermo::HLV_FIT(N, koef);
    thermo::SOLID_KORR(N, run.I_Cp, run.bank.CAS_NR, koef);
    int status = 0;
    const int code = referenceState(N, run.I_Cp, run.I_REF_ZUST, koef);
    if (code >= 1 && code <= 3) return 40;
    if (code >= 4) status = 140;

    // Any critical temperature above 1e-11 K counts as given here (the solver's set-up: above 1e-10 K).
    run.I_HENRY.fill(0);
    thermo::markHenryAndSolvent(N, run.I_Cp, koef, run.T, kTiny, run.IPT_LV, run.I_HENRY, run.N_HENRY, run.I_SOLVENT);
    thermo::markLiquidFormation(N, run.IVLE, run.I_REF_ZUST, run.I_Cp, run.I_HENRY, run.IPT_LV, koef, areas.tdref,
                                areas.liquid);

    KSearch search = startOfSearch(run);
    Work work;
    for (;;) {
        if (++search.passes > KSearch::kSecantPasses && search.phase == KSearch::Phase::Secant && search.mode == 1)
            if (!search.beginScan(run, status)) {
                status = 90;
                break;
            }
        if (!search.passAllowed()) {
            if (search.mode != 0) status = 90;
            break;
        }
        if (vapourModelOf(run).ideal()) {
            for (int i = 1; i <= N; ++i) {
                run.VO_V_LIM(i) = 0.0;
                for (int j = 1; j <= N; ++j) areas.eos.BA(i, j) = 0.0;
            }
        }
        prepareAtT(run, run.T, work, areas);
        const int st = functionsAtTP(search.ISEARCH, run, work, areas);
        if (st > 0 && search.skipFailedPass(run, status)) continue;
        if (st > 0) {
            if (run.uncomputedCode.empty()) run.uncomputedCode = noFunctionsCause(dir, run, work, areas.tdref, st == 3);
            return st == 3 ? 4 : 1;
        }
        if (run.IFILE > 0 && writeFunctionTables(dir, run, work) > 0 && (status == 0 || status > 100)) status = 99;
        if (search.mode == 0 || !search.advance(run, cpSetsOfPass(work.data, areas.liquid), status)) break;
    }
    if (status == 90)
        if (const std::string why = search.beyondReachCause(); !why.empty()) run.causes.tell(run.searchRecord + ": " + why);
    return status;
}

} // namespace vestral::purefn
