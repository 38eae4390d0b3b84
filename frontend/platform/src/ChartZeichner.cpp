/*
 * Works out a chart's layout from a chart model and a target rectangle, then paints it with a
 * QPainter. achsenSkala picks each axis's range and its number, grid and tick spacings, either
 * from bounds set by hand or from the shown data. Abbildung maps values to pixels, in a linear or
 * a log10 space. layoutBerechnen builds a Chartlayout in a fixed order: chart area, header and
 * footer, legend, margins sized from number widths and titles, plot rectangle, mappings, axis text
 * boxes, and finally labels placed clear of those texts and of the drawn lines. chartZeichnen
 * recomputes that layout on the painter's device and draws it in layers, while ortBei and
 * naechsterPunkt answer hit tests against a layout already computed.
 */
#include "platform/ChartZeichner.hpp"

#include "platform/Chartgrenzen.hpp"

#include <QFontMetricsF>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>

namespace vestral::platform {

namespace {

// Marks "no value": gaps and values that a log axis cannot map turn into NaN, which then flows
// through zuPixel so that later isfinite or isnan checks drop the point.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Tick lengths and the gap between an axis and its numbers, in reference pixels.
constexpr double kStrich = 4, kGrosserStrich = 7, kAbstand = 9;
// Share of a step by which a bound may miss a division and still carry it: bounds often come
// in single precision (0.001f lies a little above 0.001).
constexpr double kToleranz = 1e-6;

// ---------------------------------------------------------------- scales

struct Ausdehnung {
    // Starts at +inf and -inf, so an extent with nothing added has lo > hi and leer() reports it
    // empty.
    double lo = std::numeric_limits<double>::infinity();
    double hi = -std::numeric_limits<double>::infinity();
    // Written as !(lo <= hi) so that NaN bounds also count as empty.
    bool leer() const { return !(lo <= hi); }
    void nimm(double v) {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
};

// Extent of the shown series drawn against axis `a`.
Ausdehnung datenAusdehnung(const Chartmodell& m, AchsenId a, bool log) {
    // Group 1 feeds the Y axis and group 2 feeds Y2, while X gathers the x values of both groups.
    Ausdehnung e;
    auto nimm = [&](double v) {
        // Gaps, infinities and NaN are skipped, and so are values of zero or below on a log axis,
        // because log10 has no value for them.
        if (istLuecke(v) || !std::isfinite(v) || (log && v <= 0)) return;
        e.nimm(v);
    };
    for (int g = 1; g <= 2; ++g) {
        // Y takes only group 1 and Y2 only group 2; X takes both.
        if (a == AchsenId::Y && g != 1) continue;
        if (a == AchsenId::Y2 && g != 2) continue;
        for (const Datenreihe& r : m.gruppe(g).reihen) {
            if (!r.gezeigt) continue;
            for (int i = 0; i < r.anzahl(); ++i) {
                const double y = r.yWerte()[std::size_t(i)];
                if (istLuecke(y)) continue;
                if (a == AchsenId::X) {
                    // When the X axis is logarithmic, a point whose y is not positive on its
                    // group's log Y axis cannot be drawn, so its x does not widen the X range.
                    if (log && y <= 0 && m.achse(g == 2 ? AchsenId::Y2 : AchsenId::Y).logarithmisch) continue;
                    nimm(r.xWerte()[std::size_t(i)]);
                } else {
                    nimm(y);
                }
            }
        }
    }
    return e;
}

// A bound set by hand counts only when it is not automatic, passes axisBoundAllowed, and is
// positive on a log axis; otherwise the data decides that end.
bool nutzbar(const Autowert& w, bool log) {
    return !w.automatisch && axisBoundAllowed(w.wert) && (!log || w.wert > 0);
}

// A spacing widened to whole multiples until the range holds at most `hoechstens` divisions.
double groessterTeilungsAbstand(double spanne, double abstand, int hoechstens) {
    // A spacing that is zero, negative, NaN or infinite falls back to the whole span, or to 1 when
    // the span is not positive.
    if (!(abstand > 0) || !std::isfinite(abstand)) return spanne > 0 ? spanne : 1.0;
    const double anzahl = spanne / abstand;
    // Example: a span of 100 with a spacing of 1 and at most 20 divisions gives 100 > 20, so the
    // spacing is multiplied by ceil(5) = 5 and becomes 5.
    if (anzahl > hoechstens) abstand *= std::ceil(anzahl / hoechstens);
    return abstand;
}

// Makes sure a range can be used: non-finite ends are replaced with 0..1 (1..10 on log), reversed
// ends are swapped, and equal ends are pulled apart.
void bereichOrdnen(double& lo, double& hi, bool log) {
    if (!std::isfinite(lo) || !std::isfinite(hi)) {
        lo = log ? 1 : 0;
        hi = log ? 10 : 1;
    }
    if (hi < lo) std::swap(lo, hi);
    if (hi == lo) {
        if (log) {
            // A log range with equal ends gets one decade on each side, so 5..5 becomes 0.5..50.
            lo /= 10;
            hi *= 10;
        } else {
            // A linear range with equal ends grows by 10% of the value on each side (5..5 becomes
            // 4.5..5.5), or by 1 when the value is zero.
            const double d = lo == 0 ? 1.0 : std::abs(lo) * 0.1;
            lo -= d;
            hi += d;
        }
    }
}

// Without this, a residue such as 5.5e-17 left over from k * schritt would be a nonzero value
// below 1e-4 and would switch the whole axis to exponent form in zahlTexte.
double ankerZahl(double v, double schritt) {
    // Snaps values that should be 0 (sums of steps) to 0.
    return std::abs(v) < schritt * 1e-9 ? 0.0 : v;
}

// 2..9 times the powers of ten inside a log range (the unnumbered ticks).
std::vector<double> logZwischenwerte(const Abbildung& a) {
    std::vector<double> w;
    // Runs over the whole decades that cover the range. More than 100 decades gives nothing, which
    // keeps the number of ticks bounded.
    const double d0 = std::floor(std::log10(a.min)), d1 = std::ceil(std::log10(a.max));
    if (d1 - d0 > 100) return w;
    for (double d = d0; d < d1; d += 1)
        for (int k = 2; k <= 9; ++k) {
            const double v = k * std::pow(10.0, d);
            // Example: for 1..100 this yields 2..9 and 20..90, with the decades themselves left to
            // teilung.
            if (v >= a.min && v <= a.max) w.push_back(v);
        }
    return w;
}

// Gives the values where divisions fall. On a log axis the step counts decades, rounded to at
// least 1. On a linear axis it gives the multiples of the step inside [min, max], with kToleranz
// at both ends. The loop stops once the list is longer than kHoechstTeilungen.
std::vector<double> teilung(const AchsenSkala& s, double schritt) {
    std::vector<double> w;
    if (!(schritt > 0)) return w;
    if (s.log) {
        const double a = std::log10(s.min), b = std::log10(s.max);
        const double st = std::max(1.0, std::round(schritt));
        // Example: 1..1e6 with a step of 2 gives exponents 0, 2, 4 and 6, so 1, 100, 1e4 and 1e6.
        for (double k = std::ceil(a / st - kToleranz) * st; k <= b + kToleranz && w.size() <= kHoechstTeilungen; k += st)
            w.push_back(std::pow(10.0, k));
        return w;
    }
    // Example: -0.5..2 with a step of 0.5 gives k0 = -1 and k1 = 4, so -0.5, 0, 0.5, 1, 1.5 and 2.
    const double k0 = std::ceil(s.min / schritt - kToleranz), k1 = std::floor(s.max / schritt + kToleranz);
    for (double k = k0; k <= k1 && w.size() <= kHoechstTeilungen; k += 1) w.push_back(ankerZahl(k * schritt, schritt));
    return w;
}

}  // namespace

// Aims at about ten divisions. It takes span/10 and rounds it up to 1, 2, 5 or 10 times a power of
// ten. Any span that is not positive or not finite gives 1.
double automatischerAbstand(double spanne) {
    if (!(spanne > 0) || !std::isfinite(spanne)) return 1.0;
    const double roh = spanne / 10.0;
    // Example: a span of 37 gives roh 3.7 and zehner 1; 1 and 2 fall short and 5 is chosen. A span
    // of 100 gives roh 10, zehner 10, and so 10.
    const double zehner = std::pow(10.0, std::floor(std::log10(roh)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * zehner >= roh * (1 - 1e-12)) return m * zehner;
    return 10 * zehner;
}

// Puts a box of the given size next to a point. It is centred by default. kAnkerRechts puts it
// `abstand` to the right, which wins over kAnkerLinks, and the top flags put it above, which win
// over the bottom flags. Example: point (100,50), size 40x10, abstand 3 and right plus top give
// the box at (103,37).
QRectF ankerKasten(int anker, QPointF punkt, QSizeF groesse, double abstand) {
    double x = punkt.x() - groesse.width() / 2, y = punkt.y() - groesse.height() / 2;
    if (anker & kAnkerRechts) x = punkt.x() + abstand;
    else if (anker & kAnkerLinks) x = punkt.x() - abstand - groesse.width();
    if (anker & (kAnkerOben | kAnkerObenPunkt)) y = punkt.y() - abstand - groesse.height();
    else if (anker & (kAnkerUnten | kAnkerUntenPunkt)) y = punkt.y() + abstand;
    return {QPointF(x, y), groesse};
}

// Takes each end that is set and usable as it stands. Free ends come from the data extent (0..1 or
// 1..10 when there is no data) and are then rounded outward: to whole decades on a log axis, to
// multiples of the automatic step on a linear one. The spacings come last.
AchsenSkala achsenSkala(const Chartmodell& m, AchsenId a) {
    const Achse& ax = m.achse(a);
    AchsenSkala s;
    s.log = ax.logarithmisch;
    const bool minFest = nutzbar(ax.anzeigeMin, s.log), maxFest = nutzbar(ax.anzeigeMax, s.log);
    double lo = ax.anzeigeMin.wert, hi = ax.anzeigeMax.wert;
    if (!minFest || !maxFest) {
        Ausdehnung e = datenAusdehnung(m, a, s.log);
        if (e.leer()) e = s.log ? Ausdehnung{1, 10} : Ausdehnung{0, 1};
        // With only the maximum set, the data minimum is capped at that maximum so that lo cannot
        // end up above hi; the next line does the same for the other end.
        if (!minFest) lo = maxFest ? std::min(e.lo, hi) : e.lo;
        if (!maxFest) hi = minFest ? std::max(e.hi, lo) : e.hi;
        bereichOrdnen(lo, hi, s.log);
        if (s.log) {
            // Free log ends go out to whole decades, so data from 3 to 450 gives 1..1000. The
            // 1e-12 keeps exact powers of ten where they are.
            if (!minFest) lo = std::pow(10.0, std::floor(std::log10(lo) + 1e-12));
            if (!maxFest) hi = std::pow(10.0, std::ceil(std::log10(hi) - 1e-12));
        } else {
            // Example: data from 0.3 to 9.7 has a span of 9.4, which gives a step of 1 and the
            // range 0..10.
            const double st = automatischerAbstand(hi - lo);
            if (!minFest) lo = ankerZahl(std::floor(lo / st + 1e-9) * st, st);
            if (!maxFest) hi = ankerZahl(std::ceil(hi / st - 1e-9) * st, st);
        }
    }
    // Runs again for every case, because two bounds set by hand may be reversed or equal.
    bereichOrdnen(lo, hi, s.log);
    s.min = lo;
    s.max = hi;

    // A log axis measures its span in decades, so its spacings are counts of decades.
    const double spanne = s.log ? std::log10(hi) - std::log10(lo) : hi - lo;
    // On a log axis the numbers go at every ceil(decades/10)-th decade, so 1..1e25 numbers every
    // third decade.
    const double autoZahlen = s.log ? std::max(1.0, std::ceil(spanne / 10.0)) : automatischerAbstand(spanne);
    auto inKraft = [&](const Autowert& w, double automatisch, int hoechstens = kHoechstTeilungen) {
        // A spacing set by hand is used only when it is positive and finite, and it is still
        // widened so the range holds no more than `hoechstens` divisions.
        const double v = (!w.automatisch && w.wert > 0 && std::isfinite(w.wert)) ? w.wert : automatisch;
        return groessterTeilungsAbstand(spanne, v, hoechstens);
    };
    // Numbers are capped at kHoechstZiffern divisions. The grid defaults to the number spacing,
    // and the ticks to a fraction of it.
    s.zahlen = inKraft(ax.zahlenAbstand, autoZahlen, kHoechstZiffern);
    s.gitter = inKraft(ax.gitterAbstand, s.zahlen);
    double autoTick = s.zahlen;
    if (!s.log) {
        const double mant = s.zahlen / std::pow(10.0, std::floor(std::log10(s.zahlen) + 1e-12));
        // A linear number step whose mantissa is 2 gets quarter ticks and any other gets fifth
        // ticks: 0.2 gives 0.05, and 5 gives 1.
        autoTick = s.zahlen / (std::abs(mant - 2) < 1e-6 ? 4 : 5);
    }
    s.tick = inKraft(ax.tickAbstand, autoTick);
    return s;
}

// Takes the range from the scale, repaired once more; a log range with a minimum that is not
// positive becomes 1..max(max,10). a_ and b_ are the ends in axis space, and k_ is pixels per axis
// unit, negative when p0 is the bottom. Example: 0..10 over pixels 100..300 gives k_ = 20.
Abbildung::Abbildung(const AchsenSkala& s, double pixelMin, double pixelMax)
    : min(s.min), max(s.max), log(s.log), p0(pixelMin), p1(pixelMax) {
    bereichOrdnen(min, max, log);
    if (log && !(min > 0)) {
        min = 1;
        max = std::max(max, 10.0);
    }
    a_ = achsWert(min);
    b_ = achsWert(max);
    k_ = (p1 - p0) / (b_ - a_);
}

// Gives the coordinate in axis space: the value itself, or its log10. A value that is not positive
// on a log axis gives NaN, which callers read as "cannot be drawn".
double Abbildung::achsWert(double v) const {
    if (!log) return v;
    return v > 0 ? std::log10(v) : kNaN;
}

// Example: on 0..10 over 100..300, a value of 2.5 maps to 100 + 2.5 * 20 = 150.
double Abbildung::zuPixel(double v) const { return p0 + (achsWert(v) - a_) * k_; }

// The inverse of zuPixel: pixel 150 gives back 2.5 in the example above, and a log axis raises 10
// to the axis coordinate. A mapping with no pixel width returns its minimum instead of dividing by
// zero.
double Abbildung::zuWert(double pixel) const {
    if (p1 == p0) return log ? min : a_;
    const double t = a_ + (pixel - p0) / k_;
    return log ? std::pow(10.0, t) : t;
}

namespace {

// ---------------------------------------------------------------- texts and fonts

QFont zuQFont(const Schrift& s, double faktor) {
    QFont f(s.name);
    // Converts points to pixels at 96 per inch, scaled by the layout factor. Example: 12 pt at
    // faktor 1 gives 16 px. The size is never below 1 px.
    f.setPixelSize(std::max(1, int(std::lround(s.groesse * 96.0 / 72.0 * faktor))));
    f.setBold(s.fett);
    f.setItalic(s.kursiv);
    f.setUnderline(s.unterstrichen);
    f.setStrikeOut(s.durchgestrichen);
    return f;
}

QStringList zeilen(const QString& t) {
    // Static, so it is compiled once. "\r\n" comes first in the pattern so that a CRLF pair counts
    // as one break and not two.
    static const QRegularExpression umbruch(QStringLiteral("\r\n|\r|\n"));
    return t.split(umbruch);
}

// The width is the widest line and the height is the line spacing times the number of lines, so a
// trailing break adds an empty line of height.
QSizeF textGroesse(const QFontMetricsF& fm, const QString& t) {
    double b = 0;
    const QStringList z = zeilen(t);
    for (const QString& s : z) b = std::max(b, fm.horizontalAdvance(s));
    return {b, fm.lineSpacing() * double(z.size())};
}

// Decimals that show every multiple of `schritt` exactly (at most 10).
int dezimalen(double schritt) {
    // Example: 0.25 is whole only at d = 2, so 2 decimals; 0.1 gives 1; 5 gives 0. The tolerance
    // grows with v, so large scaled values are not held to an absolute 1e-6.
    for (int d = 0; d < 10; ++d) {
        const double v = schritt * std::pow(10.0, d);
        if (std::abs(v - std::round(v)) < 1e-6 * std::max(1.0, v)) return d;
    }
    return 10;
}

QString exponentText(double v, int stellen) {
    QString t = QString::number(v, 'E', stellen);
    // 1.5E+007 on some platforms: two exponent digits
    const int e = int(t.indexOf(QLatin1Char('E')));
    // Keeps the mantissa, the 'E' and the exponent sign. The digits after them lose leading zeros
    // down to two, so "1.5E+007" becomes "1.5E+07".
    const QString mant = t.left(e + 2);
    QString exp = t.mid(e + 2);
    while (exp.size() > 2 && exp.startsWith(QLatin1Char('0'))) exp.remove(0, 1);
    return mant + exp;
}

// Mantissa decimals that show v in exponent form without loss (at most 6).
int mantissenStellen(double v) {
    // Example: 1.25e6 prints as "1.250000E+06", which cuts down to "1.25" and gives 2; 3e8 becomes
    // "3." and gives 0.
    QString m = QString::number(v, 'E', 6);
    m = m.left(m.indexOf(QLatin1Char('E')));
    while (m.endsWith(QLatin1Char('0'))) m.chop(1);
    const int punkt = int(m.indexOf(QLatin1Char('.')));
    return punkt < 0 ? 0 : int(m.size()) - punkt - 1;
}

// The numbers of one axis, all in one form: fixed point with the decimals of the step, or
// exponent form with one mantissa length when any number needs it; decades on a log axis.
QStringList zahlTexte(const std::vector<double>& werte, const AchsenSkala& s, double schritt) {
    QStringList t;
    bool exponent = false;
    // True when v is a single digit times a power of ten: 300 and 0.02 pass, 350 does not.
    const auto zifferMalZehner = [](double v) {
        const double ziffer = v / std::pow(10.0, std::floor(std::log10(v) + 1e-9));
        return std::abs(ziffer - std::round(ziffer)) <= 1e-6;
    };
    // a log range narrower than its digits has even steps: numbered as on a linear axis
    if (s.log && !std::all_of(werte.begin(), werte.end(), zifferMalZehner)) {
        // Such values come only from logTeilung's linear fallback, so the step is taken from the
        // first gap and the numbers are formatted below as on a linear axis.
        if (werte.size() >= 2) schritt = werte[1] - werte[0];
    } else if (s.log) {
        // each number a digit times a power of ten
        for (double v : werte) {
            const int k = int(std::floor(std::log10(v) + 1e-9));
            // Any decade below 1e-4 or above 1e5 switches every number of the axis to exponent
            // form, so the axis never mixes two forms.
            exponent = exponent || k < -4 || k > 5;
        }
        for (double v : werte) {
            const int k = int(std::floor(std::log10(v) + 1e-9));
            const double ziffer = v / std::pow(10.0, k);
            const int z = int(std::lround(ziffer));
            // Exponent form always has two exponent digits, as in 2E-05. Fixed form gives a
            // negative decade that many decimals, so 0.002 (k = -3) prints as "0.002".
            t << (exponent ? QStringLiteral("%1E%2%3").arg(z).arg(k < 0 ? '-' : '+').arg(std::abs(k), 2, 10, QLatin1Char('0'))
                           : QString::number(z * std::pow(10.0, k), 'f', std::max(0, -k)));
        }
        return t;
    }
    int stellen = 0;
    for (double v : werte) {
        const double av = std::abs(v);
        // Exponent form is used when any number reaches 1e7 or is nonzero below 1e-4; zero alone
        // never triggers it. All mantissas share the longest precision needed.
        exponent = exponent || av >= 1e7 || (av > 0 && av < 1e-4);
        stellen = std::max(stellen, mantissenStellen(v));
    }
    // In fixed form every number uses the decimals of the step, so 0, 0.25 and 0.5 print as 0.00,
    // 0.25 and 0.50.
    for (double v : werte) t << (exponent ? exponentText(v, stellen) : QString::number(v, 'f', dezimalen(schritt)));
    return t;
}

// The numbers of one axis together with the size they need, which layoutBerechnen uses to size its
// margins.
struct Zahlen {
    std::vector<double> werte;
    QStringList texte;
    double breite = 0, hoehe = 0;  // widest number and line height (rotation applied)
};

// Divisions of a log axis (its numbers and grid lines): every `schritt`-th decade; where fewer
// than two lie in the range, 1, 2 and 5 times the powers of ten, then every digit times them,
// then, in a range narrower than that (660.8 to 784), even steps as a linear axis of that span
// takes them (680, 700, ..., 780).
std::vector<double> logTeilung(const AchsenSkala& s, double schritt) {
    // The plain decade division is kept whenever it gives at least two values.
    std::vector<double> w = teilung(s, schritt);
    if (w.size() >= 2) return w;
    const double d0 = std::floor(std::log10(s.min)), d1 = std::ceil(std::log10(s.max));
    // Also stops for NaN decade bounds, because the negated comparison is then true.
    if (!(d1 - d0 <= 100)) return w;
    for (const std::vector<int>& ziffern : {std::vector<int>{1, 2, 5}, std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}}) {
        w.clear();
        for (double d = d0; d <= d1; d += 1)
            for (int k : ziffern) {
                const double v = k * std::pow(10.0, d);
                // The relative tolerance lets bounds that miss a round value by a rounding error,
                // such as 99.99999999 for 100, still include it.
                if (v >= s.min * (1 - kToleranz) && v <= s.max * (1 + kToleranz)) w.push_back(v);
            }
        if (w.size() >= 2) return w;
    }
    AchsenSkala linear = s;
    linear.log = false;
    // A linear step over the raw span: 660.8..784 has a span of 123.2, which gives a step of 20
    // and the values 680 to 780.
    w = teilung(linear, automatischerAbstand(s.max - s.min));
    // When even that gives fewer than two values, the two range ends themselves become the
    // divisions.
    return w.size() >= 2 ? w : std::vector<double>{s.min, s.max};
}

// Uses the same division function the grid uses, so each numbered value lines up with a grid line
// whenever the spacings agree.
Zahlen zahlenDerAchse(const AchsenSkala& s, const Achse& a, const QFontMetricsF& fm) {
    Zahlen z;
    z.werte = s.log ? logTeilung(s, s.zahlen) : teilung(s, s.zahlen);
    z.texte = zahlTexte(z.werte, s, s.zahlen);
    for (const QString& t : z.texte) z.breite = std::max(z.breite, fm.horizontalAdvance(t));
    z.hoehe = fm.height();
    // Rotation 2 stands the text on end, so its width and height swap and the margins reserve the
    // rotated extent.
    if (a.zahlenRotation == 2) std::swap(z.breite, z.hoehe);
    return z;
}

// ---------------------------------------------------------------- pens, borders, symbols

QPen linienStift(int muster, Farbe farbe, double breite) {
    QPen pen(zuQColor(farbe));
    // At least 1 pixel wide. Flat caps and bevel joins keep segment ends from reaching past their
    // points.
    pen.setWidthF(std::max(1.0, breite));
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::BevelJoin);
    switch (muster) {
    // Pattern 1 draws nothing; callers also test for it and skip the drawing entirely.
    case 1: pen.setStyle(Qt::NoPen); break;
    case 3: pen.setStyle(Qt::DashLine); break;
    case 4: pen.setStyle(Qt::DotLine); break;
    // A custom dash of 12 on and 4 off, which Qt counts in units of the pen width.
    case 5: pen.setDashPattern({12, 4}); break;
    case 6: pen.setStyle(Qt::DashDotDotLine); break;
    case 7: pen.setStyle(Qt::DashDotLine); break;
    default: pen.setStyle(Qt::SolidLine); break;
    }
    return pen;
}

// Style 0 draws nothing. Style 1 gives a raised look: a light top and left and a dark bottom and
// right. Style 9 draws a second rectangle 2w inside the first. Any other style is one black
// rectangle.
void rahmenZeichnen(QPainter& p, const QRectF& r, int art, int breite, double faktor) {
    if (art == 0 || r.isEmpty()) return;
    const double w = std::max(1.0, breite * faktor);
    p.save();
    p.setBrush(Qt::NoBrush);
    // Inset by half a pen width, so the whole stroke stays inside r.
    const QRectF innen = r.adjusted(w / 2, w / 2, -w / 2, -w / 2);
    if (art == 1) {
        QPen hell(QColor(255, 255, 255), w), dunkel(QColor(96, 96, 96), w);
        hell.setCapStyle(Qt::FlatCap);
        dunkel.setCapStyle(Qt::FlatCap);
        p.setPen(hell);
        p.drawLine(innen.bottomLeft(), innen.topLeft());
        p.drawLine(innen.topLeft(), innen.topRight());
        p.setPen(dunkel);
        p.drawLine(innen.topRight(), innen.bottomRight());
        p.drawLine(innen.bottomRight(), innen.bottomLeft());
    } else {
        QPen pen(Qt::black, w);
        pen.setJoinStyle(Qt::MiterJoin);
        p.setPen(pen);
        p.drawRect(innen);
        if (art == 9) {
            const double d = 2 * w;
            p.drawRect(innen.adjusted(d, d, -d, -d));
        }
    }
    p.restore();
}

// Example: size 2 at faktor 1 gives 6 px across.
double symbolDurchmesser(int groesse, double faktor) { return (groesse * 1.5 + 3.0) * faktor; }

void symbolZeichnen(QPainter& p, int form, QPointF c, double d, const QColor& farbe) {
    const double r = d / 2;
    // The outline grows with the symbol: one eighth of its diameter, and at least 1 px.
    const QPen rand(farbe, std::max(1.0, d / 8));
    auto dreieck = [&](bool oben) {
        const double s = oben ? 1 : -1;
        // The base sits at 0.8 r from the centre rather than r, so the triangle looks centred on
        // its point.
        return QPolygonF({QPointF(c.x(), c.y() - s * r), QPointF(c.x() + r, c.y() + s * r * 0.8),
                          QPointF(c.x() - r, c.y() + s * r * 0.8)});
    };
    const QPolygonF raute({QPointF(c.x(), c.y() - r), QPointF(c.x() + r, c.y()), QPointF(c.x(), c.y() + r),
                           QPointF(c.x() - r, c.y())});
    const QRectF box(c.x() - r, c.y() - r, d, d);
    const bool voll = form == 2 || form == 3 || form == 4 || form == 5 || form == 12;
    p.setPen(rand);
    p.setBrush(voll ? QBrush(farbe) : QBrush(Qt::NoBrush));
    switch (form) {
    case 2: case 10: p.drawEllipse(c, r, r); break;
    case 3: case 11: p.drawRect(box); break;
    case 4: case 14: p.drawPolygon(dreieck(true)); break;
    case 12: case 16: p.drawPolygon(dreieck(false)); break;
    case 5: case 15: p.drawPolygon(raute); break;
    case 6:
        for (int i = 0; i < 4; ++i) {
            const double w = i * M_PI / 4;
            p.drawLine(QPointF(c.x() - r * std::cos(w), c.y() - r * std::sin(w)),
                       QPointF(c.x() + r * std::cos(w), c.y() + r * std::sin(w)));
        }
        break;
    case 7: p.drawLine(QPointF(c.x(), c.y() - r), QPointF(c.x(), c.y() + r)); break;
    case 8: p.drawLine(QPointF(c.x() - r, c.y()), QPointF(c.x() + r, c.y())); break;
    case 9:
        p.drawLine(QPointF(c.x(), c.y() - r), QPointF(c.x(), c.y() + r));
        p.drawLine(QPointF(c.x() - r, c.y()), QPointF(c.x() + r, c.y()));
        break;
    case 13:
        p.drawLine(box.topLeft(), box.bottomRight());
        p.drawLine(box.topRight(), box.bottomLeft());
        break;
    default: break;
    }
}

// ---------------------------------------------------------------- legend entries

struct LegendenEintrag {
    int gruppe, reihe;
};

// Group 1 comes before group 2, and series keep their order. Only shown series with legend text
// take part. legende() pairs this list with l.legendenFelder by index, so both must come from the
// same model.
std::vector<LegendenEintrag> legendenEintraege(const Chartmodell& m) {
    std::vector<LegendenEintrag> e;
    for (int g = 1; g <= 2; ++g)
        for (int k = 1; k <= m.gruppe(g).reihenAnzahl(); ++k) {
            const Datenreihe& r = m.gruppe(g).reihe(k);
            if (r.gezeigt && !r.legendenText.isEmpty()) e.push_back({g, k});
        }
    return e;
}

struct LegendenMass {
    double musterBreite, luecke, zeile, polster;
};

// A 30 px line sample, a 5 px gap, rows at least 12 px or one line high, and 4 px padding, all
// scaled by f.
LegendenMass legendenMass(const QFontMetricsF& fm, double f) {
    return {30 * f, 5 * f, std::max(fm.lineSpacing(), 12 * f), 4 * f};
}

// The legend's size and its entries' boxes (relative to its top left corner): one column (one
// row when horizontal) while that fits into `platz`, else as many columns (rows) as it takes.
struct LegendenSatz {
    QSizeF groesse;
    std::vector<QRectF> felder;
};

LegendenSatz legendeSetzen(const Chartmodell& m, const std::vector<LegendenEintrag>& e, const QFontMetricsF& fm, double f,
                           QSizeF platz) {
    const LegendenMass lm = legendenMass(fm, f);
    std::vector<double> breiten;
    // Each entry is the sample, the gap and its text wide.
    for (const LegendenEintrag& le : e)
        breiten.push_back(lm.musterBreite + lm.luecke + fm.horizontalAdvance(m.gruppe(le.gruppe).reihe(le.reihe).legendenText));
    LegendenSatz s;
    double b = 0, h = 0;
    if (m.legende.orientierung == 2) {
        // entries side by side, a new row where the next one would run past the room
        double x = 0;
        for (const double w : breiten) {
            // Wraps only when the row already holds an entry, so an entry wider than the room
            // still goes on a row of its own.
            if (x > 0 && x + w > platz.width() - 2 * lm.polster) {
                x = 0;
                h += lm.zeile;
            }
            s.felder.emplace_back(lm.polster + x, lm.polster + h, w, lm.zeile);
            b = std::max(b, x + w);
            // Entries in a row are two gaps apart.
            x += w + 2 * lm.luecke;
        }
        h += lm.zeile;
    } else {
        // columns of equal length and width, as few as the room's height allows
        const auto n = static_cast<int>(breiten.size());
        // Always at least one row, even when the room is too small for one.
        const int zeilenMax = std::max(1, static_cast<int>((platz.height() - 2 * lm.polster) / lm.zeile));
        const int spalten = (n + zeilenMax - 1) / zeilenMax;
        // Spreads entries evenly: 5 entries with room for 4 rows give 2 columns of 3 and 2, and 7
        // entries with room for 3 give 3 columns holding 3, 3 and 1.
        const int proSpalte = (n + spalten - 1) / spalten;
        // Every column is as wide as the widest entry. legendePlatzieren calls this only when
        // there are entries.
        const double spaltenBreite = *std::max_element(breiten.begin(), breiten.end());
        for (int i = 0; i < n; ++i)
            s.felder.emplace_back(lm.polster + (i / proSpalte) * (spaltenBreite + 2 * lm.luecke), lm.polster + (i % proSpalte) * lm.zeile,
                                  breiten[std::size_t(i)], lm.zeile);
        // Columns are two gaps apart, the same spacing as entries in a horizontal row.
        b = spalten * spaltenBreite + (spalten - 1) * 2 * lm.luecke;
        h = proSpalte * lm.zeile;
    }
    s.groesse = {b + 2 * lm.polster, h + 2 * lm.polster};
    return s;
}

// ---------------------------------------------------------------- layout

QPointF blockPosition(const Textblock& t, const Chartlayout& l, QPointF automatisch) {
    // Each coordinate is automatic on its own. A coordinate set by hand is in reference pixels
    // from the target's top left and is scaled by sx or sy.
    return {t.links.automatisch ? automatisch.x() : l.ziel.left() + t.links.wert * l.sx,
            t.oben.automatisch ? automatisch.y() : l.ziel.top() + t.oben.wert * l.sy};
}

// A block of blanks only counts as hidden and takes no room.
bool textSichtbar(const Textblock& t) { return t.sichtbar && !t.text.trimmed().isEmpty(); }

QSizeF blockGroesse(const Textblock& t, const QFontMetricsF& fm, double f) {
    const QSizeF s = textGroesse(fm, t.text);
    // Padding of 4 px on each side and 2 px above and below, matching the inset that block() draws
    // its text into.
    return {s.width() + 8 * f, s.height() + 4 * f};
}

// Room a block takes from the sides of the chart area, measured from each side.
struct Randplatz {
    double links = 0, rechts = 0, oben = 0, unten = 0;
};

// Places the legend (l.legende, l.legendenFelder) and gives the room the plot leaves it.
// Automatic (left not set by hand): a vertical legend at the right edge, taking width; a
// horizontal one above or below the plot, taking height (layoutBerechnen centres it over the
// plot). Placed by hand: where it was put, the plot on the far side of it; moved towards its
// edge as far as it takes more than half the chart area. `kopfPlatz` and `fussPlatz`: the room
// of header and footer, from the top and the bottom.
Randplatz legendePlatzieren(const Chartmodell& m, Chartlayout& l, const QFontMetricsF& fm, double kopfPlatz, double fussPlatz) {
    Randplatz platz;
    const auto eintraege = legendenEintraege(m);
    if (!m.legende.sichtbar || eintraege.empty()) return platz;
    const double f = l.faktor;
    const QRectF& cb = l.chartbereich;
    const QRectF& ziel = l.ziel;
    // The legend may take the target less 8 reference pixels on each side.
    LegendenSatz satz = legendeSetzen(m, eintraege, fm, f, ziel.size() - QSizeF(16 * f, 16 * f));
    const QSizeF s = satz.groesse;
    const bool waagrecht = m.legende.orientierung == 2;
    const bool vonHand = !m.legende.links.automatisch;
    // a horizontal legend in automatic place goes above the plot when its top, set by hand,
    // lies in the upper half
    const bool darueber = waagrecht && !m.legende.oben.automatisch &&
                          ziel.top() + m.legende.oben.wert * l.sy + s.height() / 2 < cb.center().y();
    QPointF pos;
    if (waagrecht) {
        // Automatic position: below the header's room when above the plot, otherwise above the
        // footer's room, centred on the chart area.
        const double oben = darueber ? cb.top() + kopfPlatz + 8 * f : cb.bottom() - fussPlatz - 8 * f - s.height();
        pos = blockPosition(m.legende, l, {cb.center().x() - s.width() / 2, oben});
        // With only its top set by hand, a horizontal legend still takes the computed row; the
        // hand value only chose the side.
        if (!vonHand) pos.setY(oben);
    } else {
        // A vertical legend defaults to the right edge, centred top to bottom.
        pos = blockPosition(m.legende, l, {cb.right() - 8 * f - s.width(), cb.center().y() - s.height() / 2});
    }
    // the whole legend in the picture, wherever it was placed
    pos.setX(std::clamp(pos.x(), ziel.left(), std::max(ziel.left(), ziel.right() - s.width())));
    pos.setY(std::clamp(pos.y(), ziel.top(), std::max(ziel.top(), ziel.bottom() - s.height())));
    QRectF r(pos, s);
    // Half the chart area, but never less than the legend itself, so a large legend is not pushed
    // past its own size.
    const double haelfteB = std::max(s.width(), cb.width() / 2), haelfteH = std::max(s.height(), cb.height() / 2);
    if (waagrecht) {
        // Placed by hand, the legend's centre picks the side; placed automatically, the side
        // chosen above does.
        if (vonHand ? r.center().y() < cb.center().y() : darueber) {
            // A legend placed by hand in the upper half ends no lower than half the chart area
            // down. Example: area 0..400 and a legend from 150 to 210 is moved to end at 200, and
            // the plot gets 200 px less at the top.
            if (vonHand) r.moveBottom(std::min(r.bottom(), cb.top() + haelfteH));
            platz.oben = std::max(0.0, r.bottom() - cb.top());
        } else {
            if (vonHand) r.moveTop(std::max(r.top(), cb.bottom() - haelfteH));
            platz.unten = std::max(0.0, cb.bottom() - r.top());
        }
    } else {
        if (!vonHand || r.center().x() > cb.center().x()) {
            if (vonHand) r.moveLeft(std::max(r.left(), cb.right() - haelfteB));
            // The room taken counts from the chart area's edge to the legend's near side, so a
            // legend placed outside the area takes none.
            platz.rechts = std::max(0.0, cb.right() - r.left());
        } else {
            if (vonHand) r.moveRight(std::min(r.right(), cb.left() + haelfteB));
            platz.links = std::max(0.0, r.right() - cb.left());
        }
    }
    l.legende = r;
    // legendeSetzen gives boxes relative to the legend. They are made absolute here so that
    // drawing can use them directly.
    for (QRectF& feld : satz.felder) feld.translate(r.topLeft());
    l.legendenFelder = std::move(satz.felder);
    return platz;
}

double titelHoehe(const Achse& a, const QFontMetricsF& fm) {
    return a.titel.trimmed().isEmpty() ? 0.0 : textGroesse(fm, a.titel).height();
}

// Pixel where the other axis line crosses, by the origin placement of `ac`.
double kreuzung(const Achse& ac, const Abbildung& abb, double amMin, double amMax) {
    if (ac.ursprungPlatzierung == 3) return amMax;
    if (ac.ursprungPlatzierung == 1) {
        const double v = std::clamp(abb.log ? 1.0 : 0.0, abb.min, abb.max);
        return abb.zuPixel(v);
    }
    return amMin;
}

// A label's text as shown: lines without their leading and trailing blanks.
QString etikettText(const QString& t) {
    // Example: "  a \n\n b\n" becomes "a\n\nb"; inner empty lines stay.
    QStringList z = zeilen(t);
    for (QString& s : z) s = s.trimmed();
    while (!z.isEmpty() && z.constFirst().isEmpty()) z.removeFirst();
    while (!z.isEmpty() && z.constLast().isEmpty()) z.removeLast();
    return z.join(QLatin1Char('\n'));
}

using Metrik = std::function<QFontMetricsF(const Schrift&)>;

// Number and title boxes of the X axis, its line at y = linie.
Achsentexte xTexte(const Chartmodell& m, const Chartlayout& l, double linie, const Metrik& metrik) {
    const Achse& a = m.achse(AchsenId::X);
    const QFontMetricsF fm = metrik(a.zahlenSchrift);
    const Zahlen z = zahlenDerAchse(l.skala[0], a, fm);
    const double abst = kAbstand * l.faktor;
    // Placement 1 hangs the numbers from the axis line, placement 3 puts them above the plot, and
    // any other placement below it.
    const double zy = a.zahlenPlatzierung == 1 ? linie : a.zahlenPlatzierung == 3 ? l.plot.top() : l.plot.bottom();
    Achsentexte t{z.werte, z.texte, {}, {}};
    for (std::size_t i = 0; i < z.werte.size(); ++i) {
        // A number stood on end is as wide as the font is high.
        const double w = a.zahlenRotation == 2 ? fm.height() : fm.horizontalAdvance(z.texte[int(i)]);
        const double x = l.abb[0].zuPixel(z.werte[i]);
        // Each box is centred on its tick's x. It hangs `abst` below the baseline, or sits `abst`
        // above it when the numbers are on top.
        t.zahlen.emplace_back(x - w / 2, a.zahlenPlatzierung == 3 ? zy - abst - z.hoehe : zy + abst, w, z.hoehe);
    }
    if (!a.titel.trimmed().isEmpty()) {
        const QSizeF s = textGroesse(metrik(a.titelSchrift), a.titel);
        // With the numbers on top, the title sits two gaps below the plot. Otherwise it sits below
        // whichever is lower, the axis line or the plot bottom, plus one number's height. Its box
        // is padded by 2 px on each side.
        const double oben = (a.zahlenPlatzierung == 3 ? l.plot.bottom() : std::max(zy, l.plot.bottom()) + z.hoehe) + 2 * abst;
        t.titel = QRectF(l.plot.center().x() - s.width() / 2 - 2, oben, s.width() + 4, s.height());
    }
    return t;
}

// Y or Y2 axis: line at x = linie, numbers on side `seite` (-1 left, +1 right) of x = zx.
Achsentexte yTexte(const Chartmodell& m, const Chartlayout& l, AchsenId id, double linie, int seite, double zx,
                   const Metrik& metrik) {
    const Achse& a = m.achse(id);
    const QFontMetricsF fm = metrik(a.zahlenSchrift);
    const Zahlen z = zahlenDerAchse(l.skala[std::size_t(id)], a, fm);
    const Abbildung& abb = l.abb[std::size_t(id)];
    const double abst = kAbstand * l.faktor;
    Achsentexte t{z.werte, z.texte, {}, {}};
    for (std::size_t i = 0; i < z.werte.size(); ++i) {
        const double w = a.zahlenRotation == 2 ? fm.height() : fm.horizontalAdvance(z.texte[int(i)]);
        const double y = abb.zuPixel(z.werte[i]);
        // Each number box is centred on its tick's y. It goes `abst` out from zx, on the side
        // given by `seite`.
        t.zahlen.emplace_back(seite < 0 ? zx - abst - w : zx + abst, y - z.hoehe / 2, w, z.hoehe);
    }
    if (a.titel.trimmed().isEmpty()) return t;
    const QSizeF ts = textGroesse(metrik(a.titelSchrift), a.titel);
    if (a.titelRotation == 2) {
        // A title on end sits beyond the widest number, one more gap out, with its box's width and
        // height swapped.
        const double mitteX = seite < 0 ? zx - abst - z.breite - abst - ts.height() / 2 : zx + abst + z.breite + abst + ts.height() / 2;
        t.titel = QRectF(mitteX - ts.height() / 2, l.plot.center().y() - ts.width() / 2 - 2, ts.height(), ts.width() + 4);
    } else {
        // An upright title sits above the plot, centred on the axis line. On the left it is held 2
        // scaled px inside the chart area so that it is not cut off.
        const double x = seite < 0 ? std::max(l.chartbereich.left() + 2 * l.faktor, linie - ts.width() / 2) : linie - ts.width() / 2;
        t.titel = QRectF(x, l.plot.top() - abst - ts.height(), ts.width() + 4, ts.height());
    }
    return t;
}

void achsenTexteSetzen(const Chartmodell& m, Chartlayout& l, const Metrik& metrik) {
    const Achse& ax = m.achse(AchsenId::X);
    const Achse& ay = m.achse(AchsenId::Y);
    // X's line takes its y from Y's origin placement, and Y's line takes its x from X's. Y2's line
    // is always at the plot's right edge.
    l.achsLinie[0] = kreuzung(m.achse(AchsenId::Y), l.abb[1], l.plot.bottom(), l.plot.top());
    l.achsLinie[1] = kreuzung(ax, l.abb[0], l.plot.left(), l.plot.right());
    l.achsLinie[2] = l.plot.right();
    if (ax.sichtbar) l.achsentexte[0] = xTexte(m, l, l.achsLinie[0], metrik);
    if (ay.sichtbar) {
        // Y's numbers follow its own placement: on the axis line (1), right of the plot (3), or
        // left of it.
        const double zx = ay.zahlenPlatzierung == 1 ? l.achsLinie[1] : ay.zahlenPlatzierung == 3 ? l.plot.right() : l.plot.left();
        l.achsentexte[1] = yTexte(m, l, AchsenId::Y, l.achsLinie[1], ay.zahlenPlatzierung == 3 ? 1 : -1, zx, metrik);
    }
    if (m.achse(AchsenId::Y2).sichtbar) l.achsentexte[2] = yTexte(m, l, AchsenId::Y2, l.plot.right(), 1, l.plot.right(), metrik);
}

bool frei(const QRectF& r, const std::vector<QRectF>& belegt, double luecke) {
    // r counts as free only when it stays `luecke` away from every occupied box.
    const QRectF mitRand = r.adjusted(-luecke, -luecke, luecke, luecke);
    return std::none_of(belegt.begin(), belegt.end(), [&](const QRectF& b) { return b.intersects(mitRand); });
}

// The drawn line of series (gruppe, reihe) in pixels, piece by piece; empty when the series is
// not shown or drawn without a line.
std::vector<QLineF> reihenLinie(const Chartmodell& m, const Chartlayout& l, int gruppe, int reihe) {
    std::vector<QLineF> stuecke;
    // Out-of-range group or series numbers give no line instead of reading past the series.
    if (gruppe < 1 || gruppe > 2 || reihe < 1 || reihe > m.gruppe(gruppe).reihenAnzahl()) return stuecke;
    const Datenreihe& r = m.gruppe(gruppe).reihe(reihe);
    if (!r.gezeigt || r.stil.linienMuster == 1) return stuecke;
    std::optional<QPointF> vorher;
    for (int i = 1; i <= r.anzahl(); ++i) {
        // Series values are counted from 1 here. A gap or a value a log axis cannot map gives a
        // non-finite pixel, which ends the current run of pieces.
        const QPointF p(l.abb[0].zuPixel(r.x(i)), istLuecke(r.y(i)) ? kNaN : l.yAbb(gruppe).zuPixel(r.y(i)));
        if (!std::isfinite(p.x()) || !std::isfinite(p.y())) {
            vorher.reset();
            continue;
        }
        if (vorher) stuecke.emplace_back(*vorher, p);
        vorher = p;
    }
    return stuecke;
}

bool schneidet(const QLineF& s, const QRectF& r) {
    // Counts when an end lies inside r, or when the segment crosses one of r's edges within both
    // segments.
    if (r.contains(s.p1()) || r.contains(s.p2())) return true;
    const QLineF kanten[] = {{r.topLeft(), r.topRight()},
                             {r.topRight(), r.bottomRight()},
                             {r.bottomRight(), r.bottomLeft()},
                             {r.bottomLeft(), r.topLeft()}};
    return std::any_of(std::begin(kanten), std::end(kanten),
                       [&](const QLineF& k) { return s.intersects(k) == QLineF::BoundedIntersection; });
}

// The part of segment s inside r (Liang-Barsky); none when it misses r.
std::optional<QLineF> abschneiden(const QLineF& s, const QRectF& r) {
    // t0 and t1 bound the part kept along the segment. The four p/q pairs test the left, right,
    // top and bottom sides.
    double t0 = 0, t1 = 1;
    const double dx = s.dx(), dy = s.dy();
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {s.x1() - r.left(), r.right() - s.x1(), s.y1() - r.top(), r.bottom() - s.y1()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            // A segment running parallel to a side and lying outside it misses r altogether.
            if (q[i] < 0) return std::nullopt;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        if (t0 > t1) return std::nullopt;
    }
    // Example: (0,5)-(20,5) in a box from 5 to 15 gives t0 = 0.25 and t1 = 0.75, so (5,5)-(15,5).
    return QLineF(s.pointAt(t0), s.pointAt(t1));
}

// Whether any of the series' points or of its drawn line lies in the plot.
bool reiheImPlot(const Chartmodell& m, const Chartlayout& l, int gruppe, int reihe) {
    const Datenreihe& r = m.gruppe(gruppe).reihe(reihe);
    if (!r.gezeigt) return false;
    // Grown by half a pixel, so points that map exactly onto the plot's border count as inside.
    const QRectF feld = l.plot.adjusted(-0.5, -0.5, 0.5, 0.5);
    for (int i = 1; i <= r.anzahl(); ++i)
        if (!istLuecke(r.y(i)) && feld.contains(QPointF(l.abb[0].zuPixel(r.x(i)), l.yAbb(gruppe).zuPixel(r.y(i))))) return true;
    const std::vector<QLineF> linie = reihenLinie(m, l, gruppe, reihe);
    return std::any_of(linie.begin(), linie.end(), [&](const QLineF& s) { return abschneiden(s, feld).has_value(); });
}

// Attachment point of a label in pixels; none when it has no point or lies outside the plot.
std::optional<QPointF> etikettPunkt(const Chartmodell& m, const Chartlayout& l, const Chartetikett& e) {
    QPointF punkt;
    bool datenpunkt = false;
    // A label bound to a data point needs a valid group, series and point, and the point must not
    // be a gap; any failure leaves the label out.
    if (e.anbindung == Anbindung::Datenpunkt) {
        datenpunkt = true;
        if (e.gruppe < 1 || e.gruppe > 2 || e.reihe < 1 || e.reihe > m.gruppe(e.gruppe).reihenAnzahl()) return std::nullopt;
        const Datenreihe& r = m.gruppe(e.gruppe).reihe(e.reihe);
        if (e.punkt < 1 || e.punkt > r.anzahl() || istLuecke(r.y(e.punkt))) return std::nullopt;
        punkt = QPointF(l.abb[0].zuPixel(r.x(e.punkt)), l.yAbb(e.gruppe).zuPixel(r.y(e.punkt)));
    } else {
        // A free label's y always goes through the Y axis mapping (abb[1]), not Y2.
        punkt = QPointF(l.abb[0].zuPixel(e.x), l.abb[1].zuPixel(e.y));
    }
    if (!(std::isfinite(punkt.x()) && std::isfinite(punkt.y()))) return std::nullopt;
    // a point above or below the plot holds its label at the plot's edge, while its curve shows
    const QRectF feld = l.plot.adjusted(-0.5, -0.5, 0.5, 0.5);
    // A point left or right of the plot hides its label.
    if (punkt.x() < feld.left() || punkt.x() > feld.right()) return std::nullopt;
    // A data point above or below the plot keeps its label only while some of its series shows
    // inside the plot.
    if (datenpunkt && !feld.contains(punkt) && !reiheImPlot(m, l, e.gruppe, e.reihe)) return std::nullopt;
    punkt.setY(std::clamp(punkt.y(), feld.top(), feld.bottom()));
    return punkt;
}

// Every line drawn in the plot (curves, marks, measured points joined by a line), cut to the plot.
std::vector<QLineF> gezeichneteLinien(const Chartmodell& m, const Chartlayout& l) {
    std::vector<QLineF> linien;
    for (int g = 1; g <= 2; ++g)
        for (int k = 1; k <= m.gruppe(g).reihenAnzahl(); ++k)
            for (const QLineF& s : reihenLinie(m, l, g, k))
                if (const auto teil = abschneiden(s, l.plot)) linien.push_back(*teil);
    return linien;
}

// The box r pushed sideways (richtung +1 right, -1 left) past every vertical line that crosses it
// (other lines it can leave upwards or downwards), as long as it stays in the field.
QRectF vorbeischieben(QRectF r, int richtung, const std::vector<QLineF>& linien, double luecke, const QRectF& feld) {
    for (int n = 0; n < 64 && feld.contains(r); ++n) {
        const QRectF mitRand = r.adjusted(-luecke, -luecke, luecke, luecke);
        std::optional<double> weiter;
        for (const QLineF& s : linien) {
            if (std::abs(s.dx()) > 0.5 || !QRectF(s.p1(), s.p2()).normalized().adjusted(-0.5, -0.5, 0.5, 0.5).intersects(mitRand) ||
                !schneidet(s, mitRand))
                continue;
            const double x = richtung > 0 ? std::max(s.x1(), s.x2()) : std::min(s.x1(), s.x2());
            weiter = !weiter ? x : richtung > 0 ? std::max(*weiter, x) : std::min(*weiter, x);
        }
        if (!weiter) return r;
        if (richtung > 0) r.moveLeft(*weiter + 2 * luecke);
        else r.moveRight(*weiter - 2 * luecke);
    }
    return r;
}

// Place of a label box inside the plot, clear of everything placed and of every line drawn: its
// anchored box, moved along the vertical through its point in steps of its height (stacking
// coinciding labels), then the same on the other side of the point (a box centred over or under
// its point tries right of it, then left of it), then those boxes pushed sideways past the
// vertical lines that cross them; where no place is clear of the lines, one clear of the texts. A box that fits nowhere keeps its anchored place, held inside the plot. A label
// centred on its point is meant to sit on its line and avoids the texts only.
QRectF platzFinden(const Chartetikett& e, QPointF punkt, QSizeF groesse, const Chartlayout& l,
                   const std::vector<QRectF>& belegt, const std::vector<QLineF>& alleLinien) {
    // Labels stay 3 scaled px from their point and 1 px from other things, and remain 1 px inside
    // the plot.
    const double f = l.faktor, abst = 3 * f, luecke = f;
    const QRectF feld = l.plot.adjusted(1, 1, -1, -1);
    auto inFeld = [&](QRectF r) {
        r.moveLeft(std::clamp(r.left(), feld.left(), std::max(feld.left(), feld.right() - r.width())));
        r.moveTop(std::clamp(r.top(), feld.top(), std::max(feld.top(), feld.bottom() - r.height())));
        return r;
    };
    const QRectF basis = ankerKasten(e.anker, punkt, groesse, abst);
    std::vector<QRectF> seiten = {basis};
    const int seitlich = e.anker & (kAnkerRechts | kAnkerLinks);
    // With exactly one of left or right set, the mirrored box is also tried; the XOR flips both
    // bits, so "right" becomes "left".
    if (seitlich == kAnkerRechts || seitlich == kAnkerLinks) {
        seiten.push_back(ankerKasten(e.anker ^ (kAnkerRechts | kAnkerLinks), punkt, groesse, abst));
    } else {
        // Only the first candidate is moved; the sideways variants added next keep their own
        // place.
        seiten.front().moveLeft(inFeld(basis).left());  // centred: held inside the plot sideways
        if (e.anker != kAnkerMitte)
            for (int seite : {kAnkerRechts, kAnkerLinks}) seiten.push_back(ankerKasten(e.anker | seite, punkt, groesse, abst));
    }
    std::vector<QLineF> linie;
    // A centred label leaves `linie` empty, so linienfrei always passes and the second pass is
    // skipped.
    if (e.anker != kAnkerMitte) {
        // beside lines close to each other: the boxes beside the point pushed past them
        const std::size_t anzahl = seiten.size();
        for (std::size_t i = 0; i < anzahl; ++i) {
            const double mitte = seiten[i].center().x();
            // Boxes that are still centred over the point have no side to be pushed towards.
            if (std::abs(mitte - punkt.x()) < 1) continue;
            const QRectF r = vorbeischieben(seiten[i], mitte > punkt.x() ? 1 : -1, alleLinien, luecke, feld);
            if (r != seiten[i]) seiten.push_back(r);
        }
        // the lines that can cross a box of the columns searched
        double links = feld.right(), rechts = feld.left();
        for (const QRectF& r : seiten) {
            links = std::min(links, r.left());
            rechts = std::max(rechts, r.right());
        }
        // The horizontal span of all candidates, top to bottom of the plot: only lines crossing
        // this column can block a box, which cuts down the tests done per candidate.
        const QRectF spalte(QPointF(links - 2 * luecke, feld.top() - 2 * luecke), QPointF(rechts + 2 * luecke, feld.bottom() + 2 * luecke));
        for (const QLineF& s : alleLinien)
            if (QRectF(s.p1(), s.p2()).normalized().adjusted(-0.5, -0.5, 0.5, 0.5).intersects(spalte)) linie.push_back(s);
    }
    const double schritt = groesse.height() + 2 * luecke;
    // Enough steps to reach every height in the plot from the anchored box.
    const int schritte = int(feld.height() / schritt) + 1;
    auto linienfrei = [&](const QRectF& r) {
        const QRectF mitRand = r.adjusted(-luecke, -luecke, luecke, luecke);
        return std::none_of(linie.begin(), linie.end(), [&](const QLineF& s) { return schneidet(s, mitRand); });
    };
    // First a place clear of both texts and lines, then one clear of texts only. With no lines
    // nearby, the first pass already settled it.
    for (bool ohneLinie : {true, false}) {
        if (!ohneLinie && linie.empty()) break;
        for (const QRectF& seite : seiten)
            for (int i = 0; i <= 2 * schritte; ++i) {
                // Offsets run 0, +s, -s, +2s, -2s and so on, where s is `schritt`. In pixels +s is
                // down, so the nearer places are tried first and below before above.
                const double dy = ((i + 1) / 2) * schritt * (i % 2 ? 1 : -1);
                const QRectF r = seite.translated(0, dy);
                if (feld.contains(r) && frei(r, belegt, luecke) && (!ohneLinie || linienfrei(r))) return r;
            }
    }
    // The fallback keeps the anchored box and only holds it inside the plot.
    return inFeld(basis);
}

void etikettenSetzen(const Chartmodell& m, Chartlayout& l, const Metrik& metrik) {
    // Starts with the axis texts, header, footer and legend. Each placed label is added, so later
    // labels avoid earlier ones; lower label numbers get the first pick of places.
    std::vector<QRectF> belegt = l.festeTexte();
    std::optional<std::vector<QLineF>> linien;
    for (int k = 1; k <= m.etikettenAnzahl(); ++k) {
        const Chartetikett& e = m.etikett(k);
        const QString text = etikettText(e.text);
        if (!e.sichtbar || text.isEmpty()) continue;
        const auto punkt = etikettPunkt(m, l, e);
        if (!punkt) continue;
        const QSizeF s = textGroesse(metrik(e.schrift), text) + QSizeF(4 * l.faktor, 2 * l.faktor);
        // The drawn lines are computed once, and only when some label actually needs placing.
        if (!linien) linien = gezeichneteLinien(m, l);
        const QRectF r = platzFinden(e, *punkt, s, l, belegt, *linien);
        l.etiketten.push_back({k, *punkt, r});
        belegt.push_back(r);
    }
}

}  // namespace

std::vector<QRectF> Chartlayout::festeTexte() const {
    std::vector<QRectF> r;
    for (const Achsentexte& a : achsentexte) {
        r.insert(r.end(), a.zahlen.begin(), a.zahlen.end());
        if (!a.titel.isEmpty()) r.push_back(a.titel);
    }
    for (const QRectF& b : {kopf, fuss, legende})
        if (!b.isEmpty()) r.push_back(b);
    return r;
}

// Every scale is fixed before any size is measured, because the number widths depend on it. The
// steps below run in order, and each one reads what the earlier ones set.
Chartlayout layoutBerechnen(const Chartmodell& m, const QRectF& ziel, QPaintDevice* geraet) {
    Chartlayout l;
    l.ziel = ziel;
    // Reference size to target scale, with a reference size of at least 1 so a zero does not
    // divide. faktor is the smaller of the two, so text and lines scale evenly.
    l.sx = ziel.width() / std::max(1.0, m.bezugsBreite);
    l.sy = ziel.height() / std::max(1.0, m.bezugsHoehe);
    l.faktor = std::min(l.sx, l.sy);
    const double f = l.faktor;
    // Index 0 is X, 1 is Y and 2 is Y2, the order used by every array in the layout.
    for (int i = 0; i < 3; ++i) l.skala[std::size_t(i)] = achsenSkala(m, AchsenId(i));

    auto metrik = [&](const Schrift& s) {
        // With a device, text is measured the way it will be drawn there; chartZeichnen passes the
        // painter's device for this reason.
        return geraet ? QFontMetricsF(zuQFont(s, f), geraet) : QFontMetricsF(zuQFont(s, f));
    };

    // Chart area: manual values in reference pixels, automatic ones fill the control.
    const Lage& lg = m.bereich.lage;
    // A framed control gives up three frame widths on every side before the chart area fills it.
    const double rand = m.steuerflaeche.rahmenArt ? m.steuerflaeche.rahmenBreite * f * 3 : 0.0;
    const QRectF voll = ziel.adjusted(rand, rand, -rand, -rand);
    l.chartbereich = QRectF(lg.links.automatisch ? voll.left() : ziel.left() + lg.links.wert * l.sx,
                            lg.oben.automatisch ? voll.top() : ziel.top() + lg.oben.wert * l.sy,
                            lg.breite.automatisch ? voll.width() : lg.breite.wert * l.sx,
                            lg.hoehe.automatisch ? voll.height() : lg.hoehe.wert * l.sy);
    // A left edge set by hand with an automatic width stretches to the full right edge, and does
    // not keep the target's width from a new origin; the same holds for top and height.
    if (lg.breite.automatisch && !lg.links.automatisch) l.chartbereich.setRight(voll.right());
    if (lg.hoehe.automatisch && !lg.oben.automatisch) l.chartbereich.setBottom(voll.bottom());
    const QRectF& cb = l.chartbereich;

    // Header and footer: centred at the top or the bottom unless placed by hand; legend.
    auto textzeile = [&](const Textblock& t, bool unten) {
        if (!textSichtbar(t)) return QRectF();
        const QSizeF s = blockGroesse(t, metrik(t.schrift), f);
        // 5 reference pixels from the target's top or bottom edge, centred across it.
        const double oben = unten ? ziel.bottom() - 5 * l.sy - s.height() : ziel.top() + 5 * l.sy;
        return QRectF(blockPosition(t, l, {ziel.center().x() - s.width() / 2, oben}), s);
    };
    l.kopf = textzeile(m.kopf, false);
    l.fuss = textzeile(m.fuss, true);
    double kopfPlatz = 0, fussPlatz = 0;
    // a header placed by hand in the upper half keeps the plot below it as well
    if (!l.kopf.isEmpty() && (m.kopf.oben.automatisch || l.kopf.center().y() < cb.center().y()))
        kopfPlatz = std::max(0.0, l.kopf.bottom() - cb.top());
    // A footer placed by hand takes no room, whatever its height.
    if (!l.fuss.isEmpty() && m.fuss.oben.automatisch) fussPlatz = std::max(0.0, cb.bottom() - l.fuss.top());
    const Randplatz legendePlatz = legendePlatzieren(m, l, metrik(m.legende.schrift), kopfPlatz, fussPlatz);

    // Margins: automatic ones leave room for numbers, titles and the blocks above.
    const Achse& ax = m.achse(AchsenId::X);
    const Achse& ay = m.achse(AchsenId::Y);
    const Achse& ay2 = m.achse(AchsenId::Y2);
    const auto fmXZ = metrik(ax.zahlenSchrift), fmYZ = metrik(ay.zahlenSchrift), fmY2Z = metrik(ay2.zahlenSchrift);
    const Zahlen zx = zahlenDerAchse(l.skala[0], ax, fmXZ);
    const Zahlen zy = zahlenDerAchse(l.skala[1], ay, fmYZ);
    const Zahlen zy2 = zahlenDerAchse(l.skala[2], ay2, fmY2Z);
    const double th_x = titelHoehe(ax, metrik(ax.titelSchrift));
    const double th_y = titelHoehe(ay, metrik(ay.titelSchrift));
    const double th_y2 = titelHoehe(ay2, metrik(ay2.titelSchrift));
    const double abst = kAbstand * f;  // clear of the ticks

    double links = 8 * f + legendePlatz.links, rechts = 8 * f + legendePlatz.rechts;
    // The top takes the larger of header room and legend room, not their sum, since a legend above
    // the plot was already placed below the header.
    double oben = 8 * f + std::max(kopfPlatz, legendePlatz.oben), unten = 8 * f + std::max(fussPlatz, legendePlatz.unten);
    if (ay.sichtbar) {
        // Y numbers placed right of the plot (3) widen the right margin instead of the left.
        if (ay.zahlenPlatzierung == 3) rechts += zy.breite + abst;
        else links += zy.breite + abst;
        if (th_y > 0) {
            // A title on end takes width on the left, and an upright one takes height above the
            // plot.
            if (ay.titelRotation == 2) links += th_y + abst;
            else oben += th_y + abst;
        }
    }
    if (ax.sichtbar) {
        if (ax.zahlenPlatzierung == 3) oben += zx.hoehe + abst;
        else unten += zx.hoehe + abst;
        if (th_x > 0) unten += th_x + abst;
        // Half a number beyond the plot's ends.
        links = std::max(links, zx.breite / 2 + 2 * f);
        rechts = std::max(rechts, zx.breite / 2 + 2 * f);
    }
    if (ay2.sichtbar) rechts += zy2.breite + abst + (th_y2 > 0 ? th_y2 + abst : 0);

    const Zeichenflaeche& zf = m.flaeche;
    // A margin set by hand is in reference pixels and replaces the computed one fully.
    auto rand_ = [&](const Autowert& w, double automatisch, double s) { return w.automatisch ? automatisch : w.wert * s; };
    l.plot = QRectF(QPointF(cb.left() + rand_(zf.randLinks, links, l.sx), cb.top() + rand_(zf.randOben, oben, l.sy)),
                    QPointF(cb.right() - rand_(zf.randRechts, rechts, l.sx), cb.bottom() - rand_(zf.randUnten, unten, l.sy)));
    // At least 1 px, so every mapping has a nonzero pixel span even when the margins eat the whole
    // area.
    if (l.plot.width() < 1) l.plot.setWidth(1);
    if (l.plot.height() < 1) l.plot.setHeight(1);

    l.abb[0] = Abbildung(l.skala[0], l.plot.left(), l.plot.right());
    // The Y mappings run from bottom to top, so larger values sit higher.
    l.abb[1] = Abbildung(l.skala[1], l.plot.bottom(), l.plot.top());
    l.abb[2] = Abbildung(l.skala[2], l.plot.bottom(), l.plot.top());

    // Header, footer and a horizontal legend not placed by hand: centred over the plot, inside
    // the picture.
    auto zentrieren = [&](QRectF& r) {
        // Centred on the plot, not on the target, and held inside the target.
        r.moveLeft(std::clamp(l.plot.center().x() - r.width() / 2, ziel.left(), std::max(ziel.left(), ziel.right() - r.width())));
    };
    for (auto [block, r] : {std::pair{&m.kopf, &l.kopf}, std::pair{&m.fuss, &l.fuss}})
        if (!r->isEmpty() && block->links.automatisch) zentrieren(*r);
    if (!l.legende.isEmpty() && m.legende.links.automatisch && m.legende.orientierung == 2) {
        const QPointF vorher = l.legende.topLeft();
        zentrieren(l.legende);
        // The entry boxes move by the same shift as the legend, because legende() draws at their
        // absolute places.
        for (QRectF& feld : l.legendenFelder) feld.translate(l.legende.topLeft() - vorher);
    }
    const Metrik mf = metrik;
    // Axis texts come before labels, because etikettenSetzen reads them through festeTexte.
    achsenTexteSetzen(m, l, mf);
    etikettenSetzen(m, l, mf);
    return l;
}

namespace {

// ---------------------------------------------------------------- drawing steps

struct Zeichner {
    // References to the model, painter and layout, which must outlive the drawing call. The
    // options are held by value.
    const Chartmodell& m;
    QPainter& p;
    const Chartlayout& l;
    ZeichenOptionen o;
    double f() const { return l.faktor; }

    // Measures on the painter's own device, as layoutBerechnen did when chartZeichnen passed it
    // the same device.
    QFontMetricsF metrik(const Schrift& s) const { return QFontMetricsF(zuQFont(s, f()), p.device()); }

    void flaeche(const QRectF& r, Farbe farbe) {
        // A negative colour means no fill.
        if (farbe >= 0) p.fillRect(r, zuQColor(farbe));
    }

    // A text box's background and border.
    void kasten(const QRectF& r, Farbe hintergrund, int rahmenArt, int rahmenBreite) {
        flaeche(r, hintergrund);
        rahmenZeichnen(p, r, rahmenArt, rahmenBreite, f());
    }

    // Strokes across an axis line at the values: from `linie` by `laenge` pixels (the sign gives
    // the side), down from a horizontal line or sideways from a vertical one.
    void striche(const Abbildung& a, bool waagrecht, double linie, double laenge, const std::vector<double>& werte) {
        // Each value is mapped once, and its stroke is drawn across the given line at that pixel.
        for (double v : werte) {
            const double q = a.zuPixel(v);
            if (waagrecht) p.drawLine(QPointF(q, linie), QPointF(q, linie + laenge));
            else p.drawLine(QPointF(linie, q), QPointF(linie + laenge, q));
        }
    }

    // Fills go from the outside in, and the chart area's border comes last so that the plot fill
    // cannot cover it.
    void hintergrund() {
        flaeche(l.ziel, m.steuerflaeche.hintergrund);
        rahmenZeichnen(p, l.ziel, m.steuerflaeche.rahmenArt, m.steuerflaeche.rahmenBreite, f());
        flaeche(l.chartbereich, m.bereich.hintergrund);
        flaeche(l.plot, m.flaeche.hintergrund);
        rahmenZeichnen(p, l.chartbereich, m.bereich.rahmenArt, m.bereich.rahmenBreite, f());
    }

    // Grid lines of X (vertical) or Y (horizontal).
    void gitterLinien(AchsenId id) {
        const Achse& a = m.achse(id);
        // Pattern 1 means no grid for that axis.
        if (a.gitterMuster == 1) return;
        const std::size_t i = std::size_t(id);
        // one screen pixel wide at the chart's own size; pattern and width grow with the output
        p.setPen(linienStift(a.gitterMuster, a.gitterFarbe, f()));
        const AchsenSkala& s = l.skala[i];
        // Uses the grid spacing, through the same division functions as the numbers.
        const std::vector<double> werte = s.log ? logTeilung(s, s.gitter) : teilung(s, s.gitter);
        // X grid lines are vertical, from the plot's top down its full height; Y lines run from
        // its left across its width.
        if (id == AchsenId::X) striche(l.abb[i], true, l.plot.top(), l.plot.height(), werte);
        else striche(l.abb[i], false, l.plot.left(), l.plot.width(), werte);
    }

    void gitter() {
        // No antialiasing, so one-pixel grid lines stay sharp.
        p.setRenderHint(QPainter::Antialiasing, false);
        gitterLinien(AchsenId::X);
        gitterLinien(AchsenId::Y);
    }

    // Clips the segment (u0,v0)-(u1,v1) in axis coordinates to the box (Liang-Barsky).
    struct Box {
        // u runs along X and v along Y, both in axis space (log10 on a log axis).
        double u0, u1, v0, v1;
    };
    // Works like abschneiden, but also records which edge cut each end. That tells the caller
    // whether the segment enters or leaves the box, and lets a cut end sit exactly on its edge.
    // Example: box 0..10 and segment (-5,5)-(5,5) cut at t0 = 0.5 on edge 0, so the start becomes
    // exactly (0,5) and the end is kept.
    static bool clippen(const Box& b, double& u0, double& v0, double& u1, double& v1, bool& startGeschnitten,
                        bool& endeGeschnitten) {
        double t0 = 0, t1 = 1;
        int kante0 = -1, kante1 = -1;
        const double du = u1 - u0, dv = v1 - v0;
        const double pp[4] = {-du, du, -dv, dv};
        const double qq[4] = {u0 - b.u0, b.u1 - u0, v0 - b.v0, b.v1 - v0};
        for (int i = 0; i < 4; ++i) {
            if (pp[i] == 0) {
                if (qq[i] < 0) return false;
            } else {
                const double t = qq[i] / pp[i];
                if (pp[i] < 0) {
                    // Entering after the exit point, or (below) leaving before the entry point,
                    // means the segment misses the box.
                    if (t > t1) return false;
                    if (t > t0) {
                        t0 = t;
                        kante0 = i;
                    }
                } else {
                    if (t < t0) return false;
                    if (t < t1) {
                        t1 = t;
                        kante1 = i;
                    }
                }
            }
        }
        startGeschnitten = kante0 >= 0;
        endeGeschnitten = kante1 >= 0;
        // The cut coordinate lies exactly on its edge; the other one is kept inside the box, so
        // rounding with huge coordinates (the +-1E12 mark lines) cannot shorten or move a line.
        const double kanten[4] = {b.u0, b.u1, b.v0, b.v1};
        auto schneiden = [&](double t, int kante, double& u, double& v) {
            u = kante == 0 || kante == 1 ? kanten[kante] : std::clamp(u0 + t * du, b.u0, b.u1);
            v = kante == 2 || kante == 3 ? kanten[kante] : std::clamp(v0 + t * dv, b.v0, b.v1);
        };
        double nu0 = u0, nv0 = v0, nu1 = u1, nv1 = v1;
        if (kante0 >= 0) schneiden(t0, kante0, nu0, nv0);
        if (kante1 >= 0) schneiden(t1, kante1, nu1, nv1);
        u0 = nu0;
        v0 = nv0;
        u1 = nu1;
        v1 = nv1;
        return true;
    }

    void reihe(const Datenreihe& r, const Abbildung& ax, const Abbildung& ay) {
        const Reihenstil& st = r.stil;
        // Works in axis space, not pixels, so that very large values are clipped before they are
        // scaled into pixels.
        const Box box{ax.achsWert(ax.min), ax.achsWert(ax.max), ay.achsWert(ay.min), ay.achsWert(ay.max)};
        const double su = (ax.p1 - ax.p0) / (box.u1 - box.u0), sv = (ay.p1 - ay.p0) / (box.v1 - box.v0);
        auto px = [&](double u, double v) { return QPointF(ax.p0 + (u - box.u0) * su, ay.p0 + (v - box.v0) * sv); };
        const int n = r.anzahl();
        const double* xs = r.xWerte().data();
        const double* ys = r.yWerte().data();

        if (st.linienMuster != 1) {
            // Antialiasing only for lines wider than 1, so thin lines stay sharp.
            p.setRenderHint(QPainter::Antialiasing, st.linienBreite > 1);
            p.setPen(linienStift(st.linienMuster, st.linienFarbe, st.linienBreite * f()));
            p.setBrush(Qt::NoBrush);
            QPolygonF linie;
            // Reserves at most 20000 points ahead, however long the series is.
            linie.reserve(std::min(n, 20000));
            auto abschliessen = [&] {
                if (linie.size() >= 2) p.drawPolyline(linie);
                linie.clear();
            };
            bool vorher = false;
            double pu = 0, pv = 0;
            for (int i = 0; i < n; ++i) {
                const double u = ax.achsWert(xs[i]);
                const double v = istLuecke(ys[i]) ? kNaN : ay.achsWert(ys[i]);
                // A gap, or a point a log axis cannot map, ends the polyline; the next point
                // starts a new one.
                if (std::isnan(u) || std::isnan(v)) {
                    abschliessen();
                    vorher = false;
                    continue;
                }
                if (vorher) {
                    double a0 = pu, b0 = pv, a1 = u, b1 = v;
                    bool s = false, e = false;
                    if (clippen(box, a0, b0, a1, b1, s, e)) {
                        // A new polyline begins when none is open or when the segment enters the
                        // box from outside, so no line is drawn along the box edge between an exit
                        // and the next entry.
                        if (linie.isEmpty() || s) {
                            abschliessen();
                            linie.append(px(a0, b0));
                        }
                        const QPointF q = px(a1, b1);
                        const QPointF& letzter = linie.constLast();
                        // Points within 0.3 px of the last one kept are dropped to thin dense
                        // data. An exit point is always kept, so the line reaches the box edge.
                        if (e || std::abs(q.x() - letzter.x()) > 0.3 || std::abs(q.y() - letzter.y()) > 0.3) linie.append(q);
                        if (e) abschliessen();
                    } else {
                        abschliessen();
                    }
                }
                vorher = true;
                pu = u;
                pv = v;
            }
            abschliessen();
        }

        // Only forms 2 to 16 with a positive size draw symbols, and only for points inside the
        // box.
        if (st.symbolForm >= 2 && st.symbolForm <= 16 && st.symbolGroesse > 0) {
            p.setRenderHint(QPainter::Antialiasing, true);
            const double d = symbolDurchmesser(st.symbolGroesse, f());
            const QColor farbe = zuQColor(st.symbolFarbe);
            for (int i = 0; i < n; ++i) {
                if (istLuecke(ys[i])) continue;
                const double u = ax.achsWert(xs[i]), v = ay.achsWert(ys[i]);
                if (!(u >= box.u0 && u <= box.u1 && v >= box.v0 && v <= box.v1)) continue;
                symbolZeichnen(p, st.symbolForm, px(u, v), d, farbe);
            }
        }
    }

    void reihen() {
        p.save();
        // Clipped to the plot as well, so pen width and symbols cannot spill over its edges.
        p.setClipRect(l.plot);
        for (int g = 1; g <= 2; ++g)
            for (const Datenreihe& r : m.gruppe(g).reihen)
                if (r.gezeigt) reihe(r, l.abb[0], l.yAbb(g));
        p.restore();
    }

    void achsen() {
        p.setRenderHint(QPainter::Antialiasing, false);
        // A framed plot gets an outline in its foreground colour.
        if (m.flaeche.gerahmt) {
            p.setPen(QPen(zuQColor(m.flaeche.vordergrund), std::max(1.0, f())));
            p.setBrush(Qt::NoBrush);
            p.drawRect(l.plot);
        }
        // The X axis line lies where Y's origin placement says, and the other way round.
        if (m.achse(AchsenId::X).sichtbar) achse(AchsenId::X, true, l.achsLinie[0], 1);
        if (m.achse(AchsenId::Y).sichtbar) achse(AchsenId::Y, false, l.achsLinie[1], -1);
        if (m.achse(AchsenId::Y2).sichtbar) achse(AchsenId::Y2, false, l.achsLinie[2], 1);
    }

    // Axis line at `linie`, its ticks on side `aussen` (+1 down or right, -1 up or left), the
    // long ticks of the numbers, then numbers and title in their boxes.
    void achse(AchsenId id, bool waagrecht, double linie, double aussen) {
        const Achse& a = m.achse(id);
        const AchsenSkala& s = l.skala[std::size_t(id)];
        const Abbildung& abb = l.abb[std::size_t(id)];
        const Achsentexte& t = l.achsentexte[std::size_t(id)];
        p.setPen(QPen(zuQColor(a.linienFarbe), std::max(1.0, f())));
        if (waagrecht) p.drawLine(QPointF(l.plot.left(), linie), QPointF(l.plot.right(), linie));
        else p.drawLine(QPointF(linie, l.plot.top()), QPointF(linie, l.plot.bottom()));
        const double tick = aussen * kStrich * f();
        // Short ticks at the tick spacing; a log axis also gets shorter ones at 2 to 9 times each
        // decade; long ticks mark the numbered values.
        striche(abb, waagrecht, linie, tick, teilung(s, s.tick));
        if (s.log) striche(abb, waagrecht, linie, tick * 0.6, logZwischenwerte(abb));
        striche(abb, waagrecht, linie, aussen * kGrosserStrich * f(), t.werte);
        // With texts switched off, lines and ticks are still drawn but no numbers or titles.
        if (!o.texte) return;
        p.setPen(zuQColor(m.bereich.vordergrund));
        p.setFont(zuQFont(a.zahlenSchrift, f()));
        for (std::size_t i = 0; i < t.zahlen.size(); ++i) gedrehterText(t.zahlen[i], t.texte[int(i)], a.zahlenRotation == 2);
        if (t.titel.isEmpty()) return;
        p.setFont(zuQFont(a.titelSchrift, f()));
        // Only a vertical axis turns its title on end.
        gedrehterText(t.titel, a.titel, !waagrecht && a.titelRotation == 2);
    }

    // Text on end turns -90° about the box centre, so it reads bottom to top. It is drawn into the
    // box with width and height swapped.
    void gedrehterText(const QRectF& r, const QString& t, bool senkrecht) {
        if (!senkrecht) {
            p.drawText(r, Qt::AlignCenter, t);
            return;
        }
        p.save();
        p.translate(r.center());
        p.rotate(-90);
        p.drawText(QRectF(-r.height() / 2, -r.width() / 2, r.height(), r.width()), Qt::AlignCenter, t);
        p.restore();
    }

    void block(const Textblock& t, const QRectF& r, bool zentriert) {
        if (r.isEmpty()) return;
        kasten(r, t.hintergrund, t.rahmenArt, t.rahmenBreite);
        if (!o.texte) return;
        p.setFont(zuQFont(t.schrift, f()));
        p.setPen(zuQColor(t.vordergrund));
        // Same padding as blockGroesse. CRs become line feeds and doubled breaks become one, so a
        // CRLF pair does not print an empty line.
        p.drawText(r.adjusted(4 * f(), 2 * f(), -4 * f(), -2 * f()), int((zentriert ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter),
                   QString(t.text).replace(QLatin1Char('\r'), QLatin1Char('\n')).replace(QStringLiteral("\n\n"), QStringLiteral("\n")));
    }

    void texte() {
        p.setRenderHint(QPainter::Antialiasing, true);
        block(m.kopf, l.kopf, true);
        block(m.fuss, l.fuss, true);
    }

    void legende() {
        if (l.legende.isEmpty()) return;
        const Textblock& t = m.legende;
        kasten(l.legende, t.hintergrund, t.rahmenArt, t.rahmenBreite);
        const QFontMetricsF fm = metrik(t.schrift);
        const LegendenMass lm = legendenMass(fm, f());
        p.setFont(zuQFont(t.schrift, f()));
        const std::vector<LegendenEintrag> eintraege = legendenEintraege(m);
        // Stops at the shorter of the two lists; both come from legendenEintraege, so they match
        // when the layout was computed from this model.
        for (std::size_t i = 0; i < eintraege.size() && i < l.legendenFelder.size(); ++i) {
            const Datenreihe& r = m.gruppe(eintraege[i].gruppe).reihe(eintraege[i].reihe);
            const double x = l.legendenFelder[i].left(), y = l.legendenFelder[i].top();
            const double mitte = y + lm.zeile / 2;
            p.setRenderHint(QPainter::Antialiasing, true);
            if (r.stil.linienMuster != 1) {
                p.setPen(linienStift(r.stil.linienMuster, r.stil.linienFarbe, r.stil.linienBreite * f()));
                p.drawLine(QPointF(x, mitte), QPointF(x + lm.musterBreite, mitte));
            }
            // The symbol sits at the middle of the line sample and is never taller than one row.
            if (r.stil.symbolForm >= 2 && r.stil.symbolGroesse > 0)
                symbolZeichnen(p, r.stil.symbolForm, QPointF(x + lm.musterBreite / 2, mitte),
                               std::min(symbolDurchmesser(r.stil.symbolGroesse, f()), lm.zeile), zuQColor(r.stil.symbolFarbe));
            const double textBreite = fm.horizontalAdvance(r.legendenText);
            if (o.texte) {
                p.setPen(zuQColor(t.vordergrund));
                p.drawText(QRectF(x + lm.musterBreite + lm.luecke, y, textBreite + 2, lm.zeile), Qt::AlignLeft | Qt::AlignVCenter,
                           r.legendenText);
            }
        }
    }

    void etiketten() {
        p.setRenderHint(QPainter::Antialiasing, true);
        for (const Etikettlage& el : l.etiketten) {
            // The label number kept in the layout indexes the model's labels from 1.
            const Chartetikett& e = m.etikett(el.nummer);
            kasten(el.kasten, e.hintergrund, e.rahmenArt, e.rahmenBreite);
            if (!o.texte) continue;
            p.setFont(zuQFont(e.schrift, f()));
            p.setPen(zuQColor(e.vordergrund));
            p.drawText(el.kasten, Qt::AlignCenter, etikettText(e.text));
        }
    }
};

}  // namespace

void chartZeichnen(const Chartmodell& m, QPainter& p, const QRectF& ziel, ZeichenOptionen o) {
    // The layout is recomputed on every call, on the painter's device, so the measurements match
    // what is drawn.
    const Chartlayout l = layoutBerechnen(m, ziel, p.device());
    p.save();
    p.setClipRect(ziel);
    Zeichner z{m, p, l, o};
    // Later layers cover earlier ones: series lie over the grid, axes over the series, and labels,
    // header, footer and legend over everything.
    z.hintergrund();
    z.gitter();
    z.reihen();
    z.achsen();
    z.etiketten();
    z.texte();
    z.legende();
    p.restore();
}

Ortstreffer ortBei(const Chartlayout& l, int gruppe, QPointF pixel) {
    Ortstreffer t;
    // Values are given for any pixel, even outside the plot; the Y value uses the given group's
    // mapping.
    t.x = l.abb[0].zuWert(pixel.x());
    t.y = l.yAbb(gruppe).zuWert(pixel.y());
    // Where areas overlap, the legend wins, then the header, then the footer, then the plot.
    if (l.legende.contains(pixel)) t.bereich = kBereichLegende;
    else if (l.kopf.contains(pixel)) t.bereich = kBereichKopf;
    else if (l.fuss.contains(pixel)) t.bereich = kBereichFuss;
    else if (l.plot.contains(pixel)) t.bereich = kBereichZeichenflaeche;
    return t;
}

Punkttreffer naechsterPunkt(const Chartmodell& m, const Chartlayout& l, int gruppe, QPointF pixel) {
    Punkttreffer t;
    if (gruppe < 1 || gruppe > 2) return t;
    const Abbildung& ax = l.abb[0];
    const Abbildung& ay = l.yAbb(gruppe);
    double best = std::numeric_limits<double>::infinity();
    const Chartgruppe& g = m.gruppe(gruppe);
    for (int k = 1; k <= g.reihenAnzahl(); ++k) {
        const Datenreihe& r = g.reihe(k);
        if (!r.gezeigt) continue;
        const double* xs = r.xWerte().data();
        const double* ys = r.yWerte().data();
        for (int i = 0; i < r.anzahl(); ++i) {
            if (istLuecke(ys[i])) continue;
            // A point a log axis cannot map gives a NaN distance, which never compares below
            // `best`, so it is never picked.
            const double dx = ax.zuPixel(xs[i]) - pixel.x(), dy = ay.zuPixel(ys[i]) - pixel.y();
            const double d2 = dx * dx + dy * dy;
            // Keeps the first of several points at equal distance, and compares squared distances
            // so only one square root is needed.
            if (d2 < best) {
                best = d2;
                t.reihe = k;
                t.punkt = i + 1;
            }
        }
    }
    // t.reihe stays -1 when no shown point exists, and then no distance is set. t.punkt counts
    // from 1.
    if (t.reihe != -1) t.abstand = std::sqrt(best);
    return t;
}

}  // namespace vestral::platform
