#pragma once

// Equation-of-state parameters at temperature (ZUSTPAR) and their shared area EOS_MIX.

#include "thermo/eos_crit.hpp"
#include "thermo/kij.hpp"
#include "thermo/koef.hpp"

namespace vestral::thermo {

// Pair parameters of the vapour-phase model at the temperature of the last ZUSTPAR call, each with
// its first and second temperature derivative. Symmetric; components i, j at (i, j).
struct EOS_MIX {
    CompMatrix BA{}, DBA{}, D2BA{};       // virial B_ij, or cubic a_ij
    CompMatrix ART{}, DART{}, D2ART{};    // a_ij/(RT)
    CompMatrix BCO{}, DBCO{}, D2BCO{};    // co-volume b_ij
    CompMatrix C1{}, DC1{}, D2C1{};       // first distance term c of a/((V + c)(V + d))
    CompMatrix C2{}, DC2{}, D2C2{};       // second distance term d
    CompMatrix C3{}, DC3{}, D2C3{};       // third distance term e (not set by either cubic model)
    // Components the model leaves out (condensedWithoutCritData), set with the run's models and
    // kept by ZUSTPAR: their rows and columns stay 0, their missing data are no failure.
    CompMask leftOut{};
};

// Status 1 of ZUSTPAR: T below 1e-11 K, missing critical data of a component the model does not
// leave out, or k(ij) = 1 where it divides; EOS_MIX then stays cleared.
inline constexpr int kEosParFailed = 1;

// Evaluates the parameters of the vapour model of IGAS at T from the constants of KRITIJ (the
// cubic equations' cross AC_IJ are formed here) and the interaction parameters `ww`. The virial
// model also writes the pure co-volumes `bpr0`.
void ZUSTPAR(int IGAS, const MiRegel& Mi_Regel, int KOMP_ZAHL, CritTables& crit, double T, int& status,
             EOS_MIX& eos, const WW_PARAM& ww, B_PR0& bpr0);

// How the virial equation forms its cross coefficients.
struct VirialForm {
    models::Vapour code = models::Vapour::Virial;
    bool lewisMean = false; // B(i,j) the mean of B(i,i) and B(j,j)
    bool kij = false;       // cross critical temperature with k(ij)(T)
};

// The virial equation's pair coefficients (Pitzer-Curl) in one of its forms.
void VIRPAR(const VirialForm& form, int KOMP_ZAHL, const CritTables& crit, double T, int& status, EOS_MIX& eos,
            const WW_PARAM& ww, B_PR0& bpr0);

// The general cubic's pair parameters in one of its forms, with the energy rule Mi_Regel(a) and
// the co-volume rule Mi_Regel(b).
void CUBICPAR(const CubicForm& form, const MiRegel& Mi_Regel, int KOMP_ZAHL, CritTables& crit, double T, int& status,
              EOS_MIX& eos, const WW_PARAM& ww);

// Clears the eighteen arrays for components 1..N (not `leftOut`).
void clearEosMix(EOS_MIX& eos, int N);

} // namespace vestral::thermo
