#pragma once

// Box model of the substance data editor: the 107 boxes of one substance, their filling from the
// project, the change handling that keeps the Edit sets in line with the boxes, the AUGUST
// command and the apply back into the project. No window: frmBankEdit shows this state.

#include <array>
#include <optional>
#include <string>

#include "databank/DatenbankSchreiben.hpp"
#include "stand/Editorstand.hpp"
#include "shell/Declare.hpp"
#include "shell/Dienste.hpp"

namespace vestral::editor {

inline constexpr int kBoxAnzahl = 107;

struct OptionZustand {
    bool aktiv = false;
    bool gewaehlt = false;
};

// Everything the window shows besides its fixed texts.
struct EditorAnzeige {
    std::array<std::string, kBoxAnzahl> pp;
    std::array<bool, kBoxAnzahl> aktiv{};
    // why a box's text cannot be stored in its field or the bank it is written to (the message
    // OK shows); empty when it can
    std::array<std::string, kBoxAnzahl> ungueltig{};
    std::array<OptionZustand, 3> optCpv{};
    std::array<OptionZustand, 2> optCpLS{};
    std::string Label8 = "   Polynom-Funktion ";
    std::string Label18 = "Polynomfunktion  ";
    std::string Label51 = "Polynomfunktion  ";
    std::string Label43, Label40, Label53;
    std::string lblTLo, lblTHi, lblEVP, lblGleichung;
    std::string txtPhase = "V|L|S";
    std::string Status;
    std::string AugustHinweis;  // why the AUGUST set is empty, else empty
    int CpGrafikTyp = 0;
    int Seite = 0;  // page of SSTab1
    bool OkSichtbar = true;
    bool AugustAktiv = true;
    bool PolynomMarke = true;  // txtFlag(0) visible, else txtFlag(1)
};

struct UebernahmeErgebnis {
    bool ok = true;
    int box = -1;  // the box whose value cannot be stored
};

class StoffdatenEditor {
public:
    // modellFenster: the model window an apply closes (null: none).
    StoffdatenEditor(projekt::Projekt& p, stand::Editorstand& e, shell::FensterDienst* modellFenster = nullptr)
        : p_(p), e_(e), modellFenster_(modellFenster) {}

    // Why the editor cannot open for substance i; nullopt when it can.
    static std::optional<std::string> OeffnenVerweigert(const projekt::Komponenten& komponenten, int i);

    // Fills every box for e.EditStoffIndex, on page e.EditSeite.
    void Laden();
    // The substance the boxes were filled for.
    int Stoff() const { return stoff_; }

    // Assigns a box text and runs its change handling, as typing does.
    void TextSetzen(int k, const std::string& text);
    // Recomputes the AUGUST set from boxes 7, 9 and 10 and writes boxes 34 and 35.
    void AugustBerechnen();
    // OK: writes the boxes into the shown substance; refuses while a box cannot be stored.
    UebernahmeErgebnis AenderungenUebernehmen();

    // The apply before a private bank is written: the boxes stay marked as changed.
    UebernahmeErgebnis FuerPrivatbankUebernehmen();

    const EditorAnzeige& Anzeige() const { return a_; }
    bool WerteGeaendert() const { return geaendert_; }
    void WerteGeaendertLoeschen() { geaendert_ = false; }
    void OptCpvWaehlen(int k);
    void OptCpLSWaehlen(int k);

private:
    void BoxAenderung(int k);
    // Marks box k when its text cannot be stored (ungueltig), clears the mark when it can.
    void Markieren(int k);
    // Marks both limits of a heat-capacity range when the lower lies above the upper, as the
    // bank readers refuse it; for box k of either limit.
    void BereichMarkieren(int k);
    void LaufLesen(int lauf);
    bool BankProjekt() const { return !p_.status.OhneDatenbank; }

    projekt::Projekt& p_;
    stand::Editorstand& e_;
    shell::FensterDienst* modellFenster_;
    EditorAnzeige a_;
    int stoff_ = 0;
    bool geaendert_ = false;
};

// Key of box k: Ctrl+C and Ctrl+V pass; in the number boxes a comma becomes a point and a refused
// key is dropped (taste 0); the name, formula and registry boxes take every key as typed. Enter is
// dropped and gives the box that takes the focus next (after 106 and 0: box 1), else -1.
int BoxTaste(int k, int& taste);

// Label of box k as the window shows it (trimmed), for messages.
std::string BoxBeschriftung(int k);
// Why OK refuses while box k holds `text`, which cannot be stored for `grund` ("Der Wert \"1.5.7\"
// im Feld \"C0\" ist keine Zahl. Bitte korrigieren.").
std::string UngueltigMeldung(int k, const std::string& text, const std::string& grund);

// Number text of a box: a blank before values of 0 and above, up to 7 digits (" 250", " .5").
std::string BoxZahlText(double wert);

}  // namespace vestral::editor
