#pragma once

// Pure-substance temperature functions the front end evaluates itself: vapour pressure of
// every equation code, liquid and solid density, enthalpy of vaporisation, heat capacity,
// and the molar-volume step before a run. -9999 stands for "no value".

#include "databank/BankSatz.hpp"
#include "databank/Meldung.hpp"
#include "shell/Declare.hpp"

#include <string>
#include <vector>

namespace vestral::databank {

inline constexpr float kKeinWert = -9999.0f;
inline constexpr int kFrostMaxSchritte = 100;

// Vapour-pressure codes.
enum DampfdruckCode : int {
    kKeineGl = 0, kAntoineN = 1, kAntoineH = 2, kFrost = 4, kWagner = 5, kAugust = 6
};

// The five vapour-pressure sets of one substance.
struct DampfdruckSaetze {
    projekt::PLV3Satz antoineN, antoineH;
    projekt::PLVFrostSatz frost;
    projekt::PLVWagnerSatz wagner;
    projekt::PLVAugustSatz august;
};

// Constants of ln(p/kPa) = A + B/T through (tb, 101.325 kPa) and (tc, pc). False, with the set
// unchanged, when they cannot be formed (tb = tc, tc = 0, pc <= 0, a result beyond single
// precision).
bool AugustKonstantenBerechnen(projekt::PLVAugustSatz& satz, float tc, float pc, float tb);
// The same on Komponente(i) into PLVSatzAugust(i).
bool AugustKonstantenBerechnen(projekt::Komponenten& komponenten, int i);

// p0 in kPa of equation code gl at T. abstand: 0, or T minus the exceeded limit rounded to a
// whole number; fehler: no valid vapour pressure (result 0).
float DampfdruckP0(const DampfdruckSaetze& s, int gl, double T, int& abstand, bool& fehler);

// Project form: the calculation sets of substance i; with warnen an excess of more than 5 K
// above the upper limit shows the validity warning.
float DampfdruckP0(const projekt::Komponenten& komponenten, int i, double T, int gl, bool warnen, int& abstand,
                   bool& fehler, const Melder& melder = {});
// Editor form: the copies edit[i] of the data editor.
float DampfdruckP0(const std::vector<projekt::Parametersaetze>& edit, int i, double T, int gl,
                   int& abstand, bool& fehler);

// Liquid molar volume Molmasse / rhoL(T) from a calculation set; 0 with fehler when none.
float RhoLBerechnen(const projekt::Par40Satz& s, float molmasse, float tkrit, double T,
                    bool& fehler);
float RhoLBerechnen(const projekt::Komponenten& komponenten, int i, double T, bool& fehler);

// Liquid density of an editor set, -9999 when none; the limits to draw.
float RhoLKurveBerechnen(const projekt::Par40Satz& s, double T, int& tlo, int& thi);
float RhoLKurveBerechnen(const std::vector<projekt::Parametersaetze>& edit, int i, double T, int& tlo,
                         int& thi);

// Solid density of an editor set (-9999 on an arithmetic failure); the limits to draw.
float RhoSBerechnen(const projekt::Par40Satz& s, double T, int& tlo, int& thi);
float RhoSBerechnen(const std::vector<projekt::Parametersaetze>& edit, int i, double T, int& tlo, int& thi);

// Enthalpy of vaporisation of an editor set, -9999 when none.
float VerdampfungsenthalpieBerechnen(const projekt::HLVParSatz& s, double T);
float VerdampfungsenthalpieBerechnen(const std::vector<projekt::Parametersaetze>& edit, int i, double T);

// Heat capacity of function type typ (1 ideal-gas polynomial, 2 ideal-gas sinh/cosh, 4 solid,
// 5 liquid); -9999 when none, 0 for any other type.
float CpFunktion(const projekt::CpSatz& s, int typ, double T, float cpDipprGrenze);
// The same on the editor copy edit[i].
float CpFunktion(const std::vector<projekt::Parametersaetze>& edit, int i, int typ, double T,
                 float cpDipprGrenze);

double SinusHyperbolicus(double x);
double CosinusHyperbolicus(double x);

// Fills DampfdruckT and MolvolumenL for a run at TSystem. dampfdruckfehler lists the
// substances whose vapour-pressure equation fails, dichtefehler those without a liquid
// molar volume (each number followed by one blank).
void MolvolumenBerechnen(projekt::Komponenten& komponenten, const projekt::Bedingungen& bedingungen,
                         const projekt::Projektstatus& status, std::string& dampfdruckfehler,
                         std::string& dichtefehler, const Melder& melder = {});

}  // namespace vestral::databank
