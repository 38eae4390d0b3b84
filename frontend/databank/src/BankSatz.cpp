/*
 * Converts bank records between their byte layout and StoffSatzZ06/StoffSatzZ07. A record is its
 * text fields at fixed widths in file order, then a 16-bit VDB_NR and kRecAnzahl single-precision
 * values, all little-endian. The tables kFelder06 and kFelder07 drive both encoding and decoding,
 * so the two stay in step. Record 1 of a file is a header in the same layout, with a date in
 * FORMEL and the count in VDB_NR. Conversions between layouts cut or pad the shared text fields
 * and copy the numbers unchanged.
 */
#include "databank/BankSatz.hpp"

#include "common/clock.hpp"
#include "projekt/Bedingungscodes.hpp"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <type_traits>

namespace vestral::databank {

namespace Banktypen = projekt::Banktypen;

namespace {

// Low byte first, whatever the host's byte order.
void int16Schreiben(std::string& out, std::int16_t v) {
    const auto u = static_cast<std::uint16_t>(v);
    out.push_back(static_cast<char>(u & 0xFF));
    out.push_back(static_cast<char>(u >> 8));
}

std::int16_t int16Lesen(std::string_view b, std::size_t pos) {
    const auto lo = static_cast<unsigned char>(b[pos]);
    const auto hi = static_cast<unsigned char>(b[pos + 1]);
    // Example: bytes 0xFE, 0xFF give 0xFFFE, which is -2.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
}

void floatSchreiben(std::string& out, float f) {
    std::uint32_t u = 0;
    // memcpy takes the float's bit pattern; writing it low byte first gives a little-endian IEEE
    // single.
    std::memcpy(&u, &f, 4);
    for (int k = 0; k < 4; ++k) out.push_back(static_cast<char>((u >> (8 * k)) & 0xFF));
}

float floatLesen(std::string_view b, std::size_t pos) {
    std::uint32_t u = 0;
    for (int k = 3; k >= 0; --k)
        u = (u << 8) | static_cast<unsigned char>(b[pos + static_cast<std::size_t>(k)]);
    float f = 0;
    std::memcpy(&f, &u, 4);
    return f;
}

void zahlenSchreiben(std::string& out, std::int16_t nr, const std::array<float, kRecAnzahl>& w) {
    int16Schreiben(out, nr);
    for (float f : w) floatSchreiben(out, f);
}

void zahlenLesen(std::string_view b, std::size_t pos, std::int16_t& nr,
                 std::array<float, kRecAnzahl>& w) {
    nr = int16Lesen(b, pos);
    // The values start 2 bytes after VDB_NR and take 4 bytes each.
    for (std::size_t k = 0; k < w.size(); ++k) w[k] = floatLesen(b, pos + 2 + 4 * k);
}

}  // namespace

std::size_t SatzLaenge(int art) {
    if (art == Banktypen::Z06) return kZ06Laenge;
    if (art == Banktypen::Z07) return kZ07Laenge;
    return 0;
}

// Cut to n or padded with blanks on the right; "AB" with n = 4 gives "AB  ".
std::string Feld(std::string_view s, std::size_t n) {
    std::string r(s.substr(0, n));
    r.resize(n, ' ');
    return r;
}

// Only blanks are trimmed, not tabs or NULs; a string of only blanks gives "".
std::string Trimmen(std::string_view s) {
    const auto a = s.find_first_not_of(' ');
    if (a == std::string_view::npos) return {};
    return std::string(s.substr(a, s.find_last_not_of(' ') - a + 1));
}

namespace {

// Text fields of each layout in file order; the numbers follow them.
template <class Satz>
struct Textfeld {
    std::string Satz::*feld;
    std::size_t breite;
};

constexpr Textfeld<StoffSatzZ06> kFelder06[] = {
    {&StoffSatzZ06::FORMEL, 16},           {&StoffSatzZ06::NAME_E, 50},
    {&StoffSatzZ06::NAME_D, 50},           {&StoffSatzZ06::CAS_NR, 12},
    {&StoffSatzZ06::MODUNIF_STRUKTUR, 41}, {&StoffSatzZ06::UNIFAC_STRUKTUR, 41}};
constexpr Textfeld<StoffSatzZ07> kFelder07[] = {
    {&StoffSatzZ07::FORMEL, 16},           {&StoffSatzZ07::NAME_2, 107},
    {&StoffSatzZ07::NAME_E, 60},           {&StoffSatzZ07::NAME_D, 107},
    {&StoffSatzZ07::CAS_NR, 12},           {&StoffSatzZ07::MODUNIF_STRUKTUR, 41},
    {&StoffSatzZ07::UNIFAC_STRUKTUR, 41}};

template <class Satz>
const auto& felder() {
    if constexpr (std::is_same_v<Satz, StoffSatzZ06>) return kFelder06;
    else return kFelder07;
}

// Byte position of VDB_NR: the sum of the text widths.
template <class Satz>
std::size_t zahlenPosition() {
    // Z06: 16+50+50+12+41+41 = 210; Z07: 16+107+60+107+12+41+41 = 384.
    std::size_t pos = 0;
    for (const auto& f : felder<Satz>()) pos += f.breite;
    return pos;
}

template <class Satz>
std::string kodieren(const Satz& s) {
    std::string out;
    out.reserve(Satz::kLaenge);
    // Feld pads or cuts, so each field takes exactly its width whatever the string's length.
    for (const auto& f : felder<Satz>()) out += Feld(s.*f.feld, f.breite);
    zahlenSchreiben(out, s.VDB_NR, s.Werte);
    return out;
}

template <class Satz>
Satz dekodieren(std::string_view b) {
    Satz s;
    std::size_t pos = 0;
    for (const auto& f : felder<Satz>()) {
        // Fields keep their padding here; trimming is left to readers such as BankText.
        s.*f.feld = std::string(b.substr(pos, f.breite));
        pos += f.breite;
    }
    zahlenLesen(b, pos, s.VDB_NR, s.Werte);
    return s;
}

// The fields both layouts have, cut or padded to the width of the target.
template <class Ziel, class Quelle>
Ziel umsetzen(const Quelle& s) {
    Ziel r;
    // Each field is cut or padded to the size the target's field has after construction; NAME_2
    // exists only in Z07 and is not carried over.
    r.FORMEL = Feld(s.FORMEL, r.FORMEL.size());
    r.NAME_E = Feld(s.NAME_E, r.NAME_E.size());
    r.NAME_D = Feld(s.NAME_D, r.NAME_D.size());
    r.CAS_NR = Feld(s.CAS_NR, r.CAS_NR.size());
    r.MODUNIF_STRUKTUR = Feld(s.MODUNIF_STRUKTUR, r.MODUNIF_STRUKTUR.size());
    r.UNIFAC_STRUKTUR = Feld(s.UNIFAC_STRUKTUR, r.UNIFAC_STRUKTUR.size());
    r.VDB_NR = s.VDB_NR;
    r.Werte = s.Werte;
    return r;
}

}  // namespace

std::string Kodieren(const StoffSatzZ06& s) { return kodieren(s); }
std::string Kodieren(const StoffSatzZ07& s) { return kodieren(s); }
StoffSatzZ06 Z06Dekodieren(std::string_view b) { return dekodieren<StoffSatzZ06>(b); }
StoffSatzZ07 Z07Dekodieren(std::string_view b) { return dekodieren<StoffSatzZ07>(b); }

namespace {

// Record 1 in the layout of Satz: the date in FORMEL and the count in VDB_NR.
template <class Satz>
std::string kopfKodieren(const BankKopfSatz& k) {
    Satz s;
    // The date is padded to 16 characters; KopfSatzDekodieren reads back only the first 10.
    s.FORMEL = Feld(k.Datum, 16);
    s.VDB_NR = k.Anzahl;
    return Kodieren(s);
}

template <class Satz>
Satz leererSatz() {
    Satz s;
    // The values are filled with kLeer, and the text fields keep their defaults.
    s.Werte.fill(kLeer);
    return s;
}

}  // namespace

std::string KopfSatzKodieren(const BankKopfSatz& k, int art) {
    // Any art other than Z06 gets the Z07 layout.
    return art == Banktypen::Z06 ? kopfKodieren<StoffSatzZ06>(k) : kopfKodieren<StoffSatzZ07>(k);
}

BankKopfSatz KopfSatzDekodieren(std::string_view bytes, int art) {
    BankKopfSatz k;
    k.Datum = std::string(bytes.substr(0, 10));
    k.Anzahl = int16Lesen(bytes, art == Banktypen::Z06 ? zahlenPosition<StoffSatzZ06>()
                                            : zahlenPosition<StoffSatzZ07>());
    return k;
}

std::string BankDatum(int jahr, int monat, int tag) {
    char buf[32];
    // Month, day and a four-digit year give 10 characters for years 1000 to 9999, the width
    // KopfSatzDekodieren reads back.
    std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", monat, tag, jahr);
    return buf;
}

std::string BankDatumHeute() {
    const ClockTime h = systemClock();
    return BankDatum(h.year, h.month, h.day);
}

// Shared text fields are cut to Z06 widths and the numbers are copied unchanged.
StoffSatzZ06 NachZ06(const StoffSatzZ07& s) { return umsetzen<StoffSatzZ06>(s); }

StoffSatzZ07 NachZ07(const StoffSatzZ06& s) { return umsetzen<StoffSatzZ07>(s); }

StoffSatzZ06 LeererZ06Satz() { return leererSatz<StoffSatzZ06>(); }

StoffSatzZ07 LeererZ07Satz() { return leererSatz<StoffSatzZ07>(); }

}  // namespace vestral::databank
