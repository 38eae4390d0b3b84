#include "diagrams/Skalierungspanel.hpp"

#include "common/number_text.hpp"
#include "diagrams/Einstellungspanel.hpp"
#include "diagrams/Koordinaten.hpp"
#include "diagrams/Panelbau.hpp"
#include "platform/Chartfeld.hpp"
#include "platform/UiServices.hpp"
#include "shell/ZahlFeld.hpp"
#include "platform/ZahlFeld.hpp"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QButtonGroup>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <tuple>

namespace vestral::diagrams {

using platform::AchsenId;
using platform::benannt;

Skalierungspanel::Skalierungspanel(QWidget* fenster, platform::Chartfeld& chart, stand::Grafikstand& grafik,
                                   Einstellungspanel& einstellungen)
    : QObject(fenster), chart_(chart), grafik_(grafik) {
    auto* achsen = new QGridLayout(einstellungen.seite(kSeiteKoordinaten));
    auto* coordRaster = new QGridLayout;
    static const char* const namen[] = {"", "x(min)", "x(max)", "y(min)", "y(max)"};
    fraCoordInput = Panelrahmen(fenster, "fraCoordInput", QStringLiteral("Diagramm-Koordinaten"), 2412, 3372,
                                cmdCoord_Esc, "cmdCoord_Esc", QStringLiteral("Abbrechen"));
    for (int i = 1; i <= 4; ++i) {
        const auto ix = static_cast<std::size_t>(i);
        for (auto [boxen, raster, name] : {std::tuple{&coord, coordRaster, "coord"}, std::tuple{&Tabcoord, achsen, "Tabcoord"}}) {
            auto* b = benannt(new QLineEdit, QStringLiteral("%1_%2").arg(QString::fromLatin1(name)).arg(i));
            auto* l = new QLabel(QString::fromLatin1(namen[i]));
            l->setBuddy(b);
            raster->addWidget(l, i - 1, 0);
            raster->addWidget(b, i - 1, 1);
            (*boxen)[ix] = b;
        }
    }
    for (const auto* boxen : {&coord, &Tabcoord})
        for (int i = 1; i <= 4; ++i) {
            QLineEdit* b = (*boxen)[static_cast<std::size_t>(i)];
            QLineEdit* naechste = (*boxen)[static_cast<std::size_t>(i % 4 + 1)];
            new shell::ZahlFeld(b, [naechste] { naechste->setFocus(); });
            b->installEventFilter(this);  // after the key filter, so it sees the keys first
        }
    cmdTabCoord_OK = Panelknopf(QStringLiteral("Übernehmen"), "cmdTabCoord_OK");
    achsen->addWidget(cmdTabCoord_OK, 4, 1);
    achsen->setRowStretch(5, 1);
    skalierungsSeitenAufbauen(einstellungen);

    cmdCoord_OK = Panelknopf(QStringLiteral("OK"), "cmdCoord_OK");
    auto* coordV = static_cast<QVBoxLayout*>(fraCoordInput->layout());
    coordV->insertLayout(0, coordRaster);
    static_cast<QHBoxLayout*>(coordV->itemAt(coordV->count() - 1)->layout())->insertWidget(1, cmdCoord_OK);
    disconnect(cmdCoord_Esc, nullptr, fraCoordInput, nullptr);
    connect(cmdCoord_OK, &QPushButton::clicked, this, [this] { cmdCoord_OK_Click(); });
    connect(cmdCoord_Esc, &QPushButton::clicked, this, [this] { cmdCoord_Esc_Click(); });
    connect(cmdTabCoord_OK, &QPushButton::clicked, this, [this] { cmdTabCoord_OK_Click(); });
}

bool Skalierungspanel::eventFilter(QObject* obj, QEvent* e) {
    // a spacing box entered: the text whose spacing a refusal puts back
    for (std::size_t i = 0; i < abstandsfelder.size(); ++i)
        if (obj == abstandsfelder[i]) {
            if (e->type() == QEvent::FocusIn && !abstandAbweisen_) abstandBeimEintritt_[i] = abstandsfelder[i]->text();
            return false;
        }
    // in the coordinate boxes cut is swallowed; copy, paste and the number keys go on to the key filter
    if (qobject_cast<QLineEdit*>(obj) && e->type() == QEvent::KeyPress)
        return static_cast<QKeyEvent*>(e)->matches(QKeySequence::Cut);
    return false;
}

namespace {

// Rows of the spacing boxes.
const char* const kAbstandsZeilen[] = {"Gitter-Abstand", "Tick-Abstand", "Ziffern-Abstand"};

// Button i of a group chosen, its handler run once whether or not it was chosen before.
template <std::size_t N, class F>
void waehlen(const std::array<QRadioButton*, N>& gruppe, int i, F handler) {
    {
        const QSignalBlocker still(gruppe[std::size_t(i)]->group());
        gruppe[std::size_t(i)]->setChecked(true);
    }
    handler(i);
}

}  // namespace

void Skalierungspanel::laden() {
    koordinatenFuellen(coord);
    koordinatenFuellen(Tabcoord);
    waehlen(optScaling, 0, [this](int i) { optScaling_Click(i); });
    waehlen(optStandardOrigin, 0, [this](int i) { optStandardOrigin_Click(i); });
    waehlen(optXZiffern, 0, [this](int i) { optXZiffern_Click(i); });
    waehlen(optYZiffern, 0, [this](int i) { optYZiffern_Click(i); });
}

void Skalierungspanel::koordinatenFuellen(const std::array<QLineEdit*, 5>& boxen) {
    const stand::DiagrammSatz& d = grafik_.Diagramm;
    boxen[2]->setText(KoordinatenText(d.XMax));
    boxen[1]->setText(KoordinatenText(d.XMin));
    boxen[4]->setText(KoordinatenText(d.YMax));
    boxen[3]->setText(KoordinatenText(d.YMin));
}


bool Skalierungspanel::koordinatenBestaetigen(const std::array<QLineEdit*, 5>& boxen) {
    const platform::Chartmodell& m = chart_.modell();
    const LogAchsen log{m.achse(AchsenId::X).logarithmisch, m.achse(AchsenId::Y).logarithmisch};
    std::size_t feld = 0;
    const bool ok = KoordinatenBestaetigen(
        grafik_, {boxen[1]->text(), boxen[2]->text(), boxen[3]->text(), boxen[4]->text()}, log, &feld);
    {
        auto halt = chart_.halten();
        if (ok) {
            if (&boxen == &coord) fraCoordInput->hide();
            koordinatenFuellen(Tabcoord);  // the settings page shows the bounds in force
            DiagrammGrenzenSetzen(chart_.aendern(), grafik_.Diagramm);
        } else {
            koordinatenFuellen(boxen);
        }
        optScaling_Click(0);
    }
    // the box the refusal names takes the next keys
    if (!ok && boxen[feld + 1]->isVisible()) {
        boxen[feld + 1]->setFocus();
        boxen[feld + 1]->selectAll();
    }
    return ok;
}

void Skalierungspanel::cmdCoord_OK_Click() { koordinatenBestaetigen(coord); }

void Skalierungspanel::cmdTabCoord_OK_Click() { koordinatenBestaetigen(Tabcoord); }

void Skalierungspanel::cmdCoord_Esc_Click() {
    fraCoordInput->hide();
    koordinatenFuellen(coord);
}

void Skalierungspanel::skalierungsSeitenAufbauen(Einstellungspanel& einstellungen) {
    // "Skalierung": automatic or manual spacing, six boxes
    auto* skal = new QGridLayout(einstellungen.seite(kSeiteSkalierung));
    auto* modus = new QVBoxLayout;
    Optionen(optScaling, this, modus, "optScaling", {"automat.", "manuell"}, [this](int i) { optScaling_Click(i); });
    skal->addLayout(modus, 0, 0, 1, 3);
    skal->addWidget(new QLabel(QStringLiteral("X-Achse")), 1, 1);
    skal->addWidget(new QLabel(QStringLiteral("Y-Achse")), 1, 2);
    static const char* const namen[] = {"txtXGridValue", "txtYGridValue", "txtXTickValue",
                                        "txtYTickValue", "txtXZiffValue", "txtYZiffValue"};
    for (int i = 0; i < 6; ++i) {
        auto* b = benannt(new QLineEdit, QString::fromLatin1(namen[i]));
        b->setEnabled(false);
        abstandsfelder[std::size_t(i)] = b;
        skal->addWidget(b, 2 + i / 2, 1 + i % 2);
        if (i % 2 == 0) {
            auto* l = new QLabel(QString::fromUtf8(kAbstandsZeilen[i / 2]));
            l->setBuddy(b);
            skal->addWidget(l, 2 + i / 2, 0);
        }
        const auto feld = static_cast<Abstandsfeld>(i);
        connect(b, &QLineEdit::textChanged, this, [this, feld] { abstandGeaendert(feld); });
        connect(b, &QLineEdit::editingFinished, this, [this, feld] { abstandPruefen(feld); });
        b->installEventFilter(this);
    }
    skal->setRowStretch(5, 1);
    txtXGridValue = abstandsfelder[0];
    txtYGridValue = abstandsfelder[1];
    txtXTickValue = abstandsfelder[2];
    txtYTickValue = abstandsfelder[3];
    txtXZiffValue = abstandsfelder[4];
    txtYZiffValue = abstandsfelder[5];

    // "Achs.-Ursprung"
    auto* urs = new QVBoxLayout(einstellungen.seite(kSeiteUrsprung));
    Optionen(optStandardOrigin, this, urs, "optStandardOrigin", {"autom. in den Achsen-Minima", "manuell"},
             [this](int i) { optStandardOrigin_Click(i); });
    fraOrigin = benannt(new QGroupBox, QStringLiteral("fraOrigin"));
    auto* ursRahmen = new QHBoxLayout(fraOrigin);
    fraYOrigin = benannt(new QGroupBox(QStringLiteral("X-Achse")), QStringLiteral("fraYOrigin"));
    fraXOrigin = benannt(new QGroupBox(QStringLiteral("Y-Achse")), QStringLiteral("fraXOrigin"));
    Optionen(optYOrigin, this, new QVBoxLayout(fraYOrigin), "optYOrigin", {"im Y-Minimum", "bei Y = 0", "im Y-Maximum"},
             [this](int i) { optYOrigin_Click(i); });
    Optionen(optXOrigin, this, new QVBoxLayout(fraXOrigin), "optXOrigin", {"im X-Minimum", "bei X = 0", "im X-Maximum"},
             [this](int i) { optXOrigin_Click(i); });
    ursRahmen->addWidget(fraYOrigin);
    ursRahmen->addWidget(fraXOrigin);
    urs->addWidget(fraOrigin);
    auto* achtung = new QLabel(QStringLiteral("ACHTUNG: Zoom stellt zurück in Standardeinstellung"));
    achtung->setWordWrap(true);
    urs->addWidget(achtung);
    urs->addStretch(1);
    fraOrigin->hide();

    // "Achs.-Ziffern"
    auto* ziff = new QVBoxLayout(einstellungen.seite(kSeiteZiffern));
    ziff->addWidget(new QLabel(QStringLiteral("Position der Achsenbezifferung")));
    auto* ziffReihe = new QHBoxLayout;
    auto* fx = new QGroupBox(QStringLiteral("X-Achse"));
    auto* fy = new QGroupBox(QStringLiteral("Y-Achse"));
    Optionen(optXZiffern, this, new QVBoxLayout(fx), "optXZiffern", {"im Minimum", "an Achse", "im Maximum"},
             [this](int i) { optXZiffern_Click(i); });
    Optionen(optYZiffern, this, new QVBoxLayout(fy), "optYZiffern", {"im Minimum", "an Achse", "im Maximum"},
             [this](int i) { optYZiffern_Click(i); });
    ziffReihe->addWidget(fx);
    ziffReihe->addWidget(fy);
    ziff->addLayout(ziffReihe);
    ziff->addStretch(1);

    // "log <=> lin"
    auto* log = new QVBoxLayout(einstellungen.seite(kSeiteLog));
    cmdXLog = Panelknopf(QStringLiteral("  X-Achse"), "cmdXLog");
    cmdYLog = Panelknopf(QStringLiteral("  Y-Achse"), "cmdYLog");
    log->addWidget(cmdXLog);
    log->addWidget(cmdYLog);
    log->addStretch(1);
    connect(cmdXLog, &QPushButton::clicked, this, [this] { cmdXLog_Click(); });
    connect(cmdYLog, &QPushButton::clicked, this, [this] { cmdYLog_Click(); });
}

void Skalierungspanel::optScaling_Click(int index) {
    if (index != 0 && index != 1) return;
    auto halt = chart_.halten();
    for (QLineEdit* b : abstandsfelder) b->setEnabled(index == 1);
    if (index == 1) {
        AbstaendeManuellSetzen(chart_.aendern(), txtXGridValue->text(), txtYGridValue->text());
        return;
    }
    const Abstandswerte w = AbstaendeAutomatischSetzen(chart_.aendern());
    // the boxes show the automatic spacings; the chart keeps them automatic
    abstaendeSchreiben_ = true;
    for (std::size_t i = 0; i < w.size(); ++i)
        abstandsfelder[i]->setText(QString::fromStdString(printNumber(w[i], 15)));
    abstaendeSchreiben_ = false;
}

void Skalierungspanel::abstandGeaendert(Abstandsfeld feld) {
    if (abstaendeSchreiben_) return;
    QLineEdit* b = abstandsfelder[static_cast<std::size_t>(feld)];
    if (b->text().contains(QLatin1Char(','))) {
        b->setText(b->text().replace(QLatin1Char(','), QLatin1Char('.')));  // runs this once more
        return;
    }
    // a text without a positive number leaves the last spacing in force
    if (!AbstandSetzen(chart_.aendern(), feld, b->text())) return;
    if (feld == Abstandsfeld::XTick) abstandGeaendert(Abstandsfeld::XZiffern);
    if (feld == Abstandsfeld::YTick) abstandGeaendert(Abstandsfeld::YZiffern);
}

void Skalierungspanel::abstandPruefen(Abstandsfeld feld) {
    QLineEdit* b = abstandsfelder[static_cast<std::size_t>(feld)];
    if (abstandAbweisen_ || !b->isEnabled()) return;
    // the row and the column of the box: "Gitter-Abstand X-Achse"
    const int i = static_cast<int>(feld);
    const QString name = QString::fromLatin1(kAbstandsZeilen[i / 2]) + (i % 2 == 0 ? QStringLiteral(" X-Achse") : QStringLiteral(" Y-Achse"));
    const QString grund = AbstandFehler(name, b->text());
    if (grund.isEmpty()) return;
    // the spacing of the text the box had when entered, not one of a part typed on the way
    {
        auto halt = chart_.halten();
        AbstandSetzen(chart_.aendern(), feld, abstandBeimEintritt_[static_cast<std::size_t>(feld)]);
    }
    // the message takes the focus from the box: no second refusal for that
    abstandAbweisen_ = true;
    platform::WertAbweisen(b, grund);
    abstandAbweisen_ = false;
}

void Skalierungspanel::optXZiffern_Click(int index) {
    chart_.aendern().achse(AchsenId::X).zahlenPlatzierung = Platzierungscode(index);
}
void Skalierungspanel::optYZiffern_Click(int index) {
    chart_.aendern().achse(AchsenId::Y).zahlenPlatzierung = Platzierungscode(index);
}
void Skalierungspanel::optXOrigin_Click(int index) {
    chart_.aendern().achse(AchsenId::X).ursprungPlatzierung = Platzierungscode(index);
}
void Skalierungspanel::optYOrigin_Click(int index) {
    chart_.aendern().achse(AchsenId::Y).ursprungPlatzierung = Platzierungscode(index);
}

void Skalierungspanel::optStandardOrigin_Click(int index) {
    if (index == 0) {
        fraOrigin->hide();
        auto halt = chart_.halten();
        chart_.aendern().achse(AchsenId::X).ursprungPlatzierung = 2;
        chart_.aendern().achse(AchsenId::Y).ursprungPlatzierung = 2;
        return;
    }
    fraOrigin->show();
    optXOrigin[0]->setChecked(true);
    optYOrigin[0]->setChecked(true);
    optXOrigin_Click(0);
    optYOrigin_Click(0);
}

void Skalierungspanel::logSchalten(AchsenId achse) {
    LogUmschaltung u;
    {
        auto halt = chart_.halten();
        u = LogUmschalten(chart_.aendern(), achse);
    }
    if (!u.umgeschaltet) {
        platform::ui().meldung(QStringLiteral("Hinweis"), u.meldung, platform::Symbol::Information);
        return;
    }
    optScaling_Click(1);
    optScaling_Click(0);
}

void Skalierungspanel::cmdXLog_Click() { logSchalten(AchsenId::X); }
void Skalierungspanel::cmdYLog_Click() { logSchalten(AchsenId::Y); }

}  // namespace vestral::diagrams
