// The minimum-amounts window and its take-over into the conditions window.

#include "platform/QtTestKlassen.hpp"
#include "platform/Feldmeldungen.hpp"
#include "conditions/Bedingungen.hpp"
#include "conditions/frmCalcN0Min.hpp"
#include "conditions/frmConditions.hpp"

#include "FensterFixture.hpp"
#include "TestProjekt.hpp"
#include "TestUmgebung.hpp"
#include "platform/Anordnung.hpp"
#include "platform/ScriptedUi.hpp"
#include "shell/Dienste.hpp"
#include "platform/Testbild.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <QSignalSpy>

#include <memory>

using namespace vestral;
using namespace vestral::conditions;

class TestFrmCalcN0Min : public QObject, private conditions::test::FensterFixture {
    Q_OBJECT

private:
    // Opens the extent frame, types the extents and presses "minimale ni(0) berechnen".
    frmCalcN0Min& mindestmengen(const QStringList& xi) {
        f->optXi[1]->setChecked(true);
        f->cmdXiInput->click();
        for (int k = 0; k < xi.size(); ++k) f->txtXi[static_cast<std::size_t>(k)]->setText(xi[k]);
        f->cmdCalcMinN0->click();
        return *f->mindestmengenFenster();
    }

    // Three substances, three matrix reactions, the middle one not chosen: A -> B, B -> C.
    void zweiGewaehlteReaktionenProjekt() {
        conditions::test::dreiStoffe(p(), l());
        p().reaktionen.AnzahlReaktionen = 3;
        p().reaktionen.AnzahlReaktionenAktiv = 2;
        projekt::ReaktionsFelderDimensionieren(p().reaktionen, 3);
        projekt::ReaktionsWerteDimensionieren(p().reaktionen, 2);
        p().reaktionen.ReaktionGewaehlt = {false, true, false, true};
        p().reaktionen.StoechMatrix = {};
        p().reaktionen.StoechMatrix[1][1] = -1;  // A -> B
        p().reaktionen.StoechMatrix[2][1] = 1;
        p().reaktionen.StoechMatrix[3][2] = -4;  // not chosen
        p().reaktionen.StoechMatrix[2][3] = -1;  // B -> C
        p().reaktionen.StoechMatrix[3][3] = 1;
        p().reaktionen.ArbeitsMatrix = {};
        p().reaktionen.ArbeitsMatrix[1][1] = -1;
        p().reaktionen.ArbeitsMatrix[2][1] = 1;
        p().reaktionen.ArbeitsMatrix[2][2] = -1;
        p().reaktionen.ArbeitsMatrix[3][2] = 1;
    }

    QRect lage(const QWidget* w, const frmCalcN0Min& m) const { return platform::Lage(w, &m); }

    // Rows of the substances shown under the column captions, the buttons below them.
    void zeilenUndKnoepfe(const frmCalcN0Min& m, int n) {
        QApplication::processEvents();
        for (int i = 1; i <= 12; ++i) QCOMPARE(!m.txtn0Min[static_cast<std::size_t>(i)]->isHidden(), i <= n);
        QVERIFY(lage(m.Label1, m).bottom() < lage(m.txtn0Min[1], m).top());
        QVERIFY(lage(m.Label2, m).left() >= lage(m.txtn0MinReal[1], m).left());
        const auto letzte = static_cast<std::size_t>(n);
        QVERIFY(lage(m.cmdApply, m).top() > lage(m.txtn0Min[letzte], m).bottom());
        QCOMPARE(lage(m.cmdApply, m).top(), lage(m.cmdClose, m).top());
        QVERIFY(lage(m.cmdApply, m).right() < lage(m.cmdClose, m).left());
    }

private slots:
    void init() {
        uiEinsetzen();
        d_.fenster = {};
        conditions::test::basisProjekt(p(), l());
    }
    void cleanup() {
        f.reset();
        tausch.reset();
    }

    void berechnetUndReal() {
        laden();
        auto& m = mindestmengen({"2"});
        QVERIFY(m.isVisible());
        QCOMPARE(m.windowTitle(), QStringLiteral(" minimale Anfangs-Stoffmengen "));
        QCOMPARE(m.txtn0Min[1]->text(), QStringLiteral(" 2"));
        QCOMPARE(m.txtn0MinReal[1]->text(), QStringLiteral(" 2"));
        QCOMPARE(m.txtn0Min[2]->text(), QStringLiteral("-2"));
        QCOMPARE(m.txtn0MinReal[2]->text(), QStringLiteral(" 0"));
        QVERIFY(!m.lblN0[2]->isHidden());
        QVERIFY(m.lblN0[3]->isHidden());
        // One chosen reaction: a row per substance, no note.
        zeilenUndKnoepfe(m, 2);
        QVERIFY(m.Label3->isHidden());
        // An open window is reused.
        auto* erstes = &m;
        QCOMPARE(&mindestmengen({"1"}), erstes);
        QCOMPARE(m.txtn0Min[1]->text(), QStringLiteral(" 1"));
        // Closing the extent frame closes it.
        f->cmdXiInputClose->click();
        QVERIFY(!m.isVisible());
    }

    // An extent typed as a text that is not one number: "minimale ni(0) berechnen" and closing the
    // frame refuse it naming the box, with the focus back in it, and show no minimum amounts of
    // a part of it; blanks at the ends pass.
    void xiOhneGanzeZahl() {
        laden();
        f->optXi[1]->setChecked(true);
        f->cmdXiInput->click();
        QLineEdit* box = f->txtXi[0];
        for (const char* tasten : {"1.000,5", "1,5,7", "2e"}) {
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, QString::fromLatin1(tasten));
            for (QPushButton* knopf : {f->cmdCalcMinN0, f->cmdXiInputClose}) {
                ui->leeren();
                knopf->click();
                QCOMPARE(meldungen(), QStringList{platform::KeineZahlMeldung(QStringLiteral("Xi(1)/ kmol"), box->text())});
                QCOMPARE(f->focusWidget(), static_cast<QWidget*>(box));
                QVERIFY(!f->mindestmengenFenster() || f->mindestmengenFenster()->isHidden());
                QVERIFY(!f->FraXiInput->isHidden());
            }
        }
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral(" 2 "));
        ui->leeren();
        f->cmdCalcMinN0->click();
        QVERIFY(meldungen().isEmpty());
        QCOMPARE(f->mindestmengenFenster()->txtn0Min[1]->text(), QStringLiteral(" 2"));
    }

    void zweiGewaehlteReaktionen() {
        zweiGewaehlteReaktionenProjekt();
        laden();
        auto& m = mindestmengen({"1", "3"});
        QCOMPARE(m.txtn0Min[1]->text(), QStringLiteral(" 1"));
        QCOMPARE(m.txtn0Min[2]->text(), QStringLiteral(" 2"));
        QCOMPARE(m.txtn0Min[3]->text(), QStringLiteral("-3"));
        // The note between the rows and the buttons.
        zeilenUndKnoepfe(m, 3);
        QVERIFY(!m.Label3->isHidden());
        QVERIFY(lage(m.Label3, m).top() > lage(m.txtn0Min[3], m).bottom());
        QVERIFY(lage(m.Label3, m).bottom() < lage(m.cmdApply, m).top());
        m.grab().save(vestral::platform::Testbild(QStringLiteral("frmCalcN0Min.png")));
        QVERIFY(QFile::exists(vestral::platform::Testbild(QStringLiteral("frmCalcN0Min.png"))));
    }

    // At the smallest size the window lets itself take, with the normal and the doubled font.
    void anordnung_data() {
        QTest::addColumn<double>("faktor");
        QTest::newRow("100 %") << 1.0;
        QTest::newRow("200 %") << 2.0;
    }
    void anordnung() {
        QFETCH(double, faktor);
        zweiGewaehlteReaktionenProjekt();
        const QFont schrift = QApplication::font();
        QFont gross = schrift;
        gross.setPointSizeF(schrift.pointSizeF() * faktor);
        QApplication::setFont(gross);
        laden();
        auto& m = mindestmengen({"1", "3"});
        platform::AufKleinsteGroesse(&m);
        const QStringList fehler = platform::AnordnungsFehler(&m);
        m.grab().save(vestral::platform::Testbild(QStringLiteral("frmCalcN0Min_klein_%1.png").arg(qRound(100 * faktor))));
        QApplication::setFont(schrift);
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler.join(QLatin1Char('\n'))));
        zeilenUndKnoepfe(m, 3);
        for (int i = 2; i <= 3; ++i) {
            const auto k = static_cast<std::size_t>(i);
            QCOMPARE(lage(m.txtn0Min[k], m).left(), lage(m.txtn0Min[1], m).left());
            QCOMPARE(lage(m.txtn0MinReal[k], m).left(), lage(m.txtn0MinReal[1], m).left());
            QVERIFY(lage(m.txtn0Min[k], m).top() > lage(m.txtn0Min[k - 1], m).bottom());
            QVERIFY(lage(m.lblN0[k], m).right() < lage(m.txtn0Min[k], m).left());
        }
        QVERIFY(lage(m.Label3, m).bottom() < lage(m.cmdApply, m).top());
        QVERIFY(m.rect().contains(lage(m.cmdClose, m)));
        QCOMPARE(m.size(), m.minimumSize());
    }

    void uebernehmen() {
        p().bedingungen.EingabeEinheit = 1;
        p().komponenten.Stoffe.at(2).Anfangsmenge = 0.0;
        auto& w = laden();
        w.chkPureL[2]->setChecked(true);  // B forms its own liquid phase
        QVERIFY(p().komponenten.Stoffe.at(2).ReinphaseL);
        auto& m = mindestmengen({"2"});
        m.cmdApply->click();
        QVERIFY(meldungen().isEmpty());
        // Mass input is switched to amounts first; the real column becomes the amounts.
        QCOMPARE(p().bedingungen.EingabeEinheit, std::int16_t(0));
        QVERIFY(w.optInput_Unit[0]->isChecked());
        QCOMPARE(p().komponenten.Stoffe.at(1).Anfangsmenge, 2.0);
        // A pure-phase substance without amount starts with 0.000001 kmol.
        QCOMPARE(w.txtCInput[2]->text(), QStringLiteral("0.000001"));
        QCOMPARE(p().komponenten.Stoffe.at(2).Anfangsmenge, 0.000001);
        QVERIFY(m.isVisible());
        // Without the mark the substance gets " 0".
        w.chkPureL[2]->setChecked(false);
        m.cmdApply->click();
        QCOMPARE(w.txtCInput[2]->text(), QStringLiteral(" 0"));
        QCOMPARE(p().komponenten.Stoffe.at(2).Anfangsmenge, 0.0);
    }

    void uebernommeneWerteErlaubenDieFortschritte() {
        // xi = 1/3 for A -> B: the amount taken over must not fall short of the minimum.
        p().komponenten.Stoffe.at(2).Anfangsmenge = 0.0;
        auto& w = laden();
        auto& m = mindestmengen({"0.333333333333333"});
        QCOMPARE(m.txtn0Min[1]->text(), QStringLiteral(" .3333333"));
        QCOMPARE(m.txtn0MinReal[1]->text(), QStringLiteral(" .3333334"));
        m.cmdApply->click();
        QCOMPARE(p().komponenten.Stoffe.at(1).Anfangsmenge, 0.3333334);
        QVERIFY(w.XiVorgabePruefen());
        QVERIFY(meldungen().isEmpty());
        QVERIFY(p().bedingungen.XiEndeVorgabe);
    }

    void rundungsrestIstNull() {
        // B -> A with xi = 0.1 and 0.2, A -> B with xi = 0.3: n(B,0)min = 0.1 + 0.2 - 0.3 = 0
        // (binary sum 5.6E-17), n(A,0)min = -0.1 - 0.2 + 0.3 = 0; B forms its own liquid phase.
        conditions::test::dreiStoffe(p(), l());
        p().reaktionen.AnzahlReaktionen = 3;
        p().reaktionen.AnzahlReaktionenAktiv = 3;
        projekt::ReaktionsFelderDimensionieren(p().reaktionen, 3);
        projekt::ReaktionsWerteDimensionieren(p().reaktionen, 3);
        p().reaktionen.ReaktionGewaehlt = {false, true, true, true};
        p().reaktionen.StoechMatrix = {};
        for (std::size_t j = 1; j <= 3; ++j) {
            const double richtung = j == 3 ? 1.0 : -1.0;
            p().reaktionen.StoechMatrix[2][j] = richtung;
            p().reaktionen.StoechMatrix[1][j] = -richtung;
        }
        p().reaktionen.ArbeitsMatrix = p().reaktionen.StoechMatrix;
        p().komponenten.Stoffe.at(2).Anfangsmenge = 0.0;
        auto& w = laden();
        w.chkPureL[2]->setChecked(true);
        QVERIFY(p().komponenten.Stoffe.at(2).ReinphaseL);
        auto& m = mindestmengen({"0.1", "0.2", "0.3"});
        QCOMPARE(m.txtn0Min[1]->text(), QStringLiteral(" 0"));
        QCOMPARE(m.txtn0Min[2]->text(), QStringLiteral(" 0"));
        QCOMPARE(m.txtn0MinReal[2]->text(), QStringLiteral(" 0"));
        m.cmdApply->click();
        QCOMPARE(p().komponenten.Stoffe.at(2).Anfangsmenge, 0.000001);
        QCOMPARE(p().komponenten.Stoffe.at(1).Anfangsmenge, 0.0);
        QVERIFY(w.XiVorgabePruefen());
        QVERIFY(meldungen().isEmpty());
    }

    void ohneBedingungsfenster() {
        // a window no conditions window opened hands its amounts to nobody
        frmCalcN0Min m(p().komponenten, p().reaktionen);
        m.Form_Load(QRect());
        m.werteZeigen({0.0, 1.0, 2.0});
        QSignalSpy uebergeben(&m, &frmCalcN0Min::mengenUebernehmen);
        const double vorher = p().komponenten.Stoffe.at(1).Anfangsmenge;
        m.cmdApply->click();
        QCOMPARE(uebergeben.size(), 1);
        QCOMPARE(p().komponenten.Stoffe.at(1).Anfangsmenge, vorher);
        QVERIFY(meldungen().isEmpty());
        // Esc closes it.
        m.show();
        QTest::keyClick(&m, Qt::Key_Escape);
        QVERIFY(!m.isVisible());
    }
};

VESTRAL_QTEST(TestFrmCalcN0Min)
#include "frmCalcN0Min_test.moc"
