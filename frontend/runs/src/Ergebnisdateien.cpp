#include "runs/Ergebnisdateien.hpp"
#include "runs/Statustexte.hpp"

#include "common/fixed_format.hpp"
#include "common/text_lines.hpp"
#include "common/value_limits.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>

namespace vestral::runs {

namespace Phasenzustaende = projekt::Phasenzustaende;

namespace {

namespace fs = std::filesystem;

// A limit as the messages write it ("1E+05").
std::string grenze(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.0E", v);
    return b;
}

// The range a value of a solved state must lie in besides the magnitude rule, and its words.
struct Bereich {
    double von, bis;
    const char* text;
};

// Amounts (kmol), fugacities, activities and the vapour fraction, with the solver's tolerance
// for start amounts; bubble and dew pressures (0 where the run forms none).
constexpr double kToleranz = 1e-10;
constexpr double kOffen = std::numeric_limits<double>::max();
constexpr Bereich kMenge{-kToleranz, kOffen, "Stoffmenge unter 0 kmol"};
constexpr Bereich kAnteil{-kToleranz, 1.0 + kToleranz, "Dampfanteil außerhalb von 0 bis 1"};
constexpr Bereich kDruck{0.0, kOffen, "Siede- oder Taudruck unter 0 kPa"};
constexpr Bereich kFugazitaet{-kToleranz, kOffen, "Fugazität unter 0 kPa"};
constexpr Bereich kAktivitaet{-kToleranz, kOffen, "Aktivität unter 0"};

// The amount of a substance that the start amounts and the extents give.
struct Bilanz {
    double erwartet = 0.0;
    double summe = 0.0;  // of the magnitudes of its terms
    // A written amount matches it to seven digits of every term and the solver's floor of 1e-10
    // kmol under a start amount.
    bool passt(double n) const { return std::fabs(n - erwartet) <= 1e-6 * (summe + std::fabs(n)) + 1e-9; }
    std::string text() const {
        char b[48];
        std::snprintf(b, sizeof b, "%.7E", erwartet);
        return std::string("Stoffmenge weicht von Anfangsmenge und Reaktionslaufzahlen ab (") + b + " kmol)";
    }
};

// Records of a result file in order, each holding the values its layout puts there (one, or
// the three of a pure-substance record); blank lines are passed over. The first failure sticks
// and names its record. A value kept in a double is below 1e30 in magnitude (one below the
// range of a double is 0); an amount or extent kept wide likewise, and keeps a value below that
// range; a diagnostic kept wide may take its field's whole range.
class Leser {
public:
    Leser(std::string_view text, const char* datei) : text_(text), datei_(datei) {}
    bool ok() const { return grund_.empty(); }
    const std::string& grund() const { return grund_; }

    // The values of the next record into ziel[0..anzahl-1].
    template <typename Wert>
    void satz(Wert* ziel, int anzahl) {
        for (int k = 0; k < anzahl; ++k) ziel[k] = 0.0;
        if (!ok()) return;
        std::string_view zeile;
        do {
            if (!naechsteZeile(zeile)) {
                grund_ = std::string(datei_) + " endet nach Zeile " + std::to_string(nummer_) + "; es fehlen weitere Werte";
                return;
            }
        } while (zeile.find_first_not_of(" \t") == std::string_view::npos);
        int k = 0;
        std::size_t von = 0;
        for (;;) {
            const std::size_t komma = zeile.find(',', von);
            const std::string_view feld = zeile.substr(von, komma == std::string_view::npos ? komma : komma - von);
            if (k == anzahl) {
                fehler("mehr Werte als erwartet (" + std::to_string(anzahl) + ")");
                return;
            }
            if (!wert(feld, ziel[k++])) return;
            if (komma == std::string_view::npos) break;
            von = komma + 1;
        }
        if (k < anzahl) fehler(std::to_string(k) + " statt " + std::to_string(anzahl) + " Werten");
    }
    double zahl() {
        double v = 0.0;
        satz(&v, 1);
        return v;
    }
    // A mass-action product or constant, or a determinant: as large or small as its field holds,
    // beyond the range of a double too.
    WideReal breiteZahl() {
        WideReal v;
        satz(&v, 1);
        return v;
    }
    std::int16_t ganzzahl() {
        const double v = zahl();
        if (ok() && (v != std::trunc(v) || v < -32768.0 || v > 32767.0)) fehler("keine ganze Zahl");
        return ok() ? static_cast<std::int16_t>(v) : 0;
    }
    // A temperature (K) or pressure (kPa) of a run: above zero and within the highest state.
    double zustand(double hoechstens, const char* einheit) {
        const double v = zahl();
        if (ok() && !(v > 0.0 && v <= hoechstens)) {
            fehler("der Wert liegt außerhalb von 0 bis " + grenze(hoechstens) + " " + einheit);
        }
        return ok() ? v : 0.0;
    }
    // After the last value: the end of the file, or the line that opens the text behind the
    // values. A further value here means a record too many above it.
    void abschluss(std::string_view folgezeile) {
        if (!ok()) return;
        std::string_view zeile;
        bool da = naechsteZeile(zeile);
        while (da && getrimmt(zeile).empty()) da = naechsteZeile(zeile);
        if (!da ? folgezeile.empty() : (!folgezeile.empty() && getrimmt(zeile) == folgezeile)) return;
        if (!da) {
            grund_ = std::string(datei_) + " endet nach Zeile " + std::to_string(nummer_) + " ohne die Zeile \"" +
                     std::string(folgezeile) + "\"";
            return;
        }
        fehler("eine Zeile mehr als erwartet");
    }
    // A value that must lie within [b.von, b.bis] when b is given; else named by b.text.
    double zahl(const Bereich* b) {
        const double v = zahl();
        if (b && ok() && !(v >= b->von && v <= b->bis)) fehler(b->text);
        return v;
    }
    // An amount, extent, fugacity or activity: as small as its field holds, below the range of a
    // double too, and below 1e30 in magnitude; within b when given.
    WideReal breiteZahl(const Bereich* b) {
        const WideReal v = breiteZahl();
        const double d = v.toDouble();
        if (ok() && !meaningful(d)) fehler("der Betrag ist " + grenze(kLargestMeaningful) + " oder größer");
        if (b && ok() && !(d >= b->von && d <= b->bis)) fehler(b->text);
        return v;
    }
    // An amount within b when given, and matching its balance when given.
    WideReal menge(const Bereich* b, const Bilanz* bilanz) {
        const WideReal v = breiteZahl(b);
        if (bilanz && ok() && !bilanz->passt(v.toDouble())) fehler(bilanz->text());
        return v;
    }
    // Elements 1..n of v (v must have room for them), each within b when given.
    template <typename Wert>
    void feld(std::vector<Wert>& v, int n, const Bereich* b = nullptr) {
        if (static_cast<int>(v.size()) <= n) pruefen(false, "Feldgrenze überschritten");
        for (int i = 1; i <= n && ok(); ++i) {
            if constexpr (std::is_same_v<Wert, WideReal>) v[static_cast<std::size_t>(i)] = breiteZahl(b);
            else v[static_cast<std::size_t>(i)] = zahl(b);
        }
    }
    void pruefen(bool bedingung, const std::string& warum) {
        if (!bedingung && ok()) fehler(warum);
    }

private:
    // Lines end at CR LF, LF or CR.
    bool naechsteZeile(std::string_view& zeile) {
        if (pos_ >= text_.size()) return false;
        std::size_t ende = text_.find_first_of("\r\n", pos_);
        if (ende == std::string_view::npos) ende = text_.size();
        zeile = text_.substr(pos_, ende - pos_);
        pos_ = ende;
        if (pos_ < text_.size() && text_[pos_] == '\r') ++pos_;
        if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
        ++nummer_;
        aktuell_ = zeile;
        return true;
    }
    // One number in the field: blanks around and inside it are ignored, two numbers are not.
    template <typename Wert>
    bool wert(std::string_view feld, Wert& v) {
        FieldCursor c(feld);
        const ReadResult<WideReal> r = c.readWideE(static_cast<int>(feld.size()), 0);
        if (feld.find_first_not_of(" \t") == std::string_view::npos || !r.ok() || !r.value.isFinite()) {
            fehler("kein einzelner Zahlwert");
            return false;
        }
        if constexpr (std::is_same_v<Wert, WideReal>) {
            v = r.value;
        } else {
            v = r.value.toDouble();
            if (!meaningful(v)) {
                fehler("der Betrag ist " + grenze(kLargestMeaningful) + " oder größer");
                return false;
            }
        }
        return true;
    }
    static std::string_view getrimmt(std::string_view z) {
        const auto a = z.find_first_not_of(" \t");
        return a == std::string_view::npos ? std::string_view{} : z.substr(a, z.find_last_not_of(" \t") - a + 1);
    }
    void fehler(const std::string& warum) {
        grund_ = std::string(datei_) + ", Zeile " + std::to_string(nummer_) + " (\"" + std::string(aktuell_) +
                 "\"): " + warum;
    }

    std::string_view text_;
    const char* datei_;
    std::size_t pos_ = 0;
    long nummer_ = 0;
    std::string_view aktuell_;
    std::string grund_;
};

int anzahl(int n, int grenze) { return n < 0 ? -1 : (n > grenze ? -1 : n); }

// The amounts of substances 1..n that the start amounts and the extents give, n0(i) + sum
// nu(i,j) xi(j) (element 0 unused); in doubles, where an extent below their range is 0.
std::vector<Bilanz> mengenBilanzen(const projekt::Komponenten& komponenten, const projekt::Reaktionen& reaktionen,
                                   const std::vector<WideReal>& xi, int n, int r) {
    std::vector<Bilanz> bilanzen(static_cast<std::size_t>(std::max(n, 0) + 1));
    for (int i = 1; i <= n; ++i) {
        const auto ix = static_cast<std::size_t>(i);
        Bilanz& b = bilanzen[ix];
        b.erwartet = komponenten.Stoffe.oderLeer(i).Anfangsmenge;
        b.summe = std::fabs(b.erwartet);
        for (int j = 1; j <= r; ++j) {
            const auto jx = static_cast<std::size_t>(j);
            const double umsatz = reaktionen.ArbeitsMatrix[ix][jx] * (jx < xi.size() ? xi[jx].toDouble() : 0.0);
            b.erwartet += umsatz;
            b.summe += std::fabs(umsatz);
        }
    }
    return bilanzen;
}

// A status whose amounts are those of an equilibrium the run found, reached by its extents:
// 0, and the notes beside such a result (210 to 216).
bool gleichgewichtGefunden(int status) {
    return status == 0 || (status >= 210 && status <= kStatusEndzustandCpBereich);
}

// Status values the pure-substance program writes.
bool reinstoffStatusBekannt(int s) {
    static constexpr int kBekannt[] = {0,  1,  2,   3,   4,   5,   9,   11,  12,  23,  40,
                                       81, 90, 91,  99,  101, 102, 103, 140, 141, 203, 204, 205, 306};
    return std::find(std::begin(kBekannt), std::end(kBekannt), s) != std::end(kBekannt);
}

// Status values the solver writes, and those the front end words for it.
bool gleichgewichtStatusBekannt(int s) {
    static constexpr int kBekannt[] = {0,  1,  2,  3,  4,  5,  6,  7,  9,   10,  20,  21,  30,  31,  40,
                                       62, 63, 64, 65, 72, 73, 74, 75,  80,  81,  82,  83,  90,  92,
                                       93, 94, 101, 102, 103, 104, 105, 106, 210, 211, 212, 213, 214, 215, 216};
    return std::find(std::begin(kBekannt), std::end(kBekannt), s) != std::end(kBekannt);
}

}  // namespace

ReinstoffAntwort ReinstoffErgebnisLesen(const projekt::Komponenten& komponenten, projekt::Reaktionen& reaktionen,
                                        projekt::Bedingungen& bedingungen, stand::ReinstoffErgebnisSatz& rl,
                                        const fs::path& datei) {
    ReinstoffAntwort a;
    const auto text = readFileBytes(datei);
    if (!text) {
        a.status = 100;
        return a;
    }
    const int n = anzahl(komponenten.AnzahlStoffe, projekt::kMaxStoffe);
    const int r = anzahl(reaktionen.AnzahlReaktionenAktiv, projekt::kMaxReaktionen);
    Leser l(*text, kReinstoffErgebnis);
    l.pruefen(n >= 0 && r >= 0, "Stoff- oder Reaktionszahl außerhalb der Grenzen");
    const std::int16_t status = l.ganzzahl();
    l.pruefen(reinstoffStatusBekannt(status), "unbekannter Status " + std::to_string(status));
    a.codes.assign(static_cast<std::size_t>(std::max(n, 0) + 1), 0);
    for (int i = 1; i <= n && l.ok(); ++i) a.codes[static_cast<std::size_t>(i)] = l.ganzzahl();
    if (!l.ok()) {
        a.status = 99;
        a.leseFehler = l.grund();
        return a;
    }
    a.status = status;
    if (status != 0 && status <= 100) return a;

    // Into copies first; the project takes them over only when the whole file was read.
    const auto un = static_cast<std::size_t>(n + 1);
    std::vector<double> g0(un), g0iG(un), g0L(un), h0iG(un), h0L(un), cp0iG(un), cp0L(un);
    std::vector<double> drg0(static_cast<std::size_t>(r + 1));
    for (auto* v : {&g0, &g0iG, &g0L, &h0iG, &h0L, &cp0iG, &cp0L}) l.feld(*v, n);
    l.feld(drg0, r);
    const double t = l.zustand(kHighestTemperature, "K");
    const double druck = l.zustand(kHighestPressure, "kPa");
    a.a.assign(un, 0.0);
    a.b.assign(un, 0.0);
    a.c.assign(un, 0.0);
    for (int i = 1; i <= n && l.ok(); ++i) {
        const auto ix = static_cast<std::size_t>(i);
        double drei[3];
        l.satz(drei, 3);
        a.a[ix] = drei[0];
        a.b[ix] = drei[1];
        a.c[ix] = drei[2];
    }
    l.abschluss({});
    auto passt = [&](const std::vector<double>& v, int m) { return static_cast<int>(v.size()) > m; };
    for (const auto* v : {&rl.G0Rein, &rl.G0iG, &rl.G0L, &rl.H0iG, &rl.H0L, &rl.Cp0iG, &rl.Cp0L})
        l.pruefen(passt(*v, n), "Feldgrenze überschritten");
    l.pruefen(passt(rl.ErgDeltaRG0, r) && passt(reaktionen.DeltaRG0, r), "Feldgrenze überschritten");
    if (!l.ok()) {
        a.status = 99;
        a.leseFehler = l.grund();
        return a;
    }
    auto uebernehmen = [&](std::vector<double>& ziel, const std::vector<double>& quelle, int m) {
        for (int i = 1; i <= m; ++i) ziel[static_cast<std::size_t>(i)] = quelle[static_cast<std::size_t>(i)];
    };
    uebernehmen(rl.G0Rein, g0, n);
    uebernehmen(rl.G0iG, g0iG, n);
    uebernehmen(rl.G0L, g0L, n);
    uebernehmen(rl.H0iG, h0iG, n);
    uebernehmen(rl.H0L, h0L, n);
    uebernehmen(rl.Cp0iG, cp0iG, n);
    uebernehmen(rl.Cp0L, cp0L, n);
    if (rl.V0Rein.size() < un) rl.V0Rein.resize(un, 0.0);
    uebernehmen(rl.V0Rein, a.b, n);
    uebernehmen(rl.ErgDeltaRG0, drg0, r);
    uebernehmen(reaktionen.DeltaRG0, drg0, r);
    bedingungen.TSystem = t;
    bedingungen.pSystem = druck;
    return a;
}

std::int16_t GleichgewichtErgebnisLesen(const projekt::Komponenten& komponenten, const projekt::Reaktionen& reaktionen,
                                        projekt::Bedingungen& bedingungen, stand::ErgebnisSatz& ergebnis,
                                        const fs::path& datei, std::string* leseFehler) {
    const auto text = readFileBytes(datei);
    if (!text) return 100;
    const int n = anzahl(komponenten.AnzahlStoffe, projekt::kMaxStoffe);
    const int r = anzahl(reaktionen.AnzahlReaktionenAktiv, projekt::kMaxReaktionen);
    Leser l(*text, kGleichgewichtErgebnis);
    auto fehlgeschlagen = [&]() -> std::int16_t {
        if (leseFehler) *leseFehler = l.grund();
        return 99;
    };
    l.pruefen(n >= 0 && r >= 0, "Stoff- oder Reaktionszahl außerhalb der Grenzen");
    const std::int16_t status = l.ganzzahl();
    l.pruefen(gleichgewichtStatusBekannt(status), "unbekannter Status " + std::to_string(status));
    if (!l.ok()) return fehlgeschlagen();
    // An error run is not read further. A variation that did not converge (worded as a warning)
    // leaves the values of its last step, which the user is asked to check.
    if (status >= 2 && status <= 100 && GleichgewichtStatusWerten(status) == status) return status;
    // The whole value section into a copy of the results.
    stand::ErgebnisSatz e = ergebnis;
    auto pass = [&](auto& v, int m) {
        if (static_cast<int>(v.size()) <= m) v.resize(static_cast<std::size_t>(m + 1), 0.0);
    };
    pass(e.ErgDeltaRg, r);
    for (auto* v : {&e.ErgXi, &e.ErgProd1, &e.ErgProd2, &e.ErgProd3, &e.ErgProd4, &e.ErgProd5, &e.ErgProd6, &e.ErgProd7,
                    &e.ErgProd8})
        pass(*v, r);
    for (auto* v : {&e.ErgN, &e.ErgNV, &e.ErgNL, &e.ErgFugV, &e.ErgAktL}) pass(*v, n);
    // Items no window shows are read and dropped.
    double weg = 0.0;
    std::vector<double> wegFeld(static_cast<std::size_t>(std::max(n, 0) + 1), 0.0);

    // A run without an equilibrium composition (status 1) leaves the amounts of its last step;
    // their signs, and those of the quantities formed from them, are not checked.
    const bool geloest = status != 1;
    auto geloesterBereich = [&](const Bereich& b) { return geloest ? &b : nullptr; };
    const Bereich* menge = geloesterBereich(kMenge);
    l.zahl();  // IDAT
    e.ErgIVLE = l.ganzzahl();
    // the phase situations whose layout this reader takes: vapour, liquid, vapour and liquid
    l.pruefen(e.ErgIVLE >= 1 && e.ErgIVLE <= 3, "IVLE(OUT) " + std::to_string(e.ErgIVLE) + " liegt außerhalb von 1 bis 3");
    e.ErgT = l.zustand(kHighestTemperature, "K");
    e.ErgP = l.zustand(kHighestPressure, "kPa");
    l.feld(e.ErgXi, r);
    e.ErgZeta = l.zahl();
    e.ErgEtaV = l.zahl(geloesterBereich(kAnteil));
    for (double* x : {&e.ErgPLV, &e.ErgPVL}) *x = l.zahl(geloesterBereich(kDruck));
    const std::vector<Bilanz> bilanzen = mengenBilanzen(komponenten, reaktionen, e.ErgXi, n, r);
    for (int i = 1; i <= n && l.ok(); ++i) {
        const auto ix = static_cast<std::size_t>(i);
        e.ErgN[ix] = l.menge(menge, gleichgewichtGefunden(status) ? &bilanzen[ix] : nullptr);
    }
    for (auto* v : {&e.ErgNV, &e.ErgNL}) l.feld(*v, n, menge);
    for (int k = 0; k < 2; ++k) l.feld(wegFeld, n, menge);  // n hom V, n hom L dropped
    // G and det G of hom V, hom L, V and L; G(glob). A determinant may lie beyond the range of a
    // double: read in full and dropped.
    for (double* x : {&e.ErgG_HomV, &e.ErgG_HomL, &e.ErgG_V, &e.ErgG_L}) {
        *x = l.zahl();
        l.breiteZahl();
    }
    e.ErgG_Glob = l.zahl();
    e.ErgG_oSoL = e.ErgG_Glob - (e.ErgG_L + e.ErgG_V);
    l.breiteZahl();  // det G(glob)
    for (double* x : {&weg,                                                   // G(glob)(beg)
                      &weg, &weg, &weg, &weg, &e.ErgH_Glob, &e.ErgH_GlobBeg,  // H: hom V, hom L, V, L, glob, beg
                      &weg, &weg, &weg, &weg, &e.ErgS_Glob, &e.ErgS_GlobBeg,  // S likewise
                      &weg, &weg, &weg, &weg, &e.ErgV_Glob, &e.ErgV_GlobBeg,  // V likewise
                      &weg, &e.ErgU_GlobBeg,                                  // A(glob)(beg), U(glob)(beg)
                      &weg, &e.ErgH_Beg0, &e.ErgS_Beg0, &e.ErgV_Beg0, &weg, &e.ErgU_Beg0})  // G H S V A U (beg)(0)
        *x = l.zahl();
    l.feld(e.ErgDeltaRg, r);
    e.ErgXFuLV = l.zahl();
    e.ErgKpSumme = 0.0;
    for (int j = 1; j <= r && l.ok(); ++j) {
        const auto jx = static_cast<std::size_t>(j);
        for (auto* v : {&e.ErgProd1, &e.ErgProd2, &e.ErgProd3, &e.ErgProd4, &e.ErgProd5, &e.ErgProd6, &e.ErgProd7,
                        &e.ErgProd8})
            (*v)[jx] = l.breiteZahl();
        e.ErgKpSumme = e.ErgKpSumme + magnitude(e.ErgProd2[jx] * e.ErgProd4[jx]);
    }
    l.pruefen(std::isfinite(e.ErgG_oSoL) && e.ErgKpSumme.isFinite(), "Überlauf in G(oS,oL) oder der Kp-Summe");
    l.feld(e.ErgFugV, n, geloesterBereich(kFugazitaet));
    l.feld(e.ErgAktL, n, geloesterBereich(kAktivitaet));
    e.ErgTMittel = l.zustand(kHighestTemperature, "K");
    // below the range of a double too, where a reaction hardly moves
    for (WideReal* x : {&e.ErgDeltaG, &e.ErgDeltaH, &e.ErgDeltaS, &e.ErgDeltaV, &e.ErgDeltaA, &e.ErgDeltaU})
        *x = l.breiteZahl(nullptr);
    for (double& x : e.ErgProtokollWerte) x = l.zahl();
    l.abschluss(".");  // the additional-information block opens with " ."
    if (!l.ok()) return fehlgeschlagen();
    ergebnis = std::move(e);
    if (bedingungen.PhasenZustand == Phasenzustaende::Ungesetzt) bedingungen.PhasenZustand = Phasenzustaende::Gas;
    return status;
}

}  // namespace vestral::runs
