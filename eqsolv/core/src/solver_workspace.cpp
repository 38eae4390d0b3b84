#include "solver_workspace.hpp"

namespace vestral::eqsolv {

SolverWorkspace& workspaceOf(GLGEWBER_STATE& s) {
    if (!s.work) s.work = std::make_shared<SolverWorkspace>();
    return *s.work;
}

} // namespace vestral::eqsolv
