// Main sequence of one run and the plausibility checks of its results.

#include <iostream>
#include <string_view>

#include "common/run_codes.hpp"
#include "common/run_files.hpp"
#include "purefn/purefn.hpp"
#include "thermo/bank_reader.hpp"
#include "thermo/cp_range.hpp"
#include "thermo/liquid_formation.hpp"
#include "thermo/mixture_models.hpp"
#include "thermo/standard_data.hpp"

namespace vestral::purefn {

namespace {

// A formula of one atom ("H", "Cl", "Ar1"): one element symbol, at most a count of 1.
bool oneAtom(std::string_view formula) {
    const auto first = formula.find_first_not_of(' ');
    if (first == std::string_view::npos) return false;
    formula = formula.substr(first, formula.find_last_not_of(' ') - first + 1);
    std::size_t k = 0;
    if (!(formula[k] >= 'A' && formula[k] <= 'Z')) return false;
    ++k;
    if (k < formula.size() && formula[k] >= 'a' && formula[k] <= 'z') ++k;
    return formula.substr(k).empty() || formula.substr(k) == "1";
}

// Lowest plausible cp/R of an ideal gas: 3.5 for a molecule, 2.5 for a free atom, less 0.1 % for
// the rounding of fitted data (cp = 2.5 R with the CODATA gas constant is 2.49999 R here).
double cpLimit(std::string_view formula) { return oneAtom(formula) ? 2.5 * (1.0 - 1e-3) : 3.5; }

std::string component(int i) { return "Stoff " + std::to_string(i) + ": "; }

// The first component flagged by the checks with `bit` (1 volume, 2 negative cp, 4 low cp); 0 when none.
int flagged(const RunData& run, int bit) {
    for (int i = 1; i <= run.KOMP_ZAHL; ++i)
        if ((run.IRCODI(i) & bit) != 0) return i;
    return 0;
}

// The checks' line: the first component each part of the summed status names.
std::string checkCause(const RunData& run) {
    if (const int i = flagged(run, 2); i > 0)
        return component(i) + "Wärmekapazität des idealen Gases negativ bei T = " + thermo::bankValueText(static_cast<float>(run.T)) + " K";
    if (const int i = flagged(run, 1); i > 0)
        return component(i) + "Dampfvolumen unter dem Grenzvolumen des Realgasmodells";
    if (const int i = flagged(run, 4); i > 0) return component(i) + "Wärmekapazität des idealen Gases unter cp/R = 3.5 (Atom: 2.5)";
    return "Druck über 4000 kPa, außerhalb des Bereichs des Virialansatzes";
}

// Why the run ends with its status, where no routine has said it yet.
std::string statusCause(const fs::path& dir, const RunData& run) {
    switch (run.T1_IRCODE) {
    case 1: return "keine Funktionswerte bei T und p";
    case 40:
        if (std::string what; const int i = thermo::missingFormation(run.KOMP_ZAHL, run.I_Cp, run.I_REF_ZUST, run.koef, what))
            return thermo::bankRecordRefusal(thermo::bankFileName(dir, kBankFile), i, run.bank.KOMP_NAME_D(i), what);
        return thermo::bankFileName(dir, kBankFile) + ": kalorische Daten nicht komplett";
    case 90: return run.searchRecord + ": keine Lösung der Suche";
    case 91: return run.searchRecord + ": keine Lösung der Suche (Druck läuft gegen 0)";
    case 99: return run.projectRecord + " ergibt keine Funktionstabelle";
    case 140: return thermo::bankFileName(dir, kBankFile) + ": Standardwerte des Bezugszustands aus den übrigen ergänzt";
    default: return checkCause(run);
    }
}

} // namespace

void refuseOverflowingResult(RunData& run, ResultText& result) {
    constexpr int kNoResult = 1;
    if (result.unfitRecord == 0 || (run.T1_IRCODE != 0 && run.T1_IRCODE < 100)) return;
    run.T1_IRCODE = kNoResult;
    run.causes.tell(std::string(kResultFile) + ", Satz " + std::to_string(result.unfitRecord) +
                    ": Wert passt nicht in sein Feld");
    result = resultText(run);
}

bool negativeIdealGasCp(const RunData& run, int i) { return run.CP0_iG(i) < -1e-11; }

std::vector<std::string> temperatureOutsideCpData(RunData& run, const thermo::LiquidFormation& liquid) {
    std::vector<std::string> lines;
    const auto left = thermo::componentsOutsideCpRange(run.KOMP_ZAHL, thermo::cpSetCodes(run.I_Cp, liquid), run.koef, run.T);
    for (const thermo::CpRangeLeft& l : left) lines.push_back(thermo::cpRangeLine(l, run.bank.KOMP_NAME_D(l.i), run.T));
    if (left.empty() || run.T1_IRCODE != 0) return lines;
    run.T1_IRCODE = kNoteOutsideCpData;
    for (const thermo::CpRangeLeft& l : left) run.IRCODI(l.i) = kCodeOutsideCpData;
    return lines;
}

void plausibilityChecks(RunData& run) {
    const int N = run.KOMP_ZAHL;
    int c11 = 0, c12 = 0, w101 = 0, w102 = 0, w103 = 0;
    const double bFactor = thermo::prOmegaB();
    const thermo::VapourModel& gas = vapourModelOf(run);
    const bool virial = gas.formsCoVolumes();
    for (int i = 1; i <= N; ++i) run.IRCODI(i) = 0;
    auto rtcPc = [&](int i) {
        const double pc = run.koef(KOEF::PC, i);
        return pc > 0.0 ? R * run.koef(KOEF::TC, i) / pc : 0.0;
    };
    for (int i = 1; i <= N; ++i) {
        const int c = run.I_Cp(i);
        if (c == runcodes::heat_capacity::kPureSolid || c == runcodes::heat_capacity::kPureLiquid) run.VO_V_LIM(i) = 0.0;
        if (!gas.ideal() && !runcodes::ownPurePhase(c)) {
            run.VO_V_LIM(i) = bFactor * rtcPc(i);
            if (virial && run.VO_V(i) < run.VO_V_LIM(i)) {
                c11 = 11;
                run.IRCODI(i) = 1;
            }
        }
    }
    for (int i = 1; i <= N; ++i)
        if (negativeIdealGasCp(run, i)) {
            c12 = 12;
            run.IRCODI(i) += 2;
        }
    if (c11 == 0 && c12 == 0) {
        if (virial) {
            if (run.P > 4000.1 && (run.IVLE == 1 || run.IVLE == 3)) w101 = 101;
            if (run.IVLE == 2 || run.IVLE == 3)
                for (int i = 1; i <= N; ++i)
                    if (run.PO_LV(i) > 4000.1) w101 = 101;
        }
        for (int i = 1; i <= N; ++i) {
            const double tc = run.koef(KOEF::TC, i);
            if (!(!gas.ideal() && !runcodes::ownPurePhase(run.I_Cp(i)) && run.T < tc)) continue;
            const double rhoc = run.koef(KOEF::RHOC, i);
            double vc = rhoc > 1e-11 ? run.koef(KOEF::M, i) / rhoc : thermo::kZcPr * rtcPc(i);
            if (gas.cubic()) vc = gas.cubicForm()->zc * rtcPc(i);
            run.VO_V_LIM(i) = vc;
            if (run.VO_V(i) < vc) {
                w102 = 102;
                run.IRCODI(i) = 1;
            }
        }
        if (run.I_ULICH != 1)
            for (int i = 1; i <= N; ++i)
                if (!runcodes::ownPurePhase(run.I_Cp(i)) && run.CP0_iG(i) < cpLimit(run.bank.FORMEL(i))) {
                    w103 = 103;
                    run.IRCODI(i) += 4;
                }
    }
    run.T1_IRCODE = c11 + c12;
    if (run.T1_IRCODE == 0) run.T1_IRCODE = w101 + w102 + w103;
}

std::vector<std::string> runPurefn(const fs::path& dir) {
    std::vector<std::string> errors;
    // A run that cannot remove an old result does not compute; it ends with its marker only
    // where nothing could be taken for a result.
    if (vestral::OldResult old = vestral::removeOldResult(dir, kResultFile); !old.why.empty()) {
        errors.push_back(std::move(old.why));
        if (old.fileStays) return errors;
    } else {
        RunData run;
        Areas areas;
        run.IRC_INFILE = INFILE(dir, run);
        run.NK_KOND = 0;
        for (int i = 1; i <= run.KOMP_ZAHL; ++i)
            if (runcodes::ownPurePhase(run.I_Cp(i))) ++run.NK_KOND;
        static constexpr int kReaderCodes[] = {0, 2, 9, 81};
        run.IRCODE = kReaderCodes[run.IRC_INFILE];
        if (run.IRCODE == 0) {
            run.IRC_KOEFINP = KOEFINP(dir, run, areas);
            run.IRCODE = run.IRC_KOEFINP;
            if ((run.IRCODE == 1 || run.IRCODE == 4) && !run.uncomputedCode.empty())
                run.causes.tell(run.uncomputedCode);
        }
        run.T1_IRCODE = run.IRCODE;
        if (run.IRCODE == 0) plausibilityChecks(run);
        // A run with functions at its T, given or found (the function tables or the completed
        // standard values may have given a status of their own).
        std::vector<std::string> outside;
        if (run.IRCODE == 0 || run.IRCODE == 99 || run.IRCODE == 140) outside = temperatureOutsideCpData(run, areas.liquid);
        ResultText result = resultText(run);
        refuseOverflowingResult(run, result);
        // A status without its line yet gets one; the substances outside their cp data follow.
        if (run.T1_IRCODE != 0 && run.T1_IRCODE != kNoteOutsideCpData && run.causes.told() == 0)
            run.causes.tell(statusCause(dir, run));
        for (const std::string& line : outside) run.causes.tell(line);
        for (int i = 1; i <= run.KOMP_ZAHL; ++i)
            if (areas.liquid.own(i) != 0)
                run.causes.tell(thermo::liquidFormationLine(i, run.bank.KOMP_NAME_D(i), areas.liquid, run.IVLE == 3));
        std::string why;
        run.IRC_OUTFILE = OUTFILE(dir, run, result, &why);
        if (run.IRC_OUTFILE != 0) errors.push_back(why);
    }
    if (std::string why = vestral::createEndMarker(dir, kEndMarker); !why.empty()) errors.push_back(std::move(why));
    return errors;
}

} // namespace vestral::purefn
