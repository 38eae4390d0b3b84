#pragma once

// The parts of a run's state under the short names every routine of the main program uses:
// s the whole state, m the main program's items, p the run input, r the solution, v the
// vapour-liquid results, t the totals, pure the pure-component values, st the status words.
// RunParts<const RunContext> gives them read-only.

#include "eqsolv/main/main_state.hpp"

#include <type_traits>

namespace vestral::eqsolv {

template <class T, class Ctx>
using ConstAs = std::conditional_t<std::is_const_v<Ctx>, const T, T>;

template <class Ctx>
struct RunParts {
    explicit RunParts(Ctx& ctx)
        : s(ctx.s), m(ctx.m), p(s.inp), r(s.sol), v(s.vle), t(s.tot), pure(s.pure), st(s.main) {}

    ConstAs<GLGEWBER_STATE, Ctx>& s;
    ConstAs<MainItems, Ctx>& m;
    ConstAs<RunInput, Ctx>& p;
    ConstAs<Solution, Ctx>& r;
    ConstAs<VleResults, Ctx>& v;
    ConstAs<Totals, Ctx>& t;
    ConstAs<PureValues, Ctx>& pure;
    ConstAs<MainStatus, Ctx>& st;
};

} // namespace vestral::eqsolv
