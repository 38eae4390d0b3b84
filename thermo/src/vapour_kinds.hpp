/*
 * Declares the three concrete vapour models behind the common VapourModel interface. The ideal gas
 * has no further state. The virial model and the general cubic each hold a copy of a form value,
 * and one class serves several model codes this way: code() reads the code from that form, and
 * other answers also follow from it, such as whether pair parameters are read. The constructors
 * take the form by const reference and copy it into a member, so an instance keeps no tie to the
 * object it was built from.
 */
#pragma once

// The vapour-phase models' types. Each member is defined beside the routines it runs
// (constants in eos_crit.cpp, parameters in eos_param.cpp, mixture in eos_mix.cpp, pure
// components in eos_pure.cpp, extent derivatives in eos_deriv.cpp); vapour_models.cpp makes them.

#include "thermo/mixture_models.hpp"

namespace vestral::thermo {

class IdealGasModel final : public VapourModel {
public:
    IdealGasModel() : VapourModel(true) {}
    models::Vapour code() const override { return models::Vapour::IdealGas; }
};

class VirialModel final : public VapourModel {
public:
    explicit VirialModel(const VirialForm& form) : form_(form) {}
    // The code is the form's, not fixed by the class, so one VirialModel type yields a distinct
    // model per VirialForm.
    models::Vapour code() const override { return form_.code; }
    bool hasExtentDerivatives() const override { return true; }
    // Pair parameters are read only for a form whose kij flag is set; the other virial forms skip
    // them.
    bool readsPairParameters() const override { return form_.kij; }
    // Unlike the cubic model, the virial model answers true here and in hasExtentDerivatives for
    // every form.
    bool formsCoVolumes() const override { return true; }

protected:
    void formConstants(int N, const MiRegel& Mi_Regel, const KOEF& koef, CritTables& crit, int& status,
                       const CompMask& leftOut) const override;
    void formParameters(const MiRegel& Mi_Regel, int N, CritTables& crit, double T, int& status, EOS_MIX& eos,
                        const WW_PARAM& ww, B_PR0& bpr0) const override;
    void mixtureValues(const GasRules& rules, const GasPoint& at, double& p, MixFugacities& f, int& status,
                       const EOS_MIX& eos, EOS_WORK& work, const PureRoutines& routines) const override;
    void pureValues(int N, double T, const CompArray& p, PureFugacities& f, int& status, const EOS_MIX& eos,
                    const PureRoutines& routines) const override;
    void compositionDerivatives(const GasPoint& at, double p, const ReactionSums& reactions, double Ntot,
                                const CompArray& w, double& V, ExtentDerivatives& d, int& status,
                                const EOS_MIX& eos) const override;

private:
    VirialForm form_;
};

// The general cubic in one of its forms; `own` is the form's pure-component routine, `slot` the
// place in the routine table that can replace it.
struct CubicModelForm {
    models::Vapour code;
    CubicForm form;
    FugPureFn own = nullptr;
    FugPureFn PureRoutines::*slot = nullptr;
};

class GeneralCubicModel final : public VapourModel {
public:
    explicit GeneralCubicModel(const CubicModelForm& form) : form_(form) {}
    models::Vapour code() const override { return form_.code; }
    // Points into this object's own copy of the form, so the pointer stays valid exactly as long
    // as the model does.
    const CubicForm* cubicForm() const override { return &form_.form; }
    // Every cubic form reads pair parameters, in contrast to the virial model, where the form
    // decides.
    bool readsPairParameters() const override { return true; }

protected:
    void formConstants(int N, const MiRegel& Mi_Regel, const KOEF& koef, CritTables& crit, int& status,
                       const CompMask& leftOut) const override;
    void formParameters(const MiRegel& Mi_Regel, int N, CritTables& crit, double T, int& status, EOS_MIX& eos,
                        const WW_PARAM& ww, B_PR0& bpr0) const override;
    void mixtureValues(const GasRules& rules, const GasPoint& at, double& p, MixFugacities& f, int& status,
                       const EOS_MIX& eos, EOS_WORK& work, const PureRoutines& routines) const override;
    void pureValues(int N, double T, const CompArray& p, PureFugacities& f, int& status, const EOS_MIX& eos,
                    const PureRoutines& routines) const override;
    void compositionDerivatives(const GasPoint& at, double p, const ReactionSums& reactions, double Ntot,
                                const CompArray& w, double& V, ExtentDerivatives& d, int& status,
                                const EOS_MIX& eos) const override;

private:
    // The stored number of this instance's code, taken from the form rather than the class.
    int number() const { return models::number(form_.code); }
    CubicModelForm form_;
};

} // namespace vestral::thermo
