#pragma once

// Critical constants of the vapour-phase models and their combining rules (KRITIJ).

#include <array>
#include <cmath>

#include "common/model_codes.hpp"
#include "common/thresholds.hpp"
#include "thermo/koef.hpp"

namespace vestral::thermo {

// Mixing-rule codes (a) to (d) at [0] to [3].
using MiRegel = std::array<int, 4>;

// Vapour-model codes.
inline constexpr int kIgasIdeal = models::number(models::Vapour::IdealGas);
inline constexpr int kIgasVirialLewis = models::number(models::Vapour::Virial);
inline constexpr int kIgasVirial = models::number(models::Vapour::VirialCross);
inline constexpr int kIgasVirialKij = models::number(models::Vapour::VirialCrossKij);
inline constexpr int kIgasSrk = models::number(models::Vapour::SoaveRedlichKwong);
inline constexpr int kIgasPr = models::number(models::Vapour::PengRobinson);

inline constexpr double kCritTiny = kZero; // critical data below this count as not given

// Constants of the two cubic equations, from their closed forms.
inline double srkOmegaB() { return (std::cbrt(2.0) - 1.0) / 3.0; }
inline double srkOmegaA() { return 1.0 / (9.0 * (std::cbrt(2.0) - 1.0)); }
inline double prOmegaB()
{
    const double c = std::cbrt(13.0 + std::pow(2.0, 4.5));
    return (3.0 * c - 1.0 - 21.0 / c) / 32.0;
}
inline double prOmegaA()
{
    const double b = prOmegaB();
    return (1.0 + 4.0 * b + 10.0 * b * b) / 3.0;
}
inline constexpr double kZcVirial = 1.0 / 3.0;
inline constexpr double kZcSrk = 1.0 / 3.0;
inline constexpr double kZcPr = 0.30740130869870586;

// Slope m(omega) of the temperature function.
inline double srkM(double w) { return 0.48 + 1.574 * w - 0.176 * w * w; }
inline double prM(double w) { return 0.37464 + 1.54226 * w - 0.26992 * w * w; }

// One form of the general cubic p = RT/(V - b) - a/((V + c)(V + d)): a_c = omegaA R^2 Tc^2/pc,
// b = omegaB R Tc/pc, c = delta1 b, d = delta2 b, critical compressibility zc, and the slope m(omega)
// of the temperature function alpha = (1 + m (1 - sqrt(T/Tc)))^2.
struct CubicForm {
    double omegaA = 0.0, omegaB = 0.0, zc = 0.0;
    double delta1 = 0.0, delta2 = 0.0;
    double (*m)(double omega) = nullptr;
};

inline CubicForm srkForm() { return {srkOmegaA(), srkOmegaB(), kZcSrk, 0.0, 1.0, &srkM}; }
inline CubicForm prForm() { return {prOmegaA(), prOmegaB(), kZcPr, 1.0 - std::sqrt(2.0), 1.0 + std::sqrt(2.0), &prM}; }

// Status 1: a component lacks its critical temperature or pressure (the model's constants of that
// component and its pairs stay 0).
inline constexpr int kCritMissing = 1;

// Critical constants of the model per component and per pair, handed unchanged to ZUSTPAR.
struct CritTables {
    CompMatrix TC_IJ{}, PC_IJ{}, OMEGA_IJ{};
    CompArray M_KRIT{}, M_OMEGA{}, VC_KRIT{}, ZC_KRIT{};
    CompMatrix AC_IJ{}, BC_IJ{};
};

// Per component (component i at (i)): true where the vapour-phase model leaves it out.
using CompMask = CompVector<bool>;

// Pure condensed components (I_Cp 3, 4) without critical temperature or pressure. They are never
// in the vapour (mole fraction 0 there), so the vapour-phase models leave them out: their
// constants and parameters stay 0 and their missing data are no failure.
CompMask condensedWithoutCritData(int KOMP_ZAHL, const CompIntArray& I_Cp, const KOEF& koef);

// Fills the constants of the vapour model of IGAS (1..3 virial, 4 SRK, 5 PR) for components 1..KOMP_ZAHL
// from KOEF slots 1..5. The cubic models fill the diagonal and the upper triangle i < j.
// Components marked in `leftOut` get the same constants, but their missing data set no status.
void KRITIJ(int KOMP_ZAHL, int IGAS, const MiRegel& Mi_Regel, const KOEF& koef, CritTables& crit, int& status,
            const CompMask& leftOut = CompMask{});

// The models' parts of KRITIJ (the virial one leaves AC_IJ and BC_IJ alone).
void KRITVIR(int KOMP_ZAHL, const KOEF& koef, CritTables& crit, int& status, const CompMask& leftOut = CompMask{});
void KRITCUBIC(const CubicForm& form, int KOMP_ZAHL, const KOEF& koef, CritTables& crit, int& status,
               const CompMask& leftOut = CompMask{});

} // namespace vestral::thermo
