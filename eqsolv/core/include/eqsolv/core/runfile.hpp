#pragma once

// Reader of the solver run file TO_DAL2.DAT and its echo TO_DAL2.MOD.

#include "eqsolv/core/state.hpp"

#include <common/run_file_layout.hpp>

#include <filesystem>
#include <string>

namespace vestral::eqsolv {

// Reads `folder`/TO_DAL2.DAT into the run input and the interaction parameters, writes the
// echo when the layout flag asks for it, checks T, P and the start amounts and reduces the
// thermodynamic values. Status in inp.IRC_INFILE: 0 read, 90 missing file, unreadable
// record or a count outside the arrays, 81 echo failed, 2 T or P below 1e-20, 9 a start
// amount from the given start extents below -1e-10, with the record refused in inp.REFUSAL for the
// caller to tell. The bank items are only passed through.
void INFILE(RunInput& inp, WwParam& ww, const BankData& bank, const std::filesystem::path& folder = ".");

// The place of record `item` (component i, 0 for a single record) in the run file as read:
// "TO_DAL2.DAT, Satz n (LABEL)".
std::string runFilePlace(const RunInput& inp, runfile::Item item, int i = 0);

// Writes `folder`/TO_DAL2.MOD: the labelled listing for flag 1, the plain copy for flag 2.
// `modeRead` is the run file's first record, `projectRecord` its 10-character project record.
// Returns 0, or 1 when the file could not be written.
int MOD_INFI(int mode, int modeRead, const RunInput& inp, const WwParam& ww, const BankData& bank,
             const std::string& projectRecord, const std::filesystem::path& folder = ".");

} // namespace vestral::eqsolv
