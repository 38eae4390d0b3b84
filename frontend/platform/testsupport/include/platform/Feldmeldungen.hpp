#pragma once

// The refusals of a number box whose text is not one number, written out as a test expects them
// ("Temperatur = \"1.000.5\" ist keine Zahl: ...").

#include <QString>

namespace vestral::platform {

inline QString KeineZahlMeldung(const QString& feld, const QString& text) {
    return feld + QStringLiteral(" = \"") + text +
           QStringLiteral("\" ist keine Zahl: eine Zahl eingeben, ohne Tausenderpunkte, mit Dezimalpunkt oder "
                          "-komma und nach Bedarf Exponent (z. B. 1000.5 oder 1.5E-3)!");
}

inline QString AusserhalbMeldung(const QString& feld, const QString& text) {
    return feld + QStringLiteral(" = \"") + text +
           QStringLiteral("\" liegt außerhalb des Zahlenbereichs: einen Betrag unter 1.797693E+308 und, von 0 "
                          "verschieden, ab 4.9E-324 eingeben!");
}

}  // namespace vestral::platform
