#pragma once

// Worked-out values the calculation roads check the result windows against: the programs' gas
// constant and the NASA Glenn 7-coefficient polynomials.

#include <array>
#include <cmath>
#include <limits>

namespace vestral::app::test {

constexpr double kR = 8.31451;          // kJ/(kmol K), the programs' gas constant
constexpr double kRNasa = 8.314462618;  // J/(mol K)

// NASA Glenn polynomials (McBride, Zehe, Gordon, NASA TP-2002-211556; Cantera's nasa_gas.yaml
// and nasa_condensed.yaml): per range a1..a7 for cp/R, H/RT and S/R at 100 kPa.
struct Nasa7 {
    double tMitte;
    std::array<double, 7> unten, oben;

    // One set for every temperature.
    static Nasa7 einBereich(const std::array<double, 7>& a) {
        return {std::numeric_limits<double>::infinity(), a, a};
    }

    const std::array<double, 7>& a(double T) const { return T < tMitte ? unten : oben; }
    double h(double T) const {  // J/mol
        const auto& c = a(T);
        return kRNasa * (T * (c[0] + T * (c[1] / 2 + T * (c[2] / 3 + T * (c[3] / 4 + T * c[4] / 5)))) + c[5]);
    }
    double s(double T) const {  // J/(mol K)
        const auto& c = a(T);
        return kRNasa * (c[0] * std::log(T) + T * (c[1] + T * (c[2] / 2 + T * (c[3] / 3 + T * c[4] / 4))) + c[6]);
    }
    double g(double T) const { return h(T) - T * s(T); }
};

}  // namespace vestral::app::test
