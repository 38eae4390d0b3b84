/*
 * Copies a Z06 or Z07 bank record into project substance i, converting and checking each value on
 * the way. uebernehmen checks that the slot exists and creates one Lader per call. Lader::laden
 * fills texts and constants first, then the vapour-pressure sets, derived August constants and a
 * default equation. It continues with densities, heat capacities, formation data, element sums and
 * exergies, and finally the solid-only marking. A value that fails conversion leaves its target
 * unchanged, and only the first failure of a call is reported. Slot 0 is the preview slot and
 * reads entry k; KomponentenUebernehmen loads substances 1..AnzahlStoffe, each from its own
 * BankSatzNr.
 */
#include "databank/KomponentenUebernahme.hpp"

#include "databank/DatenVerfuegbarkeit.hpp"
#include "databank/Temperaturfunktionen.hpp"

#include "Listenzugriff.hpp"

#include "common/constants.hpp"
#include "shell/CpSatzDa.hpp"
#include "common/number_text.hpp"

#include <cmath>
#include <limits>
#include <type_traits>

namespace vestral::databank {

namespace Banktypen = projekt::Banktypen;

namespace {

// Used only when REC(3) or REC(4) is below 1e-6, to derive UNIQUAC R and Q from REC(5) and REC(6).
constexpr double kVanDerWaalsR = 65.91957811470007;  // 1000 / 15.17
constexpr double kVanDerWaalsQ = 4e-9;               // 10 / 2.5E9

using detail::da;
using detail::platz;

// One loader call: every step that fails keeps its target; the first failure is reported.
class Lader {
public:
    Lader(projekt::Komponenten& komponenten, const projekt::Arbeitsumgebung& umgebung, int i, const Melder& m)
        : komponenten_(komponenten), umgebung_(umgebung), i_(platz(i)), melder_(m) {}

    projekt::KomponentenSatz& k() { return komponenten_.Stoffe.mitVorschau(i_).Komponente; }
    projekt::Stoff& stoff() { return komponenten_.Stoffe.mitVorschau(static_cast<int>(i_)); }

    // Later failures stay silent but still skip their targets; the message names whatever k().Name
    // holds at that moment, which is already the bank's name once laden has loaded the texts.
    void scheitern() {
        if (gemeldet_) return;
        gemeldet_ = true;
        melden(melder_, Symbol::Ausruf, "Message from Sub LadeKomp",
               "Fehlerhaften Datenbankwert für " + Trimmen(k().Name) + " gefunden;\r\n" +
                   "bitte an Autoren berichten");
    }

    template <class T>
    void kopie(T& ziel, float wert) {
        // NaN or infinite values leave the target as it was.
        if (std::isfinite(wert)) ziel = wert;
        else scheitern();
    }
    void betrag(float& ziel, float wert) { kopie(ziel, std::fabs(wert)); }
    void gerundet(float& ziel, float wert) {
        // Rounded to four decimals; 18.01528 becomes 18.0153.
        const float r = AufVierStellen(wert);
        if (std::isfinite(wert) && std::isfinite(r)) ziel = r;
        else scheitern();
    }
    // 16-bit integer, rounded half to even.
    void ganz(std::int16_t& ziel, float wert) {
        // An empty conversion result, such as a value outside the 16-bit range, counts as a
        // failure.
        if (const auto r = toInt16HalfEven(wert)) ziel = *r;
        else scheitern();
    }
    // An invalid source value reports and leaves the flag as it was; otherwise the flag gets wert.
    void flag(bool projekt::Stoff::* feld, bool wert, bool gueltig = true) {
        if (!gueltig) scheitern();
        else stoff().*feld = wert;
    }

    // Same layout as the writer: coefficients at erster..erster+4, limits at +5 and +6; the
    // presence flag is judged on the set after loading.
    void cpSatz(projekt::CpSatz& s, const auto& r, int erster, bool projekt::Stoff::* hat) {
        kopie(s.C0, r.REC(erster));
        kopie(s.C1, r.REC(erster + 1));
        kopie(s.C2, r.REC(erster + 2));
        kopie(s.C3, r.REC(erster + 3));
        kopie(s.C4, r.REC(erster + 4));
        ganz(s.TLo, r.REC(erster + 5));
        ganz(s.THi, r.REC(erster + 6));
        flag(hat, shell::CpSatzDa(s));
    }

    template <class Satz>
    void laden(const Satz& r) {
        constexpr bool z07 = std::is_same_v<Satz, StoffSatzZ07>;
        auto& kp = k();

        // Texts.
        kp.Formel = BankFeldText(r.FORMEL, projekt::kFormelLaenge);
        // Only the field of the current language is read.
        const std::string& nameFeld = umgebung_.EnglischModus ? r.NAME_E : r.NAME_D;
        kp.Name = projekt::FesterText(BankHauptName(nameFeld), projekt::kNameLaenge);
        if constexpr (z07) kp.Name2 = BankFeldText(r.NAME_2, projekt::kNameLaenge);
        kp.CAS = BankFeldText(r.CAS_NR, projekt::kCasLaenge);
        kp.ModUnifacStruktur = BankFeldText(r.MODUNIF_STRUKTUR, projekt::kStrukturLaenge);
        kp.UnifacStruktur = BankFeldText(r.UNIFAC_STRUKTUR, projekt::kStrukturLaenge);
        kp.VdbNr = r.VDB_NR;

        // Constants.
        gerundet(kp.Molmasse, r.REC(1));
        kopie(stoff().WilsonVolumen, r.REC(2));
        // A stored R or Q of at least 1e-6 is copied; otherwise it is derived and rounded. REC(3)
        // = 0 and REC(5) = 0.01517 gives R = 1.0.
        if (r.REC(3) < 1e-6f) gerundet(kp.UniquacR, float(double(r.REC(5)) * kVanDerWaalsR));
        else kopie(kp.UniquacR, r.REC(3));
        if (r.REC(4) < 1e-6f) gerundet(kp.UniquacQ, float(double(r.REC(6)) * kVanDerWaalsQ));
        else kopie(kp.UniquacQ, r.REC(4));
        gerundet(kp.Tkrit, r.REC(7));
        gerundet(kp.pkrit, r.REC(8));
        kopie(kp.KritWert3, r.REC(9));
        kopie(kp.Omega, r.REC(10));
        kopie(kp.Tsiede, r.REC(11));
        // Each melting point falls back on the other position; REC(92) = 0 and REC(94) = 273.15
        // sets both to 273.15.
        kopie(kp.Tschmelz, r.REC(92) < 1e-6f ? r.REC(94) : r.REC(92));
        if constexpr (z07) kopie(kp.TschmelzZ07, r.REC(94) < 1e-6f ? r.REC(92) : r.REC(94));
        else kopie(kp.BankWert12, r.REC(12));

        // Vapour-pressure sets.
        auto antoine = [&](projekt::PLV3Satz& s, int erster) {
            kopie(s.A, r.REC(erster));
            kopie(s.B, r.REC(erster + 1));
            kopie(s.C, r.REC(erster + 2));
            ganz(s.TLo, r.REC(erster + 3));
            ganz(s.THi, r.REC(erster + 4));
        };
        antoine(komponenten_.Stoffe.mitVorschau(i_).PLVSatzAntoineN, 37);
        antoine(komponenten_.Stoffe.mitVorschau(i_).PLVSatzAntoineH, 43);
        auto& fr = komponenten_.Stoffe.mitVorschau(i_).PLVSatzFrost;
        for (auto [ziel, n] : {std::pair{&fr.A, 25}, {&fr.B, 26}, {&fr.C, 27}, {&fr.D, 28},
                               {&fr.E, 29}, {&fr.F, 30}, {&fr.G, 31}, {&fr.H, 32}, {&fr.I, 33}})
            kopie(*ziel, r.REC(n));
        ganz(fr.TLo, r.REC(34));
        ganz(fr.THi, r.REC(35));
        auto& wa = komponenten_.Stoffe.mitVorschau(i_).PLVSatzWagner;
        float* w[] = {&wa.W1, &wa.W2, &wa.W3, &wa.W4, &wa.W5,
                      &wa.W6, &wa.W7, &wa.W8, &wa.W9, &wa.W10};
        for (int n = 0; n < 10; ++n) kopie(*w[n], r.REC(49 + n));
        ganz(wa.TLo, r.REC(59));
        ganz(wa.THi, r.REC(60));

        // AUGUST constants, each value its own step.
        if (kp.pkrit > 0.0f && kp.Tsiede > 0.0f) {
            auto& au = komponenten_.Stoffe.mitVorschau(i_).PLVSatzAugust;
            const double tc = kp.Tkrit, tb = kp.Tsiede, pc = kp.pkrit;
            const auto einfach = [&](float& ziel, double wert) {
                // Values beyond the float range are rejected before the cast.
                if (std::isfinite(wert) && std::fabs(wert) <= 3.4e38) ziel = static_cast<float>(wert);
                else scheitern();
            };
            constexpr double nan = std::numeric_limits<double>::quiet_NaN();
            einfach(au.B, tb == tc ? nan : tc * tb * std::log(pc / kStandardPressure) / (tb - tc));
            einfach(au.A, tc == 0.0 ? nan : std::log(pc) - double(au.B) / tc);
            au.THi = kp.Tkrit;
            au.TLo = kp.Tsiede;
        }

        // Default vapour-pressure equation; the last test that holds wins.
        if (stoff().DampfdruckGl == 0) {
            std::int16_t gl = 0;
            if (da(kp.Tkrit) && da(kp.pkrit) && da(kp.Tsiede)) {
                if (AugustKonstantenBerechnen(komponenten_, static_cast<int>(i_))) gl = kAugust;
                else scheitern();
            }
            if (komponenten_.Stoffe.mitVorschau(i_).PLVSatzAntoineH.TLo >= 1) gl = kAntoineH;
            if (komponenten_.Stoffe.mitVorschau(i_).PLVSatzAntoineN.TLo >= 1) gl = kAntoineN;
            if (komponenten_.Stoffe.mitVorschau(i_).PLVSatzWagner.TLo >= 1) gl = kWagner;
            if (std::abs(komponenten_.Stoffe.mitVorschau(i_).PLVSatzFrost.TLo) >= 1) gl = kFrost;
            stoff().DampfdruckGl = gl;
        }

        // Enthalpy of vaporisation, densities.
        auto& hlv = komponenten_.Stoffe.mitVorschau(i_).HLVSatz;
        for (int n = 1; n <= 6; ++n) kopie(hlv.K[platz(n)], r.REC(96 + n));
        kopie(hlv.K7, r.REC(103));
        kopie(hlv.TLo, r.REC(104));
        kopie(hlv.THi, r.REC(105));
        auto& rl = komponenten_.Stoffe.mitVorschau(i_).RhoLSatz;
        for (int n = 1; n <= 7; ++n) kopie(rl.K[platz(n)], r.REC(13 + n));
        kopie(rl.Tcr, r.REC(21));
        ganz(rl.TLo, r.REC(22));
        ganz(rl.THi, r.REC(23));
        kopie(rl.GlCode, r.REC(13));
        auto& rs = komponenten_.Stoffe.mitVorschau(i_).RhoSSatz;
        for (int n = 1; n <= 4; ++n) kopie(rs.K[platz(n)], r.REC(118 + n));
        ganz(rs.TLo, r.REC(123));
        ganz(rs.THi, r.REC(124));
        kopie(rs.GlCode, r.REC(118));
        // A set with limits, or the straight line through the density K(1) at the reference
        // temperature K(3) that a set without limits holds.
        const bool gerade = rs.TLo == 0 && rs.THi == 0 && rs.K[1] > 1e-6f && rs.K[3] > 1e-6f;
        // HatRhoS is set when THi times K(1) is nonzero, or in the straight-line case.
        flag(&projekt::Stoff::HatRhoS, std::fabs(double(rs.THi) * double(rs.K[1])) > 1e-6 || gerade);

        // Ideal-gas heat capacities.
        cpSatz(komponenten_.Stoffe.mitVorschau(i_).CpSatzIGPoly, r, 62, &projekt::Stoff::HatCpIGPoly);
        auto& sh = komponenten_.Stoffe.mitVorschau(i_).CpSatzIGSinh;
        kopie(sh.C0, r.REC(70));
        kopie(sh.C1, r.REC(71));
        // C2 is taken as an absolute value; a near-zero C2 with nonzero C0 then becomes 0.1, the
        // same rule the writer applies.
        betrag(sh.C2, r.REC(72));
        if (std::fabs(sh.C0) > 1e-6f && std::fabs(sh.C2) < 1e-6f) sh.C2 = 0.1f;
        kopie(sh.C3, r.REC(73));
        kopie(sh.C4, r.REC(74));
        ganz(sh.TLo, r.REC(75));
        ganz(sh.THi, r.REC(76));
        flag(&projekt::Stoff::HatCpIGSinh, shell::CpSatzDa(sh));

        // Formation data.
        kopie(kp.BildungHReal, r.REC(85));
        kopie(kp.BildungHIG, r.REC(86));
        kopie(kp.BildungGReal, r.REC(87));
        kopie(kp.BildungGIG, r.REC(88));
        kopie(kp.EntropieReal, r.REC(89));
        kopie(kp.EntropieIG, r.REC(90));
        // The flags follow the raw record values: nonzero means present. A non-finite value
        // reports and keeps the old flag; the data report lists substances with flags 1 and 2.
        flag(&projekt::Stoff::HatRealBildung1, r.REC(85) != 0.0f, std::isfinite(r.REC(85)));
        flag(&projekt::Stoff::HatRealBildung2, r.REC(87) != 0.0f, std::isfinite(r.REC(87)));
        flag(&projekt::Stoff::HatRealBildung3, r.REC(89) != 0.0f, std::isfinite(r.REC(89)));

        // Condensed heat capacities.
        cpSatz(komponenten_.Stoffe.mitVorschau(i_).CpSatzS, r, 111, &projekt::Stoff::HatCpS);
        cpSatz(komponenten_.Stoffe.mitVorschau(i_).CpSatzL, r, 78, &projekt::Stoff::HatCpL);

        // Element sums and aggregate state.
        kopie(kp.ElementEntropieSumme, r.REC(132));
        kopie(kp.ElementExergieSumme1, r.REC(133));
        kopie(kp.ElementExergieSumme2, r.REC(134));
        kopie(kp.ElementExergieSumme3, r.REC(135));
        ganz(kp.Zustand, r.REC(136));

        // Exergies.
        if (kp.BildungGIG != 0.0f && kp.ElementExergieSumme1 != 0.0f)
            kp.ExergieIG = kp.BildungGIG + kp.ElementExergieSumme1;
        if (kp.BildungGReal != 0.0f && kp.ElementExergieSumme1 != 0.0f)
            kp.ExergieReal = kp.BildungGReal + kp.ElementExergieSumme1;

        // A project substance the bank describes as a pure solid only forms its own solid phase,
        // unless a heat-capacity function was chosen for it before (the preview slot keeps its marks).
        if (i_ > 0 && stoff().CpGl == projekt::CpGleichungen::Keine && !stoff().ReinphaseL &&
            NurFeststoffDaten(stoff())) {
            stoff().ReinphaseS = true;
            stoff().CpGl = projekt::CpGleichungen::Feststoff;
        }
    }

private:
    // Held by reference, so a Lader must not outlive the project, environment or callback it was
    // built with.
    projekt::Komponenten& komponenten_;
    const projekt::Arbeitsumgebung& umgebung_;
    std::size_t i_;
    const Melder& melder_;
    // Set by the first failure so each Lader reports at most once.
    bool gemeldet_ = false;
};

// Every per-substance array of the project reaches index i.
bool platzFuer(const projekt::Komponenten& komponenten, int i) {
    return i >= 0 && komponenten.Stoffe.hatMitVorschau(i);
}

// Entry to read for substance i (BankSatzNr(i), or k for the preview slot).
int eintrag(const projekt::Komponenten& komponenten, int i, int k) {
    return i == 0 ? k : komponenten.Stoffe.oderLeer(i).BankSatzNr;
}

template <class Satz>
void uebernehmen(projekt::Komponenten& komponenten, const projekt::Arbeitsumgebung& umgebung, int i,
                 const std::optional<Satz>& satz, const Melder& m) {
    // An index the project cannot hold is ignored without any message.
    if (!platzFuer(komponenten, i)) return;
    Lader lader(komponenten, umgebung, i, m);
    if (!satz) {
        lader.scheitern();  // unreadable record: nothing of another substance is copied
        return;
    }
    lader.laden(*satz);
}

}  // namespace

// Ties round toward positive infinity because of floor(x*10000 + 0.5).
float AufVierStellen(double x) { return static_cast<float>(std::floor(x * 10000.0 + 0.5) / 10000.0); }

void Z06SatzUebernehmen(projekt::Komponenten& komponenten, const projekt::Arbeitsumgebung& umgebung, int i,
                        const StoffSatzZ06& satz, const Melder& m) {
    // The overloads taking a record wrap it in an optional so they share the path with bank reads.
    uebernehmen(komponenten, umgebung, i, std::optional<StoffSatzZ06>(satz), m);
}

void Z07SatzUebernehmen(projekt::Komponenten& komponenten, const projekt::Arbeitsumgebung& umgebung, int i,
                        const StoffSatzZ07& satz, const Melder& m) {
    uebernehmen(komponenten, umgebung, i, std::optional<StoffSatzZ07>(satz), m);
}

void Z06SatzUebernehmen(projekt::Komponenten& komponenten, const projekt::Arbeitsumgebung& umgebung,
                        const OffeneBank& bank, int i, int k, const Melder& m) {
    // An entry the bank cannot supply arrives as an empty optional and is reported without copying
    // anything.
    uebernehmen(komponenten, umgebung, i, bank.EintragZ06(eintrag(komponenten, i, k)), m);
}

void Z07SatzUebernehmen(projekt::Komponenten& komponenten, const projekt::Arbeitsumgebung& umgebung,
                        const OffeneBank& bank, int i, int k, const Melder& m) {
    uebernehmen(komponenten, umgebung, i, bank.EintragZ07(eintrag(komponenten, i, k)), m);
}

void KomponentenUebernehmen(projekt::Komponenten& komponenten, const projekt::Arbeitsumgebung& umgebung,
                            const projekt::Bankliste& bankliste, const OffeneBank& bank, const Melder& m) {
    // Each substance gets its own Lader, so a failure is reported once per substance; a bank type
    // other than Z06 or Z07 loads nothing.
    const int n = komponenten.AnzahlStoffe;
    for (int i = 1; i <= n; ++i) {
        if (bankliste.BankTyp == Banktypen::Z06) Z06SatzUebernehmen(komponenten, umgebung, bank, i, i, m);
        else if (bankliste.BankTyp == Banktypen::Z07) Z07SatzUebernehmen(komponenten, umgebung, bank, i, i, m);
    }
}

}  // namespace vestral::databank
