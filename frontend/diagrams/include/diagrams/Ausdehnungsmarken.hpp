#pragma once

// Extent marks of a diagram over Xi: vertical lines at the calculated extent, at Xi = 0 and at
// the extent bounds from the start amounts, and a horizontal line at y = 0. Each lives in its
// own series and chart label of chart group 1.

#include "stand/Grafikstand.hpp"
#include "platform/Chartmodell.hpp"
#include "shell/Declare.hpp"

#include "common/wide_real.hpp"

#include <QString>

#include <optional>
#include <string>

namespace vestral::diagrams {

enum class Ausdehnungsmarke { Gleichgewicht = 26, Start = 27, Null = 28, Maximal = 29, Minimal = 30 };

inline constexpr int kMuster_Ausdehnung = 5;
inline constexpr int kMuster_Null = 2;
inline constexpr double kMarkenlaenge = 1e12;

// Upper bound of reaction 1: the smallest -n0/nu of its reactants; none without a reactant.
std::optional<double> XiMaxBerechnen(const projekt::Komponenten& komponenten, const projekt::Reaktionen& reaktionen);
// Lower bound of reaction 1: the largest -n0/nu of its products (the first product used up
// backwards); none without a product.
std::optional<double> XiMinBerechnen(const projekt::Komponenten& komponenten, const projekt::Reaktionen& reaktionen);

// Short number form: a blank before a non-negative value, no zero before the point (" .5"); a
// value below the range of a double in exponent form (" 5.518998E-877"); a value at the bound of
// the result file's field as the bound's word (" Überlauf").
std::string KurzeZahl(const WideReal& v);
// General number form: the zero before the point kept, no blank ("0.5", "-0.2", "1E+37"); up to
// `stellen` significant digits.
std::string AllgemeineZahl(double v, int stellen = 15);

struct Markensetzung {
    bool gesetzt = false;  // the mark is drawn (its delete entry goes on)
    QString hinweis;       // why it is not drawn
};

// What the marks read of the project: the start amounts, reaction 1 and whether the extent is set.
struct Ausdehnungsquellen {
    const projekt::Komponenten& komponenten;
    const projekt::Reaktionen& reaktionen;
    const projekt::Bedingungen& bedingungen;
};

// Inserts (or overwrites) mark k in colour `farbe`; the equilibrium mark stands at xiGleichgewicht,
// the extent of the last run, and its label gives it as the result file holds it. An extent below
// the range of a double stands at 0, where a linear axis draws it; a log axis, whose bounds end
// above it, leaves the mark and its label off the plot. Without a function over Xi the line keeps
// its points and the label stays hidden.
Markensetzung AusdehnungsmarkeSetzen(platform::Chartmodell& m, const Ausdehnungsquellen& quellen, const stand::Grafikstand& g,
                                     const WideReal& xiGleichgewicht, Ausdehnungsmarke k, platform::Farbe farbe);
void AusdehnungsmarkeLoeschen(platform::Chartmodell& m, Ausdehnungsmarke k);

}  // namespace vestral::diagrams
