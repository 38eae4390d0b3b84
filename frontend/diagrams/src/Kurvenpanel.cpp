#include "diagrams/Kurvenpanel.hpp"

#include "diagrams/Beschriftungen.hpp"
#include "diagrams/Kurvengestaltung.hpp"
#include "diagrams/Panelbau.hpp"
#include "diagrams/Reiterzeilen.hpp"
#include "platform/Chartfeld.hpp"
#include "platform/UiServices.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace vestral::diagrams {

using platform::benannt;

Kurvenpanel::Kurvenpanel(QWidget* fenster, platform::Chartfeld& chart, Kurvenspeicher& speicher)
    : QObject(fenster), chart_(chart), speicher_(speicher) {
    fraKurven = Panelrahmen(fenster, "fraKurven", QStringLiteral("Kurvengestaltung"), 5172, 5772, cmdKurven_OK,
                            "cmdKurven_OK", QStringLiteral("Schließen"));
    cmbSep = benannt(new QComboBox, QStringLiteral("cmbSep"));
    static_cast<QVBoxLayout*>(fraKurven->layout())->insertWidget(0, cmbSep);
    kurvenPanelAufbauen();
}

void Kurvenpanel::laden() {
    for (int k = 1; k <= kMaxKurven; ++k) {
        const auto ix = static_cast<std::size_t>(k);
        cmbKStil[ix]->setCurrentIndex(1);
        UpDown1_KBreite[ix]->setValue(1);
        txtLabel[ix]->setText(EtikettGrundtext(k));
        chkEinzelLabelSichtbar[ix]->setChecked(true);
        Knopffarbe(cmdKurvenFarbe[ix], KurvenFarbe(k));
        tabKurven->setTabVisible(k - 1, false);
        tabKurven->setTabText(k - 1, QString());
    }
    reiterNeuOrdnen();
}

void Kurvenpanel::legendeLaden() {
    const platform::Chartmodell& m = chart_.modell();
    for (QCheckBox* b : chkLegend1) {
        const QSignalBlocker still(b);
        b->setChecked(m.legende.sichtbar);
    }
    for (int k = 1; k <= kMaxKurven; ++k) {
        QLineEdit* t = txtLegend[std::size_t(k)];
        const QSignalBlocker still(t);
        t->setText(m.gruppe(1).reihe(k).legendenText);
    }
}

void Kurvenpanel::legendenBoxenSetzen(bool an) {
    for (QCheckBox* b : chkLegend1) {
        const QSignalBlocker still(b);
        b->setChecked(an);
    }
}

void Kurvenpanel::etikettenBoxenSetzen(bool sichtbar) {
    for (int k = 1; k <= kMaxKurven; ++k) chkEinzelLabelSichtbar[static_cast<std::size_t>(k)]->setChecked(sichtbar);
}

void Kurvenpanel::trennzeichenZeigen(const std::string& t) {
    const QSignalBlocker sperre(cmbSep);
    cmbSep->clear();
    cmbSep->addItems({QStringLiteral("Trennzeichen Semikolon"), QStringLiteral("Trennzeichen Komma"),
                      QStringLiteral("Trennzeichen Tab")});
    cmbSep->setCurrentIndex(t == "," ? 1 : t == "\t" ? 2 : 0);
}

QWidget* Kurvenpanel::kurvenSeite(int k) {
    const auto ix = static_cast<std::size_t>(k);
    auto name = [k](const char* n) { return QStringLiteral("%1_%2").arg(QLatin1String(n)).arg(k); };
    auto* seite = new QWidget;
    auto* g = new QGridLayout(seite);
    auto zeile = [g](int r, const QString& text, QWidget* w) { BeschrifteteZeile(g, r, text, w); };
    cmbKStil[ix] = benannt(new QComboBox, name("cmbKStil"));
    for (int i = 0; i < kLinienstile; ++i) cmbKStil[ix]->addItem(LinienstilText(i));
    zeile(0, QStringLiteral("Kurvenstil"), cmbKStil[ix]);
    cmdKurvenFarbe[ix] = benannt(new QPushButton, name("cmdKurvenFarbe"));
    zeile(1, QStringLiteral("Farbe"), cmdKurvenFarbe[ix]);
    UpDown1_KBreite[ix] = benannt(new QSpinBox, name("UpDown1_KBreite"));
    UpDown1_KBreite[ix]->setRange(1, kMaxLinienbreite);
    zeile(2, QStringLiteral("Lin.-breite"), UpDown1_KBreite[ix]);
    g->addWidget(new QLabel(QStringLiteral("Kurvenetikett:")), 3, 0, 1, 2);
    txtLabel[ix] = benannt(new QLineEdit, name("txtLabel"));
    zeile(4, QStringLiteral("Text"), txtLabel[ix]);
    chkEinzelLabelSichtbar[ix] = benannt(new QCheckBox(QStringLiteral("sichtbar")), name("chkEinzelLabelSichtbar"));
    g->addWidget(chkEinzelLabelSichtbar[ix], 5, 1);
    scrShiftLab[ix] = benannt(new QSpinBox, name("scrShiftLab"));
    scrShiftLab[ix]->setRange(1, 1);
    scrShiftLab[ix]->setSingleStep(3);
    zeile(6, QStringLiteral("Position"), scrShiftLab[ix]);
    txtLegend[ix] = benannt(new QLineEdit, name("txtLegend"));
    zeile(7, QStringLiteral("Legendentext"), txtLegend[ix]);
    chkLegend1[ix - 1] = benannt(new QCheckBox(QStringLiteral("sichtbar")),
                                 QStringLiteral("chkLegend1_%1").arg(k - 1));
    g->addWidget(chkLegend1[ix - 1], 8, 1);
    g->setRowStretch(9, 1);
    connect(txtLegend[ix], &QLineEdit::textChanged, this,
            [this, k](const QString& t) { LegendentextSetzen(chart_.aendern(), k, t); });
    connect(chkLegend1[ix - 1], &QCheckBox::toggled, this, [this, k] { emit legendeGeschaltet(chkLegend1[std::size_t(k - 1)]->isChecked()); });

    connect(cmbKStil[ix], &QComboBox::currentIndexChanged, this, [this, k] { cmbKStil_Click(k); });
    connect(cmdKurvenFarbe[ix], &QPushButton::clicked, this, [this, k] { cmdKurvenFarbe_Click(k); });
    connect(UpDown1_KBreite[ix], &QSpinBox::valueChanged, this, [this, k](int v) {
        auto halt = chart_.halten();
        LinienbreiteSetzen(chart_.aendern(), k, v);
    });
    connect(txtLabel[ix], &QLineEdit::textChanged, this, [this, k](const QString& t) {
        chart_.aendern().etikett(k).text = t;
    });
    connect(chkEinzelLabelSichtbar[ix], &QCheckBox::toggled, this, [this, k](bool an) {
        chart_.aendern().etikett(k).sichtbar = an;
        if (chart_.modell().etikett(k).sichtbar) emit etikettGezeigt();
    });
    connect(scrShiftLab[ix], &QSpinBox::valueChanged, this, [this, k](int v) {
        chart_.aendern().etikett(k).punkt = v;
    });
    return seite;
}

void Kurvenpanel::kurvenPanelAufbauen() {
    tabKurven = benannt(SeitenOhneLeiste(), QStringLiteral("tabKurven"));
    for (int k = 1; k <= kMaxKurven; ++k) tabKurven->addTab(kurvenSeite(k), QString());
    auto* v = static_cast<QVBoxLayout*>(fraKurven->layout());
    Rollbereich(fraKurven, tabKurven, "rolKurven");
    // six tabs a row: 24 curves in four rows, each tab in view
    reiterZeilen = new Reiterzeilen(tabKurven, 6);
    v->insertWidget(0, reiterZeilen);
    cmdDelKurv = Panelknopf(QStringLiteral("Kurve löschen"), "cmdDelKurv");
    auto* knoepfe = new QGridLayout;
    knoepfe->addWidget(cmdDelKurv, 0, 0);
    int i = 1;
    for (auto [text, name] : {std::pair{"Kurve in Clipboard", "cmdClipboard"},
                              std::pair{"Kurve in File *.XY speichern", "cmdSaveCurveAsXY"},
                              std::pair{"einzelne Kurvenpunkte löschen", "cmdMsgDelPoint"}}) {
        QPushButton* b = Panelknopf(QString::fromUtf8(text), name);
        b->setEnabled(false);  // the export buttons follow the current tab (Kurvenexport)
        knoepfe->addWidget(b, i / 2, i % 2);
        ++i;
    }
    v->insertLayout(1, knoepfe);
    connect(cmdDelKurv, &QPushButton::clicked, this, [this] { cmdDelKurv_Click(); });
    connect(cmdKurven_OK, &QPushButton::clicked, this, [this] { cmdKurven_OK_Click(); });
    connect(tabKurven, &QTabWidget::currentChanged, this, [this](int i) { etikettPositionBereich(i + 1); });
}

void Kurvenpanel::etikettPositionBereich(int k) {
    if (k < 1 || k > kMaxKurven) return;
    QSpinBox* b = scrShiftLab[static_cast<std::size_t>(k)];
    const QSignalBlocker sperre(b);
    const int n = std::max(1, chart_.modell().gruppe(1).reihe(k).anzahl());
    b->setRange(1, n);
    b->setValue(std::clamp(chart_.modell().etikett(k).punkt, 1, n));
}

void Kurvenpanel::reiterZeigen() {
    for (int k = 1; k <= kMaxKurven; ++k) tabKurven->setTabVisible(k - 1, !speicher_.KurveFrei(k));
    int erste = 0;
    for (int k = 1; k <= kMaxKurven; ++k) {
        const auto ix = static_cast<std::size_t>(k);
        if (speicher_.KurveFrei(k)) continue;
        if (erste == 0) erste = k;
        const platform::Reihenstil& stil = chart_.modell().gruppe(1).reihe(k).stil;
        Knopffarbe(cmdKurvenFarbe[ix], stil.linienFarbe);
        tabKurven->setTabText(k - 1, QStringLiteral("K. %1").arg(k));
        cmbKStil[ix]->setCurrentIndex(ListeAusLinienmuster(stil.linienMuster));
        texteZeigen(k);
        etikettPositionBereich(k);
    }
    if (erste > 0) tabKurven->setCurrentIndex(erste - 1);
    reiterNeuOrdnen();
    // more rows of tabs: the panel grows with them (the window holds it inside its room)
    fraKurven->resize(fraKurven->size().expandedTo(fraKurven->sizeHint()));
}

void Kurvenpanel::texteZeigen(int k) {
    const auto ix = static_cast<std::size_t>(k);
    const platform::Chartmodell& m = chart_.modell();
    const QSignalBlocker a(txtLabel[ix]), b(chkEinzelLabelSichtbar[ix]), c(txtLegend[ix]), d(chkLegend1[ix - 1]);
    txtLabel[ix]->setText(m.etikett(k).text);
    chkEinzelLabelSichtbar[ix]->setChecked(m.etikett(k).sichtbar);
    txtLegend[ix]->setText(m.gruppe(1).reihe(k).legendenText);
    chkLegend1[ix - 1]->setChecked(m.legende.sichtbar);
}

void Kurvenpanel::reiterNeuOrdnen() {
    reiterZeilen->abgleichen();
    cmdDelKurv->setEnabled(speicher_.KurvenAnzahl() >= 1);
    punktKnopfAbgleichen();
}

void Kurvenpanel::punktKnopfAbgleichen() {
    // how to delete a point: only while a curve holds one
    bool punkte = false;
    for (int k = 1; k <= kMaxKurven && !punkte; ++k)
        punkte = !speicher_.KurveFrei(k) && chart_.modell().gruppe(1).reihe(k).anzahl() > 0;
    if (auto* b = fraKurven->findChild<QPushButton*>(QStringLiteral("cmdMsgDelPoint"))) b->setEnabled(punkte);
}

void Kurvenpanel::cmdKurven_OK_Click() { fraKurven->hide(); }

void Kurvenpanel::cmbKStil_Click(int k) {
    auto halt = chart_.halten();
    KurvenstilSetzen(chart_.aendern(), k, cmbKStil[static_cast<std::size_t>(k)]->currentIndex());
}

void Kurvenpanel::cmdKurvenFarbe_Click(int k) {
    const platform::Farbe alt = chart_.modell().gruppe(1).reihe(k).stil.linienFarbe;
    const auto wahl = platform::ui().farbeWaehlen(platform::zuQColor(alt));
    if (!wahl) return;
    const platform::Farbe c = platform::ausQColor(*wahl);
    {
        auto halt = chart_.halten();
        KurvenfarbeSetzen(chart_.aendern(), k, c);
    }
    Knopffarbe(cmdKurvenFarbe[static_cast<std::size_t>(k)], c);
    // a free slot's colour is the preset colour of the next curve, shown on every free slot
    if (!speicher_.KurveFrei(k)) return;
    speicher_.VorwahlFarbe = c;
    speicher_.VorwahlGewaehlt = true;
    emit vorwahlFarbeGesetzt(c);
    for (int j = 1; j <= kMaxKurven; ++j)
        if (speicher_.KurveFrei(j)) Knopffarbe(cmdKurvenFarbe[static_cast<std::size_t>(j)], c);
}

void Kurvenpanel::cmdDelKurv_Click() {
    // the slot of the tab shown; a hidden tab belongs to a free slot, which deletes nothing
    const int k = tabKurven->currentIndex() + 1;
    if (k >= 1 && tabKurven->isTabVisible(k - 1)) emit kurveLoeschen(k);
}

}  // namespace vestral::diagrams
