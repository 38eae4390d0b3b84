#include "eqsolv/core/xi_mima.hpp"

#include "eqsolv/core/diagram.hpp"
#include "eqsolv/core/sysfun.hpp"
#include "eqsolv/core/thermo_models.hpp"

#include <common/constants.hpp>
#include <common/file_lookup.hpp>
#include <thermo/eos_crit.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vestral::eqsolv {

namespace {

constexpr double kR = kGasConstant;
constexpr double kFloor = 1e-10;
constexpr double kTiny = 1e-11;
constexpr double kRange = 1e-9;

bool condensed(int icp) { return icp > 2; }

// A held value differs from the value reported for the equilibrium beyond tol.
bool missed(double held, double reported, double tol) {
    return std::fabs(held - reported) > tol * std::fabs(reported);
}

} // namespace

void XI_MIMA(int, int KOMP_ZAHL, const Mat21& RNY, const Vec21& RN0, Vec21& XI_MIN, IVec21& K_MIN, Vec21& XI_MAX,
             IVec21& K_MAX, int& IRC) {
    IRC = 0;
    double lo = -kNoLimit, hi = kNoLimit;
    K_MIN.fill(0);
    K_MAX.fill(0);
    const int N = std::clamp(KOMP_ZAHL, 0, kMaxKomp);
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

int Z_FU_KSI(GLGEWBER_STATE& s, const VarContext& c, int I_GRA_FILE, const std::filesystem::path& folder) {
    RunInput& in = s.inp;
    Totals& tot = s.tot;
    ExtentCourse& z = s.zfk;
    const int N = in.KOMP_ZAHL;
    const int held = std::abs(in.ISO_TPVS);
    const int IVLE = in.IVLE;

    CourseCrit crit;
    if (IVLE == 1 && in.IGAS > 0) {
        thermo::CritTables& t = crit.crit;
        int st = 0;
        thermo::KRITIJ(N, in.IGAS, in.Mi_Regel, s.bank.KOEF, t, st);
    }
    Vec21 lim1, lim2;
    IVec21 k1, k2;
    int irc = 0;
    XI_MIMA(1, N, in.RNY, in.RN0, lim1, k1, lim2, k2, irc);
    const double xiMin = lim1(1), xiMax = lim2(1);

    const double tolS = IVLE == 2 ? 1e-8 : 1e-6;
    const double tolV = 1e-6;
    if (held == 3 && missed(in.SHU_INP, tot.S_REP, tolS)) z.XI_GGW = xiMin - 1.0;
    if (held == 4 && (missed(in.V_INP, tot.V_REP, tolV) || missed(in.SHU_INP, tot.S_REP, tolS)))
        z.XI_GGW = xiMin - 1.0;
    const double xiEnd = z.XI_GGW;

    for (int i = 1; i <= N; ++i)
        if (in.RN0(i) < 1e-20) in.RN0(i) = kFloor;

    GraFile ksi, dz;
    const bool files = I_GRA_FILE != 0;
    const bool echo = files && in.I_MOD_ECHO == 1;
    bool crossing = false;
    double xi1 = 0, pi1 = 0, xi2 = 0, pi2 = 0;

    auto finish = [&](int st) {
        ksi.close();
        dz.close();
        if (st == kCourseComplete && (ksi.failed() || dz.failed())) st = kCourseFileFailed;
        if (crossing && pi2 != pi1) tot.XI_STPROD = xi1 + (tot.STPROD - pi1) * (xi2 - xi1) / (pi2 - pi1);
        z.ZFK_IRC = st;
        return st;
    };

    if (files) {
        if (!ksi.open(resolveFileNoCase(folder, "ksi_z_dz.gra"))) return finish(kCourseFileFailed);
        if (echo && !dz.open(resolveFileNoCase(folder, "dz_xi_nc.gra"))) return finish(kCourseFileFailed);
    }

    double xa = in.XI_KURVE_ANF, xe = in.XI_KURVE_END;
    if (xe - xa <= kRange) {
        xa = xiMin;
        xe = xiMax;
    } else {
        if (xa - xiMin <= kRange) xa = xiMin;
        if (xiMax - xe <= kRange) xe = xiMax;
    }
    const int points = std::clamp(in.Zahl_d_Pktt, 1, kMaxCoursePoints);
    const double dxi = (xe - xa) / points;
    const int e = (xa < xiEnd && xiEnd < xe) ? 1 : 0;
    const int zr = (xa < 0.0 && 0.0 < xe) ? 1 : 0;
    const int M = points + 1 + e + zr;
    double x = xa - dxi;
    bool doneE = false, doneZ = false;

    auto put = [&](GraFile& f, const std::string& line) {
        if (!f.isOpen()) return true;
        return f.record(line);
    };

    if (files) {
        bool ok = true;
        const int mode = in.TO_DAL2_MODE;
        const std::string course = courseRecord(M, e == 1, IVLE, in.IGAS, in.IGL);
        const std::string amounts = startAmountRecord(N, in.RN0);
        const std::string extent = extentRecord(xiMin, xiEnd, xiMax, held);
        if (mode == 0 || mode == 2) {
            for (int k = 0; k < 4; ++k) ok = ok && put(ksi, "");
        } else if (mode == 1 || mode == 3) {
            ok = ok && put(ksi, course) && put(ksi, amounts) && put(ksi, extent);
            const std::string title = ksiTitle(held);
            if (!title.empty()) ok = ok && put(ksi, title);
            if (echo) ok = ok && put(dz, course) && put(dz, amounts) && put(dz, extent) && put(dz, dzTitle());
        }
        const double R = kR;
        const auto& TR = tot.T_REP;
        const auto& PR = tot.P_REP;
        auto summary = [&](int lfd, double xiv, double n, int k, double V, double S, double G, double A, double H,
                           double U) {
            const double T = TR[static_cast<std::size_t>(k)], P = PR[static_cast<std::size_t>(k)];
            return tableRow(lfd, {xiv, n, T, P, V, R * S, R * T * S, R * T * G, R * T * A, R * T * H, R * T * U});
        };
        ok = ok && put(ksi, summary(-1, 0.0, z.ZFK_N_BEG, 0, tot.V_BEG0, tot.S_BEG0, tot.G_BEG0, tot.A_BEG0, tot.H_BEG0,
                                    tot.U_BEG0));
        ok = ok && put(ksi, summary(-2, 0.0, z.ZFK_N_BEG, 1, tot.V_GLOB_BEG, tot.S_GLOB_BEG, tot.G_GLOB_BEG,
                                    tot.A_GLOB_BEG, tot.H_GLOB_BEG, tot.U_GLOB_BEG));
        ok = ok && put(ksi, summary(-3, z.ZFK_XI_GGW, z.ZFK_N_END, 2, s.vle.V_GLOB, tot.S_GLOB, s.vle.G_GLOB,
                                    tot.A_GLOB, s.vle.H_GLOB, tot.U_GLOB));
        ok = ok && put(ksi, summary(-4, z.ZFK_XI_GGW, z.ZFK_N_END, 3, tot.V_END0, tot.S_END0, tot.G_END0, tot.A_END0,
                                    tot.H_END0, tot.U_END0));
        if (!ok) return finish(kCourseFileFailed);
    }

    auto endRecords = [&]() { return !files || (put(ksi, "") && put(ksi, "") && put(ksi, "Ende File")); };

    if (held == 1 || held == 2 || IVLE == 2) c.setMixtureTemperature(s, in.T);
    double piPrev = 0.0, xiPrev = 0.0, lnPiCur = 0.0, lnPiKeep = 0.0;
    for (int k = 1; k <= M; ++k) {
        if (k == M) lnPiKeep = lnPiCur;
        x += dxi;
        double xi = x;
        if (zr == 1 && !doneZ && xi > 0.0) {
            xi = 0.0;
            x -= dxi;
            doneZ = true;
        } else if (e == 1 && !doneE && xi > xiEnd) {
            xi = xiEnd;
            x -= dxi;
            doneE = true;
        }
        // The last grid point does not overshoot the end; a range that lies wholly beyond the
        // upper limit keeps its start (its amounts turn negative and end the course).
        if (xa <= xe && xi - xe > kTiny) xi = xe;

        ExtentPoint pt;
        pt.xi = xi;
        for (int i = 1; i <= N; ++i) {
            double n = in.RN0(i) + xi * in.RNY(i, 1);
            if (n < -kFloor) return finish(kCourseStopped);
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
        PhaseSplit ph;
        for (int i = 1; i <= N; ++i) {
            if (IVLE == 1) {
                ph.NV(i) = pt.n(i);
                ph.XV(i) = pt.x(i);
            } else {
                ph.NL(i) = pt.n(i);
                ph.XL(i) = pt.x(i);
            }
        }
        bool dropped = false;
        pt.T = in.T;
        pt.p = in.P;
        if (held == 2) {
            double p = 0.0;
            if (DRUCKVAR(s, c, 0, in.T, tot.P_BEG, in.V_INP, ph, p) != 0) {
                const bool ok = endRecords();
                return finish(ok ? kCourseStopped : kCourseFileFailed);
            }
            tot.P_BEG = p;
            pt.p = p;
            pt.delta = std::log(p / in.P);
        } else if (held == 3 || held == 5) {
            double T = 0.0;
            int it = 0;
            if (TEMPVAR(s, c, held, 0, tot.T_BEG, in.P, in.SHU_INP, ph, T, it) == 0) {
                tot.T_BEG = T;
                pt.T = T;
            } else {
                dropped = true;
            }
        } else if ((held == 4 || held == 6) && IVLE == 1) {
            double T = 0.0, p = 0.0;
            if (TP_VAR(s, c, held, 0, tot.T_BEG, tot.P_BEG, in.V_INP, in.SHU_INP, ph, T, p) == 0) {
                tot.T_BEG = T;
                tot.P_BEG = p;
                pt.T = T;
                pt.p = p;
            } else {
                dropped = true;
            }
        }
        if (dropped) continue;

        ExtentFunctions f;
        pointFunctions(s, c, crit, held, pt, f);
        const double pi = std::exp(f.lnPi);
        if (piPrev > kTiny && std::log(piPrev) * f.lnPi < -kTiny) {
            crossing = true;
            xi1 = xiPrev;
            pi1 = piPrev;
            xi2 = xi;
            pi2 = pi;
        }
        xiPrev = xi;
        piPrev = pi;
        lnPiCur = f.lnPi;
        if (files) {
            bool ok = true;
            if (echo) ok = put(dz, tableRow(k, dzRowValues(pt, f)));
            const double lnPiRow = k == M ? lnPiKeep : f.lnPi;
            ok = ok && put(ksi, tableRow(k, ksiRowValues(pt, f, held, lnPiRow)));
            if (!ok) return finish(kCourseFileFailed);
        }
    }
    if (!endRecords()) return finish(kCourseFileFailed);
    return finish(kCourseComplete);
}

} // namespace vestral::eqsolv
