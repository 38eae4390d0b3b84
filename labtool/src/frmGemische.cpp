#include "labtool/frmGemische.hpp"

#include "labtool/Atome.hpp"
#include "labtool/Einheiten.hpp"
#include "labtool/Gemische.hpp"
#include "labtool/Gemischprotokoll.hpp"
#include "labtool/Sitzungsdatei.hpp"
#include "common/number_text.hpp"
#include "platform/ZahlFeld.hpp"

#include "Fensterhilfen.hpp"
#include "platform/Benannt.hpp"
#include "platform/Fettschrift.hpp"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>

namespace vestral::labtool {

namespace {

constexpr const char* kNichtMoeglich = "Ausführung nicht möglich";

using platform::benannt;
using platform::FettSetzen;

QString anzeige(double x) { return utf8(Wertform(x)); }

// A quantity box: the value the session keeps of its text, or the refusal naming the box (its
// value then 0, no entry), by the rule the session file is read with.
struct Boxwert {
    double wert = 0;
    std::string abgelehnt;
};
Boxwert boxwert(const QLineEdit* box, const Sitzungsgroesse& g, const QString& name = {}) {
    const std::string text = box->text().trimmed().toStdString();
    const NumberTextCheck n = checkNumberText(commaToPoint(text));
    Boxwert b;
    if (n.fault == NumberTextFault::notANumber) {
        QString wer = name.isEmpty() ? utf8(g.name) : name;
        if (wer.endsWith(QLatin1Char(':'))) wer.chop(1);
        b.abgelehnt = platform::ZahlFeldFehler(wer, box->text()).toStdString();
        return b;
    }
    b.abgelehnt = SitzungsgroesseAbgelehnt(
        g, {n.value, n.fault == NumberTextFault::overflow, n.fault == NumberTextFault::underflow}, text, name.toStdString());
    if (b.abgelehnt.empty()) b.wert = n.value;
    return b;
}

struct Beschriftung {
    const char* ueberschrift;
    const char* label2;
    const char* text4P;
    const char* text4F;
    const char* text5P;
    const char* text5F;
    const char* text6P;
    const char* text6F;
};

const char* const kFormeln = "Geben Sie die Summenformeln für alle Mischungskomponenten an.";
const char* const kFormelnDichten = "Geben Sie die Summenformeln und Dichten für alle Mischungskomponenten an.";

const Beschriftung kBeschriftung[6] = {
    {},
    {"Vorgabe Stoffmengenanteile => Massenanteile", kFormeln, "Vorgabe Stoffmengenanteile (Prozent)",
     "Vorgabe Stoffmengenanteile", "berechnete Massenanteile (Prozent)", "berechnete Massenanteile", "", ""},
    {"Vorgabe Massenanteile => Stoffmengenanteile", kFormeln, "Vorgabe Massenanteile (Prozent)",
     "Vorgabe Massenanteile", "berechn. Stoffmengenanteile (Prozent)", "berechn. Stoffmengenanteile", "", ""},
    {"Vorgabe Einwaage => Stoffmengen- und Massenanteile", kFormeln, "Vorgabe Einwaage-Massen m(i) /g",
     "Vorgabe Einwaage-Massen m(i) /g", "berechnete Massenanteile (Prozent)", "berechn. Massenanteile",
     "berechn. Stoffmengenanteile (Prozent)", "berechn. Stoffmengenanteile"},
    {"Vorgabe Massenanteile und Probevolumen => Einwaage-Rezeptur", kFormelnDichten,
     "Vorgabe Massenanteile (Prozent)", "Vorgabe Massenanteile", "berechnete Massen m(i) /g",
     "berechnete Massen m(i) /g", "berechnete Volumina V(i) / cm^3", "berechnete Volumina V(i) / cm^3"},
    {"Vorgabe Stoffmengenanteile und Probevolumen => Einwaage-Rezeptur", kFormelnDichten,
     "Vorgabe Stoffmengenanteile (Prozent)", "Vorgabe Stoffmengenanteile", "berechnete Massen m(i) /g",
     "berechnete Massen m(i) /g", "berechnete Volumina V(i) / cm^3", "berechnete Volumina V(i) / cm^3"},
};

}  // namespace

frmGemische::frmGemische(DexilZustand& zustand, std::function<void()> protokollZeigen,
                         std::function<void()> protokollGeschrieben, QWidget* parent)
    : QWidget(parent), z_(zustand), protokollZeigen_(std::move(protokollZeigen)),
      protokollGeschrieben_(std::move(protokollGeschrieben)) {
    setObjectName(QStringLiteral("frmGemische"));
    setWindowTitle(QStringLiteral("Umrechnungen, Einwaage-Rezepturen"));
    z_.AnzahlKomponenten = std::clamp(z_.AnzahlKomponenten, 2, 6);
    z_.GemischModus = std::clamp(z_.GemischModus, 1, 5);
    aufbauen();
    z_.MolmassenGeaendert = true;
    TabellenKopfFaellig = true;
    optProzent[z_.ProzentModus ? 0 : 1]->setChecked(true);
    optProzent_Click(z_.ProzentModus ? 0 : 1);
    KomponentenZeilenZeigen();
    // before the number-box filters, which would put a typed comma into the read-only remainder box
    for (int i = 1; i <= 6; ++i) txtVorgabe[i]->installEventFilter(this);
    HilfeTaste(this, kHilfeGemische);
}

QString frmGemische::RestHinweis() const {
    return z_.ProzentModus ? QStringLiteral(" Rest zu 100 %: wird beim Berechnen eingesetzt ")
                           : QStringLiteral(" Rest zu 1: wird beim Berechnen eingesetzt ");
}

void frmGemische::restHinweisSetzen() {
    for (int i = 1; i <= 6; ++i) txtVorgabe[i]->setToolTip(txtVorgabe[i]->isReadOnly() ? RestHinweis() : QString());
}

// The remainder box takes no typing: a typed character shows its tooltip at once, as the pointer
// resting on it does; Enter, shortcuts and keys that type nothing pass.
bool frmGemische::eventFilter(QObject* objekt, QEvent* ereignis) {
    auto* box = qobject_cast<QLineEdit*>(objekt);
    if (!box || !box->isReadOnly() || ereignis->type() != QEvent::KeyPress) return QWidget::eventFilter(objekt, ereignis);
    const auto* k = static_cast<const QKeyEvent*>(ereignis);
    const int taste = platform::TastenCode(k);
    if (platform::IstKurzbefehl(k) || taste == 0 || taste == 13) return false;
    QToolTip::showText(box->mapToGlobal(QPoint(0, box->height())), box->toolTip(), box);
    return true;
}

int frmGemische::n() const { return z_.AnzahlKomponenten; }

void frmGemische::aufbauen() {
    auto* spalte = new QVBoxLayout(this);
    kopfAufbauen(spalte);
    spalte->addLayout(einstellungenAufbauen());
    spalte->addWidget(stoffrahmenAufbauen());
    spalte->addLayout(volumenzeileAufbauen());
    spalte->addLayout(wertetabelleAufbauen());
    spalte->addStretch(1);
    spalte->addLayout(knopfleisteAufbauen());
    signaleVerbinden();
}

QLabel* frmGemische::neuesLabel(const QString& name, const QString& text) {
    return benannt(new QLabel(text, this), name);
}

QLineEdit* frmGemische::neueBox(const QString& name) { return benannt(new QLineEdit(this), name); }

// Title, rule and the line numbers 1.) to 6.) the later rows use.
void frmGemische::kopfAufbauen(QVBoxLayout* spalte) {
    ueberschrift = neuesLabel(QStringLiteral("ueberschrift"), {});
    FettSetzen(ueberschrift, true);
    spalte->addWidget(ueberschrift);
    Line1 = benannt(new QFrame(this), QStringLiteral("Line1"));
    Line1->setFrameShape(QFrame::HLine);
    spalte->addWidget(Line1);
    for (int k = 1; k <= 6; ++k)
        lblLineNo[k] = neuesLabel(QStringLiteral("lblLineNo_%1").arg(k), QStringLiteral("%1.)").arg(k));
}

// Rows 1 and 2: number of components and percent or fraction.
QGridLayout* frmGemische::einstellungenAufbauen() {
    auto* oben = new QGridLayout;
    Label1 = neuesLabel(QStringLiteral("Label1"), QStringLiteral("Wieviel Komponenten hat die Mischung (2...6)?"));
    txtKompzahl = benannt(new QSpinBox(this), QStringLiteral("txtKompzahl"));
    txtKompzahl->setRange(2, 6);
    txtKompzahl->setValue(n());
    Label1->setBuddy(txtKompzahl);
    oben->addWidget(lblLineNo[1], 0, 0);
    oben->addWidget(Label1, 0, 1);
    oben->addWidget(txtKompzahl, 0, 2, Qt::AlignLeft);
    Label7 = neuesLabel(QStringLiteral("Label7"), QStringLiteral("Rechnen mit"));
    auto* wahl = new QHBoxLayout;
    const QString optTexte[] = {QStringLiteral("Prozenten (0...100)"),
                                QStringLiteral("Massen-/Stoffmengenanteilen (0...1)")};
    for (int k = 0; k < 2; ++k) {
        optProzent[k] = benannt(new QRadioButton(optTexte[k], this), QStringLiteral("optProzent_%1").arg(k));
        wahl->addWidget(optProzent[k]);
        connect(optProzent[k], &QRadioButton::toggled, this, [this, k](bool an) {
            if (an) optProzent_Click(k);
        });
    }
    wahl->addStretch(1);
    oben->addWidget(lblLineNo[2], 1, 0);
    oben->addWidget(Label7, 1, 1);
    oben->addLayout(wahl, 1, 2);
    oben->setColumnStretch(2, 1);
    return oben;
}

// Row 3: formula, molar mass and density per component, and the molar-mass button.
QFrame* frmGemische::stoffrahmenAufbauen() {
    Frame1 = benannt(new QFrame(this), QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::StyledPanel);
    auto* rahmen = new QGridLayout(Frame1);
    Label2 = neuesLabel(QStringLiteral("Label2"), {});
    Label2->setToolTip(QStringLiteral(" Daraus werden die Molmassen berechnet "));
    rahmen->addWidget(lblLineNo[3], 0, 0);
    rahmen->addWidget(Label2, 0, 1, 1, 3);
    Label13 = neuesLabel(QStringLiteral("Label13"), QStringLiteral("Formel"));
    Label12 = neuesLabel(QStringLiteral("Label12"), QStringLiteral(" der Mischungskomponente"));
    Label10 = neuesLabel(QStringLiteral("Label10"), QStringLiteral("Molmasse"));
    Label3 = neuesLabel(QStringLiteral("Label3"), QStringLiteral(" M/ (kg/kmol)    "));
    Label9 = neuesLabel(QStringLiteral("Label9"), QStringLiteral("Dichte"));
    Label11 = neuesLabel(QStringLiteral("Label11"), QStringLiteral(" rho /(kg/ m^3)  "));
    rahmen->addWidget(Label13, 1, 1);
    rahmen->addWidget(Label12, 2, 1);
    rahmen->addWidget(Label10, 1, 2);
    rahmen->addWidget(Label3, 2, 2);
    rahmen->addWidget(Label9, 1, 3);
    rahmen->addWidget(Label11, 2, 3);
    for (int i = 1; i <= 6; ++i) {
        lblNr[i] = neuesLabel(QStringLiteral("lblNr_%1").arg(i), QStringLiteral("Stoff (%1)").arg(i));
        txtFormel[i] = neueBox(QStringLiteral("txtFormel_%1").arg(i));
        txtMolmasse[i] = neueBox(QStringLiteral("txtMolmasse_%1").arg(i));
        txtDichte[i] = neueBox(QStringLiteral("txtDichte_%1").arg(i));
        lblNr[i]->setBuddy(txtFormel[i]);
        rahmen->addWidget(lblNr[i], 2 + i, 0);
        rahmen->addWidget(txtFormel[i], 2 + i, 1);
        rahmen->addWidget(txtMolmasse[i], 2 + i, 2);
        rahmen->addWidget(txtDichte[i], 2 + i, 3);
    }
    Label3->setBuddy(txtMolmasse[1]);
    Label11->setBuddy(txtDichte[1]);
    cmdCalcMM = benannt(new QPushButton(QStringLiteral("Molmassen aus Formeln  berechnen"), Frame1),
                        QStringLiteral("cmdCalcMM"));
    rahmen->addWidget(cmdCalcMM, 9, 1, 1, 2, Qt::AlignLeft);
    rahmen->setColumnStretch(1, 2);
    rahmen->setColumnStretch(2, 1);
    rahmen->setColumnStretch(3, 1);
    return Frame1;
}

// Row 4: sample volume of the weigh-in recipes.
QHBoxLayout* frmGemische::volumenzeileAufbauen() {
    auto* volumen = new QHBoxLayout;
    lblVolumen = neuesLabel(QStringLiteral("lblVolumen"), QStringLiteral("gewünschtes Probe-Volumen V/ cm^3 ="));
    txtVolumen = neueBox(QStringLiteral("txtVolumen"));
    lblVolumen->setBuddy(txtVolumen);
    Label4 = neuesLabel(QStringLiteral("Label4"), QStringLiteral("(V = 100 => Volumen-% der Mischung)"));
    volumen->addWidget(lblLineNo[4]);
    volumen->addWidget(lblVolumen);
    volumen->addWidget(txtVolumen);
    volumen->addWidget(Label4);
    volumen->addStretch(1);
    return volumen;
}

// Rows 5 and 6: given values and the two read-only result rows, one column per component.
QGridLayout* frmGemische::wertetabelleAufbauen() {
    auto* werte = new QGridLayout;
    lblText4 = neuesLabel(QStringLiteral("lblText4"), {});
    lblText5 = neuesLabel(QStringLiteral("lblText5"), {});
    lblText6 = neuesLabel(QStringLiteral("lblText6"), {});
    werte->addWidget(lblLineNo[5], 0, 0);
    werte->addWidget(lblText4, 0, 1, 1, 6);
    werte->addWidget(lblLineNo[6], 3, 0);
    werte->addWidget(lblText5, 3, 1, 1, 6);
    werte->addWidget(lblText6, 5, 1, 1, 6);
    for (int i = 1; i <= 6; ++i) {
        Label8[i] = neuesLabel(QStringLiteral("Label8_%1").arg(i), QStringLiteral("Stoff (%1)").arg(i));
        txtVorgabe[i] = neueBox(QStringLiteral("txtVorgabe_%1").arg(i));
        txtResult[i] = neueBox(QStringLiteral("txtResult_%1").arg(i));
        txtResult2[i] = neueBox(QStringLiteral("txtResult2_%1").arg(i));
        Label8[i]->setBuddy(txtVorgabe[i]);
        for (QLineEdit* r : {txtResult[i], txtResult2[i]}) {
            r->setReadOnly(true);
            farben(r, Qt::black, kHellgelb);
        }
        werte->addWidget(Label8[i], 1, i);
        werte->addWidget(txtVorgabe[i], 2, i);
        werte->addWidget(txtResult[i], 4, i);
        werte->addWidget(txtResult2[i], 6, i);
    }
    lblText5->setBuddy(txtResult[1]);
    lblText6->setBuddy(txtResult2[1]);
    return werte;
}

QHBoxLayout* frmGemische::knopfleisteAufbauen() {
    auto* knoepfe = new QHBoxLayout;
    cmdClose = benannt(new QPushButton(QStringLiteral("Schließen <Esc>"), this), QStringLiteral("cmdClose"));
    cmdDruckblatt = benannt(new QPushButton(QStringLiteral("Protokoll zeigen"), this), QStringLiteral("cmdDruckblatt"));
    cmdDruckblatt->setToolTip(QStringLiteral(
        " ... editieren, drucken, als Textfile speichern, unformatiert oder Excel-formatiert in Zwischenablege kopieren "));
    cmdCalc = benannt(new QPushButton(QStringLiteral("Berechnen"), this), QStringLiteral("cmdCalc"));
    cmdCalc->setToolTip(QStringLiteral(" ... und Protokoll schreiben "));
    knoepfe->addWidget(cmdClose);
    knoepfe->addWidget(cmdDruckblatt);
    knoepfe->addWidget(cmdCalc);
    knoepfe->addStretch(1);
    return knoepfe;
}

void frmGemische::signaleVerbinden() {
    for (int i = 1; i <= 6; ++i) verbinden(i);
    // a value the window shows stays as held; only a typed text is read
    connect(txtVolumen, &QLineEdit::textChanged, this, [this] {
        if (!platform::WieGezeigt(txtVolumen)) z_.ProbeVolumen = boxwert(txtVolumen, kProbeVolumen).wert;
        TabellenKopfFaellig = true;
    });
    connect(txtVolumen, &QLineEdit::editingFinished, this,
            [this] { eingabePruefen(txtVolumen, kProbeVolumen, QStringLiteral("Probe-Volumen:")); });
    new platform::ZahlFeld(txtVolumen, {});
    connect(txtKompzahl, &QSpinBox::valueChanged, this, [this](int wert) {
        z_.AnzahlKomponenten = std::clamp(wert, 2, 6);
        z_.MolmassenGeaendert = true;
        TabellenKopfFaellig = true;
        KomponentenZeilenZeigen();
    });
    connect(cmdCalcMM, &QPushButton::clicked, this, [this] { cmdCalcMM_Click(); });
    connect(cmdCalc, &QPushButton::clicked, this, [this] { cmdCalc_Click(); });
    connect(cmdDruckblatt, &QPushButton::clicked, this, [this] {
        if (protokollZeigen_) protokollZeigen_();
    });
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    schliessenAufEsc(this, cmdClose);
}

void frmGemische::verbinden(int i) {
    auto weiter = [this](std::array<QLineEdit*, 7>& boxen, int i) { boxen[i >= n() ? 1 : i + 1]->setFocus(); };
    connect(txtFormel[i], &QLineEdit::textChanged, this, [this, i](const QString& t) {
        z_.GemischFormel[i] = t.toStdString();
        z_.MolmassenGeaendert = true;
        TabellenKopfFaellig = true;
    });
    connect(txtFormel[i], &QLineEdit::returnPressed, this, [this, i, weiter] { weiter(txtFormel, i); });
    connect(txtMolmasse[i], &QLineEdit::textChanged, this, [this, i] {
        if (!platform::WieGezeigt(txtMolmasse[i]))
            z_.GemischMolmasse[i] = static_cast<float>(boxwert(txtMolmasse[i], kMolmasse).wert);
        z_.MolmassenGeaendert = true;
        TabellenKopfFaellig = true;
    });
    connect(txtMolmasse[i], &QLineEdit::editingFinished, this,
            [this, i] { eingabePruefen(txtMolmasse[i], kMolmasse, QStringLiteral("Molmasse von Stoff (%1):").arg(i)); });
    new platform::ZahlFeld(txtMolmasse[i], [this, i, weiter] { weiter(txtMolmasse, i); });
    connect(txtDichte[i], &QLineEdit::textChanged, this, [this, i] {
        if (!platform::WieGezeigt(txtDichte[i]))
            z_.GemischDichte[i] = static_cast<float>(boxwert(txtDichte[i], kDichteKgProM3).wert * kDichteKgProM3.faktor);
    });
    connect(txtDichte[i], &QLineEdit::editingFinished, this, [this, i] {
        eingabePruefen(txtDichte[i], kDichteKgProM3, QStringLiteral("Dichte von Stoff (%1):").arg(i));
    });
    new platform::ZahlFeld(txtDichte[i], [this, i, weiter] { weiter(txtDichte, i); });
    connect(txtVorgabe[i], &QLineEdit::textChanged, this, [this, i] {
        if (z_.GemischModus != 3 && i < n()) txtVorgabe[n()]->setText(QStringLiteral(" 0"));
    });
    new platform::ZahlFeld(txtVorgabe[i], [this, i] {
        const int letzte = z_.GemischModus == 3 ? n() : n() - 1;
        if (i < letzte) {
            txtVorgabe[i + 1]->setFocus();
        } else {
            cmdCalc_Click();
        }
    });
}

void frmGemische::KomponentenZeilenZeigen() {
    const int t = z_.GemischModus;
    for (int i = 1; i <= 6; ++i) {
        const bool da = i <= n();
        for (QWidget* w : std::initializer_list<QWidget*>{txtFormel[i], lblNr[i], txtMolmasse[i], Label8[i],
                                                          txtVorgabe[i], txtResult[i], txtDichte[i]}) {
            w->setVisible(da);
        }
        txtResult2[i]->setVisible(da && t > 2);
        if (!da) continue;
        if (txtFormel[i]->text().isEmpty()) txtMolmasse[i]->clear();
        txtFormel[i]->setText(utf8(z_.GemischFormel[i]));
        platform::ZahlZeigen(txtMolmasse[i], anzeige(z_.GemischMolmasse[i]));
        FettSetzen(Label8[i], true);
        txtVorgabe[i]->setReadOnly(false);
        farben(txtVorgabe[i], Qt::black, Qt::white);
        if (z_.GemischDichte[i] > 0) platform::ZahlZeigen(txtDichte[i], anzeige(1000 * static_cast<double>(z_.GemischDichte[i])));
        txtDichte[i]->setEnabled(t > 3);
        farben(txtDichte[i], Qt::black, t > 3 ? QColor(Qt::white) : palette().color(QPalette::Button));
    }
    Label9->setEnabled(t > 3);
    Label11->setEnabled(t > 3);
    lblText6->setVisible(t > 2);
    if (t != 3) {
        txtVorgabe[n()]->setReadOnly(true);
        farben(txtVorgabe[n()], Qt::black, kHellgelb);
        FettSetzen(Label8[n()], false);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{lblLineNo[4], lblVolumen, txtVolumen, Label4}) w->setVisible(t > 3);
    if (t > 3) platform::ZahlZeigen(txtVolumen, anzeige(z_.ProbeVolumen));
    restHinweisSetzen();
}

void frmGemische::beschriftungen() {
    const int t = z_.GemischModus;
    const Beschriftung& b = kBeschriftung[t];
    const bool p = z_.ProzentModus;
    ueberschrift->setText(QString::fromUtf8(b.ueberschrift));
    Label2->setText(QString::fromUtf8(b.label2));
    lblText4->setText(QString::fromUtf8(p ? b.text4P : b.text4F));
    lblText5->setText(QString::fromUtf8(p ? b.text5P : b.text5F));
    lblText6->setText(QString::fromUtf8(p ? b.text6P : b.text6F));
    const int erste = t > 3 ? 5 : 4;
    lblLineNo[5]->setText(QStringLiteral("%1.)").arg(erste));
    lblLineNo[6]->setText(QStringLiteral("%1.)").arg(erste + 1));
}

void frmGemische::optProzent_Click(int k) {
    z_.ProzentModus = k == 0;
    FettSetzen(optProzent[0], k == 0);
    FettSetzen(optProzent[1], k == 1);
    for (int i = 1; i <= n(); ++i) {
        if (z_.GemischModus != 3) txtVorgabe[i]->setText(QStringLiteral(" 0"));
        txtResult[i]->setText(QStringLiteral(" 0"));
        txtResult2[i]->setText(QStringLiteral(" 0"));
    }
    beschriftungen();
    restHinweisSetzen();
}

bool frmGemische::FuIsMolmassenKomplett() const {
    for (int i = 1; i <= n(); ++i) {
        if (!(z_.GemischMolmasse[i] >= 1E-06f)) return false;
    }
    return true;
}

void frmGemische::cmdCalcMM_Click() {
    for (int i = 1; i <= n(); ++i) {
        if (txtFormel[i]->text().isEmpty()) continue;
        std::string formel = z_.GemischFormel[i];
        const MolmasseErgebnis e = MolmasseAusFormel(formel);
        // a refused formula is kept as typed, so the next session shows it refused again
        if (!e.Fehler) z_.GemischFormel[i] = formel;
        z_.GemischMolmasse[i] = e.Fehler ? 0.0f : e.Molmasse;
        if (e.Fehler) {
            farben(txtMolmasse[i], Qt::white, Qt::red);
            platform::ZahlZeigen(txtMolmasse[i], QStringLiteral("Unzulässige Eingabe"));
        } else {
            farben(txtMolmasse[i], Qt::black, Qt::white);
            platform::ZahlZeigen(txtMolmasse[i], anzeige(z_.GemischMolmasse[i]));
        }
    }
}

void frmGemische::eingabePruefen(QLineEdit* box, const Sitzungsgroesse& g, const QString& name) {
    if (pruefend_ || platform::WieGezeigt(box)) return;
    const Boxwert b = boxwert(box, g, name);
    if (b.abgelehnt.empty()) return;
    pruefend_ = true;  // the message takes the focus from the box
    abgelehnt(utf8(b.abgelehnt));
    box->setFocus();
    box->selectAll();
    pruefend_ = false;
}

bool frmGemische::vorgabenLesen(GemischVorgabe& g, int bis) {
    for (int i = 1; i <= bis; ++i) {
        const auto wert = platform::ZahlFeldWert({txtVorgabe[i], lblText4->text() + QStringLiteral(", ") + Label8[i]->text()});
        if (!wert) return false;
        g[i] = *wert;
    }
    return true;
}

bool frmGemische::abgelehnt(const QString& text) {
    platform::ui().meldung(QString::fromUtf8(kNichtMoeglich), text, platform::Symbol::Fehler);
    return true;
}

bool frmGemische::DichtenPruefen() {
    for (int i = 1; i <= n(); ++i) {
        if (z_.GemischDichte[i] < 0) {
            abgelehnt(utf8(GemischFehlerText(GemischFehler::NegativeDichte)));
            return false;
        }
    }
    float produkt = 1;
    for (int i = 1; i <= n(); ++i) produkt *= z_.GemischDichte[i];
    if (produkt > 0) return true;
    platform::ui().meldung(
        QStringLiteral("Warnung"),
        QStringLiteral("Keine (vollständige) Angabe der Dichten!\r\n\r\nEs wird mit rho = 1000 kg/m^3 für alle fehlenden "
                       "Dichten gerechnet.\r\n(Diese Tatsache ist natürlich ohne Einfluss auf die berechneten "
                       "Massenverhältnisse.)"),
        platform::Symbol::Ausruf);
    for (int i = 1; i <= n(); ++i) {
        if (!(z_.GemischDichte[i] > 0)) txtDichte[i]->setText(QStringLiteral("1000"));
    }
    return true;
}

void frmGemische::cmdCalc_Click() {
    if (z_.GemischModus == 3) {
        einwaageRechnen();
    } else {
        anteileRechnen();
    }
}

void frmGemische::anteileRechnen() {
    const int t = z_.GemischModus;
    GemischVorgabe g{};
    if (!vorgabenLesen(g, n() - 1)) return;
    if (t > 3 && !DichtenPruefen()) return;
    const double faktor = z_.ProzentModus ? 1 : 100;
    double s = 0;
    for (int i = 1; i < n(); ++i) {
        g[i] *= faktor;
        s += g[i];
    }
    for (int i = 1; i < n(); ++i) {
        if (g[i] < 0) {
            abgelehnt(utf8(GemischFehlerText(GemischFehler::NegativerWert)));
            return;
        }
    }
    const bool zuViel = t == 1 ? s > 100 : static_cast<float>(s) > 100.0f;
    if (zuViel) {
        abgelehnt(z_.ProzentModus ? QStringLiteral("S U M M E   G R Ö S S E R   A L S   1 0 0 % !")
                                  : QStringLiteral("S U M M E   G R Ö S S E R   A L S   1 !"));
        return;
    }
    g[n()] = 100 - s;
    txtVorgabe[n()]->setText(anzeige(g[n()] / faktor));
    if (!FuIsMolmassenKomplett()) {
        abgelehnt(QStringLiteral("Noch nicht alle Molmassen verfügbar\r\n\r\n(aus Formeln berechnen oder direkte Eingabe)"));
        return;
    }
    GemischFehler f = GemischFehler::Keiner;
    switch (t) {
    case 1: f = MassenanteileAusStoffmengenanteilen(z_, g); break;
    case 2: f = StoffmengenanteileAusMassenanteilen(z_, g); break;
    case 4: f = RezepturAusMassenanteilen(z_, g); break;
    default: f = RezepturAusStoffmengenanteilen(z_, g); break;
    }
    if (f != GemischFehler::Keiner) {
        abgelehnt(utf8(GemischFehlerText(f)));
        return;
    }
    for (int i = 1; i <= n(); ++i) {
        if (t == 1) {
            z_.Massenanteile[i] = static_cast<float>(z_.Massenanteile[i] / faktor);
            txtResult[i]->setText(anzeige(z_.Massenanteile[i]));
            z_.VorgabeStoffmengenanteile[i] = g[i] / faktor;
        } else if (t == 2) {
            z_.Stoffmengenanteile[i] = static_cast<float>(z_.Stoffmengenanteile[i] / faktor);
            txtResult[i]->setText(anzeige(z_.Stoffmengenanteile[i]));
            z_.VorgabeWerte[i] = g[i] / faktor;
        } else {
            txtResult[i]->setText(anzeige(z_.EinwaageMassen[i]));
            txtResult2[i]->setText(anzeige(z_.Teilvolumina[i]));
        }
    }
    protokollieren();
}

void frmGemische::einwaageRechnen() {
    if (!FuIsMolmassenKomplett()) {
        abgelehnt(QStringLiteral("Noch nicht alle Molmassen verfügbar\r\n\r\n(aus Formeln berechnen oder direkte Eingabe)"));
        return;
    }
    GemischVorgabe g{};
    if (!vorgabenLesen(g, n())) return;
    const GemischFehler f = AnteileAusEinwaage(z_, g);
    if (f != GemischFehler::Keiner) {
        abgelehnt(utf8(GemischFehlerText(f)));
        return;
    }
    const double faktor = z_.ProzentModus ? 1 : 100;
    for (int i = 1; i <= n(); ++i) {
        z_.VorgabeWerte[i] = g[i];
        z_.Stoffmengenanteile[i] = static_cast<float>(z_.Stoffmengenanteile[i] / faktor);
        txtResult2[i]->setText(anzeige(z_.Stoffmengenanteile[i]));
        z_.Massenanteile[i] = static_cast<float>(z_.Massenanteile[i] / faktor);
        txtResult[i]->setText(anzeige(z_.Massenanteile[i]));
    }
    protokollieren();
}

void frmGemische::protokollieren() {
    if (z_.MolmassenGeaendert) {
        SchreibProtMolmassen(z_);
        z_.MolmassenGeaendert = false;
    }
    SchreibProtTabelle(z_, TabellenKopfFaellig);
    if (protokollGeschrieben_) protokollGeschrieben_();
}

}  // namespace vestral::labtool
