// The conditions window of the shipped ammonia example with the real console programs: a start
// volume shown belongs to the models it was computed with, and the pure-phase marks are named
// for assistive technology.

#include "platform/QtTestKlassen.hpp"
#include "platform/TestPfade.hpp"
#include "conditions/frmConditions.hpp"
#include "reaction/frmKModell.hpp"

#include "Fensterweg.hpp"
#include "Hauptfensterumgebung.hpp"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace vestral;
using namespace vestral::app::test;

class BedingungenWegTest : public QObject, Hauptfensterumgebung {
    Q_OBJECT
private slots:
    void init();
    void cleanup() { beenden(); }

    void aStartVolumeGoesWithTheModelItWasComputedWith();
    void pureSolidAndLiquidMarksAreNamed();

private:
    conditions::frmConditions* bedingungenMit(const QString& dampfModell);
};

void BedingungenWegTest::init() {
    hauptfensterStarten();
    QVERIFY(QFile::copy(vestral::platform::Quellpfad("data/demo/Ammoniak.PJ6"),
                        QString::fromStdString((ordner_->pfad() / "Ammoniak.PJ6").string())));
    QVERIFY2(projektLaden(QStringLiteral("Ammoniak.PJ6")), qPrintable(meldungen()));
}

// In the open model window the vapour model chosen, then OK: the conditions window.
conditions::frmConditions* BedingungenWegTest::bedingungenMit(const QString& dampfModell) {
    auto* k = offenesFenster<reaction::frmKModell>(*haupt_);
    if (!k || !waehlen(k->DampfKombi, dampfModell)) return nullptr;
    QTest::mouseClick(k->cmdOKModell, Qt::LeftButton);
    return offenesFenster<conditions::frmConditions>(*haupt_);
}

// 1 kmol N2 and 3 kmol H2 at 700 K and 101.325 kPa: the start volume of Peng-Robinson, then
// the ideal gas chosen by "< Modelle": the volume shown is gone, and "<Berechne" gives
// V = n R T / p = 4 * 8.31451 * 700 / 101.325 m^3 = 229.76 m^3.
void BedingungenWegTest::aStartVolumeGoesWithTheModelItWasComputedWith() {
    auto* c = bedingungenMit(QStringLiteral("Peng-Robinson"));
    QVERIFY(c);
    QCOMPARE(sitzung_.projekt.bedingungen.TSystem, 700.0);
    QCOMPARE(sitzung_.projekt.bedingungen.pSystem, 101.325);
    QTest::mouseClick(c->cmdV_Start, Qt::LeftButton);
    QVERIFY2(ui_->meldungen().empty(), qPrintable(meldungen()));
    const double vIdeal = 4 * 8.31451 * 700 / 101.325;
    const double vPengRobinson = zahl(c->lblV_Start);
    QVERIFY2(vPengRobinson > 0.99 * vIdeal && vPengRobinson < 1.01 * vIdeal, qPrintable(c->lblV_Start->text()));
    QVERIFY2(std::fabs(vPengRobinson - vIdeal) > 1e-4 * vIdeal, qPrintable(c->lblV_Start->text()));

    // the same model again leaves the value standing
    QTest::mouseClick(c->cmdGoToModels, Qt::LeftButton);
    c = bedingungenMit(QStringLiteral("Peng-Robinson"));
    QVERIFY(c);
    QCOMPARE(zahl(c->lblV_Start), vPengRobinson);

    QTest::mouseClick(c->cmdGoToModels, Qt::LeftButton);
    c = bedingungenMit(QStringLiteral("Idealgasgleichung"));
    QVERIFY(c);
    QCOMPARE(c->lblV_Start->text(), QString());
    QTest::mouseClick(c->cmdV_Start, Qt::LeftButton);
    QVERIFY2(std::fabs(zahl(c->lblV_Start) / vIdeal - 1) < 1e-6, qPrintable(c->lblV_Start->text()));
}

// Each check box of the two mark columns says column and substance: "reine S-Phase: Stickstoff".
void BedingungenWegTest::pureSolidAndLiquidMarksAreNamed() {
    auto* c = bedingungenMit(QStringLiteral("Idealgasgleichung"));
    QVERIFY(c);
    const char* namen[] = {"Stickstoff", "Wasserstoff", "Ammoniak"};
    for (std::size_t i = 1; i <= 3; ++i) {
        for (const auto& [box, spalte] : {std::pair{c->chkPureS[i], "reine S-Phase: "}, std::pair{c->chkPureL[i], "reine L-Phase: "}}) {
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(box);
            QVERIFY(a);
            QCOMPARE(a->text(QAccessible::Name), QString::fromLatin1(spalte) + QString::fromLatin1(namen[i - 1]));
        }
    }
}

VESTRAL_QTEST(BedingungenWegTest)
#include "bedingungen_weg_test.moc"
