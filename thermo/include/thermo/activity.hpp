#pragma once

// Liquid-phase activity models: Wilson with Porter term and NRTL pair quantities at temperature
// (AKT_PAR), activity coefficients of every liquid model, their derivatives along the reaction
// extents and in temperature.

#include <array>
#include <string>

#include "common/model_codes.hpp"
#include "common/thresholds.hpp"
#include "thermo/eos_crit.hpp"
#include "thermo/kij.hpp"
#include "thermo/koef.hpp"

namespace vestral::thermo {

// Liquid-model codes.
inline constexpr int kIglIdeal = models::number(models::Activity::Ideal);
inline constexpr int kIglWilson = models::number(models::Activity::Wilson);
inline constexpr int kIglNrtl = models::number(models::Activity::Nrtl);
inline constexpr int kIglUnifac = models::number(models::Activity::Unifac);
inline constexpr int kIglModUnifac = models::number(models::Activity::ModifiedUnifac);
inline constexpr int kIglNrtlQuad = models::number(models::Activity::NrtlQuadratic);

// Unit codes of the activity-model parameters (WW_PARAM::I_WW_EINH).
inline constexpr int kUnitJPerMol = models::number(models::ParameterUnit::JoulePerMol);
inline constexpr int kUnitCalPerMol = models::number(models::ParameterUnit::CaloriePerMol);
inline constexpr int kUnitDimensionless = models::number(models::ParameterUnit::Dimensionless);
inline constexpr int kUnitKelvin = models::number(models::ParameterUnit::Kelvin);

inline constexpr double kLnGammaLimit = 50.0; // ln gamma at or above: failure
inline constexpr double kGammaFloor = 1e-20;  // gamma below: replaced by 1
inline constexpr double kWilsonMinVolume = kZero;

// Pair quantities at the temperature of the last AKTPAR call, components i, j at (i, j).
// NRTL: ALPHA alpha(i,j), TAU tau(i,j), G exp(-alpha tau). Wilson: ALPHA the Porter constant
// A(i,j), TAU Lambda(i,j), G unused (0).
struct AKT_PAR {
    CompMatrix ALPHA{}, TAU{}, G{};
};

// Gas constant of the unit code (cal/mol 1.98584, K 1.0, every other code 8.31451); the
// dimensionless code 2 divides by nothing (see WILPAR and NRTLPAR).
double activityGasConstant(int I_WW_EINH);

// Clears AKT_PAR for components 1..KOMP_ZAHL and forms the pair quantities of IGL at T.
// IRC (not cleared): 1 when WILPAR fails (no usable Wilson volumes); IGL when NRTLPAR fails.
void AKTPAR(int IGL, int IGAS, const MiRegel& Mi_Regel, int KOMP_ZAHL, double T, int& IRC, const WW_PARAM& ww,
            AKT_PAR& akt);
void WILPAR(int KOMP_ZAHL, double T, int& IRC, const WW_PARAM& ww, AKT_PAR& akt);
void NRTLPAR(int KOMP_ZAHL, double T, int& IRC, const WW_PARAM& ww, AKT_PAR& akt);

// True when WILPAR finds a usable set of volumes (all PAR_R, or else all Q_UNIQU, at least 1e-11).
bool wilsonVolumesUsable(int KOMP_ZAHL, const WW_PARAM& ww);

// Activity coefficients gamma(i) of components 1..KOMP_ZAHL at mole fractions X. IRC is only
// raised, never cleared: 1 for a Wilson failure, IGL for NRTL and the two UNIFAC models (a
// UNIFAC error, more than 10 components, an empty phase). With IRC above 0 every gamma is 1, and
// a coefficient that is not finite always counts as a failure; a gamma below 1e-20 alone becomes 1.
// `MSG` (80 characters) receives the text of a UNIFAC error.
void AKTKI(int IGL, int KOMP_ZAHL, double T, const CompArray& X, CompArray& GAMMA, int& IRC, const AKT_PAR& akt,
           const UNIF_PAR& unif);
void AKTKI(int IGL, int KOMP_ZAHL, double T, const CompArray& X, CompArray& GAMMA, int& IRC, const AKT_PAR& akt,
           const UNIF_PAR& unif, std::string& MSG);

// Wilson with Porter term; IRC 0, or 1 when some ln gamma is not finite or reaches 50 (later
// components then keep their entry values).
void WILPOR(int KOMP_ZAHL, double T, const CompArray& X, CompArray& GAMMA, int& IRC, const AKT_PAR& akt);
// NRTL, with the quadratic term or without; IRC as WILPOR.
void NRTL(bool quadratic, int KOMP_ZAHL, double T, const CompArray& X, CompArray& GAMMA, int& IRC,
          const AKT_PAR& akt);

// DLG(i, j) = d ln gamma(i) / d extent(j) for amounts n(i) = n0(i) + sum_j nu(i,j) extent(j),
// x = n / NT. Wilson without the Porter part, NRTL without the quadratic term; every other model
// gives zeros. IRC 0, or (1 Wilson, IGL NRTL) with zero derivatives when NT is not positive or a
// derivative is not finite (empty phase, Lambda or G not positive).
void DAKTKSI(int IGL, int KOMP_ZAHL, int NRR, const CompMatrix& RNY, double T, const CompArray& X, double NT,
             CompMatrix& DLG, int& IRC, const AKT_PAR& akt);
void DWILKSI(int KOMP_ZAHL, int NRR, const CompMatrix& RNY, double T, const CompArray& X, double NT,
             CompMatrix& DLG, int& IRC, const AKT_PAR& akt);
void DNRTLKSI(int KOMP_ZAHL, int NRR, const CompMatrix& RNY, double T, const CompArray& X, double NT,
              CompMatrix& DLG, int& IRC, const AKT_PAR& akt);

// d ln gamma / dT and d2 ln gamma / dT2 by differences with step h = 1e-4 T (first: central,
// step h; second: step 2h); AKT_PAR holds the parameters of T again on return. IRC (not cleared)
// takes the status of a failing evaluation; the derivatives are then 0.
void ZWABL_AKT(int IGL, int IGAS, const MiRegel& Mi_Regel, int I_PHASE_MOD, int KOMP_ZAHL, double T,
               const CompArray& X, CompArray& DLNGT, CompArray& D2LNGT, int& IRC, const WW_PARAM& ww, AKT_PAR& akt,
               const UNIF_PAR& unif);

} // namespace vestral::thermo
