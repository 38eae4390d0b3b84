#pragma once

// The one key filter of the numeric text boxes: keys through ZahlTasteFiltern (a typed comma
// arrives as a point), shortcuts (Ctrl+A, Ctrl+C, Ctrl+V, Ctrl+X, Ctrl+Z) unfiltered, Enter swallowed. ZahlFeld puts it on a box
// together with the box's Enter action and the selection of the whole text when the box gets
// the focus; windows with their own event filter call ZahlTasteBehandeln. A box text is read with
// ZahlFeldLesen, which takes a decimal comma as a point too and nothing but one whole number.

#include <QLineEdit>
#include <QObject>
#include <QString>

#include <functional>
#include <vector>
#include <optional>

class QKeyEvent;

namespace vestral::platform {

// Key code of a key press as the key handlers take it: 13 Enter, 8 Backspace, 127 Delete,
// 3 copy, 22 paste, else the character's code; 0 for keys that bring no character.
int TastenCode(const QKeyEvent* k);

// A key with Ctrl (not AltGr) other than Enter: a shortcut, which every box passes on.
bool IstKurzbefehl(const QKeyEvent* k);

// How strictly a numeric box takes keys.
enum class ZahlTasten {
    Ueblich,   // keys without a printable character (Ctrl+X, Ctrl+Z, Ctrl+A, Esc) reach the box
    NurZahlen  // the result window's K and DeltaG0 boxes: those are refused too (Tab and the
               // shortcuts still pass), and a read-only box takes no typed comma
};

// Key press in a numeric box: true when the key is swallowed (a refused key, Enter, or a comma
// that was put in as a point). `enter` is set for an accepted Enter.
bool ZahlTasteBehandeln(QLineEdit* box, const QKeyEvent* k, bool* enter = nullptr,
                        ZahlTasten art = ZahlTasten::Ueblich);

class ZahlFeld : public QObject {
public:
    // Installs itself on the box (and is owned by it); `beiEnter` may be empty.
    ZahlFeld(QLineEdit* box, std::function<void()> beiEnter);

protected:
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    QLineEdit* box_;
    std::function<void()> beiEnter_;
};

// Whether an empty box reads as 0 or is refused.
enum class LeeresFeld { Null, Abweisen };

// The number of a box text: its whole text, blanks at the ends aside and a comma read as a point,
// one number of the program's number form that a double holds; nothing for any other text.
std::optional<double> ZahlFeldLesen(const QString& text, LeeresFeld leer = LeeresFeld::Null);

// The number a box holds (ZahlFeldLesen, an empty box 0), NaN for a text that is no number: a
// change handler takes no value of it and leaves the naming to the window's check.
double FeldZahl(const QLineEdit* box);

// Why a box text is no number, naming the box ("Temperatur = \"1.000.5\" ist keine Zahl ...");
// empty when ZahlFeldLesen takes it.
QString ZahlFeldFehler(const QString& name, const QString& text, LeeresFeld leer = LeeresFeld::Null);

// A value the program puts into a box: the text is remembered, so that a change handler can tell
// it from a text the user typed (WieGezeigt) and keep the value behind it instead of reading back
// the rounded text.
void ZahlZeigen(QLineEdit* box, const QString& text);
bool WieGezeigt(const QLineEdit* box);

// A count typed into a box: its whole text one number (ZahlFeldLesen, an empty box 0), rounded
// half to even; 0 for a value beyond the 16-bit range; nothing for a text that is no number.
std::optional<int> GetippteZahl(const QString& text);

// Refuses the value in a box: an error message naming `grund`, then the focus back on the box
// with its whole text selected, so the next keys replace it.
void WertAbweisen(QLineEdit* box, const QString& grund);

// A box with the name a refusal gives it, and why the project cannot keep a number of it (empty
// when it can; no such check when not given).
struct BenanntesFeld {
    QLineEdit* box;
    QString name;
    std::function<QString(double)> grenze = {};
    // limits inside those of a double: a number beyond a double is put to `grenze` as an infinity
    // of its sign, so that its refusal names the box's own limits
    bool grenzeBeiUeberlauf = false;
};
// The number of a box, or nothing after the box was refused (WertAbweisen) for a text that is no
// number (ZahlFeldFehler) or a number its check gives a reason against.
std::optional<double> ZahlFeldWert(const BenanntesFeld& feld, LeeresFeld leer = LeeresFeld::Null);
// Refuses the first of the boxes that ZahlFeldWert refuses, boxes that are not enabled passed
// over; false then.
bool ZahlFelderPruefen(const std::vector<BenanntesFeld>& felder, LeeresFeld leer = LeeresFeld::Null);

}  // namespace vestral::platform
