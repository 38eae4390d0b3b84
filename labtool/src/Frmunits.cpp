#include "labtool/Frmunits.hpp"

#include "labtool/Einheiten.hpp"
#include "labtool/Umrechnungstexte.hpp"

#include "Fensterhilfen.hpp"
#include "platform/Benannt.hpp"
#include "platform/MdiEinbettung.hpp"
#include "platform/Twips.hpp"
#include "platform/ZahlFeld.hpp"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace vestral::labtool {

namespace {

using platform::benannt;

}  // namespace

Frmunits::Frmunits(DexilZustand& zustand, QWidget* parent) : QWidget(parent), z_(zustand) {
    bauen();
    // Load: hint, temperature note, hidden frames and input
    Label2->setText(QString::fromUtf8(EinheitenHinweiszeile));
    TextTdiff->setPlainText(anzeigeText(TemperaturDifferenzen()));
    lblR->setText(anzeigeText(GaskonstantenTabelle()));
    Frame1->hide();
    fraTdiff->hide();
    txtQuantInput->hide();
    Label1->hide();
    for (int q = 1; q <= GroessenAnzahl; ++q) cmbEinheiten->addItem(utf8(EinheitText(q, 0)));
    int breit = 0;
    for (const QString& zeile : TextTdiff->toPlainText().split(QLatin1Char('\n')))
        breit = std::max(breit, TextTdiff->fontMetrics().horizontalAdvance(zeile));
    TextTdiff->setMinimumWidth(std::max(platform::px(4092), breit + 40));
    // the rows of the current quantity, so the window is sized for them before it is shown
    zeigen();
}

void Frmunits::zeigen() {
    z_.GroesseAktuell = std::clamp(z_.GroesseAktuell, 1, GroessenAnzahl);
    cmbEinheiten->setCurrentIndex(z_.GroesseAktuell - 1);
    cmbEinheiten_Click();
}

void Frmunits::bauen() {
    setObjectName(QStringLiteral("Frmunits"));
    setWindowTitle(QStringLiteral(" Einheitenumrechnung "));
    // the quantities scroll when the window is lower than they need; the buttons stay in view
    auto* inhalt = new QWidget(this);
    auto* haupt = new QVBoxLayout(inhalt);
    haupt->setContentsMargins(0, 0, 0, 0);

    cmbEinheiten = benannt(new QComboBox(this), QStringLiteral("cmbEinheiten"));
    cmbEinheiten->setFont(QFont(QStringLiteral("Arial")));
    cmbEinheiten->setMinimumWidth(platform::px(6588));
    cmbEinheiten->setMaxVisibleItems(GroessenAnzahl);
    connect(cmbEinheiten, &QComboBox::activated, this, [this] { cmbEinheiten_Click(); });
    haupt->addWidget(cmbEinheiten, 0, Qt::AlignHCenter);

    Label2 = benannt(new QLabel(this), QStringLiteral("Label2"));
    Label2->setWordWrap(true);
    haupt->addWidget(Label2);

    // rows: input box and its label | option button | value | unit
    zeilen_ = new QGridLayout;
    zeilen_->setVerticalSpacing(0);
    zeilen_->setColumnStretch(3, 1);
    gruppe_ = new QButtonGroup(this);
    for (int i = 1; i <= MaxEinheiten; ++i) {
        optQuant[i] = benannt(new QRadioButton(this), QStringLiteral("optQuant_%1").arg(i));
        txtWert[i] = benannt(new QLineEdit(this), QStringLiteral("txtWert_%1").arg(i));
        txtWert[i]->setReadOnly(true);
        txtWert[i]->setFixedWidth(platform::px(1452));
        txtWert[i]->setFocusPolicy(Qt::ClickFocus);
        lblQuant[i] = benannt(new QLabel(this), QStringLiteral("lblQuant_%1").arg(i));
        lblQuant[i]->setBuddy(optQuant[i]);
        gruppe_->addButton(optQuant[i], i);
        zeilen_->addWidget(optQuant[i], i, 1);
        zeilen_->addWidget(txtWert[i], i, 2);
        zeilen_->addWidget(lblQuant[i], i, 3);
    }
    // the ticked button counts, however it was ticked (mouse, keys, assistive technology)
    connect(gruppe_, &QButtonGroup::idToggled, this, [this](int k, bool an) {
        if (an && k != z_.EinheitWahl[z_.GroesseAktuell]) optQuant_Click(k);
    });
    txtQuantInput = benannt(new QLineEdit(this), QStringLiteral("txtQuantInput"));
    txtQuantInput->setFixedWidth(platform::px(1272));
    Label1 = benannt(new QLabel(QStringLiteral("Vorgabewert"), this), QStringLiteral("Label1"));
    Label1->setBuddy(txtQuantInput);
    zeilen_->addWidget(txtQuantInput, 1, 0);
    zeilen_->addWidget(Label1, 2, 0, Qt::AlignTop);
    haupt->addLayout(zeilen_);

    fraTdiff = benannt(new QGroupBox(QStringLiteral("Temperatur-Differenzen"), this), QStringLiteral("fraTdiff"));
    TextTdiff = benannt(new QPlainTextEdit(fraTdiff), QStringLiteral("TextTdiff"));
    TextTdiff->setReadOnly(true);
    TextTdiff->setMinimumSize(platform::px(4092), platform::px(1812));
    (new QVBoxLayout(fraTdiff))->addWidget(TextTdiff);
    haupt->addWidget(fraTdiff, 0, Qt::AlignHCenter);

    Frame1 = benannt(new QGroupBox(this), QStringLiteral("Frame1"));
    lblR = benannt(new QLabel(Frame1), QStringLiteral("lblR"));
    QFont fest(QStringLiteral("Courier"));
    fest.setStyleHint(QFont::TypeWriter);
    lblR->setFont(fest);
    lblR->setTextInteractionFlags(Qt::TextSelectableByMouse);
    (new QVBoxLayout(Frame1))->addWidget(lblR);
    haupt->addWidget(Frame1);
    haupt->addStretch(1);

    auto* knoepfe = new QHBoxLayout;
    cmdClose = benannt(new QPushButton(QStringLiteral("Schließen"), this), QStringLiteral("cmdClose"));
    cmdUmrechnen = benannt(new QPushButton(QStringLiteral("Umrechnen <Enter>"), this), QStringLiteral("cmdUmrechnen"));
    for (auto* b : {cmdClose, cmdUmrechnen}) b->setMinimumSize(platform::px(1692), platform::px(512));
    knoepfe->addStretch(1);
    knoepfe->addWidget(cmdClose);
    knoepfe->addStretch(1);
    knoepfe->addWidget(cmdUmrechnen);
    knoepfe->addStretch(1);
    auto* fenster = new QVBoxLayout(this);
    fenster->addWidget(new platform::Rollbereich(inhalt, this), 1);
    fenster->addLayout(knoepfe);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdUmrechnen, &QPushButton::clicked, this, [this] { cmdUmrechnen_Click(); });

    new platform::ZahlFeld(txtQuantInput, [this] { cmdUmrechnen_Click(); });
    // installed after the key filter, so it sees every key first: a key ends the warning colour
    txtQuantInput->installEventFilter(this);
    // the window sees the arrow keys before its controls
    for (auto* w : findChildren<QWidget*>()) w->installEventFilter(this);
    HilfeTaste(this, kHilfeEinheiten);
}

void Frmunits::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    platform::UnterfensterAnpassen(this);
}

void Frmunits::cmbEinheiten_Click() {
    z_.GroesseAktuell = cmbEinheiten->currentIndex() + 1;
    for (int i = 1; i <= MaxEinheiten; ++i) optQuant[i]->setToolTip(utf8(EinheitHinweis(z_.GroesseAktuell, i)));
    EinheitenZeigen(z_.GroesseAktuell);
    txtQuantInput->setText(QStringLiteral("0"));
    platform::UnterfensterAnpassen(this);  // longer captions widen the window
}

void Frmunits::zeileZeigen(int q, int i) {
    const QString einheit = utf8(EinheitText(q, i));
    optQuant[i]->setText(einheit);
    lblQuant[i]->setText(einheit);
    txtWert[i]->setText(QStringLiteral(" 0"));
    for (QWidget* w : {static_cast<QWidget*>(optQuant[i]), static_cast<QWidget*>(txtWert[i]),
                       static_cast<QWidget*>(lblQuant[i])})
        w->show();
}

void Frmunits::EinheitenZeigen(int q) {
    for (int i = 1; i <= MaxEinheiten; ++i) {
        optQuant[i]->hide();
        lblQuant[i]->hide();
        txtWert[i]->hide();
    }
    const bool tabelle = q == GroesseGaskonstanten;
    Frame1->setVisible(tabelle);
    fraTdiff->setVisible(q == GroesseTemperatur);
    cmdUmrechnen->setEnabled(!tabelle);
    txtQuantInput->setVisible(!tabelle);
    Label1->setVisible(!tabelle);
    Label2->setVisible(!tabelle);
    if (tabelle) {
        cmdClose->setFocus();
        return;
    }
    z_.EinheitWahl[q] = GueltigeEinheit(q, z_.EinheitWahl[q]);
    optQuant_Click(z_.EinheitWahl[q]);
}

void Frmunits::optQuant_Click(int k) {
    const int q = z_.GroesseAktuell;
    z_.EinheitWahl[q] = k;
    zeilen_->removeWidget(txtQuantInput);
    zeilen_->removeWidget(Label1);
    zeilen_->addWidget(txtQuantInput, k, 0);
    zeilen_->addWidget(Label1, k + 1, 0, Qt::AlignTop);
    optQuant[k]->setChecked(true);
    for (int i = 1; i <= EinheitenAnzahl(q); ++i) zeileZeigen(q, i);
    txtWert[k]->hide();
    lblQuant[k]->hide();
    if (txtQuantInput->isVisibleTo(this) && q != GroesseGaskonstanten) {
        txtQuantInput->setFocus();
        txtQuantInput->selectAll();
    }
}

void Frmunits::cmdUmrechnen_Click() {
    const int q = z_.GroesseAktuell;
    const auto wert = platform::ZahlFeldWert({txtQuantInput, Label1->text()});
    if (!wert) return;
    const double v = *wert;
    const Umrechnung u = Umrechnen(q, GueltigeEinheit(q, z_.EinheitWahl[q]), v);
    for (std::size_t i = 0; i < u.Werte.size() && i < MaxEinheiten; ++i)
        txtWert[i + 1]->setText(QString::fromStdString(u.Werte[i]));
    unterNullpunkt_ = u.UnterNullpunkt;
    eingabeFarbe(unterNullpunkt_);
    txtQuantInput->setFocus();
}

void Frmunits::eingabeFarbe(bool warnung) {
    QPalette p = palette();
    if (warnung) p.setColor(QPalette::Base, QColor(255, 128, 128));
    txtQuantInput->setPalette(p);
}

void Frmunits::pfeilTaste(int schritt) {
    const int q = z_.GroesseAktuell;
    if (q == GroesseGaskonstanten) return;
    const int k = std::clamp(z_.EinheitWahl[q] + schritt, 1, EinheitenAnzahl(q));
    optQuant_Click(k);
    txtQuantInput->setFocus();
    txtQuantInput->selectAll();
}

bool Frmunits::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (ereignis->type() != QEvent::KeyPress) return false;
    const auto* k = static_cast<QKeyEvent*>(ereignis);
    if (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down) {
        pfeilTaste(k->key() == Qt::Key_Up ? -1 : 1);
        return true;
    }
    if (objekt == txtQuantInput) eingabeFarbe(false);
    return false;
}

}  // namespace vestral::labtool
