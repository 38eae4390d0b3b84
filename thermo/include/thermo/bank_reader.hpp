#pragma once

// Project data bank reader of the console programs: fills KOEF and the bank group from the
// project bank and, for the UNIFAC liquid models, prepares the run's UNIFAC group data.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "thermo/eos_crit.hpp"
#include "thermo/koef.hpp"

namespace vestral::thermo {

inline constexpr std::size_t kBankRecordLength = 776;
inline constexpr int kBankRecValues = 141;

// One record of a *.Z06 bank (texts as stored: blank-padded Windows-1252 bytes).
struct BankRecord {
    std::string FORMEL;           // 16
    std::string NAME_E;           // 50
    std::string NAME_D;           // 50
    std::string CAS_NR;           // 12
    std::string MODUNIF_STRUKTUR; // 41
    std::string UNIFAC_STRUKTUR;  // 41
    std::int16_t VDB_NR = 0;
    std::array<float, kBankRecValues> REC{}; // REC(k) at [k - 1]
};

// Decodes one 776-byte record; false when fewer bytes are given.
bool decodeBankRecord(std::string_view bytes, BankRecord& rec);

// The N (0..21) substance records of a bank whose head record counts N: texts as stored (names
// cut to 20 characters), REC into KOEF by kRecToKoef. False when the bank is missing, unreadable,
// counts another number, is shorter or longer than its head count says, or when a record holds
// a value no run can mean (meaninglessBankValue), or a name, registry number
// or group string with a byte Windows-1252 leaves unassigned; `refusal`, when given,
// then names the file, the record and the cause. KOEF and the bank group are then unchanged. `bankName` is a bare file name, looked up in `folder` without regard
// to case.
bool readBankRecords(const std::filesystem::path& folder, std::string_view bankName, int N, BankGroup& bank,
                     KOEF& koef, std::string* refusal = nullptr);

// The first value of a record's REC(1..141) that no run can mean: a value that is not finite or
// of magnitude 1e30 or more (in every place: what a program does not read travels on into the
// banks the front end writes), a molar mass not given (vestral::molarMassGiven: 0, the stored
// zero 1e-37, any value up to 1e-6), a negative critical temperature,
// critical pressure or boiling temperature, a heat-capacity coefficient beyond what any form of
// its set can mean, a heat-capacity range whose lower limit lies above its upper one (a missing
// value, below 9e-38 in magnitude, keeps its meaning). Named by its REC place, closing the
// bracket bankRecordRefusal opens; empty when there is none. The one rule of the console
// programs' and the front end's bank readers. The front end's bank list takes a record whose
// molar mass is not given, 0 up to 1e-6, as such (`mayBeMissing`): one entry does not cost the
// bank; a run that uses it is refused when the project bank is written.
enum class MolarMass { required, mayBeMissing };
std::string meaninglessBankValue(const std::array<float, kBankRecValues>& values,
                                 MolarMass molarMass = MolarMass::required);
// Whether REC place k (1..141) can hold v by the rule of meaninglessBankValue for one place: a
// finite value of magnitude below 1e30, a molar mass above 1e-6, a heat-capacity coefficient within
// what its form can mean, a critical temperature, critical pressure or boiling temperature not
// below 0 (a missing value aside). What a writer of a bank checks a value against.
bool bankPlaceHolds(int k, float v);
// The REC place of the upper limit of the heat-capacity range whose lower limit is place k;
// nothing for other places.
std::optional<int> bankRangeUpper(int k);
// A heat-capacity range that meaninglessBankValue refuses: both limits given, the lower above
// the upper.
bool bankRangeReversed(float lower, float upper);
// A bank value as a refusal shows it ("NaN", "-Infinity", else 7 significant digits).
std::string bankValueText(float v);
// The name of the bank file as found in `folder` (the given name in capitals when it is missing).
std::string bankFileName(const std::filesystem::path& folder, std::string_view bankName);
// A refusal of substance k's record: "FILE, Satz k+1 (NAME, " followed by `what`, which closes
// the bracket after its REC place; NAME is the substance's name as the bank stores it (Windows-1252,
// blanks around it dropped), "Stoff k" when it is blank.
std::string bankRecordRefusal(const std::string& file, int k, std::string_view name, const std::string& what);
// Substance i as a message names it: "Stoff i (NAME)", NAME the bank's (Windows-1252) without the
// blanks around it, in UTF-8 as the messages are written; "Stoff i" when it is blank.
std::string substanceLabel(int i, std::string_view name);
// The first substance of 1..N, other than those left out, without the critical temperature or
// pressure (below kCritTiny: missing) that a real-gas model needs, refused with its record, name
// and REC place; empty when every substance has them.
std::string missingCriticalData(const std::string& file, int N, const KOEF& koef, const CompTexts& names,
                                const CompMask& leftOut);

// Status: 0 success; 92 the bank is missing, holds another number of substances than KOMP_ZAHL,
// is shorter than its header promises, or KOMP_ZAHL lies outside 1..21 (KOEF and the bank group
// are then unchanged); 93 the UNIFAC data of IGL 5 or 6 cannot be prepared: a file is missing or
// cannot be written, a parameter line is malformed, a group lies beyond the tables, a component
// has no groups, or the run has more than 10 components.
// Files are looked up in and written to `folder` (the program folder), names without regard to
// case; `bankName` is a bare file name.
void BINDAT_F(const std::filesystem::path& folder, std::string_view bankName, int IGL, int KOMP_ZAHL,
              BankGroup& bank, KOEF& koef, UNIF_PAR& unif, int& status, std::string* refusal = nullptr);

} // namespace vestral::thermo
