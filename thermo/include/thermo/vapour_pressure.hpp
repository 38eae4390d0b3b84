#pragma once

// Vapour-pressure correlations of the pure components (p0 in kPa, slopes d ln p0/dT in 1/K).

#include "thermo/koef.hpp"
#include "thermo/seam.hpp"

namespace vestral::thermo {

// Status of one correlation: 0 value, 1 no value, 2 set missing, 3 FROKAL not converged,
// 4 FROKAL zero slope.

// Vapour pressure of components first..last by their codes (1..3 Antoine, 4 Frost-Kalkwarf,
// 5 Wagner, 6 two-point line, 9 Antoine-Thompson). A component without a value (any other code
// included) gets p0 = 0 and slope 0 and makes the status 1, whatever the later components give.
// T below 1e-11 K: status 1, p0 = 0 over the range, slopes untouched.
void DAMPFDR(const CompIntArray& codes, int first, int last, double T, const KOEF& koef, CompArray& p0,
             CompArray& dlnp0_dT, int& status, const PureRoutines& routines = PureRoutines{});

// One Antoine set: log10(p0/kPa) = A - B/(t + C) at t in degrees Celsius, with its slope
// d ln p0/dT; false, and nothing written, when t + C = 0 or a value is not finite.
bool antoineSet(double A, double B, double C, double t, double& p0, double& slope);

// How ANTOINE treats its two sets; the defaults are the library's.
struct AntoineRule {
    // The second set serves whenever the first gives no pressure, whatever the code (else only
    // for codes 1 and 3): PUREFN's tables try it for every component.
    bool secondSetForAnyCode = false;
    // A set that cannot be evaluated (|t + C| < 1e-300, or a value that is not finite) leaves no
    // pressure, even after a usable first set (else the last usable value stays): PUREFN's
    // reading of a failed set.
    bool failedSetClears = false;
};

// ANTOINE under the given rule: log10(p0/kPa) = A - B/(t + C), t in degrees Celsius; the second
// set for code 2, where the first gives no pressure (see AntoineRule) and for code 3 above the
// standard pressure. Status 1 when no pressure results.
void antoineByRule(int i, int code, double T, const KOEF& koef, const AntoineRule& rule, double& p0,
                   double& dlnp0_dT, int& status);

void FROKAL(int i, double T, const KOEF& koef, double& p0, double& dlnp0_dT, int& status);
void WAGNER(int i, double T, const KOEF& koef, double& p0, double& dlnp0_dT, int& status);
void AUGUST(int i, double T, const KOEF& koef, double& p0, double& dlnp0_dT, int& status);
void ANTTHOMP(int i, double T, const KOEF& koef, double& p0, double& dlnp0_dT, int& status);

// Sublimation pressure: code 1 Antoine form with a logarithmic term (slots 112..115); code 10
// names an ideal-gas estimate that is not provided (the entry value of ps stays). ps is in/out;
// a zero denominator gives ps = 0 and status 1, any other code keeps ps with status 1.
void SUBLIMDR(const CompIntArray& codes, int first, int last, double T, const KOEF& koef, CompArray& ps,
              CompArray& dlnps_dT, int& status);
void SUBLIM_IG(int i, double T, const KOEF& koef, double& ps, double& dlnps_dT, int& status);

} // namespace vestral::thermo
