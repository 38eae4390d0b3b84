#include "reaction/Modellwahl.hpp"
#include "shell/Platz.hpp"

#include "shell/Routinen.hpp"

#include <algorithm>
#include <cmath>

namespace vestral::reaction {

namespace {

using shell::Projekt;

using vestral::shell::platz;
int n(const Projekt& p) {
    return std::clamp<int>(std::min<int>(p.AnzahlStoffe, p.WWParameter.n()), 0, shell::kMaxStoffe);
}

}  // namespace

void GEModellNamenFuellen(Projekt& p) {
    p.GEModellName = {"ideale Mischung", "Wilson", "NRTL", "", "", "Original UNIFAC", "Modified UNIFAC (Dortmund)"};
}

ListenWahl GEListe(Projekt& p) {
    ListenWahl l;
    using shell::Aktivitaetsmodell;
    std::vector<Aktivitaetsmodell> modelle{Aktivitaetsmodell::IdealeMischung, Aktivitaetsmodell::Wilson,
                                           Aktivitaetsmodell::NRTL};
    if (p.UnifacBefund.OUnifacAnwendbar)
        modelle.push_back(Aktivitaetsmodell::OriginalUnifac);
    else if (p.GEModell == Aktivitaetsmodell::OriginalUnifac)
        p.GEModell = Aktivitaetsmodell::Wilson;
    if (p.UnifacBefund.ModUnifacAnwendbar)
        modelle.push_back(Aktivitaetsmodell::ModifiedUnifac);
    else if (p.GEModell == Aktivitaetsmodell::ModifiedUnifac)
        p.GEModell = Aktivitaetsmodell::Wilson;
    for (std::size_t k = 0; k < modelle.size(); ++k) {
        l.eintraege.push_back(shell::GEModellNameVon(p, modelle[k]));
        if (modelle[k] == p.GEModell) l.index = static_cast<int>(k);
    }
    return l;
}

ListenWahl DampfListe(const Projekt& p) {
    ListenWahl l;
    l.eintraege = {p.DampfModellName[0]};
    if (p.AlleOmega && p.AlleKritDaten)
        for (int k = 1; k <= 3; ++k) l.eintraege.push_back(p.DampfModellName[platz(k)]);
    using shell::Dampfphasenmodell;
    switch (p.DampfModell) {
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

int MischRegelEintrag(shell::Mischungsregel regel) {
    using shell::Mischungsregel;
    switch (regel) {
    case Mischungsregel::Lewis: return 0;
    case Mischungsregel::VanDerWaals:
    case Mischungsregel::VanDerWaalsMitKij: return 1;
    case Mischungsregel::Chueh:
    case Mischungsregel::ChuehMitKij: return 2;
    default: return -1;
    }
}

std::string StoffAnzeigeName(const std::string& name) {
    return shell::RTrim(name.substr(0, name.find(';')));
}

std::vector<int> DampfdruckCodes(const Projekt& p, int i) {
    std::vector<int> codes;
    for (int code : {4, 5, 1, 2, 6})
        if (p.Stoffe.oderLeer(i).DampfdruckGlDa[platz(code)]) codes.push_back(code);
    if (codes.empty()) codes.push_back(0);
    return codes;
}

std::vector<std::string> CpListe(Projekt& p, int i) {
    std::vector<std::string> l;
    if (p.Stoffe.oderLeer(i).HatCpIGPoly) l.push_back(p.CpFunktionName[1]);
    if (p.Stoffe.oderLeer(i).HatCpIGSinh) l.push_back(p.CpFunktionName[2]);
    if (!l.empty()) return l;
    if (p.Stoffe.oderLeer(i).ReinphaseS) {
        if (p.Stoffe.oderLeer(i).HatCpS) l.push_back(p.CpFunktionName[3]);
    } else if (!p.Stoffe.oderLeer(i).ReinphaseL) {
        l.push_back(p.CpFunktionName[0]);
        p.Stoffe.at(i).CpGl = 0;
    } else if (p.Stoffe.oderLeer(i).HatCpL) {
        l.push_back(p.CpFunktionName[4]);
    }
    return l;
}

void CpKorrigieren(Projekt& p, int i) {
    auto& cp = p.Stoffe.at(i).CpGl;
    const bool poly = p.Stoffe.oderLeer(i).HatCpIGPoly, sinh = p.Stoffe.oderLeer(i).HatCpIGSinh;
    if (cp == 0)
        cp = sinh ? 2 : poly ? 1 : 0;
    else if (cp == 1 && !poly)
        cp = sinh ? 2 : 0;
    else if (cp == 2 && !sinh)
        cp = poly ? 1 : 0;
}

bool WilsonParameterVollstaendig(const Projekt& p) {
    if (p.GEModell != shell::Aktivitaetsmodell::Wilson || p.GEParEinheit != shell::GEParameterEinheit::Dimensionslos)
        return true;
    for (int i = 1; i <= n(p); ++i)
        for (int j = i + 1; j <= n(p); ++j)
            if (std::fabs(p.WWParameter(1, i, j)) < 1e-6f || std::fabs(p.WWParameter(2, j, i)) < 1e-6f) return false;
    return true;
}

double KijSumme(const Projekt& p) {
    double s = 0.0;
    for (int i = 1; i <= n(p); ++i)
        for (int j = 1; j <= n(p); ++j) {
            s += std::fabs(p.WWParameter(7, i, j)) + std::fabs(p.WWParameter(8, i, j));
            if (i < j) s += std::fabs(p.WWParameter(9, i, j));  // a4
        }
    return s;
}

void MischRegelVerfeinern(Projekt& p) {
    const bool kij = KijSumme(p) > 1e-6;
    using shell::Mischungsregel;
    auto& m = p.MischRegel;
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
