#pragma once

// Pieces the solution methods and the phase test share: CHEMFUN and VLETEST input bound to the
// run state and the determinant used as stability mark.

#include "eqsolv/core/chemfun.hpp"
#include "eqsolv/core/linalg.hpp"
#include "eqsolv/core/state.hpp"
#include "eqsolv/core/vle.hpp"

#include "solver_workspace.hpp"

#include <cstdlib>

namespace vestral::eqsolv::detail {

// The method a pass works with: the run's, or the Newton method while a gradient run's pass takes
// it (a traced Newton run stays traced).
inline int passMethod(const GLGEWBER_STATE& s) {
    return s.der.NEWTON_PASS && std::abs(s.inp.I_BER_METH) != 1 ? 1 : s.inp.I_BER_METH;
}

// CHEMFUN input from the run state with the unknowns XI and the amounts RN, drawing from the run's
// budget; callers change the method or phase code where they differ.
inline ChemfunIn chemfunInput(GLGEWBER_STATE& s, const CompArray& XI, const CompArray& RN) {
    const RunInput& p = s.inp;
    const Derived& d = s.der;
    ChemfunIn in;
    in.XI = &XI;
    in.KOMP_ZAHL = p.KOMP_ZAHL;
    in.NRR = p.NRR;
    in.N_UNBEK = d.N_UNBEK;
    in.I_BER_METH = passMethod(s);
    in.NK_KOND = d.NK_KOND;
    in.I_Cp = &p.I_Cp;
    in.IVLE = s.pass.IVLE;
    in.IGL = p.IGL;
    in.IGAS = p.IGAS;
    in.Mi_Regel = p.Mi_Regel;
    in.I_PHASE_MOD = d.I_PHASE_MOD;
    in.RNY = &p.RNY;
    in.SUM_NY = &d.SUM_NY;
    in.SUM_NY_GES = d.SUM_NY_GES;
    in.T = p.T;
    in.G0 = &s.pass.G0;
    in.DRG0 = &s.pass.DRG0;
    in.P = p.P;
    in.PO_LV = &p.PO_LV;
    in.VO_L = &p.VO_L;
    in.PHI0S = &s.pure.PHI0S;
    in.V0_V = &s.pure.V0_V;
    in.RN = &RN;
    in.budget = &s.budget;
    in.work = &s.work->chemfun;
    return in;
}

// VLETEST input from the run state and its amounts, drawing from the run's budget.
inline VleTestIn vleTestInput(GLGEWBER_STATE& s) {
    VleTestIn ti;
    ti.KOMP_ZAHL = s.inp.KOMP_ZAHL;
    ti.IGL = s.inp.IGL;
    ti.I_Cp = &s.inp.I_Cp;
    ti.IGAS = s.inp.IGAS;
    ti.Mi_Regel = s.inp.Mi_Regel;
    ti.I_PHASE_MOD = s.der.I_PHASE_MOD;
    ti.T = s.inp.T;
    ti.PO_LV = &s.inp.PO_LV;
    ti.VO_L = &s.inp.VO_L;
    ti.PHI0S = &s.pure.PHI0S;
    ti.V0_V = &s.pure.V0_V;
    ti.RN = &s.sol.RN.evaluated();
    ti.budget = &s.budget;
    return ti;
}

// Determinant of the leading N x N block of J as stability mark. `regular` is false when a row of
// J is zero.
inline double stabilityDeterminant(int N, CompMatrix& J, bool& regular) {
    double det = 0.0;
    int irc = 0;
    DETERMIN(N, J, det, irc);
    regular = irc == 0;
    return det;
}

} // namespace vestral::eqsolv::detail
