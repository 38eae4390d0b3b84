/*
 * Reads UNIFAC parameter files into program-wide tables and computes activity coefficients with
 * the thermo library for original and modified UNIFAC. Component group strings are parsed into
 * code rows, checked against the loaded table and passed to unifacGamma. The shared state is the
 * two table objects, the reader's last refused line in UnifacLesefehler, and a cache of the
 * modified rows. ModUnifacRechnen rebuilds that cache only while modelle.UnifacOK is set and
 * otherwise reuses it. Every read clears UnifacLesefehler first, so a caller must collect the text
 * before the next read.
 */
#include "reaction/Unifac.hpp"

#include "common/cp1252.hpp"
#include "common/file_lookup.hpp"
#include "common/number_text.hpp"
#include "shell/Routinen.hpp"
#include "thermo/unifac_data.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace vestral::reaction {

namespace {

// A group string has seven five-character fields, each followed by one separator character.
constexpr int kFelder = 7;
constexpr int kFeldBreite = 5;
// A code is count * 1000 + subgroup. Example: 2015 means two of subgroup 15.
constexpr int kCodeTeiler = 1000;
constexpr int kCodeGrenze = 32767;     // codes are 16-bit numbers
constexpr double kTStandard = 300.0;   // K, taken for T = 0
constexpr double kXErsatz = 1e-10;     // mole fraction taken for an exact 0 (original UNIFAC)

// Status of the modified evaluation.
constexpr int kOk = 0;
// kVerweigert covers both a cache that is not ready and a calculation that was refused.
constexpr int kVerweigert = -2;
constexpr int kTemperatur = -3;

// Decomposition of the last preparation of modified UNIFAC.
struct ModUnifacZwischenspeicher {
    // Set only when every row parsed and every subgroup is listed in the file; zeilen holds one
    // row per component.
    bool vorbereitet = false;
    std::vector<thermo::GroupCodeRow> zeilen;
};

ModUnifacZwischenspeicher& modSpeicher() {
    static ModUnifacZwischenspeicher s;
    return s;
}

std::filesystem::path imProgrammOrdner(const std::string& name) {
    return vestral::resolveFileNoCase(shell::ProgrammVerzeichnis(), name);
}

// Table sizes and columns of the three readers.
struct Leseart {
    int untergruppen;
    int hauptgruppen;
    int hauptgruppeAb;  // first column of the main group in a subgroup line
};
// MODUNIF4B.PAR is the solver's file: its main groups are those of the solver's tables.
constexpr Leseart kModStandard{120, thermo::kUnifMainGroups, 36};
// Other modified files are read with larger tables and with the main group starting one column
// later.
constexpr Leseart kModAndere{300, 150, 37};
constexpr Leseart kOriginal{185, 44, 36};

void tabellenLesen(const std::filesystem::path& datei, const Leseart& art, thermo::UNIF_PAR& tabellen, bool& fehler) {
    UnifacLesefehler().clear();
    std::error_code ec;
    // A missing file sets fehler without any text in UnifacLesefehler.
    if (!std::filesystem::is_regular_file(datei, ec)) {
        fehler = true;
        return;
    }
    thermo::UnifacFileLayout layout;
    layout.mainFirst = art.hauptgruppeAb;
    // The main group is read from the three columns starting at hauptgruppeAb.
    layout.mainLast = art.hauptgruppeAb + 2;
    layout.unlistedMainGroup = 0;
    // The table is reassigned with this file type's sizes before each read.
    tabellen = thermo::UNIF_PAR(art.untergruppen, art.hauptgruppen);
    std::string meldung;
    // Any non-zero result sets fehler. fehler is never reset here, so callers must start it at
    // false.
    if (thermo::MATRIX(datei, meldung, tabellen, layout, &UnifacLesefehler()) != 0) fehler = true;
}

// False, with the refusal kept for the check's warning, when a component uses a subgroup that
// the parameter file does not list.
bool GruppenGelistet(const thermo::UNIF_PAR& tabellen, const std::vector<thermo::GroupCodeRow>& zeilen,
                     const std::string& datei) {
    const std::string fehlt =
        thermo::unlistedSubgroup(tabellen, zeilen.data(), static_cast<int>(zeilen.size()), datei);
    if (!fehlt.empty()) UnifacLesefehler() = fehlt;
    return fehlt.empty();
}

// Activity coefficients of components 1..n into gamma(1..n); false on any refusal.
bool gammaRechnen(const thermo::UnifacModel& modell, const thermo::UNIF_PAR& tabellen, const std::vector<thermo::GroupCodeRow>& zeilen,
                  double T, const std::vector<double>& x, std::vector<double>& gamma) {
    const int n = static_cast<int>(zeilen.size());
    // x and gamma are indexed from 1 and so need more than n entries; X and G are indexed from 0.
    if (n < 1 || n > thermo::kMaxComp || static_cast<int>(x.size()) <= n || static_cast<int>(gamma.size()) <= n)
        return false;
    thermo::CompArray X{}, G{};
    for (int i = 1; i <= n; ++i) {
        const double xi = x[static_cast<std::size_t>(i)];
        if (!std::isfinite(xi)) return false;
        X[static_cast<std::size_t>(i - 1)] = xi;
    }
    // A non-zero result refuses the whole set, and gamma is then left unchanged.
    if (thermo::unifacGamma(modell, tabellen, zeilen.data(), n, T, X, G) != 0) return false;
    for (int i = 1; i <= n; ++i) gamma[static_cast<std::size_t>(i)] = G[static_cast<std::size_t>(i - 1)];
    return true;
}

int modUnifacGamma(int n, double T, const std::vector<double>& x, std::vector<double>& gamma) {
    // The negated test also refuses a NaN temperature.
    if (!(T > 0.0)) return kTemperatur;
    const ModUnifacZwischenspeicher& s = modSpeicher();
    // The cached rows must have been prepared and must match the current component count.
    if (!s.vorbereitet || static_cast<int>(s.zeilen.size()) != n) return kVerweigert;
    return gammaRechnen(thermo::UnifacModel{true, false}, ModUnifacTabellen(), s.zeilen, T, x, gamma) ? kOk : kVerweigert;
}

}  // namespace

std::string& UnifacLesefehler() {
    static std::string s;
    return s;
}

thermo::UNIF_PAR& ModUnifacTabellen() {
    static thermo::UNIF_PAR t;
    return t;
}

thermo::UNIF_PAR& OUnifacTabellen() {
    static thermo::UNIF_PAR t;
    return t;
}

void ModUnifacParLesen(bool& fehler) {
    tabellenLesen(imProgrammOrdner(kModUnifacStandardDatei), kModStandard, ModUnifacTabellen(), fehler);
}

void ModUnifacDateiLesen(bool& fehler, const std::string& datei) {
    tabellenLesen(imProgrammOrdner(datei), kModAndere, ModUnifacTabellen(), fehler);
}

void OUnifacParLesen(bool& fehler) { tabellenLesen(imProgrammOrdner(kOUnifacDatei), kOriginal, OUnifacTabellen(), fehler); }

std::string GruppenFehler(const std::string& struktur) {
    const thermo::GroupStringFault f = thermo::groupStringFault(vestral::utf8ToCp1252(struktur));
    // An empty what means the string has no fault; the field number is prefixed only when it is
    // positive.
    if (f.what.empty()) return {};
    return (f.field > 0 ? "Feld " + std::to_string(f.field) + ": " : std::string()) + f.what;
}

// codes[0] holds the number of used slots and codes[1..] hold the codes. A repeated subgroup uses
// its existing slot: with summieren the counts add, otherwise the later code replaces the earlier
// one. Example: "01015,02015" with summieren gives codes[1]=3015 and codes[0]=1.
bool GruppenCodesLesen(const std::string& struktur, bool summieren, thermo::GroupCodeRow& codes) {
    codes.fill(0);
    if (!thermo::groupStringFault(vestral::utf8ToCp1252(struktur)).what.empty()) return false;
    const std::string text = struktur + ",";
    for (int j = 0; j < kFelder; ++j) {
        // Field j starts at character j*6.
        const auto von = static_cast<std::size_t>(j * (kFeldBreite + 1));
        const std::string feld = von < text.size() ? text.substr(von, kFeldBreite) : std::string();
        const auto code = vestral::toInt32HalfEven(vestral::leadingNumber(feld));
        // A field that is not a number, or a code above 32767, fails the whole string; fields that
        // are zero or negative are skipped.
        if (!code || *code > kCodeGrenze) return false;
        if (*code <= 0) continue;
        const int zahl = *code / kCodeTeiler;
        const int unter = *code % kCodeTeiler;
        const int belegt = codes[0];
        int k = 1;
        while (k <= belegt && codes[static_cast<std::size_t>(k)] % kCodeTeiler != unter) ++k;
        auto& platz = codes[static_cast<std::size_t>(k)];
        if (k <= belegt && summieren) {
            platz += zahl * kCodeTeiler;
            if (platz > kCodeGrenze) return false;
        } else {
            platz = *code;
        }
        if (k > belegt) codes[0] = belegt + 1;
    }
    return true;
}

// Only the first field is checked.
bool HatGruppen(const std::string& struktur) { return vestral::leadingNumber(struktur.substr(0, kFeldBreite)) > 0.0; }

void ModUnifacRechnen(double T, const std::vector<double>& x, std::vector<double>& gamma, bool& fehler,
                      const projekt::Komponenten& komponenten, const projekt::Modelle& modelle) {
    const int n = komponenten.AnzahlStoffe;
    // gamma is sized and zeroed before any work, so every failure path leaves zeros.
    gamma.assign(static_cast<std::size_t>(std::max(n, 0) + 1), 0.0);
    fehler = false;
    // Only while UnifacOK is set are the rows rebuilt and the file reread; otherwise the last
    // prepared rows and tables are used.
    if (modelle.UnifacOK) {
        ModUnifacZwischenspeicher& s = modSpeicher();
        // Marked unprepared first, so a failed read returns with modUnifacGamma refusing
        // afterwards.
        s.vorbereitet = false;
        s.zeilen.assign(static_cast<std::size_t>(std::max(n, 0)), thermo::GroupCodeRow{});
        bool lesbar = komponenten.Stoffe.size() >= n;
        for (int i = 1; lesbar && i <= n; ++i)
            lesbar = GruppenCodesLesen(komponenten.Stoffe.at(i).Komponente.ModUnifacStruktur, false,
                                       s.zeilen[static_cast<std::size_t>(i - 1)]);
        // A name equal to the standard file, ignoring case, selects the standard table layout.
        if (vestral::equalsNoCase(modelle.ModUnifacDatei, kModUnifacStandardDatei))
            ModUnifacParLesen(fehler);
        else
            ModUnifacDateiLesen(fehler, modelle.ModUnifacDatei);
        if (fehler) return;
        // The listing check runs only when every string parsed; otherwise vorbereitet stays false
        // and the calculation is refused.
        if (lesbar && !GruppenGelistet(ModUnifacTabellen(), s.zeilen, modelle.ModUnifacDatei)) {
            fehler = true;
            return;
        }
        s.vorbereitet = lesbar;
    }
    // T = 0 is replaced by 300 K; a negative T is kept, and modUnifacGamma refuses it.
    if (T == 0.0) T = kTStandard;
    fehler = modUnifacGamma(n, T, x, gamma) != kOk;
}

// There is no cache here: the groups, with repeated subgroups summed, and the file are read on
// each call.
void OUnifacGamma(const std::vector<std::string>& gruppen, float T, std::vector<double>& x,
                  std::vector<double>& gamma, bool& fehler, const projekt::Komponenten& komponenten) {
    fehler = false;
    const int n = komponenten.AnzahlStoffe;
    if (n < 1 || static_cast<int>(gruppen.size()) <= n || static_cast<int>(x.size()) <= n ||
        static_cast<int>(gamma.size()) <= n) {
        fehler = true;
        return;
    }
    std::vector<thermo::GroupCodeRow> zeilen(static_cast<std::size_t>(n));
    for (int i = 1; i <= n; ++i)
        if (!GruppenCodesLesen(gruppen[static_cast<std::size_t>(i)], true, zeilen[static_cast<std::size_t>(i - 1)])) {
            fehler = true;
            return;
        }
    OUnifacParLesen(fehler);
    if (fehler) return;
    if (!GruppenGelistet(OUnifacTabellen(), zeilen, kOUnifacDatei)) {
        fehler = true;
        return;
    }
    for (int i = 1; i <= n; ++i) {
        double& xi = x[static_cast<std::size_t>(i)];
        // Zero mole fractions in the caller's x become 1e-10. For component 1 this happens only
        // when its row holds at least one group.
        if (xi == 0.0 && (i > 1 || zeilen[0][0] > 0)) xi = kXErsatz;
    }
    fehler = !gammaRechnen(thermo::UnifacModel{false, true}, OUnifacTabellen(), zeilen, static_cast<double>(T), x, gamma);
}

}  // namespace vestral::reaction
