#include "solver_workspace.hpp"

namespace vestral::eqsolv {

std::shared_ptr<SolverWorkspace> makeSolverWorkspace() { return std::make_shared<SolverWorkspace>(); }

} // namespace vestral::eqsolv
