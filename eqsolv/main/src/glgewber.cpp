#include "eqsolv/main/glgewber.hpp"

#include "eqsolv/main/ggw_file.hpp"
#include "eqsolv/main/result_file.hpp"
#include "eqsolv/main/totals.hpp"

#include "eqsolv/core/runfile.hpp"
#include "eqsolv/core/solver.hpp"
#include "eqsolv/core/vapour_of_record.hpp"
#include "eqsolv/core/variation.hpp"

#include "run_parts.hpp"
#include "status_cause.hpp"
#include "tolerances.hpp"

#include <common/constants.hpp>
#include <common/run_files.hpp>
#include <common/run_codes.hpp>
#include <thermo/cp_range.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <utility>
#include <vector>

namespace vestral::eqsolv {

namespace phases = runcodes::phases;
namespace reaction_data = runcodes::reaction_data;
namespace held = runcodes::held;

namespace {

constexpr double kMarkerLimit = 99999.0 - 1.0;
constexpr int kVarLimit = 400;

enum class Step { StartPass, Reset, Solve, Evaluate, MixtureEnd, PureEnd, End };

// The run state with an input of its own for the guard's life (the start state's, without
// reaction; the pure components' end state's, whose T and p the variation moves); the run's
// input waits aside as it was and is back afterwards, however the scope is left.
class InputOfItsOwn {
public:
    InputOfItsOwn(GLGEWBER_STATE& s, RunInput&& own) : s_(s), aside_(std::move(s.inp)) { s_.inp = std::move(own); }
    ~InputOfItsOwn() { s_.inp = std::move(aside_); }
    InputOfItsOwn(const InputOfItsOwn&) = delete;
    InputOfItsOwn& operator=(const InputOfItsOwn&) = delete;

private:
    GLGEWBER_STATE& s_;
    RunInput aside_;
};

// Totals of the pure condensed phases of the current amounts (IVLE 1 and 2).
void condensedTotals(GLGEWBER_STATE& s) {
    const RunInput& p = s.inp;
    VleResults& v = s.vle;
    v.G_OSOL = v.H_OSOL = v.S_OSOL = v.V_OSOL = v.A_OSOL = v.U_OSOL = 0.0;
    const int N = std::clamp(p.KOMP_ZAHL, 0, kMaxComp);
    bool any = false;
    for (int i = 1; i <= N; ++i) any = any || runcodes::ownPurePhase(p.I_Cp(i));
    if (!any) return;
    for (int i = 1; i <= N; ++i) {
        if (!runcodes::ownPurePhase(p.I_Cp(i))) continue;
        const double n = s.sol.RN.evaluated(i);
        if (p.IVLE == phases::kVapour) {
            v.G_OSOL += n * p.G0_iG(i);
            v.H_OSOL += n * p.H0_iG(i);
            v.V_OSOL += n * s.pure.V0_V(i);
        } else if (p.IVLE == phases::kLiquid) {
            v.G_OSOL += n * p.G0_L(i);
            v.H_OSOL += n * p.H0_L(i);
            v.V_OSOL += n * p.VO_L(i);
        }
    }
    v.S_OSOL = v.H_OSOL - v.G_OSOL;
    const double rt = kGasConstant * s.tot.T_REP[2];
    const double w = rt > 0.0 ? v.V_OSOL * s.tot.P_REP[2] / rt : 0.0;
    v.A_OSOL = v.G_OSOL - w;
    v.U_OSOL = v.H_OSOL - w;
}

void pureTotals(GLGEWBER_STATE& s, double T, double P, const CompArray& n, const CompArray& p0, bool start, int& irc) {
    PureTotals t;
    const RunInput& p = s.inp;
    irc = LINKOMB0(p.IDAT, p.I_Cp, p.IVLE, p.KOMP_ZAHL, T, P, n,
                   {p.G0_iG, s.pure.G0_RG, p.G0_L, p.H0_iG, s.pure.H0_RG, p.H0_L, p0, s.pure.V0_V, p.VO_L}, t);
    Totals& o = s.tot;
    if (start) {
        o.G_BEG0 = t.G, o.H_BEG0 = t.H, o.V_BEG0 = t.V, o.S_BEG0 = t.S, o.A_BEG0 = t.A, o.U_BEG0 = t.U;
        o.G_BEG0_IG = t.G_iG, o.H_BEG0_IG = t.H_iG, o.V_BEG0_IG = t.V_iG;
        o.S_BEG0_IG = t.S_iG, o.A_BEG0_IG = t.A_iG, o.U_BEG0_IG = t.U_iG;
    } else {
        o.G_END0 = t.G, o.H_END0 = t.H, o.V_END0 = t.V, o.S_END0 = t.S, o.A_END0 = t.A, o.U_END0 = t.U;
        o.G_END0_IG = t.G_iG, o.H_END0_IG = t.H_iG, o.V_END0_IG = t.V_iG;
        o.S_END0_IG = t.S_iG, o.A_END0_IG = t.A_iG, o.U_END0_IG = t.U_iG;
    }
}

// A state's G and H over R T and its volume where they are kept.
void keep(const OnePhaseState& f, double& G, double& H, double& V) {
    G = f.G;
    H = f.H;
    V = f.V;
}

// The solver's status of a state that is a solution (one phase or two).
bool isSolution(SolveStatus irc) {
    return irc == SolveStatus::Converged || irc == SolveStatus::BelowDewPressure ||
           irc == SolveStatus::AboveBubblePressure;
}

// A homogeneous alternative that its pass left amounts of.
bool passed(const HomogeneousState& h) {
    for (int i = 1; i <= kMaxComp; ++i)
        if (h.n.evaluated(i) > 0.0) return true;
    return false;
}

// The phases a state of the run lies in: 1 vapour, 2 liquid, 3 vapour and liquid as the
// vapour-liquid evaluation split them; 0 none of these.
int phasesOfState(int IVLE, SolveStatus irc) {
    if (IVLE == phases::kVapour || irc == SolveStatus::BelowDewPressure) return 1;
    if (IVLE == phases::kLiquid || irc == SolveStatus::AboveBubblePressure) return 2;
    const bool split = IVLE == phases::kVapourLiquid || IVLE == phases::kVapourLiquidOneEquation;
    return split && irc == SolveStatus::Converged ? 3 : 0;
}

} // namespace

namespace {

// One run of the main program: the steps of GLGEWBER in the order they are taken.
class MainRun : RunParts<RunContext> {
public:
    MainRun(RunContext& ctx, const std::filesystem::path& folder, CoreCalls& core)
        : RunParts(ctx), ctx_(ctx), folder_(folder), core_(core), IRCODE(s.main.IRCODE) {}

    int run(const Clock& clock) {
        told_ = ctx_.causes.told();
        // An old result must never be taken for this run's: a run that cannot remove it stops
        // here, without computing and without the end marker. A folder in its place is no
        // result: the run stops with the marker.
        if (OldResult old = removeOldResult(folder_, "FROM_DL2.DAT"); !old.why.empty()) {
            ctx_.fileErrors.push_back(std::move(old.why));
            if (old.fileStays) return -1;
            if (std::string why = writeEndMarker(folder_); !why.empty()) ctx_.fileErrors.push_back(std::move(why));
            return -1;
        }
        setConstantsAndBlankNames();
        readRunFile();
        formStartAmounts(s);
        Step step = Step::End;
        if (IRCODE <= 0) {
            checkInputAndDeriveStartValues();
            step = setUpCoefficients();
            m.N_VAR_CONV = 0;
            m.N_START_PASS = 0;
        }
        computeStates(step);
        settleFinalStatus();
        formExtentsFromStart();
        formExtentLimitsAndMolarMasses();
        writeResults(clock);
        return st.T2_IRCODE;
    }

private:
    RunContext& ctx_;
    const std::filesystem::path& folder_;
    CoreCalls& core_;
    int& IRCODE;
    int N = 0;
    bool curves_ = false;
    int told_ = 0;  // causes told before this run
    bool endState_ = false;  // the end states were formed
    bool startPass_ = false; // the start state is being solved
    bool heldAsGiven_ = false; // the held pair is met at the amounts as given (their lift shows)
    std::vector<std::string> outsideCpData_;  // the lines naming the substances whose cp data they leave

    void setConstantsAndBlankNames();
    void readRunFile();
    void checkInputAndDeriveStartValues();
    Step setUpCoefficients();

    // The passes: the start state (the mixture before reaction), then the equilibrium, with the
    // variation of T or p that holds a pair of state values, then the pure-component end state.
    void computeStates(Step step);
    void beginStartStatePass();
    void resetAmounts();
    Step solveAtCurrentState();
    Step solveStartState();
    bool budgetSpent();
    void solveWithGivenExtents();
    CompArray givenMixture() const;
    bool solutionFailed();
    void solvedAfterFailedVariationStep();
    Step evaluateVleOrGoOn();
    Step finishStartStatePass();
    void keepStartStateAmounts(SolveStatus irc);
    void startAmountsAsGiven();
    void keepStartStateFunctions(SolveStatus irc);
    void endFunctionsAsGiven(SolveStatus irc, const CompArray& given, int R);
    bool homogeneousAsGiven(HomogeneousState& h, const CompArray& given, int R) const;
    void splitStartAsGiven(int phase, const Amounts& start);
    void keepPureCondensedAsGiven(const OnePhaseState& f);
    void holdStartStateValues();
    bool startFunctionsAsGiven(SolveStatus irc);
    std::array<double, 3> heldStartValues() const;
    Step nextAfterStartState() const;
    Step evaluateVariation();
    void takeOnePhaseResult();
    void passVariationCurrentValues();
    bool solutionAsGiven(Amounts& n) const;
    void currentValuesAsGiven(double& V, double& S, double& H) const;
    Step nextAfterVariation();
    void keepMixtureEndState();
    void formPureEndState();
    bool varyPureEndState(const CompArray& end);

    void settleFinalStatus();
    void formExtentsFromStart();
    void findEndStateOutsideCpData();
    void estimateCompletionWithoutSolution();
    void formExtentLimitsAndMolarMasses();
    void writeResults(const Clock& clock);
    void prepareCurvePass(int mode);
};

void MainRun::setConstantsAndBlankNames() {
    st.T2_IRCODE = 0;
    st.VERSION_DATUM = "12.01.2011";
    s.der.T0 = kReferenceTemperature;
    s.der.P0 = kStandardPressure;
    s.var.IT_VAR_MAX = kVarLimit;
    for (std::size_t i = 0; i < 21; ++i) {
        s.bank.text.KOMP_NAME_E[i] = std::string(20, ' ');
        s.bank.text.KOMP_NAME_D[i] = std::string(20, ' ');
        s.bank.text.CAS_NR[i] = std::string(12, ' ');
        s.bank.text.FORMEL[i] = std::string(16, ' ');
    }
    p.DRG0.fill(0.0);
}

void MainRun::readRunFile() {
    core_.infile(s, folder_);
    if (!p.REFUSAL.empty()) ctx_.causes.tell(p.REFUSAL);
    p.KOMP_ZAHL = std::clamp(p.KOMP_ZAHL, 0, kMaxComp);
    p.NRR = std::clamp(p.NRR, 0, kMaxComp);
    for (int j = 1; j <= p.NRR; ++j) s.der.DRG0_INP(j) = p.DRG0(j);
    t.STPROD = 1.0;
    st.W_EL = 0.75;
    IRCODE = p.IRC_INFILE;
    N = p.KOMP_ZAHL;
}

void MainRun::checkInputAndDeriveStartValues() {
    m.P_BER = p.P;
    s.der.P_REF = p.P;
    if (p.I_VAR_EX < 0 || p.I_VAR_EX > 3) p.I_VAR_EX = 0;
    s.der.NK_KOND = 0;
    for (int i = 1; i <= N; ++i)
        if (runcodes::ownPurePhase(p.I_Cp(i))) ++s.der.NK_KOND;
    if (p.IDAT == reaction_data::kNoBank && p.IVLE == phases::kLiquid) {
        m.VO_L_INP = p.VO_L;
        bool small = false;
        for (int i = 1; i <= N; ++i) small = small || p.VO_L(i) < kZero;
        if (small)
            for (int i = 1; i <= N; ++i) p.VO_L(i) = 0.0;
    }
    s.der.N_UNBEK = p.NRR;
    s.var.IT_VAR = 0;
    s.var.ISO_VAR = 1;
    m.I_VAR_STEP = 1;
    m.P_VAR = p.P;
    s.var.T_START = p.T;
    s.var.P_START = p.P;
    if (p.T_ANF < kZero) p.T_ANF = p.T;
    if (p.P_ANF < kZero) p.P_ANF = p.P;
    s.var.T_FACTOR = temperatureFactor(p.T_ANF);
    s.var.P_FACTOR = pressureFactor(p.P_ANF);
    t.T_BEG = p.T_ANF;
    t.P_BEG = p.P_ANF;
    m.V_FIX = p.V_INP;
    m.SHU_FIX = p.SHU_INP;
    m.C_BEG = t.P_BEG / (kGasConstant * t.T_BEG);
    if (p.IDAT == reaction_data::kNoBank) {
        p.IGAS = 0;
        p.IGL = 0;
    }
    for (int k = 0; k < 4; ++k) {
        t.T_REP[static_cast<std::size_t>(k)] = p.T;
        t.P_REP[static_cast<std::size_t>(k)] = p.P;
    }
    m.XI_ANF_SUM = 0.0;
    for (int j = 1; j <= p.NRR; ++j) m.XI_ANF_SUM += std::fabs(p.XI_ANF(j));
    for (int j = 1; j <= p.NRR; ++j) r.XI_START(j) = m.XI_ANF_SUM < kMarkerLimit ? p.XI_ANF(j) : 0.0;
    m.F_XI_GIVEN = m.XI_ANF_SUM < kMarkerLimit ? 1 : 0;
    s.der.IT_GGW_MAX = 0;
}

// Coefficients, standard data and model parameters; a set-up that fails ends the run, except
// for the missing pair-parameter file, which only gives a note.
Step MainRun::setUpCoefficients() {
    st.IRC_KOEFINP = core_.koefinp(s, folder_);
    if (!p.REFUSAL.empty()) ctx_.causes.tell(p.REFUSAL);
    if (st.IRC_KOEFINP <= 0) return Step::StartPass;
    st.I_HINWEIS = 0;
    switch (st.IRC_KOEFINP) {
    case 5:
        IRCODE = 0;
        st.I_HINWEIS = 102;
        break;
    case 6: IRCODE = 30; break;
    case 7: IRCODE = 31; break;
    default: IRCODE = st.IRC_KOEFINP; break;
    }
    return st.IRC_KOEFINP == 5 ? Step::StartPass : Step::End;
}

void MainRun::computeStates(Step step) {
    while (step != Step::End) {
        switch (step) {
        case Step::StartPass:
            beginStartStatePass();
            [[fallthrough]];
        case Step::Reset:
            resetAmounts();
            [[fallthrough]];
        case Step::Solve: step = solveAtCurrentState(); break;
        case Step::Evaluate: step = evaluateVariation(); break;
        case Step::MixtureEnd:
            keepMixtureEndState();
            step = Step::PureEnd;
            break;
        case Step::PureEnd:
            formPureEndState();
            step = Step::End;
            break;
        case Step::End: break;
        }
    }
}

// The start state is solved with no reaction (solveStartState).
void MainRun::beginStartStatePass() {
    ++m.N_START_PASS;
    startPass_ = true;
    t.T_REP[1] = p.T;
    t.P_REP[1] = p.P;
    m.IBM_START = 1;
    t.ETAV_BEG = 0.0;
    m.G_HOM_V_BEG = m.G_HOM_L_BEG = m.G_V_BEG = m.G_L_BEG = t.G_GLOB_BEG = 0.0;
    m.H_HOM_V_BEG = m.H_HOM_L_BEG = m.H_V_BEG = m.H_L_BEG = t.H_GLOB_BEG = 0.0;
    m.V_HOM_V_BEG = m.V_HOM_L_BEG = m.V_V_BEG = m.V_L_BEG = t.V_GLOB_BEG = 0.0;
    t.RN0_V.fill(0.0);
    t.RN0_L.fill(0.0);
    t.PLV_BEG = t.PVL_BEG = 0.0;
    m.I_HINWEIS_BEG = m.I_HINWEIS_VLE = 0;
    m.vleFailedInStart = false;
}

// Amounts back to the feed, extents and phase functions cleared.
void MainRun::resetAmounts() {
    r.XI.fill(0.0);
    r.ZETA = 0.0;
    v.ETAV = v.PLV = v.PVL = 0.0;
    for (int i = 1; i <= kMaxComp; ++i) {
        const double n0 = s.der.RN0_START(i);
        r.RN.set(i, n0);
        v.RN_V(i) = (p.IVLE == phases::kVapour && !runcodes::ownPurePhase(p.I_Cp(i))) ? n0 : kFloor;
        v.RN_L(i) = (p.IVLE == phases::kLiquid && !runcodes::ownPurePhase(p.I_Cp(i))) ? n0 : kFloor;
    }
    r.G_HOM_V = r.G_HOM_L = r.H_HOM_V = r.H_HOM_L = r.V_HOM_V = r.V_HOM_L = 0.0;
    v.G_V = v.G_L = v.G_GLOB = v.H_V = v.H_L = v.H_GLOB = v.V_V = v.V_L = v.V_GLOB = 0.0;
    m.S_HOM_V = m.S_HOM_L = m.S_V = m.S_L = t.S_GLOB = 0.0;
    r.DET_G_HOM_V = r.DET_G_HOM_L = 0.0;
    v.DET_G_V = v.DET_G_L = 0.0;
    r.DET_G_HET = 0.0;
}

Step MainRun::solveAtCurrentState() {
    if (startPass_) return solveStartState();
    if (m.XI_ANF_SUM < kMarkerLimit) {
        solveWithGivenExtents();
    } else {
        if (p.NRR == 0) p.I_BER_METH = 1;
        r.DRG.fill(0.0);
        core_.berechn(s);
    }
    if (budgetSpent()) return Step::End;
    if (solutionFailed()) return Step::Evaluate;
    solvedAfterFailedVariationStep();
    return evaluateVleOrGoOn();
}

// The start state: the feed solved without reaction by the Newton method, with its vapour-liquid
// data, on an input of its own that holds no reaction; the run's input stays as read. A failed
// solution or vapour-liquid data only give notes.
Step MainRun::solveStartState() {
    {
        RunInput start = p;
        start.NRR = 0;
        start.I_BER_METH = 1;
        const InputOfItsOwn startState(s, std::move(start));
        r.DRG.fill(0.0);
        s.der.START_STATE_PASS = true;
        core_.berechn(s);
        s.der.START_STATE_PASS = false;
        if (r.IRC_BERECHN == number(SolveStatus::Converged) || !s.budget.spent()) {
            core_.ergout(s);
            if (IRCODE == 0 && (p.IVLE == phases::kVapourLiquid || p.IVLE == phases::kVapourLiquidOneEquation)) {
                v.ETAV = r.XI(1);
                v.IRC_VLEDAT = core_.vledat(s);
                if (v.IRC_VLEDAT > 0) m.vleFailedInStart = true;
            }
        }
        m.IBM_START = p.I_BER_METH;
    }
    if (budgetSpent()) return Step::End;
    return finishStartStatePass();
}

// The variation goes on from a step whose solution failed; a later step that solves takes the
// run's status back from that failure: the run ends with the status of its last solution.
void MainRun::solvedAfterFailedVariationStep() {
    if (IRCODE == 1 && s.var.IT_VAR > 0) IRCODE = 0;
}

// A solution that failed with the run's evaluations spent ends the run without an equilibrium:
// no later step could solve again.
bool MainRun::budgetSpent() {
    if (r.IRC_BERECHN == number(SolveStatus::Converged) || !s.budget.spent()) return false;
    IRCODE = 1;
    ctx_.causes.tell("keine Lösung: alle " + std::to_string(s.budget.limit()) +
                     " Auswertungen der Gleichgewichtsbedingungen verbraucht");
    return true;
}

// Extents given in the run file: the amounts they give are solved as a mixture without
// reaction, on a state of its own whose input holds that mixture; what it reaches is the run's,
// and the extents and the start amounts stand as given. With no reaction to solve the run takes
// the Newton method.
// The amounts the extents given in the run file take the start amounts to.
CompArray MainRun::givenMixture() const {
    CompArray n;
    for (int i = 1; i <= N; ++i) {
        n(i) = p.RN0(i);
        for (int j = 1; j <= p.NRR; ++j) n(i) += p.RNY(i, j) * p.XI_ANF(j);
    }
    return n;
}

void MainRun::solveWithGivenExtents() {
    p.I_BER_METH = 1;
    GLGEWBER_STATE mixture = s;
    mixture.work = std::move(s.work);
    RunInput& q = mixture.inp;
    const CompArray given = givenMixture();
    for (int i = 1; i <= N; ++i) {
        mixture.sol.RN.set(i, given(i));
        q.RN0(i) = given(i);
    }
    q.NRR = 0;
    mixture.sol.XI_START(2) = 0.0;
    mixture.sol.DRG.fill(0.0);
    core_.berechn(mixture);
    mixture.inp = std::move(p);
    mixture.der.RN0_START = s.der.RN0_START;
    s = std::move(mixture);
    if (p.IVLE == phases::kVapourLiquid && p.NRR + 1 <= kMaxComp) {
        r.XI(p.NRR + 1) = r.XI(1);
        r.XI_START(p.NRR + 1) = r.XI_START(1);
    }
    for (int j = 1; j <= p.NRR; ++j) r.XI(j) = r.XI_START(j) = p.XI_ANF(j);
}

// A failed solution: its status, with the one-phase pressures of a vapour-liquid run that stayed
// in one phase.
bool MainRun::solutionFailed() {
    if (!(r.IRC_BERECHN > 0)) return false;
    switch (static_cast<SolveStatus>(r.IRC_BERECHN)) {
    case SolveStatus::BelowDewPressure:
        IRCODE = 103;
        v.PVL = r.PVL_TST;
        v.PLV = r.PLV_TST;
        break;
    case SolveStatus::AboveBubblePressure:
        IRCODE = 104;
        v.PVL = r.PVL_TST;
        v.PLV = r.PLV_TST;
        break;
    case SolveStatus::ExtentsNotRecoverable: IRCODE = 105; break;
    default: IRCODE = 1; break;
    }
    return true;
}

// Results of the solution and the vapour-liquid data of a two-phase run, then the evaluation of
// the variation.
Step MainRun::evaluateVleOrGoOn() {
    core_.ergout(s);
    if (IRCODE == 0 && (p.IVLE == phases::kVapourLiquid || p.IVLE == phases::kVapourLiquidOneEquation)) {
        if (p.NRR + 1 <= kMaxComp) v.ETAV = r.XI(p.NRR + 1);
        v.IRC_VLEDAT = core_.vledat(s);
        if (v.IRC_VLEDAT > 0) {
            IRCODE = 7;
            return Step::End;
        }
    }
    return Step::Evaluate;
}

Step MainRun::finishStartStatePass() {
    startPass_ = false;
    m.P_BER = p.P;
    for (int j = 1; j <= p.NRR; ++j) s.pass.DRG0(j) = p.DRG0(j);
    const auto irc = static_cast<SolveStatus>(r.IRC_BERECHN);
    keepStartStateAmounts(irc);
    if (m.N_START_PASS == 1) pureTotals(s, p.T, p.P, t.RN0_BEG, m.PO_LV_BEG, true, m.IRC_LINKOMB0);
    keepStartStateFunctions(irc);
    holdStartStateValues();
    heldAsGiven_ = startFunctionsAsGiven(irc);
    if (heldAsGiven_) holdStartStateValues();
    m.DRG1_SAVE = r.DRG(1);
    m.SUDLVX_SAVE = v.SU_D_LVX;
    if (number(irc) > 0)
        m.I_HINWEIS_BEG = irc == SolveStatus::BelowDewPressure ? 212 : (irc == SolveStatus::AboveBubblePressure ? 213 : 210);
    if (m.vleFailedInStart) m.I_HINWEIS_VLE = 211;
    return nextAfterStartState();
}

// Amounts and phase split of the start state (all vapour below the dew pressure, all liquid above
// the bubble pressure).
void MainRun::keepStartStateAmounts(SolveStatus irc) {
    const bool allVapour = irc == SolveStatus::BelowDewPressure, allLiquid = irc == SolveStatus::AboveBubblePressure;
    t.ETAV_BEG = allVapour ? 1.0 : (allLiquid ? 0.0 : v.ETAV);
    for (int i = 1; i <= kMaxComp; ++i) {
        m.PO_LV_BEG(i) = p.PO_LV(i);
        t.RN0_BEG(i) = r.RN.evaluated(i);
        if (p.IVLE == phases::kVapour) t.RN0_V(i) = r.RN.evaluated(i);
        if (p.IVLE == phases::kLiquid) t.RN0_L(i) = r.RN.evaluated(i);
        if (p.IVLE == phases::kVapourLiquid) {
            t.RN0_V(i) = allVapour ? r.RN.evaluated(i) : (allLiquid ? 0.0 : v.RN_V(i));
            t.RN0_L(i) = allVapour ? 0.0 : (allLiquid ? r.RN.evaluated(i) : v.RN_L(i));
        }
    }
    if (p.IVLE == phases::kVapourLiquid) {
        t.PLV_BEG = v.PLV;
        t.PVL_BEG = v.PVL;
    }
    startAmountsAsGiven();
}

// The start state's amounts of the species the iteration lifted to the floor: those given, in
// each phase in the share the start state put there.
void MainRun::startAmountsAsGiven() {
    for (int i = 1; i <= N; ++i) {
        const double lifted = s.der.RN0_START(i);
        if (!(p.RN0(i) < kZero) || !(lifted > 0.0)) continue;
        const double share = p.RN0(i) / lifted;
        t.RN0_BEG(i) *= share;
        t.RN0_V(i) *= share;
        t.RN0_L(i) *= share;
    }
}

// G, H, V and S of the phases of the start state and its reaction quantities.
void MainRun::keepStartStateFunctions(SolveStatus irc) {
    m.G_HOM_V_BEG = r.G_HOM_V, m.G_HOM_L_BEG = r.G_HOM_L, m.G_V_BEG = v.G_V, m.G_L_BEG = v.G_L;
    t.G_GLOB_BEG = v.G_GLOB;
    m.H_HOM_V_BEG = r.H_HOM_V, m.H_HOM_L_BEG = r.H_HOM_L, m.H_V_BEG = v.H_V, m.H_L_BEG = v.H_L;
    t.H_GLOB_BEG = v.H_GLOB;
    m.V_HOM_V_BEG = r.V_HOM_V, m.V_HOM_L_BEG = r.V_HOM_L, m.V_V_BEG = v.V_V, m.V_L_BEG = v.V_L;
    t.V_GLOB_BEG = v.V_GLOB;
    if (irc == SolveStatus::BelowDewPressure) {
        m.G_V_BEG = t.G_GLOB_BEG = r.G_HOM_V;
        m.H_V_BEG = t.H_GLOB_BEG = r.H_HOM_V;
        m.V_V_BEG = t.V_GLOB_BEG = r.V_HOM_V;
        m.G_L_BEG = m.H_L_BEG = m.V_L_BEG = 0.0;
    } else if (irc == SolveStatus::AboveBubblePressure) {
        m.G_L_BEG = t.G_GLOB_BEG = r.G_HOM_L;
        m.H_L_BEG = t.H_GLOB_BEG = r.H_HOM_L;
        m.V_L_BEG = t.V_GLOB_BEG = r.V_HOM_L;
        m.G_V_BEG = m.H_V_BEG = m.V_V_BEG = 0.0;
    }
    for (int j = 1; j <= kMaxComp; ++j) {
        m.DRG_TP_BEG(j) = r.DRG_TP(j);
        m.DRH_BEG(j) = r.DRH(j);
        m.DRS_BEG(j) = r.DRS(j);
    }
    m.S_HOM_V_BEG = m.H_HOM_V_BEG - m.G_HOM_V_BEG;
    m.S_HOM_L_BEG = m.H_HOM_L_BEG - m.G_HOM_L_BEG;
    m.S_V_BEG = m.H_V_BEG - m.G_V_BEG;
    m.S_L_BEG = m.H_L_BEG - m.G_L_BEG;
    t.S_GLOB_BEG = t.H_GLOB_BEG - t.G_GLOB_BEG;
}

// The start state's written functions where the run lifted one of its start amounts: of its
// amounts as given, each phase's of its own, a vapour-liquid run's homogeneous alternatives of
// the whole. True where the V, S or H a held pair takes from them differ from those of the lifted
// amounts by more than 1E-8 of each: below that, a pair met at the lifted amounts differs from one
// met at the amounts as given by less than half the last of the 7 digits the results write.
bool MainRun::startFunctionsAsGiven(SolveStatus irc) {
    const int phase = phasesOfState(p.IVLE, irc);
    if (!liftedFeed(p.RN0, N) || phase == 0 || (phase == 3 && (IRCODE != 0 || m.vleFailedInStart))) return false;
    const std::array<double, 3> lifted = heldStartValues();
    Amounts start;
    for (int i = 1; i <= N; ++i) start.set(i, t.RN0_BEG(i));
    if (p.IVLE <= phases::kLiquid) {
        const OnePhaseState f = onePhaseFunctionsAt(s, start, phase);
        if (phase == 1) keep(f, m.G_HOM_V_BEG, m.H_HOM_V_BEG, m.V_HOM_V_BEG);
        if (phase == 2) keep(f, m.G_HOM_L_BEG, m.H_HOM_L_BEG, m.V_HOM_L_BEG);
    } else {
        // The start has no reaction: its alternatives' amounts as given are the start amounts.
        if (passed(v.HOM_V)) keep(phaseFunctionsAt(p, start, v.HOM_V.terms), m.G_HOM_V_BEG, m.H_HOM_V_BEG, m.V_HOM_V_BEG);
        if (passed(v.HOM_L)) keep(phaseFunctionsAt(p, start, v.HOM_L.terms), m.G_HOM_L_BEG, m.H_HOM_L_BEG, m.V_HOM_L_BEG);
        splitStartAsGiven(phase, start);
    }
    m.S_HOM_V_BEG = m.H_HOM_V_BEG - m.G_HOM_V_BEG;
    m.S_HOM_L_BEG = m.H_HOM_L_BEG - m.G_HOM_L_BEG;
    m.S_V_BEG = m.H_V_BEG - m.G_V_BEG;
    m.S_L_BEG = m.H_L_BEG - m.G_L_BEG;
    t.S_GLOB_BEG = t.H_GLOB_BEG - t.G_GLOB_BEG;
    const std::array<double, 3> given = heldStartValues();
    bool shows = false;
    for (std::size_t k = 0; k < 3; ++k) shows = shows || std::fabs(given[k] - lifted[k]) > 1e-8 * std::fabs(given[k]);
    return shows;
}

// V, S and H of the start state that a held pair takes from the mixture in the run's phase mode.
std::array<double, 3> MainRun::heldStartValues() const {
    if (p.IVLE == phases::kVapour) return {m.V_HOM_V_BEG, m.S_HOM_V_BEG, m.H_HOM_V_BEG};
    if (p.IVLE == phases::kLiquid) return {m.V_HOM_L_BEG, m.S_HOM_L_BEG, m.H_HOM_L_BEG};
    return {t.V_GLOB_BEG, t.S_GLOB_BEG, t.H_GLOB_BEG};
}

// A vapour-liquid run's start state of the amounts as given `start`: in one phase (1 vapour,
// 2 liquid) that phase and the whole are its homogeneous alternative's; split, each phase's of its
// phase amounts.
void MainRun::splitStartAsGiven(int phase, const Amounts& start) {
    if (phase == 1) {
        m.G_V_BEG = t.G_GLOB_BEG = m.G_HOM_V_BEG;
        m.H_V_BEG = t.H_GLOB_BEG = m.H_HOM_V_BEG;
        m.V_V_BEG = t.V_GLOB_BEG = m.V_HOM_V_BEG;
    } else if (phase == 2) {
        m.G_L_BEG = t.G_GLOB_BEG = m.G_HOM_L_BEG;
        m.H_L_BEG = t.H_GLOB_BEG = m.H_HOM_L_BEG;
        m.V_L_BEG = t.V_GLOB_BEG = m.V_HOM_L_BEG;
    } else {
        const VapourLiquidState f = vapourLiquidFunctionsAt(s, start.evaluated(), t.RN0_V, t.RN0_L);
        keep(f.vapour, m.G_V_BEG, m.H_V_BEG, m.V_V_BEG);
        keep(f.liquid, m.G_L_BEG, m.H_L_BEG, m.V_L_BEG);
        t.G_GLOB_BEG = f.vapour.G + f.liquid.G + f.condensed.G;
        t.H_GLOB_BEG = f.vapour.H + f.liquid.H + f.condensed.H;
        t.V_GLOB_BEG = f.vapour.V + f.liquid.V + f.condensed.V;
    }
}

// The end state's written functions where the run lifted one of the start amounts `given`: of
// the amounts the results give, those of a vapour-liquid split of its phase amounts; a
// vapour-liquid run's homogeneous alternatives, each moved to the equilibrium of `given` under the
// first R reactions, of theirs.
void MainRun::endFunctionsAsGiven(SolveStatus irc, const CompArray& given, int R) {
    const int phase = phasesOfState(p.IVLE, irc);
    if (phase == 1) keep(onePhaseFunctionsAt(s, r.RN, 1), r.G_HOM_V, r.H_HOM_V, r.V_HOM_V);
    if (phase == 2) keep(onePhaseFunctionsAt(s, r.RN, 2), r.G_HOM_L, r.H_HOM_L, r.V_HOM_L);
    if (p.IVLE <= phases::kLiquid || phase == 0) return;
    if (phase != 1 && homogeneousAsGiven(v.HOM_V, given, R)) {
        keep(phaseFunctionsAt(p, v.HOM_V.n, v.HOM_V.terms), r.G_HOM_V, r.H_HOM_V, r.V_HOM_V);
        r.RN_HOM_V = v.HOM_V.n.evaluated();
    }
    if (phase != 2 && homogeneousAsGiven(v.HOM_L, given, R)) {
        keep(phaseFunctionsAt(p, v.HOM_L.n, v.HOM_L.terms), r.G_HOM_L, r.H_HOM_L, r.V_HOM_L);
        r.RN_HOM_L = v.HOM_L.n.evaluated();
    }
    if (phase != 3) return;
    const VapourLiquidState f = vapourLiquidFunctionsAt(s, r.RN.evaluated(), v.RN_V, v.RN_L);
    keep(f.vapour, v.G_V, v.H_V, v.V_V);
    keep(f.liquid, v.G_L, v.H_L, v.V_L);
    if (s.der.NK_KOND > 0) keepPureCondensedAsGiven(f.condensed);
    v.G_GLOB = v.G_V + v.G_L + v.G_OSOL;
    v.H_GLOB = v.H_V + v.H_L + v.H_OSOL;
    v.V_GLOB = v.V_V + v.V_L + v.V_OSOL;
}

// The amounts of a homogeneous alternative `h` moved to the equilibrium of the start amounts
// `given` under the first R reactions; false, `h` untouched, where its pass left none or they
// cannot be moved.
bool MainRun::homogeneousAsGiven(HomogeneousState& h, const CompArray& given, int R) const {
    Amounts n;
    if (!passed(h) || !givenStartAmounts(p, h.n, given, R, n)) return false;
    h.n = n;
    return true;
}

// The pure condensed phases' functions of the amounts the results give.
void MainRun::keepPureCondensedAsGiven(const OnePhaseState& f) {
    const double RT = kGasConstant * p.T;
    keep(f, v.G_OSOL, v.H_OSOL, v.V_OSOL);
    v.S_OSOL = v.H_OSOL - v.G_OSOL;
    v.A_OSOL = v.G_OSOL - p.P * v.V_OSOL / RT;
    v.U_OSOL = v.H_OSOL - p.P * v.V_OSOL / RT;
}

// The held pair's values not given in the run file are those of the start state: of the pure
// components (I_DEF_ANF 0, 2) or of the mixture (1, 3).
void MainRun::holdStartStateValues() {
    const int pair = std::abs(p.ISO_TPVS);
    auto setHeld = [&](double V, double S, double H) {
        if (std::fabs(m.V_FIX) < kZero) p.V_INP = V;
        if (std::fabs(m.SHU_FIX) < kZero) {
            p.SHU_INP = S;
            if (pair == held::kHp) p.SHU_INP = H * t.T_BEG;
            if (pair == held::kUv) p.SHU_INP = (H - V * m.C_BEG) * t.T_BEG;
        }
    };
    if (runcodes::pureStart(p.I_DEF_ANF) && m.N_START_PASS == 1) {
        setHeld(t.V_BEG0, t.S_BEG0, t.H_BEG0);
    } else if (runcodes::mixtureStart(p.I_DEF_ANF)) {
        if (p.IVLE == phases::kVapour) setHeld(m.V_HOM_V_BEG, m.S_HOM_V_BEG, m.H_HOM_V_BEG);
        else if (p.IVLE == phases::kLiquid) setHeld(m.V_HOM_L_BEG, m.S_HOM_L_BEG, m.H_HOM_L_BEG);
        else if (p.IVLE == phases::kVapourLiquid) setHeld(t.V_GLOB_BEG, t.S_GLOB_BEG, t.H_GLOB_BEG);
    }
}

Step MainRun::nextAfterStartState() const {
    const bool defMix = runcodes::mixtureStart(p.I_DEF_ANF);
    const bool defPure = runcodes::pureStart(p.I_DEF_ANF);
    if (m.N_VAR_CONV > 0 || defMix || (defPure && std::abs(p.ISO_TPVS) == held::kTp)) return Step::Reset;
    return Step::Evaluate;
}

// One step of the variation of T or p towards the held pair, or on to the end state.
Step MainRun::evaluateVariation() {
    m.I_VAR_NEXT = 0;
    takeOnePhaseResult();
    if (p.IVLE <= phases::kLiquid && p.ISO_TPVS == -1) condensedTotals(s);
    if (p.ISO_TPVS >= -1) return Step::PureEnd;
    ++s.var.IT_VAR;
    if (s.var.IT_VAR > kVarLimit) {
        IRCODE = 20;
        return Step::End;
    }
    m.I_VAR_STEP = std::abs(p.ISO_TPVS);
    s.var.ISO_VAR = m.I_VAR_STEP;
    passVariationCurrentValues();
    m.I_VAR_PURE = 0;
    s.var.I_REIN = 0;
    m.IRC_VARIATION = core_.variation(s, 0, m.I_VAR_NEXT);
    s.var.IRC_VAR = m.IRC_VARIATION;
    s.var.I_VAR_FLAG = m.I_VAR_NEXT;
    m.G0_iG_VAR = p.G0_iG;
    m.G0_VAR = p.G0;
    if (m.IRC_VARIATION >= 2 && m.IRC_VARIATION <= 5) {
        IRCODE = 60 + m.IRC_VARIATION;
        return Step::End;
    }
    return nextAfterVariation();
}

// A vapour-liquid run that stayed all vapour (103) or all liquid (104): its totals are those of
// that one phase.
void MainRun::takeOnePhaseResult() {
    if (IRCODE == 103) {
        v.ETAV = 1.0;
        v.G_V = r.G_HOM_V, v.G_L = 0.0, v.G_GLOB = r.G_HOM_V;
        v.H_V = r.H_HOM_V, v.H_L = 0.0, v.H_GLOB = r.H_HOM_V;
        v.V_V = r.V_HOM_V, v.V_L = 0.0, v.V_GLOB = r.V_HOM_V;
    } else if (IRCODE == 104) {
        v.ETAV = 0.0;
        v.G_V = 0.0, v.G_L = r.G_HOM_L, v.G_GLOB = r.G_HOM_L;
        v.H_V = 0.0, v.H_L = r.H_HOM_L, v.H_GLOB = r.H_HOM_L;
        v.V_V = 0.0, v.V_L = r.V_HOM_L, v.V_GLOB = r.V_HOM_L;
    }
}

// The current V, S, H and U and the phase amounts and mole fractions for the variation step.
void MainRun::passVariationCurrentValues() {
    m.S_HOM_V = r.H_HOM_V - r.G_HOM_V;
    m.S_HOM_L = r.H_HOM_L - r.G_HOM_L;
    m.S_V = v.H_V - v.G_V;
    m.S_L = v.H_L - v.G_L;
    t.S_GLOB = v.H_GLOB - v.G_GLOB;
    double V = 0.0, S = 0.0, H = 0.0;
    if (p.IVLE == phases::kVapour) V = r.V_HOM_V, S = m.S_HOM_V, H = r.H_HOM_V;
    else if (p.IVLE == phases::kLiquid) V = r.V_HOM_L, S = m.S_HOM_L, H = r.H_HOM_L;
    else if (p.IVLE == phases::kVapourLiquid) V = v.V_GLOB, S = t.S_GLOB, H = v.H_GLOB;
    currentValuesAsGiven(V, S, H);
    VariationState& vs = s.var;
    vs.V_CUR = V;
    vs.SHU_CUR = S;
    vs.H_CUR = H;
    const double cCur = p.T > 0.0 ? p.P / (kGasConstant * p.T) : 0.0;
    vs.U_CUR = (H - cCur * V) * p.T;
    if (m.I_VAR_STEP == 5) vs.SHU_CUR = H * p.T;
    if (m.I_VAR_STEP == 6) vs.SHU_CUR = vs.U_CUR;
    for (int i = 1; i <= kMaxComp; ++i) {
        vs.RN_PH[0](i) = vs.RN_PH[1](i) = 0.0;
        if (p.IVLE == phases::kVapour) vs.RN_PH[0](i) = r.RN.evaluated(i);
        else if (p.IVLE == phases::kLiquid) vs.RN_PH[1](i) = r.RN.evaluated(i);
        else if (p.IVLE == phases::kVapourLiquid) {
            if (IRCODE == 103) {
                v.RN_V(i) = r.RN.evaluated(i);
                v.RN_L(i) = 0.0;
            } else if (IRCODE == 104) {
                v.RN_V(i) = 0.0;
                v.RN_L(i) = r.RN.evaluated(i);
            }
            vs.RN_PH[0](i) = v.RN_V(i);
            vs.RN_PH[1](i) = v.RN_L(i);
        }
    }
    for (std::size_t k = 0; k < 2; ++k) {
        vs.N_PH[k] = 0.0;
        for (int i = 1; i <= N; ++i)
            if (!runcodes::ownPurePhase(p.I_Cp(i))) vs.N_PH[k] += vs.RN_PH[k](i);
        for (int i = 1; i <= kMaxComp; ++i) {
            vs.X_PH[k](i) = kFloor;
            if (i <= N && !runcodes::ownPurePhase(p.I_Cp(i)) && vs.N_PH[k] > kZero) vs.X_PH[k](i) = vs.RN_PH[k](i) / vs.N_PH[k];
        }
    }
}

// The amounts of the last solution at the start as given, as the results write them; false where
// the iteration lifted no start amount or the amounts are no solution's.
bool MainRun::solutionAsGiven(Amounts& n) const {
    const auto irc = static_cast<SolveStatus>(r.IRC_BERECHN);
    const bool given = m.F_XI_GIVEN == 1;
    return isSolution(irc) && givenStartAmounts(p, r.RN, given ? givenMixture() : p.RN0, given ? 0 : p.NRR, n);
}

// V, S and H of a one-phase solution at the amounts the results write, where the held pair is
// met there.
void MainRun::currentValuesAsGiven(double& V, double& S, double& H) const {
    const int phase = p.IVLE == phases::kVapour ? 1 : (p.IVLE == phases::kLiquid ? 2 : 0);
    Amounts n;
    if (!heldAsGiven_ || phase == 0 || !solutionAsGiven(n)) return;
    const OnePhaseState f = onePhaseFunctionsAt(s, n, phase);
    V = f.V;
    S = f.H - f.G;
    H = f.H;
}

Step MainRun::nextAfterVariation() {
    const bool defPure = runcodes::pureStart(p.I_DEF_ANF);
    if (m.I_VAR_NEXT == 0) ++m.N_VAR_CONV;
    if (m.N_VAR_CONV == 0 && defPure) return Step::StartPass;
    if (m.N_VAR_CONV == 1 && defPure) return Step::Reset;
    if (m.I_VAR_NEXT > 0) return Step::Solve;
    return Step::MixtureEnd;
}

// The mixture's end state: reaction Gibbs energies at it, pure volumes and fugacity coefficients.
void MainRun::keepMixtureEndState() {
    t.T_REP[2] = p.T;
    t.P_REP[2] = p.P;
    for (int j = 1; j <= p.NRR; ++j) {
        m.DRG0_CALC(j) = standardReactionGibbs(p, j);
        if (m.F_XI_GIVEN == 1) s.pass.DRG0(j) = m.DRG0_CALC(j);
    }
    for (int i = 1; i <= kMaxComp; ++i) m.V0_END(i) = p.IVLE == phases::kLiquid ? p.VO_L(i) : s.pure.V0_V(i);
    m.LN_PH0S_END = s.pure.PHI0S;
    m.DLN_PH0S_DT_END = s.pure.DLN_PH0S_DT;
    m.DLN_PH0S_DP_END = s.pure.DLN_PH0S_DP;
    // The vapour-liquid evaluation's totals of a varied run are kept.
    if (p.IVLE <= phases::kLiquid) condensedTotals(s);
}

// Totals of the end amounts (those the results write) as pure components, at the mixture's T and
// p; where the pure components' own pair is held, at the T and p that hold it, found on an input
// of its own whose T and p the variation moves: the run's input stays the mixture's.
void MainRun::formPureEndState() {
    Amounts asGiven;
    const CompArray end = solutionAsGiven(asGiven) ? asGiven.evaluated() : r.RN.evaluated();
    if (!(p.ISO_TPVS <= -2 && runcodes::pureEnd(p.I_DEF_ANF))) {
        m.IT_VAR_PURE = 1;
        pureTotals(s, p.T, p.P, end, p.PO_LV, false, m.IRC_LINKOMB0);
        t.T_REP[3] = p.T;
        t.P_REP[3] = p.P;
        endState_ = true;
        return;
    }
    const InputOfItsOwn pureEnd(s, RunInput(p));
    if (!varyPureEndState(end)) return;
    t.T_REP[3] = p.T;
    t.P_REP[3] = p.P;
    endState_ = true;
}

// The variation of the pure components' T and p towards their held pair, the totals of the end
// amounts `end` formed before each step; false, with the run's status, where it fails.
bool MainRun::varyPureEndState(const CompArray& end) {
    VariationState& vs = s.var;
    for (m.IT_VAR_PURE = 1;; ++m.IT_VAR_PURE) {
        if (m.IT_VAR_PURE > kVarLimit) {
            IRCODE = 21;
            return false;
        }
        pureTotals(s, p.T, p.P, end, p.PO_LV, false, m.IRC_LINKOMB0);
        vs.V_CUR = t.V_END0;
        vs.SHU_CUR = t.S_END0;
        vs.H_CUR = t.H_END0;
        vs.U_CUR = t.U_END0;
        const int pair = std::abs(p.ISO_TPVS);
        if (pair == held::kHp) vs.SHU_CUR = vs.H_CUR * p.T;
        if (pair == held::kUv) vs.SHU_CUR = vs.U_CUR * p.T;
        m.I_VAR_PURE = 1;
        vs.I_REIN = 1;
        m.IRC_VARIATION = core_.variation(s, 1, m.I_VAR_NEXT);
        if (m.IRC_VARIATION >= 2 && m.IRC_VARIATION <= 5) {
            IRCODE = 70 + m.IRC_VARIATION;
            return false;
        }
        if (m.I_VAR_NEXT <= 0) return true;
    }
}

// The status of the run: notes of the start state and of the vapour-liquid data where the
// solution itself reports nothing.
void MainRun::settleFinalStatus() {
    m.I_VAR_STEP = std::abs(p.ISO_TPVS);
    // A stationary point without a minimum is no reaction run to its limit.
    if (p.NRR == 1 && IRCODE == 1 && p.I_BER_METH == 1 && std::fabs(s.pass.DRG0(1)) > 20.0 && !r.SADDLE &&
        !r.LOWER_G_UNREACHED && !r.PHASE_TEST_FAILED)
        estimateCompletionWithoutSolution();
    findEndStateOutsideCpData();
    if (IRCODE == 0) {
        if (st.I_HINWEIS == 102) IRCODE = 102;
        else if (m.I_HINWEIS_BEG != 0) IRCODE = m.I_HINWEIS_BEG;
        else if (m.I_HINWEIS_VLE != 0) IRCODE = m.I_HINWEIS_VLE;
        else if (p.NRR > 0 && r.USED_UP_COMP > 0) IRCODE = kNoteUsedUpPhase;
        else if (!outsideCpData_.empty()) IRCODE = kNoteOutsideCpData;
    }
    // A result of the ideal models in place of those asked for is no result of the run.
    if (IRCODE == 0 || IRCODE > 100)
        if (const ModelFallback f = core_.modelFallback(s); f.status != 0) {
            IRCODE = f.status;
            ctx_.causes.tell(f.why);
        }
    if (IRCODE == 1 && s.var.IT_VAR > 1 && p.ISO_TPVS < -1) IRCODE = 10;
    if (IRCODE == 1)
        if (const std::string why = degenerateRun(p); !why.empty()) ctx_.causes.tell(why);
    st.T2_IRCODE = IRCODE;
    m.liquidMaySplit = core_.liquidMaySplit(s);
}

// The amounts the results give, those of the start amounts as given, and the extents from there
// to the amounts of the last solution; the solver's own where its amounts are no solution's (no equilibrium, the estimate at
// a limit, no extents recovered), and the start extents where the run gave them.
void MainRun::formExtentsFromStart() {
    for (int j = 1; j <= kMaxComp; ++j) r.XI_FROM_RN0(j) = r.XI(j);
    const auto irc = static_cast<SolveStatus>(r.IRC_BERECHN);
    const bool result = IRCODE == 0 || (IRCODE > 100 && IRCODE != 101 && IRCODE != 105);
    if (!isSolution(irc) || !result) return;
    const CompArray given = m.F_XI_GIVEN == 1 ? givenMixture() : p.RN0;
    const int R = m.F_XI_GIVEN == 1 ? 0 : p.NRR;
    if (amountsOfGivenStart(s, given, R) && liftedFeed(given, N)) endFunctionsAsGiven(irc, given, R);
    // The pure condensed phases' totals of those amounts.
    if (p.IVLE <= phases::kLiquid) condensedTotals(s);
    if (m.F_XI_GIVEN == 1) return;
    extentsFromStart(N, p.NRR, p.RNY, p.RN0, r.RN, r.XI_FROM_RN0);
}

// The substances whose heat-capacity data the temperatures of a run's end states (the mixture's
// and, where it was varied, the pure substances') leave, one line each for standard error. Only a
// run with a result has end states to speak of.
void MainRun::findEndStateOutsideCpData() {
    if (!endState_ || !(IRCODE == 0 || IRCODE > 100)) return;
    std::vector<double> temperatures{t.T_REP[2]};
    if (t.T_REP[3] != t.T_REP[2]) temperatures.push_back(t.T_REP[3]);
    for (const double T : temperatures)
        for (const thermo::CpRangeLeft& left :
             thermo::componentsOutsideCpRange(N, thermo::cpSetCodes(p.I_Cp, core_.liquidFormation()), s.bank.KOEF, T))
            outsideCpData_.push_back(thermo::cpRangeLine(left, s.bank.text.KOMP_NAME_D(left.i), T));
}

// One reaction far on one side without a solution: its extent at the limit it runs to, and the
// amounts it takes the start amounts as given to (the species that sets the limit used up).
void MainRun::estimateCompletionWithoutSolution() {
    IRCODE = 101;
    core_.xiMima(s);
    const bool forward = s.pass.DRG0(1) < -20.0;
    const double xi = forward ? s.lim.XI_LIM_MAX(1) : s.lim.XI_LIM_MIN(1);
    const int limiting = forward ? s.lim.K_LIM_MAX(1) : s.lim.K_LIM_MIN(1);
    r.XI_START(1) = r.XI(1) = xi;
    for (int i = 1; i <= N; ++i)
        r.RN.set(i, i == limiting && xi != 0.0 ? 0.0 : std::max(p.RN0(i) + xi * p.RNY(i, 1), 0.0));
    t.G_END0 = t.H_END0 = t.V_END0 = t.S_END0 = t.A_END0 = t.U_END0 = 0.0;
    t.G_END0_IG = t.H_END0_IG = t.V_END0_IG = t.S_END0_IG = t.A_END0_IG = t.U_END0_IG = 0.0;
}

// Limits of the extent of one reaction, molar masses, and the input values restored that the
// variation or the run without bank replaced.
void MainRun::formExtentLimitsAndMolarMasses() {
    t.XI_MIN = t.XI_MAX = 0.0;
    if (p.NRR == 1) {
        core_.xiMima(s);
        t.XI_MIN = s.lim.XI_LIM_MIN(1);
        t.XI_MAX = s.lim.XI_LIM_MAX(1);
    }
    for (int i = 1; i <= kMaxComp; ++i) s.bank.MOLMASSE(i) = s.bank.KOEF(thermo::KOEF::M, i);
    if (p.ISO_TPVS == -2) {
        p.G0_iG = m.G0_iG_VAR;
        p.G0 = m.G0_VAR;
    }
    if (p.IDAT == reaction_data::kNoBank && p.IVLE == phases::kLiquid) p.VO_L = m.VO_L_INP;
}

// The course along the extent (a first pass on a copy, whose status reaches the result file),
// the equilibrium table, the result file, the course tables and the end marker last.
void MainRun::writeResults(const Clock& clock) {
    curves_ = IRCODE != 30 && IRCODE != 31 && p.Zahl_d_Pktt > 0 && p.IDAT <= reaction_data::kGivenByUser &&
              p.NRR == 1 && p.IVLE < phases::kVapourLiquid;
    if (curves_) {
        prepareCurvePass(0);
        auto copy = std::make_unique<GLGEWBER_STATE>(s);
        core_.zFuKsi(*copy, 0, folder_);
        t.XI_STPROD = copy->tot.XI_STPROD;
        // The tables along the extent will be incomplete: a note, when nothing else is reported.
        if (copy->zfk.ZFK_IRC != 0 && st.T2_IRCODE == 0) IRCODE = st.T2_IRCODE = kNoteIncompleteCourse;
    }
    // The equilibrium table before the result file, so that a failed table reaches the status.
    if (p.I_PJT_NAME != 0 && (p.IVLE == phases::kVapour || p.IVLE == phases::kLiquid)) {
        GGW_FILE(folder_, p.I_PJT_NAME, p.PJT_NAME, s.bank.text.KOMP_NAME_D, p.IVLE, N, p.T, p.P, p.V_INP,
                 p.RN0, r.RN, s.bank.MOLMASSE, m.IRC_GGW_FILE);
        if (m.IRC_GGW_FILE != 0 && (st.T2_IRCODE == 0 || st.T2_IRCODE > 200)) IRCODE = st.T2_IRCODE = m.IRC_GGW_FILE;
    }
    // The result writer's lines on values beyond their fields say nothing of the status.
    const bool statusTold = ctx_.causes.told() != told_;
    const ClockTime now = clock ? clock() : systemClock();
    OUTFILE(ctx_, folder_, now);
    if (m.IRC_OUTFILE != 0) ctx_.fileErrors.push_back(m.OUTFILE_ERROR);
    if (curves_) {
        prepareCurvePass(1);
        core_.zFuKsi(s, 1, folder_);
        m.IRC_Z_FU_KSI = s.zfk.ZFK_IRC;
    }
    // A status without its line yet gets one; the substances outside their cp data follow.
    if (st.T2_IRCODE != 0 && st.T2_IRCODE != kNoteOutsideCpData && !statusTold)
        ctx_.causes.tell(statusCause(s));
    for (const std::string& line : outsideCpData_) ctx_.causes.tell(line);
    const thermo::LiquidFormation liquid = core_.liquidFormation();
    for (int i = 1; i <= N; ++i)
        if (liquid.own(i) != 0)
            ctx_.causes.tell(thermo::liquidFormationLine(i, s.bank.text.KOMP_NAME_D(i), liquid,
                                                         p.IVLE == phases::kVapourLiquid && !s.pure.vapour.recordHeld) +
                             vapourOfRecordNote(s, i));
    if (m.liquidMaySplit) ctx_.causes.tell(kLiquidMaySplit);
    if (std::string why = writeEndMarker(folder_); !why.empty()) ctx_.fileErrors.push_back(std::move(why));
}

// Mode and start values of a pass along the extent (0 first pass, 1 tables).
void MainRun::prepareCurvePass(int mode) {
    m.I_KSI_MODE = mode;
    s.zfk.XI_GGW = s.sol.XI_FROM_RN0(1).toDouble();
    s.zfk.ZFK_XI_GGW = m.XI1_TAB;
    s.zfk.ZFK_N_END = m.RN_PH_END_SUM;
    s.zfk.ZFK_N_BEG = m.RN_PH_BEG_SUM;
}

} // namespace

double standardReactionGibbs(const RunInput& p, int j) {
    double sum = 0.0;
    for (int i = 1; i <= std::clamp(p.KOMP_ZAHL, 0, kMaxComp); ++i)
        sum += p.RNY(i, j) * (p.IVLE == phases::kLiquid ? p.G0_L(i) : p.G0_iG(i));
    return sum;
}

int GLGEWBER(RunContext& ctx, const std::filesystem::path& folder, CoreCalls& core, const Clock& clock) {
    return MainRun(ctx, folder, core).run(clock);
}

std::string writeEndMarker(const std::filesystem::path& folder) { return createEndMarker(folder, "WRITEEND.END"); }

} // namespace vestral::eqsolv
