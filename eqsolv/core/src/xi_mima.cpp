#include "eqsolv/core/xi_mima.hpp"

#include "eqsolv/core/diagram.hpp"
#include "eqsolv/core/solver.hpp"
#include "eqsolv/core/sysfun.hpp"
#include "eqsolv/core/thermo_models.hpp"

#include <common/constants.hpp>
#include <common/model_codes.hpp>
#include <common/file_lookup.hpp>
#include <common/run_codes.hpp>
#include <common/thresholds.hpp>
#include <thermo/eos_crit.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace vestral::eqsolv {

namespace {

constexpr double kR = kGasConstant;
constexpr double kRange = 1e-9;

bool condensed(int icp) { return runcodes::ownPurePhase(icp); }

// A held value differs from the value reported for the equilibrium beyond tol.
bool missed(double held, double reported, double tol) {
    return std::fabs(held - reported) > tol * std::fabs(reported);
}

} // namespace

void XI_MIMA(int, int KOMP_ZAHL, const CompMatrix& RNY, const CompArray& RN0, CompArray& XI_MIN, CompIntArray& K_MIN,
             CompArray& XI_MAX, CompIntArray& K_MAX, int& IRC) {
    IRC = 0;
    double lo = -kNoLimit, hi = kNoLimit;
    K_MIN.fill(0);
    K_MAX.fill(0);
    const int N = std::clamp(KOMP_ZAHL, 0, kMaxComp);
    for (int i = 1; i <= N; ++i) {
        const double nu = RNY(i, 1);
        if (!(std::fabs(nu) > 1e-20)) continue;
        const double n = RN0(i) < 1e-20 ? RN0(i) + kFloor : RN0(i);
        const double cand = -n / nu;
        if (std::fabs(cand) <= 1e-20) continue;
        if (cand < -1e-20) {
            if (std::fabs(cand) < std::fabs(lo)) {
                lo = cand;
                K_MIN(1) = i;
            }
        } else if (std::fabs(cand) < std::fabs(hi)) {
            hi = cand;
            K_MAX(1) = i;
        }
    }
    if (std::fabs(lo) < 10.0 * kFloor) lo = 0.0;
    if (std::fabs(hi) < 10.0 * kFloor) hi = 0.0;
    XI_MIN(1) = lo;
    XI_MAX(1) = hi;
}

namespace {

// The two course tables: ksi_z_dz.gra and, with the echo, dz_xi_nc.gra.
struct CourseFiles {
    GraFile ksi, dz;
    bool files = false;
    bool echo = false;
};

bool put(GraFile& f, const std::string& line) {
    if (!f.isOpen()) return true;
    return f.record(line);
}

bool endRecords(CourseFiles& f) { return !f.files || (put(f.ksi, "") && put(f.ksi, "") && put(f.ksi, "Ende File")); }

// Two neighbouring points between which the stoichiometric product crosses 1.
struct Crossing {
    bool found = false;
    double xi1 = 0, pi1 = 0, xi2 = 0, pi2 = 0;
};

// True when the stoichiometric product goes from piPrev to e^lnPi through 1: a change of the sign
// of its logarithm, or a point that reaches 1 within the last places from one that does not.
bool passesOne(double piPrev, double lnPi) {
    if (!(piPrev > kZero)) return false;
    const double lnPrev = std::log(piPrev);
    return lnPrev * lnPi < -kZero || (std::fabs(lnPi) < kZero && std::fabs(lnPrev) >= kZero);
}

// Closes the tables, interpolates the extent of the crossing and keeps the course's status.
int finishCourse(GLGEWBER_STATE& s, CourseFiles& f, const Crossing& cr, int st) {
    f.ksi.close();
    f.dz.close();
    if (st == kCourseComplete && (f.ksi.failed() || f.dz.failed())) st = kCourseFileFailed;
    Totals& tot = s.tot;
    if (cr.found && cr.pi2 != cr.pi1)
        tot.XI_STPROD = cr.xi1 + (tot.STPROD - cr.pi1) * (cr.xi2 - cr.xi1) / (cr.pi2 - cr.pi1);
    s.zfk.ZFK_IRC = st;
    return st;
}

// Cross critical constants of the gas model for a gas run with a real-gas model.
void courseCritical(GLGEWBER_STATE& s, CourseCrit& crit) {
    RunInput& in = s.inp;
    if (in.IVLE == 1 && models::realGas(in.IGAS)) {
        int st = 0;
        thermo::KRITIJ(in.KOMP_ZAHL, in.IGAS, in.Mi_Regel, s.bank.KOEF, crit.crit, st);
    }
}

// Equilibrium extent marked on the course; below the lower limit when the equilibrium missed a
// held entropy or volume.
double markedEquilibriumExtent(GLGEWBER_STATE& s, int held, double xiMin) {
    RunInput& in = s.inp;
    Totals& tot = s.tot;
    ExtentCourse& z = s.zfk;
    const double tolS = in.IVLE == 2 ? 1e-8 : 1e-6;
    const double tolV = 1e-6;
    if (held == 3 && missed(in.SHU_INP, tot.S_REP, tolS)) z.XI_GGW = xiMin - 1.0;
    if (held == 4 && (missed(in.V_INP, tot.V_REP, tolV) || missed(in.SHU_INP, tot.S_REP, tolS)))
        z.XI_GGW = xiMin - 1.0;
    return z.XI_GGW;
}

// Grid of the extent: the given range (or the whole range between the limits), equal steps, and
// extra points at the equilibrium extent and at 0 when they lie inside.
struct CourseGrid {
    double xa = 0, xe = 0, dxi = 0;
    int e = 0, zr = 0, M = 0;
    double x = 0;
    bool doneE = false, doneZ = false;
};

CourseGrid courseGrid(const RunInput& in, double xiMin, double xiMax, double xiEnd) {
    CourseGrid g;
    double xa = in.XI_KURVE_ANF, xe = in.XI_KURVE_END;
    if (xe - xa <= kRange) {
        xa = xiMin;
        xe = xiMax;
    } else {
        if (xa - xiMin <= kRange) xa = xiMin;
        if (xiMax - xe <= kRange) xe = xiMax;
    }
    const int points = std::clamp(in.Zahl_d_Pktt, 1, kMaxCoursePoints);
    g.xa = xa;
    g.xe = xe;
    g.dxi = (xe - xa) / points;
    g.e = (xa < xiEnd && xiEnd < xe) ? 1 : 0;
    g.zr = (xa < 0.0 && 0.0 < xe) ? 1 : 0;
    g.M = points + 1 + g.e + g.zr;
    g.x = xa - g.dxi;
    return g;
}

// Next extent of the grid.
double nextExtent(CourseGrid& g, double xiEnd) {
    g.x += g.dxi;
    double xi = g.x;
    if (g.zr == 1 && !g.doneZ && xi > 0.0) {
        xi = 0.0;
        g.x -= g.dxi;
        g.doneZ = true;
    } else if (g.e == 1 && !g.doneE && xi > xiEnd) {
        xi = xiEnd;
        g.x -= g.dxi;
        g.doneE = true;
    }
    // The last grid point does not overshoot the end; a range that lies wholly beyond the
    // upper limit keeps its start (its amounts turn negative and end the course).
    if (g.xa <= g.xe && xi - g.xe > kZero) xi = g.xe;
    return xi;
}

// Amounts and mole fractions at the extent xi; false when an amount turns negative.
bool pointComposition(const GLGEWBER_STATE& s, double xi, ExtentPoint& pt);

// One summary row: extent, amount, T, p, V, S, T S, G, A, H, U (kJ, kJ/K).
using SummaryRow = std::vector<double>;

// The summary rows of the mixture states with given reaction data: the run state's system values
// are not formed from the given reaction, the course's are, so the rows take the course's values
// at the state's extent, temperature and pressure. False where the state lies off the course.
bool mixtureStateOnCourse(GLGEWBER_STATE& s, const VarContext& c, const CourseCrit& crit, int held, double xi,
                          double n, double T, double p, SummaryRow& row) {
    ExtentPoint pt;
    if (!pointComposition(s, xi, pt)) return false;
    pt.T = T;
    pt.p = p;
    if (held == 2) pt.delta = std::log(p / s.inp.P);
    c.setMixtureTemperature(s, T);
    ExtentFunctions fn;
    pointFunctions(s, c, crit, held, pt, fn);
    row = {xi, n, T, p, fn.V, fn.S, T * fn.S, fn.G, fn.A, fn.H, fn.U};
    return true;
}

// The pure substances of the equilibrium amounts with given reaction data: the given reaction's
// difference for each kmol of extent, in G and A, taken from S.
void pureEndOfGivenReaction(const GLGEWBER_STATE& s, double xi, SummaryRow& row) {
    ExtentPoint pt;
    pt.T = row[2];
    pt.p = row[3];
    const double dg = kR * pt.T * givenConstantShift(s, pt) * xi;
    row[5] -= dg / pt.T;
    row[6] -= dg;
    row[7] += dg;
    row[8] += dg;
}

// Header records of the tables and the four summary rows (start, start of the whole system,
// equilibrium, end). Returns false when a record failed.
bool writeCourseHeader(GLGEWBER_STATE& s, const VarContext& c, const CourseCrit& crit, CourseFiles& f, int M, int e,
                       double xiMin, double xiEnd, double xiMax, int held) {
    RunInput& in = s.inp;
    Totals& tot = s.tot;
    ExtentCourse& z = s.zfk;
    const int N = in.KOMP_ZAHL;
    bool ok = true;
    const int mode = in.TO_DAL2_MODE;
    const std::string course = courseRecord(M, e == 1, in.IVLE, in.IGAS, in.IGL);
    const std::string amounts = startAmountRecord(N, in.RN0);
    const std::string extent = extentRecord(xiMin, xiEnd, xiMax, held);
    if (mode == 0 || mode == 2) {
        for (int k = 0; k < 4; ++k) ok = ok && put(f.ksi, "");
    } else if (mode == 1 || mode == 3) {
        ok = ok && put(f.ksi, course) && put(f.ksi, amounts) && put(f.ksi, extent);
        const std::string title = ksiTitle(held);
        if (!title.empty()) ok = ok && put(f.ksi, title);
        if (f.echo) ok = ok && put(f.dz, course) && put(f.dz, amounts) && put(f.dz, extent) && put(f.dz, dzTitle());
    }
    const double R = kR;
    const auto& TR = tot.T_REP;
    const auto& PR = tot.P_REP;
    auto summary = [&](double xiv, double n, int k, double V, double S, double G, double A, double H, double U) {
        const double T = TR[static_cast<std::size_t>(k)], P = PR[static_cast<std::size_t>(k)];
        return SummaryRow{xiv, n, T, P, V, R * S, R * T * S, R * T * G, R * T * A, R * T * H, R * T * U};
    };
    std::array<SummaryRow, 4> rows = {
        summary(0.0, z.ZFK_N_BEG, 0, tot.V_BEG0, tot.S_BEG0, tot.G_BEG0, tot.A_BEG0, tot.H_BEG0, tot.U_BEG0),
        summary(0.0, z.ZFK_N_BEG, 1, tot.V_GLOB_BEG, tot.S_GLOB_BEG, tot.G_GLOB_BEG, tot.A_GLOB_BEG,
                tot.H_GLOB_BEG, tot.U_GLOB_BEG),
        summary(z.ZFK_XI_GGW, z.ZFK_N_END, 2, s.vle.V_GLOB, tot.S_GLOB, s.vle.G_GLOB, tot.A_GLOB, s.vle.H_GLOB,
                tot.U_GLOB),
        summary(z.ZFK_XI_GGW, z.ZFK_N_END, 3, tot.V_END0, tot.S_END0, tot.G_END0, tot.A_END0, tot.H_END0,
                tot.U_END0)};
    if (in.IDAT == runcodes::reaction_data::kGivenByUser) {
        for (std::size_t k : {1u, 2u}) {
            SummaryRow& row = rows[k];
            mixtureStateOnCourse(s, c, crit, held, row[0], row[1], row[2], row[3], row);
        }
        pureEndOfGivenReaction(s, z.ZFK_XI_GGW, rows[3]);
    }
    for (std::size_t k = 0; k < rows.size(); ++k) ok = ok && put(f.ksi, tableRow(-1 - static_cast<int>(k), rows[k]));
    return ok;
}

bool pointComposition(const GLGEWBER_STATE& s, double xi, ExtentPoint& pt) {
    const RunInput& in = s.inp;
    const int N = in.KOMP_ZAHL;
    pt.xi = xi;
    for (int i = 1; i <= N; ++i) {
        double n = in.RN0(i) + xi * in.RNY(i, 1);
        if (n < -kFloor) return false;
        if (n < kFloor) n = kFloor;
        pt.n(i) = n;
        if (!condensed(in.I_Cp(i))) pt.N += n;
    }
    for (int i = 1; i <= N; ++i) {
        double xv = kFloor;
        if (!condensed(in.I_Cp(i))) {
            xv = pt.n(i) / pt.N;
            if (std::fabs(xv) < kFloor) xv = kFloor;
            if (std::fabs(1.0 - xv) < kFloor) xv = 1.0 - kFloor;
        }
        pt.x(i) = xv;
    }
    return true;
}

// The point's amounts as the phase of the run.
PhaseSplit pointPhase(const RunInput& in, const ExtentPoint& pt) {
    PhaseSplit ph;
    for (int i = 1; i <= in.KOMP_ZAHL; ++i) {
        if (in.IVLE == 1) {
            ph.NV(i) = pt.n(i);
            ph.XV(i) = pt.x(i);
        } else {
            ph.NL(i) = pt.n(i);
            ph.XL(i) = pt.x(i);
        }
    }
    return ph;
}

enum class HeldSearch { Found, Dropped, Stopped };

// Temperature and pressure of the point that keep the held values (volume, entropy, ...); each
// search starts from the last point's result.
HeldSearch holdValuesAtPoint(GLGEWBER_STATE& s, const VarContext& c, int held, const PhaseSplit& ph,
                             ExtentPoint& pt) {
    RunInput& in = s.inp;
    Totals& tot = s.tot;
    pt.T = in.T;
    pt.p = in.P;
    if (held == 2) {
        double p = 0.0;
        if (DRUCKVAR(s, c, 0, in.T, tot.P_BEG, in.V_INP, ph, p) != 0) return HeldSearch::Stopped;
        tot.P_BEG = p;
        pt.p = p;
        pt.delta = std::log(p / in.P);
    } else if (held == 3 || held == 5) {
        double T = 0.0;
        int it = 0;
        if (TEMPVAR(s, c, held, 0, tot.T_BEG, in.P, in.SHU_INP, ph, T, it) != 0) return HeldSearch::Dropped;
        tot.T_BEG = T;
        pt.T = T;
    } else if ((held == 4 || held == 6) && in.IVLE == 1) {
        double T = 0.0, p = 0.0;
        if (TP_VAR(s, c, held, 0, tot.T_BEG, tot.P_BEG, in.V_INP, in.SHU_INP, ph, T, p) != 0)
            return HeldSearch::Dropped;
        tot.T_BEG = T;
        tot.P_BEG = p;
        pt.T = T;
        pt.p = p;
    }
    return HeldSearch::Found;
}

} // namespace

int Z_FU_KSI(GLGEWBER_STATE& s, const VarContext& c, int I_GRA_FILE, const std::filesystem::path& folder) {
    RunInput& in = s.inp;
    const int N = in.KOMP_ZAHL;
    const int held = std::abs(in.ISO_TPVS);

    CourseCrit crit;
    courseCritical(s, crit);
    CompArray lim1, lim2;
    CompIntArray k1, k2;
    int irc = 0;
    XI_MIMA(1, N, in.RNY, in.RN0, lim1, k1, lim2, k2, irc);
    const double xiMin = lim1(1), xiMax = lim2(1);
    const double xiEnd = markedEquilibriumExtent(s, held, xiMin);

    CourseFiles f;
    f.files = I_GRA_FILE != 0;
    f.echo = f.files && in.I_MOD_ECHO == 1;
    Crossing cr;
    if (f.files) {
        if (!f.ksi.open(resolveFileNoCase(folder, "ksi_z_dz.gra"))) return finishCourse(s, f, cr, kCourseFileFailed);
        if (f.echo && !f.dz.open(resolveFileNoCase(folder, "dz_xi_nc.gra")))
            return finishCourse(s, f, cr, kCourseFileFailed);
    }

    CourseGrid g = courseGrid(in, xiMin, xiMax, xiEnd);
    const int M = g.M;
    if (f.files && !writeCourseHeader(s, c, crit, f, M, g.e, xiMin, xiEnd, xiMax, held))
        return finishCourse(s, f, cr, kCourseFileFailed);

    if (held == 1 || held == 2 || in.IVLE == 2) c.setMixtureTemperature(s, in.T);
    double piPrev = 0.0, xiPrev = 0.0, lnPiCur = 0.0, lnPiKeep = 0.0;
    for (int k = 1; k <= M; ++k) {
        if (k == M) lnPiKeep = lnPiCur;
        const double xi = nextExtent(g, xiEnd);
        ExtentPoint pt;
        if (!pointComposition(s, xi, pt)) return finishCourse(s, f, cr, kCourseStopped);
        const PhaseSplit ph = pointPhase(in, pt);
        const HeldSearch found = holdValuesAtPoint(s, c, held, ph, pt);
        if (found == HeldSearch::Stopped) {
            const bool ok = endRecords(f);
            return finishCourse(s, f, cr, ok ? kCourseStopped : kCourseFileFailed);
        }
        if (found == HeldSearch::Dropped) continue;

        ExtentFunctions fn;
        pointFunctions(s, c, crit, held, pt, fn);
        const double pi = std::exp(fn.lnPi);
        if (passesOne(piPrev, fn.lnPi)) cr = Crossing{true, xiPrev, piPrev, xi, pi};
        xiPrev = xi;
        piPrev = pi;
        lnPiCur = fn.lnPi;
        if (f.files) {
            bool ok = true;
            if (f.echo) ok = put(f.dz, tableRow(k, dzRowValues(pt, fn)));
            const double lnPiRow = k == M ? lnPiKeep : fn.lnPi;
            ok = ok && put(f.ksi, tableRow(k, ksiRowValues(pt, fn, held, lnPiRow)));
            if (!ok) return finishCourse(s, f, cr, kCourseFileFailed);
        }
    }
    if (!endRecords(f)) return finishCourse(s, f, cr, kCourseFileFailed);
    return finishCourse(s, f, cr, kCourseComplete);
}

} // namespace vestral::eqsolv
