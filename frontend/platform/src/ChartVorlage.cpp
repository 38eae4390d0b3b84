#include "platform/ChartVorlage.hpp"

#include "platform/Chartgrenzen.hpp"
#include "platform/ChartZeichner.hpp"
#include "common/number_text.hpp"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSizeF>
#include <QStringList>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>
#include <tuple>

namespace vestral::platform {

namespace {

const QString kFormat = QStringLiteral("VESTRAL-Diagrammvorlage");
constexpr qint64 kHoechstGroesse = 512LL * 1024 * 1024;
constexpr int kHoechstReihen = 10000;
constexpr int kHoechstEtiketten = 10000;
// Colours of texts and lines are RGB values, backgrounds may be transparent (-1); every other
// limit is the chart's own (Chartgrenzen.hpp).
constexpr Farbe kGroessteFarbe = 0xFFFFFF;

// ---------------------------------------------------------------- writing

QJsonObject autowert(const Autowert& w) { return {{"wert", w.wert}, {"auto", w.automatisch}}; }

QJsonObject schrift(const Schrift& s) {
    return {{"name", s.name}, {"groesse", s.groesse}, {"fett", s.fett}, {"kursiv", s.kursiv},
            {"unterstrichen", s.unterstrichen}, {"durchgestrichen", s.durchgestrichen}};
}

QJsonObject stil(const Reihenstil& s) {
    return {{"linienMuster", s.linienMuster}, {"linienFarbe", s.linienFarbe}, {"linienBreite", s.linienBreite},
            {"symbolForm", s.symbolForm}, {"symbolFarbe", s.symbolFarbe}, {"symbolGroesse", s.symbolGroesse}};
}

// A point list as a JSON array, written directly (large series would be slow through
// QJsonArray): the shortest form that reads back to the same double, holes in y as null.
void zahlenAnhaengen(QByteArray& aus, const std::vector<double>& werte, bool luecken) {
    aus += '[';
    char puffer[32];
    for (std::size_t i = 0; i < werte.size(); ++i) {
        if (i > 0) aus += ',';
        if ((luecken && istLuecke(werte[i])) || !std::isfinite(werte[i])) {
            aus += "null";
            continue;
        }
        const auto [ende, fehler] = std::to_chars(puffer, puffer + sizeof puffer, werte[i]);
        aus.append(puffer, ende - puffer);
    }
    aus += ']';
}

// A series: its settings through QJsonObject, then the two point lists.
void reiheAnhaengen(QByteArray& aus, const Datenreihe& r) {
    QByteArray kopf =
        QJsonDocument(QJsonObject{{"gezeigt", r.gezeigt}, {"legendenText", r.legendenText}, {"stil", stil(r.stil)}})
            .toJson(QJsonDocument::Compact);
    kopf.chop(1);  // the closing brace
    aus += kopf;
    aus += ",\"x\":";
    zahlenAnhaengen(aus, r.xWerte(), false);
    aus += ",\"y\":";
    zahlenAnhaengen(aus, r.yWerte(), true);
    aus += '}';
}

QJsonObject achse(const Achse& a) {
    return {{"sichtbar", a.sichtbar}, {"min", autowert(a.min)}, {"max", autowert(a.max)},
            {"anzeigeMin", autowert(a.anzeigeMin)}, {"anzeigeMax", autowert(a.anzeigeMax)},
            {"gitterAbstand", autowert(a.gitterAbstand)}, {"tickAbstand", autowert(a.tickAbstand)},
            {"zahlenAbstand", autowert(a.zahlenAbstand)}, {"gitterMuster", a.gitterMuster}, {"gitterFarbe", a.gitterFarbe},
            {"logarithmisch", a.logarithmisch}, {"titel", a.titel}, {"titelRotation", a.titelRotation},
            {"zahlenRotation", a.zahlenRotation}, {"zahlenPlatzierung", a.zahlenPlatzierung},
            {"ursprungPlatzierung", a.ursprungPlatzierung}, {"zahlenSchrift", schrift(a.zahlenSchrift)},
            {"titelSchrift", schrift(a.titelSchrift)}, {"linienFarbe", a.linienFarbe}};
}

QJsonObject block(const Textblock& t) {
    return {{"text", t.text}, {"sichtbar", t.sichtbar}, {"rahmenArt", t.rahmenArt}, {"rahmenBreite", t.rahmenBreite},
            {"hintergrund", t.hintergrund}, {"vordergrund", t.vordergrund}, {"links", autowert(t.links)},
            {"oben", autowert(t.oben)}, {"schrift", schrift(t.schrift)}, {"orientierung", t.orientierung}};
}

QJsonObject etikett(const Chartetikett& e) {
    return {{"text", e.text}, {"sichtbar", e.sichtbar}, {"rahmenArt", e.rahmenArt}, {"rahmenBreite", e.rahmenBreite},
            {"hintergrund", e.hintergrund}, {"vordergrund", e.vordergrund}, {"schrift", schrift(e.schrift)},
            {"anker", e.anker}, {"einstellung", e.einstellung},
            {"anbindung", e.anbindung == Anbindung::Datenpunkt ? QStringLiteral("punkt") : QStringLiteral("daten")},
            {"gruppe", e.gruppe}, {"reihe", e.reihe}, {"punkt", e.punkt}, {"x", e.x}, {"y", e.y}};
}

// ---------------------------------------------------------------- reading

// Two opposite margins of the plot, their names and the chart's size in their direction.
struct Randpaar {
    std::array<const Autowert*, 2> rand;
    std::array<const char*, 2> namen;
    double groesse;
};

// Reads fields and remembers the first fault with where it was.
class Leser {
public:
    QString fehler;

    bool ok() const { return fehler.isEmpty(); }

    QJsonValue feld(const QJsonObject& o, const QString& name, const QString& ort) {
        if (!ok()) return {};
        const auto it = o.constFind(name);
        if (it == o.constEnd()) {
            melden(ort + QLatin1Char('.') + name, QStringLiteral("fehlt"));
            return {};
        }
        return *it;
    }
    QJsonObject objekt(const QJsonObject& o, const QString& name, const QString& ort) {
        const QJsonValue v = feld(o, name, ort);
        if (ok() && !v.isObject()) melden(ort + QLatin1Char('.') + name, QStringLiteral("kein Objekt"));
        return v.toObject();
    }
    QJsonArray liste(const QJsonObject& o, const QString& name, const QString& ort) {
        const QJsonValue v = feld(o, name, ort);
        if (ok() && !v.isArray()) melden(ort + QLatin1Char('.') + name, QStringLiteral("keine Liste"));
        return v.toArray();
    }
    double zahl(const QJsonObject& o, const QString& name, const QString& ort) {
        const QJsonValue v = feld(o, name, ort);
        if (ok() && !v.isDouble()) melden(ort + QLatin1Char('.') + name, QStringLiteral("keine Zahl"));
        if (ok() && !std::isfinite(v.toDouble())) melden(ort + QLatin1Char('.') + name, QStringLiteral("keine endliche Zahl"));
        return v.toDouble();
    }
    int ganz(const QJsonObject& o, const QString& name, const QString& ort) {
        const double d = zahl(o, name, ort);
        if (ok() && (d != std::floor(d) || std::abs(d) > 2147483647.0)) {
            melden(ort + QLatin1Char('.') + name, QStringLiteral("keine ganze Zahl"));
            return 0;
        }
        return int(d);
    }
    bool wahr(const QJsonObject& o, const QString& name, const QString& ort) {
        const QJsonValue v = feld(o, name, ort);
        if (ok() && !v.isBool()) melden(ort + QLatin1Char('.') + name, QStringLiteral("kein Wahrheitswert"));
        return v.toBool();
    }
    QString text(const QJsonObject& o, const QString& name, const QString& ort) {
        const QJsonValue v = feld(o, name, ort);
        if (ok() && !v.isString()) melden(ort + QLatin1Char('.') + name, QStringLiteral("kein Text"));
        return v.toString();
    }
    void melden(const QString& wo, const QString& was) {
        if (ok()) fehler = wo + QStringLiteral(": ") + was;
    }

    // A frame: its code from the list, widths beyond 100 pixels refused.
    void rahmenPruefen(int art, int breite, const QString& wo) {
        codePruefen(art, kRahmenCodes, wo + QStringLiteral(".rahmenArt"));
        if (ok() && (breite < 0 || breite > kHoechsteRahmenbreite))
            melden(wo + QStringLiteral(".rahmenBreite"), QStringLiteral("außerhalb 0..%1").arg(kHoechsteRahmenbreite));
    }
    // A whole number within lo..hi.
    void ganzPruefen(int v, int lo, int hi, const QString& wo) {
        if (ok() && (v < lo || v > hi)) melden(wo, QStringLiteral("%1 außerhalb %2..%3").arg(v).arg(lo).arg(hi));
    }
    // A value within lo..hi, refused with the item, the value and the range.
    void bereichPruefen(double v, const Grenzen& g, const QString& wo) {
        if (ok() && !g.enthaelt(v))
            melden(wo, QStringLiteral("%1 außerhalb %2..%3").arg(zahlText(v), zahlText(g.min), zahlText(g.max)));
    }
    static QString zahlText(double v) { return QString::number(v, 'g', 7); }
    // A position or size: by hand within lo..hi; automatic (the chart works it out) only within
    // +-100000, as the settings panel takes it.
    void pixelPruefen(const Autowert& w, const Grenzen& g, const QString& wo) {
        bereichPruefen(w.wert, w.automatisch ? Grenzen{-kHoechstPixel, kHoechstPixel} : g, wo);
    }
    // A colour: an RGB value, or for a background also -1 (transparent).
    void farbePruefen(Farbe f, bool hintergrund, const QString& wo) {
        if (ok() && !((f >= 0 && f <= kGroessteFarbe) || (hintergrund && f == kTransparent)))
            melden(wo, QStringLiteral("%1 ist keine Farbe (0..16777215%2)").arg(f).arg(hintergrund ? QStringLiteral(" oder -1") : QString()));
    }
    // A code from a short list.
    template <class Liste>
    void codePruefen(int c, const Liste& erlaubt, const QString& wo) {
        if (ok() && std::find(erlaubt.begin(), erlaubt.end(), c) == erlaubt.end()) {
            QStringList t;
            for (int e : erlaubt) t << QString::number(e);
            melden(wo, QStringLiteral("%1 nicht in %2").arg(c).arg(t.join(QLatin1Char(','))));
        }
    }
    void codePruefen(int c, std::initializer_list<int> erlaubt, const QString& wo) {
        codePruefen<std::initializer_list<int>>(c, erlaubt, wo);
    }
    // Two opposite plot margins: each from 0 to half the chart area's size in their direction,
    // and when both are set by hand, together at most four fifths of it: the plot keeps a fifth.
    void raenderPruefen(const Randpaar& p, const QString& wo) {
        for (int i = 0; i < 2; ++i)
            pixelPruefen(*p.rand[i], {0, randHoechstens(p.groesse)}, wo + QLatin1Char('.') + QLatin1String(p.namen[i]));
        const double summe = p.rand[0]->wert + p.rand[1]->wert, hoechstens = raenderHoechstens(p.groesse);
        if (ok() && !p.rand[0]->automatisch && !p.rand[1]->automatisch && !(summe <= hoechstens))
            melden(wo + QLatin1Char('.') + QLatin1String(p.namen[0]) + QLatin1Char('/') + QLatin1String(p.namen[1]),
                   QStringLiteral("zusammen %1, mehr als %2 (vier Fünftel der Fläche)").arg(zahlText(summe), zahlText(hoechstens)));
    }

    Autowert autowert(const QJsonObject& o, const QString& name, const QString& ort) {
        const QJsonObject w = objekt(o, name, ort);
        const QString hier = ort + QLatin1Char('.') + name;
        return {zahl(w, QStringLiteral("wert"), hier), wahr(w, QStringLiteral("auto"), hier)};
    }
    Schrift schrift(const QJsonObject& o, const QString& name, const QString& ort) {
        const QJsonObject s = objekt(o, name, ort);
        const QString hier = ort + QLatin1Char('.') + name;
        Schrift r;
        r.name = text(s, QStringLiteral("name"), hier);
        r.groesse = zahl(s, QStringLiteral("groesse"), hier);
        bereichPruefen(r.groesse, kSchriftGrenzen, hier + QStringLiteral(".groesse"));
        r.fett = wahr(s, QStringLiteral("fett"), hier);
        r.kursiv = wahr(s, QStringLiteral("kursiv"), hier);
        r.unterstrichen = wahr(s, QStringLiteral("unterstrichen"), hier);
        r.durchgestrichen = wahr(s, QStringLiteral("durchgestrichen"), hier);
        return r;
    }
    Reihenstil stil(const QJsonObject& o, const QString& ort) {
        const QJsonObject s = objekt(o, QStringLiteral("stil"), ort);
        const QString hier = ort + QStringLiteral(".stil");
        Reihenstil r;
        r.linienMuster = ganz(s, QStringLiteral("linienMuster"), hier);
        ganzPruefen(r.linienMuster, 1, kLinienMuster, hier + QStringLiteral(".linienMuster"));
        r.linienFarbe = ganz(s, QStringLiteral("linienFarbe"), hier);
        farbePruefen(r.linienFarbe, false, hier + QStringLiteral(".linienFarbe"));
        r.linienBreite = ganz(s, QStringLiteral("linienBreite"), hier);
        ganzPruefen(r.linienBreite, 0, kHoechsteLinienbreite, hier + QStringLiteral(".linienBreite"));
        r.symbolForm = ganz(s, QStringLiteral("symbolForm"), hier);
        ganzPruefen(r.symbolForm, 1, kSymbolFormen, hier + QStringLiteral(".symbolForm"));
        r.symbolFarbe = ganz(s, QStringLiteral("symbolFarbe"), hier);
        farbePruefen(r.symbolFarbe, false, hier + QStringLiteral(".symbolFarbe"));
        r.symbolGroesse = ganz(s, QStringLiteral("symbolGroesse"), hier);
        ganzPruefen(r.symbolGroesse, 0, kHoechsteSymbolgroesse, hier + QStringLiteral(".symbolGroesse"));
        return r;
    }
    Datenreihe reihe(const QJsonValue& v, const QString& hier) {
        Datenreihe r;
        if (!v.isObject()) {
            melden(hier, QStringLiteral("kein Objekt"));
            return r;
        }
        const QJsonObject o = v.toObject();
        r.gezeigt = wahr(o, QStringLiteral("gezeigt"), hier);
        r.legendenText = text(o, QStringLiteral("legendenText"), hier);
        r.stil = stil(o, hier);
        const QJsonArray xs = liste(o, QStringLiteral("x"), hier), ys = liste(o, QStringLiteral("y"), hier);
        if (!ok()) return r;
        if (xs.size() != ys.size()) {
            melden(hier, QStringLiteral("x und y verschieden lang"));
            return r;
        }
        std::vector<double> x(std::size_t(xs.size())), y(std::size_t(ys.size()));
        for (qsizetype i = 0; i < xs.size() && ok(); ++i) {
            if (!xs[i].isDouble()) melden(hier + QStringLiteral(".x[%1]").arg(i), QStringLiteral("keine Zahl"));
            else if (!(ys[i].isDouble() || ys[i].isNull())) melden(hier + QStringLiteral(".y[%1]").arg(i), QStringLiteral("weder Zahl noch null"));
            x[std::size_t(i)] = xs[i].toDouble();
            y[std::size_t(i)] = ys[i].isNull() ? kLuecke : ys[i].toDouble();
        }
        r.punkteSetzen(x, y);
        return r;
    }
    Achse achse(const QJsonObject& o, const QString& name) {
        const QJsonObject a = objekt(o, name, QStringLiteral("achsen"));
        const QString h = QStringLiteral("achsen.") + name;
        Achse r;
        r.sichtbar = wahr(a, QStringLiteral("sichtbar"), h);
        r.min = autowert(a, QStringLiteral("min"), h);
        r.max = autowert(a, QStringLiteral("max"), h);
        r.anzeigeMin = autowert(a, QStringLiteral("anzeigeMin"), h);
        r.anzeigeMax = autowert(a, QStringLiteral("anzeigeMax"), h);
        grenzenPruefen(r.min, r.max, h + QStringLiteral(".min/max"));
        grenzenPruefen(r.anzeigeMin, r.anzeigeMax, h + QStringLiteral(".anzeigeMin/anzeigeMax"));
        r.gitterAbstand = autowert(a, QStringLiteral("gitterAbstand"), h);
        r.tickAbstand = autowert(a, QStringLiteral("tickAbstand"), h);
        r.zahlenAbstand = autowert(a, QStringLiteral("zahlenAbstand"), h);
        for (const auto& [w, feld] : {std::pair{&r.gitterAbstand, "gitterAbstand"}, std::pair{&r.tickAbstand, "tickAbstand"},
                                      std::pair{&r.zahlenAbstand, "zahlenAbstand"}})
            if (ok() && !w->automatisch && !(w->wert > 0))
                melden(h + QLatin1Char('.') + QLatin1String(feld), QStringLiteral("Abstand nicht positiv"));
        r.gitterMuster = ganz(a, QStringLiteral("gitterMuster"), h);
        ganzPruefen(r.gitterMuster, 1, kLinienMuster, h + QStringLiteral(".gitterMuster"));
        r.gitterFarbe = ganz(a, QStringLiteral("gitterFarbe"), h);
        farbePruefen(r.gitterFarbe, false, h + QStringLiteral(".gitterFarbe"));
        r.logarithmisch = wahr(a, QStringLiteral("logarithmisch"), h);
        if (r.logarithmisch)
            for (const auto& [w, grenze] : {std::pair{&r.min, "min"}, std::pair{&r.max, "max"},
                                            std::pair{&r.anzeigeMin, "anzeigeMin"}, std::pair{&r.anzeigeMax, "anzeigeMax"}})
                if (ok() && !w->automatisch && !(w->wert > 0))
                    melden(h + QLatin1Char('.') + QLatin1String(grenze),
                           QStringLiteral("%1 nicht über 0 bei logarithmischer Achse").arg(zahlText(w->wert)));
        r.titel = text(a, QStringLiteral("titel"), h);
        r.titelRotation = ganz(a, QStringLiteral("titelRotation"), h);
        codePruefen(r.titelRotation, {1, 2}, h + QStringLiteral(".titelRotation"));
        r.zahlenRotation = ganz(a, QStringLiteral("zahlenRotation"), h);
        codePruefen(r.zahlenRotation, {1, 2}, h + QStringLiteral(".zahlenRotation"));
        r.zahlenPlatzierung = ganz(a, QStringLiteral("zahlenPlatzierung"), h);
        codePruefen(r.zahlenPlatzierung, {1, 2, 3}, h + QStringLiteral(".zahlenPlatzierung"));
        r.ursprungPlatzierung = ganz(a, QStringLiteral("ursprungPlatzierung"), h);
        codePruefen(r.ursprungPlatzierung, {1, 2, 3}, h + QStringLiteral(".ursprungPlatzierung"));
        r.zahlenSchrift = schrift(a, QStringLiteral("zahlenSchrift"), h);
        r.titelSchrift = schrift(a, QStringLiteral("titelSchrift"), h);
        r.linienFarbe = ganz(a, QStringLiteral("linienFarbe"), h);
        farbePruefen(r.linienFarbe, false, h + QStringLiteral(".linienFarbe"));
        return r;
    }
    // A bound pair: within the bounds an axis takes (as the window's coordinate boxes), the minimum
    // below the maximum where both are set by hand.
    void grenzenPruefen(const Autowert& min, const Autowert& max, const QString& wo) {
        if (!ok()) return;
        if (!axisBoundAllowed(min.wert) || !axisBoundAllowed(max.wert))
            melden(wo, QStringLiteral("Betrag nicht unter ") + QString::fromStdString(plainNumberText(kLargestAxisBound)));
        else if (!min.automatisch && !max.automatisch && !(min.wert < max.wert))
            melden(wo, QStringLiteral("Minimum nicht kleiner als Maximum"));
    }
    // Spacings set by hand, once the whole model is read (automatic bounds follow the points):
    // no more divisions than the axis can draw.
    void abstaendePruefen(const Chartmodell& m) {
        for (const auto& [id, achsName] : {std::pair{AchsenId::X, "X"}, std::pair{AchsenId::Y, "Y"}, std::pair{AchsenId::Y2, "Y2"}}) {
            const Achse& a = m.achse(id);
            for (const auto& [w, art, feld] : {std::tuple{&a.gitterAbstand, Teilung::Gitter, "gitterAbstand"},
                                               std::tuple{&a.tickAbstand, Teilung::Tick, "tickAbstand"},
                                               std::tuple{&a.zahlenAbstand, Teilung::Zahlen, "zahlenAbstand"}}) {
                const Grenzen g = abstandGrenzen(m, id, art);
                if (ok() && !w->automatisch && !g.enthaelt(w->wert))
                    melden(QStringLiteral("achsen.%1.%2").arg(QLatin1String(achsName), QLatin1String(feld)),
                           QStringLiteral("%1 zu klein, mindestens %2 (höchstens %3 Teilungen)")
                               .arg(zahlText(w->wert), zahlText(g.min))
                               .arg(art == Teilung::Zahlen ? kHoechstZiffern : kHoechstTeilungen));
            }
        }
    }
    // A header, footer or legend; `reichweite`: right and bottom edge of what may hold it (the
    // picture or the chart area, whichever reaches further).
    Textblock block(const QJsonObject& o, const QString& name, QSizeF reichweite) {
        const QJsonObject b = objekt(o, name, QString());
        Textblock t;
        t.text = text(b, QStringLiteral("text"), name);
        t.sichtbar = wahr(b, QStringLiteral("sichtbar"), name);
        t.rahmenArt = ganz(b, QStringLiteral("rahmenArt"), name);
        t.rahmenBreite = ganz(b, QStringLiteral("rahmenBreite"), name);
        t.hintergrund = ganz(b, QStringLiteral("hintergrund"), name);
        farbePruefen(t.hintergrund, true, name + QStringLiteral(".hintergrund"));
        t.vordergrund = ganz(b, QStringLiteral("vordergrund"), name);
        farbePruefen(t.vordergrund, false, name + QStringLiteral(".vordergrund"));
        t.links = autowert(b, QStringLiteral("links"), name);
        pixelPruefen(t.links, {0, reichweite.width()}, name + QStringLiteral(".links"));
        t.oben = autowert(b, QStringLiteral("oben"), name);
        pixelPruefen(t.oben, {0, reichweite.height()}, name + QStringLiteral(".oben"));
        t.schrift = schrift(b, QStringLiteral("schrift"), name);
        t.orientierung = ganz(b, QStringLiteral("orientierung"), name);
        codePruefen(t.orientierung, {1, 2}, name + QStringLiteral(".orientierung"));
        return t;
    }
    // A label of the model `m`, whose groups are read already.
    Chartetikett etikett(const QJsonValue& v, const QString& h, const Chartmodell& m) {
        Chartetikett e;
        if (!v.isObject()) {
            melden(h, QStringLiteral("kein Objekt"));
            return e;
        }
        const QJsonObject o = v.toObject();
        e.text = text(o, QStringLiteral("text"), h);
        e.sichtbar = wahr(o, QStringLiteral("sichtbar"), h);
        e.rahmenArt = ganz(o, QStringLiteral("rahmenArt"), h);
        e.rahmenBreite = ganz(o, QStringLiteral("rahmenBreite"), h);
        rahmenPruefen(e.rahmenArt, e.rahmenBreite, h);
        e.hintergrund = ganz(o, QStringLiteral("hintergrund"), h);
        farbePruefen(e.hintergrund, true, h + QStringLiteral(".hintergrund"));
        e.vordergrund = ganz(o, QStringLiteral("vordergrund"), h);
        farbePruefen(e.vordergrund, false, h + QStringLiteral(".vordergrund"));
        e.schrift = schrift(o, QStringLiteral("schrift"), h);
        e.anker = ganz(o, QStringLiteral("anker"), h);
        ganzPruefen(e.anker, 0, kAnkerBits, h + QStringLiteral(".anker"));
        e.einstellung = ganz(o, QStringLiteral("einstellung"), h);
        const QString art = text(o, QStringLiteral("anbindung"), h);
        if (ok() && art != QStringLiteral("punkt") && art != QStringLiteral("daten")) melden(h + QStringLiteral(".anbindung"), QStringLiteral("unbekannt"));
        e.anbindung = art == QStringLiteral("daten") ? Anbindung::Datenkoordinaten : Anbindung::Datenpunkt;
        e.gruppe = ganz(o, QStringLiteral("gruppe"), h);
        e.reihe = ganz(o, QStringLiteral("reihe"), h);
        if (ok() && (e.gruppe < 1 || e.gruppe > 2)) melden(h + QStringLiteral(".gruppe"), QStringLiteral("weder 1 noch 2"));
        if (ok() && (e.reihe < 1 || e.reihe > m.gruppe(e.gruppe).reihenAnzahl()))
            melden(h + QStringLiteral(".reihe"), QStringLiteral("keine Reihe der Gruppe %1 (1..%2)").arg(e.gruppe).arg(m.gruppe(e.gruppe).reihenAnzahl()));
        e.punkt = ganz(o, QStringLiteral("punkt"), h);
        e.x = zahl(o, QStringLiteral("x"), h);
        e.y = zahl(o, QStringLiteral("y"), h);
        return e;
    }
};


FileWriteResult schreiben(const QString& pfad, const QByteArray& inhalt) {
    return writeFileAtomic(std::filesystem::path(pfad.toStdString()), std::string_view(inhalt.constData(), std::size_t(inhalt.size())));
}

}  // namespace

QByteArray vorlageAlsJson(const Chartmodell& m) {
    QJsonObject o;
    o[QStringLiteral("format")] = kFormat;
    o[QStringLiteral("version")] = kVorlagenVersion;
    o[QStringLiteral("bezug")] = QJsonArray{m.bezugsBreite, m.bezugsHoehe};
    o[QStringLiteral("steuerflaeche")] = QJsonObject{{"rahmenArt", m.steuerflaeche.rahmenArt},
                                                     {"rahmenBreite", m.steuerflaeche.rahmenBreite},
                                                     {"hintergrund", m.steuerflaeche.hintergrund}};
    const Lage& lg = m.bereich.lage;
    o[QStringLiteral("bereich")] = QJsonObject{{"links", autowert(lg.links)}, {"oben", autowert(lg.oben)},
                                               {"breite", autowert(lg.breite)}, {"hoehe", autowert(lg.hoehe)},
                                               {"rahmenArt", m.bereich.rahmenArt}, {"rahmenBreite", m.bereich.rahmenBreite},
                                               {"hintergrund", m.bereich.hintergrund}, {"vordergrund", m.bereich.vordergrund}};
    const Zeichenflaeche& z = m.flaeche;
    o[QStringLiteral("flaeche")] = QJsonObject{{"gerahmt", z.gerahmt}, {"hintergrund", z.hintergrund},
                                               {"vordergrund", z.vordergrund}, {"randLinks", autowert(z.randLinks)},
                                               {"randOben", autowert(z.randOben)}, {"randRechts", autowert(z.randRechts)},
                                               {"randUnten", autowert(z.randUnten)}};
    o[QStringLiteral("kopf")] = block(m.kopf);
    o[QStringLiteral("fuss")] = block(m.fuss);
    o[QStringLiteral("legende")] = block(m.legende);
    o[QStringLiteral("achsen")] = QJsonObject{{"X", achse(m.achse(AchsenId::X))}, {"Y", achse(m.achse(AchsenId::Y))},
                                              {"Y2", achse(m.achse(AchsenId::Y2))}};
    QJsonArray etiketten;
    for (const Chartetikett& e : m.etiketten) etiketten.append(etikett(e));
    o[QStringLiteral("etiketten")] = etiketten;
    QByteArray aus = QJsonDocument(o).toJson(QJsonDocument::Compact);
    aus.chop(1);  // the closing brace: the groups follow
    qsizetype punkte = 0;
    for (const Chartgruppe& g : m.gruppen)
        for (const Datenreihe& r : g.reihen) punkte += r.anzahl();
    aus.reserve(aus.size() + 48 * punkte + 4096);
    aus += ",\"gruppen\":[";
    for (std::size_t g = 0; g < m.gruppen.size(); ++g) {
        if (g > 0) aus += ',';
        aus += "{\"reihen\":[";
        const std::vector<Datenreihe>& reihen = m.gruppen[g].reihen;
        for (std::size_t k = 0; k < reihen.size(); ++k) {
            if (k > 0) aus += ',';
            reiheAnhaengen(aus, reihen[k]);
        }
        aus += "]}";
    }
    aus += "]}";
    return aus;
}

namespace {

QString fehlerhaft(const QString& fehler) { return QStringLiteral("Die Diagrammvorlage ist fehlerhaft (%1).").arg(fehler); }

// The reader; `abstaende`: the spacings checked against the ranges the points give the axes.
VorlageGelesen lesen(const QByteArray& daten, bool abstaende) {
    VorlageGelesen r;
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(daten, &pe);
    if (pe.error != QJsonParseError::NoError || !doc.isObject()) {
        r.grund = QStringLiteral("Keine Diagrammvorlage oder beschädigt (%1).")
                      .arg(pe.error != QJsonParseError::NoError ? QStringLiteral("Aufbau fehlerhaft bei Zeichen %1").arg(pe.offset + 1)
                                                                : QStringLiteral("kein JSON-Objekt"));
        return r;
    }
    const QJsonObject o = doc.object();
    if (o.value(QStringLiteral("format")).toString() != kFormat) {
        r.grund = QStringLiteral("Keine Diagrammvorlage (Formatkennung fehlt).");
        return r;
    }
    const QJsonValue version = o.value(QStringLiteral("version"));
    if (!version.isDouble() || version.toDouble() != std::floor(version.toDouble()) || version.toDouble() < 1) {
        r.grund = QStringLiteral("Diagrammvorlage ohne gültige Versionsnummer.");
        return r;
    }
    if (version.toDouble() > kVorlagenVersion) {
        r.grund = QStringLiteral("Die Diagrammvorlage stammt von einer neueren Programmversion (Version %1).").arg(version.toDouble());
        return r;
    }

    Leser l;
    Chartmodell m;
    const QJsonArray bezug = l.liste(o, QStringLiteral("bezug"), QString());
    if (l.ok() && (bezug.size() != 2 || !bezug[0].isDouble() || !bezug[1].isDouble() || !(bezug[0].toDouble() >= 1) ||
                   !(bezug[1].toDouble() >= 1) || bezug[0].toDouble() > 1e5 || bezug[1].toDouble() > 1e5))
        l.melden(QStringLiteral("bezug"), QStringLiteral("zwei Größen 1..100000 erwartet"));
    m.bezugsBreite = bezug.at(0).toDouble();
    m.bezugsHoehe = bezug.at(1).toDouble();

    const QJsonObject sf = l.objekt(o, QStringLiteral("steuerflaeche"), QString());
    m.steuerflaeche.rahmenArt = l.ganz(sf, QStringLiteral("rahmenArt"), QStringLiteral("steuerflaeche"));
    m.steuerflaeche.rahmenBreite = l.ganz(sf, QStringLiteral("rahmenBreite"), QStringLiteral("steuerflaeche"));
    l.rahmenPruefen(m.steuerflaeche.rahmenArt, m.steuerflaeche.rahmenBreite, QStringLiteral("steuerflaeche"));
    m.steuerflaeche.hintergrund = l.ganz(sf, QStringLiteral("hintergrund"), QStringLiteral("steuerflaeche"));
    l.farbePruefen(m.steuerflaeche.hintergrund, true, QStringLiteral("steuerflaeche.hintergrund"));

    const QJsonObject b = l.objekt(o, QStringLiteral("bereich"), QString());
    const QString bo = QStringLiteral("bereich");
    Lage& lage = m.bereich.lage;
    for (auto [w, art, name] : {std::tuple{&lage.links, Lagewert::Links, "links"}, std::tuple{&lage.oben, Lagewert::Oben, "oben"},
                                std::tuple{&lage.breite, Lagewert::Breite, "breite"}, std::tuple{&lage.hoehe, Lagewert::Hoehe, "hoehe"}}) {
        *w = l.autowert(b, QLatin1String(name), bo);
        l.pixelPruefen(*w, bereichGrenzen(m, art), bo + QLatin1Char('.') + QLatin1String(name));
    }
    // the chart area's size and the right and bottom edge of what may hold a text
    const QSizeF flaeche = bereichGroesse(m);
    const QSizeF reichweite(textGrenzen(m, true).max, textGrenzen(m, false).max);
    m.bereich.rahmenArt = l.ganz(b, QStringLiteral("rahmenArt"), bo);
    m.bereich.rahmenBreite = l.ganz(b, QStringLiteral("rahmenBreite"), bo);
    l.rahmenPruefen(m.bereich.rahmenArt, m.bereich.rahmenBreite, bo);
    m.bereich.hintergrund = l.ganz(b, QStringLiteral("hintergrund"), bo);
    l.farbePruefen(m.bereich.hintergrund, true, QStringLiteral("bereich.hintergrund"));
    m.bereich.vordergrund = l.ganz(b, QStringLiteral("vordergrund"), bo);
    l.farbePruefen(m.bereich.vordergrund, false, QStringLiteral("bereich.vordergrund"));

    const QJsonObject z = l.objekt(o, QStringLiteral("flaeche"), QString());
    const QString zo = QStringLiteral("flaeche");
    m.flaeche.gerahmt = l.wahr(z, QStringLiteral("gerahmt"), zo);
    m.flaeche.hintergrund = l.ganz(z, QStringLiteral("hintergrund"), zo);
    l.farbePruefen(m.flaeche.hintergrund, true, QStringLiteral("flaeche.hintergrund"));
    m.flaeche.vordergrund = l.ganz(z, QStringLiteral("vordergrund"), zo);
    l.farbePruefen(m.flaeche.vordergrund, false, QStringLiteral("flaeche.vordergrund"));
    m.flaeche.randLinks = l.autowert(z, QStringLiteral("randLinks"), zo);
    m.flaeche.randOben = l.autowert(z, QStringLiteral("randOben"), zo);
    m.flaeche.randRechts = l.autowert(z, QStringLiteral("randRechts"), zo);
    m.flaeche.randUnten = l.autowert(z, QStringLiteral("randUnten"), zo);
    l.raenderPruefen({{&m.flaeche.randLinks, &m.flaeche.randRechts}, {"randLinks", "randRechts"}, flaeche.width()}, zo);
    l.raenderPruefen({{&m.flaeche.randOben, &m.flaeche.randUnten}, {"randOben", "randUnten"}, flaeche.height()}, zo);

    m.kopf = l.block(o, QStringLiteral("kopf"), reichweite);
    m.fuss = l.block(o, QStringLiteral("fuss"), reichweite);
    m.legende = l.block(o, QStringLiteral("legende"), reichweite);
    for (const auto& [t, name] : {std::pair{&m.kopf, "kopf"}, std::pair{&m.fuss, "fuss"}, std::pair{&m.legende, "legende"}})
        l.rahmenPruefen(t->rahmenArt, t->rahmenBreite, QLatin1String(name));

    const QJsonObject achsen = l.objekt(o, QStringLiteral("achsen"), QString());
    m.achse(AchsenId::X) = l.achse(achsen, QStringLiteral("X"));
    m.achse(AchsenId::Y) = l.achse(achsen, QStringLiteral("Y"));
    m.achse(AchsenId::Y2) = l.achse(achsen, QStringLiteral("Y2"));

    const QJsonArray gruppen = l.liste(o, QStringLiteral("gruppen"), QString());
    if (l.ok() && gruppen.size() != 2) l.melden(QStringLiteral("gruppen"), QStringLiteral("zwei Gruppen erwartet"));
    for (qsizetype g = 0; g < gruppen.size() && l.ok(); ++g) {
        const QString h = QStringLiteral("gruppen[%1]").arg(g);
        if (!gruppen[g].isObject()) {
            l.melden(h, QStringLiteral("kein Objekt"));
            break;
        }
        const QJsonArray reihen = l.liste(gruppen[g].toObject(), QStringLiteral("reihen"), h);
        if (l.ok() && reihen.size() > kHoechstReihen) l.melden(h, QStringLiteral("zu viele Reihen"));
        for (qsizetype k = 0; k < reihen.size() && l.ok(); ++k)
            m.gruppen[std::size_t(g)].reihen.push_back(l.reihe(reihen[k], h + QStringLiteral(".reihen[%1]").arg(k)));
    }

    const QJsonArray etiketten = l.liste(o, QStringLiteral("etiketten"), QString());
    if (l.ok() && etiketten.size() > kHoechstEtiketten) l.melden(QStringLiteral("etiketten"), QStringLiteral("zu viele Etiketten"));
    for (qsizetype k = 0; k < etiketten.size() && l.ok(); ++k)
        m.etiketten.push_back(l.etikett(etiketten[k], QStringLiteral("etiketten[%1]").arg(k), m));

    if (abstaende) l.abstaendePruefen(m);

    if (!l.ok()) {
        r.grund = fehlerhaft(l.fehler);
        return r;
    }
    r.modell = std::move(m);
    return r;
}

}  // namespace

VorlageGelesen vorlageAusJson(const QByteArray& daten) { return lesen(daten, true); }

QString vorlageFehler(const Chartmodell& m) {
    // the settings through the reader itself; the points a model holds are always finite x
    // with finite y or holes, which the reader takes, so they need not go through
    Chartmodell ohnePunkte = m;
    for (Chartgruppe& g : ohnePunkte.gruppen)
        for (Datenreihe& r : g.reihen) r.punkteSetzen({}, {});
    const VorlageGelesen g = lesen(vorlageAlsJson(ohnePunkte), false);
    if (!g.modell) return g.grund;
    Leser l;
    l.abstaendePruefen(m);
    return l.ok() ? QString() : fehlerhaft(l.fehler);
}

FileWriteResult vorlageSchreiben(const Chartmodell& m, const QString& pfad) { return schreiben(pfad, vorlageAlsJson(m)); }

VorlageGelesen vorlageLesen(const QString& pfad) {
    QFile f(pfad);
    const QString unlesbar = QStringLiteral("Die Datei %1 kann nicht gelesen werden.").arg(QFileInfo(pfad).fileName());
    if (!f.open(QIODevice::ReadOnly)) return {std::nullopt, unlesbar};
    if (f.size() > kHoechstGroesse) return {std::nullopt, QStringLiteral("Die Datei ist zu groß für eine Diagrammvorlage.")};
    const QByteArray daten = f.readAll();
    if (f.error() != QFileDevice::NoError) return {std::nullopt, unlesbar};
    return vorlageAusJson(daten);
}

QImage alsBild(const Chartmodell& m, QSize groesse) {
    QImage img(groesse, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    QPainter p(&img);
    chartZeichnen(m, p, QRectF(QPointF(0, 0), QSizeF(groesse)));
    return img;
}

FileWriteResult alsPdfSchreiben(const Chartmodell& m, const QString& pfad, double breiteMm, double hoeheMm) {
    QByteArray inhalt;
    {
        QBuffer puffer(&inhalt);
        puffer.open(QIODevice::WriteOnly);
        QPdfWriter w(&puffer);
        w.setPageSize(QPageSize(QSizeF(breiteMm, hoeheMm), QPageSize::Millimeter));
        w.setPageMargins(QMarginsF(0, 0, 0, 0));
        w.setResolution(600);
        QPainter p;
        if (!p.begin(&w)) return {false, "PDF output could not start"};
        const QRect seite = w.pageLayout().paintRectPixels(w.resolution());
        chartZeichnen(m, p, QRectF(QPointF(0, 0), QSizeF(seite.size())));
        p.end();
    }
    return schreiben(pfad, inhalt);
}

QByteArray alsSvg(const Chartmodell& m, QSize groesse) {
    QByteArray inhalt;
    QBuffer puffer(&inhalt);
    puffer.open(QIODevice::WriteOnly);
    QSvgGenerator g;
    g.setOutputDevice(&puffer);
    g.setSize(groesse);
    g.setResolution(96);  // width and height in mm: the pixels at 96 per inch
    g.setViewBox(QRect(QPoint(0, 0), groesse));
    QPainter p;
    if (!p.begin(&g)) return {};
    chartZeichnen(m, p, QRectF(QPointF(0, 0), QSizeF(groesse)));
    p.end();
    return inhalt;
}

FileWriteResult alsSvgSchreiben(const Chartmodell& m, const QString& pfad, QSize groesse) {
    const QByteArray inhalt = alsSvg(m, groesse);
    if (inhalt.isEmpty()) return {false, "SVG output could not start"};
    return schreiben(pfad, inhalt);
}

QRectF druckRechteck(const Chartmodell& m, int skalierung, const QRectF& vorgabe, const QRectF& seite) {
    const double form = m.bezugsBreite / std::max(1.0, m.bezugsHoehe);  // width / height
    switch (skalierung) {
    case 5: {
        const double b = std::min(seite.width(), seite.height() * form);
        return {seite.left(), seite.top(), b, b / form};
    }
    case 3: return {vorgabe.left(), vorgabe.top(), vorgabe.height() * form, vorgabe.height()};
    case 2: return {vorgabe.left(), vorgabe.top(), vorgabe.width(), vorgabe.width() / form};
    default: return vorgabe;
    }
}

}  // namespace vestral::platform
