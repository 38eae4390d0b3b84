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
    l.eintraege = {p.GEModellName[0], p.GEModellName[1], p.GEModellName[2]};
    const bool original = p.UnifacBefund.OUnifacAnwendbar;
    if (original)
        l.eintraege.push_back(p.GEModellName[5]);
    else if (p.GEModell == 5)
        p.GEModell = 1;
    if (p.UnifacBefund.ModUnifacAnwendbar)
        l.eintraege.push_back(p.GEModellName[6]);
    else if (p.GEModell == 6)
        p.GEModell = 1;
    switch (p.GEModell) {
    case 0:
    case 1:
    case 2: l.index = p.GEModell; break;
    case 5: l.index = 3; break;
    case 6: l.index = original ? 4 : 3; break;
    default: l.index = -1;
    }
    return l;
}

ListenWahl DampfListe(const Projekt& p) {
    ListenWahl l;
    l.eintraege = {p.DampfModellName[0]};
    if (p.AlleOmega && p.AlleKritDaten)
        for (int k = 1; k <= 3; ++k) l.eintraege.push_back(p.DampfModellName[platz(k)]);
    switch (p.DampfModell) {
    case 0: l.index = 0; break;
    case 1:
    case 2:
    case 3: l.index = 1; break;
    case 4: l.index = 2; break;
    case 5: l.index = 3; break;
    default: l.index = -1;
    }
    // the data leave only the ideal gas: it is selected (and stored by the list's click)
    if (l.eintraege.size() == 1) l.index = 0;
    return l;
}

int MischRegelEintrag(int code) {
    switch (code) {
    case 1: return 0;
    case 2:
    case 3: return 1;
    case 4:
    case 5: return 2;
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
    if (p.GEModell != 1 || p.GEParEinheit != 2) return true;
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
    auto& m = p.MischRegel;
    if (m == 2 && kij)
        m = 3;
    else if (m == 4 && kij)
        m = 5;
    else if (m == 3 && !kij)
        m = 2;
    else if (m == 5 && !kij)
        m = 4;
}

}  // namespace vestral::reaction
