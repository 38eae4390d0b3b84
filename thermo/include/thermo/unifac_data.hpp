#pragma once

// UNIFAC group data of a run: the structure file UNIFAC.INP, the parameter files, the group
// tables in UNIF_PAR and the protocol STRUKTUR.

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>

#include "thermo/koef.hpp"

namespace vestral::thermo {

// Codes of the UNIFAC routines (0 = success).
inline constexpr int kUnifUnknownStructure = -101;
inline constexpr int kUnifUnknownInteraction = -102;
inline constexpr int kUnifOpenMatrix = -401;
inline constexpr int kUnifOpenFile = -501;
inline constexpr int kUnifReadFile = -502;
inline constexpr int kUnifFileNotFound = -503;

// Message text (80 characters, blank-padded) of a negative code; MSG unchanged for code >= 0.
void ERROR(int code, std::string& MSG);

int TRIMLEN(std::string_view str); // length without trailing blanks
int LENCHAR(std::string_view str); // the same, at least 1
// Integer field of the given width, blanks ignored; IERR = -1 and result 0 on failure.
int STRINT(int& IERR, std::string_view str, int width);
// value right-aligned in the first 3 characters of str, the rest of str blank (str keeps its
// length, at least 3).
void INT4_TO_STR(int value, std::string& str);

// Why a structure string holds no list of groups. Its fields of 5 characters at 1-5, 7-11,
// 13-17, ... (as far as the string without trailing blanks reaches, at most 7) are each blank
// (blanks and NUL bytes: no group) or a code 1000 n + subgroup with n and the subgroup at least 1
// and the code at most 32767: digits, blanks around them, a comma ending them early. A byte that
// Windows-1252 leaves unassigned is named first (field 0), else the first other field with its
// place 1..7; `what` empty when there is none.
struct GroupStringFault {
    int field = 0;
    std::string what;
};
GroupStringFault groupStringFault(std::string_view STR);

// A group code whose subgroup (code modulo 1000) the solver's tables hold: 1..120 or 199.
bool knownGroupCode(long long code);
// The first field of a structure string whose group code is not one of the solver's tables
// ("Untergruppe 150 nicht zulässig"); `what` empty when there is none.
GroupStringFault unknownGroupCode(std::string_view STR);

// Writes the UNIFAC.INP record of component I from its 41-character structure string onto out
// (the codes of its fields as groupStringFault reads them; other fields are skipped).
// Returns the number of codes written; 0 means the string holds no group and no record is written.
int UNIFACCODE(std::string_view STR, int I, std::ostream& out);

// Reads UNIFAC.INP into GRPCODE. Returns 0, or a negative code (also put into MSG): file missing
// -503, not readable -501, malformed, more than 10 components or more than 7 groups -502, a
// subgroup outside 1..120 (other than 199) -101. Components read before a failure are kept.
int LOADUNIFAC(const std::filesystem::path& file, std::string& MSG, UNIF_PAR& unif);

// How a parameter file is read. Every reader reads the counts and interaction rows as
// comma-separated items (a row may go on over the next lines, but ends with its line) and a
// subgroup line in fixed columns, each field whole; the defaults are the columns of the shipped
// files and the solver's tables.
struct UnifacFileLayout {
    int rFirst = 19, rLast = 26;     // columns of R, Q and the main group in a subgroup line
    int qFirst = 29, qLast = 35;
    int mainFirst = 36, mainLast = 38;
    // Main group of the subgroups the file does not list (the solver's catch-all "UNKNOWN "
    // group); 0 leaves them without one, so the activity routines refuse them.
    int unlistedMainGroup = kUnifMainGroups;
};

// Presets UNIF_PAR over its whole size (every pair of main groups missing, the diagonal 0) and
// reads a parameter file into it. Returns 0, -401 when the file cannot be opened (tables
// untouched), or -502 (what was read before stays) for a malformed line or item (two numbers in
// one field or a comma inside a number among them), more items on a line than its count or row
// holds, a missing line, a group number outside the tables, an interaction
// parameter not finite or beyond 1e6 in magnitude, an R at or below 0 or a Q below 0, no
// subgroup lines, or lines beyond the announced counts; `refusal`, when given, then names the
// file and the line ("OUNIF1.PAR, Zeile 5: ...").
int MATRIX(const std::filesystem::path& file, std::string& MSG, UNIF_PAR& unif, const UnifacFileLayout& layout = {},
           std::string* refusal = nullptr);

// Writes the group protocol of components 1..N.
void PAROUT(int N, std::ostream& out, const UNIF_PAR& unif);

} // namespace vestral::thermo
