/*
 * Builds the choice lists and corrections behind the model selection of the reaction module: the
 * activity-model list, the vapour-phase list, the mixing-rule entry, the per-substance
 * vapour-pressure and cp choices, and checks on the binary parameter blocks. Some routines write
 * back into the project data while building a list, so the stored model and the list index agree.
 * GEListe resets a UNIFAC choice that is not applicable, and CpListe stores Keine. Loops over
 * WWParameter use n, which clamps the substance count against both the parameter block and
 * kMaxStoffe. MischRegelVerfeinern relies on KijSumme to choose between the rule variants with and
 * without kij.
 */
#include "reaction/Modellwahl.hpp"
#include "shell/Platz.hpp"

#include "shell/Routinen.hpp"

#include <algorithm>
#include <cmath>

namespace vestral::reaction {

namespace CpGleichungen = projekt::CpGleichungen;

namespace {

using vestral::shell::platz;
// Substances that have a block of binary parameters.
int n(const projekt::Komponenten& komponenten, const projekt::Modelle& modelle) {
    // Example: 5 substances with a WWParameter block for 3 gives 3, and a negative substance count
    // gives 0.
    return std::clamp<int>(std::min<int>(komponenten.AnzahlStoffe, modelle.WWParameter.n()), 0, projekt::kMaxStoffe);
}

}  // namespace

void GEModellNamenFuellen(projekt::Namentabellen& namen) {
    namen.GEModellName = {"ideale Mischung", "Wilson", "NRTL", "", "", "Original UNIFAC", "Modified UNIFAC (Dortmund)"};
}

ListenWahl GEListe(projekt::Modelle& modelle, const projekt::Namentabellen& namen) {
    ListenWahl l;
    using projekt::Aktivitaetsmodell;
    // The three models without group data are always offered; each UNIFAC variant is added only
    // when UnifacBefund marks it applicable.
    std::vector<Aktivitaetsmodell> codes{Aktivitaetsmodell::IdealeMischung, Aktivitaetsmodell::Wilson,
                                         Aktivitaetsmodell::NRTL};
    // A stored UNIFAC model that is not applicable is replaced by Wilson in the project itself, so
    // the list index can never point at an entry that is absent.
    if (modelle.UnifacBefund.OUnifacAnwendbar)
        codes.push_back(Aktivitaetsmodell::OriginalUnifac);
    else if (modelle.GEModell == Aktivitaetsmodell::OriginalUnifac)
        modelle.GEModell = Aktivitaetsmodell::Wilson;
    if (modelle.UnifacBefund.ModUnifacAnwendbar)
        codes.push_back(Aktivitaetsmodell::ModifiedUnifac);
    else if (modelle.GEModell == Aktivitaetsmodell::ModifiedUnifac)
        modelle.GEModell = Aktivitaetsmodell::Wilson;
    // Example: with only Modified UNIFAC applicable the codes are {IdealeMischung, Wilson, NRTL,
    // ModifiedUnifac}, and a stored ModifiedUnifac gets index 3; a stored model missing from codes
    // leaves index at the ListenWahl default.
    for (std::size_t k = 0; k < codes.size(); ++k) {
        l.eintraege.push_back(projekt::GEModellNameVon(namen, codes[k]));
        if (codes[k] == modelle.GEModell) l.index = static_cast<int>(k);
    }
    return l;
}

ListenWahl DampfListe(const projekt::Modelle& modelle, const projekt::Namentabellen& namen,
                      const projekt::Datenverfuegbarkeit& verfuegbar) {
    ListenWahl l;
    l.eintraege = {namen.DampfModellName[0]};
    // The three real-gas entries need acentric factors and critical data for every substance;
    // without them only the ideal-gas name is listed.
    if (verfuegbar.AlleOmega && verfuegbar.AlleKritDaten)
        for (int k = 1; k <= 3; ++k) l.eintraege.push_back(namen.DampfModellName[platz(k)]);
    using projekt::Dampfphasenmodell;
    // All three virial variants share list entry 1; a model not handled here gives -1, meaning no
    // selection.
    switch (modelle.DampfModell) {
    case Dampfphasenmodell::Idealgas: l.index = 0; break;
    case Dampfphasenmodell::Virialgleichung:
    case Dampfphasenmodell::VirialKreuzdaten:
    case Dampfphasenmodell::VirialKreuzdatenKij: l.index = 1; break;
    case Dampfphasenmodell::SoaveRedlichKwong: l.index = 2; break;
    case Dampfphasenmodell::PengRobinson: l.index = 3; break;
    default: l.index = -1;
    }
    // the data leave only the ideal gas: it is selected (and stored by the list's click)
    if (l.eintraege.size() == 1) l.index = 0;
    return l;
}

// The rules with and without kij map to the same entry, because MischRegelVerfeinern chooses the
// variant from the kij values.
int MischRegelEintrag(projekt::Mischungsregel regel) {
    using projekt::Mischungsregel;
    switch (regel) {
    case Mischungsregel::Lewis: return 0;
    case Mischungsregel::VanDerWaals:
    case Mischungsregel::VanDerWaalsMitKij: return 1;
    case Mischungsregel::Chueh:
    case Mischungsregel::ChuehMitKij: return 2;
    default: return -1;
    }
}

// Keeps the part before the first ';' and trims trailing blanks. If there is no ';', find returns
// npos and the whole name is kept. Example: "Ethanol  ;x" gives "Ethanol".
std::string StoffAnzeigeName(const std::string& name) {
    return shell::RTrim(name.substr(0, name.find(';')));
}

// Tests the equation codes in the fixed order 4, 5, 1, 2, 6 and keeps those stored for substance
// i. An empty result becomes {0}.
std::vector<int> DampfdruckCodes(const projekt::Komponenten& komponenten, int i) {
    std::vector<int> codes;
    for (int code : {4, 5, 1, 2, 6})
        if (komponenten.Stoffe.oderLeer(i).DampfdruckGlDa[platz(code)]) codes.push_back(code);
    if (codes.empty()) codes.push_back(0);
    return codes;
}

// Ideal-gas cp functions take precedence: if either exists, only they are listed. Otherwise a
// solid pure phase lists the solid function if it has one, and a liquid lists the liquid function
// if it has one. A substance that is neither solid nor liquid gets Keine both in the list and in
// its stored CpGl. The result can be empty.
std::vector<std::string> CpListe(projekt::Komponenten& komponenten, const projekt::Namentabellen& namen, int i) {
    std::vector<std::string> l;
    const auto& stoff = komponenten.Stoffe.oderLeer(i);
    if (stoff.HatCpIGPoly) l.push_back(namen.CpFunktionName[CpGleichungen::IdealgasPolynom]);
    if (stoff.HatCpIGSinh) l.push_back(namen.CpFunktionName[CpGleichungen::IdealgasSinh]);
    if (!l.empty()) return l;
    if (stoff.ReinphaseS) {
        if (stoff.HatCpS) l.push_back(namen.CpFunktionName[CpGleichungen::Feststoff]);
    } else if (!stoff.ReinphaseL) {
        l.push_back(namen.CpFunktionName[CpGleichungen::Keine]);
        komponenten.Stoffe.at(i).CpGl = CpGleichungen::Keine;
    } else if (stoff.HatCpL) {
        l.push_back(namen.CpFunktionName[CpGleichungen::Fluessigkeit]);
    }
    return l;
}

// Keeps CpGl consistent with the ideal-gas data. Example: CpGl is IdealgasPolynom but only sinh
// data exist, so it becomes IdealgasSinh. Keine with both kinds of data becomes IdealgasSinh,
// because sinh is tried first. Other codes, such as Feststoff, are left unchanged.
void CpKorrigieren(projekt::Komponenten& komponenten, int i) {
    auto& cp = komponenten.Stoffe.at(i).CpGl;
    const bool poly = komponenten.Stoffe.oderLeer(i).HatCpIGPoly, sinh = komponenten.Stoffe.oderLeer(i).HatCpIGSinh;
    const std::int16_t ausDaten = sinh   ? CpGleichungen::IdealgasSinh
                                  : poly ? CpGleichungen::IdealgasPolynom
                                         : CpGleichungen::Keine;
    if (cp == CpGleichungen::Keine)
        cp = ausDaten;
    else if (cp == CpGleichungen::IdealgasPolynom && !poly)
        cp = sinh ? CpGleichungen::IdealgasSinh : CpGleichungen::Keine;
    else if (cp == CpGleichungen::IdealgasSinh && !sinh)
        cp = poly ? CpGleichungen::IdealgasPolynom : CpGleichungen::Keine;
}

// Only Wilson with dimensionless parameters is checked; any other combination counts as complete.
// For each pair i<j, both ww(1,i,j) and ww(2,j,i) must have magnitude at least 1e-6, and a single
// near-zero value fails the check.
bool WilsonParameterVollstaendig(const projekt::Komponenten& komponenten, const projekt::Modelle& modelle) {
    if (modelle.GEModell != projekt::Aktivitaetsmodell::Wilson ||
        modelle.GEParEinheit != projekt::GEParameterEinheit::Dimensionslos)
        return true;
    const int nn = n(komponenten, modelle);
    const auto& ww = modelle.WWParameter;
    for (int i = 1; i <= nn; ++i)
        for (int j = i + 1; j <= nn; ++j)
            if (std::fabs(ww(1, i, j)) < 1e-6f || std::fabs(ww(2, j, i)) < 1e-6f) return false;
    return true;
}

// Adds the magnitudes of blocks 7 and 8 over every pair, the diagonal included, and block 9 only
// over i<j. A sum above zero means that some kij entry is set.
double KijSumme(const projekt::Komponenten& komponenten, const projekt::Modelle& modelle) {
    double s = 0.0;
    const int nn = n(komponenten, modelle);
    const auto& ww = modelle.WWParameter;
    for (int i = 1; i <= nn; ++i)
        for (int j = 1; j <= nn; ++j) {
            s += std::fabs(ww(7, i, j)) + std::fabs(ww(8, i, j));
            if (i < j) s += std::fabs(ww(9, i, j));  // a4
        }
    return s;
}

// Switches the rule to its kij variant when KijSumme exceeds 1e-6 and back to the plain variant
// otherwise; Lewis and any other rule are left as they are.
void MischRegelVerfeinern(const projekt::Komponenten& komponenten, projekt::Modelle& modelle) {
    const bool kij = KijSumme(komponenten, modelle) > 1e-6;
    using projekt::Mischungsregel;
    auto& m = modelle.MischRegel;
    if (m == Mischungsregel::VanDerWaals && kij)
        m = Mischungsregel::VanDerWaalsMitKij;
    else if (m == Mischungsregel::Chueh && kij)
        m = Mischungsregel::ChuehMitKij;
    else if (m == Mischungsregel::VanDerWaalsMitKij && !kij)
        m = Mischungsregel::VanDerWaals;
    else if (m == Mischungsregel::ChuehMitKij && !kij)
        m = Mischungsregel::Chueh;
}

}  // namespace vestral::reaction
