#pragma once

// Interaction parameters of the component pairs (WW_PARAM), their temperature functions for the
// equations of state, and the reader of the shipped interaction-parameter files.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "common/run_file_layout.hpp"
#include "thermo/koef.hpp"

namespace vestral::thermo {

inline constexpr int kAlSlots = 10; // values per ordered pair

// Interaction parameters of all component pairs; filled by the run-file reader, completed from
// the parameter files by LESE_WWP.
struct WW_PARAM {
    CompArray PAR_R{};        // Wilson volume or UNIQUAC r per component
    CompArray Q_UNIQU{};      // UNIQUAC q per component
    double KOORD_ZAHL = 0.0;  // coordination number
    std::array<double, kAlSlots * kMaxComp * kMaxComp> al{}; // AL(k, i, j), k fastest, then i, then j
    std::int32_t I_WW_EINH = 0; // unit code of the activity-model parameters

    static std::size_t index(int k, int i, int j)
    {
        return static_cast<std::size_t>(((j - 1) * kMaxComp + (i - 1)) * kAlSlots + (k - 1));
    }
    // k = 1..10, components i, j = 1..21.
    double& AL(int k, int i, int j) { return al[index(k, i, j)]; }
    double AL(int k, int i, int j) const { return al[index(k, i, j)]; }
};

// Position of the pair value p1..p20 of a pair i < j in AL: slot k and whether it is the (j, i)
// element; p1..p20 stand in the order of the run file's pair block.
using PairValueSlot = runfile::PairValuePlace;
inline constexpr const std::array<PairValueSlot, 20>& kPairValueSlots = runfile::kPairValueOrder;

// Pair value n = 1..20 of the pair (i, j), i < j.
double& pairValue(WW_PARAM& ww, int n, int i, int j);
double pairValue(const WW_PARAM& ww, int n, int i, int j);

// Energy-parameter correction k(ij)(T) of the pair i < j with its first and second derivative.
void kijAtT(const WW_PARAM& ww, int i, int j, double T, double& k, double& dk_dT, double& d2k_dT2);
// Co-volume correction l(ij)(T) of the pair i < j with its derivative.
void lijAtT(const WW_PARAM& ww, int i, int j, double T, double& l, double& dl_dT);

// Status of the look-up.
inline constexpr int kWwStored = 0;     // pair stored
inline constexpr int kWwNotFound = 1;   // pair not in the file, or its first value line all zero
inline constexpr int kWwUnusable = 2;   // file missing or unusable (title blank, N = 0)
inline constexpr int kWwReadError = 3;  // read error in line 2, 3, 4 or in a record

// File kinds: 1 for the ideal gas and the virial equation, 21 for the cubic equations.
inline constexpr int kWwKindVirial = 1;
inline constexpr int kWwKindCubic = 21;

// Reads the parameter file `fileName` (looked up in `folder` regardless of case, opened for reading
// only) and stores the pair (I, J), I < J, when found.
void WW_PAR_F(const CompTexts& CAS_NR, const std::string& fileName, int kind,
              int subCode, int I, int J, int& status, WW_PARAM& ww,
              const std::filesystem::path& folder = ".");

// Completes every pair whose twenty values are all zero from the parameter file. `fileName` is
// in-out: the name of the file used is written back.
void LESE_WWP(const CompTexts& CAS_NR, const CompTexts& KOMP_NAME_E,
              const CompTexts& KOMP_NAME_D, int kind, int IGL, int IGAS,
              const std::array<int, 4>& Mi_Regel, int KOMP_ZAHL, std::string& fileName, int& status,
              WW_PARAM& ww, const std::filesystem::path& folder = ".");

// Result of the run set-up for a LESE_WWP status: 94 (pair missing or read error), 5 (file unusable,
// the run goes on with zero parameters) or 0.
int wwSetupResult(int status);

} // namespace vestral::thermo
