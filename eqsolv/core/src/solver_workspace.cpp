#include "solver_workspace.hpp"

#include <memory>

namespace vestral::eqsolv {

StateWorkspace::StateWorkspace() noexcept = default;
StateWorkspace::~StateWorkspace() = default;
StateWorkspace::StateWorkspace(const StateWorkspace&) noexcept {}
StateWorkspace& StateWorkspace::operator=(const StateWorkspace&) noexcept { return *this; }
StateWorkspace::StateWorkspace(StateWorkspace&&) noexcept = default;
StateWorkspace& StateWorkspace::operator=(StateWorkspace&&) noexcept = default;

SolverWorkspace& StateWorkspace::operator*() const {
    if (!work_) work_ = std::make_unique<SolverWorkspace>();
    return *work_;
}

HeldStepWork& SolverWorkspace::heldStep() {
    if (!heldStep_) heldStep_ = std::make_unique<HeldStepWork>();
    return *heldStep_;
}

} // namespace vestral::eqsolv
