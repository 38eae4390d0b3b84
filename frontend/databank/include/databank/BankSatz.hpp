#pragma once

// Records of the substance data banks: *.Z06 (776 bytes) and *.Z07 (950 bytes), record 1 a
// header. Text fields hold the bank's Windows-1252 bytes, exactly as wide as the field.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vestral::databank {

inline constexpr int kRecAnzahl = 141;
inline constexpr std::size_t kZ06Laenge = 776;
inline constexpr std::size_t kZ07Laenge = 950;
inline constexpr float kLeer = 1e-37f;  // empty coefficient

// Record length of bank kind 6 or 7; 0 for any other kind.
std::size_t SatzLaenge(int art);

struct StoffSatzZ06 {
    static constexpr std::size_t kLaenge = kZ06Laenge;
    std::string FORMEL = std::string(16, ' ');
    std::string NAME_E = std::string(50, ' ');
    std::string NAME_D = std::string(50, ' ');
    std::string CAS_NR = std::string(12, ' ');
    std::string MODUNIF_STRUKTUR = std::string(41, ' ');
    std::string UNIFAC_STRUKTUR = std::string(41, ' ');
    std::int16_t VDB_NR = 0;
    std::array<float, kRecAnzahl> Werte{};  // REC(k) = Werte[k - 1]

    float& REC(int k) { return Werte.at(static_cast<std::size_t>(k - 1)); }
    float REC(int k) const { return Werte.at(static_cast<std::size_t>(k - 1)); }
};

struct StoffSatzZ07 {
    static constexpr std::size_t kLaenge = kZ07Laenge;
    std::string FORMEL = std::string(16, ' ');
    std::string NAME_2 = std::string(107, ' ');
    std::string NAME_E = std::string(60, ' ');
    std::string NAME_D = std::string(107, ' ');
    std::string CAS_NR = std::string(12, ' ');
    std::string MODUNIF_STRUKTUR = std::string(41, ' ');
    std::string UNIFAC_STRUKTUR = std::string(41, ' ');
    std::int16_t VDB_NR = 0;
    std::array<float, kRecAnzahl> Werte{};

    float& REC(int k) { return Werte.at(static_cast<std::size_t>(k - 1)); }
    float REC(int k) const { return Werte.at(static_cast<std::size_t>(k - 1)); }
};

// Record 1: date MM-DD-YYYY in FORMEL, blank names, the number of substance records.
struct BankKopfSatz {
    std::string Datum;
    std::int16_t Anzahl = 0;
};

// Pads with blanks or cuts to exactly n bytes.
std::string Feld(std::string_view s, std::size_t n);
// Leading and trailing blanks removed.
std::string Trimmen(std::string_view s);

std::string Kodieren(const StoffSatzZ06& s);
std::string Kodieren(const StoffSatzZ07& s);
// bytes must hold at least one record of the kind.
StoffSatzZ06 Z06Dekodieren(std::string_view bytes);
StoffSatzZ07 Z07Dekodieren(std::string_view bytes);

std::string KopfSatzKodieren(const BankKopfSatz& k, int art);
BankKopfSatz KopfSatzDekodieren(std::string_view bytes, int art);
// "MM-DD-YYYY"
std::string BankDatum(int jahr, int monat, int tag);
std::string BankDatumHeute();

// Carries the fields over by name; longer text is cut, NAME_2 exists only in *.Z07.
StoffSatzZ06 NachZ06(const StoffSatzZ07& s);
StoffSatzZ07 NachZ07(const StoffSatzZ06& s);

// A record with blank texts and every value empty (1E-37).
StoffSatzZ06 LeererZ06Satz();
StoffSatzZ07 LeererZ07Satz();

}  // namespace vestral::databank
