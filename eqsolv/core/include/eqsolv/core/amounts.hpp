#pragma once

// The amounts of a solution, kmol, each held once: a double, or for a fluid amount below the
// lowest one the evaluations take, its natural logarithm. A reader chooses what it takes: the
// values the evaluations are given (that lowest amount in place of one below it), or the amount
// itself for results, reports and the law test.

#include "eqsolv/core/arrays.hpp"

#include <common/wide_real.hpp>

#include <cmath>
#include <cstdint>

namespace vestral::eqsolv {

class Amounts {
public:
    // Lowest fluid amount an evaluation is given: the reciprocals and the squared stoichiometric
    // numbers over it in the Jacobian stay within the range of a double.
    static constexpr double kEvaluationFloor = 1e-300;

    // The values the evaluations take: kEvaluationFloor where an amount lies below it.
    const CompArray& evaluated() const { return n_; }
    double evaluated(int i) const { return n_(i); }

    // Amount i itself, beyond the range of a double where it lies there.
    WideReal amount(int i) const {
        return belowFloor(i) ? WideReal::fromLog10(ln_(i) / std::log(10.0)) : WideReal(n_(i));
    }
    // Amount i itself as the nearest double (0 below the range of a double).
    double asDouble(int i) const { return amount(i).toDouble(); }
    // Natural logarithm of amount i.
    double lnAmount(int i) const { return belowFloor(i) ? ln_(i) : std::log(n_(i)); }
    // The natural logarithms of every amount.
    CompArray lnAmounts() const {
        CompArray ln;
        for (int i = 1; i <= kMaxComp; ++i) ln(i) = lnAmount(i);
        return ln;
    }

    // True where amount i lies below kEvaluationFloor and is held by its logarithm.
    bool belowFloor(int i) const { return (below_ & bit(i)) != 0; }
    bool anyBelowFloor() const { return below_ != 0; }

    // Amount i is n, given to the evaluations as it is.
    void set(int i, double n) {
        n_(i) = n;
        below_ &= ~bit(i);
    }
    // Every amount is that of n.
    void setAll(const CompArray& n) {
        n_ = n;
        below_ = 0;
    }
    // Fluid amount i is e^lnN: below kEvaluationFloor held by lnN, with the floor as its value.
    void setFromLog(int i, double lnN) {
        if (lnN < std::log(kEvaluationFloor)) {
            n_(i) = kEvaluationFloor;
            ln_(i) = lnN;
            below_ |= bit(i);
        } else {
            set(i, std::exp(lnN));
        }
    }

private:
    static_assert(kMaxComp <= 32, "one bit per amount");
    static std::uint32_t bit(int i) { return std::uint32_t{1} << (i - 1); }

    CompArray n_;
    CompArray ln_;             // where below_ has the amount's bit
    std::uint32_t below_ = 0;  // bit i - 1: amount i held by its logarithm
};

} // namespace vestral::eqsolv
