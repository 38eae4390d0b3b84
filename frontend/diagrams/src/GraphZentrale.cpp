/*
 * Maps each graph kind to the index of its stored x and y bound pairs in GrafikBereichSatz. It
 * copies the pairs between that store and a diagram record in either direction. Data-bank kinds
 * above 105 share the kPaarBank pair, which is stored top value first. GrafikPaarSetzen and
 * GrafikPaarHolen therefore swap that pair's order.
 */
#include "diagrams/GraphZentrale.hpp"

namespace vestral::diagrams {

namespace {

auto& paar(stand::GrafikBereichSatz& b, int k) { return b.Paar[static_cast<std::size_t>(k)]; }
const auto& paar(const stand::GrafikBereichSatz& b, int k) { return b.Paar[static_cast<std::size_t>(k)]; }

}  // namespace

int YPaar(int art) {
    switch (art) {
    case 3: return 4;
    case 4: return 8;
    case 5: return 9;
    case 6: return 7;
    case 7: return 10;
    case 8: return 2;
    case 9: return 3;
    case 10: return 5;
    case 11: return 6;
    case 12: return 11;
    case 13: return 26;
    case 22: return 20;
    case 23: return kPaarCp;
    case 24: return 22;
    case 25: return 23;
    case 26: return 24;
    default: break;
    }
    // For example, kind 14 uses pair 12 and kind 21 uses pair 19. Kinds with no y pair return 0,
    // and then only x is copied.
    if (art >= 14 && art <= 21) return art - 2;
    if (art >= kErsteBankArt && art <= 105) return kPaarCp;
    // Every kind above 105 takes kPaarBank, including kinds beyond kLetzteBankArt.
    if (art > 105) return kPaarBank;
    return 0;
}

int XPaar(int art) { return art >= kErsteBankArt ? kPaarT : kPaarXi; }

bool ObenZuerst(int art) { return YPaar(art) == kPaarBank; }

void GrafikPaarSetzen(int art, stand::GrafikBereichSatz& bereiche, const stand::DiagrammSatz& d) {
    paar(bereiche, XPaar(art)) = {d.XMin, d.XMax};
    const int y = YPaar(art);
    if (y == 0) return;
    paar(bereiche, y) = ObenZuerst(art) ? std::array<double, 2>{d.YMax, d.YMin}
                                        : std::array<double, 2>{d.YMin, d.YMax};
}

void GrafikPaarHolen(int art, const stand::GrafikBereichSatz& bereiche, stand::DiagrammSatz& d) {
    const auto& x = paar(bereiche, XPaar(art));
    d.XMin = x[0];
    d.XMax = x[1];
    const int y = YPaar(art);
    if (y == 0) return;
    const auto& w = paar(bereiche, y);
    d.YMin = ObenZuerst(art) ? w[1] : w[0];
    d.YMax = ObenZuerst(art) ? w[0] : w[1];
}

}  // namespace vestral::diagrams
