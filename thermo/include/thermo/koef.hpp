#pragma once

// Shared areas of the property library: plain structs owned by the caller's run state and
// passed by reference; nothing here is global.
//
// Index conventions of the whole library:
//  - components are numbered 1..21 in every argument (as in the run files);
//  - per-component arrays are `CompArray` (v(i), or v[i - 1]), pair arrays `CompMatrix` (m(i, j));
//  - `KOEF` is addressed as koef(j, i): slot j = 1..150, component i = 1..21.

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "thermo/comp_array.hpp"

namespace vestral::thermo {

inline constexpr int kKoefSlots = 150; // slots per component

inline constexpr double kMissingThreshold = 9e-38; // |value| below: slot is empty
inline constexpr double kPresentZero = 1e-37;      // computed zero that counts as present

// True when a coefficient slot counts as empty.
inline bool isMissing(double value) { return std::fabs(value) < kMissingThreshold; }

// Coefficient vector: 150 doubles per component, stored column by column (slot fastest).
struct KOEF {
    std::array<double, kKoefSlots * kMaxComp> v{};

    double& operator()(int j, int i) { return v[static_cast<std::size_t>((i - 1) * kKoefSlots + (j - 1))]; }
    double operator()(int j, int i) const { return v[static_cast<std::size_t>((i - 1) * kKoefSlots + (j - 1))]; }
    void clear() { v.fill(0.0); }

    // Slot numbers (first slot of a set where the set spans several slots).
    static constexpr int M = 1;          // molar mass, kg/kmol
    static constexpr int TC = 2;         // critical temperature, K
    static constexpr int PC = 3;         // critical pressure, kPa
    static constexpr int RHOC = 4;       // critical density, kg/m3
    static constexpr int OMEGA = 5;      // acentric factor
    static constexpr int GF_IG = 6;      // Gibbs energy of formation, ideal gas, kJ/kmol
    static constexpr int HF_IG = 7;      // enthalpy of formation, ideal gas, kJ/kmol
    static constexpr int CP_IG = 8;      // 8..12 ideal-gas cp polynomial C0..C4
    static constexpr int V_WILSON = 13;  // Wilson volume parameter, cm3/mol
    static constexpr int R_UNIQUAC = 14; // UNIQUAC r
    static constexpr int Q_UNIQUAC = 15; // UNIQUAC q
    static constexpr int RHO_L = 16;     // 16..23 liquid density set A..H (H: its Tc)
    static constexpr int ANT1 = 24;      // 24..26 Antoine set 1 (low pressure) A, B, C
    static constexpr int ANT2 = 27;      // 27..29 Antoine set 2 (high pressure) A, B, C
    static constexpr int HLV = 30;       // 30..36 enthalpy of vaporisation A, alpha, beta, C, D, E, Tcrit
    static constexpr int CP_L = 37;      // 37..41 liquid cp C0..C4
    static constexpr int FROKAL = 42;    // 42..50 extended Frost-Kalkwarf A..I
    static constexpr int WAGNER = 51;    // 51..60 Wagner a1, a2, a3, e3, a4, e4, a5, e5, Tc, pc
    static constexpr int CP_IG_HYP = 61; // 61..65 ideal-gas cp, hyperbolic form C0..C4
    static constexpr int TB = 66;        // normal boiling temperature, K
    static constexpr int REC12 = 67;     // bank value REC 12, carried
    static constexpr int GF_COND = 68;   // Gibbs energy of formation, condensed, kJ/kmol
    static constexpr int HF_COND = 69;   // enthalpy of formation, condensed, kJ/kmol
    static constexpr int S_COND = 70;    // conventional entropy, condensed, kJ/(kmol K)
    static constexpr int S_IG = 71;      // conventional entropy, ideal gas, kJ/(kmol K)
    static constexpr int REC91 = 72;     // bank value REC 91, carried
    static constexpr int TM = 73;        // melting (triple-point) temperature, K
    static constexpr int PTP = 74;       // triple-point pressure, kPa
    static constexpr int TM2 = 75;       // second melting temperature, K
    static constexpr int REC95 = 76;     // bank value REC 95, carried
    static constexpr int CP_S = 77;      // 77..81 solid cp C0..C4
    static constexpr int RHO_S = 82;     // 82..87 solid density a0..a3, T(Lo), T(Hi)
    static constexpr int RHO_L_TLO = 88; // 88, 89 limits of the liquid density set
    static constexpr int FROKAL_TLO = 90;
    static constexpr int ANT1_TLO = 92;
    static constexpr int ANT2_TLO = 94;
    static constexpr int WAGNER_TLO = 96;
    static constexpr int CP_IG_TLO = 98;     // 98, 99
    static constexpr int CP_IG_HYP_TLO = 100; // 100, 101
    static constexpr int CP_L_TLO = 102;     // 102, 103
    static constexpr int HLV_TLO = 104;      // 104, 105
    static constexpr int CP_S_TLO = 106;     // 106, 107
    static constexpr int HLV_LAST = 110;     // enthalpy of vaporisation of the last evaluation
    static constexpr int SUBLIM = 111;       // 111..117 sublimation set (112..115 A..D)
    static constexpr int S_ELEM = 118;       // stoichiometric sum of element entropies
    static constexpr int EX_ELEM = 119;      // 119..121 sums of element exergies, tables 1..3
    static constexpr int AGGR = 122;         // aggregate state code at 25 C
    static constexpr int REC137 = 123;       // 123..127 bank values REC 137..141, carried
    static constexpr int EXERGY = 129;       // 129..134 standard chemical exergies
    static constexpr int HLV_POINTS = 135;   // 135 hv1, 136 T1, 137 hv2, 138 T2
};

// Map of the bank record's REC(1..141) onto KOEF slots; one pair per copied value.
struct RecSlot {
    int rec;
    int slot;
};

namespace detail {
struct RecRange {
    int rec_first;
    int rec_last;
    int slot_first;
};
inline constexpr RecRange kRecRanges[] = {
    {1, 1, 1},      {2, 4, 13},     {7, 10, 2},     {11, 12, 66},   {14, 21, 16},   {22, 23, 88},
    {25, 33, 42},   {34, 35, 90},   {37, 39, 24},   {40, 41, 92},   {43, 45, 27},   {46, 47, 94},
    {49, 58, 51},   {59, 60, 96},   {62, 66, 8},    {67, 68, 98},   {70, 74, 61},   {75, 76, 100},
    {78, 82, 37},   {83, 84, 102},  {85, 85, 69},   {86, 86, 7},    {87, 87, 68},   {88, 88, 6},
    {89, 89, 70},   {90, 90, 71},   {91, 95, 72},   {97, 103, 30},  {104, 105, 104}, {106, 109, 135},
    {111, 115, 77}, {116, 117, 106}, {119, 124, 82}, {125, 141, 111},
};
constexpr int countRecPairs() {
    int n = 0;
    for (const auto& r : kRecRanges) n += r.rec_last - r.rec_first + 1;
    return n;
}
} // namespace detail

inline constexpr int kRecPairs = detail::countRecPairs(); // 128

inline constexpr std::array<RecSlot, kRecPairs> kRecToKoef = [] {
    std::array<RecSlot, kRecPairs> m{};
    int n = 0;
    for (const auto& r : detail::kRecRanges)
        for (int k = r.rec_first; k <= r.rec_last; ++k) m[static_cast<std::size_t>(n++)] = {k, r.slot_first + k - r.rec_first};
    return m;
}();

// Heat-capacity form thresholds (set by the run's set-up; zero until then).
struct TDREF {
    double GRENZ_C5 = 0.0; // |fifth coefficient| above: condensed polynomial carries 1/T^2
    double GRENZ_C3 = 0.0; // |third coefficient| above: hyperbolic (DIPPR 107) form
};
inline constexpr double kGrenzC5 = 1000.0;
inline constexpr double kGrenzC3 = 100.0;
inline constexpr double kGrenzC3Helium = 350.0; // when "7440-59-7" is a component

// Pure-component co-volumes b_i = 0.07779607 R Tc/pc, m3/kmol.
struct B_PR0 {
    CompArray b{};
};

// Heat-capacity set of one component: k1..k6 coefficients, k7 T(Lo), k8 T(Hi).
struct CP_KOEF {
    std::array<double, 8> k{};
    double& operator()(int n) { return k[static_cast<std::size_t>(n - 1)]; }
    double operator()(int n) const { return k[static_cast<std::size_t>(n - 1)]; }
};
using CP_KOEF_TAB = std::array<CP_KOEF, kMaxComp>;

// UNIFAC group tables of a run.
inline constexpr int kUnifSubgroups = 120;
inline constexpr int kUnifMainGroups = 64;
inline constexpr int kUnifComponents = 10;
inline constexpr int kUnifGroupsPerComp = 7;
inline constexpr int kUnifUnknownSubgroup = 199;
inline constexpr double kUnifMissingA = 90000.0;

// The table sizes are those of the solver unless a caller asks for others (the front end reads
// larger files into the same tables).
struct UNIF_PAR {
    explicit UNIF_PAR(int subgroups = kUnifSubgroups, int mainGroups = kUnifMainGroups)
        : MAINGR(static_cast<std::size_t>(subgroups)), RK(static_cast<std::size_t>(subgroups)),
          QK(static_cast<std::size_t>(subgroups)), A_MN(static_cast<std::size_t>(mainGroups * mainGroups)),
          B_MN(A_MN.size()), C_MN(A_MN.size()), SUBNAM(static_cast<std::size_t>(subgroups)),
          MAINAM(static_cast<std::size_t>(mainGroups)), SUBTX1(static_cast<std::size_t>(subgroups)),
          SUBTX2(static_cast<std::size_t>(subgroups)) {}

    std::vector<std::int16_t> MAINGR;  // [k-1]
    std::vector<double> RK;
    std::vector<double> QK;
    std::vector<double> A_MN; // first index fastest
    std::vector<double> B_MN;
    std::vector<double> C_MN;
    std::array<std::array<std::int32_t, kUnifGroupsPerComp + 1>, kUnifComponents> GRPCODE{}; // [i-1][g]
    std::vector<std::string> SUBNAM;  // 14 characters
    std::vector<std::string> MAINAM; // 8 characters
    std::int16_t NSUBGR = 0;
    std::vector<std::string> SUBTX1; // 41 characters
    std::vector<std::string> SUBTX2; // 25 characters

    int subgroups() const { return static_cast<int>(RK.size()); }  // highest subgroup number
    int mainGroups() const { return static_cast<int>(MAINAM.size()); } // highest main-group number
    std::size_t mn(int m, int n) const { return static_cast<std::size_t>((n - 1) * mainGroups() + (m - 1)); }
    double& a(int m, int n) { return A_MN[mn(m, n)]; }
    double a(int m, int n) const { return A_MN[mn(m, n)]; }
    double& b(int m, int n) { return B_MN[mn(m, n)]; }
    double b(int m, int n) const { return B_MN[mn(m, n)]; }
    double& c(int m, int n) { return C_MN[mn(m, n)]; }
    double c(int m, int n) const { return C_MN[mn(m, n)]; }
    std::int32_t& grp(int i, int g) { return GRPCODE[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(g)]; }
    std::int32_t grp(int i, int g) const { return GRPCODE[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(g)]; }
};

// Bank group of a run: the text fields of each component's bank record.
struct BankGroup {
    CompTexts FORMEL;           // 16 characters
    CompTexts KOMP_NAME_E;      // 20 characters
    CompTexts KOMP_NAME_D;      // 20 characters
    CompTexts CAS_NR;           // 12 characters
    CompTexts MODUNIF_STRUKTUR; // 41 characters
    CompTexts UNIFAC_STRUKTUR;  // 41 characters
    CompVector<std::int32_t> VDB_NR{};
};

} // namespace vestral::thermo
