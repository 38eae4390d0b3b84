#pragma once

// Per-project equilibrium table (<name>.ngi): a header and one block per run.

#include <eqsolv/core/amounts.hpp>
#include <eqsolv/core/arrays.hpp>

#include <array>
#include <filesystem>
#include <string>

namespace vestral::eqsolv {

inline constexpr int kGgwWriteFailed = 106;

// The table's file name from the 9-character project item (characters 2 to 9 and ".ngi"),
// or an empty string when it is not a plain file name of the current folder.
std::string ggwFileName(const std::string& PJT_NAME);

// I_PJT_NAME 1 starts a new table, 2 appends a block, anything else does nothing. Sets
// IRC_GGW_FILE to 106 when the name is refused or a write fails (the file is closed);
// leaves it unchanged otherwise. The amounts RN are written as their laws give them (those
// carried by their logarithms too), at the field's smallest magnitude below that.
void GGW_FILE(const std::filesystem::path& folder, int I_PJT_NAME, const std::string& PJT_NAME,
              const CompTexts& KOMP_NAME_D, int IVLE, int KOMP_ZAHL, double T, double p,
              double V_INP, const CompArray& RN0, const Amounts& RN, const CompArray& MOLMASSE, int& IRC_GGW_FILE);

} // namespace vestral::eqsolv
