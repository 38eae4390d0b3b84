/*
 * Implements the helpers of the project state: text for refused typed values and fixed-width UTF-8
 * fields, the default and reset values, the sizing of the substance, reaction and bank fields, the
 * start-up name tables, and the checks and messages for a substance typed without a bank.
 * ProjektDimensionieren first stores the counts and then sizes the fields by them.
 * ProjektWerteZuruecksetzen reads the counts to clear the matrix and the per-substance settings.
 * It then applies StandardOptionenWerte and its own fixed defaults, and zeroes the reaction counts
 * only at the end.
 */
#include "projekt/Projekt.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace vestral::projekt {

namespace {
// Number of characters (code points) of a UTF-8 text up to byte position end.
std::size_t utf8Zeichen(const std::string& s) {
    // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so "ü" (two bytes)
    // counts as one character.
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}
}  // namespace

std::string_view GetippterText(std::string_view text) {
    // Only spaces are skipped. A text of blanks alone gives an empty view, and the view points
    // into the caller's text.
    const auto von = text.find_first_not_of(' ');
    return von == std::string_view::npos ? std::string_view{} : text.substr(von);
}

std::string EinfachBereich(std::string_view einheit) {
    char t[64];
    std::snprintf(t, sizeof t, "%.6E bis %.6E", kSmallestSingle, kLargestSingle);
    // The unit follows after one blank only when one is given. With an empty unit the bare range
    // is returned.
    return einheit.empty() ? std::string(t) : std::string(t) + " " + std::string(einheit);
}

// Cuts or pads to exactly n characters, not bytes: FesterText("WAGNER", 17) gives "WAGNER" and 11
// blanks. Any n of 0 or less gives an empty text.
std::string FesterText(const std::string& s, int n) {
    if (n <= 0) return {};
    std::size_t zeichen = 0;
    std::size_t pos = 0;
    while (pos < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[pos]);
        if ((c & 0xC0) != 0x80) {
            // The stop is tested only on a lead byte, so the loop halts at the start of character
            // n+1 and never splits a multi-byte character.
            if (zeichen == static_cast<std::size_t>(n)) break;
            ++zeichen;
        }
        ++pos;
    }
    std::string r = s.substr(0, pos);
    std::size_t laenge = utf8Zeichen(r);
    if (laenge < static_cast<std::size_t>(n)) r.append(static_cast<std::size_t>(n) - laenge, ' ');
    return r;
}

void StandardOptionenWerte(Optionen& optionen, Modelle& modelle) {
    optionen.ManuellK = false;
    modelle.Normierung = Normierungsart::Bildungsgroessen;
    optionen.TUmgebung = 298.15;
    optionen.pUmgebung = 101.325;
    modelle.GMinMethode = GMinVerfahren::Newton;
    optionen.Trennzeichen = ";";
    optionen.CpWarnungAus = false;
    optionen.StoechTestAus = false;
    modelle.VerdampfungsModell = Verdampfungsenthalpie::AusDampfdruckfunktionen;
    optionen.PunkteProKurve = 120;
    optionen.XiBereichStandard = true;
    optionen.TkritSperreAus = false;
    // Szargut: the one table the shipped bank fills
    optionen.ExergieTabelle = 2;
}

void ProjektWerteZuruecksetzen(Projekt& p) {
    p.status.ProjektKomplett = false;
    p.status.ProjektDefiniert = false;

    // The counts are clamped to the fixed matrix bounds, so a larger stored count cannot index
    // past the 12 x 12 matrices.
    const int n = std::min<int>(p.komponenten.AnzahlStoffe, kMaxStoffe);
    const int m = std::min<int>(p.reaktionen.AnzahlReaktionen, kMaxReaktionen);
    for (int j = 1; j <= m; ++j)
        for (int i = 1; i <= n; ++i) p.reaktionen.StoechMatrix[i][j] = 0.0;

    // The list may be shorter than the count while a project is set up: clear what exists.
    for (int i = 1; i <= n; ++i) {
        if (p.komponenten.Stoffe.hat(i)) {
            Stoff& s = p.komponenten.Stoffe.at(i);
            s.ReinphaseS = false;
            s.ReinphaseL = false;
            s.CpGl = CpGleichungen::Keine;
            s.DampfdruckGl = 0;
        }
        // WWParameter may be sized for fewer substances than the count, so both indices are
        // checked against its n().
        if (i <= p.modelle.WWParameter.n()) {
            for (int j = 1; j <= n && j <= p.modelle.WWParameter.n(); ++j) {
                p.modelle.WWParameter(7, i, j) = 0.0f;
                p.modelle.WWParameter(8, i, j) = 0.0f;
            }
        }
    }

    // Runs before the fixed values below; those values set fields that StandardOptionenWerte does
    // not touch.
    StandardOptionenWerte(p.optionen, p.modelle);

    p.status.OhneDatenbank = false;
    p.modelle.DampfModell = Dampfphasenmodell::Idealgas;
    p.bedingungen.XiEndeVorgabe = false;
    p.bedingungen.TSystem = 298.15;
    p.modelle.TUlich = 273.15;
    p.bedingungen.pSystem = 101.325;
    p.bedingungen.EingabeEinheit = Eingabeeinheiten::Stoffmenge;
    p.bedingungen.PhasenZustand = Phasenzustaende::Gas;
    p.modelle.UlichOption = UlichNaeherung::CpFunktionen;
    p.bedingungen.AnfangsEndDefinition = AnfangsEndDefinitionen::MischungZuMischung;
    p.optionen.XiAnfangWahl = 0;
    p.optionen.XiEndeWahl = 1.0;
    p.umgebung.ProjektPfad.clear();
    // The reaction counts are zeroed only after the loops above have used them. AnzahlStoffe is
    // left as it is.
    p.reaktionen.AnzahlReaktionenAktiv = 0;
    p.reaktionen.AnzahlReaktionen = 0;

}

void BankFelderDimensionieren(Bankliste& bankliste, int n) {
    if (n < 0) n = 0;
    // One element more than n, because the lists run 0..BankAnzahl.
    const auto g = static_cast<std::size_t>(n) + 1;
    bankliste.BankNr.assign(g, 0);
    bankliste.BankFormel.assign(g, std::string(kFormelLaenge, ' '));
    bankliste.BankName.assign(g, std::string(kNameLaenge, ' '));
    bankliste.BankName2.assign(g, std::string(kNameLaenge, ' '));
    bankliste.BankCAS.assign(g, std::string(kCasLaenge, ' '));
}

void KomponentenFelderDimensionieren(Komponenten& komponenten, Modelle& modelle, int n) {
    if (n < 0) n = 0;
    komponenten.Stoffe.dimensionieren(n);
    modelle.WWParameter.dimensionieren(n);
}

void ReaktionsWerteDimensionieren(Reaktionen& reaktionen, int r) {
    // For r below 1, XiAnfang keeps its old contents and size.
    if (r < 1) return;
    const auto g = static_cast<std::size_t>(r) + 1;
    reaktionen.XiAnfang.assign(g, 0.0);
}

void ReaktionsFelderDimensionieren(Reaktionen& reaktionen, int r) {
    if (r < 0) r = 0;
    const auto g = static_cast<std::size_t>(r) + 1;
    reaktionen.DeltaRG0.assign(g, 0.0);
    reaktionen.ReaktionsIndex.assign(g, 0);
    reaktionen.ReaktionGewaehlt.assign(g, false);
}

void ProjektDimensionieren(Projekt& p, int stoffe, int reaktionen, int aktiv) {
    // The counts are narrowed to int16 as given, with no range check here.
    p.komponenten.AnzahlStoffe = static_cast<std::int16_t>(stoffe);
    p.reaktionen.AnzahlReaktionen = static_cast<std::int16_t>(reaktionen);
    p.reaktionen.AnzahlReaktionenAktiv = static_cast<std::int16_t>(aktiv);
    KomponentenFelderDimensionieren(p.komponenten, p.modelle, stoffe);
    // XiAnfang is sized by the chosen reactions, while the other per-reaction vectors are sized by
    // the reaction rows.
    ReaktionsWerteDimensionieren(p.reaktionen, aktiv);
    ReaktionsFelderDimensionieren(p.reaktionen, reaktionen);
}

void NamenTabellenFuellen(Namentabellen& namen) {
    // Indexed by equation code 0..6, each padded to 17 characters. Code 3 has an empty name of 17
    // blanks.
    namen.DampfdruckGlName = {FesterText("keine", 17),          FesterText("ANTOINE niedrig-p", 17),
                          FesterText("ANTOINE hoch-p", 17), FesterText("", 17),
                          FesterText("FROST/KALKWARF", 17), FesterText("WAGNER", 17),
                          FesterText("AUGUST korreliert", 17)};
    // Unlike the other tables, these names are not padded.
    namen.CpFunktionName = {"keine", "cp(iG)-Polynom", "cp(iG)-sinh-Gl.", "cp(S)", "cp(L)"};
    namen.DampfModellName = {FesterText("Idealgasgleichung", 35), FesterText("Virialgleichung", 35),
                         FesterText("Soave-Redlich-Kwong", 35), FesterText("Peng-Robinson", 35)};
    namen.MischRegelName = {FesterText("Lewis-Regel", 35), FesterText("van-der-Waals-MR", 35),
                        FesterText("Chueh-MR", 35)};
}

const std::string& GEModellNameVon(const Namentabellen& t, Aktivitaetsmodell m) {
    static const std::string kKeiner;
    // A code outside the table's size returns a reference to a function-static empty string, which
    // stays valid for the caller.
    const int k = Kennzahl(m);
    return k >= 0 && k < static_cast<int>(t.GEModellName.size()) ? t.GEModellName[static_cast<std::size_t>(k)]
                                                                   : kKeiner;
}

EigenerStoffMangel EigenenStoffPruefen(const KomponentenSatz& k) {
    // The molar mass is checked first, so a substance lacking both a molar mass and a name reports
    // Molmasse.
    if (!vestral::molarMassGiven(k.Molmasse)) return EigenerStoffMangel::Molmasse;
    // The fixed-width name is padded with blanks, so a name of blanks alone counts as missing.
    if (k.Name.find_first_not_of(' ') == std::string::npos) return EigenerStoffMangel::Name;
    return EigenerStoffMangel::Keiner;
}

std::string EigenerStoffMangelText(EigenerStoffMangel m) {
    switch (m) {
    case EigenerStoffMangel::Molmasse: return "Molmassen müssen für alle Stoffe angegeben werden!";
    case EigenerStoffMangel::Name: return "Stoffnamen müssen für alle Stoffe angegeben werden!";
    case EigenerStoffMangel::Keiner: break;
    }
    return {};
}

std::string EigenerStoffName(const Komponenten& komponenten, int stoff) {
    std::string name = komponenten.Stoffe.oderLeer(stoff).Komponente.Name;
    // Strips the padding. For an all-blank name, npos + 1 wraps to 0 and the whole text is erased,
    // giving e.g. "Stoff 3" without parentheses.
    name.erase(name.find_last_not_of(' ') + 1);
    return "Stoff " + std::to_string(stoff) + (name.empty() ? "" : " (" + name + ")");
}

std::string EigenerStoffErgaenzenText(const Komponenten& komponenten, int stoff, EigenerStoffMangel m,
                                      const std::string& umbruch) {
    // For Keiner the first part is empty, so the result starts with umbruch.
    return EigenerStoffMangelText(m) + umbruch + "(" + EigenerStoffName(komponenten, stoff) +
           "; im Stoffdaten-Editor ist eine Ergänzung möglich.)";
}

}  // namespace vestral::projekt
