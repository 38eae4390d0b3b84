#include "diagrams/Punktpanel.hpp"

#include "diagrams/Messpunkte.hpp"
#include "diagrams/Panelbau.hpp"
#include "platform/Chartfeld.hpp"
#include "platform/UiServices.hpp"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vestral::diagrams {

using platform::benannt;

Punktpanel::Punktpanel(QWidget* fenster, platform::Chartfeld& chart) : QObject(fenster), chart_(chart) {
    fraPunkte = Panelrahmen(fenster, "fraPunkte", QStringLiteral("Messpunkt-Gestaltung"), 3732, 4092, cmdPunkte_OK,
                            "cmdPunkte_OK", QStringLiteral("Schließen"));
    aufbauen();
}

void Punktpanel::punkteUebernommen(platform::Farbe farbe) {
    tabPunkte->setTabVisible(0, true);
    tabPunkte->setCurrentIndex(0);
    {
        const QSignalBlocker still(txtLegPoints[1]);
        txtLegPoints[1]->setText(QStringLiteral("1"));
    }
    Knopffarbe(cmdPunktFarbe[1], farbe);
}

void Punktpanel::laden() {
    const platform::Datenreihe& punkte = chart_.modell().gruppe(2).reihe(1);
    {
        const QSignalBlocker a(txtLegPoints[1]), b(cmbPunktStil[1]), c(UpDown1_PointSize[1]);
        txtLegPoints[1]->setText(punkte.legendenText);
        cmbPunktStil[1]->setCurrentIndex(PunktSymbolIndex(punkte.stil.symbolForm));
        UpDown1_PointSize[1]->setValue(punkte.stil.symbolGroesse);
    }
    Knopffarbe(cmdPunktFarbe[1], punkte.stil.symbolFarbe);
}

void Punktpanel::vorlageUebernehmen(bool messpunkte) {
    tabPunkte->setTabVisible(0, messpunkte);
    laden();
}

void Punktpanel::aufbauen() {
    auto* v = static_cast<QVBoxLayout*>(fraPunkte->layout());
    tabPunkte = benannt(new QTabWidget, QStringLiteral("tabPunkte"));
    auto* seite = new QWidget;
    auto* g = new QGridLayout(seite);
    auto zeile = [g](int r, const QString& text, QWidget* w) { BeschrifteteZeile(g, r, text, w); };
    cmbPunktStil[1] = benannt(new QComboBox, QStringLiteral("cmbPunktStil_1"));
    cmbPunktStil[1]->addItems(PunktSymbolListe());
    zeile(0, QStringLiteral("Stil"), cmbPunktStil[1]);
    cmdPunktFarbe[1] = benannt(new QPushButton, QStringLiteral("cmdPunktFarbe_1"));
    zeile(1, QStringLiteral("Farbe"), cmdPunktFarbe[1]);
    UpDown1_PointSize[1] = benannt(new QSpinBox, QStringLiteral("UpDown1_PointSize_1"));
    UpDown1_PointSize[1]->setRange(0, kPunktGroesseMax);
    UpDown1_PointSize[1]->setSingleStep(kPunktGroesseSchritt);
    UpDown1_PointSize[1]->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    zeile(2, QStringLiteral("Größe"), UpDown1_PointSize[1]);
    txtLegPoints[1] = benannt(new QLineEdit, QStringLiteral("txtLegPoints_1"));
    zeile(3, QStringLiteral("Legendentext"), txtLegPoints[1]);
    g->setRowStretch(4, 1);
    tabPunkte->addTab(seite, QStringLiteral("P. 1"));
    tabPunkte->setTabVisible(0, false);
    v->insertWidget(0, tabPunkte, 1);
    cmdDelPoints = Panelknopf(QStringLiteral("Punktsatz löschen"), "cmdDelPoints");
    static_cast<QHBoxLayout*>(v->itemAt(v->count() - 1)->layout())->insertWidget(0, cmdDelPoints);

    connect(cmbPunktStil[1], &QComboBox::activated, this, [this] { cmbPunktStil_Click(1); });
    connect(cmdPunktFarbe[1], &QPushButton::clicked, this, [this] { cmdPunktFarbe_Click(1); });
    connect(UpDown1_PointSize[1], &QSpinBox::valueChanged, this, [this] { UpDown1_PointSize_Change(1); });
    connect(txtLegPoints[1], &QLineEdit::textChanged, this,
            [this](const QString& t) { chart_.aendern().gruppe(2).reihe(1).legendenText = t; });
    connect(cmdDelPoints, &QPushButton::clicked, this, [this] { cmdDelPoints_Click(); });
}

void Punktpanel::cmbPunktStil_Click(int index) {
    chart_.aendern().gruppe(2).reihe(index).stil.symbolForm =
        PunktSymbolCode(cmbPunktStil[std::size_t(index)]->currentIndex());
}

void Punktpanel::cmdPunktFarbe_Click(int index) {
    platform::Reihenstil& s = chart_.aendern().gruppe(2).reihe(index).stil;
    const auto c = platform::ui().farbeWaehlen(platform::zuQColor(s.symbolFarbe));
    if (!c) return;
    s.symbolFarbe = platform::ausQColor(*c);
    Knopffarbe(cmdPunktFarbe[std::size_t(index)], s.symbolFarbe);
}

void Punktpanel::UpDown1_PointSize_Change(int index) {
    chart_.aendern().gruppe(2).reihe(index).stil.symbolGroesse = UpDown1_PointSize[std::size_t(index)]->value();
}

void Punktpanel::cmdDelPoints_Click() {
    auto halt = chart_.halten();
    fraPunkte->hide();
    MesspunkteLoeschen(chart_.aendern());
    const QSignalBlocker still(txtLegPoints[1]);
    txtLegPoints[1]->clear();
    tabPunkte->setTabVisible(0, false);
}

}  // namespace vestral::diagrams
