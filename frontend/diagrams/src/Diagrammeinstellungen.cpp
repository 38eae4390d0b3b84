#include "diagrams/Diagrammeinstellungen.hpp"

#include <algorithm>

namespace vestral::diagrams {

namespace {

using platform::AchsenId;
using platform::rgb;

constexpr int kKeinGitter = 1;

void flaechen(platform::Chartmodell& m, platform::Farbe rand, platform::Farbe text) {
    m.steuerflaeche.hintergrund = rand;
    for (platform::Textblock* t : {&m.kopf, &m.fuss}) {
        t->vordergrund = text;
        t->hintergrund = rand;
    }
    m.bereich.hintergrund = rand;
    m.legende.hintergrund = platform::kTransparent;
}

}  // namespace

void GitterSetzen(platform::Chartmodell& m, int art, int muster) {
    const bool x = art == 2 || art == 3;
    const bool y = art == 1 || art == 3;
    m.achse(AchsenId::X).gitterMuster = x ? muster : kKeinGitter;
    m.achse(AchsenId::Y).gitterMuster = y ? muster : kKeinGitter;
}

int GitterMusterAusOption(int option) { return option == 1 ? 2 : 4; }

int RahmenArtCode(int option) {
    static constexpr std::array<int, 4> codes = {0, 1, 4, 9};
    return codes[std::size_t(std::clamp(option, 0, 3))];
}

void FarbschemaGrau(platform::Chartmodell& m) { flaechen(m, rgb(210, 210, 210), platform::kSchwarz); }

void FarbschemaSchwarz(platform::Chartmodell& m) {
    flaechen(m, platform::kSchwarz, platform::kWeiss);
    m.bereich.vordergrund = platform::kWeiss;
    for (auto id : {AchsenId::X, AchsenId::Y}) m.achse(id).gitterFarbe = rgb(150, 150, 150);
    m.flaeche.hintergrund = platform::kSchwarz;
    m.legende.vordergrund = platform::kWeiss;
    StrichFarbeSetzen(m, platform::kWeiss);
}

void StrichFarbeSetzen(platform::Chartmodell& m, platform::Farbe farbe) {
    for (auto id : {AchsenId::X, AchsenId::Y, AchsenId::Y2}) m.achse(id).linienFarbe = farbe;
    m.flaeche.vordergrund = farbe;
}

Leistenbereich LeistenBereich(Randleiste l) {
    switch (l) {
    case Randleiste::BereichLinks: return {0, 200, 3};
    case Randleiste::BereichOben: return {0, 200, 2};
    case Randleiste::BereichBreite: return {500, 1200, 5};
    case Randleiste::BereichHoehe: return {300, 1000, 5};
    case Randleiste::RandOben: return {0, 100, 3};
    case Randleiste::RandUnten: return {30, 120, 3};
    case Randleiste::RandLinks:
    case Randleiste::RandRechts: break;
    }
    return {0, 200, 3};
}

int RandleisteAnwenden(platform::Chartmodell& m, Randleiste l, int wert) {
    const Leistenbereich b = LeistenBereich(l);
    const int v = std::clamp(wert, b.minimum, b.maximum);
    platform::Lage& lage = m.bereich.lage;
    auto kante = [v](platform::Autowert& anfang, platform::Autowert& laenge) {
        // the opposite edge stays where it is
        const double ende = anfang.wert + laenge.wert;
        anfang = {double(v), false};
        laenge = {ende - v, false};
    };
    switch (l) {
    case Randleiste::BereichLinks: kante(lage.links, lage.breite); break;
    case Randleiste::BereichOben: kante(lage.oben, lage.hoehe); break;
    case Randleiste::BereichBreite: lage.breite = {double(v), false}; break;
    case Randleiste::BereichHoehe: lage.hoehe = {double(v), false}; break;
    case Randleiste::RandLinks: m.flaeche.randLinks = {double(v), false}; break;
    case Randleiste::RandRechts: m.flaeche.randRechts = {double(v), false}; break;
    case Randleiste::RandOben: m.flaeche.randOben = {double(v), false}; break;
    case Randleiste::RandUnten: m.flaeche.randUnten = {double(v), false}; break;
    }
    return v;
}

void RaenderAutomatisch(platform::Chartmodell& m) {
    for (platform::Autowert* r : {&m.flaeche.randLinks, &m.flaeche.randOben, &m.flaeche.randRechts, &m.flaeche.randUnten})
        r->automatisch = true;
}

}  // namespace vestral::diagrams
