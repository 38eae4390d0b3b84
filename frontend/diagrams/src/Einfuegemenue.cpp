#include "diagrams/Einfuegemenue.hpp"

#include "projekt/Bedingungscodes.hpp"

namespace vestral::diagrams {

namespace Prozessmodi = projekt::Prozessmodi;

namespace {

constexpr std::array<const char*, kFunktionsEintraege> kFunktionstexte = {
    "charakteristische Funktion Z", " (dZ/dXi) = delta(R)z ", "(d2Z/dXi^2)", "Temperatur T", "Druck p",
    "Volumen V", "Entropie S", "T * S", "Freie Enthalpie G", "Freie Energie A", "Enthalpie H",
    "Innere Energie U", "Wärmekapazität cp"};
constexpr std::array<const char*, kAbleitungsEintraege> kAbleitungstexte = {
    "delta(R)g", "delta(R)a", "delta(R)h", "delta(R)u", "delta(R)s", "dV/dXi", "(dp/dXi)", "(dT/dXi)"};
constexpr std::array<const char*, kAbleitungsEintraege> kAbleitungsvorsaetze = {
    "delta(R)g bei ", "delta(R)a bei ", "delta(R)h bei ", "delta(R)u bei ",
    "delta(R)s bei ", "(dV/dXi) bei ", "(dp/dXi) bei ", "(dT/dXi) bei "};

// Characteristic function and held pair of a process mode.
struct Modusfunktion {
    const char* z;
    const char* paar;
    int art;
};
Modusfunktion modusFunktion(int modus) {
    switch (modus) {
    case Prozessmodi::IsothermIsobar:
    case Prozessmodi::Isoster: return {"G", "(T, p)", 8};
    case Prozessmodi::IsothermIsochor: return {"A", "(T, V)", 9};
    case Prozessmodi::IsentropIsobar: return {"H", "(p, S)", 10};
    case Prozessmodi::IsentropIsochor: return {"U", "(V, S)", 11};
    // the function of (p, H) and (V, U) is the entropy itself
    case Prozessmodi::IsenthalpIsobar: return {"S", "(p, H)", 6};
    case Prozessmodi::IsoenergetischIsochor: return {"S", "(V, U)", 6};
    default: return {"", "", 8};
    }
}

bool konstantesVolumen(int modus) {
    return modus == Prozessmodi::IsothermIsochor || modus == Prozessmodi::IsentropIsochor ||
           modus == Prozessmodi::IsoenergetischIsochor;
}

}  // namespace

int FunktionskurveArt(int index, int prozessModus) {
    switch (index) {
    case 1: return modusFunktion(prozessModus).art;
    case 2: return 12;
    case 3: return 22;
    // cp for the modes at constant pressure and for the isosteric mode, cv at constant volume
    case 13: return konstantesVolumen(prozessModus) ? 24 : 23;
    default: return index - 1;
    }
}

int AbleitungskurveArt(int index) { return index + 13; }

Einfuegetexte EinfuegemenueTexte(int prozessModus) {
    const Modusfunktion f = modusFunktion(prozessModus);
    Einfuegetexte t;
    t.funktionZ = QStringLiteral("charakteristische Funktion Z = ") + QString::fromUtf8(f.z);
    t.waermekapazitaet = konstantesVolumen(prozessModus) ? QStringLiteral("Wärmekapazität cv")
                                                          : QStringLiteral("Wärmekapazität cp");
    for (std::size_t i = 0; i < t.ableitungen.size(); ++i)
        t.ableitungen[i] = QString::fromUtf8(kAbleitungsvorsaetze[i]) + QString::fromUtf8(f.paar);
    t.zweiteAbleitung = prozessModus == Prozessmodi::IsothermIsobar;
    return t;
}

QString FunktionseintragText(int index) {
    return QString::fromUtf8(kFunktionstexte.at(static_cast<std::size_t>(index - 1)));
}

QString AbleitungseintragText(int index) {
    return QString::fromUtf8(kAbleitungstexte.at(static_cast<std::size_t>(index - 1)));
}

}  // namespace vestral::diagrams
