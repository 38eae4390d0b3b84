// Main sequence of one run and the plausibility checks of its results.

#include <iostream>
#include <string_view>

#include "common/run_codes.hpp"
#include "common/run_files.hpp"
#include "purefn/purefn.hpp"
#include "thermo/mixture_models.hpp"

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

} // namespace

void refuseOverflowingResult(RunData& run, ResultText& result) {
    constexpr int kNoResult = 1;
    if (result.unfitRecord == 0 || (run.T1_IRCODE != 0 && run.T1_IRCODE < 100)) return;
    run.T1_IRCODE = kNoResult;
    std::cerr << "PUREFN: " << kResultFile << ", Satz " << result.unfitRecord << ": Wert passt nicht in sein Feld\n";
    result = resultText(run);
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
        if (run.CP0_iG(i) < -1e-11) {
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
    if (std::string why = vestral::removeOldResult(dir, kResultFile); !why.empty()) {
        errors.push_back(std::move(why));
        return errors;
    }
    {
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
            if (run.IRCODE == 1 && !run.uncomputedCode.empty()) std::cerr << "PUREFN: " << run.uncomputedCode << "\n";
        }
        run.T1_IRCODE = run.IRCODE;
        if (run.IRCODE == 0) plausibilityChecks(run);
        ResultText result = resultText(run);
        refuseOverflowingResult(run, result);
        std::string why;
        run.IRC_OUTFILE = OUTFILE(dir, run, result, &why);
        if (run.IRC_OUTFILE != 0) errors.push_back(why);
    }
    if (std::string why = vestral::createEndMarker(dir, kEndMarker); !why.empty()) errors.push_back(std::move(why));
    return errors;
}

} // namespace vestral::purefn
