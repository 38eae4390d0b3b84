#pragma once

// The mixture models as types: an activity model of the liquid and a vapour-phase model of the
// gas, each behind one interface. A run takes its two models once from its codes
// (activityModel, vapourModel); nothing else decides on a model code. The models hold no data of
// their own: the parameter areas of the run (ModelAreas and its parts) are handed to each call.

#include <string>
#include <string_view>

#include "common/model_codes.hpp"
#include "thermo/activity.hpp"
#include "thermo/eos_crit.hpp"
#include "thermo/eos_deriv.hpp"
#include "thermo/eos_param.hpp"
#include "thermo/unifac_gamma.hpp"

namespace vestral::thermo {

// Reactions j = 1..NRR of the extent derivatives: RNY(i, j) the number of component i.
struct ExtentSet {
    int NRR = 0;
    const CompMatrix& RNY;
};

// A liquid of components 1..N with mole fractions x at T (K).
struct LiquidPoint {
    int N = 0;
    double T = 0.0;
    const CompArray& x;
};

// Model of the activity coefficients. Statuses as the run reports them: 0, or the model's
// failure status (1 for Wilson, the model's code for the others); after a failure every gamma
// is 1 and every derivative 0.
class ActivityModel {
public:
    virtual ~ActivityModel() = default;

    virtual models::Activity code() const = 0;
    // The ideal solution: gamma = 1 and no derivatives.
    virtual bool ideal() const { return false; }
    // True when lnGammaDerivXi gives more than zeros.
    virtual bool hasExtentDerivatives() const { return false; }
    // Status of a failing evaluation.
    virtual int failureStatus() const { return models::number(code()); }
    // True when the model needs the data `what` (models::Needs) beyond the bank records.
    bool needs(unsigned what) const { return models::needs(models::kActivityModels, models::number(code()), what); }

    // Pair quantities at T: clears akt for components 1..N and forms the model's (AKTPAR). IRC is
    // only raised: to failureStatus() when the parameters cannot be formed.
    void atTemperature(int N, double T, int& IRC, const WW_PARAM& ww, AKT_PAR& akt) const;

    // gamma_i at the liquid point from the pair quantities of its temperature (AKTKI). IRC is only
    // raised; with IRC above 0 every gamma is 1, a gamma that is not finite is a failure, one
    // below 1e-20 alone becomes 1. MSG receives the text of a UNIFAC error.
    void gamma(const LiquidPoint& at, CompArray& GAMMA, int& IRC, const AKT_PAR& akt, const UNIF_PAR& unif,
               std::string& MSG) const;
    // The same with a fresh status, returned.
    int gamma(const LiquidPoint& at, CompArray& GAMMA, const AKT_PAR& akt, const UNIF_PAR& unif) const;

    // DLG(i, j) = d ln gamma_i / d xi_j for amounts n = n0 + RNY xi of total NT (DAKTKSI). IRC is set:
    // 0, or failureStatus() with zero derivatives. Wilson without the Porter part, NRTL without
    // the quadratic term; the other models give zeros.
    void lnGammaDerivXi(const LiquidPoint& at, const ExtentSet& r, double NT, CompMatrix& DLG, int& IRC,
                        const AKT_PAR& akt) const;

    // d ln gamma / dT and d2 ln gamma / dT2 by differences with step h = 1e-4 T (ZWABL_AKT); akt
    // holds the pair quantities of T again on return. IRC (not cleared) takes the status of a
    // failing evaluation; the derivatives are then 0.
    void lnGammaDerivT(const LiquidPoint& at, CompArray& DLNGT, CompArray& D2LNGT, int& IRC, const WW_PARAM& ww,
                       AKT_PAR& akt, const UNIF_PAR& unif) const;

protected:
    // The model's own steps; each returns 0 or a non-zero status.
    virtual int formPairs(int /*N*/, double /*T*/, const WW_PARAM& /*ww*/, AKT_PAR& /*akt*/) const { return 0; }
    virtual int evaluate(const LiquidPoint& /*at*/, CompArray& /*GAMMA*/, const AKT_PAR& /*akt*/,
                         const UNIF_PAR& /*unif*/, std::string& /*MSG*/) const {
        return 0;
    }
    virtual int extentDerivatives(const LiquidPoint& at, const ExtentSet& r, double NT, CompMatrix& DLG,
                                  const AKT_PAR& akt) const;
};

// The activity model of a code; the ideal solution for a code the programs do not compute.
const ActivityModel& activityModel(int IGL);
const ActivityModel& activityModel(models::Activity code);

// A gas of components 1..N with mole fractions y at T (K) and p (kPa; p < -1e-11 selects volume
// mode, see FUGKI).
struct GasPoint {
    int N = 0;
    double T = 0.0;
    const CompArray& y;
};

// The run's choice of mixing rules (Mi_Regel) and phase model, as the vapour models read them.
struct GasRules {
    const MiRegel& Mi_Regel;
    int I_PHASE_MOD = 0;
};

// Model of the vapour phase: ideal gas, virial equation (three variants), or the general cubic
// p = RT/(V - b) - a/((V + c)(V + d)) in its Soave-Redlich-Kwong and Peng-Robinson forms.
// Statuses as the routines named at each member give them.
class VapourModel {
public:
    virtual ~VapourModel() = default;

    virtual models::Vapour code() const = 0;
    // The ideal gas: phi = 1, no parameters. A plain query: the pure-component steps ask it on
    // every call.
    bool ideal() const { return ideal_; }
    // The general cubic's form (its mixture takes the one-fluid mixing step); nullptr for the others.
    virtual const CubicForm* cubicForm() const { return nullptr; }
    bool cubic() const { return cubicForm() != nullptr; }
    // True when extentDerivatives gives composition derivatives (d ln phi / d xi, d v / d xi).
    virtual bool hasExtentDerivatives() const { return false; }
    // True when the model reads k(ij) from the parameter file (as the cubic's or the virial
    // equation's pair kind, see cubic()).
    virtual bool readsPairParameters() const { return false; }
    // The model forms the pure co-volumes (B_PR0) of the volume limit of a pure liquid.
    virtual bool formsCoVolumes() const { return false; }

    // Critical constants per component and pair from KOEF, for components 1..N (KRITIJ). The
    // tables are cleared first.
    void criticalConstants(int N, const MiRegel& Mi_Regel, const KOEF& koef, CritTables& crit, int& status,
                           const CompMask& leftOut) const;

    // Pair parameters at T from the constants (ZUSTPAR); the virial equation also writes the
    // pure co-volumes. EOS_MIX is cleared first.
    void parameters(const MiRegel& Mi_Regel, int N, CritTables& crit, double T, int& status, EOS_MIX& eos,
                    const WW_PARAM& ww, B_PR0& bpr0) const;

    // Fugacity coefficients of the mixture with their T and p derivatives, partial and mixture
    // molar volumes (FUGKI, which forms the ideal-gas values first).
    void mixture(const GasRules& rules, const GasPoint& at, double& p, MixFugacities& f, int& status,
                 const EOS_MIX& eos, EOS_WORK& work, const PureRoutines& routines) const;

    // Pure-component fugacity coefficients at the pressures p(i) (FUGKOI).
    void pure(int N, double T, const CompArray& p, PureFugacities& f, int& status, const EOS_MIX& eos,
              const PureRoutines& routines) const;

    // Derivatives along the reaction extents of a vapour of amount Ntot, weights w (DFUZUKSI).
    void extentDerivatives(const GasPoint& at, double p, const ReactionSums& reactions, double Ntot,
                           const CompArray& w, double& V, ExtentDerivatives& d, int& status,
                           const EOS_MIX& eos) const;

protected:
    explicit VapourModel(bool ideal = false) : ideal_(ideal) {}

    virtual void formConstants(int /*N*/, const MiRegel& /*Mi_Regel*/, const KOEF& /*koef*/, CritTables& /*crit*/,
                               int& /*status*/, const CompMask& /*leftOut*/) const {}
    virtual void formParameters(const MiRegel& /*Mi_Regel*/, int /*N*/, CritTables& /*crit*/, double /*T*/,
                                int& /*status*/, EOS_MIX& /*eos*/, const WW_PARAM& /*ww*/, B_PR0& /*bpr0*/) const {}
    virtual void mixtureValues(const GasRules& /*rules*/, const GasPoint& /*at*/, double& /*p*/, MixFugacities& /*f*/,
                               int& /*status*/, const EOS_MIX& /*eos*/, EOS_WORK& /*work*/,
                               const PureRoutines& /*routines*/) const {}
    virtual void pureValues(int /*N*/, double /*T*/, const CompArray& /*p*/, PureFugacities& /*f*/, int& /*status*/,
                            const EOS_MIX& /*eos*/, const PureRoutines& /*routines*/) const {}
    virtual void compositionDerivatives(const GasPoint& at, double p, const ReactionSums& reactions, double Ntot,
                                        const CompArray& w, double& V, ExtentDerivatives& d, int& status,
                                        const EOS_MIX& eos) const;

private:
    bool ideal_;
};

// The vapour model of a code; the ideal gas for a code the programs do not compute.
const VapourModel& vapourModel(int IGAS);
const VapourModel& vapourModel(models::Vapour code);

// The line that names a model which gives no value of its own for component i (name as stored,
// blanks around it dropped; i 0: for none in particular), e.g. "Stoff 2 (Methan): Peng-Robinson
// gibt ln phi > 50, kein Realgaswert".
std::string modelFallbackText(int i, std::string_view name, std::string_view model, std::string_view what);

} // namespace vestral::thermo
