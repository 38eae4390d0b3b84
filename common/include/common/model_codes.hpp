#pragma once

// The model codes that the project file and the run files carry: per code its stored number, its
// name, the data a run with it needs, and whether the programs compute it. The front end, the
// run-file readers and writers and the property library take their codes from these tables.

#include <array>
#include <cstddef>
#include <string_view>

namespace vestral::models {

// Model of the activity coefficients (run-file item IGL).
enum class Activity : int {
    Ideal = 0,
    Wilson = 1,  // with the Porter term
    Nrtl = 2,
    RedlichKister = 4,
    Unifac = 5,
    ModifiedUnifac = 6,
    Uniquac = 9,
    NrtlQuadratic = 10,  // NRTL with an added quadratic term
};

// Model of the vapour phase (run-file item IGAS; the project file stores the virial variants as 1).
enum class Vapour : int {
    None = -1,  // only a project file brings it; the front end's data check replaces it
    IdealGas = 0,
    Virial = 1,          // with the Lewis rule
    VirialCross = 2,     // cross coefficients from cross critical data, all k(ij) = 0
    VirialCrossKij = 3,  // cross coefficients from cross critical data, k(ij)(T)
    SoaveRedlichKwong = 4,
    PengRobinson = 5,
    // The parameter-file reader's code for the mixing-rule files; no run file brings it, since the
    // run-file readers read every code above Peng-Robinson as the ideal gas.
    MixingRuleFiles = 10,
};

// Mixing rule of the virial coefficients or of the cubic equations' energy parameter
// (run-file item Mi_Regel(a)).
enum class MixingRule : int {
    Unset = 0,  // the model window sets van der Waals
    Lewis = 1,
    VanDerWaals = 2,     // all k(ij) = 0
    VanDerWaalsKij = 3,  // some k(ij) <> 0
    Chueh = 4,           // all k(ij) = 0
    ChuehKij = 5,        // some k(ij) <> 0
};

// Unit of the activity model's binary parameters (carried in Mi_Regel(d)).
enum class ParameterUnit : int { JoulePerMol = 0, CaloriePerMol = 1, Dimensionless = 2, Kelvin = 3 };

// How the heat capacity of reaction is formed (I_ULICH).
enum class Ulich : int {
    CpFunctions = 0,         // cp(k) = f(T) at every temperature
    First = 1,               // delta(R)cp = 0
    Second = 2,              // cp(k) at 298.15 K
    Third = 3,               // cp(k) at the mean temperature
    ConstantAtTUlich = 4,    // cp(k) at the chosen temperature
    CpFunctionsHeld = 5,     // cp(k) = f(T), held at the upper limit above it
};

// Enthalpy of vaporisation (IHLV).
enum class Vaporisation : int { BankFunction = 1, FromVapourPressure = 2, Chen = 3, Kobayashi = 4 };

// Reference convention of the thermodynamic functions (I_REF_ZUST).
enum class Reference : int {
    None = 0,  // values as given (a run without bank)
    Formation = 1,
    Conventional = 2,
};

// Method of the equilibrium solver (I_BER_METH, by magnitude).
enum class Method : int { Newton = 1, Gradient = 2 };

// Data a model needs beyond the substances' bank records, as flags.
enum Needs : unsigned {
    kNothing = 0,
    kPairBlock = 1,        // binary parameters of every pair, the run file's parameter block
    kWilsonVolumes = 2,    // a liquid volume per component (records V_WIL)
    kSizeParameters = 4,   // size and surface per component and a coordination number
    kGroupStructures = 8,  // the substances' UNIFAC group strings and a group parameter file
    kCriticalData = 16,    // critical temperature, pressure, volume and acentric factor
    kMixingRule = 32,      // a mixing rule, with k(ij) where the rule has them
};

template <class C>
struct Entry {
    C code;
    std::string_view name;  // as the console programs name the model in their messages
    unsigned needs = kNothing;
    bool computed = false;   // PUREFN and EQSOLV compute it; every other code is refused
    bool inProject = false;  // a project file stores it (the windows offer it)
};

inline constexpr std::array<Entry<Activity>, 8> kActivityModels{{
    {Activity::Ideal, "ideale Mischung", kNothing, true, true},
    {Activity::Wilson, "Wilson", kPairBlock | kWilsonVolumes, true, true},
    {Activity::Nrtl, "NRTL", kPairBlock, true, true},
    {Activity::RedlichKister, "Redlich-Kister", kPairBlock, false, false},
    {Activity::Unifac, "Original UNIFAC", kGroupStructures, true, true},
    {Activity::ModifiedUnifac, "Modified UNIFAC (Dortmund)", kGroupStructures, true, true},
    {Activity::Uniquac, "UNIQUAC", kPairBlock | kSizeParameters, false, false},
    {Activity::NrtlQuadratic, "NRTL mit quadratischem Term", kPairBlock, true, false},
}};

// The pair block of the cubic equations depends on the mixing rule (see mixingRuleHasKij).
inline constexpr std::array<Entry<Vapour>, 7> kVapourModels{{
    {Vapour::None, "kein Modell gewählt", kNothing, false, true},
    {Vapour::IdealGas, "Idealgasgleichung", kNothing, true, true},
    {Vapour::Virial, "Virialgleichung (Kreuzkoeffizienten als Mittelwert der reinen)", kCriticalData | kMixingRule,
     true, true},
    {Vapour::VirialCross, "Virialgleichung (Kreuzkoeffizienten aus kritischen Kreuzdaten, k(ij) = 0)",
     kCriticalData | kMixingRule, true, false},
    {Vapour::VirialCrossKij, "Virialgleichung (Kreuzkoeffizienten aus kritischen Kreuzdaten, k(ij)(T))",
     kCriticalData | kMixingRule | kPairBlock, true, false},
    {Vapour::SoaveRedlichKwong, "Soave-Redlich-Kwong", kCriticalData | kMixingRule, true, true},
    {Vapour::PengRobinson, "Peng-Robinson", kCriticalData | kMixingRule, true, true},
}};

// A rule with k(ij) brings the pair block to the cubic equations.
inline constexpr std::array<Entry<MixingRule>, 6> kMixingRules{{
    {MixingRule::Unset, "not set", kNothing, false, false},
    {MixingRule::Lewis, "Lewis fugacity rule", kNothing, true, true},
    {MixingRule::VanDerWaals, "van der Waals, k(ij) = 0", kNothing, true, true},
    {MixingRule::VanDerWaalsKij, "van der Waals, k(ij) <> 0", kPairBlock, true, true},
    {MixingRule::Chueh, "Chueh, k(ij) = 0", kNothing, true, true},
    {MixingRule::ChuehKij, "Chueh, k(ij) <> 0", kPairBlock, true, true},
}};

inline constexpr std::array<Entry<ParameterUnit>, 4> kParameterUnits{{
    {ParameterUnit::JoulePerMol, "J/mol", kNothing, true, true},
    {ParameterUnit::CaloriePerMol, "cal/mol", kNothing, true, true},
    {ParameterUnit::Dimensionless, "dimensionless", kNothing, true, true},
    {ParameterUnit::Kelvin, "K", kNothing, true, true},
}};

inline constexpr std::array<Entry<Ulich>, 6> kUlichOptions{{
    {Ulich::CpFunctions, "cp(T) functions", kNothing, true, true},
    {Ulich::First, "first Ulich approximation", kNothing, true, true},
    {Ulich::Second, "second Ulich approximation", kNothing, true, true},
    {Ulich::Third, "third Ulich approximation", kNothing, true, true},
    {Ulich::ConstantAtTUlich, "cp held at TUlich", kNothing, true, true},
    {Ulich::CpFunctionsHeld, "cp(T) functions, held above their upper limit", kNothing, true, true},
}};

inline constexpr std::array<Entry<Vaporisation>, 4> kVaporisationModels{{
    {Vaporisation::BankFunction, "data-bank function", kNothing, true, true},
    {Vaporisation::FromVapourPressure, "from the vapour-pressure equation", kNothing, true, true},
    {Vaporisation::Chen, "Chen correlation", kCriticalData, true, true},
    {Vaporisation::Kobayashi, "Kobayashi correlation", kCriticalData, true, true},
}};

inline constexpr std::array<Entry<Reference>, 3> kReferences{{
    {Reference::None, "none, values as given", kNothing, true, false},
    {Reference::Formation, "standard formation quantities", kNothing, true, true},
    {Reference::Conventional, "conventional", kNothing, true, true},
}};

inline constexpr std::array<Entry<Method>, 2> kMethods{{
    {Method::Newton, "Newton", kNothing, true, true},
    {Method::Gradient, "gradient (Naphtali)", kNothing, true, true},
}};

// The stored number of a code.
template <class C>
constexpr int number(C code) {
    return static_cast<int>(code);
}

// The entry of a stored number in a table; nullptr when the table has none.
template <class C, std::size_t N>
constexpr const Entry<C>* entryOf(const std::array<Entry<C>, N>& table, int stored) {
    for (const auto& e : table)
        if (number(e.code) == stored) return &e;
    return nullptr;
}

template <class C, std::size_t N>
constexpr bool computed(const std::array<Entry<C>, N>& table, int stored) {
    const auto* e = entryOf(table, stored);
    return e != nullptr && e->computed;
}

template <class C, std::size_t N>
constexpr bool inProject(const std::array<Entry<C>, N>& table, int stored) {
    const auto* e = entryOf(table, stored);
    return e != nullptr && e->inProject;
}

template <class C, std::size_t N>
constexpr bool needs(const std::array<Entry<C>, N>& table, int stored, unsigned what) {
    const auto* e = entryOf(table, stored);
    return e != nullptr && (e->needs & what) != 0;
}

// An activity model that the programs compute and that is not the ideal solution.
constexpr bool nonIdealActivity(int igl) { return igl != number(Activity::Ideal) && computed(kActivityModels, igl); }

// The vapour code as both run-file readers take it: a code above the largest model is the ideal
// gas; a negative code keeps its sign (the solver's reader then takes its magnitude).
constexpr int readVapourCode(int igas) {
    return igas > number(Vapour::PengRobinson) ? number(Vapour::IdealGas) : igas;
}

// The model a vapour code computes: that of its magnitude (a negative code asks for the
// parameters from the parameter files, which pure substances do not use).
constexpr int computedVapourCode(int igas) { return igas < 0 ? -igas : igas; }

// A real-gas model that the programs compute.
constexpr bool realGas(int igas) { return needs(kVapourModels, igas, kMixingRule) && computed(kVapourModels, igas); }

constexpr bool cubic(int igas) {
    return igas == number(Vapour::SoaveRedlichKwong) || igas == number(Vapour::PengRobinson);
}

constexpr bool virial(int igas) { return realGas(igas) && !cubic(igas); }

constexpr bool mixingRuleHasKij(int ruleA) { return needs(kMixingRules, ruleA, kPairBlock); }

// The vapour model's share of the run file's pair block (codes as the solver's reader
// normalises them).
constexpr bool vapourPairBlock(int igas, int ruleA) {
    return needs(kVapourModels, igas, kPairBlock) || (cubic(igas) && mixingRuleHasKij(ruleA));
}

// The solver reads the pair block for these codes.
constexpr bool runPairBlock(int igas, int ruleA, int igl) {
    return vapourPairBlock(igas, ruleA) || needs(kActivityModels, igl, kPairBlock);
}

// The solver's echo and report write the block also for the UNIFAC variants (all zero there).
constexpr bool echoPairBlock(int igas, int ruleA, int igl) {
    return vapourPairBlock(igas, ruleA) || igl != number(Activity::Ideal);
}

}  // namespace vestral::models
