// The estimation window and the element-exergy table offscreen: modes, typed counts, the
// boiling-temperature question, the acentric factor, Apply into the open editor and into the
// project, keys, the main window's menu and the pictures.

#include "platform/QtTestKlassen.hpp"
#include <QAction>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

#include <cmath>
#include <map>
#include <memory>

#include "BankFixture.hpp"
#include "platform/MdiEinbettung.hpp"
#include "editor/JobackDienste.hpp"
#include "editor/OffenerEditor.hpp"
#include "editor/frmExergietafel.hpp"
#include "editor/frmJOBACK.hpp"
#include "platform/ScriptedUi.hpp"
#include "shell/Declare.hpp"
#include "shell/Dienste.hpp"
#include "shell/Sitzung.hpp"
#include "shell/mdiVestral.hpp"
#include "platform/Testbild.hpp"

using namespace vestral;
using editor::frmJOBACK;

namespace {

// The open editor as the estimation window sees it: the real box model, a window that records
// which boxes it was told to show again.
class EditorAttrappe : public editor::OffenerEditor {
public:
    EditorAttrappe(projekt::Projekt& p, stand::Editorstand& e) : modell(p, e) { modell.Laden(); }
    editor::StoffdatenEditor& Modell() override { return modell; }
    void BoxGeaendert(int k) override { gezeigt.push_back(k); }
    editor::StoffdatenEditor modell;
    std::vector<int> gezeigt;
};

}  // namespace

class tst_frmJOBACK : public QObject {
    Q_OBJECT

    std::unique_ptr<platform::ScriptedUi> ui;
    std::unique_ptr<platform::UiTausch> tausch;
    shell::Sitzung sitzung;
    editor::OffenerEditorPlatz editorPlatz;
    editor::JobackRechner ergebnisse;  // outlives the windows, as the service's does
    std::unique_ptr<frmJOBACK> f;

    frmJOBACK& laden(int modus) {
        sitzung.editor.JobackModus = static_cast<std::int16_t>(modus);
        projekt::Projekt& p = sitzung.projekt;
        f = std::make_unique<frmJOBACK>(editor::Projektteile{p.komponenten, p.modelle, p.verfuegbar},
                                        frmJOBACK::Teile{sitzung.editor, editorPlatz, ergebnisse});
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        f->Form_Load();
        f->show();
        return *f;
    }

    // Types the counts into the boxes as the user does (select all, type).
    void tippen(const std::map<int, QString>& n) {
        for (const auto& [i, text] : n) {
            QLineEdit* b = f->txtInkr[static_cast<std::size_t>(i)];
            b->setFocus();
            b->selectAll();
            QTest::keyClicks(b, text);
        }
    }

    void bild(QWidget* w, const QString& name) {
        if (!w->testAttribute(Qt::WA_Resized)) w->resize(w->sizeHint().expandedTo(w->minimumSizeHint()));
        const QString pfad = vestral::platform::Testbild(name + QStringLiteral(".png"));
        QVERIFY(w->grab().save(pfad));
    }

    static bool sichtbar(QWidget* w) { return !w->isHidden(); }

private slots:
    void init() {
        ui = std::make_unique<platform::ScriptedUi>();
        tausch = std::make_unique<platform::UiTausch>(*ui);
        sitzung = shell::Sitzung{};
        sitzung.projekt = databank::test::neuesProjekt(2);
        sitzung.editor.EditStoffIndex = 1;
        editorPlatz.offen = nullptr;
    }
    void cleanup() {
        f.reset();
        editorPlatz.offen = nullptr;
        tausch.reset();
    }

    // Caption, frames and buttons of the three modes; 41 named count boxes in six frames.
    void modi() {
        struct Fall {
            int modus;
            const char* titel;
            bool bildung, cp, krit;
        };
        const Fall faelle[] = {
            {0, "JOBACK-Berechnung von Bildungsgrößen aus Molekül-Inkrementen", true, false, false},
            {1, "JOBACK-Berechnung Idealgas-cp aus Molekül-Inkrementen", false, true, false},
            {2, "LYDERSEN/JOBACK-Berechnung kritischer Daten", false, false, true},
        };
        for (const Fall& c : faelle) {
            frmJOBACK& w = laden(c.modus);
            QCOMPARE(w.windowTitle(), QString::fromUtf8(c.titel));
            QCOMPARE(sichtbar(w.fraBildung), c.bildung);
            QCOMPARE(sichtbar(w.cmdCalcBildung), c.bildung);
            QCOMPARE(sichtbar(w.fracp), c.cp);
            QCOMPARE(sichtbar(w.cmdCalccp), c.cp);
            QCOMPARE(sichtbar(w.fraCritData), c.krit);
            QCOMPARE(sichtbar(w.cmdCalcCrit), c.krit);
            QCOMPARE(sichtbar(w.cmdOmega), c.krit);
            QCOMPARE(w.cmdApply->isEnabled(), !c.krit);
            QCOMPARE(w.cmdApply->text(), QStringLiteral("Übernehmen in Datenbasis"));
            QCOMPARE(w.StatusBar1->currentMessage(),
                     QStringLiteral(" Beispiel Propan-2-ol (Isopropanol): 2x -CH3, 1x >CH-, 1x -OH (Alkohol)"));
            bild(&w, QStringLiteral("frmJOBACK_modus%1").arg(c.modus));
        }
        for (int i = 0; i < editor::kGruppenAnzahl; ++i) {
            auto* b = f->findChild<QLineEdit*>(QStringLiteral("txtInkr_%1").arg(i));
            QVERIFY(b);
            QCOMPARE(b->text(), QStringLiteral(" 0"));
            QCOMPARE(f->findChild<QLabel*>(QStringLiteral("lblInkr_%1").arg(i))->buddy(), b);
        }
        QCOMPARE(f->lblInkr[33]->text(), QStringLiteral("-N= (nonring)"));
        QCOMPARE(f->findChild<QGroupBox*>(QStringLiteral("fraSchwefel"))->title(), QStringLiteral("Schwefel-Inkremente"));
        // With the editor open the button says where the results go.
        projekt::Projekt& p = sitzung.projekt;
        EditorAttrappe ed(p, sitzung.editor);
        editorPlatz.offen = &ed;
        QCOMPARE(laden(0).cmdApply->text(), QStringLiteral("Übertragen in Daten-Editor"));
    }

    // Propan-2-ol typed into the boxes: formation quantities and cp; counts round half to even.
    void bildungUndCp() {
        frmJOBACK& w = laden(0);
        tippen({{0, "2"}, {2, "1"}, {19, "1"}});
        w.cmdCalcBildung->click();
        QCOMPARE(w.txtResultH->text(), QStringLiteral("-262760"));
        QCOMPARE(w.txtResultG->text(), QStringLiteral("-164880"));
        QCOMPARE(w.txtMM->text(), QStringLiteral("60.096"));

        laden(1);
        tippen({{0, "1.5"}, {2, "0.4"}, {5, "2,5"}});  // 2 x -CH3, 0 x >CH-, 2 x =CH- (typed comma)
        QCOMPARE(f->txtInkr[5]->text(), QStringLiteral("2.5"));
        QVERIFY(f->lblInkr[2]->font().bold());  // counts 0, but a number stands there
        QVERIFY(!f->lblInkr[1]->font().bold());
        f->cmdCalccp->click();
        // C0 = 2 (19.5) + 2 (-8) - 37.93
        QCOMPARE(f->txtA[0]->text(), QStringLiteral("-14.93"));
        QCOMPARE(f->txtMM->text(), QStringLiteral("56.108"));  // 2 (15.03494 + 13.01905)

        // Only negative counts: nothing changes.
        f->cmdReset_Click();
        tippen({{0, "-2"}});
        f->cmdCalccp->click();
        QVERIFY(f->txtA[0]->text().isEmpty());
        QVERIFY(ui->meldungen().empty());
    }

    // Critical data: the question's preset accepted, a typed value with a comma, Cancel; "=NH"
    // refused here only; the acentric factor from the boxes.
    void kritischeDaten() {
        frmJOBACK& w = laden(2);
        tippen({{0, "2"}, {2, "1"}, {19, "1"}});
        ui->eingaben.push_back(QStringLiteral("359.8"));
        w.cmdCalcCrit->click();
        const auto frage = ui->von(QStringLiteral("eingabe"));
        QCOMPARE(frage.size(), std::size_t(1));
        QCOMPARE(frage[0].titel, QStringLiteral("Input Normalsiedetemperatur T(LV), NP"));
        QCOMPARE(frage[0].datei.dateiname, QStringLiteral("359.8"));
        QVERIFY(frage[0].text.endsWith(QStringLiteral("\r\n\r\nT(LV),NP /K")));
        QCOMPARE(w.txtTc->text(), QStringLiteral("525.7"));
        QCOMPARE(w.txtpc->text(), QStringLiteral(" 5059"));
        QCOMPARE(w.txtVc->text(), QStringLiteral("0.2165"));
        QCOMPARE(w.txtTb->text(), QStringLiteral("359.8"));
        QCOMPARE(w.txtTf->text(), QStringLiteral("168.9"));
        QCOMPARE(w.txtRhoc->text(), QStringLiteral("277.6"));
        QCOMPARE(w.txtRhoc->toolTip(), QStringLiteral("kritische Dichte berechnet aus v(cr) mit M = 60.096 kg/kmol "));
        bild(&w, QStringLiteral("frmJOBACK_propanol"));

        w.cmdOmega->click();
        QCOMPARE(ui->meldungen().back().titel, QStringLiteral("azentrischer Faktor"));
        QVERIFY(ui->meldungen().back().text.endsWith(QStringLiteral("\r\n\r\n omega = 0.571")));

        // Acetone with the boiling temperature typed with a comma: T(cr) 500.6 K.
        f->cmdReset_Click();
        tippen({{0, "2"}, {23, "1"}});
        ui->eingaben.push_back(QStringLiteral("322,11"));
        w.cmdCalcCrit->click();
        QCOMPARE(w.txtTc->text(), QStringLiteral("500.6"));
        QCOMPARE(w.txtpc->text(), QStringLiteral(" 4802"));
        QCOMPARE(w.txtVc->text(), QStringLiteral("0.2095"));
        // Cancel and an empty answer leave the boxes as they are.
        for (std::optional<QString> a : {std::optional<QString>{}, std::optional<QString>(QString())}) {
            ui->eingaben.push_back(a);
            tippen({{0, "3"}});
            w.cmdCalcCrit->click();
            QCOMPARE(w.txtTc->text(), QStringLiteral("500.6"));
        }

        // "=NH": refused with its message, six boxes " ---".
        tippen({{35, "1"}});
        ui->leeren();
        w.cmdCalcCrit->click();
        QCOMPARE(ui->meldungen().size(), std::size_t(1));
        QCOMPARE(ui->meldungen()[0].text, QStringLiteral("Das Inkrement (=NH) steht für diese berechnung leider nicht zur Verfügung"));
        QCOMPARE(ui->meldungen()[0].symbol, platform::Symbol::Fehler);
        for (QLineEdit* b : {w.txtTc, w.txtpc, w.txtVc, w.txtTb, w.txtTf, w.txtRhoc}) QCOMPARE(b->text(), QStringLiteral(" ---"));
        QVERIFY(ui->von(QStringLiteral("eingabe")).empty());

        // n-hexane typed into the three boxes, with the key filter's comma.
        for (auto [b, t] : {std::pair{w.txtTc, "507,6"}, std::pair{w.txtpc, "3025"}, std::pair{w.txtTb, "341,9"}}) {
            b->setFocus();
            b->selectAll();
            QTest::keyClicks(b, QString::fromLatin1(t));
        }
        QCOMPARE(w.txtTc->text(), QStringLiteral("507.6"));
        w.cmdOmega->click();
        QVERIFY(ui->meldungen().back().text.endsWith(QStringLiteral(" omega = 0.298")));
        // Empty boxes: nothing happens; T(LV) 0: a message instead of a fault.
        const auto vorher = ui->meldungen().size();
        w.txtTc->clear();
        w.cmdOmega->click();
        QCOMPARE(ui->meldungen().size(), vorher);
        w.txtTc->setText(QStringLiteral("507.6"));
        w.txtTb->setText(QStringLiteral("0"));
        w.cmdOmega->click();
        QCOMPARE(ui->meldungen().size(), vorher + 1);
        QCOMPARE(ui->meldungen().back().titel, QStringLiteral("Ausführung nicht möglich"));
    }

    // "-N= (nonring)": dfG and cp show " ---" and are not applied; V(cr), T(SL) and rho(cr) too.
    void stickstoffOhneInkremente() {
        frmJOBACK& w = laden(0);
        tippen({{0, "1"}, {5, "1"}, {33, "1"}});
        w.cmdCalcBildung->click();
        QCOMPARE(w.txtResultG->text(), QStringLiteral(" ---"));
        QVERIFY(w.txtResultH->text() != QStringLiteral(" ---"));
        sitzung.projekt.komponenten.Stoffe.at(2).Komponente.BildungHIG = sitzung.projekt.komponenten.Stoffe.at(2).Komponente.BildungGIG = -100;
        w.cmdApply->click();
        const auto& k = sitzung.projekt.komponenten.Stoffe.at(1).Komponente;
        QCOMPARE(double(k.BildungHIG), double(float(1000 * (68.29 - 76.45 + 37.97 + 23.61))));
        QCOMPARE(k.BildungGIG, 0.0f);
        QVERIFY(sitzung.projekt.verfuegbar.AlleBildungH);  // the availability check ran
        QVERIFY(!sitzung.projekt.verfuegbar.AlleBildungG);
        QVERIFY(ui->meldungen().back().text.contains(QStringLiteral("delta(F)g")));

        laden(1);
        tippen({{0, "1"}, {5, "1"}, {33, "1"}});
        f->cmdCalccp->click();
        for (QLineEdit* b : f->txtA) QCOMPARE(b->text(), QStringLiteral(" ---"));
        f->cmdApply->click();
        QCOMPARE(sitzung.projekt.komponenten.Stoffe.at(1).CpSatzIGPoly.TLo, std::int16_t(0));

        laden(2);
        tippen({{0, "1"}, {5, "1"}, {33, "1"}});
        ui->eingaben.push_back(QStringLiteral("300"));
        f->cmdCalcCrit->click();
        for (QLineEdit* b : {f->txtVc, f->txtTf, f->txtRhoc}) QCOMPARE(b->text(), QStringLiteral(" ---"));
        QVERIFY(f->txtTc->text().toDouble() > 300);
    }

    // Apply with the editor closed: into the project substance, flags and availability; refusals.
    void uebernehmenInDatenbasis() {
        projekt::Projekt& p = sitzung.projekt;
        frmJOBACK& w = laden(1);
        w.cmdApply->click();  // before any calculation
        QCOMPARE(ui->meldungen().size(), std::size_t(1));
        tippen({{0, "2"}, {23, "1"}});
        w.cmdCalccp->click();
        sitzung.editor.EditStoffIndex = 2;
        p.komponenten.Stoffe.at(1).HatCpIGPoly = true;  // substance 1 has its polynomial: all do after the apply
        QVERIFY(!p.verfuegbar.AlleCpV);
        w.cmdApply->click();
        const projekt::CpSatz& c = p.komponenten.Stoffe.at(2).CpSatzIGPoly;
        QCOMPARE(c.C0, float(2 * 19.5 + 6.45 - 37.93));
        QCOMPARE(c.C1, float(2 * -0.00808 + 0.067 + 0.21));
        QCOMPARE(c.C3, float(2 * -9.67E-08 + 2.86E-09 + 2.06E-07));
        QCOMPARE(c.C4, projekt::kLeererWert);
        QCOMPARE(c.TLo, std::int16_t(250));
        QCOMPARE(c.THi, std::int16_t(1000));
        QVERIFY(p.komponenten.Stoffe.at(2).HatCpIGPoly);
        QVERIFY(p.verfuegbar.AlleCpV);  // the availability check ran

        // Reopened: the values are still stored, but not calculated in this window.
        ui->leeren();
        laden(1).cmdApply->click();
        QCOMPARE(ui->meldungen().size(), std::size_t(1));
        // No project substance chosen.
        tippen({{0, "2"}});
        f->cmdCalccp->click();
        for (int i : {0, 3}) {
            sitzung.editor.EditStoffIndex = static_cast<std::int16_t>(i);
            f->cmdApply->click();
            QVERIFY(ui->meldungen().back().text.contains(QStringLiteral("Stoff des Projekts")));
        }
        p = projekt::Projekt{};
        sitzung.editor = stand::Editorstand{};
        sitzung.editor.JobackModus = 1;
        f->cmdApply->click();
        QVERIFY(ui->meldungen().back().text.contains(QStringLiteral("Stoff des Projekts")));
    }

    // Apply into the open editor: boxes 12, 13 and 15 to 21 through the change handling.
    void uebernehmenInEditor() {
        projekt::Projekt& p = sitzung.projekt;
        p.status.OhneDatenbank = false;
        EditorAttrappe ed(p, sitzung.editor);
        editorPlatz.offen = &ed;
        frmJOBACK& w = laden(0);
        tippen({{13, "6"}});
        w.cmdCalcBildung->click();
        w.cmdApply->click();
        QCOMPARE(ed.modell.Anzeige().pp[12], std::string(" 80830"));
        QCOMPARE(ed.modell.Anzeige().pp[13], std::string(" 121680"));
        QCOMPARE(p.komponenten.Stoffe.at(1).Komponente.BildungHIG, 0.0f);  // the editor's apply stores them
        QVERIFY(ed.modell.WerteGeaendert());

        laden(1);
        tippen({{0, "2"}, {2, "1"}, {19, "1"}});
        f->cmdCalccp->click();
        f->cmdApply->click();
        const auto& pp = ed.modell.Anzeige().pp;
        QCOMPARE(pp[15], std::string(" 3.77"));
        QCOMPARE(pp[16], std::string(" .32874"));
        QCOMPARE(pp[19], std::string(" 0"));
        QCOMPARE(pp[20], std::string(" 250"));
        QCOMPARE(pp[21], std::string(" 1000"));
        QCOMPARE(sitzung.editor.EditSaetze[1].CpSatzIGPoly.THi, std::int16_t(1000));  // the Edit set follows the boxes
        QCOMPARE(ed.modell.Anzeige().Label8, std::string("Polynomfunktion Typ 1"));
        QCOMPARE(ed.gezeigt, (std::vector<int>{12, 13, 15, 16, 17, 18, 19, 20, 21}));
        QVERIFY(ui->meldungen().empty());

        // A bank record shown for viewing only (substance 0) takes nothing.
        sitzung.editor.EditStoffIndex = 0;
        EditorAttrappe ansicht(p, sitzung.editor);
        editorPlatz.offen = &ansicht;
        f->cmdApply->click();
        QVERIFY(ansicht.gezeigt.empty());
        QVERIFY(ui->meldungen().back().text.contains(QStringLiteral("Stoff des Projekts")));
    }

    // Enter walks the count boxes and wraps; Esc closes; F1 opens the window's help.
    void tasten() {
        frmJOBACK& w = laden(0);
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.txtInkr[40]->setFocus();
        QTest::keyClick(w.txtInkr[40], Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.txtInkr[0]));
        QTest::keyClick(w.txtInkr[0], Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.txtInkr[1]));
        QTest::keyClicks(w.txtInkr[1], QStringLiteral("ab"));  // refused by the key filter
        QCOMPARE(w.txtInkr[1]->text(), QStringLiteral(" 0"));
        QTest::keyClick(w.txtInkr[1], Qt::Key_F1);
        QCOMPARE(ui->von(QStringLiteral("hilfe")).size(), std::size_t(1));
        QCOMPARE(ui->von(QStringLiteral("hilfe"))[0].thema, 5000);
        QTest::keyClick(w.txtInkr[1], Qt::Key_Escape);
        QVERIFY(w.isHidden());
    }

    // Counts beyond 16 bits: a message, nothing shown.
    void schlechteEingaben() {
        frmJOBACK& w = laden(0);
        w.txtInkr[0]->setText(QStringLiteral("40000"));
        w.cmdCalcBildung->click();
        QCOMPARE(ui->meldungen().size(), std::size_t(1));
        QVERIFY(ui->meldungen()[0].text.contains(QStringLiteral("\"-CH3\"")));
        QVERIFY(w.txtResultH->text().isEmpty());
        // a text that is no number is named, never read as 0
        w.txtInkr[0]->setText(QStringLiteral("abc"));
        w.cmdCalcBildung->click();
        QCOMPARE(ui->meldungen().size(), std::size_t(2));
        QVERIFY2(ui->meldungen()[1].text.contains(QStringLiteral("\"-CH3\" \"abc\" ist keine Zahl.")),
                 qPrintable(ui->meldungen()[1].text));
        QVERIFY(w.txtResultH->text().isEmpty());
    }

    // Through the main window: the estimation menu opens the registered window in its mode at
    // the top right; the element-exergy table at the top, once.
    void imHauptfenster() {
        shell::Dienste d_;
        editor::JobackFensterDienst joback{sitzung, editorPlatz, d_};
        editor::ExergietafelDienst tafel{d_};
        editor::JobackFensterAnmelden(d_, joback);
        d_.fenster.frmExergietafel = &tafel;
        auto haupt = std::make_unique<shell::mdiVestral>(sitzung, d_);
        haupt->resize(1400, 1000);
        haupt->show();
        haupt->aktion(QStringLiteral("mnuJOBACK_cpIdG"))->trigger();
        QVERIFY(joback.geladen());
        QCOMPARE(joback.fenster()->windowTitle(), QStringLiteral("JOBACK-Berechnung Idealgas-cp aus Molekül-Inkrementen"));
        auto* sub = platform::Unterfenster(joback.fenster());
        QVERIFY(sub);
        QCOMPARE(sub->geometry().right() + 1, haupt->mdiBereich()->width() - 200 / 15);
        QCOMPARE(sub->y(), 500 / 15);
        haupt->aktion(QStringLiteral("mnuJOBACK_CritData"))->trigger();
        QCOMPARE(joback.fenster()->windowTitle(), QStringLiteral("LYDERSEN/JOBACK-Berechnung kritischer Daten"));

        QVERIFY(shell::FensterZeigen(d_.fenster.frmExergietafel));
        editor::frmExergietafel* t = tafel.fenster();
        QCOMPARE(t->windowTitle(), QStringLiteral("  VESTRAL"));
        QCOMPARE(platform::Unterfenster(t)->y(), 0);
        QVERIFY(shell::FensterZeigen(d_.fenster.frmExergietafel));
        QCOMPARE(tafel.fenster(), t);  // brought to the front, not opened twice
        bild(t, QStringLiteral("frmExergietafel"));
        QTest::keyClick(t, Qt::Key_Escape);
        QVERIFY(!tafel.geladen());
        joback.entladen();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        d_.fenster.frmJOBACK = nullptr;
        d_.fenster.frmExergietafel = nullptr;
    }
};

VESTRAL_QTEST(tst_frmJOBACK)
#include "frmJOBACK_test.moc"
