#pragma once

// Evaluations of the equilibrium conditions that one run spends on all its solutions together.

namespace vestral::eqsolv {

// Evaluations one run may spend: 25 times the most that a run which finds its equilibrium was
// seen to need (1.55 million, over 156 steps of a held S, V), so that only a run without one
// reaches it.
inline constexpr long kEvaluationBudget = 40'000'000;

// Every evaluation (CHEMFUN, a phase test's model evaluation) draws one; each iteration, search
// and held-pair step ends as failed once the budget is spent. Held by value in the run state: a
// routine that solves on a copy of the state hands the copy's count back.
class EvaluationBudget {
public:
    explicit EvaluationBudget(long limit = kEvaluationBudget) : limit_(limit) {}

    void draw() { ++used_; }
    bool spent() const { return used_ >= limit_; }
    long used() const { return used_; }
    long limit() const { return limit_; }

private:
    long limit_;
    long used_ = 0;
};

} // namespace vestral::eqsolv
