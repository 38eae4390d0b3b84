#include "conditions/frmCalcN0Min.hpp"

#include "conditions/Bedingungen.hpp"
#include "conditions/frmConditions.hpp"
#include "Fensterhilfen.hpp"
#include "platform/UiServices.hpp"
#include "shell/Declare.hpp"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace vestral::conditions {

namespace {
using fenster::ix;
using fenster::knopfBreite;
using fenster::kTwips;
using fenster::q;
}  // namespace

frmCalcN0Min::frmCalcN0Min(frmConditions* bedingungen, QWidget* parent)
    : QWidget(parent, Qt::Window), bedingungen_(bedingungen) {
    setObjectName("frmCalcN0Min");
    setWindowTitle(QStringLiteral(" minimale Anfangs-Stoffmengen "));
    Label1 = new QLabel(QStringLiteral("berechnet"), this);
    Label2 = new QLabel(QStringLiteral("real (n < 0 => n = 0)"), this);
    for (int i = 1; i <= 12; ++i) {
        lblN0[ix(i)] = new QLabel(QStringLiteral("n%1(0)/kmol").arg(i), this);
        txtn0Min[ix(i)] = new QLineEdit(this);
        txtn0Min[ix(i)]->setReadOnly(true);
        txtn0MinReal[ix(i)] = new QLineEdit(this);
        txtn0MinReal[ix(i)]->setReadOnly(true);
        for (QWidget* w : {static_cast<QWidget*>(lblN0[ix(i)]), static_cast<QWidget*>(txtn0Min[ix(i)]),
                           static_cast<QWidget*>(txtn0MinReal[ix(i)])})
            w->setVisible(false);
    }
    Label3 = new QLabel(QStringLiteral(" zur Zuordnung der Komponenten als \"Edukt\"  oder \"Endprodukt \" "
                                       "s. Berechnungsergebnisse / thermodynamische Analyse"),
                        this);
    Label3->setWordWrap(true);
    Label3->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    cmdApply = new QPushButton(QStringLiteral("Werte übernehmen"), this);
    cmdApply->setToolTip(QStringLiteral("... als Zusammensetzung des Anfangsgemisches für die Gleichgewichtsberechnung "));
    cmdClose = new QPushButton(QStringLiteral("Schließen <Esc>"), this);
    connect(cmdApply, &QPushButton::clicked, this, [this] { cmdApply_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    anordnen();
}

// Columns and buttons as wide as their captions need in the window's font.
void frmCalcN0Min::anordnen() {
    const auto breite = [](const QWidget* w) { return w->sizeHint().width(); };
    int beschriftung = 90;
    for (int i = 1; i <= 12; ++i) beschriftung = std::max(beschriftung, breite(lblN0[ix(i)]));
    const int xBerechnet = 8 + beschriftung + 2;
    const int spalte1 = std::max(110, breite(Label1));
    const int xReal = xBerechnet + spalte1 + 10;
    const int spalte2 = std::max(110, breite(Label2));
    const int kopf = std::max(18, fontMetrics().height() + 4);
    Label1->setGeometry(xBerechnet, 8, spalte1, kopf);
    Label2->setGeometry(xReal, 8, spalte2, kopf);
    const int zeile1 = std::max(30, 8 + kopf + 4);
    const int zeilenHoehe = std::min(320 / kTwips, std::max(18, fontMetrics().height() + 2));
    const int boxHoehe = std::clamp(txtn0Min[1]->sizeHint().height(), 19, 320 / kTwips - 1);
    for (int i = 1; i <= 12; ++i) {
        const int y = zeile1 + (i - 1) * 320 / kTwips;
        lblN0[ix(i)]->setGeometry(8, y, beschriftung, zeilenHoehe);
        txtn0Min[ix(i)]->setGeometry(xBerechnet, y, spalte1, boxHoehe);
        txtn0MinReal[ix(i)]->setGeometry(xReal, y, spalte2, boxHoehe);
    }
    knopfBreite_ = std::max(knopfBreite(cmdApply, 176), knopfBreite(cmdClose, 176));
    resize(std::max({380, xReal + spalte2 + 8, 8 + knopfBreite_ + 12 + knopfBreite_ + 8}), 300);
}

int frmCalcN0Min::twipsHoehe() const {
    return hoeheTwips_ > 0 && height() == hoeheTwips_ / kTwips ? hoeheTwips_ : height() * kTwips;
}

void frmCalcN0Min::Form_Load() {
    const auto& p = shell::projekt();
    if (bedingungen_ && bedingungen_->geladen()) {
        const QRect g = bedingungen_->frameGeometry();
        move(g.right() + 1, g.top());
    }
    const int n = std::clamp<int>(p.AnzahlStoffe, 0, 12);
    for (int i = 1; i <= 12; ++i)
        for (QWidget* w : {static_cast<QWidget*>(lblN0[ix(i)]), static_cast<QWidget*>(txtn0Min[ix(i)]),
                           static_cast<QWidget*>(txtn0MinReal[ix(i)])})
            w->setVisible(i <= n);
    int gewaehlt = 0;
    for (int j = 1; j <= p.AnzahlReaktionen && ix(j) < p.ReaktionGewaehlt.size(); ++j)
        if (p.ReaktionGewaehlt[ix(j)]) ++gewaehlt;
    const int hoehe = 320 * n + (gewaehlt == 1 ? 2600 : 3400);
    resize(width(), hoehe / kTwips);
    hoeheTwips_ = hoehe;
    Label3->setVisible(gewaehlt != 1);
    const int knopfOben = (hoehe - 1000) / kTwips;
    const int knopfHoehe = std::max(28, cmdApply->sizeHint().height());
    // The note's lines must fit between its top and the buttons; a large font widens the window.
    const int notizOben = (hoehe - 1800) / kTwips;
    const int notizHoehe = knopfOben - 4 - notizOben;
    int breite = width();
    while (Label3->heightForWidth(breite - 16) > notizHoehe && breite < 3 * 380) breite += 20;
    resize(breite, height());
    Label3->setGeometry(8, notizOben, width() - 16, notizHoehe);
    cmdApply->setGeometry(8, knopfOben, knopfBreite_, knopfHoehe);
    cmdClose->setGeometry(width() - 8 - knopfBreite_, knopfOben, knopfBreite_, knopfHoehe);
}

void frmCalcN0Min::werteZeigen(const std::vector<double>& n0min) {
    for (int i = 1; i <= 12 && ix(i) < n0min.size(); ++i) {
        const double v = n0min[ix(i)];
        txtn0Min[ix(i)]->setText(q(ZahltextEinfach(v)));
        // Rounded away from zero, so that the extents stay possible with the taken-over amounts.
        txtn0MinReal[ix(i)]->setText(v >= 0 ? q(ZahltextAufgerundet(v)) : QStringLiteral(" 0"));
    }
}

void frmCalcN0Min::cmdClose_Click() { close(); }

void frmCalcN0Min::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        cmdClose_Click();
        return;
    }
    QWidget::keyPressEvent(e);
}

void frmCalcN0Min::cmdApply_Click() {
    if (!bedingungen_ || !bedingungen_->geladen()) {
        platform::ui().meldung(
            QString::fromUtf8(kTitelNichtMoeglich),
            QStringLiteral("Das Fenster \"Anfangszustand und Reaktionsbedingungen\" muss sichtbar sein!"),
            platform::Symbol::Fehler);
        return;
    }
    auto& p = shell::projekt();
    bedingungen_->raise();
    bedingungen_->optInput_Unit_Click(0);
    bedingungen_->optInput_Unit[0]->setChecked(true);
    for (int i = 1; i <= std::clamp<int>(p.AnzahlStoffe, 0, 12); ++i) {
        QString text = txtn0MinReal[ix(i)]->text();
        const bool rein = (ix(i) < p.ReinphaseS.size() && p.ReinphaseS[ix(i)]) ||
                          (ix(i) < p.ReinphaseL.size() && p.ReinphaseL[ix(i)]);
        if (Zahllesen(text.toStdString()) == 0 && rein) text = QStringLiteral("0.000001");
        bedingungen_->txtCInput[ix(i)]->setText(text);
    }
}

}  // namespace vestral::conditions
