#pragma once

// Extent limits of the single reaction and the course of the reacting system along its extent,
// with the diagram tables ksi_z_dz.gra and dz_xi_nc.gra.

#include "eqsolv/core/state.hpp"
#include "eqsolv/core/variation.hpp"

#include <filesystem>

namespace vestral::eqsolv {

inline constexpr double kNoLimit = 1e6;  // magnitude of a limit that no component sets
inline constexpr int kMaxCoursePoints = 9996; // grid intervals, so that every row number fits I4

// Statuses of the course (ZFK_IRC).
inline constexpr int kCourseComplete = 0;
inline constexpr int kCourseFileFailed = 2;  // opening a table or writing a record failed
inline constexpr int kCourseStopped = 3;     // negative amount or failed pressure search

// Limits of reaction 1 from the start amounts: XI_MIN(1) <= 0 <= XI_MAX(1), with the limiting
// components (0 when none limits). A direction without a limiting component gets -1e6 or +1e6.
// IRC is set to 0.
void XI_MIMA(int NRR, int KOMP_ZAHL, const CompMatrix& RNY, const CompArray& RN0, CompArray& XI_MIN,
             CompIntArray& K_MIN, CompArray& XI_MAX, CompIntArray& K_MAX, int& IRC);

// The course along the extent of reaction 1 for one homogeneous phase (IVLE 1 or 2), at the held
// pair |ISO_TPVS| of the run, between XI_KURVE_ANF and XI_KURVE_END (the whole range when none is
// given) with Zahl_d_Pktt intervals; the equilibrium extent is taken from zfk.XI_GGW, the summary
// rows from tot, vle and zfk. The points' amounts go from the start amounts as given (inp.RN0),
// each held at least at the floor. With I_GRA_FILE 1 it writes the tables into `folder`. Sets
// tot.XI_STPROD when the stoichiometric product passes tot.STPROD, and returns the status (also
// in zfk.ZFK_IRC).
int Z_FU_KSI(GLGEWBER_STATE& s, const VarContext& c, int I_GRA_FILE, const std::filesystem::path& folder = ".");

} // namespace vestral::eqsolv
