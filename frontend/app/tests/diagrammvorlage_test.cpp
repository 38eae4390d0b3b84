// Diagram templates as a user meets them in the main window on a 1024x768 screen: the ammonia
// example's diagram with every position bar, arrow and the font size at its ends, the window at
// its smallest and at its largest, saved through "Bild ..." and loaded back into the window; the
// hint of "Löschen › einzelne Legendenzeilen".

#include "conditions/frmConditions.hpp"
#include "diagrams/Einstellungspanel.hpp"
#include "diagrams/frmGraph2D.hpp"
#include "diagrams/frmGraphInput.hpp"
#include "platform/MdiEinbettung.hpp"
#include "platform/TestPfade.hpp"
#include "reaction/frmKModell.hpp"
#include "runs/frmCalcResults.hpp"

#include "Demodiagramm.hpp"
#include "WieGestartet.hpp"
#include "platform/QtTestKlassen.hpp"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QtTest>

#include <functional>

using namespace vestral;
using namespace vestral::app::test;
using diagrams::frmGraph2D;

class DiagrammvorlageTest : public QObject, Hauptfensterumgebung {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void everyBarAndTheFontAtTheirEndsLoadBack_data();
    void everyBarAndTheFontAtTheirEndsLoadBack();
    void marginsAndHeaderAtTheirEndsStayInsideTheSmallerWindow();
    void logAxisKeepsItsBoundsAboveZero();
    void traceBoundOfALogAxisLoadsBackAsTyped();
    void legendLineEntryShowsItsHint();

private:
    // The window's sub-window at its smallest (its controls' least size) or filling the area.
    void fenstergroesse(frmGraph2D* g, bool kleinst);
    // The drawn chart as it comes, saved as the template the round trips load in between.
    void grundSpeichern(frmGraph2D* g);
    // "... als *.OC2-File speichern", then "... importieren (*.OC2)" of the chart as it came and of
    // the saved file, so that what the chart holds afterwards is what the file gave; no message.
    void speichernUndLaden(frmGraph2D* g, const QString& name);
    QString datei(const QString& name) const { return QString::fromStdString((ordner_->pfad() / name.toStdString()).string()); }
};

void DiagrammvorlageTest::init() {
    wieGestartet(*this);
    QCOMPARE(haupt_->screen()->size(), QSize(1024, 768));
}

void DiagrammvorlageTest::cleanup() { beenden(); }

void DiagrammvorlageTest::fenstergroesse(frmGraph2D* g, bool kleinst) {
    QMdiSubWindow* sub = platform::Unterfenster(g);
    QVERIFY(sub);
    if (kleinst) {
        sub->showNormal();
        sub->resize(sub->minimumSizeHint());
    } else {
        sub->showMaximized();
    }
    QCoreApplication::processEvents();
}

void DiagrammvorlageTest::grundSpeichern(frmGraph2D* g) {
    ui_->dateien = {datei(QStringLiteral("grund.oc2"))};
    menuepunktWaehlen(g, g->mnuBildsenden, "mnuSaveCFG");
    QVERIFY2(QFile::exists(datei(QStringLiteral("grund.oc2"))), qPrintable(meldungen()));
}

void DiagrammvorlageTest::speichernUndLaden(frmGraph2D* g, const QString& name) {
    ui_->leeren();
    ui_->dateien = {datei(name), datei(QStringLiteral("grund.oc2")), datei(name)};
    menuepunktWaehlen(g, g->mnuBildsenden, "mnuSaveCFG");
    QVERIFY2(QFile::exists(datei(name)), qPrintable(name + QStringLiteral(" not saved: ") + meldungen()));
    menuepunktWaehlen(g, g->mnuBildsenden, "mnuLoadCFG");
    menuepunktWaehlen(g, g->mnuBildsenden, "mnuLoadCFG");
    QVERIFY2(ui_->meldungen().empty(), qPrintable(name + QStringLiteral(": ") + meldungen()));
}

void DiagrammvorlageTest::everyBarAndTheFontAtTheirEndsLoadBack_data() {
    QTest::addColumn<bool>("kleinst");
    QTest::newRow("kleinstes Fenster") << true;
    QTest::newRow("ganzer Bereich") << false;
}

// Each bar and arrow pushed to its end as the window allows it, the template saved and imported:
// the loaded chart holds what was set. A legend font of 100 points typed into the font dialog is
// taken as 72, a text font of half a point as 1.
void DiagrammvorlageTest::everyBarAndTheFontAtTheirEndsLoadBack() {
    QFETCH(bool, kleinst);
    frmGraph2D* g = demoDiagrammZeichnen(*this);
    QVERIFY2(g, qPrintable(meldungen()));
    grundSpeichern(g);
    fenstergroesse(g, kleinst);
    const platform::Chartmodell& m = g->Chart2D1->modell();
    diagrams::Einstellungspanel* e = g->einstellungsPanel;
    menuepunktWaehlen(g, g->mnuDesign, "mnuDesignMore");
    if (e->chkAutoRand->isChecked()) e->chkAutoRand->click();
    QVERIFY(e->frRandBreite->isEnabled());

    // what one value of the chart is, by name
    using Leser = std::function<const platform::Autowert&(const platform::Chartmodell&)>;
    struct Wert {
        const char* name;
        Leser lesen;
    };
    const std::array<Wert, 8> leisten = {{
        {"scrHLChartArea", [](const platform::Chartmodell& c) -> const platform::Autowert& { return c.bereich.lage.links; }},
        {"scrVOChartArea", [](const platform::Chartmodell& c) -> const platform::Autowert& { return c.bereich.lage.oben; }},
        {"scrHChartArea", [](const platform::Chartmodell& c) -> const platform::Autowert& { return c.bereich.lage.breite; }},
        {"scrVChartArea", [](const platform::Chartmodell& c) -> const platform::Autowert& { return c.bereich.lage.hoehe; }},
        {"scrHL", [](const platform::Chartmodell& c) -> const platform::Autowert& { return c.flaeche.randLinks; }},
        {"scrHR", [](const platform::Chartmodell& c) -> const platform::Autowert& { return c.flaeche.randRechts; }},
        {"scrHO", [](const platform::Chartmodell& c) -> const platform::Autowert& { return c.flaeche.randOben; }},
        {"scrHU", [](const platform::Chartmodell& c) -> const platform::Autowert& { return c.flaeche.randUnten; }},
    }};
    int n = 0;
    // the chart holds the value set by hand (a value the chart places itself stays so where the
    // bar stood at its end already), and the loaded template holds it as it was saved
    const auto pruefen = [&](const char* name, double gesetzt, const Leser& lesen) {
        const QString wie = QStringLiteral("%1 at %2").arg(QLatin1String(name)).arg(gesetzt);
        const platform::Autowert vorher = lesen(m);
        QVERIFY2(vorher.automatisch || vorher.wert == gesetzt, qPrintable(wie + QStringLiteral(" holds %1").arg(vorher.wert)));
        speichernUndLaden(g, QStringLiteral("ende%1.oc2").arg(++n));
        QVERIFY2(lesen(m) == vorher,
                 qPrintable(wie + QStringLiteral(" loaded as %1 (automatic %2)").arg(lesen(m).wert).arg(lesen(m).automatisch)));
    };

    // the chart-area edges and the margins, each to its largest and its smallest value
    for (const Wert& w : leisten) {
        for (bool oben : {true, false}) {
            menuepunktWaehlen(g, g->mnuDesign, "mnuDesignMore");
            QSpinBox* s = e->randleisten[std::size_t(&w - leisten.data())];
            QCOMPARE(s->objectName(), QLatin1String(w.name));
            s->setValue(oben ? s->maximum() : s->minimum());
            pruefen(w.name, s->value(), w.lesen);
            if (QTest::currentTestFailed()) return;
        }
    }

    // the legend's arrows, header and extra text
    for (bool oben : {true, false}) {
        for (QScrollBar* s : {e->scrLegH, e->scrlegV}) {
            menuepunktWaehlen(g, g->mnuDesign, "mnuDesignMore");
            s->triggerAction(oben ? QAbstractSlider::SliderToMaximum : QAbstractSlider::SliderToMinimum);
            const bool links = s == e->scrLegH;
            pruefen(links ? "scrLegH" : "scrlegV", s->value(), [links](const platform::Chartmodell& c) -> const platform::Autowert& {
                return links ? c.legende.links : c.legende.oben;
            });
            if (QTest::currentTestFailed()) return;
        }
        for (const char* text : {"mnuTextDesign_1", "mnuTextDesign_2"}) {
            const bool kopf = text[14] == '1';
            for (QScrollBar* s : {g->textPanel->HScroll1, g->textPanel->VScroll1}) {
                menuepunktWaehlen(g, g->mnuDesign, text);
                s->triggerAction(oben ? QAbstractSlider::SliderToMaximum : QAbstractSlider::SliderToMinimum);
                const bool links = s == g->textPanel->HScroll1;
                pruefen(text, s->value(), [kopf, links](const platform::Chartmodell& c) -> const platform::Autowert& {
                    const platform::Textblock& t = kopf ? c.kopf : c.fuss;
                    return links ? t.links : t.oben;
                });
                if (QTest::currentTestFailed()) return;
            }
        }
    }

    // fonts typed beyond what a chart holds: the nearest size it holds
    menuepunktWaehlen(g, g->mnuDesign, "mnuDesignMore");
    QFont gross(QStringLiteral("Arial"));
    gross.setPointSizeF(100);
    ui_->schriften = {gross};
    e->cmdLegFont->click();
    QCOMPARE(m.legende.schrift.groesse, 72.0);
    menuepunktWaehlen(g, g->mnuDesign, "mnuTextDesign_1");
    QFont klein(QStringLiteral("Arial"));
    klein.setPointSizeF(0.5);
    ui_->schriften = {klein};
    g->textPanel->cmdFont->click();
    QCOMPARE(m.kopf.schrift.groesse, 1.0);
    speichernUndLaden(g, QStringLiteral("schrift.oc2"));
    QCOMPARE(m.legende.schrift.groesse, 72.0);
    QCOMPARE(m.kopf.schrift.groesse, 1.0);
}

// Margins at their largest, the header at the end of its arrow, then the window made as small as
// it goes: the margins and the header come inside the smaller chart, the plot keeps a fifth of
// the chart area each way, and the template saves and loads back as the window shows it.
void DiagrammvorlageTest::marginsAndHeaderAtTheirEndsStayInsideTheSmallerWindow() {
    frmGraph2D* g = demoDiagrammZeichnen(*this);
    QVERIFY2(g, qPrintable(meldungen()));
    grundSpeichern(g);
    fenstergroesse(g, false);
    diagrams::Einstellungspanel* e = g->einstellungsPanel;
    menuepunktWaehlen(g, g->mnuDesign, "mnuDesignMore");
    if (e->chkAutoRand->isChecked()) e->chkAutoRand->click();
    for (std::size_t i = 4; i < 8; ++i) e->randleisten[i]->setValue(e->randleisten[i]->maximum());
    const platform::Chartmodell& m = g->Chart2D1->modell();
    // the bars' own ends at the full size: top 100, bottom 120
    QCOMPARE(m.flaeche.randOben.wert, 100.0);
    QCOMPARE(m.flaeche.randUnten.wert, 120.0);
    menuepunktWaehlen(g, g->mnuDesign, "mnuTextDesign_1");
    g->textPanel->VScroll1->triggerAction(QAbstractSlider::SliderToMaximum);
    const double kopfUnten = m.kopf.oben.wert;
    QVERIFY(kopfUnten > 300);

    fenstergroesse(g, true);
    const QSizeF bereich(m.bereich.lage.breite.wert, m.bereich.lage.hoehe.wert);
    QVERIFY2(bereich.height() < 2 * 120, qPrintable(QString::number(bereich.height())));
    const platform::Zeichenflaeche& z = m.flaeche;
    QVERIFY(z.randOben.wert + z.randUnten.wert <= 0.8 * bereich.height() + 1e-9);
    QVERIFY(z.randLinks.wert + z.randRechts.wert <= 0.8 * bereich.width() + 1e-9);
    QVERIFY(m.kopf.oben.wert <= m.bezugsHoehe);
    const platform::Chartmodell vorher = m;
    speichernUndLaden(g, QStringLiteral("klein.oc2"));
    QVERIFY(m.flaeche == vorher.flaeche);
    QVERIFY(m.kopf == vorher.kopf);
    QVERIFY(m.bereich == vorher.bereich);
}

// A log axis refuses a bound of 0 where it is typed; the template of the log axis loads back.
void DiagrammvorlageTest::logAxisKeepsItsBoundsAboveZero() {
    frmGraph2D* g = demoDiagrammZeichnen(*this);
    QVERIFY2(g, qPrintable(meldungen()));
    grundSpeichern(g);
    const auto grenzen = [&](const QString& xMin) {
        g->mnuCoord->trigger();
        g->skalierungsPanel->coord[1]->setText(xMin);
        g->skalierungsPanel->coord[2]->setText(QStringLiteral("1"));
        QTest::mouseClick(g->skalierungsPanel->cmdCoord_OK, Qt::LeftButton);
    };
    grenzen(QStringLiteral("0.01"));
    g->skalierungsPanel->cmdXLog->click();
    const platform::Achse& x = g->Chart2D1->modell().achse(platform::AchsenId::X);
    QVERIFY(x.logarithmisch);
    ui_->leeren();
    grenzen(QStringLiteral("0"));
    QCOMPARE(ui_->meldungen().size(), std::size_t(1));
    QCOMPARE(ui_->meldungen()[0].titel, QStringLiteral("EINGABE-FEHLER"));
    QCOMPARE(x.min, (platform::Autowert{0.01, false}));
    speichernUndLaden(g, QStringLiteral("log.oc2"));
    QVERIFY(x.logarithmisch);
    QCOMPARE(x.anzeigeMin, (platform::Autowert{0.01, false}));
    QCOMPARE(x.anzeigeMax, (platform::Autowert{1.0, false}));
}

// y(min) 1E-305 typed into the coordinate panel, the Y axis logarithmic: the template keeps the
// bound, and loaded back it is the diagram's and its axis's bound as typed.
void DiagrammvorlageTest::traceBoundOfALogAxisLoadsBackAsTyped() {
    frmGraph2D* g = demoDiagrammZeichnen(*this);
    QVERIFY2(g, qPrintable(meldungen()));
    grundSpeichern(g);
    g->mnuCoord->trigger();
    tippen(g->skalierungsPanel->coord[3], QStringLiteral("1e-305"));
    tippen(g->skalierungsPanel->coord[4], QStringLiteral("1"));
    QTest::mouseClick(g->skalierungsPanel->cmdCoord_OK, Qt::LeftButton);
    menuepunktWaehlen(g, g->mnuDesign, "mnuDesignMore");
    auto* reiter = g->findChild<QTabWidget*>(QStringLiteral("tabDesign"));
    QVERIFY(reiter);
    for (int i = 0; i < reiter->count(); ++i)
        if (reiter->tabText(i).trimmed() == QStringLiteral("log <=> lin")) reiter->setCurrentIndex(i);
    QTest::mouseClick(g->skalierungsPanel->cmdYLog, Qt::LeftButton);
    const platform::Achse& y = g->Chart2D1->modell().achse(platform::AchsenId::Y);
    QVERIFY2(y.logarithmisch, qPrintable(meldungen()));
    speichernUndLaden(g, QStringLiteral("spur.oc2"));
    QVERIFY(y.logarithmisch);
    QVERIFY2(y.anzeigeMin.wert == 1e-305 && !y.anzeigeMin.automatisch, qPrintable(QString::number(y.anzeigeMin.wert)));
    QVERIFY2(sitzung_.grafik.Diagramm.YMin == 1e-305, qPrintable(QString::number(sitzung_.grafik.Diagramm.YMin)));
}

// "Löschen › einzelne Legendenzeilen" says in an information box how one legend line goes.
void DiagrammvorlageTest::legendLineEntryShowsItsHint() {
    frmGraph2D* g = demoDiagrammZeichnen(*this);
    QVERIFY2(g, qPrintable(meldungen()));
    QVERIFY(g->Chart2D1->modell().legende.sichtbar);
    const platform::Chartmodell vorher = g->Chart2D1->modell();
    ui_->leeren();
    menuepunktWaehlen(g, g->mnuDelete, "mnuDelLegendZeile");
    const auto m = ui_->meldungen();
    QCOMPARE(m.size(), std::size_t(1));
    QCOMPARE(m[0].titel, QStringLiteral("Hinweis"));
    QCOMPARE(m[0].symbol, platform::Symbol::Information);
    QCOMPARE(m[0].text, QStringLiteral("Entfernen einer Legendenzeile:\r\n 1. Menü Gestalten/Kurve\r\n 2. Auswahl der "
                                       "Kurven-Nr.\r\n 3. Löschen des Legendentexts"));
    QVERIFY(g->Chart2D1->modell() == vorher);
}

VESTRAL_QTEST(DiagrammvorlageTest)
#include "diagrammvorlage_test.moc"
