#include "diagrams/Mausauskunft.hpp"

#include "common/number_text.hpp"
#include "diagrams/Ausdehnungsmarken.hpp"
#include "diagrams/Kurvenspeicher.hpp"

#include <vector>

namespace vestral::diagrams {

namespace {

std::optional<Punktwahl> getroffen(const platform::Chartmodell& m, const platform::Chartlayout& l, int gruppe,
                                   QPoint pixel) {
    if (gruppe > int(m.gruppen.size())) return std::nullopt;
    const platform::Punkttreffer t = platform::naechsterPunkt(m, l, gruppe, QPointF(pixel));
    if (t.reihe == -1 || t.punkt == -1 || t.abstand > kTrefferAbstand) return std::nullopt;
    if (platform::istLuecke(m.gruppe(gruppe).reihe(t.reihe).y(t.punkt))) return std::nullopt;
    return Punktwahl{t.reihe, t.punkt};
}

Mausanzeige hinweis(const QString& zweite, Zeigerform zeiger) {
    Mausanzeige a;
    a.xySichtbar = true;
    a.x = QStringLiteral(" Klick rechts =>");
    a.y = zweite;
    a.farbe = kAnzeigeHinweis;
    a.zeiger = zeiger;
    return a;
}

QString einzelWert(double v) { return QString::fromStdString(printNumber(v, 7)); }

}  // namespace

std::optional<Punktwahl> KurvenpunktBei(const platform::Chartmodell& m, const platform::Chartlayout& l, QPoint pixel) {
    const auto t = getroffen(m, l, 1, pixel);
    if (!t || t->reihe < 1 || t->reihe > kMaxKurven) return std::nullopt;
    return t;
}

std::optional<Punktwahl> MesspunktBei(const platform::Chartmodell& m, const platform::Chartlayout& l, QPoint pixel) {
    return getroffen(m, l, 2, pixel);
}

QString AnzeigeZahl(double v) { return QString::fromStdString(AllgemeineZahl(v, 7)); }

Mausanzeige MausanzeigeBei(const platform::Chartmodell& m, const platform::Chartlayout& l, QPoint pixel) {
    switch (platform::ortBei(l, 1, QPointF(pixel)).bereich) {
    case platform::kBereichZeichenflaeche: {
        if (const auto k = KurvenpunktBei(m, l, pixel)) {
            const platform::Datenreihe& r = m.gruppe(1).reihe(k->reihe);
            return {true, true, QStringLiteral("#%1").arg(k->reihe), QStringLiteral(" X= ") + AnzeigeZahl(r.x(k->punkt)),
                    QStringLiteral(" Y= ") + AnzeigeZahl(r.y(k->punkt)), kAnzeigeWert, Zeigerform::Kurvenpunkt};
        }
        if (const auto p = MesspunktBei(m, l, pixel)) {
            const platform::Datenreihe& r = m.gruppe(2).reihe(p->reihe);
            return {false, true, QStringLiteral("#%1").arg(p->reihe), QStringLiteral("X = ") + AnzeigeZahl(r.x(p->punkt)),
                    QStringLiteral("Y = ") + AnzeigeZahl(r.y(p->punkt)), kAnzeigeWert, Zeigerform::Messpunkt};
        }
        return hinweis(QStringLiteral(" Diagr.-gestaltung"), Zeigerform::Standard);
    }
    case platform::kBereichKopf:
    case platform::kBereichFuss: return hinweis(QStringLiteral(" Text editieren "), Zeigerform::GroesseNS);
    case platform::kBereichLegende: return hinweis(QStringLiteral("Leg. edit./verschieben"), Zeigerform::GroesseNS);
    default: return {};
    }
}

Rechtsklick RechtsklickBei(const platform::Chartmodell& m, const platform::Chartlayout& l, QPoint pixel) {
    switch (platform::ortBei(l, 1, QPointF(pixel)).bereich) {
    case platform::kBereichZeichenflaeche:
        if (const auto k = KurvenpunktBei(m, l, pixel)) return {Klickziel::Kurve, k->reihe};
        if (const auto p = MesspunktBei(m, l, pixel)) return {Klickziel::Messpunkte, p->reihe};
        return {Klickziel::Diagramm, 0};
    case platform::kBereichLegende: return {Klickziel::Legende, 0};
    case platform::kBereichKopf: return {Klickziel::Kopftext, 0};
    case platform::kBereichFuss: return {Klickziel::Zusatztext, 0};
    default: return {};
    }
}

QString LoeschFrage(double x, double y) {
    const QString nl = QStringLiteral("\r\n");
    return QStringLiteral("(Hinweis: Rechts-Klick auf eine Kurve") + nl +
           QStringLiteral("öffnet Kurven-Bearbeitungsfenster)") + nl + nl + nl + QStringLiteral("Punkt x =") +
           einzelWert(x) + QStringLiteral(",  y =") + einzelWert(y) + nl + QStringLiteral("wirklich löschen?") + nl + nl;
}

QString LoeschHilfe() {
    const QString nl = QStringLiteral("\r\n");
    return QStringLiteral("1) Schalten Sie den Kurvenstil der betreffenden Kurve") + nl +
           QStringLiteral("    von \"Kurve normal\" auf \"nur Einzelpunkte\" um.") + nl + nl +
           QStringLiteral("2) Klicken Sie dann mit der LINKEN Maustaste") + nl +
           QStringLiteral("    auf den zu löschenden Kurvenpunkt.");
}

bool KurvenpunktEntfernen(platform::Chartmodell& m, int k, int p) {
    if (k < 1 || k > m.gruppe(1).reihenAnzahl()) return false;
    platform::Datenreihe& r = m.gruppe(1).reihe(k);
    if (p < 1 || p > r.anzahl()) return false;
    std::vector<double> xs = r.xWerte(), ys = r.yWerte();
    xs.erase(xs.begin() + (p - 1));
    ys.erase(ys.begin() + (p - 1));
    r.punkteSetzen(xs, ys);
    r.gezeigt = true;
    if (k <= m.etikettenAnzahl()) m.etikett(k).sichtbar = true;
    return true;
}

}  // namespace vestral::diagrams
