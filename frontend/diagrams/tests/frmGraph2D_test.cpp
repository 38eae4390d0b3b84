// The diagram window offscreen: state after load, frame (size, panels, drag, Esc, closing),
// drawing through the registry, pure-substance marks and the coordinate input.

#include "platform/QtTestKlassen.hpp"
#include "platform/Feldmeldungen.hpp"
#include "platform/TestPfade.hpp"
#include "diagrams/Diagrammeinrichtung.hpp"
#include "Fensterumgebung.hpp"
#include "diagrams/FensterDienste.hpp"
#include "diagrams/frmGraph2D.hpp"
#include "diagrams/Bildausgabe.hpp"
#include "diagrams/Kurvenspeicher.hpp"

#include "common/number_text.hpp"
#include "platform/ChartZeichner.hpp"

#include "Ergebnisattrappe.hpp"
#include "Testtabelle.hpp"
#include "platform/ScriptedUi.hpp"
#include "shell/Declare.hpp"
#include "shell/Sitzung.hpp"
#include "shell/Dienste.hpp"
#include "platform/Testbild.hpp"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QScrollBar>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QCheckBox>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <cmath>
#include <map>
#include <memory>

using namespace vestral;
using diagrams::frmGraph2D;

namespace {

// Sends one key-press event straight to the widget with sendEvent, so the widget's handlers have
// run when the call returns. No release event follows. The optional text is the character the
// event carries, so a caller can press a shortcut such as Ctrl+X or Ctrl+Return with the text a
// keyboard would attach.
void taste(QWidget* w, Qt::Key k, Qt::KeyboardModifiers mod = Qt::NoModifier, const QString& text = {}) {
    QKeyEvent druck(QEvent::KeyPress, k, mod, text);
    QApplication::sendEvent(w, &druck);
}

}  // namespace

// Offscreen tests of the 2D diagram window. init builds a fresh environment before each test
// function and cleanup takes it down after, so no window, project or registry state carries from
// one function to the next. The members below are shortcuts into that environment.
class tst_frmGraph2D : public QObject {
    Q_OBJECT

    diagrams::test::Fensterumgebung u;
    // Bound once when the test object is built. ui is a reference to the environment's owning
    // pointer, so it always names the ScriptedUi the environment currently holds.
    std::unique_ptr<platform::ScriptedUi>& ui = u.ui;
    diagrams::DiagrammFensterDienst& dienst = u.dienst;
    diagrams::test::Ergebnisattrappe ergebnis;

    projekt::Projekt& p() { return u.p(); }
    stand::Grafikstand& g() { return u.g(); }
    frmGraph2D* w() { return u.w(); }

    frmGraph2D* laden() { return u.laden(); }
    // Looks an action up by object name among the window's children. findChild returns nullptr
    // when no child has that name, so callers depend on the object names staying as written here.
    QAction* aktion(const char* name) { return w()->findChild<QAction*>(QString::fromLatin1(name)); }

private slots:
    void init() {
        u.einrichten();
        p().bedingungen.PhasenZustand = 1;
        p().bedingungen.ProzessModus = 1;
        u.d_.fenster.frmCalcResults = &ergebnis;
        ergebnis = {};
    }
    void cleanup() {
        u.abbauen();
        u.d_.fenster.frmCalcResults = nullptr;
    }

    // ---- set-up ----

    void einrichtung_data() {
        // The full cross product of load inputs: 2 editor states × 4 graph kinds × 4 start/end
        // definitions × 2 Xi(end) settings × 2 screen widths gives 128 rows. The two widths sit on
        // either side of 800, where the chart's font sizes switch.
        QTest::addColumn<bool>("editor");
        QTest::addColumn<int>("art");
        QTest::addColumn<int>("definition");
        QTest::addColumn<bool>("xiEnde");
        QTest::addColumn<int>("schirm");
        for (bool editor : {false, true})
            for (int art : {3, 11, 12, 103})
                for (int d = 0; d <= 3; ++d)
                    for (bool xi : {false, true})
                        for (int schirm : {799, 800})
                            QTest::addRow("editor %d art %d def %d xi %d schirm %d", editor, art, d, xi, schirm)
                                << editor << art << d << xi << schirm;
    }
    // Loads the window once per row and checks what the load alone decides: title, size, which
    // buttons and menus show, the pure-substance entries, the delete-curve submenu, the preset
    // colour, and the chart model's fonts, series, labels and axis texts.
    void einrichtung() {
        QFETCH(bool, editor);
        QFETCH(int, art);
        QFETCH(int, definition);
        QFETCH(bool, xiEnde);
        QFETCH(int, schirm);
        g().GrafikAusEditor = editor;
        g().GrafikArt = static_cast<std::int16_t>(art);
        p().bedingungen.AnfangsEndDefinition = static_cast<std::int16_t>(definition);
        p().bedingungen.XiEndeVorgabe = xiEnde;
        // The screen size must be set before laden, because the window sizes itself from it. The
        // height is 3/4 of the width in integer arithmetic, so 799 gives 599 and 800 gives 600.
        frmGraph2D::bildschirmVorgeben(QSize(schirm, schirm * 3 / 4));
        frmGraph2D* f = laden();

        QCOMPARE(f->windowTitle(), QStringLiteral("2D-Graph"));
        // The window is 70 % of the screen in each direction, truncated. 0.7 × 799 = 559.3 gives
        // 559 and 0.7 × 599 = 419.3 gives 419. For 800 the size is 560 × 420.
        QCOMPARE(f->size(), QSize(int(0.7 * schirm), int(0.7 * (schirm * 3 / 4))));
        // Editor mode swaps the controls. Only the draw button shows, and the colour buttons and
        // the mark and delete menus are hidden. Outside editor mode it is the other way round.
        QCOMPARE(f->cmdDraw->isVisibleTo(f), editor);
        QCOMPARE(f->cmdFarbe->isVisibleTo(f), !editor);
        QCOMPARE(f->cmdFarbVorwahl->isVisibleTo(f), !editor);
        QCOMPARE(f->mnuMark->menuAction()->isVisible(), !editor);
        QCOMPARE(f->mnuDelete->menuAction()->isVisible(), !editor);
        // Start marks are offered only for kinds below 12 with definition 0 or 2, and end marks
        // only for kinds below 12 with definition 0 or 3. Kind 11 with definition 2 shows the
        // start entries alone. Kinds 12 and 103 show neither, whatever the definition.
        const bool start = art < 12 && (definition == 0 || definition == 2);
        const bool ende = art < 12 && (definition == 0 || definition == 3);
        QCOMPARE(f->mnuMarkReinstoffeStart->isVisible(), start);
        QCOMPARE(f->mnuDelReinstoffeStart->isVisible(), start);
        QCOMPARE(f->mnuMarkReinstoffeEnd->isVisible(), ende);
        QCOMPARE(f->mnuDelReinstoffeEnd->isVisible(), ende);
        // Nothing is marked yet, so deleting the start mark is disabled in every row.
        QVERIFY(!f->mnuDelReinstoffeStart->isEnabled());
        if (ende) { QVERIFY(f->mnuDelReinstoffeEnd->isEnabled()); }  // keeps its design state
        QCOMPARE(f->mnuMarkXiEq->text(),
                 xiEnde ? QStringLiteral("Markierung Xi(Ende)") : QStringLiteral("Markierung Gleichgewicht"));
        // With no curve drawn, the top delete-curve entry and every sub-entry are disabled but
        // visible. Index 24 reads "Kurve 24", so sub-entry k belongs to curve slot k.
        QVERIFY(!f->mnuDelKurv->isEnabled());
        for (QAction* a : f->mnuSubDelKurv) {
            QVERIFY(a->isVisible());
            QVERIFY(!a->isEnabled());
        }
        QCOMPARE(f->mnuSubDelKurv[24]->text(), QStringLiteral("Kurve 24"));
        QCOMPARE(f->KurvenAnzahl(), 0);
        // The preset colour comes from the load itself, the same in every row whatever the inputs.
        QCOMPARE(f->speicher().VorwahlFarbe, platform::rgb(0, 128, 0));

        const platform::Chartmodell& m = f->Chart2D1->modell();
        // Screens narrower than 800 get fonts one point smaller. At 799, axis, heading and footer
        // fonts are 10, curve labels 9 and the legend 8. At 800 they are 11, 10 and 9.
        const bool klein = schirm < 800;
        QCOMPARE(m.achse(platform::AchsenId::X).zahlenSchrift.groesse, klein ? 10.0 : 11.0);
        QCOMPARE(m.achse(platform::AchsenId::Y).titelSchrift.groesse, klein ? 10.0 : 11.0);
        QCOMPARE(m.etikett(1).schrift.groesse, klein ? 9.0 : 10.0);
        QCOMPARE(m.etikett(30).schrift.groesse, klein ? 9.0 : 10.0);
        QVERIFY(m.etikett(30).schrift.fett && m.etikett(30).schrift.kursiv);
        QCOMPARE(m.legende.schrift.groesse, klein ? 8.0 : 9.0);
        QCOMPARE(m.kopf.schrift.groesse, klein ? 10.0 : 11.0);
        QCOMPARE(m.fuss.schrift.groesse, klein ? 10.0 : 11.0);
        // Group 1 has 34 series and the chart has 34 labels. Slots 1–24 are curves, which start
        // empty with labels " 1" to " 24" shown, and labels 26–34 start hidden. Group 2 holds the
        // one series that measured points go into.
        QCOMPARE(m.gruppe(1).reihenAnzahl(), 34);
        QCOMPARE(m.gruppe(2).reihenAnzahl(), 1);
        QCOMPARE(m.etikettenAnzahl(), 34);
        for (int k = 1; k <= 24; ++k) {
            QCOMPARE(m.gruppe(1).reihe(k).anzahl(), 0);
            QCOMPARE(m.etikett(k).text, QStringLiteral(" %1").arg(k));
            QVERIFY(m.etikett(k).sichtbar);
        }
        for (int k = 26; k <= 34; ++k) QVERIFY(!m.etikett(k).sichtbar);
        QVERIFY(!m.achse(platform::AchsenId::Y2).sichtbar);
        QCOMPARE(m.kopf.text, QStringLiteral("Reaktionstemperatur T"));
        QCOMPARE(m.achse(platform::AchsenId::Y).titel, QStringLiteral("T / K"));
        QCOMPARE(m.achse(platform::AchsenId::X).anzeigeMax.wert, 1.0);
        QCOMPARE(m.flaeche.hintergrund, platform::rgb(251, 251, 251));
        // The settings panel opens on tab index 5, and the coordinate input and settings frames
        // both start hidden.
        QCOMPARE(f->einstellungsPanel->tabDesign->currentIndex(), 5);
        QVERIFY(f->skalierungsPanel->fraCoordInput->isHidden() && f->einstellungsPanel->fraTabs->isHidden());
    }

    void kopfBreiterAlsChartSitztBei1() {
        // A 400-character title is wider than the chart, so the heading's left position is held at
        // 1 and left marked automatic. A short title gets a left position above 100.
        g().Diagramm.Titel = std::string(400, 'W');
        frmGraph2D* f = laden();
        QCOMPARE(f->Chart2D1->modell().kopf.links.wert, 1.0);
        QVERIFY(f->Chart2D1->modell().kopf.links.automatisch);  // the chart centres it over the plot
        g().Diagramm.Titel = "kurz";
        f = laden();
        QVERIFY(f->Chart2D1->modell().kopf.links.wert > 100);
        // KopfLinks(a, b) is half of a − b, rounded half to even, and never below 1. The four
        // calls probe both sides of that rule: a negative half, 0.5, 2.5 and 3.5.
        QCOMPARE(diagrams::KopfLinks(300, 301), 1);
        QCOMPARE(diagrams::KopfLinks(300, 299), 1);  // half a pixel to the even neighbour 0, held at 1
        QCOMPARE(diagrams::KopfLinks(300, 295), 2);  // 2.5 -> 2
        QCOMPARE(diagrams::KopfLinks(300, 293), 4);  // 3.5 -> 4
    }

    void koordinatenboxenInVorzeichenstellenForm() {
        // Diagramm takes XMin, YMin, XMax and YMax, then three texts. The boxes run XMin, XMax,
        // YMin, YMax, which is why the expected list reads .5, 3e7, −2.25, 1e-5.
        g().Diagramm = {0.5, -2.25, 3e7, 1e-5, "", "", ""};
        frmGraph2D* f = laden();
        // Sign-place form puts a blank where a minus would stand and drops the zero before the
        // decimal point. A small magnitude switches to exponent form with a two-digit exponent.
        const QStringList erwartet = {" .5", " 30000000", "-2.25", " 1E-05"};
        for (int i = 1; i <= 4; ++i) {
            // The floating coordinate boxes and the settings tab's boxes show the same texts. The
            // floating ones carry the object names coord_1 to coord_4.
            QCOMPARE(f->skalierungsPanel->coord[static_cast<std::size_t>(i)]->text(), erwartet[i - 1]);
            QCOMPARE(f->skalierungsPanel->Tabcoord[static_cast<std::size_t>(i)]->text(), erwartet[i - 1]);
            QCOMPARE(f->skalierungsPanel->coord[static_cast<std::size_t>(i)]->objectName(), QStringLiteral("coord_%1").arg(i));
        }
    }

    // ---- frame ----

    void groesse() {
        // At 350 and 680 both sizes are 0. One unit more gives 251 and 101, which is the input
        // less 100 and less 580. The window figures below show these arguments are twips.
        QCOMPARE(diagrams::ChartGroesse(350, 680).breite, 0.0);
        QCOMPARE(diagrams::ChartGroesse(351, 681).breite, 251.0);
        QCOMPARE(diagrams::ChartGroesse(350, 680).hoehe, 0.0);
        QCOMPARE(diagrams::ChartGroesse(351, 681).hoehe, 101.0);
        frmGraph2D* f = laden();
        f->resize(600, 400);
        const platform::Chartmodell& m = f->Chart2D1->modell();
        // the chart area fills the chart but for its rim: (9000 - 100) / 15 - 10 = 583.33;
        // (6000 - 580) / 15 - 21 = 340.33; the legend placed by the chart at its right edge
        QCOMPARE(m.bereich.lage.breite.wert, 583.0);
        QCOMPARE(m.bereich.lage.hoehe.wert, 340.0);
        QVERIFY(m.legende.links.automatisch);
        // The legend's top is a fixed 85, while its left position is left for the chart to choose.
        QCOMPARE(m.legende.oben.wert, 85.0);
        // too low: chart height 0, the chart area keeps its size
        f->resize(600, 680 / 15);
        // 680 / 15 = 45 px is 675 twips, below the 680 the height needs. The chart gets height 0
        // and is hidden, but its model keeps the last chart area.
        QVERIFY(!f->Chart2D1->isVisibleTo(f));
        QCOMPARE(f->Chart2D1->modell().bereich.lage.hoehe.wert, 340.0);
        f->resize(600, 400);
        QVERIFY(f->Chart2D1->isVisibleTo(f));
    }

    void panelZiehen() {
        // The drag has three steps. panelZiehenBeginnen records the grip offset in twips,
        // Chart2D1_DragDrop places the panel from the drop point, and AblageOrt is the placement
        // rule between the two.
        frmGraph2D* f = laden();
        f->resize(900, 700);
        f->mnuCoord_Click();
        f->panelZiehenBeginnen(QPointF(100, 40));
        f->Chart2D1_DragDrop(f->skalierungsPanel->fraCoordInput, QPointF(2000, 1000));
        // AblageOrt subtracts the grip and moves the panel 250 twips down: (2000 − 100, 1000 − 40
        // + 250) = (1900, 1210). In pixels that is 1900 / 15 = 126.7, giving 127, and 1210 / 15 =
        // 80.7, giving 81, counted from below the menu bar.
        QCOMPARE(diagrams::AblageOrt(QPointF(100, 40), QPointF(2000, 1000)), QPointF(1900, 1210));
        // 1900 and 1210 twips below the menu bar
        QCOMPARE(f->skalierungsPanel->fraCoordInput->pos() - QPoint(0, f->menue->height()), QPoint(127, 81));
        // The grip offset is still held after the drop.
        QCOMPARE(f->ZiehVersatzX, 100.0);

        // by the mouse: dropped outside the chart the panel stays
        const QPoint vorher = f->skalierungsPanel->fraCoordInput->pos();
        // Pressing at (10, 6) starts a drag with a grip of 10 × 6 px, that is 150 × 90 twips.
        // Releasing far outside the chart is no drop, so the position does not change.
        QTest::mousePress(f->skalierungsPanel->fraCoordInput, Qt::LeftButton, {}, QPoint(10, 6));
        QTest::mouseRelease(f->skalierungsPanel->fraCoordInput, Qt::LeftButton, {}, QPoint(-2000, -2000));
        QCOMPARE(f->skalierungsPanel->fraCoordInput->pos(), vorher);
        // dropped on the chart it lands where the mouse took it
        QTest::mousePress(f->skalierungsPanel->fraCoordInput, Qt::LeftButton, {}, QPoint(10, 6));
        QTest::mouseRelease(f->skalierungsPanel->fraCoordInput, Qt::LeftButton, {}, QPoint(110, 106));
        // drop point in the chart's twips, less the grip, 250 twips lower
        const QPoint imChart = f->Chart2D1->mapFrom(f, vorher + QPoint(110, 106));
        // The release point is in the panel's coordinates. Adding the panel's old position gives a
        // window point, which mapFrom turns into chart pixels. With the 6 px grip as 90 twips, y =
        // (chart y × 15 − 90 + 250) / 15, rounded.
        QCOMPARE(f->skalierungsPanel->fraCoordInput->pos() - QPoint(0, f->menue->height()),
                 QPoint(imChart.x() - 10, int(std::lround((imChart.y() * 15 - 90 + 250) / 15.0))));
        // dropped at the chart's corner it stays wholly on the chart
        f->panelZiehenBeginnen(QPointF(0, 0));
        const QRect chart = f->Chart2D1->geometry();
        // With no grip and a drop on the chart's last pixel, the rule would put the panel's corner
        // there. The check shows the position is pulled back so the whole panel stays inside the
        // chart's geometry.
        f->Chart2D1_DragDrop(f->skalierungsPanel->fraCoordInput, QPointF(chart.width() - 1, chart.height() - 1) * 15.0);
        QVERIFY(chart.contains(f->skalierungsPanel->fraCoordInput->geometry()));
    }

    void panelsAusblendenUndEsc() {
        // The settings panel is opened after the coordinate panel, so it is the one a first Esc
        // must close.
        frmGraph2D* f = laden();
        f->mnuCoord_Click();
        f->findChild<QAction*>(QStringLiteral("mnuDesignMore"))->trigger();
        QVERIFY(f->einstellungsPanel->fraTabs->isVisible() && f->skalierungsPanel->fraCoordInput->isVisible());
        // PanelsAusblenden hides the settings panel only.
        f->PanelsAusblenden();
        QVERIFY(f->einstellungsPanel->fraTabs->isHidden());
        QVERIFY(f->skalierungsPanel->fraCoordInput->isVisible());  // closes with its own buttons

        // Esc closes the panel opened last, then the next; with none open it does nothing
        f->findChild<QAction*>(QStringLiteral("mnuDesignMore"))->trigger();
        // An unconfirmed text in box 1 lets the next steps show that closing by Esc throws it
        // away.
        f->skalierungsPanel->coord[1]->setText(QStringLiteral("99"));
        f->escTaste();
        QVERIFY(f->einstellungsPanel->fraTabs->isHidden());
        QVERIFY(f->skalierungsPanel->fraCoordInput->isVisible());
        f->escTaste();
        QVERIFY(f->skalierungsPanel->fraCoordInput->isHidden());
        QCOMPARE(f->skalierungsPanel->coord[1]->text(), QStringLiteral(" 0"));  // refilled from Diagramm
        // A third Esc, with no panel left open, neither closes the window nor reports anything to
        // the results window.
        f->escTaste();
        QVERIFY(dienst.geladen());
        QCOMPARE(ergebnis.texte, QStringList());
    }

    void trennzeichenBeimAktivieren() {
        frmGraph2D* f = laden();
        // Each separator option is paired with the combo index it must select. ";" gives 0, ","
        // gives 1 and tab gives 2. A blank and an empty option have no entry of their own and fall
        // back to 0. The combo keeps exactly three entries on every activation.
        const std::pair<const char*, int> faelle[] = {{";", 0}, {",", 1}, {"\t", 2}, {" ", 0}, {"", 0}};
        for (auto [t, index] : faelle) {
            p().optionen.Trennzeichen = t;
            f->Form_Activate();
            QCOMPARE(f->kurvenPanel->cmbSep->count(), 3);
            QCOMPARE(f->kurvenPanel->cmbSep->itemText(2), QStringLiteral("Trennzeichen Tab"));
            QCOMPARE(f->kurvenPanel->cmbSep->currentIndex(), index);
        }
        // Activation only reads the option. The last case leaves it empty, although the combo then
        // shows index 0, so no choice is written back.
        QCOMPARE(p().optionen.Trennzeichen, std::string());
    }

    void schliessenMitUndOhneErgebnisfenster() {
        laden();
        // With the results window closed, leaving by the Esc button unloads the diagram and
        // reports nothing to it.
        ergebnis.offen = false;
        w()->cmdEscGraph->click();
        QVERIFY(!dienst.geladen());
        QCOMPARE(ergebnis.texte, QStringList());
        QVERIFY(!ergebnis.offen);
        // With the results window open, close() sends it "cmdGrafik=Kurve zeichnen" and puts the
        // normal pointer back, even one left as hourglass.
        laden();
        ergebnis.offen = true;
        ui->mauszeigerSetzen(platform::kZeigerSanduhr);
        w()->close();
        QVERIFY(!dienst.geladen());
        QCOMPARE(ergebnis.texte, QStringList{QStringLiteral("cmdGrafik=Kurve zeichnen")});
        QCOMPARE(ui->mauszeiger(), platform::kZeigerStandard);
    }

    void hauptmenueHoltDasHauptfensterNachVorn() {
        struct Phantom : shell::FensterDienst {
            int gezeigt = 0;
            void zeigen(bool) override { ++gezeigt; }
            void entladen() override {}
            bool geladen() const override { return true; }
        } phantom;
        u.d_.fenster.frmPhantom = &phantom;
        laden();
        // The main-menu entry shows the main window once and leaves the diagram window loaded.
        w()->mnuHaupt->trigger();
        QCOMPARE(phantom.gezeigt, 1);
        QVERIFY(dienst.geladen());
        u.d_.fenster.frmPhantom = nullptr;
    }

    // ---- drawing and marks ----

    void zeichnenUeberDieRegistratur() {
        // Twenty table rows with kind 3 and definition 0 give one curve of 20 points, plus both
        // pure-substance marks.
        diagrams::test::TabelleFuellen(g(), 20);
        p().bedingungen.AnfangsEndDefinition = 0;
        g().GrafikArt = 3;
        g().Diagramm = {0.0f, 0.0f, 1.0f, 400.0f, "Xi / kmol", "T / K", "Reaktionstemperatur T"};
        // Pressing cmdDraw through the window service while no window is loaded creates the window
        // and then draws. w() only returns a window after this call.
        dienst.knopfDruecken("cmdDraw");  // creates the window first
        frmGraph2D* f = w();
        QVERIFY(f);
        QCOMPARE(f->KurvenAnzahl(), 1);
        const platform::Chartmodell& m = f->Chart2D1->modell();
        QCOMPARE(m.gruppe(1).reihe(1).anzahl(), 20);
        QCOMPARE(m.etikett(1).text, QStringLiteral("T"));
        QVERIFY(f->mnuDelKurv->isEnabled() && f->mnuSubDelKurv[0]->isEnabled());
        QVERIFY(f->mnuDelLabels->isEnabled());
        // Each pure-substance mark is a two-point line, the start in series 31 and the end in
        // series 33, and both delete entries turn on.
        QCOMPARE(m.gruppe(1).reihe(31).anzahl(), 2);
        QCOMPARE(m.gruppe(1).reihe(33).anzahl(), 2);
        QVERIFY(f->mnuDelReinstoffeStart->isEnabled() && f->mnuDelReinstoffeEnd->isEnabled());
        QVERIFY(f->mnuDelTotal->isEnabled() && f->mnuDelMarkLabels->isEnabled());
        QVERIFY(ui->meldungen().empty());
        QCOMPARE(ui->mauszeiger(), platform::kZeigerStandard);

        // deleting the start mark leaves the end mark and disables only its own entry
        f->mnuDelReinstoffeStart->trigger();
        QCOMPARE(m.gruppe(1).reihe(31).anzahl(), 0);
        QCOMPARE(m.gruppe(1).reihe(33).anzahl(), 2);
        QVERIFY(!f->mnuDelReinstoffeStart->isEnabled());
        QVERIFY(f->mnuDelReinstoffeEnd->isEnabled());
        QCOMPARE(m.gruppe(1).reihe(1).anzahl(), 20);

        // a mark asked for with a kind that has no values is ignored
        g().GrafikArt = 14;
        f->mnuMarkReinstoffeStart->trigger();
        QCOMPARE(m.gruppe(1).reihe(31).anzahl(), 0);
        // The kind goes back to the one the first curve used before the remaining slots are
        // filled.
        g().GrafikArt = 3;

        // Slots 2–24 fill one per click, so the window holds 24 curves. A 25th click adds nothing
        // and shows exactly one warning.
        for (int k = 2; k <= 24; ++k) f->cmdDraw->click();
        QCOMPARE(f->KurvenAnzahl(), 24);
        f->cmdDraw->click();
        QCOMPARE(f->KurvenAnzahl(), 24);
        QCOMPARE(ui->meldungen().size(), std::size_t(1));
        QCOMPARE(ui->meldungen()[0].titel, QStringLiteral("WARNUNG"));

        f->resize(900, 650);
        // Saved as a picture for inspection; nothing is asserted about it.
        f->grab().save(vestral::platform::Testbild(QStringLiteral("frmGraph2D.png")));
    }

    void handUebergabe() {
        frmGraph2D* f = laden();
        // ManuPunkte starts with a header entry carrying 3, and three points follow. The manual
        // curve goes into curve slot 1 with those 3 points.
        g().ManuPunkte = {{3, 0, 0}, {0.1f, 10, 0}, {0.5f, 20, 0}, {0.9f, 30, 0}};
        dienst.knopfDruecken("cmdManuKurve");
        QCOMPARE(f->KurvenAnzahl(), 1);
        QCOMPARE(f->Chart2D1->modell().gruppe(1).reihe(1).anzahl(), 3);
        // Handing the same list over as measured points fills group 2, series 1, with legend "1",
        // and enables deleting them.
        dienst.knopfDruecken("cmdManuPoints");
        QCOMPARE(f->Chart2D1->modell().gruppe(2).reihe(1).anzahl(), 3);
        QCOMPARE(f->Chart2D1->modell().gruppe(2).reihe(1).legendenText, QStringLiteral("1"));
        QVERIFY(f->mnuDelPoints->isEnabled());
    }

    void messpunktPanel() {
        frmGraph2D* f = laden();
        // A reference into the model taken before any handover. The later checks read the same
        // series through it as it fills, empties and fills again.
        const platform::Datenreihe& r = f->Chart2D1->modell().gruppe(2).reihe(1);
        g().ManuPunkte = {{2, 0, 0}, {0.2f, 10, 0}, {0.4f, 20, 0}};
        dienst.knopfDruecken("cmdManuPoints");
        QVERIFY(f->mnuPunktDesign->isEnabled());
        QCOMPARE(f->punktPanel->txtLegPoints[1]->text(), QStringLiteral("1"));
        // Measured points take the preset colour and line pattern 1.
        QCOMPARE(r.stil.symbolFarbe, f->speicher().VorwahlFarbe);
        QCOMPARE(r.stil.linienMuster, 1);
        f->mnuPunktDesign->trigger();
        QVERIFY(f->punktPanel->fraPunkte->isVisible() && f->punktPanel->tabPunkte->isTabVisible(0));
        // symbol "X" 13, "Dreieck 4" 16
        for (auto [eintrag, code] : {std::pair{"X", 13}, std::pair{"Dreieck 4", 16}}) {
            const int i = f->punktPanel->cmbPunktStil[1]->findText(QString::fromUtf8(eintrag));
            f->punktPanel->cmbPunktStil[1]->setCurrentIndex(i);
            // setCurrentIndex does not emit activated, because Qt sends that signal only for a
            // user's choice. The test emits it itself so the window's handler runs.
            emit f->punktPanel->cmbPunktStil[1]->activated(i);
            QCOMPARE(r.stil.symbolForm, code);
        }
        // size: one number, the size the chart draws with (5 after the set-up), a step is 4
        const auto groesseText = [f] { return f->punktPanel->UpDown1_PointSize[1]->findChild<QLineEdit*>()->text(); };
        QCOMPARE(r.stil.symbolGroesse, 5);
        QCOMPARE(groesseText(), QStringLiteral("5"));
        // The spin box is the only place the size shows: no label in the frame may parse as an
        // integer.
        for (const QLabel* l : f->punktPanel->fraPunkte->findChildren<QLabel*>()) {
            bool zahl = false;
            l->text().toInt(&zahl);
            QVERIFY2(!zahl, "no second size figure beside the box");
        }
        // One step adds 4, so 5 becomes 9 in the box and in the series.
        f->punktPanel->UpDown1_PointSize[1]->stepUp();
        QCOMPARE(groesseText(), QStringLiteral("9"));
        QCOMPARE(r.stil.symbolGroesse, 9);
        // Typing into the legend box updates the series per keystroke, appending to the "1" it
        // held.
        QTest::keyClicks(f->punktPanel->txtLegPoints[1], QStringLiteral("a"));
        QCOMPARE(r.legendenText, QStringLiteral("1a"));
        QVERIFY(f->punktPanel->fraPunkte->grab().save(vestral::platform::Testbild(QStringLiteral("frmGraph2D_messpunkte.png"))));
        // "Löschen..." > "Messpunkte" empties the set like "Punktsatz löschen"; the style stays
        f->mnuDelPoints->trigger();
        QCOMPARE(r.anzahl(), 0);
        QVERIFY(r.legendenText.isEmpty());
        QVERIFY(!f->punktPanel->tabPunkte->isTabVisible(0) && !f->punktPanel->fraPunkte->isVisible());
        QCOMPARE(r.stil.symbolForm, 16);
        // handing over again shows the set with legend "1"; twice replaces
        dienst.knopfDruecken("cmdManuPoints");
        dienst.knopfDruecken("cmdManuPoints");
        // Two handovers give 2 points, not 4, and the legend is back at "1".
        QCOMPARE(r.anzahl(), 2);
        QCOMPARE(r.legendenText, QStringLiteral("1"));
        f->mnuPunktDesign->trigger();
        // The panel's own delete button empties the set just as the menu entry does.
        f->punktPanel->cmdDelPoints->click();
        QCOMPARE(r.anzahl(), 0);
    }

    // ---- bounds ----

    void koordinateneingabe() {
        // Graph kind 8 and an active window: focus moves and key handling in the boxes need the
        // window to be the active one.
        g().GrafikArt = 8;
        frmGraph2D* f = laden();
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f));
        f->mnuCoord_Click();
        QVERIFY(f->skalierungsPanel->fraCoordInput->isVisible());
        // Box 2 is x(max), filled from the default bound 1 in sign-place form.
        QCOMPARE(f->skalierungsPanel->coord[2]->text(), QStringLiteral(" 1"));

        // Enter moves on, from box 4 back to 1; a comma arrives as a point; letters and cut are swallowed
        f->skalierungsPanel->coord[4]->setFocus();
        // Return in the last box moves the focus round to the first.
        QTest::keyClick(f->skalierungsPanel->coord[4], Qt::Key_Return);
        QVERIFY(f->skalierungsPanel->coord[1]->hasFocus());
        f->skalierungsPanel->coord[1]->clear();
        QTest::keyClicks(f->skalierungsPanel->coord[1], QStringLiteral("0,25x"));
        QCOMPARE(f->skalierungsPanel->coord[1]->text(), QStringLiteral("0.25"));
        f->skalierungsPanel->coord[1]->selectAll();
        // The key press carries the text a keyboard attaches to Ctrl+X, so the box receives the
        // same event a user's shortcut would send.
        taste(f->skalierungsPanel->coord[1], Qt::Key_X, Qt::ControlModifier, QStringLiteral("\x18"));
        QCOMPARE(f->skalierungsPanel->coord[1]->text(), QStringLiteral("0.25"));

        f->skalierungsPanel->coord[2]->setText(QStringLiteral("0.75"));
        f->skalierungsPanel->coord[3]->setText(QStringLiteral("-10"));
        f->skalierungsPanel->coord[4]->setText(QStringLiteral("20"));
        // OK closes the panel and files the four bounds into the stored diagram.
        f->skalierungsPanel->cmdCoord_OK->click();
        QVERIFY(f->skalierungsPanel->fraCoordInput->isHidden());
        QCOMPARE(g().Diagramm.XMin, 0.25);
        QCOMPARE(g().Diagramm.YMax, 20.0);
        // The Y bounds are also filed in GrafikBereiche.Paar[2] as {y(min), y(max)}.
        QCOMPARE(g().GrafikBereiche.Paar[2], (std::array<double, 2>{-10.0, 20.0}));
        // Series 25 carries the confirmed bounds as points: its first x is x(min) and its second y
        // is y(max).
        const platform::Datenreihe& r = f->Chart2D1->modell().gruppe(1).reihe(25);
        QCOMPARE(r.x(1), 0.25);
        QCOMPARE(r.y(2), 20.0);
        QVERIFY(ui->meldungen().empty());

        // refused: message, boxes refilled, panel open, bounds filed all the same
        f->mnuCoord_Click();
        // A y(min) of 30 above the y(max) of 20 is refused. Paar[2] is emptied first, so the check
        // after shows the refused confirmation still wrote it.
        f->skalierungsPanel->coord[3]->setText(QStringLiteral("30"));
        g().GrafikBereiche.Paar[2] = {};
        f->skalierungsPanel->cmdCoord_OK->click();
        QCOMPARE(ui->meldungen().size(), std::size_t(1));
        QCOMPARE(ui->meldungen()[0].titel, QStringLiteral("EINGABE-FEHLER"));
        QCOMPARE(f->skalierungsPanel->coord[3]->text(), QStringLiteral("-10"));
        QVERIFY(f->skalierungsPanel->fraCoordInput->isVisible());
        QCOMPARE(g().GrafikBereiche.Paar[2], (std::array<double, 2>{-10.0, 20.0}));

        // cancelled text is not applied by a later confirmation
        f->skalierungsPanel->coord[1]->setText(QStringLiteral("0.5"));
        f->skalierungsPanel->cmdCoord_Esc->click();
        QVERIFY(f->skalierungsPanel->fraCoordInput->isHidden());
        // Calling the confirm handler directly after Esc uses the boxes as Esc refilled them.
        // x(min) stays 0.25, and no message is added.
        f->cmdCoord_OK_Click();
        QCOMPARE(g().Diagramm.XMin, 0.25f);
        QCOMPARE(ui->meldungen().size(), std::size_t(1));

        // the settings tab confirms its own boxes and stays open
        f->findChild<QAction*>(QStringLiteral("mnuDesignMore"))->trigger();
        f->skalierungsPanel->Tabcoord[4]->setText(QStringLiteral("50"));
        // The settings tab has its own boxes and confirm button. Confirming there files y(max) 50,
        // moves the axis, and leaves the panel open.
        f->skalierungsPanel->cmdTabCoord_OK->click();
        QCOMPARE(g().Diagramm.YMax, 50.0f);
        QVERIFY(f->einstellungsPanel->fraTabs->isVisible());
        QCOMPARE(f->Chart2D1->modell().achse(platform::AchsenId::Y).anzeigeMax.wert, 50.0);
        f->mnuCoord_Click();
        f->grab().save(vestral::platform::Testbild(QStringLiteral("frmGraph2D_Koordinaten.png")));

        // F1 opens the window's help page, which the program ships
        QTest::keyClick(f->skalierungsPanel->coord[2], Qt::Key_F1);
        QCOMPARE(ui->von(QStringLiteral("hilfe")).size(), std::size_t(1));
        QCOMPARE(ui->von(QStringLiteral("hilfe"))[0].thema, diagrams::kHilfeDiagramm);
        // Both help topics the window uses must have a page under data/help in the source tree.
        for (int thema : {diagrams::kHilfeDiagramm, diagrams::kHilfeDiagrammwahl})
            QVERIFY(QFile::exists(vestral::platform::Quellpfad("data/help/%1.html").arg(thema)));
    }
    // The page "Achs.-Koordinaten" shows the bounds in force after they change, through the
    // coordinate panel or a zoom reset, whether the page is open then or shown later, a text left
    // in it unconfirmed included. "Übernehmen" with no box touched changes nothing.
    void achsKoordinatenZeigenDieGeltendenGrenzen() {
        // Kind 8 again and an active window, so typed keys reach the focused box.
        g().GrafikArt = 8;
        frmGraph2D* f = laden();
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f));
        auto* s = f->skalierungsPanel;
        // Types as a user does: focus, select all, then keystrokes. The text passes through the
        // box's key handling rather than being set directly.
        const auto tippen = [](QLineEdit* box, const QString& text) {
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, text);
        };
        // Opens the settings panel on the coordinate page. The page's boxes become visible only
        // once it is shown.
        const auto seiteOeffnen = [&] {
            f->mnuDesignMore->trigger();
            f->einstellungsPanel->seiteZeigen(diagrams::kSeiteKoordinaten);
            QVERIFY(s->Tabcoord[1]->isVisible());
        };
        const auto seiteZeigt = [&](const QStringList& texte) {
            for (int i = 1; i <= 4; ++i) QCOMPARE(s->Tabcoord[std::size_t(i)]->text(), texte[i - 1]);
        };
        seiteOeffnen();
        // An unconfirmed 77 is typed on the page and the panel is closed by its own OK. The checks
        // below show the 77 does not survive a change of bounds made elsewhere.
        tippen(s->Tabcoord[4], QStringLiteral("77"));
        f->einstellungsPanel->cmdTabs_OK->click();
        // bounds typed into the coordinate panel
        f->mnuCoord_Click();
        const QStringList neu{QStringLiteral("0.25"), QStringLiteral("0.75"), QStringLiteral("-10"), QStringLiteral("20")};
        for (int i = 1; i <= 4; ++i) tippen(s->coord[std::size_t(i)], neu[i - 1]);
        QTest::mouseClick(s->cmdCoord_OK, Qt::LeftButton);
        QCOMPARE(g().Diagramm.YMax, 20.0);
        seiteOeffnen();
        // The page now shows the bounds confirmed in the coordinate panel, in sign-place form, not
        // the 77 left in it.
        seiteZeigt({QStringLiteral(" .25"), QStringLiteral(" .75"), QStringLiteral("-10"), QStringLiteral(" 20")});
        // Confirming the page with no box touched keeps the exact doubles: 0.25 is not read back
        // from " .25" as anything else, and no message appears.
        QTest::mouseClick(s->cmdTabCoord_OK, Qt::LeftButton);
        QVERIFY(ui->meldungen().empty());
        QCOMPARE(g().Diagramm.XMin, 0.25);
        QCOMPARE(g().Diagramm.XMax, 0.75);
        QCOMPARE(g().Diagramm.YMin, -10.0);
        QCOMPARE(g().Diagramm.YMax, 20.0);

        // the page open: the coordinate panel confirms other bounds, the zoom reset those it shows
        f->mnuCoord_Click();
        seiteOeffnen();
        QVERIFY(s->fraCoordInput->isVisible());
        tippen(s->coord[4], QStringLiteral("30"));
        QTest::mouseClick(s->cmdCoord_OK, Qt::LeftButton);
        seiteZeigt({QStringLiteral(" .25"), QStringLiteral(" .75"), QStringLiteral("-10"), QStringLiteral(" 30")});
        // A value typed on the open page and left unconfirmed is overwritten when the zoom reset
        // refreshes the page with the bounds in force.
        tippen(s->Tabcoord[3], QStringLiteral("-5E-42"));
        QTest::mouseClick(f->cmdZoomReset, Qt::LeftButton);
        seiteZeigt({QStringLiteral(" .25"), QStringLiteral(" .75"), QStringLiteral("-10"), QStringLiteral(" 30")});
        QTest::mouseClick(s->cmdTabCoord_OK, Qt::LeftButton);
        QVERIFY(ui->meldungen().empty());
        QCOMPARE(g().Diagramm.YMin, -10.0);
        QCOMPARE(g().Diagramm.YMax, 30.0);
    }

    // y(min) typed into the coordinate panel as a user types it is a double, on a linear axis and
    // on a log one, down to where a trace lies, and the axis shows from there; a text that is not
    // one number, or a number beyond the axes' range or below a double's, is refused naming the
    // box and why, never taken as another value; blanks at the ends and a decimal comma pass.
    void grenzenGetipptInDoppelterGenauigkeit_data() {
        // Each row gives: log axis or not, the y(min) text, whether it is pasted rather than
        // typed, the y(min) expected afterwards, and the message expected.
        QTest::addColumn<bool>("log");
        QTest::addColumn<QString>("ymin");
        QTest::addColumn<bool>("einfuegen");
        QTest::addColumn<double>("wert");      // y(min) afterwards
        QTest::addColumn<QString>("meldung");  // empty where accepted
        // The range message quotes the box name and the text as it reached the box, so the row
        // passes its text through unchanged.
        const auto bereich = [](const char* text) {
            return QStringLiteral("y(min) = \"%1\": Eine Grenze liegt außerhalb des Zahlenbereichs der Achsen: 0 und "
                                  "Beträge von 4.9E-324 bis unter 1E+300")
                .arg(QLatin1String(text));
        };
        const auto keineZahl = [](const char* text) {
            return platform::KeineZahlMeldung(QStringLiteral("y(min)"), QLatin1String(text));
        };
        QTest::newRow("linear 1e-305") << false << QStringLiteral("1e-305") << false << 1e-305 << QString();
        QTest::newRow("log 1e-50") << true << QStringLiteral("1e-50") << false << 1e-50 << QString();
        QTest::newRow("log 1e-305") << true << QStringLiteral("1e-305") << false << 1e-305 << QString();
        // Refused rows keep the 1e-3 the test function starts from. 1e-400 is below the smallest
        // double, −1e300 and 1E309 are outside the axes' range, and 0 is refused on a log axis.
        QTest::newRow("below a double") << false << QStringLiteral("1e-400") << false << 1e-3 << bereich("1e-400");
        QTest::newRow("beyond the axes") << false << QStringLiteral("-1e300") << false << 1e-3 << bereich("-1e300");
        QTest::newRow("beyond a double") << false << QStringLiteral("1E309") << false << 1e-3 << bereich("1E309");
        QTest::newRow("log 0") << true << QStringLiteral("0") << false << 1e-3
                               << QStringLiteral("Auf einer logarithmischen Achse müssen die Grenzen größer als 0 sein");
        // the comma key writes a point
        QTest::newRow("thousands point") << false << QStringLiteral("1.000,5") << false << 1e-3 << keineZahl("1.000.5");
        QTest::newRow("two decimal signs") << false << QStringLiteral("1,5,7") << false << 1e-3 << keineZahl("1.5.7");
        // A pasted text skips the per-key filter, so the letter arrives and the whole text is
        // refused. Typed, the letter is dropped and −999 is taken.
        QTest::newRow("a letter pasted") << false << QStringLiteral("-999x") << true << 1e-3 << keineZahl("-999x");
        QTest::newRow("a letter typed is swallowed") << false << QStringLiteral("-999x") << false << -999.0 << QString();
        QTest::newRow("blanks at the ends") << false << QStringLiteral(" 0,5 ") << true << 0.5 << QString();
        QTest::newRow("decimal comma") << false << QStringLiteral("0,25") << false << 0.25 << QString();
    }
    void grenzenGetipptInDoppelterGenauigkeit() {
        QFETCH(bool, log);
        QFETCH(QString, ymin);
        QFETCH(bool, einfuegen);
        QFETCH(double, wert);
        QFETCH(QString, meldung);
        // The start bounds 1e-3 .. 1 are above 0, so the Y axis may be switched to log.
        g().Diagramm.YMin = 1e-3;
        g().Diagramm.YMax = 1;
        frmGraph2D* f = laden();
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f));
        // YLogSchalten switches the Y axis to log before any typing, and the next line checks that
        // it took.
        if (log) diagrams::test::YLogSchalten(f);
        const platform::Achse& y = f->Chart2D1->modell().achse(platform::AchsenId::Y);
        QCOMPARE(y.logarithmisch, log);
        diagrams::test::KoordinatenTippen(f, {QString(), QString(), ymin, QString()}, einfuegen);
        // A failing check inside the helper returns only from the helper, so the test function has
        // to stop here itself.
        if (QTest::currentTestFailed()) return;
        // The last message shown, or an empty text where there was none, must match the row.
        QCOMPARE(ui->meldungen().empty() ? QString() : ui->meldungen().back().text, meldung);
        // a refused text leaves the focus in the box it names
        if (!meldung.isEmpty())
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->skalierungsPanel->coord[3]));
        // exact comparisons: QCOMPARE takes values near 0 as equal
        const auto gleich = [wert](double v) { return qPrintable(QStringLiteral("%1, not %2").arg(v).arg(wert)); };
        QVERIFY2(g().Diagramm.YMin == wert, gleich(g().Diagramm.YMin));
        QVERIFY2(y.anzeigeMin.wert == wert, gleich(y.anzeigeMin.wert));
        // The value must arrive in three places: the stored diagram, the model's axis, and the Y
        // scale of the computed layout.
        QVERIFY2(f->Chart2D1->layout().skala[1].min == wert, gleich(f->Chart2D1->layout().skala[1].min));
        // shown again as the bound it is
        f->mnuCoord->trigger();
        // Reopening refills the boxes from the stored bound. The text must parse back to the same
        // double, for example 1e-305 unchanged.
        QVERIFY2(f->skalierungsPanel->coord[3]->text().toDouble() == wert, qPrintable(f->skalierungsPanel->coord[3]->text()));
    }

    // ---- insert and delete menus ----

    void loeschmenue() {
        // Ten rows of kind 3 and a reaction A = B with 1 mol A and none of B, so the extent marks
        // have values to draw.
        diagrams::test::TabelleFuellen(g(), 10);
        g().GrafikArt = 3;
        g().Diagramm = {0.0f, 0.0f, 1.0f, 400.0f, "Xi / kmol", "T / K", "Reaktionstemperatur T"};
        p().komponenten.AnzahlStoffe = 2;  // A = B, 1 mol A
        p().komponenten.Stoffe.dimensionieren(2);
        for (int i = 1; const double n0 : {1.0, 0.0}) p().komponenten.Stoffe.at(i++).Anfangsmenge = n0;
        p().reaktionen.ArbeitsMatrix[1][1] = -1;
        p().reaktionen.ArbeitsMatrix[2][1] = 1;
        frmGraph2D* f = laden();
        // Deleting everything is offered even before anything is drawn.
        QVERIFY(f->mnuDelTotal->isEnabled());
        // a curve entry is chosen from the opened delete menu
        const auto loeschen = [f](int k) {
            // The delete menu refreshes its entries in aboutToShow, so that signal is emitted
            // before each choice, as opening the menu would.
            emit f->mnuDelete->aboutToShow();
            f->mnuSubDelKurv[std::size_t(k)]->trigger();
        };
        for (int k = 1; k <= 5; ++k) f->cmdDraw->click();
        // The curves land in slots 1–5. Deleting 1, 3 and 4 leaves slots 2 and 5, so only their
        // entries stay enabled, plus entry 0, which deletes all curves.
        for (int k : {1, 3, 4}) loeschen(k);
        QCOMPARE(f->KurvenAnzahl(), 2);
        emit f->mnuDelete->aboutToShow();
        for (int k = 1; k <= 24; ++k) QCOMPARE(f->mnuSubDelKurv[std::size_t(k)]->isEnabled(), k == 2 || k == 5);
        QVERIFY(f->mnuSubDelKurv[0]->isEnabled());

        // Each of the two marks is drawn as a two-point line, Xi(max) in series 29 and y = 0 in
        // series 28.
        f->mnuMarkXiMax->trigger();
        f->mnuMarky0->trigger();
        const platform::Chartmodell& m = f->Chart2D1->modell();
        QCOMPARE(m.gruppe(1).reihe(29).anzahl(), 2);

        // curve 5 of two: its entry goes off, the other curve stays
        loeschen(5);
        QCOMPARE(f->KurvenAnzahl(), 1);
        QVERIFY(!f->mnuSubDelKurv[5]->isEnabled());
        QCOMPARE(m.gruppe(1).reihe(5).anzahl(), 0);
        QCOMPARE(m.gruppe(1).reihe(2).anzahl(), 10);
        QVERIFY(f->mnuDelKurv->isEnabled());
        // a free slot changes nothing
        f->mnuSubDelKurv_Click(5);
        QCOMPARE(f->KurvenAnzahl(), 1);
        QVERIFY(f->mnuDelKurv->isEnabled());

        // the only curve: "Kurven" and "alle Kurvenetiketts" go off, the marks stay
        loeschen(2);
        QCOMPARE(f->KurvenAnzahl(), 0);
        QVERIFY(!f->mnuDelKurv->isEnabled());
        QVERIFY(!f->mnuDelLabels->isEnabled());
        QCOMPARE(m.gruppe(1).reihe(29).anzahl(), 2);
        QCOMPARE(m.gruppe(1).reihe(28).anzahl(), 2);

        // "alle" frees every slot: the next curve takes slot 1
        for (int k = 1; k <= 3; ++k) f->cmdDraw->click();
        // Three new curves take slots 1–3. Entry 0 frees every slot, so the next curve goes into
        // slot 1 again and slot 2 stays empty.
        loeschen(0);
        QCOMPARE(f->KurvenAnzahl(), 0);
        QVERIFY(!f->mnuDelKurv->isEnabled());
        f->cmdDraw->click();
        QCOMPARE(m.gruppe(1).reihe(1).anzahl(), 10);
        QCOMPARE(m.gruppe(1).reihe(2).anzahl(), 0);

        // "Markierungstexte" hides the texts, keeps lines and entries
        f->mnuDelMarkLabels->trigger();
        QVERIFY(!m.etikett(29).sichtbar);
        QCOMPARE(m.gruppe(1).reihe(29).anzahl(), 2);
        QVERIFY(f->mnuDelXiMax->isEnabled());

        // "Alles": empty diagram, "Alles" and "Markierungstexte" on, every mark entry off
        f->mnuDelTotal->trigger();
        QCOMPARE(f->KurvenAnzahl(), 0);
        for (int k : {1, 28, 29, 31, 33}) QCOMPARE(m.gruppe(1).reihe(k).anzahl(), 0);
        // After "Alles", both of those entries stay on, while every mark's delete entry is off
        // because no mark is left.
        QVERIFY(f->mnuDelTotal->isEnabled() && f->mnuDelMarkLabels->isEnabled());
        for (QAction* a : {f->mnuDelXiEq, f->mnuDelxi0, f->mnuDelXiMin, f->mnuDelXiMax, f->mnuDely0,
                           f->mnuDelReinstoffeStart, f->mnuDelReinstoffeEnd})
            QVERIFY(!a->isEnabled());
        QVERIFY(ui->meldungen().empty());
    }

    void einfuegemenueTexte_data() {
        // Process modes 1–7. The characteristic function, the heat capacity and the variable pair
        // each depend on the mode, and mode 7 gives the same texts as mode 1.
        QTest::addColumn<int>("modus");
        QTest::addColumn<QString>("z");
        QTest::addColumn<QString>("cp");
        QTest::addColumn<QString>("paar");
        QTest::newRow("1") << 1 << "G" << "cp" << "(T, p)";
        QTest::newRow("2") << 2 << "A" << "cv" << "(T, V)";
        QTest::newRow("3") << 3 << "H" << "cp" << "(p, S)";
        QTest::newRow("4") << 4 << "U" << "cv" << "(V, S)";
        QTest::newRow("5") << 5 << "S" << "cp" << "(p, H)";
        QTest::newRow("6") << 6 << "S" << "cv" << "(V, U)";
        QTest::newRow("7") << 7 << "G" << "cp" << "(T, p)";
    }
    void einfuegemenueTexte() {
        QFETCH(int, modus);
        QFETCH(QString, z);
        QFETCH(QString, cp);
        QFETCH(QString, paar);
        // The mode is set before laden because entry 3's enabled state is decided at load: it is
        // on only for mode 1.
        p().bedingungen.ProzessModus = static_cast<std::int16_t>(modus);
        frmGraph2D* f = laden();
        QVERIFY(f->mnuSubGraf[3]->isEnabled());
        // The menu texts are refreshed in the insert menu's aboutToShow, which the test emits.
        emit f->mnuMark->aboutToShow();
        QCOMPARE(f->mnuSubGraf[1]->text(), QStringLiteral("charakteristische Funktion Z = ") + z);
        QCOMPARE(f->mnuSubGraf[13]->text(), QStringLiteral("Wärmekapazität ") + cp);
        QCOMPARE(f->mnuSubSubGraf[1]->text(), QStringLiteral("delta(R)g bei ") + paar);
        QCOMPARE(f->mnuSubSubGraf[8]->text(), QStringLiteral("(dT/dXi) bei ") + paar);
        QCOMPARE(f->mnuSubGraf[3]->isEnabled(), modus == 1);
        // nothing turns it on again while the window lives
        p().bedingungen.ProzessModus = 1;
        emit f->mnuMark->aboutToShow();
        QCOMPARE(f->mnuSubGraf[3]->isEnabled(), modus == 1);
    }

    void weitereKurven() {
        diagrams::test::TabelleFuellen(g(), 10);
        g().Diagramm = {0.0f, 0.0f, 1.0f, 400.0f, "Xi / kmol", "T / K", "Reaktionstemperatur T"};
        frmGraph2D* f = laden();
        const platform::Chartmodell& m = f->Chart2D1->modell();
        // One case per menu choice: process mode, whether the entry is in the derivative submenu,
        // the entry index, the graph kind it must select, and the curve label it must give.
        struct Fall {
            int modus;
            bool ableitung;
            int index;
            int art;
            const char* name;
        };
        // The same entry selects different kinds in different modes. Entry 1 gives kind 6 ("S") in
        // mode 5 and kind 8 ("G") in mode 1. Entry 13 gives 23 (cp) in mode 7 and 24 (cv) in mode
        // 4.
        const Fall faelle[] = {{5, false, 1, 6, "S"},   {1, false, 1, 8, "G"},  {7, false, 13, 23, "cp"},
                               {4, false, 13, 24, "cv"}, {1, false, 8, 7, "T*S"}, {2, true, 6, 19, "(dV/dXi)"}};
        int k = 0;
        for (const Fall& c : faelle) {
            p().bedingungen.ProzessModus = static_cast<std::int16_t>(c.modus);
            (c.ableitung ? f->mnuSubSubGraf[std::size_t(c.index)] : f->mnuSubGraf[std::size_t(c.index)])->trigger();
            // Triggering an entry sets GrafikArt and draws at once, into the next free slot k.
            ++k;
            QCOMPARE(int(g().GrafikArt), c.art);
            QCOMPARE(f->KurvenAnzahl(), k);
            QCOMPARE(m.etikett(k).text, QString::fromUtf8(c.name));
            // column c of row 1 holds c * 10 + 1
            QCOMPARE(m.gruppe(1).reihe(k).y(1), c.art * 10.0 + 1);
        }
    }

    void ausdehnungsmarken() {
        diagrams::test::TabelleFuellen(g(), 10);
        g().GrafikArt = 8;
        g().Diagramm = {-1.0f, 0.0f, 1.0f, 350.0f, "Xi / kmol", "G", "G"};
        // A + 2 B = C with 1, 3 and 0.5 mol at the start
        p().komponenten.AnzahlStoffe = 3;
        p().komponenten.Stoffe.dimensionieren(3);
        for (int i = 1; const double n0 : {1.0, 3.0, 0.5}) p().komponenten.Stoffe.at(i++).Anfangsmenge = n0;
        p().reaktionen.ArbeitsMatrix[1][1] = -1;
        p().reaktionen.ArbeitsMatrix[2][1] = -2;
        p().reaktionen.ArbeitsMatrix[3][1] = 1;
        // The results hold extents 0 and 0.5; the equilibrium mark shows the 0.5.
        u.sitzung.laeufe.Ergebnis.ErgXi = {0, 0.5};
        frmGraph2D* f = laden();
        const platform::Chartmodell& m = f->Chart2D1->modell();
        f->mnuMarkXiMin->trigger();
        f->mnuMarkXiEq->trigger();
        f->mnuMarkxi0->trigger();
        // Xi(min) comes from the product: C's 0.5 mol allow Xi down to −0.5. Xi(max) would be
        // min(1 / 1, 3 / 2) = 1.
        QCOMPARE(m.etikett(30).text, QStringLiteral("  Xi (min) = -0.5"));
        // The equilibrium label is padded with blanks and writes 0.5 in sign-place form as " .5".
        QCOMPARE(m.etikett(26).text, QStringLiteral("                       Xi (Gleichgewicht) =  .5"));
        // The xi0 mark is a line standing at x = 0.
        QCOMPARE(m.gruppe(1).reihe(27).x(1), 0.0);
        QVERIFY(f->mnuDelXiMin->isEnabled() && f->mnuDelXiEq->isEnabled() && f->mnuDelxi0->isEnabled());
        QVERIFY(f->mnuDelMarkLabels->isEnabled());

        // without a reactant: a note, no line, the entry stays off
        p().reaktionen.ArbeitsMatrix[1][1] = 0;
        p().reaktionen.ArbeitsMatrix[2][1] = 0;
        // With both reactant coefficients at 0 there is no upper bound on the extent. A note is
        // shown, series 29 stays empty, and its delete entry stays off.
        f->mnuMarkXiMax->trigger();
        QCOMPARE(ui->meldungen().size(), std::size_t(1));
        QCOMPARE(ui->meldungen()[0].titel, QStringLiteral("Hinweis"));
        QCOMPARE(m.gruppe(1).reihe(29).anzahl(), 0);
        QVERIFY(!f->mnuDelXiMax->isEnabled());

        // deleting disables only its own entry
        f->mnuDelXiMin->trigger();
        QCOMPARE(m.gruppe(1).reihe(30).anzahl(), 0);
        QVERIFY(!f->mnuDelXiMin->isEnabled());
        QVERIFY(f->mnuDelXiEq->isEnabled() && f->mnuDelxi0->isEnabled());
        f->resize(900, 650);
        f->grab().save(vestral::platform::Testbild(QStringLiteral("frmGraph2D_Marken.png")));
    }
    // ---- scaling, log axes, origin, zoom ----

    // A spacing typed into its box and left with Enter: a text that is not one number above 0 is
    // refused naming the box and why, the text stays in the box with the focus, and the spacing
    // is the one of the text the box had when entered, not one typed on the way ("1.5" of
    // "1.5.7"); blanks at the ends and a decimal comma pass.
    void abstandNurAlsGanzeZahl_data() {
        // Each row gives the keys typed, the expected message, and the X grid spacing expected
        // afterwards. Refused rows keep the 0.5 taken first.
        QTest::addColumn<QString>("tasten");
        QTest::addColumn<QString>("meldung");  // empty where taken
        QTest::addColumn<double>("abstand");
        const QString feld = QStringLiteral("Gitter-Abstand X-Achse");
        const auto keineZahl = [&feld](const char* text) { return platform::KeineZahlMeldung(feld, QLatin1String(text)); };
        QTest::newRow("thousands point") << QStringLiteral("1.000,5") << keineZahl("1.000.5") << 0.5;
        QTest::newRow("two decimal signs") << QStringLiteral("1,5,7") << keineZahl("1.5.7") << 0.5;
        QTest::newRow("a letter") << QStringLiteral("-999x") << keineZahl("-999x") << 0.5;
        // A number beyond a double's range gets the out-of-range message rather than the
        // not-a-number one.
        QTest::newRow("beyond a double") << QStringLiteral("1E309")
                                         << platform::AusserhalbMeldung(feld, QStringLiteral("1E309")) << 0.5;
        QTest::newRow("zero") << QStringLiteral("0")
                              << QStringLiteral("Gitter-Abstand X-Achse = \"0\" ist kein Abstand: einen Wert über 0 eingeben!")
                              << 0.5;
        QTest::newRow("blanks and a comma") << QStringLiteral(" 0,25 ") << QString() << 0.25;
    }
    void abstandNurAlsGanzeZahl() {
        QFETCH(QString, tasten);
        QFETCH(QString, meldung);
        QFETCH(double, abstand);
        g().GrafikArt = 8;
        g().Diagramm = {0.0f, 0.0f, 1.0f, 100.0f, "Xi / kmol", "G", "G"};
        frmGraph2D* f = laden();
        // The window must be active so mouse clicks move the focus and the focus checks at the end
        // hold.
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f));
        const auto& x = f->Chart2D1->modell().achse(platform::AchsenId::X);
        f->findChild<QAction*>(QStringLiteral("mnuDesignMore"))->trigger();
        // The scaling tab is found by its trimmed text and clicked on the tab bar, so its index
        // does not matter.
        auto* reiter = f->findChild<QTabWidget*>(QStringLiteral("tabDesign"));
        for (int i = 0; i < reiter->count(); ++i)
            if (reiter->tabText(i).trimmed() == QStringLiteral("Skalierung"))
                QTest::mouseClick(reiter->tabBar(), Qt::LeftButton, {}, reiter->tabBar()->tabRect(i).center());
        // Manual scaling enables the spacing boxes.
        f->skalierungsPanel->optScaling[1]->click();
        QLineEdit* box = f->skalierungsPanel->txtXGridValue;
        // Click into the box, select all with Ctrl+A, type, and leave with Return, the way a user
        // enters a value.
        const auto tippen = [box](const QString& text) {
            QTest::mouseClick(box, Qt::LeftButton);
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(box, text);
            QTest::keyClick(box, Qt::Key_Return);
        };
        tippen(QStringLiteral("0.5"));
        QCOMPARE(x.gitterAbstand.wert, 0.5);
        QVERIFY(ui->meldungen().empty());
        // entered again, as a user comes back to it
        QTest::mouseClick(f->skalierungsPanel->txtYGridValue, Qt::LeftButton);
        tippen(tasten);
        // A refused text gives exactly one message; a taken one gives none.
        QCOMPARE(ui->meldungen().empty() ? QString() : ui->meldungen().back().text, meldung);
        QCOMPARE(ui->meldungen().size(), meldung.isEmpty() ? std::size_t(0) : std::size_t(1));
        QCOMPARE(x.gitterAbstand.wert, abstand);
        if (meldung.isEmpty()) return;
        // The refused text stays in the box, which keeps the focus with all its text selected,
        // ready to be typed over.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(box));
        QCOMPARE(box->selectedText(), box->text());
    }

    void skalierung() {
        g().GrafikArt = 8;
        g().Diagramm = {0.0f, 0.0f, 1.0f, 100.0f, "Xi / kmol", "G", "G"};
        frmGraph2D* f = laden();
        const platform::Chartmodell& m = f->Chart2D1->modell();
        const auto& x = m.achse(platform::AchsenId::X);
        const auto& y = m.achse(platform::AchsenId::Y);
        // after load: automatic, boxes disabled and showing the spacings in force
        QVERIFY(f->skalierungsPanel->optScaling[0]->isChecked());
        QVERIFY(x.gitterAbstand.automatisch && y.zahlenAbstand.automatisch);
        for (QLineEdit* b : f->skalierungsPanel->abstandsfelder) QVERIFY(!b->isEnabled());
        const platform::AchsenSkala sx = platform::achsenSkala(m, platform::AchsenId::X);
        // In automatic mode the boxes show the spacings the chart computes: the number spacing as
        // a double, and the grid spacing as printNumber formats it with 15.
        QCOMPARE(f->skalierungsPanel->txtXZiffValue->text().toDouble(), sx.zahlen);
        QCOMPARE(f->skalierungsPanel->txtXGridValue->text(), QString::fromStdString(printNumber(sx.gitter, 15)));

        // manual: a comma becomes a point; a lone "-" or 0 keeps the last spacing
        f->skalierungsPanel->optScaling[1]->click();
        for (QLineEdit* b : f->skalierungsPanel->abstandsfelder) QVERIFY(b->isEnabled());
        QVERIFY(!x.gitterAbstand.automatisch && !x.tickAbstand.automatisch);
        f->skalierungsPanel->txtXGridValue->clear();
        QTest::keyClicks(f->skalierungsPanel->txtXGridValue, QStringLiteral("0,5"));
        // The comma arrives as a point, and the spacing is applied per keystroke.
        QCOMPARE(f->skalierungsPanel->txtXGridValue->text(), QStringLiteral("0.5"));
        QCOMPARE(x.gitterAbstand.wert, 0.5);
        // Neither "-" nor "0" is a spacing above 0, so the Y grid keeps its last positive spacing.
        f->skalierungsPanel->txtYGridValue->setText(QStringLiteral("-"));
        f->skalierungsPanel->txtYGridValue->setText(QStringLiteral("0"));
        QVERIFY(y.gitterAbstand.wert > 0);
        // a tick change re-applies the number spacing of its axis
        f->skalierungsPanel->txtXZiffValue->setText(QStringLiteral("0.25"));
        // The number spacing is forced to 0.1 and automatic directly in the model. The tick change
        // then puts back the box's 0.25 as a manual spacing.
        f->Chart2D1->aendern().achse(platform::AchsenId::X).zahlenAbstand = {0.1, true};
        f->skalierungsPanel->txtXTickValue->setText(QStringLiteral("0.05"));
        QCOMPARE(x.tickAbstand.wert, 0.05);
        QCOMPARE(x.zahlenAbstand.wert, 0.25);
        QVERIFY(!x.zahlenAbstand.automatisch);

        // placements and origin
        f->skalierungsPanel->optXZiffern[2]->click();
        // Option indices and model codes differ: X option 2 sets placement 3, and Y option 1 sets
        // placement 1.
        QCOMPARE(x.zahlenPlatzierung, 3);
        f->skalierungsPanel->optYZiffern[1]->click();
        QCOMPARE(y.zahlenPlatzierung, 1);
        // A non-standard origin shows the origin frame with each axis's first option checked. Y
        // option 1 sets 1 and X option 2 sets 3. Back to standard hides the frame and sets X to 2.
        f->skalierungsPanel->optStandardOrigin[1]->click();
        QVERIFY(!f->skalierungsPanel->fraOrigin->isHidden());
        QVERIFY(f->skalierungsPanel->optXOrigin[0]->isChecked() && f->skalierungsPanel->optYOrigin[0]->isChecked());
        f->skalierungsPanel->optYOrigin[1]->click();
        QCOMPARE(y.ursprungPlatzierung, 1);
        f->skalierungsPanel->optXOrigin[2]->click();
        QCOMPARE(x.ursprungPlatzierung, 3);
        f->skalierungsPanel->optStandardOrigin[0]->click();
        QVERIFY(f->skalierungsPanel->fraOrigin->isHidden());
        QCOMPARE(x.ursprungPlatzierung, 2);

        // log: refused while y(min) is 0, then twice back to linear with automatic spacing
        f->skalierungsPanel->cmdYLog->click();
        // The log switch is refused with one message and the axis stays linear, since y(min) is 0.
        QCOMPARE(ui->meldungen().size(), std::size_t(1));
        QVERIFY(!y.logarithmisch);
        // X bounds 1 .. 100 set in the model allow log on X. Each toggle, on and then off, makes
        // the spacings automatic and disables the boxes again.
        f->Chart2D1->aendern().achse(platform::AchsenId::X).grenzenSetzen(1, 100);
        for (bool log : {true, false}) {
            f->skalierungsPanel->cmdXLog->click();
            QCOMPARE(x.logarithmisch, log);
            QVERIFY(x.gitterAbstand.automatisch && x.zahlenAbstand.automatisch);
            for (QLineEdit* b : f->skalierungsPanel->abstandsfelder) QVERIFY(!b->isEnabled());
        }
        // on a log X axis the coordinate input refuses x(min) <= 0
        f->skalierungsPanel->cmdXLog->click();
        // x(min) 0 on the log X axis gives a second message and leaves the panel open; Esc then
        // closes it.
        f->mnuCoord_Click();
        f->skalierungsPanel->coord[1]->setText(QStringLiteral("0"));
        f->skalierungsPanel->cmdCoord_OK->click();
        QCOMPARE(ui->meldungen().size(), std::size_t(2));
        QVERIFY(f->skalierungsPanel->fraCoordInput->isVisible());
        f->skalierungsPanel->cmdCoord_Esc->click();

        f->mnuDesignMore->trigger();
        f->resize(900, 650);
        // Pictures of four settings pages, saved for inspection.
        for (int seite : {6, 7, 8, 10}) {
            f->einstellungsPanel->tabDesign->setCurrentIndex(seite);
            f->einstellungsPanel->fraTabs->grab().save(vestral::platform::Testbild(QStringLiteral("fraTabs_%1.png").arg(seite)));
        }
    }

    // "Gitter komplett" on a log Y axis: a grid line across the plot at each value the axis
    // numbers: the decades 10 and 100 for y 2 .. 900; 500 for y 300 .. 800, within one decade,
    // whose numbers are 1, 2 and 5 times its power of ten; for y 710 .. 790, which holds no digit
    // times a power of ten, the steps of ten a linear axis of that span has.
    void logAchseMitGitter_data() {
        // The bounds as typed, and the Y values at which a grid line must appear.
        QTest::addColumn<QString>("ymin");
        QTest::addColumn<QString>("ymax");
        QTest::addColumn<QList<double>>("linien");
        QTest::newRow("Dekaden") << QStringLiteral("2") << QStringLiteral("900") << QList<double>{10, 100};
        QTest::newRow("eine Dekade") << QStringLiteral("300") << QStringLiteral("800") << QList<double>{500};
        QTest::newRow("ohne Ziffer") << QStringLiteral("710") << QStringLiteral("790") << QList<double>{720, 750, 780};
    }
    void logAchseMitGitter() {
        QFETCH(QString, ymin);
        QFETCH(QString, ymax);
        QFETCH(QList<double>, linien);
        frmGraph2D* f = laden();
        f->mnuCoord_Click();
        f->skalierungsPanel->coord[3]->setText(ymin);
        f->skalierungsPanel->coord[4]->setText(ymax);
        f->skalierungsPanel->cmdCoord_OK->click();
        // Bounds first, then log: the bounds are above 0, so the switch is taken without a
        // message.
        f->skalierungsPanel->cmdYLog->click();
        QVERIFY(ui->meldungen().empty());
        const platform::Chartmodell& m = f->Chart2D1->modell();
        QVERIFY(m.achse(platform::AchsenId::Y).logarithmisch);
        // Full grid is the load's default, so grid lines are drawn.
        QVERIFY(f->einstellungsPanel->opt1Gitter[3]->isChecked());
        QImage bild(800, 600, QImage::Format_RGB32);
        bild.fill(Qt::white);
        {
            QPainter maler(&bild);
            // Drawn without texts so that no label covers a grid line.
            platform::chartZeichnen(m, maler, QRectF(0, 0, 800, 600), {false});
        }
        const platform::Chartlayout l = platform::layoutBerechnen(m, QRectF(0, 0, 800, 600), &bild);
        const QColor gitter = platform::zuQColor(m.achse(platform::AchsenId::Y).gitterFarbe);
        for (double y : linien) {
            // Each expected value is mapped to its pixel row by the layout's Y mapping.
            // Grid-colour pixels are counted on that row and the rows just above and below, across
            // the plot less 5 px at each end.
            const int zeile = int(l.abb[1].zuPixel(y));
            int punkte = 0;
            for (int x = int(l.plot.left()) + 5; x < int(l.plot.right()) - 5; ++x)
                for (int dy = -1; dy <= 1; ++dy)
                    if (bild.pixelColor(x, zeile + dy).rgb() == gitter.rgb()) ++punkte;
            // More than a fifth of the plot's width must be grid colour; where no line is drawn,
            // the count stays near 0.
            QVERIFY2(punkte > l.plot.width() / 5, qPrintable(QStringLiteral("y = %1: %2").arg(y).arg(punkte)));
        }
    }

    void zoomMitDerMaus() {
        g().GrafikArt = 8;
        g().Diagramm = {0.0f, 0.0f, 1.0f, 100.0f, "Xi / kmol", "G", "G"};
        frmGraph2D* f = laden();
        f->resize(900, 650);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        const platform::Chartmodell& m = f->Chart2D1->modell();
        // The zoom button enters zoom mode, and the UI pointer becomes 2 while it lasts.
        f->cmdZoom->click();
        QVERIFY(f->Chart2D1->zoomModus());
        QCOMPARE(ui->mauszeiger(), 2);
        const QRect r = f->Chart2D1->layout().plot.toRect();
        // The drag runs from a quarter to three quarters of the plot, selecting its middle half,
        // so both axes must narrow; Y2 follows Y.
        const QPoint a = r.topLeft() + QPoint(r.width() / 4, r.height() / 4);
        const QPoint b = r.topLeft() + QPoint(r.width() * 3 / 4, r.height() * 3 / 4);
        QTest::mousePress(f->Chart2D1, Qt::LeftButton, {}, a);
        QTest::mouseMove(f->Chart2D1, b);
        QTest::mouseRelease(f->Chart2D1, Qt::LeftButton, {}, b);
        const auto& y = m.achse(platform::AchsenId::Y);
        QVERIFY(y.anzeigeMax.wert < 100 && y.anzeigeMin.wert > 0);
        QCOMPARE(m.achse(platform::AchsenId::Y2).anzeigeMax.wert, y.anzeigeMax.wert);
        QVERIFY(m.achse(platform::AchsenId::X).anzeigeMax.wert < 1);

        // The reset leaves zoom mode, restores the pointer and the stored bounds 0..1 and 0..100,
        // and makes the grid spacing automatic again.
        f->cmdZoomReset->click();
        QVERIFY(!f->Chart2D1->zoomModus());
        QCOMPARE(ui->mauszeiger(), platform::kZeigerStandard);
        QCOMPARE(y.anzeigeMax.wert, 100.0);
        QCOMPARE(m.achse(platform::AchsenId::X).anzeigeMax.wert, 1.0);
        QCOMPARE(m.achse(platform::AchsenId::Y2).anzeigeMax.wert, 100.0);
        QVERIFY(y.gitterAbstand.automatisch);

        // closing in zoom mode puts the pointer back
        f->cmdZoom->click();
        f->close();
        QCOMPARE(ui->mauszeiger(), platform::kZeigerStandard);
    }
    // ---- curve design panel ----

    void kurvengestaltung() {
        // Twelve rows, so each curve has 12 points and the label-position bar runs to 12.
        diagrams::test::TabelleFuellen(g(), 12);
        g().GrafikArt = 3;
        g().Diagramm = {0.0f, 0.0f, 1.0f, 400.0f, "Xi / kmol", "T / K", "Reaktionstemperatur T"};
        frmGraph2D* f = laden();
        const platform::Chartmodell& m = f->Chart2D1->modell();
        // no curve: "Kurven" closed; the panel, opened by "Kurvenetikett/Legende", shows every
        // tab hidden and no "Kurve löschen"
        QVERIFY(!f->mnuKurvenDesign->isEnabled());
        f->mnuTextDesignEintrag[5]->trigger();
        QVERIFY(f->kurvenPanel->fraKurven->isVisible());
        // Tab index i belongs to curve slot i + 1. No slot is used yet, so no tab shows.
        for (int i = 0; i < 24; ++i) QVERIFY(!f->kurvenPanel->tabKurven->isTabVisible(i));
        QVERIFY(!f->kurvenPanel->cmdDelKurv->isEnabled());
        for (int k = 1; k <= 3; ++k) f->cmdDraw->click();
        QVERIFY(f->mnuKurvenDesign->isEnabled());
        // Line patterns are set in the model before the panel opens, and the combo boxes must show
        // them. Pattern 3 reads "Kurve gestrichelt"; pattern 6 reads "nur Einzelpunkte" and goes
        // with symbol form 2.
        f->Chart2D1->aendern().gruppe(1).reihe(2).stil.linienMuster = 3;
        f->Chart2D1->aendern().gruppe(1).reihe(3).stil.linienMuster = 6;
        f->mnuKurvenDesign->trigger();
        // the tab shows what the chart draws: label "T" (the drawn function), legend "T"
        QCOMPARE(m.etikett(1).text, QStringLiteral("T"));
        QCOMPARE(m.gruppe(1).reihe(1).legendenText, QStringLiteral("T"));
        QCOMPARE(f->kurvenPanel->txtLabel[1]->text(), QStringLiteral("T"));
        QCOMPARE(f->kurvenPanel->txtLegend[1]->text(), QStringLiteral("T"));
        QVERIFY(f->kurvenPanel->chkEinzelLabelSichtbar[1]->isChecked());
        // The first tab is current, and tabs are titled "K. n". Tab 2 (curve 3) shows; tab 3 (free
        // slot 4) does not.
        QCOMPARE(f->kurvenPanel->tabKurven->currentIndex(), 0);
        QCOMPARE(f->kurvenPanel->tabKurven->tabText(1), QStringLiteral("K. 2"));
        QVERIFY(f->kurvenPanel->tabKurven->isTabVisible(2) && !f->kurvenPanel->tabKurven->isTabVisible(3));
        QCOMPARE(f->kurvenPanel->cmbKStil[2]->currentText(), QStringLiteral("Kurve gestrichelt"));
        QCOMPARE(f->kurvenPanel->cmbKStil[3]->currentText(), QStringLiteral("nur Einzelpunkte"));
        QCOMPARE(m.gruppe(1).reihe(3).stil.symbolForm, 2);
        // back to normal removes the circles
        f->kurvenPanel->cmbKStil[3]->setCurrentIndex(1);
        QCOMPARE(m.gruppe(1).reihe(3).stil.linienMuster, 2);
        QCOMPARE(m.gruppe(1).reihe(3).stil.symbolForm, 1);

        // colour of a used slot: that curve only; cancel changes nothing; a free slot sets the preset
        const platform::Farbe vorwahl = f->speicher().VorwahlFarbe;
        // Three colour-dialog answers are queued: red, cancel, blue. Slot 2 is used, so red goes
        // to curve 2 alone. Slot 1 gets the cancel and keeps its palette colour. Slot 7 is free,
        // so blue becomes the preset.
        ui->farben = {QColor(255, 0, 0), std::nullopt, QColor(0, 0, 255)};
        f->kurvenPanel->cmdKurvenFarbe[2]->click();
        QCOMPARE(m.gruppe(1).reihe(2).stil.linienFarbe, platform::rgb(255, 0, 0));
        QCOMPARE(m.gruppe(1).reihe(1).stil.linienFarbe, diagrams::KurvenFarbe(1));
        QCOMPARE(f->speicher().VorwahlFarbe, vorwahl);
        f->kurvenPanel->cmdKurvenFarbe[1]->click();
        QCOMPARE(m.gruppe(1).reihe(1).stil.linienFarbe, diagrams::KurvenFarbe(1));
        f->kurvenPanel->cmdKurvenFarbe[7]->click();
        QCOMPARE(f->speicher().VorwahlFarbe, platform::rgb(0, 0, 255));

        // width 1 to 5 only
        QCOMPARE(f->kurvenPanel->UpDown1_KBreite[1]->minimum(), 1);
        QCOMPARE(f->kurvenPanel->UpDown1_KBreite[1]->maximum(), 5);
        f->kurvenPanel->UpDown1_KBreite[1]->setValue(4);
        QCOMPARE(m.gruppe(1).reihe(1).stil.linienBreite, 4);
        // The spin box clamps 9 to its maximum, so the curve gets width 5.
        f->kurvenPanel->UpDown1_KBreite[1]->setValue(9);
        QCOMPARE(m.gruppe(1).reihe(1).stil.linienBreite, 5);

        // label text, visibility, position within 1 .. points of the curve
        f->kurvenPanel->txtLabel[1]->setText(QStringLiteral("Temperatur"));
        QCOMPARE(m.etikett(1).text, QStringLiteral("Temperatur"));
        f->kurvenPanel->chkEinzelLabelSichtbar[1]->setChecked(false);
        QVERIFY(!m.etikett(1).sichtbar);
        // The bar's maximum is the curve's point count, 12, and 40 is clamped to it.
        QCOMPARE(f->kurvenPanel->scrShiftLab[1]->maximum(), 12);
        f->kurvenPanel->scrShiftLab[1]->setValue(5);
        QCOMPARE(m.etikett(1).punkt, 5);
        f->kurvenPanel->scrShiftLab[1]->setValue(40);
        QCOMPARE(m.etikett(1).punkt, 12);

        f->resize(900, 650);
        f->kurvenPanel->fraKurven->grab().save(vestral::platform::Testbild(QStringLiteral("fraKurven.png")));

        // "Kurve löschen" deletes the curve of the tab shown, only that one
        f->kurvenPanel->tabKurven->setCurrentIndex(1);
        f->kurvenPanel->cmdDelKurv->click();
        QCOMPARE(f->KurvenAnzahl(), 2);
        QVERIFY(f->speicher().KurveFrei(2));
        QVERIFY(!f->kurvenPanel->tabKurven->isTabVisible(1));
        QVERIFY(f->kurvenPanel->fraKurven->isVisible());
        // "alle" hides the tabs of the freed slots
        f->mnuSubDelKurv_Click(0);
        QVERIFY(!f->kurvenPanel->tabKurven->isTabVisible(0) && !f->kurvenPanel->tabKurven->isTabVisible(2));
        f->kurvenPanel->cmdDelKurv->click();  // the tab shown is hidden: nothing to delete
        QCOMPARE(f->KurvenAnzahl(), 0);
    }
    // ---- settings panel ----

    void texte() {
        frmGraph2D* f = laden();
        const platform::Chartmodell& m = f->Chart2D1->modell();
        // header: per keystroke, Ctrl+Enter breaks the line in place with the caret at the end
        f->mnuTextDesignEintrag[1]->trigger();
        // Entry 1 opens the text panel on the heading.
        QVERIFY(f->textPanel->fraSchrift->isVisible());
        QCOMPARE(f->textPanel->fraSchrift->title(), QStringLiteral("Kopftext gestalten"));
        QCOMPARE(f->textPanel->schrift->toPlainText(), QStringLiteral("Reaktionstemperatur T"));
        QTest::keyClicks(f->textPanel->schrift, QStringLiteral("X"));
        QCOMPARE(m.kopf.text, QStringLiteral("Reaktionstemperatur TX"));
        QTextCursor c = f->textPanel->schrift->textCursor();
        // The caret goes after "Reakt". Ctrl+Return inserts a break there and then moves the caret
        // to the end of the text.
        c.setPosition(5);
        f->textPanel->schrift->setTextCursor(c);
        taste(f->textPanel->schrift, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(m.kopf.text, QStringLiteral("Reakt\nionstemperatur TX"));
        QCOMPARE(f->textPanel->schrift->textCursor().position(), f->textPanel->schrift->toPlainText().size());
        taste(f->textPanel->schrift, Qt::Key_Return);  // plain Enter breaks nothing
        QCOMPARE(m.kopf.text, QStringLiteral("Reakt\nionstemperatur TX"));
        QCOMPARE(f->textPanel->schrift->toolTip(), QStringLiteral("neue Zeile einfügen: <Strg><Enter>"));
        // position 0 to 800 in steps of 3, within the chart; frame
        const double links = m.kopf.links.wert;
        // One step of the horizontal bar moves the heading 3 to the right.
        f->textPanel->HScroll1->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(m.kopf.links.wert, links + 3);
        // 900 is over the limit, so the top lands at 800, or at the chart's height where that is
        // lower.
        f->textPanel->VScroll1->setValue(900);
        QCOMPARE(m.kopf.oben.wert, std::min(800.0, std::floor(m.bezugsHoehe)));
        // Unchecked first, so the click that follows is a real change to checked, which gives
        // frame type 4.
        f->textPanel->chkTextFrame->setChecked(false);
        f->textPanel->chkTextFrame->click();
        QCOMPARE(m.kopf.rahmenArt, 4);
        // a cancelled font dialog changes nothing
        const platform::Schrift kopfSchrift = m.kopf.schrift;
        // No font answer is queued, so the dialog comes back cancelled and the heading font stays.
        f->textPanel->cmdFont->click();
        QCOMPARE(m.kopf.schrift, kopfSchrift);

        // extra text: "Zusatztext" enabled exactly while it is empty
        f->mnuTextDesignEintrag[2]->trigger();
        f->textPanel->schrift->clear();
        QVERIFY(aktion("mnuAddText")->isEnabled());
        QTest::keyClicks(f->textPanel->schrift, QStringLiteral("z"));
        QCOMPARE(m.fuss.text, QStringLiteral("z"));
        QVERIFY(!aktion("mnuAddText")->isEnabled());
        taste(f->textPanel->schrift, Qt::Key_Backspace);
        QVERIFY(aktion("mnuAddText")->isEnabled());

        // axis titles: no position, frame or background; Y orientation only for Y
        f->mnuTextDesignEintrag[3]->trigger();
        // Entry 3 is the X title. The position bar, the frame box, the background colour button
        // and the Y orientation frame are disabled, and no line-break tooltip shows.
        QVERIFY(!f->textPanel->HScroll1->isEnabled() && !f->textPanel->chkTextFrame->isEnabled() && !f->textPanel->cmdSchriftHFarbe->isEnabled());
        QVERIFY(!f->textPanel->fraYText->isEnabled());
        QVERIFY(f->textPanel->schrift->toolTip().isEmpty());
        f->mnuTextDesignEintrag[4]->trigger();
        QVERIFY(f->textPanel->fraYText->isEnabled() && f->textPanel->fraYZiff->isEnabled());
        QTest::keyClicks(f->textPanel->schrift, QStringLiteral("!"));
        QCOMPARE(m.achse(platform::AchsenId::Y).titel, QStringLiteral("T / K!"));
        // the font chosen for the Y title goes to axis Y, its colour to both axis lines
        QFont neu(QStringLiteral("Courier New"), 14);
        // One font and one colour are queued for the next two dialogs.
        ui->schriften = {neu};
        ui->farben = {QColor(200, 0, 0)};
        const platform::Schrift xSchrift = m.achse(platform::AchsenId::X).titelSchrift;
        f->textPanel->cmdFont->click();
        QCOMPARE(m.achse(platform::AchsenId::Y).titelSchrift.name, QStringLiteral("Courier New"));
        QCOMPARE(m.achse(platform::AchsenId::X).titelSchrift, xSchrift);
        QCOMPARE(m.achse(platform::AchsenId::X).linienFarbe, platform::rgb(200, 0, 0));
        QCOMPARE(m.achse(platform::AchsenId::Y).linienFarbe, platform::rgb(200, 0, 0));
        // Orientation option 0 sets rotation code 1.
        f->textPanel->optOrientYAxText[0]->click();
        QCOMPARE(m.achse(platform::AchsenId::Y).titelRotation, 1);
        QVERIFY(f->textPanel->fraSchrift->grab().save(vestral::platform::Testbild(QStringLiteral("frmGraph2D_texte.png"))));
        // "Kurvenetikett/Legende" opens the curve panel and no text panel
        f->mnuTextDesignEintrag[5]->trigger();
        QVERIFY(!f->textPanel->fraSchrift->isVisible());
    }

    void legende() {
        frmGraph2D* f = laden();
        const platform::Chartmodell& m = f->Chart2D1->modell();
        // True when every per-curve legend box and the settings box all show the given state.
        auto allePlaetze = [f](bool an) {
            for (QCheckBox* b : f->kurvenPanel->chkLegend1)
                if (b->isChecked() != an) return false;
            return f->einstellungsPanel->chkLegend->isChecked() == an;
        };
        // Adding a legend is enabled exactly while it is hidden; its two delete entries are
        // enabled exactly while it shows.
        auto menues = [&](bool an) {
            QCOMPARE(aktion("mnuAddLegend")->isEnabled(), !an);
            QCOMPARE(aktion("mnuDelLegend")->isEnabled(), an);
            QCOMPARE(aktion("mnuDelLegendZeile")->isEnabled(), an);
        };
        // the boxes mirror the chart after the load; clearing "Sichtbar" hides the legend
        QCOMPARE(f->einstellungsPanel->chkLegend->isChecked(), m.legende.sichtbar);
        // Checked first if needed, so the next click clears it whatever the load left.
        if (!f->einstellungsPanel->chkLegend->isChecked()) f->einstellungsPanel->chkLegend->click();
        f->einstellungsPanel->chkLegend->click();
        QVERIFY(!m.legende.sichtbar && allePlaetze(false));
        menues(false);
        // no legend text: refused with the message, legend stays hidden
        aktion("mnuAddLegend")->trigger();
        QCOMPARE(ui->meldungen().size(), std::size_t(1));
        QCOMPARE(ui->meldungen()[0].titel, QStringLiteral("Ausführung nicht möglich"));
        QCOMPARE(ui->meldungen()[0].text, QStringLiteral("keine Legendentexte angegeben\r\n \r\n => gestalten Kurve"));
        QVERIFY(!m.legende.sichtbar);
        // a blank counts as text
        QTest::keyClicks(f->kurvenPanel->txtLegend[7], QStringLiteral(" "));
        // A single blank in curve 7's legend box counts as text, so the next add succeeds with no
        // new message.
        QCOMPARE(m.gruppe(1).reihe(7).legendenText, QStringLiteral(" "));
        aktion("mnuAddLegend")->trigger();
        QCOMPARE(ui->meldungen().size(), std::size_t(1));
        QVERIFY(m.legende.sichtbar && allePlaetze(true));
        menues(true);
        // one curve's box hides the whole legend
        f->kurvenPanel->chkLegend1[3]->click();
        QVERIFY(!m.legende.sichtbar && allePlaetze(false));
        menues(false);
        // Checking the settings box shows the legend again and checks every per-curve box.
        f->einstellungsPanel->chkLegend->click();
        QVERIFY(m.legende.sichtbar && allePlaetze(true));
        menues(true);
        aktion("mnuDelLegend")->trigger();
        QVERIFY(!m.legende.sichtbar && allePlaetze(false));
        menues(false);

        // orientation, frame, transparent and back
        f->einstellungsPanel->optLegOrient[0]->click();
        // Option 0 sets orientation 2, and option 1 sets 1.
        QCOMPARE(m.legende.orientierung, 2);
        f->einstellungsPanel->optLegOrient[1]->click();
        QCOMPARE(m.legende.orientierung, 1);
        // Set checked first so each click flips it: off gives frame 0, on gives 4.
        f->einstellungsPanel->chkLegFrame->setChecked(true);
        f->einstellungsPanel->chkLegFrame->click();
        QCOMPARE(m.legende.rahmenArt, 0);
        f->einstellungsPanel->chkLegFrame->click();
        QCOMPARE(m.legende.rahmenArt, 4);
        // The colour answers are a colour, then a cancel; the cancelled dialog leaves the
        // background as it was.
        ui->farben = {QColor(10, 20, 30), std::nullopt};
        f->einstellungsPanel->cmdLegBColor->click();
        QCOMPARE(m.legende.hintergrund, platform::rgb(10, 20, 30));
        f->einstellungsPanel->cmdLegBColor->click();  // cancelled
        QCOMPARE(m.legende.hintergrund, platform::rgb(10, 20, 30));
        f->einstellungsPanel->chkLegTransparent->setChecked(false);
        // Transparent sets the special transparent colour, and clearing it restores the chosen
        // colour.
        f->einstellungsPanel->chkLegTransparent->click();
        QCOMPARE(m.legende.hintergrund, platform::kTransparent);
        f->einstellungsPanel->chkLegTransparent->click();
        QCOMPARE(m.legende.hintergrund, platform::rgb(10, 20, 30));
        // cancelled font dialog changes nothing
        const platform::Schrift schrift = m.legende.schrift;
        f->einstellungsPanel->cmdLegFont->click();
        QCOMPARE(m.legende.schrift, schrift);

        // position arrows: range from the chart's sizes, legend follows
        f->einstellungsPanel->scrLegH->setValue(f->einstellungsPanel->scrLegH->value() == 10 ? 15 : 10);
        // The bars' ranges are checked against a layout computed at the chart's reference size.
        const platform::Chartlayout l =
            platform::layoutBerechnen(m, QRectF(0, 0, m.bezugsBreite, m.bezugsHoehe));
        // the chart area's width and 100 more, within the chart
        QCOMPARE(f->einstellungsPanel->scrLegH->maximum(), std::min(int(l.chartbereich.width()) + 100, int(std::floor(m.bezugsBreite))));
        QCOMPARE(f->einstellungsPanel->scrLegH->singleStep(), 5);
        QCOMPARE(m.legende.links.wert, double(f->einstellungsPanel->scrLegH->value()));
        f->einstellungsPanel->scrlegV->setValue(f->einstellungsPanel->scrlegV->value() == 10 ? 15 : 10);
        // The vertical range is the chart area's height less the legend's, never below 0. Setting
        // the bar fixes the legend's top, which is no longer automatic.
        QCOMPARE(f->einstellungsPanel->scrlegV->maximum(), std::max(0, int(l.chartbereich.height()) - int(l.legende.height())));
        QCOMPARE(m.legende.oben.wert, double(f->einstellungsPanel->scrlegV->value()));
        QVERIFY(!m.legende.oben.automatisch);
        // Page 4 holds the legend settings; its grab is saved for inspection.
        f->einstellungsPanel->tabDesign->setCurrentIndex(4);
        f->einstellungsPanel->fraTabs->show();
        QVERIFY(f->einstellungsPanel->fraTabs->grab().save(vestral::platform::Testbild(QStringLiteral("frmGraph2D_legende.png"))));
    }

    void einstellungen() {
        frmGraph2D* f = laden();
        const platform::Chartmodell& m = f->Chart2D1->modell();
        const auto& x = m.achse(platform::AchsenId::X);
        const auto& y = m.achse(platform::AchsenId::Y);
        // At load, full grid with pattern option 0 gives grid pattern 4.
        QVERIFY(f->einstellungsPanel->opt1Gitter[3]->isChecked() && f->einstellungsPanel->opt2Gitter[0]->isChecked());
        QCOMPARE(x.gitterMuster, 4);
        // "volle Linie" under "ohne Gitter" draws no grid; "Gitter komplett" then solid lines
        f->einstellungsPanel->opt1Gitter[0]->click();
        // Pattern option 1 gives code 1 under "ohne Gitter". Full grid then gives 2 on both axes,
        // and first-group option 1 leaves X at 1 and Y at 2.
        f->einstellungsPanel->opt2Gitter[1]->click();
        QCOMPARE(x.gitterMuster, 1);
        QCOMPARE(y.gitterMuster, 1);
        f->einstellungsPanel->opt1Gitter[3]->click();
        QCOMPARE(x.gitterMuster, 2);
        QCOMPARE(y.gitterMuster, 2);
        f->einstellungsPanel->opt1Gitter[1]->click();
        QCOMPARE(x.gitterMuster, 1);
        QCOMPARE(y.gitterMuster, 2);

        // frame type "ohne" disables the width
        f->einstellungsPanel->optFrameType[0]->click();
        QVERIFY(!f->einstellungsPanel->UpDownRBreite->isEnabled());
        for (int i : {1, 2, 3}) {
            f->einstellungsPanel->optFrameType[std::size_t(i)]->click();
            QVERIFY(f->einstellungsPanel->UpDownRBreite->isEnabled());
        }
        // The last frame type clicked, option 3, gives frame code 9.
        QCOMPARE(m.steuerflaeche.rahmenArt, 9);
        f->einstellungsPanel->UpDownRBreite->setValue(3);
        QCOMPARE(m.steuerflaeche.rahmenBreite, 3);
        f->einstellungsPanel->chkDiaFrame->click();
        // The diagram frame follows the check box either way.
        QCOMPARE(m.flaeche.gerahmt, f->einstellungsPanel->chkDiaFrame->isChecked());

        // black sheet: grid lines grey (150), the grid button and pattern stay
        const QString gitterKnopf = f->einstellungsPanel->cmdGitterFarbe->styleSheet();
        f->einstellungsPanel->cmdColorButton[6]->click();
        QCOMPARE(x.gitterFarbe, platform::rgb(150, 150, 150));
        QCOMPARE(f->einstellungsPanel->cmdGitterFarbe->styleSheet(), gitterKnopf);
        QCOMPARE(y.gitterMuster, 2);
        QCOMPARE(m.flaeche.hintergrund, platform::kSchwarz);
        // a single colour, and cancel
        ui->farben = {QColor(0, 0, 200), std::nullopt};
        f->einstellungsPanel->cmdColorButton[0]->click();
        QCOMPARE(m.flaeche.hintergrund, platform::rgb(0, 0, 200));
        // Button 1 gets the cancel answer, so the control area keeps the black of the black sheet.
        f->einstellungsPanel->cmdColorButton[1]->click();
        QCOMPARE(m.steuerflaeche.hintergrund, platform::kSchwarz);
        // Button 3 sets the default scheme: background 251, a white legend, and grid 143.
        f->einstellungsPanel->cmdColorButton[3]->click();
        QCOMPARE(m.flaeche.hintergrund, platform::rgb(251, 251, 251));
        QCOMPARE(m.legende.hintergrund, platform::kWeiss);
        QCOMPARE(x.gitterFarbe, platform::rgb(143, 143, 143));

        // margins: automatic at load with the bars closed; cleared, the bars set the margins;
        // automatic again disables the bars and frees the four margins
        QVERIFY(f->einstellungsPanel->chkAutoRand->isChecked());
        QVERIFY(!f->einstellungsPanel->frRandBreite->isEnabled());
        f->einstellungsPanel->chkAutoRand->click();
        QVERIFY(f->einstellungsPanel->frRandBreite->isEnabled());
        // Bar 4 sets the left margin, here to 50.
        f->einstellungsPanel->randleisten[4]->setValue(50);
        QCOMPARE(m.flaeche.randLinks.wert, 50.0);
        f->einstellungsPanel->chkAutoRand->click();
        QVERIFY(!f->einstellungsPanel->frRandBreite->isEnabled());
        QVERIFY(m.flaeche.randLinks.automatisch && m.flaeche.randOben.automatisch);
        f->einstellungsPanel->chkAutoRand->click();
        QVERIFY(f->einstellungsPanel->frRandBreite->isEnabled());
        QVERIFY(m.flaeche.randLinks.automatisch);
        // the left edge moves right by one step, the right edge stays
        const double rechts = m.bereich.lage.links.wert + m.bereich.lage.breite.wert;
        // One step on bar 0 moves the chart area's left edge and shrinks its width by the same
        // amount, so left + width stays the same.
        f->einstellungsPanel->randleisten[0]->stepUp();
        QCOMPARE(m.bereich.lage.links.wert + m.bereich.lage.breite.wert, rechts);

        f->mnuDesignMore->trigger();
        f->resize(900, 650);
        for (int seite : {0, 1, 2, 3}) {
            f->einstellungsPanel->tabDesign->setCurrentIndex(seite);
            f->einstellungsPanel->fraTabs->grab().save(vestral::platform::Testbild(QStringLiteral("fraTabs_%1.png").arg(seite)));
        }
    }
    void etikettenUndMarkentexte() {
        diagrams::test::TabelleFuellen(g(), 10);
        g().GrafikArt = 3;
        g().Diagramm = {0.0f, 0.0f, 1.0f, 400.0f, "Xi / kmol", "T / K", "Reaktionstemperatur T"};
        p().komponenten.AnzahlStoffe = 2;
        p().komponenten.Stoffe.dimensionieren(2);
        for (int i = 1; const double n0 : {1.0, 0.0}) p().komponenten.Stoffe.at(i++).Anfangsmenge = n0;
        p().reaktionen.ArbeitsMatrix[1][1] = -1;
        p().reaktionen.ArbeitsMatrix[2][1] = 1;
        // Extents 0 and 0.5 give the equilibrium mark a value.
        u.sitzung.laeufe.Ergebnis.ErgXi = {0, 0.5};
        frmGraph2D* f = laden();
        const platform::Chartmodell& m = f->Chart2D1->modell();
        f->cmdDraw->click();

        // "alle unsichtbar": labels hidden, boxes cleared, delete entry off; clearing shows all
        f->einstellungsPanel->chkLabelNotVisible->click();
        for (int k = 1; k <= 24; ++k) {
            QVERIFY(!m.etikett(k).sichtbar);
            QVERIFY(!f->kurvenPanel->chkEinzelLabelSichtbar[std::size_t(k)]->isChecked());
        }
        QVERIFY(!f->mnuDelLabels->isEnabled());
        // Clearing "alle unsichtbar" shows the labels again but leaves the per-curve boxes
        // cleared, and the delete entry comes back.
        f->einstellungsPanel->chkLabelNotVisible->click();
        QVERIFY(m.etikett(1).sichtbar && m.etikett(24).sichtbar);
        QVERIFY(!f->kurvenPanel->chkEinzelLabelSichtbar[1]->isChecked());
        QVERIFY(f->mnuDelLabels->isEnabled());
        // "alle Kurvenetiketts" of the insert menu once, until the delete menu frees it
        f->mnuDelLabels->trigger();
        QVERIFY(!m.etikett(1).sichtbar && f->mnuAddLabels->isEnabled());
        f->mnuAddLabels->trigger();
        QVERIFY(m.etikett(1).sichtbar && !f->mnuAddLabels->isEnabled());

        // The label frame applies to curve labels, so label 7 gets 4, and not to mark labels, so
        // 26 stays 0.
        f->einstellungsPanel->chkLabelFrame->click();
        QCOMPARE(m.etikett(7).rahmenArt, 4);
        QCOMPARE(m.etikett(26).rahmenArt, 0);
        QFont schrift(QStringLiteral("Courier"));
        schrift.setPointSize(14);
        schrift.setBold(true);
        schrift.setUnderline(true);
        // Font answers are used in order: the label font, the cancel for the second label click,
        // then the marker font.
        ui->schriften = {schrift, std::nullopt, schrift};
        f->einstellungsPanel->cmdFontLabel->click();
        QCOMPARE(m.etikett(3).schrift.name, QStringLiteral("Courier"));
        QCOMPARE(m.etikett(3).schrift.groesse, 14.0);
        // Curve labels take the name, size and bold but not the underline.
        QVERIFY(m.etikett(3).schrift.fett && !m.etikett(3).schrift.unterstrichen);
        f->einstellungsPanel->cmdFontLabel->click();  // cancel
        QCOMPARE(m.etikett(3).schrift.name, QStringLiteral("Courier"));
        // Three colour answers used in order: red for the label text, green for the label
        // background, and blue for the mark texts below.
        ui->farben = {QColor(200, 0, 0), QColor(0, 200, 0), QColor(0, 0, 200)};
        f->einstellungsPanel->cmdLabelFColor->click();
        f->einstellungsPanel->cmdLabelBColor->click();
        QCOMPARE(m.etikett(5).vordergrund, platform::rgb(200, 0, 0));
        QCOMPARE(m.etikett(5).hintergrund, platform::rgb(0, 200, 0));

        // mark texts: anchors 0 on the line, else 16 (set-up labels) or 1 (extent marks)
        f->mnuMarkXiMax->trigger();
        // With mark texts on the line, every mark label 26–34 has anchor 0. Off again, 29 gets 1
        // and 27 gets 16.
        f->einstellungsPanel->chkMarkerText->click();
        for (int k = 26; k <= 34; ++k) QCOMPARE(m.etikett(k).anker, 0);
        f->einstellungsPanel->chkMarkerText->click();
        QCOMPARE(m.etikett(29).anker, 1);
        QCOMPARE(m.etikett(27).anker, 16);
        f->einstellungsPanel->cmdMarkerSchrift->click();
        QCOMPARE(m.etikett(29).schrift.name, QStringLiteral("Courier"));
        // Mark labels keep the underline that curve labels drop.
        QVERIFY(m.etikett(29).schrift.unterstrichen);
        f->einstellungsPanel->cmdMarkerFarbe->click();
        QCOMPARE(m.etikett(30).vordergrund, platform::rgb(0, 0, 200));

        f->mnuDesignMore->trigger();
        f->resize(900, 650);
        for (int seite : {9, 11}) {
            f->einstellungsPanel->tabDesign->setCurrentIndex(seite);
            f->einstellungsPanel->fraTabs->grab().save(vestral::platform::Testbild(QStringLiteral("fraTabs_%1.png").arg(seite)));
        }
    }
    // A diagram as the ammonia example gives it: curves G and H over Xi, all extent marks
    // and y = 0, the pure-substance marks Start and Ende on one point, a footer, the legend.
    frmGraph2D* ammoniakDiagramm() {
        // Twenty rows. Entry 0's mark values and x are copied to entry 3, so the start and end
        // pure-substance marks fall on one point.
        diagrams::test::TabelleFuellen(g(), 20);
        for (int c = 2; c <= 11; ++c) g().GrafikMarkeWert[3][std::size_t(c)] = g().GrafikMarkeWert[0][std::size_t(c)];
        g().GrafikMarkeX[3] = g().GrafikMarkeX[0];
        g().GrafikArt = 8;
        p().bedingungen.AnfangsEndDefinition = 0;
        g().Diagramm = {-0.2f, 0.0f, 1.0f, 400.0f, "Xi / mol", "Fu / kJ", "Diagramm Fu(Xi)"};
        // Coefficients −1, −3 and 2 with 1, 3 and 0.2 mol. Xi(max) = min(1 / 1, 3 / 3) = 1, and
        // Xi(min) = −0.2 / 2 = −0.1.
        p().komponenten.AnzahlStoffe = 3;
        p().komponenten.Stoffe.dimensionieren(3);
        for (int i = 1; const double n0 : {1.0, 3.0, 0.2}) p().komponenten.Stoffe.at(i++).Anfangsmenge = n0;
        p().reaktionen.ArbeitsMatrix[1][1] = -1;
        p().reaktionen.ArbeitsMatrix[2][1] = -3;
        p().reaktionen.ArbeitsMatrix[3][1] = 2;
        // The equilibrium extent is 0.005752017, just right of 0.
        u.sitzung.laeufe.Ergebnis.ErgXi = {0, 0.005752017};
        frmGraph2D* f = laden();
        // Kinds 8 and 10 are drawn into slots 1 and 2 and labelled G and H.
        for (int art : {8, 10}) {
            g().GrafikArt = static_cast<std::int16_t>(art);
            f->cmdDraw->click();
        }
        for (QAction* a : {f->mnuMarkXiEq, f->mnuMarkxi0, f->mnuMarky0, f->mnuMarkXiMax, f->mnuMarkXiMin}) a->trigger();
        // The footer is written straight into the chart model.
        f->Chart2D1->aendern().fuss.text = QStringLiteral("Ammoniaksynthese, 1 bar");
        return f;
    }

    // What the diagram shows, read from the model: two curves in two palette colours named in
    // the legend by their labels, all six mark labels, the legend's menu entries.
    void ammoniakDiagrammZeigtKurvenUndMarken() {
        frmGraph2D* f = ammoniakDiagramm();
        const platform::Chartmodell& m = f->Chart2D1->modell();
        QCOMPARE(m.gruppe(1).reihe(1).legendenText, QStringLiteral("G"));
        QCOMPARE(m.gruppe(1).reihe(2).legendenText, QStringLiteral("H"));
        QCOMPARE(m.gruppe(1).reihe(1).stil.linienFarbe, diagrams::KurvenFarbe(1));
        QCOMPARE(m.gruppe(1).reihe(2).stil.linienFarbe, diagrams::KurvenFarbe(2));
        QVERIFY(diagrams::KurvenFarbe(1) != diagrams::KurvenFarbe(2));
        // Labels 26, 27, 29, 30, 31 and 33 must be visible, and the message names the one that is
        // not.
        for (int k : {26, 27, 29, 30, 31, 33}) QVERIFY2(m.etikett(k).sichtbar, qPrintable(QString::number(k)));
        QVERIFY(m.legende.sichtbar);
        QVERIFY(f->mnuDelLegend->isEnabled() && !f->mnuAddLegend->isEnabled());
        QVERIFY(f->mnuDelLabels->isEnabled());
    }

    void ammoniakLayout_data() {
        QTest::addColumn<int>("fall");
        QTest::newRow("Fenster") << 0;
        QTest::newRow("Fenster gross") << 1;
        QTest::newRow("Zwischenablage und Bilddatei") << 2;
        QTest::newRow("Druck") << 3;
        QTest::newRow("nach Zoom") << 4;
    }
    // Where the texts go, whatever the fonts: each label inside the plot and clear of every
    // other text, all texts inside the picture, the footer below the X title, the extent labels
    // beside their lines where they have room.
    void ammoniakLayout() {
        QFETCH(int, fall);
        frmGraph2D* f = ammoniakDiagramm();
        // Cases 0 and 1 draw at the widget's size after a resize. Case 2 draws at the model's own
        // pixel size, case 3 at four times that, and case 4 at the model size after zooming x to
        // −0.05 .. 0.3.
        QSize groesse = diagrams::ChartGroesseInPixeln(f->Chart2D1->modell());
        if (fall == 0 || fall == 1) {
            f->resize(fall == 0 ? QSize(700, 620) : QSize(1200, 900));
            groesse = f->Chart2D1->size();
        } else if (fall == 3) {
            groesse *= 4;
        } else if (fall == 4) {
            f->mnuCoord_Click();
            f->skalierungsPanel->coord[1]->setText(QStringLiteral("-0.05"));
            f->skalierungsPanel->coord[2]->setText(QStringLiteral("0.3"));
            f->skalierungsPanel->cmdCoord_OK->click();
        }
        const platform::Chartmodell& m = f->Chart2D1->modell();
        QImage bild(groesse, QImage::Format_RGB32);
        bild.fill(Qt::white);
        {
            QPainter maler(&bild);
            platform::chartZeichnen(m, maler, QRectF(QPointF(0, 0), QSizeF(groesse)));
        }
        bild.save(vestral::platform::Testbild(QStringLiteral("ammoniak_%1.png").arg(fall)));
        // The layout is computed for the same target, so its boxes describe what was just drawn.
        const platform::Chartlayout l = platform::layoutBerechnen(m, QRectF(QPointF(0, 0), QSizeF(groesse)), &bild);

        // The fixed texts are axis numbers, axis titles, heading, footer and legend. Each must
        // exist and lie inside the picture.
        std::vector<QRectF> fest;
        for (const platform::Achsentexte& a : l.achsentexte) {
            fest.insert(fest.end(), a.zahlen.begin(), a.zahlen.end());
            if (!a.titel.isEmpty()) fest.push_back(a.titel);
        }
        for (const QRectF& b : {l.kopf, l.fuss, l.legende}) {
            QVERIFY(!b.isEmpty());
            fest.push_back(b);
        }
        for (const QRectF& r : fest) QVERIFY2(l.ziel.contains(r), "Text ausserhalb des Bildes");
        // achsentexte[0] holds the X axis texts, so the footer starts below the X title.
        QVERIFY(l.fuss.top() >= l.achsentexte[0].titel.bottom());

        std::map<int, QRectF> kasten;
        for (const platform::Etikettlage& e : l.etiketten) kasten[e.nummer] = e.kasten;
        for (int k : {26, 27, 29, 30, 31, 33})
            QVERIFY2(kasten.count(k) || fall == 4, qPrintable(QStringLiteral("Etikett %1 fehlt").arg(k)));
        // After the zoom some marks lie outside the view, which is why case 4 may lack labels.
        // Each pair of labels is compared once, with the inner loop starting after the outer one.
        for (auto a = kasten.begin(); a != kasten.end(); ++a) {
            QVERIFY2(l.plot.contains(a->second), qPrintable(QStringLiteral("Etikett %1 ragt aus dem Plot").arg(a->first)));
            for (auto b = std::next(a); b != kasten.end(); ++b)
                QVERIFY2(!a->second.intersects(b->second), qPrintable(QStringLiteral("Etiketten %1 und %2").arg(a->first).arg(b->first)));
            for (const QRectF& r : fest)
                QVERIFY2(!a->second.intersects(r), qPrintable(QStringLiteral("Etikett %1 auf einem Text").arg(a->first)));
        }
        // Xi (max) = 1 at the right edge turns left of its line; Xi (min) starts at its line
        for (const platform::Etikettlage& e : l.etiketten) {
            // Xi(max) may sit on either side of its line. Xi(min) must start at its line, except
            // after the zoom, where its line is left of the view. Label 27 must lie above or below
            // its point, within 1 px.
            if (e.nummer == 29) QVERIFY(e.kasten.right() <= e.punkt.x() || e.kasten.left() >= e.punkt.x());
            if (e.nummer == 30 && fall != 4) QVERIFY(e.kasten.left() >= e.punkt.x());
            if (e.nummer == 27) QVERIFY(e.kasten.top() >= e.punkt.y() - 1 || e.kasten.bottom() <= e.punkt.y() + 1);
        }
        // the heading over the plot, the plot up to the legend at the right edge
        QVERIFY(std::abs(l.kopf.center().x() - l.plot.center().x()) < 2);
        // The legend must end within 5 % of the picture's width from the right edge and start
        // within 5 % of it past the plot.
        QVERIFY(l.ziel.right() - l.legende.right() < 0.05 * l.ziel.width());
        QVERIFY(l.legende.left() > l.plot.right() && l.legende.left() - l.plot.right() < 0.05 * l.ziel.width());
    }

    // Statements about the drawn picture (texts left out), checked against the data: each curve
    // in its own colour on its own points, the mark lines in the preset colour, nothing in those
    // colours outside the plot but the legend's line samples.
    void bildAussagen() {
        frmGraph2D* f = ammoniakDiagramm();
        const platform::Chartmodell& m = f->Chart2D1->modell();
        QImage bild(640, 480, QImage::Format_RGB32);
        bild.fill(Qt::white);
        QPainter maler(&bild);
        // Drawn without texts, so every coloured pixel belongs to a line, a symbol or a legend
        // sample.
        platform::chartZeichnen(m, maler, QRectF(0, 0, 640, 480), {false});
        maler.end();
        bild.save(vestral::platform::Testbild(QStringLiteral("ammoniak_ohne_texte.png")));
        const platform::Chartlayout l = platform::layoutBerechnen(m, QRectF(0, 0, 640, 480), &bild);
        // True if any pixel in the 3 × 3 block around the point is within 40 of the colour in
        // every channel. Points outside the picture are skipped.
        auto farbeNahe = [&](QPointF pt, platform::Farbe farbe) {
            const QColor soll = platform::zuQColor(farbe);
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const QPoint q(int(pt.x()) + dx, int(pt.y()) + dy);
                    if (!bild.rect().contains(q)) continue;
                    const QColor c = bild.pixelColor(q);
                    if (std::abs(c.red() - soll.red()) < 40 && std::abs(c.green() - soll.green()) < 40 && std::abs(c.blue() - soll.blue()) < 40)
                        return true;
                }
            return false;
        };
        // row i of the table lies at Xi = i / 21 with G = 80 + i and H = 100 + i
        for (int i : {5, 12, 18}) {
            const double x = l.abb[0].zuPixel(i / 21.0);
            QVERIFY2(farbeNahe({x, l.abb[1].zuPixel(80 + i)}, diagrams::KurvenFarbe(1)), qPrintable(QString::number(i)));
            QVERIFY2(farbeNahe({x, l.abb[1].zuPixel(100 + i)}, diagrams::KurvenFarbe(2)), qPrintable(QString::number(i)));
            // At curve 1's points, curve 2's colour must be absent. H lies 20 above G, which is
            // more pixels than the 3 × 3 block reaches.
            QVERIFY(!farbeNahe({x, l.abb[1].zuPixel(80 + i)}, diagrams::KurvenFarbe(2)));
        }
        // the Xi (max) line at Xi = 1 runs down the plot's right edge; Xi (min) = -0.1 inside
        const double xMin = l.abb[0].zuPixel(-0.1);
        // Sampled every 7 px down the plot, leaving 5 px at each end. More than 20 hits in dark
        // green show a line standing at Xi = −0.1.
        int treffer = 0;
        for (double y = l.plot.top() + 5; y < l.plot.bottom() - 5; y += 7) treffer += farbeNahe({xMin, y}, diagrams::kDunkelgruen) ? 1 : 0;
        QVERIFY2(treffer > 20, qPrintable(QString::number(treffer)));
        // Outside the plot, widened by 2 px, and outside the legend, every second pixel in each
        // direction must be free of the curve and mark colours.
        const QRect innen = l.plot.toAlignedRect().adjusted(-2, -2, 2, 2), legende = l.legende.toAlignedRect();
        for (int y = 0; y < bild.height(); y += 2)
            for (int x = 0; x < bild.width(); x += 2) {
                if (innen.contains(x, y) || legende.contains(x, y)) continue;
                for (platform::Farbe c : {diagrams::KurvenFarbe(1), diagrams::KurvenFarbe(2), diagrams::kDunkelgruen})
                    QVERIFY2(!farbeNahe(QPointF(x, y), c), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            }
    }
};

VESTRAL_QTEST(tst_frmGraph2D)
#include "frmGraph2D_test.moc"
