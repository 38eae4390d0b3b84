#include "solver_workspace.hpp"

#include <memory>

namespace vestral::eqsolv {

struct SolverWorkspaceSlot {
    std::unique_ptr<SolverWorkspace> work;
};

std::shared_ptr<SolverWorkspaceSlot> makeSolverWorkspaceSlot() { return std::make_shared<SolverWorkspaceSlot>(); }

SolverWorkspace& workspaceIn(SolverWorkspaceSlot& slot) {
    if (!slot.work) slot.work = std::make_unique<SolverWorkspace>();
    return *slot.work;
}

HeldStepWork& SolverWorkspace::heldStep() {
    if (!heldStep_) heldStep_ = std::make_unique<HeldStepWork>();
    return *heldStep_;
}

} // namespace vestral::eqsolv
