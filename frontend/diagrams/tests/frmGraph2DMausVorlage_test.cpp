// The diagram window offscreen: the mouse on the chart (position display, pointers, right-click
// panels, deleting a curve point) and templates (save, load, refused files, remembered folder).

#include "platform/QtTestKlassen.hpp"
#include "Fensterumgebung.hpp"
#include "diagrams/FensterDienste.hpp"
#include "diagrams/Mausauskunft.hpp"
#include "diagrams/frmGraph2D.hpp"

#include "platform/ChartVorlage.hpp"
#include "platform/ChartZeichner.hpp"
#include "platform/ScriptedUi.hpp"
#include "shell/Declare.hpp"
#include "shell/Dienste.hpp"

#include "Ergebnisattrappe.hpp"
#include "platform/Testbild.hpp"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace vestral;
using diagrams::frmGraph2D;
using platform::kLuecke;

// Qt test class for the mouse on the chart and for templates. Before every slot, init sets up the
// environment through u, starts Y at −50 and hooks the dummy result window into the window
// services. After it, cleanup tears them down again.
class tst_frmGraph2DMausVorlage : public QObject {
    Q_OBJECT

    diagrams::test::Fensterumgebung u;
    // A reference to the owning pointer inside u, so it always reaches whichever scripted UI u
    // currently holds.
    std::unique_ptr<platform::ScriptedUi>& ui = u.ui;
    diagrams::DiagrammFensterDienst& dienst = u.dienst;
    // A dummy result window, hung into d_.fenster.frmCalcResults for the length of each slot.
    diagrams::test::Ergebnisattrappe ergebnis;

    projekt::Projekt& p() { return u.p(); }
    stand::Grafikstand& g() { return u.g(); }
    frmGraph2D* w() { return u.w(); }

    // A fresh window, shown at 900 x 650, with the bounds x 0..1, y -50..100.
    frmGraph2D* offen() {
        // Each call builds a new window through u.laden. A window from an earlier call is no
        // longer used.
        frmGraph2D* f = u.laden();
        f->resize(900, 650);
        f->show();
        // Returns nullptr when the window is not shown in time. Every caller checks this with
        // QVERIFY.
        if (!QTest::qWaitForWindowExposed(f)) return nullptr;
        grenzen(f, {"0", "1", "-50", "100"});
        return f;
    }
    // Opens the coordinate panel and writes t[0..3] into coord[1..4], then confirms with OK. That
    // is x min, x max, y min, y max, as offen's bounds show.
    static void grenzen(frmGraph2D* f, std::array<const char*, 4> t) {
        f->mnuCoord_Click();
        for (int i = 1; i <= 4; ++i) f->skalierungsPanel->coord[std::size_t(i)]->setText(QString::fromLatin1(t[std::size_t(i - 1)]));
        f->skalierungsPanel->cmdCoord_OK->click();
    }
    void kurve(std::initializer_list<std::pair<float, float>> punkte) {
        // The first triple carries the point count, and the points follow. cmdManuKurve then adds
        // the curve in the next free slot, as the slot checks below confirm.
        g().ManuPunkte = {{float(punkte.size()), 0, 0}};
        for (auto [x, y] : punkte) g().ManuPunkte.push_back({x, y, 0});
        dienst.knopfDruecken("cmdManuKurve");
    }
    // Pixel of a data point of group 1 (Y) or 2 (Y2).
    static QPoint pixel(frmGraph2D* f, double x, double y, int gruppe = 1) {
        // Takes the layout at the chart's current size. Pixels are only valid while the window
        // keeps that size.
        const platform::Chartlayout l = f->Chart2D1->layout();
        // Group 1 maps through the Y axis and group 2 through Y2. toPoint rounds to the nearest
        // pixel.
        return QPointF(l.abb[0].zuPixel(x), l.yAbb(gruppe).zuPixel(y)).toPoint();
    }
    // Sends a move event without buttons straight to the widget. sendEvent delivers it at once, so
    // the labels and pointer are updated before the next check.
    static void bewegen(QWidget* ziel, QPoint p) {
        QMouseEvent e(QEvent::MouseMove, QPointF(p), ziel->mapToGlobal(QPointF(p)), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(ziel, &e);
    }
    // Counts every question recorded so far. It is not reset between steps.
    std::size_t fragen() const { return ui->von(QStringLiteral("frage")).size(); }

private slots:
    void init() {
        u.einrichten();
        // Set in the state before any window loads.
        g().Diagramm.YMin = -50.0f;
        u.d_.fenster.frmCalcResults = &ergebnis;
    }
    void cleanup() {
        u.abbauen();
        // Unhooks the dummy after teardown, so no later code reaches the local object.
        u.d_.fenster.frmCalcResults = nullptr;
    }

    // ---- mouse ----

    void anzeigeUndRechtsklick() {
        frmGraph2D* f = offen();
        QVERIFY(f);
        kurve({{0.1f, 10}, {0.2f, 20}});
        kurve({{0.1f, 80}, {0.2f, 90}});
        // The third curve's point (0.5, −1.25) is the one the hover display must name as "#3".
        kurve({{0.5f, -1.25f}, {0.7f, 40}, {0.9f, 60}});
        g().ManuPunkte = {{1, 0, 0}, {0.3f, 70, 0}};
        // One measured point, (0.3, 70). Measured points are looked up in group 2.
        dienst.knopfDruecken("cmdManuPoints");
        f->mnuAddLegend->trigger();
        {
            // The scope ends before the layout is read, so the layout sees the footer text and the
            // mark.
            platform::Chartmodell& m = f->Chart2D1->aendern();
            m.fuss.text = QStringLiteral("Zusatz");
            // Series 28 gets a single mark point with no curve near it, to show that a mark counts
            // as empty plot area.
            m.gruppe(1).reihe(28).punkteSetzen({0.8}, {5});  // a mark point, no curve near
            m.gruppe(1).reihe(28).gezeigt = true;
        }
        const platform::Chartlayout l = f->Chart2D1->layout();
        QVERIFY(!l.legende.isEmpty() && !l.kopf.isEmpty() && !l.fuss.isEmpty());
        // Three pixels in from the bottom-left corner, outside the plot, texts and legend. ortBei
        // confirms that it lies in the other region.
        const QPoint sonst(3, f->Chart2D1->height() - 3);
        QCOMPARE(platform::ortBei(l, 1, QPointF(sonst)).bereich, platform::kBereichSonst);
        // Background colours for the position labels: the yellow on data points, the orange on
        // hints.
        const QColor gelb(255, 255, 192), orange(255, 224, 192);

        struct Fall {
            const char* name;
            QPoint wo;
            bool nr, xy;
            QString x, y;
            QColor farbe;
            Qt::CursorShape zeiger;
        };
        const QString klick = QStringLiteral(" Klick rechts =>");
        const Fall faelle[] = {
            {"Kurve 3", pixel(f, 0.5, -1.25), true, true, QStringLiteral(" X= 0.5"), QStringLiteral(" Y= -1.25"), gelb,
             Qt::BitmapCursor},
            {"Messpunkt", pixel(f, 0.3, 70, 2), false, true, QStringLiteral("X = 0.3"), QStringLiteral("Y = 70"), gelb,
             Qt::BitmapCursor},
            {"leer", pixel(f, 0.95, -40), false, true, klick, QStringLiteral(" Diagr.-gestaltung"), orange, Qt::ArrowCursor},
            {"Marke", pixel(f, 0.8, 5), false, true, klick, QStringLiteral(" Diagr.-gestaltung"), orange, Qt::ArrowCursor},
            {"Kopf", l.kopf.center().toPoint(), false, true, klick, QStringLiteral(" Text editieren "), orange,
             Qt::SizeVerCursor},
            {"Zusatztext", l.fuss.center().toPoint(), false, true, klick, QStringLiteral(" Text editieren "), orange,
             Qt::SizeVerCursor},
            {"Legende", l.legende.center().toPoint(), false, true, klick, QStringLiteral("Leg. edit./verschieben"), orange,
             Qt::SizeVerCursor},
            {"sonst", sonst, false, false, {}, {}, {}, Qt::ArrowCursor},
        };
        QImage kurvenZeiger;
        // Order matters: the curve case first stores its pointer image, and the measured-point
        // case then checks that its own pointer is a different image.
        for (const Fall& c : faelle) {
            bewegen(f->Chart2D1, c.wo);
            QVERIFY2(f->lblMausPosNr->isVisible() == c.nr, c.name);
            QVERIFY2(f->lblMausPosX->isVisible() == c.xy && f->lblMausPosY->isVisible() == c.xy, c.name);
            QCOMPARE(f->Chart2D1->cursor().shape(), c.zeiger);
            // Outside every region the X and Y labels are hidden, so there is no text or colour to
            // compare.
            if (!c.xy) continue;
            QCOMPARE(f->lblMausPosX->text(), c.x);
            QCOMPARE(f->lblMausPosY->text(), c.y);
            QCOMPARE(f->lblMausPosX->palette().color(QPalette::Window), c.farbe);
            QCOMPARE(f->lblMausPosY->palette().color(QPalette::Window), c.farbe);
            if (c.nr) {
                QCOMPARE(f->lblMausPosNr->text(), QStringLiteral("#3"));
                kurvenZeiger = f->Chart2D1->cursor().pixmap().toImage();
                f->grab().save(vestral::platform::Testbild(QStringLiteral("frmGraph2D_maus.png")));
                kurvenZeiger.save(vestral::platform::Testbild(QStringLiteral("frmGraph2D_zeiger.png")));
            } else if (c.zeiger == Qt::BitmapCursor) {
                // the two pointers are drawn images and differ
                QVERIFY(!kurvenZeiger.isNull());
                QVERIFY(f->Chart2D1->cursor().pixmap().toImage() != kurvenZeiger);
            }
        }

        // right clicks: the panel of what lies under the pointer
        auto rechts = [&](QPoint wo) {
            // Hides all panels first, so each visibility check sees only what this click opened.
            f->PanelsAusblenden();
            QTest::mousePress(f->Chart2D1, Qt::RightButton, {}, wo);
            QTest::mouseRelease(f->Chart2D1, Qt::RightButton, {}, wo);
        };
        rechts(pixel(f, 0.5, -1.25));
        QVERIFY(f->kurvenPanel->fraKurven->isVisible());
        // Curve 3 is on tab index 2, labelled "K. 3".
        QCOMPARE(f->kurvenPanel->tabKurven->currentIndex(), 2);
        QCOMPARE(f->kurvenPanel->tabKurven->tabText(2), QStringLiteral("K. 3"));
        rechts(pixel(f, 0.3, 70, 2));
        QVERIFY(f->punktPanel->fraPunkte->isVisible());
        QCOMPARE(f->punktPanel->tabPunkte->currentIndex(), 0);
        for (QPoint wo : {pixel(f, 0.95, -40), pixel(f, 0.8, 5)}) {
            // The design tab is set to 5 before each click. The empty plot and the mark open the
            // settings panel without changing the tab, while the legend switches it to 4.
            f->einstellungsPanel->tabDesign->setCurrentIndex(5);
            rechts(wo);
            QVERIFY(f->einstellungsPanel->fraTabs->isVisible());
            QCOMPARE(f->einstellungsPanel->tabDesign->currentIndex(), 5);
        }
        rechts(l.legende.center().toPoint());
        QVERIFY(f->einstellungsPanel->fraTabs->isVisible());
        QCOMPARE(f->einstellungsPanel->tabDesign->currentIndex(), 4);
        rechts(l.kopf.center().toPoint());
        QVERIFY(f->textPanel->fraSchrift->isVisible());
        QCOMPARE(f->textPanel->TextAuswahl, diagrams::Textart::Kopf);
        rechts(l.fuss.center().toPoint());
        QVERIFY(f->textPanel->fraSchrift->isVisible());
        QCOMPARE(f->textPanel->TextAuswahl, diagrams::Textart::Zusatz);
        rechts(sonst);
        // A right click outside every region leaves every panel closed.
        for (QGroupBox* g : {f->einstellungsPanel->fraTabs, f->kurvenPanel->fraKurven, f->punktPanel->fraPunkte, f->textPanel->fraSchrift}) QVERIFY(!g->isVisible());
        // Neither hovering nor right clicks ever ask a question.
        QCOMPARE(fragen(), std::size_t(0));
    }

    void linksklickLoeschtKurvenpunkt() {
        frmGraph2D* f = offen();
        QVERIFY(f);
        // "einzelne Kurvenpunkte löschen" only while a curve holds a point
        QVERIFY(!f->cmdMsgDelPoint->isEnabled());
        kurve({{0.1f, 10}, {0.3f, 20}, {0.5f, 30}, {0.7f, 40}});
        QVERIFY(f->cmdMsgDelPoint->isEnabled());
        // Deletes through entry 0. With the only curve gone, the help button is disabled again.
        f->mnuSubDelKurv_Click(0);
        QVERIFY(!f->cmdMsgDelPoint->isEnabled());
        kurve({{0.1f, 10}, {0.3f, 20}, {0.5f, 30}, {0.7f, 40}});
        QVERIFY(f->cmdMsgDelPoint->isEnabled());
        kurve({{0.9f, 50}});
        // Values that single precision cannot hold. They show that deleting a point keeps the
        // other values as exact doubles.
        const double a = 10.000000000001, b = 100.0 / 3.0;
        {
            platform::Datenreihe& r = f->Chart2D1->aendern().gruppe(1).reihe(1);
            // Replaces curve 1's values. kLuecke marks a hole at the second point, and the x of
            // the first is off by 1e-12.
            r.punkteSetzen({0.1 + 1e-12, 0.3, 0.5, 0.7}, {a, kLuecke, b, 40});
        }
        const platform::Datenreihe& r1 = f->Chart2D1->modell().gruppe(1).reihe(1);
        const platform::Datenreihe& r2 = f->Chart2D1->modell().gruppe(1).reihe(2);
        auto links = [&](QPoint wo) {
            QTest::mousePress(f->Chart2D1, Qt::LeftButton, {}, wo);
            QTest::mouseRelease(f->Chart2D1, Qt::LeftButton, {}, wo);
        };

        // "No" keeps the point; the question names it in single precision
        links(pixel(f, 0.1, a));
        QCOMPARE(fragen(), std::size_t(1));
        const platform::UiAufruf frage = ui->von(QStringLiteral("frage")).back();
        QCOMPARE(frage.titel, QStringLiteral("Löschen eines Kurvenpunktes"));
        // The question shows the point in single precision: 10.000000000001 becomes 10, and 0.1 is
        // written as ".1".
        QVERIFY2(frage.text.contains(QStringLiteral("Punkt x = .1,  y = 10\r\nwirklich löschen?")), qPrintable(frage.text));
        QCOMPARE(r1.anzahl(), 4);

        // the first point, then the last; the others stay exact doubles, the hole stays
        ui->fragen = {true, true, true};
        links(pixel(f, 0.1, a));
        QCOMPARE(r1.xWerte(), (std::vector<double>{0.3, 0.5, 0.7}));
        QCOMPARE(r1.yWerte(), (std::vector<double>{kLuecke, b, 40}));
        links(pixel(f, 0.7, 40));
        QCOMPARE(r1.xWerte(), (std::vector<double>{0.3, 0.5}));
        QCOMPARE(r1.yWerte(), (std::vector<double>{kLuecke, b}));
        // the only point of a curve: an empty series, the slot stays taken
        links(pixel(f, 0.9, 50));
        QCOMPARE(r2.anzahl(), 0);
        QCOMPARE(f->KurvenAnzahl(), 2);
        // One No and three Yes answers make four questions.
        QCOMPARE(fragen(), std::size_t(4));

        // 5 pixels away nothing; 3 pixels away still a hit
        const QPoint b0 = pixel(f, 0.5, b);
        // Five pixels away in each of three directions asks nothing.
        for (QPoint d : {QPoint(5, 0), QPoint(0, -5), QPoint(-5, 0)}) links(b0 + d);
        QCOMPARE(fragen(), std::size_t(4));
        links(b0 + QPoint(3, 0));
        QCOMPARE(fragen(), std::size_t(5));
        // The Yes answers are used up, so this question is answered No, as at the first click, and
        // both points stay.
        QCOMPARE(r1.anzahl(), 2);

        // nothing while zooming
        ui->fragen = {true};
        f->cmdZoom->click();
        bewegen(f->Chart2D1, b0);
        // Zoom mode shows a cross pointer but still displays the point number on hover.
        QCOMPARE(f->Chart2D1->cursor().shape(), Qt::CrossCursor);
        QVERIFY(f->lblMausPosNr->isVisible());
        links(b0);
        QCOMPARE(fragen(), std::size_t(5));
        f->cmdZoomReset->click();
        QCOMPARE(r1.anzahl(), 2);

        // the help button of the curve panel
        f->cmdMsgDelPoint->click();
        // The help button gives exactly one message.
        const auto m = ui->meldungen();
        QCOMPARE(m.size(), std::size_t(1));
        QCOMPARE(m[0].titel, QStringLiteral("So wird ein einzelner Kurvenpunkt gelöscht"));
        QVERIFY(m[0].text.startsWith(QStringLiteral("1) Schalten Sie den Kurvenstil")));
    }

    // ---- templates ----

    void vorlageHinUndZurueck() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // Creates a subfolder, so the remembered template folder can be checked against a path
        // other than the temporary root.
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("a")));
        p().bedingungen.AnfangsEndDefinition = 0;  // both pure-substance entries shown
        frmGraph2D* f = offen();
        QVERIFY(f);
        // Five curves fill slots 1 to 5, each at a different height. Deleting entries 3 and 4
        // leaves slots 1, 2 and 5, a gap the load must keep.
        for (int k = 1; k <= 5; ++k) kurve({{0.1f, 10.0f * k}, {0.5f, 10.0f * k + 5}, {0.9f, 10.0f * k + 7}});
        f->mnuSubDelKurv_Click(3);
        f->mnuSubDelKurv_Click(4);
        f->kurvenPanel->txtLegend[5]->setText(QStringLiteral("fünf"));
        f->kurvenPanel->txtLabel[5]->setText(QStringLiteral("Etikett 5"));
        g().ManuPunkte = {{2, 0, 0}, {0.2f, 15, 0}, {0.4f, 25, 0}};
        dienst.knopfDruecken("cmdManuPoints");
        {
            platform::Chartmodell& m = f->Chart2D1->aendern();
            // Series 34 holds a drawn mark. After the load, only its own delete entry may be
            // enabled.
            m.gruppe(1).reihe(34).punkteSetzen({0.6}, {12});  // end mark of the pure substances
            m.gruppe(1).reihe(34).gezeigt = true;
        }
        grenzen(f, {"0.1", "2.5", "-5", "50"});
        // A copy of the model as saved, to compare the groups after the load.
        const platform::Chartmodell gespeichert = f->Chart2D1->modell();

        // save under a new name; the folder is remembered
        const QString datei = dir.filePath(QStringLiteral("a/neu.oc2"));
        QVERIFY(!QFile::exists(datei));
        ui->dateien = {datei};
        f->mnuSaveCFG->trigger();
        QVERIFY(QFile::exists(datei));
        QVERIFY(ui->meldungen().empty());
        QCOMPARE(ui->von(QStringLiteral("speichern")).back().datei.titel, QStringLiteral("Speichern dieser Diagrammgestaltung"));
        // The expected folder is absolute and ends with a slash, stored as a std::string as in
        // umgebung.
        const std::string ordnerA = QDir(dir.filePath(QStringLiteral("a"))).absolutePath().toStdString() + "/";
        QCOMPARE(p().umgebung.VorlagenVerzeichnis, ordnerA);

        // a fresh window with another curve and other bounds loads it back
        g().Diagramm = {0.0f, 0.0f, 1.0f, 100.0f, "", "", ""};
        f = offen();
        QVERIFY(f);
        kurve({{0.2f, 1}, {0.3f, 2}});
        // Hides the labels first. The entry is then disabled, and the load must enable it again.
        f->mnuDelLabels->trigger();  // the curve labels hidden before the load
        QVERIFY(!f->mnuDelLabels->isEnabled());
        // Sets the point count to zero.
        g().ManuPunkte = {{0, 0, 0}};
        ui->dateien = {datei};
        f->mnuLoadCFG->trigger();
        QVERIFY(ui->meldungen().empty());
        // the menu entries follow what the loaded chart shows: its labels and its legend
        QVERIFY(f->Chart2D1->modell().etikett(1).sichtbar);
        QVERIFY(f->mnuDelLabels->isEnabled());
        QVERIFY(f->Chart2D1->modell().legende.sichtbar);
        QVERIFY(f->mnuDelLegend->isEnabled() && !f->mnuAddLegend->isEnabled());
        QCOMPARE(ui->von(QStringLiteral("oeffnen")).back().datei.ordner, QString::fromStdString(ordnerA));
        const platform::Chartmodell& m = f->Chart2D1->modell();
        // All series groups, including the gap at slots 3 and 4 and the mark, come back equal to
        // the saved ones.
        QVERIFY(m.gruppen == gespeichert.gruppen);

        QCOMPARE(f->KurvenAnzahl(), 3);
        // Slots 1 to 24: only 1, 2 and 5 are taken, and only their delete entries are enabled.
        for (int k = 1; k <= 24; ++k) {
            const bool belegt = k == 1 || k == 2 || k == 5;
            QCOMPARE(f->speicher().KurveFrei(k), !belegt);
            QCOMPARE(f->mnuSubDelKurv[std::size_t(k)]->isEnabled(), belegt);
        }
        QVERIFY(f->mnuDelKurv->isEnabled() && f->mnuSubDelKurv[0]->isEnabled() && f->mnuDelTotal->isEnabled());
        QCOMPARE(f->kurvenPanel->txtLegend[1]->text(), QStringLiteral("1"));
        QCOMPARE(f->kurvenPanel->txtLegend[2]->text(), QStringLiteral("2"));
        QCOMPARE(f->kurvenPanel->txtLegend[5]->text(), QStringLiteral("fünf"));
        // the curve panel opens with the loaded labels
        f->mnuKurvenDesign->trigger();
        QCOMPARE(f->kurvenPanel->txtLabel[5]->text(), QStringLiteral("Etikett 5"));
        QCOMPARE(f->kurvenPanel->txtLabel[1]->text(), f->Chart2D1->modell().etikett(1).text);
        QVERIFY(f->kurvenPanel->chkEinzelLabelSichtbar[5]->isChecked());
        f->kurvenPanel->cmdKurven_OK->click();
        // the drawn mark enables its own entry only
        QVERIFY(f->mnuDelReinstoffeEnd->isEnabled() && f->mnuDelMarkLabels->isEnabled());
        for (QAction* a : {f->mnuDelXiEq, f->mnuDelxi0, f->mnuDely0, f->mnuDelXiMax, f->mnuDelXiMin, f->mnuDelReinstoffeStart})
            QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
        // the measured-point entries follow the loaded set
        QVERIFY(f->mnuDelPoints->isEnabled() && f->mnuPunktDesign->isEnabled() && f->punktPanel->tabPunkte->isTabVisible(0));
        QCOMPARE(f->punktPanel->txtLegPoints[1]->text(), QStringLiteral("1"));
        // Diagramm = the axis bounds, confirmed through the coordinate panel; spacing automatic
        const stand::DiagrammSatz& d = g().Diagramm;
        // The state's bounds take the template's axis bounds as entered through the coordinate
        // panel: 0.1..2.5 and −5..50.
        QCOMPARE(d.XMin, 0.1);
        QCOMPARE(d.XMax, 2.5);
        QCOMPARE(d.YMin, -5.0);
        QCOMPARE(d.YMax, 50.0);
        QCOMPARE(m.achse(platform::AchsenId::X).anzeigeMin.wert, 0.1);
        QCOMPARE(m.achse(platform::AchsenId::Y).anzeigeMax.wert, 50.0);
        QVERIFY(!f->skalierungsPanel->fraCoordInput->isVisible());
        for (auto a : {platform::AchsenId::X, platform::AchsenId::Y})
            QVERIFY(m.achse(a).gitterAbstand.automatisch && m.achse(a).tickAbstand.automatisch);
        QVERIFY(f->skalierungsPanel->optScaling[0]->isChecked());
        // the next curve takes slot 3
        kurve({{0.3f, 3}});
        QVERIFY(!f->speicher().KurveFrei(3));
        QCOMPARE(f->KurvenAnzahl(), 4);

        // an empty diagram saved and loaded clears the entries again
        f->mnuDelTotal->trigger();
        // Removes the measured points too, so the template saved next holds nothing.
        f->punktPanel->cmdDelPoints->click();
        const QString leer = dir.filePath(QStringLiteral("a/leer.oc2"));
        // Two answers: one for the save dialog and one for the load dialog that follows.
        ui->dateien = {leer, leer};
        f->mnuSaveCFG->trigger();
        f = offen();
        // A curve in the new window, which loading the empty template must remove.
        kurve({{0.2f, 1}});
        f->mnuLoadCFG->trigger();
        QCOMPARE(f->KurvenAnzahl(), 0);
        for (QAction* a : {f->mnuDelKurv->menuAction(), f->mnuSubDelKurv[1], f->mnuDelPoints, f->mnuPunktDesign,
                           f->mnuDelReinstoffeEnd})
            QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
        QVERIFY(ui->meldungen().empty());
    }

    // A template with one mark enables that mark's own delete entry and no other, and no curve
    // entry.
    void vorlageMarkeJeEintrag() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        p().bedingungen.AnfangsEndDefinition = 0;
        frmGraph2D* f = offen();
        QVERIFY(f);
        const std::vector<QAction*> eintraege = {f->mnuDelXiEq, f->mnuDelxi0, f->mnuDely0, f->mnuDelXiMax,
                                                 f->mnuDelXiMin, f->mnuDelReinstoffeStart, f->mnuDelReinstoffeEnd};
        // Series 26 to 34 and the entry each one enables. 31 and 32 share the start entry, and 33
        // and 34 share the end entry.
        const std::pair<int, QAction*> faelle[] = {
            {26, f->mnuDelXiEq},  {27, f->mnuDelxi0},   {28, f->mnuDely0},  {29, f->mnuDelXiMax},
            {30, f->mnuDelXiMin}, {31, f->mnuDelReinstoffeStart}, {32, f->mnuDelReinstoffeStart},
            {33, f->mnuDelReinstoffeEnd}, {34, f->mnuDelReinstoffeEnd}};
        // The empty model of the new window. Each case copies it, so every template holds exactly
        // one mark.
        const platform::Chartmodell leer = f->Chart2D1->modell();
        for (const auto& [reihe, eintrag] : faelle) {
            platform::Chartmodell m = leer;
            m.gruppe(1).reihe(reihe).punkteSetzen({0.5}, {1});
            const QString datei = dir.filePath(QStringLiteral("marke%1.oc2").arg(reihe));
            // Written directly with vorlageSchreiben, without the save menu, so each template
            // carries only the one mark.
            QVERIFY(platform::vorlageSchreiben(m, datei));
            ui->dateien = {datei};
            f->mnuLoadCFG->trigger();
            for (QAction* a : eintraege) QCOMPARE(a->isEnabled(), a == eintrag);
            QVERIFY(f->mnuDelTotal->isEnabled() && f->mnuDelMarkLabels->isEnabled());
            QVERIFY(!f->mnuDelKurv->isEnabled());
            QCOMPARE(f->KurvenAnzahl(), 0);
        }
        QVERIFY(ui->meldungen().empty());
    }

    void vorlageAbgewiesen() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        frmGraph2D* f = offen();
        QVERIFY(f);
        kurve({{0.1f, 10}, {0.5f, 20}});
        const QString gut = dir.filePath(QStringLiteral("gut.oc2"));
        QVERIFY(platform::vorlageSchreiben(f->Chart2D1->modell(), gut));
        QFile g(gut);
        QVERIFY(g.open(QIODevice::ReadOnly));
        const QByteArray inhalt = g.readAll();
        QByteArray neuer = inhalt;
        // Raises the version from 1 to 2 in the compact text. The check below makes sure the
        // replace found the text.
        neuer.replace("\"version\":1", "\"version\":2");
        QVERIFY(neuer != inhalt);
        // the chart area 1e308 wide, a legend font of 1000 points: refused naming the item
        auto mit = [&](const char* gruppe, const char* feld, const char* teil, double wert) {
            QJsonObject o = QJsonDocument::fromJson(inhalt).object();
            QJsonObject g = o[QLatin1String(gruppe)].toObject();
            QJsonObject f = g[QLatin1String(feld)].toObject();
            f[QLatin1String(teil)] = wert;
            g[QLatin1String(feld)] = f;
            o[QLatin1String(gruppe)] = g;
            return QJsonDocument(o).toJson(QJsonDocument::Compact);
        };
        // Each case pairs the text the message must hold with the file bytes. Only the two
        // out-of-range cases name an item and a value.
        const std::pair<const char*, QByteArray> faelle[] = {
            {"bereich.breite: 1e+308 außerhalb", mit("bereich", "breite", "wert", 1e308)},
            {"legende.schrift.groesse: 1000 außerhalb 1..72", mit("legende", "schrift", "groesse", 1000)},
            {"beschaedigt", QByteArray(inhalt).replace("\"achsen\"", "\"achsen_\"")},
            {"abgeschnitten", inhalt.left(inhalt.size() - 40)},
            {"fremd", QByteArray::fromHex("d0cf11e0a1b11ae10000000000000000000000000000000000003e000300feff09")},
            {"neuer", neuer},
        };
        // A marker folder. A refused load must not replace the remembered folder.
        p().umgebung.VorlagenVerzeichnis = "/vorher/";
        // A second curve, so the model captured next holds two curves.
        kurve({{0.2f, 30}});
        const platform::Chartmodell vorher = f->Chart2D1->modell();
        for (const auto& [name, daten] : faelle) {
            // A file name derived from the case name, one per case.
            const QString pfad = dir.filePath(QString::number(qHash(QByteArray(name))) + QStringLiteral(".oc2"));
            QFile d(pfad);
            QVERIFY(d.open(QIODevice::WriteOnly));
            d.write(daten);
            d.close();
            ui->leeren();
            ui->dateien = {pfad};
            f->mnuLoadCFG->trigger();
            const auto meldungen = ui->meldungen();
            QCOMPARE(meldungen.size(), std::size_t(1));
            QVERIFY2(meldungen[0].text.startsWith(QStringLiteral("Vorlage konnte nicht gelesen werden: ")) &&
                         meldungen[0].text.size() > 40,
                     qPrintable(meldungen[0].text));
            // Only names containing ':' give item and value, and these must appear in the message
            // word for word.
            if (QByteArray(name).contains(':')) QVERIFY2(meldungen[0].text.contains(QString::fromUtf8(name)), qPrintable(meldungen[0].text));
            // A refused template changes neither the model nor the curve count.
            QVERIFY2(f->Chart2D1->modell() == vorher, name);
            QCOMPARE(f->KurvenAnzahl(), 2);
            QCOMPARE(p().umgebung.VorlagenVerzeichnis, std::string("/vorher/"));
        }
        // a cancelled dialog does nothing; a save that cannot write says so
        ui->leeren();
        // After clearing, neither dialog gets a file. Load and save are both cancelled without a
        // message.
        f->mnuLoadCFG->trigger();
        f->mnuSaveCFG->trigger();
        QVERIFY(ui->meldungen().empty());
        // A folder that does not exist, so writing fails with the save message.
        ui->dateien = {dir.filePath(QStringLiteral("fehlt/x.oc2"))};
        f->mnuSaveCFG->trigger();
        QCOMPARE(ui->meldungen().size(), std::size_t(1));
        QVERIFY(ui->meldungen()[0].text.startsWith(QStringLiteral("Vorlage konnte nicht gespeichert werden: ")));
        // a chart the reader would refuse is not written; the message names the item
        f->Chart2D1->aendern().kopf.oben = {5000, false};
        ui->leeren();
        const QString nie = dir.filePath(QStringLiteral("nie.oc2"));
        ui->dateien = {nie};
        f->mnuSaveCFG->trigger();
        // Saving checks the chart before writing, so the file is never created.
        QVERIFY(!QFile::exists(nie));
        QCOMPARE(ui->meldungen().size(), std::size_t(1));
        QVERIFY2(ui->meldungen()[0].text.contains(QStringLiteral("kopf.oben: 5000 außerhalb 0..")), qPrintable(ui->meldungen()[0].text));
    }
};

VESTRAL_QTEST(tst_frmGraph2DMausVorlage)
#include "frmGraph2DMausVorlage_test.moc"
