/*
 * Checks which thermodynamic data every project substance carries, stores the result as "all
 * substances have it" flags, and turns those flags into a report for the user.
 * DatenVerfuegbarkeitPruefen walks substances 1..n. It marks the usable vapour-pressure equations
 * of each substance and clears a flag on the first gap. It then adjusts the vapour-phase model and
 * the Wilson-volume option in the Modelle. DatensituationBilden reads only the stored flags, so
 * the check must run first for the report to match the current data. DatensituationMelden passes
 * the result to an optional callback.
 */
#include "databank/DatenVerfuegbarkeit.hpp"

#include "Listenzugriff.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace vestral::databank {

namespace {

using detail::da;
using detail::platz;

// The count is capped at the list size, so a count larger than the stored list never indexes past
// it; AnzahlStoffe 5 with 3 stored substances gives 3.
int anzahl(const projekt::Komponenten& komponenten) {
    return std::min<int>(komponenten.AnzahlStoffe, komponenten.Stoffe.size());
}

}  // namespace

// Also used by the loader to make a bank substance with only solid data form its own solid phase;
// both ideal-gas formation values must be exactly zero.
bool NurFeststoffDaten(const projekt::Stoff& stoff) {
    return stoff.HatCpS && !stoff.HatCpIGPoly && !stoff.HatCpIGSinh && !stoff.HatCpL &&
           stoff.Komponente.BildungHIG == 0.0f && stoff.Komponente.BildungGIG == 0.0f;
}

void DatenVerfuegbarkeitPruefen(projekt::Komponenten& komponenten, projekt::Modelle& modelle,
                                projekt::Datenverfuegbarkeit& verfuegbar) {
    // Every flag starts true and any one substance lacking a value clears it, so with no
    // substances all flags stay true.
    verfuegbar.AlleKritDaten = verfuegbar.AlleOmega = verfuegbar.AlleCpV = true;
    verfuegbar.AlleBildungH = verfuegbar.AlleBildungG = true;
    verfuegbar.AlleRhoL = verfuegbar.AlleWilsonV = true;
    bool alleDampfdruck = true;
    const int n = anzahl(komponenten);
    for (int i = 1; i <= n; ++i) {
        const auto& k = komponenten.Stoffe.mitVorschau(i).Komponente;
        const auto& an1 = komponenten.Stoffe.mitVorschau(i).PLVSatzAntoineN;
        const auto& an2 = komponenten.Stoffe.mitVorschau(i).PLVSatzAntoineH;
        const auto& fr = komponenten.Stoffe.mitVorschau(i).PLVSatzFrost;
        const auto& wa = komponenten.Stoffe.mitVorschau(i).PLVSatzWagner;
        const auto& au = komponenten.Stoffe.mitVorschau(i).PLVSatzAugust;
        auto& gda = komponenten.Stoffe.mitVorschau(i).DampfdruckGlDa;
        // Slots 1, 2, 4 and 5 count an equation as usable when its lower limit is positive; slot 6
        // needs boiling point and critical data instead.
        gda[1] = an1.TLo > 1e-6;
        gda[2] = an2.TLo > 1e-6;
        gda[4] = fr.TLo > 1e-6;
        gda[5] = wa.TLo > 1e-6;
        gda[6] = da(k.Tsiede) && da(k.Tkrit) && da(k.pkrit);

        // Substances limited to a pure solid or pure liquid phase never clear the critical-data,
        // omega or ideal-gas cp flags.
        if (!komponenten.Stoffe.oderLeer(i).ReinphaseS && !komponenten.Stoffe.oderLeer(i).ReinphaseL) {
            // The negated test also counts a NaN temperature or pressure as missing.
            if (!(k.Tkrit >= 1e-6f && k.pkrit >= 1e-6f)) verfuegbar.AlleKritDaten = false;
            if (k.Omega == 0.0f) verfuegbar.AlleOmega = false;
            if (!komponenten.Stoffe.oderLeer(i).HatCpIGSinh && !komponenten.Stoffe.oderLeer(i).HatCpIGPoly) verfuegbar.AlleCpV = false;
        }
        if (std::fabs(komponenten.Stoffe.mitVorschau(i).WilsonVolumen) < 1e-6) verfuegbar.AlleWilsonV = false;
        if (komponenten.Stoffe.mitVorschau(i).RhoLSatz.TLo <= 0) verfuegbar.AlleRhoL = false;
        if (k.BildungHIG == 0.0f) verfuegbar.AlleBildungH = false;
        if (k.BildungGIG == 0.0f) verfuegbar.AlleBildungG = false;

        // Vapour pressure counts as present when any set has a positive upper limit, or when the
        // August set has both limits, unlike the lower-limit test used for the slots above.
        const bool dampfdruck = an1.THi > 1e-6 || an2.THi > 1e-6 || fr.THi > 1e-6 ||
                                wa.THi > 1e-6 || (da(au.TLo) && da(au.THi));
        if (!dampfdruck) alleDampfdruck = false;
    }

    using projekt::Dampfphasenmodell;
    // Order matters: with omega and critical data an unset model becomes Soave-Redlich-Kwong;
    // otherwise a real-gas model falls back to the virial equation; then missing critical data
    // forces the ideal gas, overriding that fallback.
    if (verfuegbar.AlleOmega && verfuegbar.AlleKritDaten) {
        if (modelle.DampfModell == Dampfphasenmodell::KeinModell) modelle.DampfModell = Dampfphasenmodell::SoaveRedlichKwong;
    } else if (projekt::Realgasmodell(modelle.DampfModell)) {
        modelle.DampfModell = Dampfphasenmodell::Virialgleichung;
    }
    if (!verfuegbar.AlleKritDaten) modelle.DampfModell = Dampfphasenmodell::Idealgas;

    verfuegbar.AlleDampfdruck = alleDampfdruck;
    // The Wilson-volume option follows the flag on every call, in both directions.
    modelle.WilsonVolOption = verfuegbar.AlleWilsonV;
}

Meldung DatensituationBilden(const projekt::Projekt& p) {
    // An undefined project gets the stop message alone, with no data sections.
    if (!p.status.ProjektDefiniert)
        return {Symbol::Stopp, "Projekt noch nicht definiert",
                "Definieren Sie über 'Projekt neu' die Stoffe und die Reaktionen bzw.\r\n"
                "laden Sie ein vorhandenes Projekt über das entsprechende Icon."};

    // An empty line-break setting falls back to CR LF plus a space.
    const std::string Z = p.umgebung.Zeilenumbruch.empty() ? std::string("\r\n ") : p.umgebung.Zeilenumbruch;
    const std::string einschraenkung = "Berechnung mit Einschränkung möglich";
    // The message starts as complete information; the sections below can only downgrade the symbol
    // and title.
    Meldung m{Symbol::Information, "Datensatz komplett", Z + "1) Bildungsgrößen" + Z};

    // Missing ideal-gas formation enthalpy returns at once, so sections 2 to 5 are left out;
    // missing free enthalpy alone still adds them.
    if (!p.verfuegbar.AlleBildungH || !p.verfuegbar.AlleBildungG) {
        m.symbol = Symbol::Stopp;
        m.titel = "Berechnung homogener Reaktionen nicht möglich";
        if (!p.verfuegbar.AlleBildungH) {
            m.text += "    Idealgas-Bildungsenthalpie nicht für alle Stoffe verfügbar." + Z +
                      "    Gleichgewichtsberechnung für homogene Reaktionen nicht möglich!" + Z +
                      "    (Ergänzen Sie die fehlenden Daten im Stoffdaten-Editor)";
            return m;
        }
        m.text += "   Freie Idealgas-Bildungsenthalpie nicht für alle Stoffe verfügbar."
                  "   Gleichgewichtsberechnung für homogene Reaktionen nicht möglich!" +
                  Z + "   (Ergänzen Sie die fehlenden Daten im Stoffdaten-Editor)";
    } else {
        m.text += "    Idealgas-Funktionen für alle Stoffe vorhanden" + Z +
                  "    (homogene Reaktionen sind damit berechenbar)";
    }

    const int n = std::min<int>(p.komponenten.AnzahlStoffe, p.komponenten.Stoffe.size());
    std::string real;
    // Substances are named by project index and listed only when both real formation values are
    // flagged.
    for (int i = 1; i <= n; ++i)
        if (p.komponenten.Stoffe.oderLeer(i).HatRealBildung1 && p.komponenten.Stoffe.oderLeer(i).HatRealBildung2)
            real += "   - Stoff " + std::to_string(i) + Z;
    if (!real.empty())
        m.text += Z + Z + "   Für folgende(n) Stoff(e) sind die Real-Bildungsfunktionen" + Z +
                  "   (T = 298,15 K, Normaldruck) verfügbar:" + Z + real +
                  "   (kann/können als Reinstoffphase verwendet werden)";

    const std::string vorhanden = "    für alle Stoffe vorhanden";
    const std::string ergaenzen = "    (Sie können die fehlenden Daten im Stoffdaten-Editor ergänzen.)";
    // Every restricting section sets the same symbol and title, so several gaps give one warning.
    auto einschraenken = [&] {
        m.symbol = Symbol::Ausruf;
        m.titel = einschraenkung;
    };
    // A section whose missing data restricts the calculation.
    auto abschnitt = [&](const std::string& kopf, bool alle, const std::string& fehlt) {
        // A complete section adds only the "present for all" line; an incomplete one adds its own
        // text and restricts.
        m.text += Z + Z + kopf + Z;
        if (alle) {
            m.text += vorhanden;
            return;
        }
        einschraenken();
        m.text += fehlt;
    };

    abschnitt("2) Wärmekapazitäten cp(V) (Idealgas)", p.verfuegbar.AlleCpV,
              "    nicht für alle Stoffe verfügbar." + Z +
                  "    Es wird mit der 1. Ulichschen Näherung gerechnet." + Z + ergaenzen);

    m.text += Z + Z + "3) Daten für Realgas-Dampfphasen-Berechnung" + Z;
    if (p.verfuegbar.AlleOmega && p.verfuegbar.AlleKritDaten) {
        m.text += vorhanden;
    } else {
        // Missing critical data restricts the calculation; missing omega alone only adds text and
        // leaves the symbol unchanged.
        if (!p.verfuegbar.AlleKritDaten) {
            einschraenken();
            m.text += "    T(crit) oder p(crit) nicht für alle Stoffe verfügbar." + Z;
        }
        if (!p.verfuegbar.AlleOmega)
            m.text += "    Azentrischer Faktor omega nicht für alle Stoffe verfügbar." + Z +
                      "    Die Dampfphase kann nur mit der Idealgasgleichung berechnet werden." +
                      Z + ergaenzen;
    }

    abschnitt("4) Dampfdruckdaten", p.verfuegbar.AlleDampfdruck,
              "    nicht für alle Stoffe vorhanden." + Z + "    L-Phasen-Berechnung nicht möglich" +
                  Z + ergaenzen);

    // The density line is informative only and never changes the symbol or title.
    m.text += Z + Z + "5) L-Dichte = Fu(T)" + Z +
              (p.verfuegbar.AlleRhoL ? vorhanden : "    nicht für alle Stoffe vorhanden") +
              Z;
    return m;
}

void DatensituationMelden(const projekt::Projekt& p, const Melder& melder) {
    const Meldung m = DatensituationBilden(p);
    // The message is still built when no callback is set; it is then dropped.
    if (melder) melder(m);
}

}  // namespace vestral::databank
