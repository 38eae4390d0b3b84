#pragma once

// The ammonia synthesis (1 : 3) at a held pair other than (T, p), the held values those of the
// start mixture at T and p, as a run with the mixture as its start definition takes them.

#include "variation_fixture.hpp"

#include <memory>
#include <vector>

namespace vestral::eqsolv::testing {

inline const std::vector<IdealGas> kSynthesis = {nitrogen(1.0), hydrogen(3.0), ammonia(0.0)};
inline const std::vector<double> kSynthesisNu = {-1.0, -3.0, 2.0};

inline std::unique_ptr<HeldRun> synthesisAtHeldPair(int iso, double T, double P) {
    auto r = makeHeldRun(kSynthesis, kSynthesisNu, T, P, iso);
    GLGEWBER_STATE& s = r->s;
    PhaseSplit feed;
    double n = 0.0;
    for (int i = 1; i <= 3; ++i) n += s.inp.RN0(i);
    for (int i = 1; i <= 3; ++i) {
        feed.NV(i) = s.inp.RN0(i);
        feed.XV(i) = s.inp.RN0(i) / n;
    }
    const PhaseFunctions f = stateFunctions(s, r->ctx, 0, s.inp.T, s.inp.P, feed, r->work.VS);
    const double H = f.H_V, G = f.G_V, V = f.V_V;
    s.inp.V_INP = V;
    s.inp.SHU_INP = iso == 5 ? H * s.inp.T : (iso == 6 ? (H - V * s.inp.P / (kR * s.inp.T)) * s.inp.T : H - G);
    return r;
}

}  // namespace vestral::eqsolv::testing
