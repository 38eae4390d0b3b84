// Equation-of-state parameters at temperature: virial (Pitzer-Curl), SRK and PR.

#include <cmath>

#include "common/constants.hpp"
#include "common/thresholds.hpp"
#include "thermo/eos_param.hpp"
#include "thermo/comp_index.hpp"
#include "vapour_kinds.hpp"

namespace vestral::thermo {

namespace {

constexpr double R = vestral::kGasConstant;

// Writes v to both (i, j) and (j, i), so every pair matrix stays symmetric; the loops below visit
// each pair once and rely on this for the mirror half.
void setPair(CompMatrix& arr, int i, int j, double v) { arr(i, j) = arr(j, i) = v; }

// A pair with a component that the model leaves out is not formed.
bool pairLeftOut(const CompMask& out, std::size_t a, std::size_t b) { return out[a] || out[b]; }

// Value, and the sums g1 = sum n c_n x^n, g2 = sum n^2 c_n x^n, of a polynomial in x.
struct PolyTerms {
    // g1 is x·df/dx and g2 is x·d/dx(x·df/dx); VIRPAR turns them into T-derivatives through the
    // chain rule on ln x, so these weighted sums are all it needs.
    double f, g1, g2;
};

PolyTerms pitzerF0(double x)
{
    const double x2 = x * x, x3 = x2 * x;
    // The constant term has n = 0 and drops out of g1 and g2. Example at x = 1: f = 0.1445 − 0.33
    // − 0.1385 − 0.0121 = −0.3361, g1 = −0.33 − 0.277 − 0.0363 = −0.6433, g2 = −0.33 − 0.554 −
    // 0.1089 = −0.9929.
    return {0.1445 - 0.33 * x - 0.1385 * x2 - 0.0121 * x3, -0.33 * x - 2.0 * 0.1385 * x2 - 3.0 * 0.0121 * x3,
            -0.33 * x - 4.0 * 0.1385 * x2 - 9.0 * 0.0121 * x3};
}

PolyTerms pitzerF1(double x)
{
    const double x2 = x * x, x3 = x2 * x, x8 = x3 * x3 * x2;
    // x8 is built as x3·x3·x2; the weights 8 and 64 on the last term are n and n² for n = 8.
    return {0.073 + 0.46 * x - 0.5 * x2 - 0.097 * x3 - 0.0073 * x8,
            0.46 * x - 2.0 * 0.5 * x2 - 3.0 * 0.097 * x3 - 8.0 * 0.0073 * x8,
            0.46 * x - 4.0 * 0.5 * x2 - 9.0 * 0.097 * x3 - 64.0 * 0.0073 * x8};
}

// Co-volume rule of Mi_Regel(b): 0 (linear, the front end's code), 1, 4, 5 arithmetic mean;
// 2, 3 geometric mean; other codes form no cross co-volume.
enum class BRule { Arithmetic, Geometric, None };

// Only the co-volume code is mapped here; CUBICPAR tests the a-rule code Mi_Regel[0] directly.
BRule coVolumeRule(int code)
{
    switch (code) {
    case 0:
    case 1:
    case 4:
    case 5: return BRule::Arithmetic;
    case 2:
    case 3: return BRule::Geometric;
    default: return BRule::None;
    }
}

} // namespace

// Forms cubic parameters at T. The first loop handles each kept component: a(T) = alpha(T)·ac with
// its T-derivative and a/RT, a temperature-independent co-volume b, C1 = delta1·b and C2 =
// delta2·b. The second loop forms the cross pairs by the a-rule in Mi_Regel[0] and the co-volume
// rule in Mi_Regel[1]. status stays kEosParFailed on every early return and becomes 0 only after
// all pairs are done. The second-derivative matrices and C3 are never written, so they keep what
// the caller left; VapourModel::parameters clears them first.
void CUBICPAR(const CubicForm& form, const MiRegel& Mi_Regel, int N, CritTables& crit, double T, int& status,
              EOS_MIX& eos, const WW_PARAM& ww)
{
    const double delta1 = form.delta1, delta2 = form.delta2;
    double (*mOfOmega)(double) = form.m;
    const CompArray& M_OMEGA = crit.M_OMEGA;
    const CompMatrix &TC_IJ = crit.TC_IJ, &PC_IJ = crit.PC_IJ, &OMEGA_IJ = crit.OMEGA_IJ, &BC_IJ = crit.BC_IJ;
    CompMatrix& AC_IJ = crit.AC_IJ;
    status = kEosParFailed;
    // A temperature below kZero forms nothing and leaves eos untouched.
    if (T < kZero) return;
    const double RT = R * T;
    const int ruleA = Mi_Regel[0];
    const int ruleBCode = Mi_Regel[1];
    const BRule ruleB = coVolumeRule(ruleBCode);

    // Missing critical data would divide by zero below: nothing is formed then.
    for (int i = 1; i <= N; ++i) {
        const std::size_t a = ix(i);
        if (eos.leftOut[a]) continue;
        // Returns before any parameter is written, so eos keeps its previous contents and the
        // failure status.
        if (TC_IJ(i, i) < kZero || AC_IJ(i, i) < kZero || BC_IJ(i, i) < kZero) return;
    }

    for (int i = 1; i <= N; ++i) {
        const std::size_t a = ix(i);
        if (eos.leftOut[a]) continue;
        // alpha = (1 + m(1 − sqrt(T/Tc)))²; at T = Tc, sqrtTr = 1, so alpha = 1 and a equals the
        // critical AC_IJ(i, i).
        const double m = M_OMEGA[a], Tc = TC_IJ(i, i);
        const double sqrtTr = std::sqrt(T / Tc);
        const double f = 1.0 + m * (1.0 - sqrtTr);
        const double alpha = f * f;
        // dalpha/dT = −m·f/(Tc·sqrtTr), rewritten with f/sqrtTr = (1 + m)/sqrtTr − m. Example m =
        // 0.5 at T = Tc: 0.5·(0.5 − 1.5)/Tc = −0.5/Tc.
        const double dalpha = m * (m - (1.0 + m) / sqrtTr) / Tc;
        const double ai = alpha * AC_IJ(i, i);
        eos.BA(i, i) = ai;
        eos.DBA(i, i) = dalpha * AC_IJ(i, i);
        eos.ART(i, i) = ai / RT;
        // Quotient rule on a/(RT): d(a/RT)/dT = (da/dT)/RT − (a/RT)/T.
        eos.DART(i, i) = eos.DBA(i, i) / RT - eos.ART(i, i) / T;
        const double bi = BC_IJ(i, i);
        eos.BCO(i, i) = bi;
        // The co-volume has no temperature dependence here, so DBCO, DC1 and DC2 are zero and the
        // cross co-volume derivatives below come only from l.
        eos.DBCO(i, i) = 0.0;
        eos.C1(i, i) = delta1 * bi;
        eos.DC1(i, i) = 0.0;
        eos.C2(i, i) = delta2 * bi;
        eos.DC2(i, i) = 0.0;
    }

    // The pairs read the diagonal values of the loop above, so that loop must finish first; each
    // unordered pair is visited once and setPair fills both halves.
    for (int i = 1; i < N; ++i) {
        for (int j = i + 1; j <= N; ++j) {
            const std::size_t a = ix(i), b = ix(j);
            if (pairLeftOut(eos.leftOut, a, b)) continue;
            // Without temperature-dependent interaction (a-rule not 3 or 5, b-code not 3 or 5), k
            // and l stay zero with zero derivatives, so rules 2 and 4 use the plain mean and the
            // plain combined critical data.
            double k = 0.0, dk = 0.0, d2k = 0.0, l = 0.0, dl = 0.0;
            if (ruleA == 3 || ruleA == 5) kijAtT(ww, i, j, T, k, dk, d2k);
            if (ruleBCode == 3 || ruleBCode == 5) lijAtT(ww, i, j, T, l, dl);
            const double ai = eos.BA(i, i), aj = eos.BA(j, j);
            const double dai = eos.DBA(i, i), daj = eos.DBA(j, j);
            bool formed = true;
            double aij = 0.0, daij = 0.0;
            if (ruleA == 2 || ruleA == 3) {
                // a_ij = sqrt(ai·aj)(1 − k); the derivative is the product rule on the square
                // root, and s = 0 (a zero diagonal term) gives a zero derivative instead of a
                // division by zero.
                const double s = std::sqrt(ai * aj);
                aij = s * (1.0 - k);
                daij = s > 0.0 ? (1.0 - k) * (dai * aj + ai * daj) / (2.0 * s) - s * dk : 0.0;
            } else if (ruleA == 4 || ruleA == 5) {
                const double oneMinusK = 1.0 - k;
                // A (1 − k) near zero would make the reduced critical temperature below vanish,
                // and a cross Pc below kZero would divide by zero: every matrix is cleared and
                // status stays failed.
                if (std::fabs(oneMinusK) < kZero || PC_IJ(i, j) < kZero) {
                    clearEosMix(eos, N);
                    return;
                }
                // The cross critical a, (R·Tc_ij)²/Pc_ij, is scaled by (1 − k) and stored back
                // into crit.AC_IJ, so this call changes CritTables.
                const double ac = (R * TC_IJ(i, j)) * (R * TC_IJ(i, j)) / PC_IJ(i, j);
                AC_IJ(i, j) = ac * oneMinusK;
                const double mij = mOfOmega(OMEGA_IJ(i, j));
                // The interaction enters through a reduced critical temperature (1 − k)·Tc_ij, so
                // alpha depends on T also through k(T).
                const double tcPrime = oneMinusK * TC_IJ(i, j);
                const double sqrtTr = std::sqrt(T / tcPrime);
                const double f = 1.0 + mij * (1.0 - sqrtTr);
                const double alpha = f * f;
                // d(alpha)/dT with the signed factor f (= sqrt(alpha) while f > 0).
                const double dalpha = -(1.0 / T + dk / oneMinusK) * f * mij * sqrtTr;
                aij = alpha * AC_IJ(i, j);
                // Product rule on alpha·ac·(1 − k): −ac·dk·alpha comes from the factor (1 − k),
                // dalpha·AC_IJ from alpha.
                daij = -ac * dk * alpha + dalpha * AC_IJ(i, j);
            } else {
                // Any other a-rule leaves the cross a entries as they were; the co-volume pair is
                // still formed.
                formed = false;
            }
            if (formed) {
                setPair(eos.BA, i, j, aij);
                setPair(eos.DBA, i, j, daij);
                setPair(eos.ART, i, j, aij / RT);
                setPair(eos.DART, i, j, daij / RT - aij / (RT * T));
            }
            // Codes outside 0–5 leave the cross co-volume and its C1, C2 entries unset.
            if (ruleB == BRule::None) continue;
            const double bi = eos.BCO(i, i), bj = eos.BCO(j, j);
            // The diagonal co-volume derivatives are zero (set above), so dbij comes from dl
            // alone.
            const double dbi = 0.0, dbj = 0.0;
            double bij, dbij;
            if (ruleB == BRule::Arithmetic) {
                // Example bi = 0.03, bj = 0.05, l = 0.1: bij = 0.5·0.08·0.9 = 0.036.
                bij = 0.5 * (bi + bj) * (1.0 - l);
                dbij = 0.5 * ((dbi + dbj) * (1.0 - l) - (bi + bj) * dl);
            } else {
                // Example bi = 0.04, bj = 0.09, l = 0: s = 0.06 = bij.
                const double s = std::sqrt(bi * bj);
                bij = s * (1.0 - l);
                dbij = (1.0 - l) * (dbi * bj + bi * dbj) / (2.0 * s) - s * dl;
            }
            setPair(eos.BCO, i, j, bij);
            setPair(eos.DBCO, i, j, dbij);
            setPair(eos.C1, i, j, delta1 * bij);
            setPair(eos.DC1, i, j, delta1 * dbij);
            setPair(eos.C2, i, j, delta2 * bij);
            setPair(eos.DC2, i, j, delta2 * dbij);
        }
    }
    status = 0;
}

void clearEosMix(EOS_MIX& eos, int N)
{
    // Zeroes every parameter matrix over the 1..N block in both indices; entries beyond N and
    // eos.leftOut are not touched.
    CompMatrix* arrays[] = {&eos.BA,  &eos.DBA,  &eos.D2BA,  &eos.ART, &eos.DART, &eos.D2ART,
                           &eos.BCO, &eos.DBCO, &eos.D2BCO, &eos.C1,  &eos.DC1,  &eos.D2C1,
                           &eos.C2,  &eos.DC2,  &eos.D2C2,  &eos.C3,  &eos.DC3,  &eos.D2C3};
    for (CompMatrix* arr : arrays)
        for (int i = 1; i <= N; ++i)
            for (int j = 1; j <= N; ++j) (*arr)(i, j) = 0.0;
}

void ZUSTPAR(int IGAS, const MiRegel& Mi_Regel, int KOMP_ZAHL, CritTables& crit, double T, int& status,
             EOS_MIX& eos, const WW_PARAM& ww, B_PR0& bpr0)
{
    // Dispatches on IGAS: vapourModel picks the model object, whose parameters() clears eos and
    // forms that model's parameters.
    vapourModel(IGAS).parameters(Mi_Regel, KOMP_ZAHL, crit, T, status, eos, ww, bpr0);
}

void VapourModel::parameters(const MiRegel& Mi_Regel, int N, CritTables& crit, double T, int& status, EOS_MIX& eos,
                             const WW_PARAM& ww, B_PR0& bpr0) const
{
    // Clearing first means a model that writes only some matrices leaves the rest at zero; the
    // virial form writes only BA, DBA and D2BA.
    clearEosMix(eos, N);
    // An ideal model keeps all parameters at zero; status is not assigned on this path.
    if (ideal()) return;
    // A component without critical temperature: nothing can be formed (unless the model leaves
    // that component out).
    for (int i = 1; i <= N; ++i) {
        // Every kept pair, diagonal included, needs a critical temperature. The check runs before
        // formParameters, so a failure leaves only the cleared matrices.
        for (int j = i; j <= N; ++j) {
            if (pairLeftOut(eos.leftOut, ix(i), ix(j))) continue;
            if (crit.TC_IJ(i, j) < kZero) {
                status = kEosParFailed;
                return;
            }
        }
    }
    formParameters(Mi_Regel, N, crit, T, status, eos, ww, bpr0);
}

void VirialModel::formParameters(const MiRegel&, int N, CritTables& crit, double T, int& status, EOS_MIX& eos,
                                 const WW_PARAM& ww, B_PR0& bpr0) const
{
    // The virial form does not use Mi_Regel.
    VIRPAR(form_, N, crit, T, status, eos, ww, bpr0);
}

void GeneralCubicModel::formParameters(const MiRegel& Mi_Regel, int N, CritTables& crit, double T, int& status,
                                       EOS_MIX& eos, const WW_PARAM& ww, B_PR0&) const
{
    // The cubic form does not fill the B_PR0 table.
    CUBICPAR(form_.form, Mi_Regel, N, crit, T, status, eos, ww);
}

void VIRPAR(const VirialForm& form, int KOMP_ZAHL, const CritTables& crit, double T, int& status, EOS_MIX& eos,
            const WW_PARAM& ww, B_PR0& bpr0)
{
    // Forms second virial coefficients B(T), with first and second T-derivatives, for every kept
    // pair i ≤ j into BA, DBA and D2BA. It can replace the cross values by the mean of the pure
    // ones, and it fills bpr0.b; status becomes 0 only at the end.
    const CompMatrix &TC_IJ = crit.TC_IJ, &PC_IJ = crit.PC_IJ, &OMEGA_IJ = crit.OMEGA_IJ;
    const int N = KOMP_ZAHL;
    status = kEosParFailed;
    if (T < kZero) return;
    const CompMask& out = eos.leftOut;
    // All pair critical data are checked before anything is written; a Tc or Pc below kZero
    // returns with status failed.
    for (int i = 1; i <= N; ++i)
        for (int j = i; j <= N; ++j)
            if (!pairLeftOut(out, ix(i), ix(j)) && (TC_IJ(i, j) < kZero || PC_IJ(i, j) < kZero))
                return;

    for (int i = 1; i <= N; ++i) {
        for (int j = i; j <= N; ++j) {
            const std::size_t a = ix(i), b = ix(j);
            if (pairLeftOut(out, a, b)) continue;
            double k = 0.0, dk = 0.0, d2k = 0.0;
            // k(T) enters only off-diagonal pairs and only when the form asks for it; diagonal
            // pairs keep k = 0.
            if (form.kij && j > i) kijAtT(ww, i, j, T, k, dk, d2k);
            const double oneMinusK = 1.0 - k;
            if (std::fabs(oneMinusK) < kZero) {
                // A vanishing (1 − k) clears all matrices and returns with status failed.
                clearEosMix(eos, N);
                return;
            }
            const double tcPrime = oneMinusK * TC_IJ(i, j);
            const double x = tcPrime / T;
            const double P = R / (oneMinusK * PC_IJ(i, j));
            const double w = OMEGA_IJ(i, j);
            const PolyTerms f0 = pitzerF0(x), f1 = pitzerF1(x);
            // u = −d(ln x)/dT, so df/dT = −u·g1; c2 = −du/dT, so d²f/dT² = u²·g2 + c2·g1, as used
            // in d2B.
            const double u = 1.0 / T + dk / oneMinusK;
            const double c2 = 1.0 / (T * T) - d2k / oneMinusK - (dk / oneMinusK) * (dk / oneMinusK);
            // pre = tcPrime·P = R·Tc_ij/Pc_ij because the (1 − k) factors cancel, so k acts only
            // through x = (1 − k)·Tc_ij/T.
            const double pre = tcPrime * P;
            const double B = pre * (f0.f + w * f1.f);
            const double dB = pre * (-u * f0.g1 + w * (-u * f1.g1));
            const double d2B = pre * (u * u * f0.g2 + c2 * f0.g1 + w * (u * u * f1.g2 + c2 * f1.g1));
            setPair(eos.BA, i, j, B);
            setPair(eos.DBA, i, j, dB);
            setPair(eos.D2BA, i, j, d2B);
        }
    }
    // The Lewis mean runs after the first loop, so both diagonal values exist; it overwrites the
    // cross values just formed.
    if (form.lewisMean) {
        for (int i = 1; i < N; ++i) {
            for (int j = i + 1; j <= N; ++j) {
                const std::size_t a = ix(i), b = ix(j);
                if (pairLeftOut(out, a, b)) continue;
                setPair(eos.BA, i, j, 0.5 * (eos.BA(i, i) + eos.BA(j, j)));
                setPair(eos.DBA, i, j, 0.5 * (eos.DBA(i, i) + eos.DBA(j, j)));
                setPair(eos.D2BA, i, j, 0.5 * (eos.D2BA(i, i) + eos.D2BA(j, j)));
            }
        }
    }
    // b(i) = 0.07779607·R·Tc/Pc from the diagonal critical data, and zero where out(i) is set; it
    // is filled only after all checks have passed.
    for (int i = 1; i <= N; ++i)
        bpr0.b(i) = out(i) ? 0.0 : 0.07779607 * R * TC_IJ(i, i) / PC_IJ(i, i);
    status = 0;
}

} // namespace vestral::thermo
