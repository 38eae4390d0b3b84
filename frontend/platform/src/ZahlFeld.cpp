#include "platform/ZahlFeld.hpp"

#include "common/number_text.hpp"
#include "platform/UiServices.hpp"

#include <QKeyEvent>
#include <QTimer>

#include <cmath>

namespace vestral::platform {

int TastenCode(const QKeyEvent* k) {
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) return 13;
    if (k->key() == Qt::Key_Backspace) return 8;
    if (k->key() == Qt::Key_Delete) return 127;
    if (k->matches(QKeySequence::Copy)) return 3;
    if (k->matches(QKeySequence::Paste)) return 22;
    if (k->text().size() == 1 && k->text()[0].unicode() >= 32) return k->text()[0].unicode();
    return 0;
}

bool IstKurzbefehl(const QKeyEvent* k) {
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) return false;
    const Qt::KeyboardModifiers m = k->modifiers();
    // Ctrl+Alt is AltGr on some systems, which types characters
    return (m & (Qt::ControlModifier | Qt::MetaModifier)) && !(m & Qt::AltModifier);
}

bool ZahlTasteBehandeln(QLineEdit* box, const QKeyEvent* k, bool* enter, ZahlTasten art) {
    if (enter) *enter = false;
    const bool nurZahlen = art == ZahlTasten::NurZahlen;
    if (nurZahlen && (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab)) return false;
    if (IstKurzbefehl(k)) return false;
    int taste = TastenCode(k);
    if (nurZahlen && taste == 0 && !k->text().isEmpty()) taste = k->text()[0].unicode();
    if (taste == 0 || taste == 3 || taste == 22) return false;
    const int getippt = taste;
    if (!ZahlTasteFiltern(taste)) return true;
    if (taste == 13) {
        if (enter) *enter = true;
        return true;
    }
    if (getippt == ',') {
        if (!(nurZahlen && box->isReadOnly())) box->insert(QStringLiteral("."));
        return true;
    }
    return false;
}

ZahlFeld::ZahlFeld(QLineEdit* box, std::function<void()> beiEnter)
    : QObject(box), box_(box), beiEnter_(std::move(beiEnter)) {
    box->installEventFilter(this);
}

bool ZahlFeld::eventFilter(QObject* obj, QEvent* e) {
    if (obj != box_) return false;
    if (e->type() == QEvent::FocusIn) {
        // after the focus change has settled, so a mouse click does not undo the selection
        QTimer::singleShot(0, box_, [b = box_] { b->selectAll(); });
        box_->selectAll();
        return false;
    }
    if (e->type() != QEvent::KeyPress) return false;
    bool enter = false;
    const bool geschluckt = ZahlTasteBehandeln(box_, static_cast<QKeyEvent*>(e), &enter);
    if (enter && beiEnter_) beiEnter_();
    return geschluckt;
}

namespace {
NumberTextCheck feldPruefen(const QString& text) { return checkNumberText(commaToPoint(text.toStdString())); }
const char* const kGezeigt = "vestralGezeigterText";
}  // namespace

std::optional<double> ZahlFeldLesen(const QString& text, LeeresFeld leer) {
    return readTypedNumber(text.toStdString(), leer == LeeresFeld::Null);
}

double FeldZahl(const QLineEdit* box) { return ZahlFeldLesen(box->text()).value_or(std::nan("")); }

QString ZahlFeldFehler(const QString& name, const QString& text, LeeresFeld leer) {
    if (ZahlFeldLesen(text, leer)) return {};
    const QString zitat = name + QStringLiteral(" = \"") + text.trimmed() + QStringLiteral("\" ");
    switch (feldPruefen(text).fault) {
    case NumberTextFault::empty: return name + QStringLiteral(": keine Zahl eingegeben.");
    case NumberTextFault::overflow:
    case NumberTextFault::underflow:
        return zitat + QStringLiteral("liegt außerhalb des Zahlenbereichs: einen Betrag unter 1.797693E+308 "
                                      "und, von 0 verschieden, ab 4.9E-324 eingeben!");
    default:
        return zitat + QStringLiteral("ist keine Zahl: eine Zahl eingeben, ohne Tausenderpunkte, mit Dezimalpunkt "
                                      "oder -komma und nach Bedarf Exponent (z. B. 1000.5 oder 1.5E-3)!");
    }
}

void ZahlZeigen(QLineEdit* box, const QString& text) {
    box->setProperty(kGezeigt, text);
    box->setText(text);
}

bool WieGezeigt(const QLineEdit* box) {
    const QVariant gezeigt = box->property(kGezeigt);
    return gezeigt.isValid() && gezeigt.toString() == box->text();
}

std::optional<int> GetippteZahl(const QString& text) {
    const auto zahl = ZahlFeldLesen(text);
    if (!zahl) return std::nullopt;
    return toInt16HalfEven(*zahl).value_or(0);
}

void WertAbweisen(QLineEdit* box, const QString& grund) {
    ui().meldung(QStringLiteral("Ausführung nicht möglich"), grund, Symbol::Fehler);
    box->setFocus();
    box->selectAll();
}

std::optional<double> ZahlFeldWert(const BenanntesFeld& feld, LeeresFeld leer) {
    const QString text = feld.box->text();
    const auto zahl = ZahlFeldLesen(text, leer);
    QString grund;
    if (zahl) {
        if (feld.grenze) grund = feld.grenze(*zahl);
    } else {
        if (feld.grenzeBeiUeberlauf && feld.grenze && feldPruefen(text).fault == NumberTextFault::overflow)
            grund = feld.grenze(text.trimmed().startsWith(QLatin1Char('-')) ? -HUGE_VAL : HUGE_VAL);
        if (grund.isEmpty()) grund = ZahlFeldFehler(feld.name, text, leer);
    }
    if (grund.isEmpty()) return zahl;
    WertAbweisen(feld.box, grund);
    return std::nullopt;
}

bool ZahlFelderPruefen(const std::vector<BenanntesFeld>& felder, LeeresFeld leer) {
    for (const BenanntesFeld& f : felder)
        if (f.box->isEnabled() && !ZahlFeldWert(f, leer)) return false;
    return true;
}

}  // namespace vestral::platform
