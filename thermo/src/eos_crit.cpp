// Critical constants and combining rules of the vapour-phase models.

#include <cmath>

#include "common/constants.hpp"
#include "thermo/eos_crit.hpp"
#include "thermo/comp_index.hpp"
#include "vapour_kinds.hpp"

namespace vestral::thermo {

namespace {

constexpr double R = vestral::kGasConstant;

// Pure-component data read from the bank: molar mass, critical temperature, pressure, density and
// the OMEGA coefficient.
struct CritData {
    double M, Tc, pc, rhoc, w;
};

CritData critData(const KOEF& koef, int i)
{
    return {koef(KOEF::M, i), koef(KOEF::TC, i), koef(KOEF::PC, i), koef(KOEF::RHOC, i), koef(KOEF::OMEGA, i)};
}

// A value counts as given only at or above kCritTiny, so zero or negative stored values mean
// missing.
bool given(double v) { return v >= kCritTiny; }

// Critical volume: M/rho_c when the density is given, else Zc R Tc/pc (0 when that is not defined).
double criticalVolume(const CritData& d, double zc)
{
    if (given(d.rhoc)) return d.M / d.rhoc;
    if (given(d.Tc) && given(d.pc)) return zc * R * d.Tc / d.pc;
    return 0.0;
}

// Fills the tables for a cubic form. Diagonal entries come from the bank, with a and b scaled by
// omegaA and omegaB. Pair Tc, pc and omega come from combining rules, and only the upper triangle
// i < j is written.
void cubicModel(int N, const KOEF& koef, double omegaA, double omegaB, double zc, double (*mOfOmega)(double),
                CritTables& crit, int& status, const CompMask& leftOut)
{
    CompMatrix &TC_IJ = crit.TC_IJ, &PC_IJ = crit.PC_IJ, &OMEGA_IJ = crit.OMEGA_IJ;
    CompArray &M_KRIT = crit.M_KRIT, &M_OMEGA = crit.M_OMEGA, &VC_KRIT = crit.VC_KRIT, &ZC_KRIT = crit.ZC_KRIT;
    CompMatrix &AC_IJ = crit.AC_IJ, &BC_IJ = crit.BC_IJ;
    status = 0;
    for (int i = 1; i <= N; ++i) {
        const CritData d = critData(koef, i);
        const std::size_t a = ix(i);
        M_KRIT[a] = d.M;
        TC_IJ(i, i) = d.Tc;
        PC_IJ(i, i) = d.pc;
        OMEGA_IJ(i, i) = d.w;
        VC_KRIT[a] = criticalVolume(d, zc);
        AC_IJ(i, i) = 0.0;
        BC_IJ(i, i) = 0.0;
        // Without a critical pressure, a and b stay 0 instead of being divided by zero.
        if (given(d.pc)) {
            AC_IJ(i, i) = omegaA * R * R * d.Tc * d.Tc / d.pc;
            BC_IJ(i, i) = omegaB * R * d.Tc / d.pc;
        }
        M_OMEGA[a] = mOfOmega(d.w);
        ZC_KRIT[a] = zc;
        // Missing Tc or pc sets kCritMissing unless the component is in leftOut, and the loop goes
        // on so that all tables are still filled.
        if ((!given(d.Tc) || !given(d.pc)) && !leftOut[a]) status = kCritMissing;
    }
    for (int i = 1; i < N; ++i) {
        for (int j = i + 1; j <= N; ++j) {
            const std::size_t a = ix(i), b = ix(j);
            OMEGA_IJ(i, j) = 0.5 * (OMEGA_IJ(i, i) + OMEGA_IJ(j, j));
            const double zcij = 0.291 + 0.08 * OMEGA_IJ(i, j);
            // fmax keeps the square root from receiving a negative product.
            TC_IJ(i, j) = std::sqrt(std::fmax(TC_IJ(i, i) * TC_IJ(j, j), 0.0));
            const double s = std::cbrt(VC_KRIT[a]) + std::cbrt(VC_KRIT[b]);
            const double denom = omegaA * s * s * s;
            // A non-positive denominator, for example when both critical volumes are 0, gives a
            // pair pc of 0.
            PC_IJ(i, j) = denom > 0.0 ? 8.0 * R * TC_IJ(i, j) * zcij / denom : 0.0;
        }
    }
}

} // namespace

// Marks components whose Cp form index is 3 or above and that lack a given Tc or pc.
CompMask condensedWithoutCritData(int KOMP_ZAHL, const CompIntArray& I_Cp, const KOEF& koef)
{
    CompMask m{};
    for (int i = 1; i <= KOMP_ZAHL && i <= kMaxComp; ++i)
        m(i) = I_Cp(i) >= 3 && (!given(koef(KOEF::TC, i)) || !given(koef(KOEF::PC, i)));
    return m;
}

// Dispatches on IGAS to the vapour model, which clears the tables and then forms its own
// constants.
void KRITIJ(int KOMP_ZAHL, int IGAS, const MiRegel& Mi_Regel, const KOEF& koef, CritTables& crit, int& status,
            const CompMask& leftOut)
{
    vapourModel(IGAS).criticalConstants(KOMP_ZAHL, Mi_Regel, koef, crit, status, leftOut);
}

void VapourModel::criticalConstants(int N, const MiRegel& Mi_Regel, const KOEF& koef, CritTables& crit, int& status,
                                    const CompMask& leftOut) const
{
    CompMatrix &TC_IJ = crit.TC_IJ, &PC_IJ = crit.PC_IJ, &OMEGA_IJ = crit.OMEGA_IJ;
    CompArray &M_KRIT = crit.M_KRIT, &M_OMEGA = crit.M_OMEGA, &VC_KRIT = crit.VC_KRIT, &ZC_KRIT = crit.ZC_KRIT;
    // Clears the per-component arrays and both triangles of the pair tables for the first N
    // components, so a model that writes only the upper triangle leaves zeros below it.
    for (int i = 1; i <= N; ++i) {
        const std::size_t a = ix(i);
        M_KRIT[a] = M_OMEGA[a] = VC_KRIT[a] = ZC_KRIT[a] = 0.0;
        for (int j = i; j <= N; ++j) {
            TC_IJ(i, j) = TC_IJ(j, i) = 0.0;
            PC_IJ(i, j) = PC_IJ(j, i) = 0.0;
            OMEGA_IJ(i, j) = OMEGA_IJ(j, i) = 0.0;
        }
    }
    formConstants(N, Mi_Regel, koef, crit, status, leftOut);
}

void VirialModel::formConstants(int N, const MiRegel&, const KOEF& koef, CritTables& crit, int& status,
                                const CompMask& leftOut) const
{
    KRITVIR(N, koef, crit, status, leftOut);
}

void GeneralCubicModel::formConstants(int N, const MiRegel&, const KOEF& koef, CritTables& crit, int& status,
                                      const CompMask& leftOut) const
{
    KRITCUBIC(form_.form, N, koef, crit, status, leftOut);
}

// Virial tables. Pair Tc and pc are written symmetrically; pair Tc is the geometric mean and pair
// omega the mean. Pair pc is built from critical volumes weighted by pc/Tc, and M_OMEGA receives
// the critical density.
void KRITVIR(int KOMP_ZAHL, const KOEF& koef, CritTables& crit, int& status, const CompMask& leftOut)
{
    CompMatrix &TC_IJ = crit.TC_IJ, &PC_IJ = crit.PC_IJ, &OMEGA_IJ = crit.OMEGA_IJ;
    CompArray &M_KRIT = crit.M_KRIT, &M_OMEGA = crit.M_OMEGA, &VC_KRIT = crit.VC_KRIT, &ZC_KRIT = crit.ZC_KRIT;
    const int N = KOMP_ZAHL;
    status = 0;
    // Uses the bank density when given, otherwise M over the derived volume, and 0 when there is
    // no volume.
    auto density = [](const CritData& d, double vc) {
        if (given(d.rhoc)) return d.rhoc;
        return vc > 0.0 ? d.M / vc : 0.0;
    };
    for (int i = 1; i <= N; ++i) {
        const CritData di = critData(koef, i);
        const double vci = criticalVolume(di, kZcVirial);
        const double rhoi = density(di, vci);
        if ((!given(di.Tc) || !given(di.pc)) && !leftOut(i)) status = kCritMissing;
        for (int j = i; j <= N; ++j) {
            const CritData dj = critData(koef, j);
            const double vcj = criticalVolume(dj, kZcVirial);
            const double rhoj = density(dj, vcj);
            const double tcij = std::sqrt(std::fmax(di.Tc * dj.Tc, 0.0));
            TC_IJ(i, j) = TC_IJ(j, i) = tcij;
            double pcij = 0.0;
            const double s = std::cbrt(vci) + std::cbrt(vcj);
            // Worked case for i = j: s = 2 vc^(1/3), so s^3 = 8 vc, and pcij = 4 Tc (2 vc
            // pc/Tc)/(8 vc) = pc, which recovers the pure critical pressure.
            if (given(rhoi) && given(rhoj) && given(tcij) && given(di.Tc) && given(dj.Tc) && s > 0.0)
                pcij = 4.0 * tcij * (vci * di.pc / di.Tc + vcj * dj.pc / dj.Tc) / (s * s * s);
            PC_IJ(i, j) = PC_IJ(j, i) = pcij;
            // Pair omega is 0 whenever the pair Tc is missing.
            const double wij = given(tcij) ? 0.5 * (di.w + dj.w) : 0.0;
            OMEGA_IJ(i, j) = OMEGA_IJ(j, i) = wij;
        }
        const std::size_t a = ix(i);
        M_KRIT[a] = di.M;
        M_OMEGA[a] = rhoi;
        // VC and ZC are recomputed from the density and the diagonal pc, so ZC equals kZcVirial
        // only when the volume was derived from Zc.
        VC_KRIT[a] = given(rhoi) ? di.M / rhoi : 0.0;
        ZC_KRIT[a] = given(TC_IJ(i, i)) ? PC_IJ(i, i) * VC_KRIT[a] / (R * TC_IJ(i, i)) : 0.0;
        if (!given(PC_IJ(i, i)) && !leftOut[a]) status = kCritMissing; // no critical volume (e.g. molar mass missing)
    }
}

void KRITCUBIC(const CubicForm& form, int KOMP_ZAHL, const KOEF& koef, CritTables& crit, int& status,
               const CompMask& leftOut)
{
    cubicModel(KOMP_ZAHL, koef, form.omegaA, form.omegaB, form.zc, form.m, crit, status, leftOut);
}

} // namespace vestral::thermo
