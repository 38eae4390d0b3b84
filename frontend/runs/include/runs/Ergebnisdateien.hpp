#pragma once

// Readers of the two console programs' result files FROM_DL1.DAT and FROM_DL2.DAT. Values are
// read record by record in every form the programs write (E and D exponents, a three-digit
// exponent without its letter), each record holding the values its layout gives it, separated
// by commas. A read failure: a field of asterisks, a field holding two numbers (" 1 2 "), a
// record with more or fewer values, a status the program does not write, a value beyond the
// precision it is kept in. A file that cannot be read to its end leaves the project state as it
// was; the reader names the record that failed.

#include "stand/Laufstand.hpp"
#include "shell/Declare.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vestral::runs {

inline constexpr const char* kReinstoffErgebnis = "FROM_DL1.DAT";
inline constexpr const char* kGleichgewichtErgebnis = "FROM_DL2.DAT";
inline constexpr const char* kEndeMarke = "WRITEEND.END";

// What a pure-substance run hands back besides the project state.
struct ReinstoffAntwort {
    std::int16_t status = 0;
    std::vector<std::int16_t> codes;  // 1..N, element 0 unused
    std::vector<double> a, b, c;      // the last record of each substance, 1..N
    std::string leseFehler;           // status 99: the record that failed and why
};

// Status 100 when the file cannot be opened, 99 when an item cannot be read, otherwise the
// file's status. The codes are read for every status; the values only for 0 and above 100,
// and they reach the project (delta(R)g0, T, p) and rl only when all of them were read.
ReinstoffAntwort ReinstoffErgebnisLesen(const projekt::Komponenten& komponenten, projekt::Reaktionen& reaktionen,
                                        projekt::Bedingungen& bedingungen, stand::ReinstoffErgebnisSatz& rl,
                                        const std::filesystem::path& datei);

// The same rules for the solver's value section and protocol block; an error status (2..100)
// is not read further. A read file sets an unset phase state to 1. For status 99 leseFehler, when
// given, receives the record that failed and why.
std::int16_t GleichgewichtErgebnisLesen(const projekt::Komponenten& komponenten, const projekt::Reaktionen& reaktionen,
                                        projekt::Bedingungen& bedingungen, stand::ErgebnisSatz& ergebnis,
                                        const std::filesystem::path& datei, std::string* leseFehler = nullptr);

}  // namespace vestral::runs
