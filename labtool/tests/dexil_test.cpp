// The laboratory tool's windows under the offscreen platform: start-up, menus and toolbar,
// unit conversion, molar-mass calculator, atom table, options.

#include "platform/QtTestKlassen.hpp"
#include "platform/TestPfade.hpp"
#include "labtool/MDIDexil.hpp"
#include "platform/MdiEinbettung.hpp"

#include "labtool/Sitzungsdatei.hpp"
#include "platform/ScriptedUi.hpp"

#include "WasserEthanolProtokoll.hpp"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAbstractItemView>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolTip>
#include <QtTest>

#include <clocale>
#include <cstdio>
#include <memory>

using namespace vestral;
using labtool::MDIDexil;

namespace {

constexpr int kTemperatur = 5;

// The toggle action that assistive technology gives an option button.
void umschalten(QAbstractButton* b) {
    QAccessibleInterface* ai = QAccessible::queryAccessibleInterface(b);
    QVERIFY(ai && ai->actionInterface());
    ai->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
}

bool warnfarbe(const QLineEdit* box) { return box->palette().color(QPalette::Base) == QColor(255, 128, 128); }

}  // namespace

class DexilTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        ui = std::make_unique<platform::ScriptedUi>();
        tausch = std::make_unique<platform::UiTausch>(*ui);
        // a last session restored only on demand: the start-up defaults stay
        letzteSitzung("1\r\n");
        haupt = std::make_unique<MDIDexil>(
            labtool::DexilUmgebung{ordner.path().toStdString(), QDate(2025, 3, 7), QString()});
        haupt->show();
        QVERIFY(QTest::qWaitForWindowExposed(haupt.get()));
    }
    void cleanup() {
        haupt.reset();
        tausch.reset();
        ui.reset();
    }

    void startUp();
    void menusToolbarAndVersionBox();
    void sizeFollowsTheUser();
    void exitByButtonAndStrip();
    void temperatures();
    void otherQuantitiesAndInput();
    void arrowKeysKeepWithinTheUnits();
    void gasConstantTable();
    void resizeKeepsCloseReopenRestores();
    void molarMassCalculator();
    void formulaIsComputedAsTyped();
    void refusedFormulaComesBackAsTyped();
    void optionsFollowTheAccessibilityToggle();
    void atomTableAndOptions();
    void helpPagesExist();
    void lastSessionAtStartAndByToolbar();
    void everyWayOfClosingSavesTheSession();
    void projectFilesThroughTheDialogs();
    void sessionReadsBackWholeAndNamesLinesNotRead();
    void protocolSheetEditCopyClear();
    void protocolSheetSaveAndPrint();
    void mixtureWindowInputRules();
    void quantityTheFileCannotKeepIsRefusedWhereTyped();
    void textThatIsNotOneNumberIsRefusedWhereTyped();
    void shownSampleVolumeStaysAsHeld();
    void refusedMixtureFormulaComesBackAsTyped();
    void mixtureWindowProtocol();
    void germanLocaleFileAndKeys();

private:
    labtool::Frmunits* einheiten() { return haupt->einheiten(); }
    void groesse(int q) {
        einheiten()->cmbEinheiten->setCurrentIndex(q - 1);
        einheiten()->cmbEinheiten_Click();
    }
    // A user's entry: a click into the box, Ctrl+A, the value and Enter, keys to the focused control.
    void umrechnen(const QString& wert) {
        klicken(einheiten()->txtQuantInput);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), wert);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    static void klicken(QWidget* w) {
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
        QVERIFY2(QApplication::focusWidget() == w || QApplication::focusWidget() == w->focusProxy() ||
                     w->isAncestorOf(QApplication::focusWidget()),
                 qPrintable(w->objectName()));
    }
    QString wert(int i) { return einheiten()->txtWert[i]->text(); }
    // Dexil closed and started again, restoring the session it left at the start.
    void mitDerSitzungNeuStarten() {
        labtool::DexilZustand z = haupt->zustand();
        z.StartModus = 0;
        const std::string gespeichert = labtool::SitzungsText(z, {1, 2, 2026});
        haupt.reset();
        letzteSitzung(QByteArray::fromStdString(gespeichert));
        haupt = neuerStart();
    }
    std::unique_ptr<MDIDexil> neuerStart() {
        auto m = std::make_unique<MDIDexil>(
            labtool::DexilUmgebung{ordner.path().toStdString(), QDate(2026, 3, 7), QString()});
        m->show();
        return m;
    }
    static QStringList zeilenVon(const QString& pfad) {
        QFile f(pfad);
        if (!f.open(QIODevice::ReadOnly)) return {};
        QStringList z = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
        z.removeLast();  // after the last line end
        return z;
    }
    QString sitzungsPfad() const { return ordner.filePath(QStringLiteral("DEXILLASTSESSION.DX2")); }
    void letzteSitzung(const QByteArray& inhalt) {
        QFile f(sitzungsPfad());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(inhalt);
    }
    void bild(QWidget* w, const char* name) {
        QCoreApplication::processEvents();
        QVERIFY(w->grab().save(QStringLiteral("dexil_%1.png").arg(name))); }

    QTemporaryDir ordner;
    std::unique_ptr<platform::ScriptedUi> ui;
    std::unique_ptr<platform::UiTausch> tausch;
    std::unique_ptr<MDIDexil> haupt;
};

void DexilTest::startUp() {
    QCOMPARE(haupt->windowTitle(), QStringLiteral("Dexil - Einheitenumrechnung / Hilfsprogramm für das Chemielabor"));
    const auto& z = haupt->zustand();
    QCOMPARE(z.ProtokollText, std::string("\r\n        Dexil-Protokoll vom  07.03.25\r\n        "));
    QCOMPARE(z.ProtokollDatei, std::string("Prot1.TXT"));
    QCOMPARE(z.LetzteSitzungDatei, ordner.path().toStdString() + "/DEXILLASTSESSION.DX2");
    QCOMPARE(z.AktivesFenster, labtool::FensterKeins);  // shown by the start, not chosen from the menu
    QCOMPARE(z.DezimalKomma, QLocale().toString(0.75).contains(QLatin1Char(',')));
    // the unit conversion window is open as a sub-window, on quantity 1 with unit 1
    QVERIFY(einheiten());
    QCOMPARE(haupt->mdiArea()->subWindowList().size(), 1);
    QCOMPARE(haupt->mdiArea()->subWindowList().front(), platform::Unterfenster(einheiten()));
    QCOMPARE(einheiten()->windowTitle(), QStringLiteral(" Einheitenumrechnung "));
    QCOMPARE(einheiten()->cmbEinheiten->count(), 34);
    QCOMPARE(einheiten()->cmbEinheiten->currentIndex(), 0);
    QCOMPARE(z.EinheitWahl[1], 1);
    QVERIFY(einheiten()->optQuant[1]->isChecked());
    QCOMPARE(einheiten()->txtQuantInput->text(), QStringLiteral("0"));
    QVERIFY(einheiten()->txtWert[2]->isVisible());
    QCOMPARE(wert(2), QStringLiteral(" 0"));
    QVERIFY(!einheiten()->txtWert[1]->isVisible());  // the input row shows the input box instead
    QCOMPARE(QApplication::focusWidget(), einheiten()->txtQuantInput);
    QCOMPARE(einheiten()->Label2->text(),
             QStringLiteral("Klick auf die umzurechnede Einheit oder die Pfeiltasten Hoch/Runter verwenden"));
    bild(haupt.get(), "start");
}

void DexilTest::menusToolbarAndVersionBox() {
    const struct {
        const char* name;
        const char* text;
        bool an;
    } eintraege[] = {{"mnuUnit", "Einheitenumrechnung", true},
                     {"mnuMolCalc", " Molmasse-Rechner", true},
                     {"mnuOptions", "Optionen", true},
                     {"mnuKonz_1", "Vorgabe Stoffmengenanteile => Massenanteile", true},
                     {"mnuKonz_5", "Vorgabe Massenanteile und Probevolumen           => Einwaage-Rezeptur", true},
                     {"mnuKonz_6", "Vorgabe Stoffmengenanteile und Probevolumen   => Einwaage-Rezeptur", true},
                     {"mnuHomePage", "go to Homepage / Update", false},
                     {"mnuVersion", "Copyright / Version", true}};
    for (const auto& e : eintraege) {
        auto* a = haupt->findChild<QAction*>(QString::fromLatin1(e.name));
        QVERIFY2(a, e.name);
        QCOMPARE(a->text(), QString::fromUtf8(e.text));
        QCOMPARE(a->isEnabled(), e.an);
    }
    QVERIFY(haupt->mnuKonz[4]->isSeparator());
    QCOMPARE(haupt->mnuKonzentration->title(), QStringLiteral("Mischungen"));
    QCOMPARE(haupt->Toolbar1Knopf[3]->toolTip(), QStringLiteral(" letzte Sitzung  laden  "));
    QCOMPARE(haupt->Toolbar1Knopf[5]->toolTip(), QStringLiteral(" eine gespeicherte Sitzung  laden "));
    QCOMPARE(haupt->Toolbar1Knopf[6]->toolTip(), QStringLiteral(" aktuelle Sitzung speichern unter... "));
    for (int k : {3, 5, 6}) QVERIFY(haupt->Toolbar1Knopf[k]->isEnabled());
    // the picture buttons are named for assistive technology
    const std::pair<int, const char*> namen[] = {
        {3, "letzte Sitzung laden"}, {5, "eine gespeicherte Sitzung laden"}, {6, "aktuelle Sitzung speichern unter..."}};
    for (const auto& [k, name] : namen)
        QCOMPARE(haupt->Toolbar1->widgetForAction(haupt->Toolbar1Knopf[k])->accessibleName(), QString::fromUtf8(name));
    QCOMPARE(haupt->cmdExit->text(), QStringLiteral("Dexil Beenden"));
    QCOMPARE(haupt->Picture1->toolTip(), QStringLiteral(" Programm Dexil beenden "));

    haupt->mnuVersion->trigger();
    QCOMPARE(ui->meldungen().size(), 1u);
    const auto box = ui->meldungen().front();
    QCOMPARE(box.titel, QStringLiteral("Labor-Programm Dexil"));
    QCOMPARE(box.symbol, platform::Symbol::Information);
    QVERIFY(box.text.startsWith(QStringLiteral("\r\n")));
    QVERIFY(box.text.contains(QStringLiteral("\r\nVersion ") + QStringLiteral(DEXIL_VERSION_TEST) + QStringLiteral("\r\n")));
    QVERIFY(!box.text.contains(QStringLiteral("homepage")));  // no address is configured
    QVERIFY(box.text.endsWith(QStringLiteral("\r\n\r\n")));

    // with a configured address the entry opens it and the box names it
    MDIDexil mitSeite({ordner.path().toStdString(), QDate(2025, 3, 7), QStringLiteral("https://example.org/dexil")});
    QVERIFY(mitSeite.mnuHomePage->isEnabled());
    mitSeite.mnuHomePage->trigger();
    QCOMPARE(ui->von(QStringLiteral("web")).size(), 1u);
    QCOMPARE(ui->von(QStringLiteral("web")).front().text, QStringLiteral("https://example.org/dexil"));
    QVERIFY(MDIDexil::VersionText(QStringLiteral("https://example.org/dexil"))
                .endsWith(QStringLiteral("\r\nhomepage / update:\r\nhttps://example.org/dexil\r\n\r\n")));
}

void DexilTest::sizeFollowsTheUser() {
    // the design width where the screen allows; then the user's size, either way
    const int breite = haupt->width();
    QVERIFY(breite >= 8976 / 15);
    haupt->resize(breite + 200, haupt->height() + 100);
    QCoreApplication::processEvents();
    QCOMPARE(haupt->width(), breite + 200);
    const int hoehe = haupt->height();
    haupt->resize(breite - 50, hoehe - 50);
    QCoreApplication::processEvents();
    QCOMPARE(haupt->size(), QSize(breite - 50, hoehe - 50));
}

void DexilTest::exitByButtonAndStrip() {
    haupt->cmdExit->click();
    QVERIFY(!haupt->isVisible());
    haupt->show();
    QVERIFY(haupt->isVisible());
    QTest::mouseClick(haupt->Picture1, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(!haupt->isVisible());
}

void DexilTest::temperatures() {
    groesse(kTemperatur);
    QVERIFY(einheiten()->fraTdiff->isVisible());
    QVERIFY(einheiten()->TextTdiff->toPlainText().startsWith(QStringLiteral("Differenz 1 °C = 1 grad = 1 K\n")));
    // units 1 K, 2 mK, 3 °C, 4 °F, 5 °R, 6 °Reaumur; independent values from the scale definitions
    const struct {
        int einheit;
        const char* eingabe;
        std::array<const char*, 7> werte;  // 1..6, the given one not checked
        bool markiert;
    } faelle[] = {
        {3, "100", {"", " 373.15", " 373150", "", " 212", " 671.67", " 80"}, false},
        {4, "212", {"", " 373.15", " 373150", " 100", "", " 671.67", " 80"}, false},
        {4, "32", {"", " 273.15", " 273150", " 0", "", " 491.67", " 0"}, false},
        {3, "-40", {"", " 233.15", " 233150", "", "-40", " 419.67", "-32"}, false},
        {6, "80", {"", " 373.15", " 373150", " 100", " 212", " 671.67", ""}, false},
        {5, "491.67", {"", " 273.15", " 273150", " 0", " 32", "", " 0"}, false},
        {1, "0", {"", "", " 0", "-273.15", "-459.67", " 0", "-218.52"}, false},
        {3, "-273.15", {"", " 0", " 0", "", "-459.67", "", "-218.52"}, false},
        {3, "-273.16", {"", "", "", "", "", "", ""}, true},
        {4, "-459.67", {"", "", "", "", "", "", ""}, false},
        {6, "-218.53", {"", "", "", "", "", "", ""}, true},
        {2, "-1", {"", "", "", "", "", "", ""}, true},
    };
    for (const auto& f : faelle) {
        einheiten()->optQuant[f.einheit]->click();
        umrechnen(QString::fromLatin1(f.eingabe));
        for (int i = 1; i <= 6; ++i)
            if (*f.werte[i]) QCOMPARE(wert(i), QString::fromUtf8(f.werte[i]));
        QCOMPARE(einheiten()->UnterNullpunkt(), f.markiert);
        QCOMPARE(warnfarbe(einheiten()->txtQuantInput), f.markiert);
    }
    bild(haupt.get(), "temperatur");
    // the next key ends the warning colour
    QTest::keyClick(einheiten()->txtQuantInput, Qt::Key_1);
    QVERIFY(!warnfarbe(einheiten()->txtQuantInput));
}

void DexilTest::otherQuantitiesAndInput() {
    // length: 1 in = 2.54 cm; a typed comma is a point, letters are refused
    groesse(1);
    QCOMPARE(einheiten()->optQuant[11]->text(), QStringLiteral("in (inch, Zoll)"));
    QCOMPARE(einheiten()->optQuant[11]->toolTip(), QStringLiteral(" 1 inch = 10 line (UK) = 1000 thou "));
    einheiten()->optQuant[11]->click();
    QCOMPARE(einheiten()->Label1->text(), QStringLiteral("Vorgabewert"));
    QCOMPARE(einheiten()->Label1->buddy(), einheiten()->txtQuantInput);
    umrechnen(QStringLiteral("1x"));
    QCOMPARE(einheiten()->txtQuantInput->text(), QStringLiteral("1"));
    int cm = 0;
    for (int i = 1; i <= 24; ++i)
        if (einheiten()->optQuant[i]->text().startsWith(QStringLiteral("cm"))) cm = i;
    QVERIFY(cm > 0);
    QCOMPARE(wert(cm), QStringLiteral(" 2.54"));
    QCOMPARE(wert(11), QStringLiteral(" 1"));  // the input row is written too, though hidden
    umrechnen(QStringLiteral("2,5"));
    QCOMPARE(einheiten()->txtQuantInput->text(), QStringLiteral("2.5"));
    QCOMPARE(wert(cm), QStringLiteral(" 6.35"));
    // pasted text is not filtered, and a pasted comma still reads as a point
    einheiten()->txtQuantInput->setText(QStringLiteral("1,5"));
    einheiten()->cmdUmrechnen->click();
    QCOMPARE(wert(cm), QStringLiteral(" 3.81"));
    // zero and negative values of other quantities are shown in the pattern form
    umrechnen(QStringLiteral("-1"));
    QVERIFY(wert(cm).contains(QLatin1Char('E')));
    QVERIFY(!einheiten()->UnterNullpunkt());
    // a unit ticked without a click (keyboard, assistive technology) is the unit used
    einheiten()->optQuant[cm]->setChecked(true);
    QCOMPARE(haupt->zustand().EinheitWahl[1], cm);
    umrechnen(QStringLiteral("2.54"));
    QCOMPARE(wert(11), QStringLiteral(" 1"));
}

void DexilTest::arrowKeysKeepWithinTheUnits() {
    groesse(1);  // 24 units
    einheiten()->optQuant[24]->click();
    QTest::keyClick(einheiten()->txtQuantInput, Qt::Key_Down);
    QCOMPARE(haupt->zustand().EinheitWahl[1], 24);
    QVERIFY(einheiten()->optQuant[24]->isChecked());
    QTest::keyClick(einheiten()->txtQuantInput, Qt::Key_Up);
    QCOMPARE(haupt->zustand().EinheitWahl[1], 23);
    QVERIFY(!einheiten()->txtWert[23]->isVisible());
    QVERIFY(einheiten()->txtWert[24]->isVisible());
    einheiten()->optQuant[1]->click();
    QTest::keyClick(einheiten()->cmbEinheiten, Qt::Key_Up);  // the window sees the key first
    QCOMPARE(haupt->zustand().EinheitWahl[1], 1);
    QCOMPARE(einheiten()->cmbEinheiten->currentIndex(), 0);
    QCOMPARE(QApplication::focusWidget(), einheiten()->txtQuantInput);
    // a stored unit beyond the quantity's units counts as unit 1
    haupt->zustand().EinheitWahl[3] = 99;
    groesse(3);
    QCOMPARE(haupt->zustand().EinheitWahl[3], 1);
}

void DexilTest::gasConstantTable() {
    groesse(34);
    auto* f = einheiten();
    QVERIFY(f->Frame1->isVisible());
    QVERIFY(!f->cmdUmrechnen->isEnabled());
    QVERIFY(!f->txtQuantInput->isVisible());
    QVERIFY(!f->Label1->isVisible());
    QVERIFY(!f->Label2->isVisible());
    QVERIFY(!f->optQuant[1]->isVisible());
    QCOMPARE(QApplication::focusWidget(), f->cmdClose);
    const QStringList zeilen = f->lblR->text().split(QLatin1Char('\n'));
    QCOMPARE(zeilen.size(), 14);
    QCOMPARE(zeilen[0], QStringLiteral("  8.3144626     Pa m^3/(mol K)"));
    QCOMPARE(zeilen[13], QStringLiteral("   1.9882        BTU/(lbmol GrdF)"));
    const auto vorher = haupt->zustand().EinheitWahl;
    QTest::keyClick(f->cmdClose, Qt::Key_Down);
    QCOMPARE(haupt->zustand().EinheitWahl, vorher);
    bild(haupt.get(), "gaskonstanten");
}

void DexilTest::resizeKeepsCloseReopenRestores() {
    groesse(2);
    einheiten()->optQuant[3]->click();
    umrechnen(QStringLiteral("1000"));
    const QString vorher = wert(1);
    QVERIFY(vorher != QStringLiteral(" 0"));
    auto* sub = haupt->mdiArea()->subWindowList().front();
    sub->resize(sub->width() + 40, sub->height() + 40);
    QCoreApplication::processEvents();
    QCOMPARE(einheiten()->txtQuantInput->text(), QStringLiteral("1000"));
    QCOMPARE(wert(1), vorher);

    einheiten()->cmdClose->click();
    QTRY_VERIFY(!einheiten());
    QTRY_COMPARE(haupt->mdiArea()->subWindowList().size(), 0);
    haupt->mnuUnit->trigger();
    QVERIFY(einheiten());
    QCOMPARE(einheiten()->cmbEinheiten->currentIndex(), 1);
    QVERIFY(einheiten()->optQuant[3]->isChecked());
    QCOMPARE(einheiten()->txtQuantInput->text(), QStringLiteral("0"));
    haupt->mnuUnit->trigger();  // at most once
    QCOMPARE(haupt->mdiArea()->subWindowList().size(), 1);
}

void DexilTest::molarMassCalculator() {
    haupt->mnuMolCalc->trigger();
    auto* m = haupt->molmasse();
    QVERIFY(m);
    QCOMPARE(haupt->zustand().AktivesFenster, labtool::FensterMolmasse);
    QCOMPARE(m->windowTitle(), QStringLiteral("Molmasse-Rechner"));
    QCOMPARE(m->txtMolmasse->text(), QStringLiteral("< >"));
    QCOMPARE(m->Label1->buddy(), m->cmbInputFormel);
    QVERIFY(m->Label2->text().startsWith(QStringLiteral("Akzeptiert werden alle Atomsymbole des Periodensystems.\n")));
    QCOMPARE(QApplication::focusWidget(), m->cmbInputFormel);
    bool geleert = true;
    // the box under "Formel-Eingabe" clicked, all selected, the formula typed and Enter
    auto rechne = [&](const QString& formel) {
        klicken(m->cmbInputFormel);
        QWidget* feld = QApplication::focusWidget();
        QTest::keyClick(feld, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(feld, formel);
        geleert = geleert && m->txtMolmasse->text() == QStringLiteral("<>");  // typing clears the result
        QTest::keyClick(feld, Qt::Key_Return);
        return m->txtMolmasse->text();
    };
    // IUPAC 2007 atomic weights: H2O = 2(1.00794) + 15.9994 = 18.01528
    QCOMPARE(rechne(QStringLiteral("H2O")), QStringLiteral(" 18.01528"));
    QCOMPARE(m->cmbInputFormel->count(), 1);
    QCOMPARE(m->cmbInputFormel->itemText(0), QStringLiteral("H2O"));
    QCOMPARE(m->txtMolmasse->palette().color(QPalette::Base), QColor(255, 255, 192));
    // C2H5OH = 2(12.0107) + 6(1.00794) + 15.9994 = 46.06844; the list gets the cleaned formula
    QCOMPARE(rechne(QStringLiteral("CH3-CH2-OH")), QStringLiteral(" 46.06844"));
    QCOMPARE(m->cmbInputFormel->itemText(1), QStringLiteral("CH3CH2OH"));
    QCOMPARE(m->cmbInputFormel->currentText(), QStringLiteral("CH3-CH2-OH"));
    QCOMPARE(haupt->zustand().MolmassenFormel, std::string("CH3CH2OH"));
    QCOMPARE(rechne(QStringLiteral("CuSO4.5H2O")), QStringLiteral("Unzulässige Eingabe"));
    QCOMPARE(m->txtMolmasse->palette().color(QPalette::Base), QColor(Qt::red));
    QCOMPARE(m->txtMolmasse->palette().color(QPalette::Text), QColor(Qt::white));
    QCOMPARE(m->cmbInputFormel->count(), 2);
    QCOMPARE(QApplication::focusWidget(), m->cmbInputFormel);
    for (const char* f : {"O2", "N2", "CO2", "CH4", "NH3", "HCl", "C6H12O6"}) rechne(QString::fromLatin1(f));
    QCOMPARE(m->cmbInputFormel->count(), 8);
    QCOMPARE(m->cmbInputFormel->itemText(0), QStringLiteral("CH3CH2OH"));  // the oldest went
    QCOMPARE(m->cmbInputFormel->itemText(7), QStringLiteral("C6H12O6"));
    QCOMPARE(m->txtMolmasse->text(), QStringLiteral(" 180.1559"));
    QVERIFY(geleert);
    bild(haupt.get(), "molmasse");
    // Esc closes; reopened, the list is empty and the last cleaned formula stands in the field
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!haupt->molmasse());
    haupt->mnuMolCalc->trigger();
    QCOMPARE(haupt->molmasse()->cmbInputFormel->count(), 0);
    QCOMPARE(haupt->molmasse()->cmbInputFormel->currentText(), QStringLiteral("C6H12O6"));
}

// A refused formula is kept as typed: the last session written then and read at the next start
// shows it as typed, and Return refuses it again.
void DexilTest::refusedFormulaComesBackAsTyped() {
    haupt->resize(1024, 768);
    haupt->mnuMolCalc->trigger();
    auto* m = haupt->molmasse();
    QVERIFY(m);
    klicken(m->cmbInputFormel);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("CuSO4.5H2O"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(m->txtMolmasse->text(), QStringLiteral("Unzulässige Eingabe"));
    QCOMPARE(haupt->zustand().MolmassenFormel, std::string("CuSO4.5H2O"));
    mitDerSitzungNeuStarten();
    QVERIFY(haupt->molmasse());
    m = haupt->molmasse();
    QCOMPARE(m->cmbInputFormel->currentText(), QStringLiteral("CuSO4.5H2O"));
    QTest::keyClick(m->cmbInputFormel, Qt::Key_Return);  // the window's focus proxy
    QCOMPARE(m->txtMolmasse->text(), QStringLiteral("Unzulässige Eingabe"));
}

// A formula typed after a longer one computed before is computed as typed, never completed from
// the list; the earlier formula stays in the list to choose from.
void DexilTest::formulaIsComputedAsTyped() {
    haupt->resize(1024, 768);
    haupt->mnuMolCalc->trigger();
    auto* m = haupt->molmasse();
    QVERIFY(m);
    const auto rechne = [&](const QString& formel) {
        klicken(m->cmbInputFormel);
        QWidget* feld = QApplication::focusWidget();
        QTest::keyClick(feld, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(feld, formel);
        QTest::keyClick(feld, Qt::Key_Return);
        return m->txtMolmasse->text();
    };
    // IUPAC 2007: C 12.0107, H 1.00794, O 15.9994
    // C2H6O = 24.0214 + 6.04764 + 15.9994 = 46.06844; C2H6 = 24.0214 + 6.04764 = 30.06904
    QCOMPARE(rechne(QStringLiteral("C2H6O")), QStringLiteral(" 46.06844"));
    QCOMPARE(rechne(QStringLiteral("C2H6")), QStringLiteral(" 30.06904"));
    QCOMPARE(m->cmbInputFormel->currentText(), QStringLiteral("C2H6"));
    QCOMPARE(haupt->zustand().MolmassenFormel, std::string("C2H6"));
    // the list still offers the earlier formula: chosen there with the mouse, Return computes it
    QCOMPARE(m->cmbInputFormel->count(), 2);
    m->cmbInputFormel->showPopup();
    QAbstractItemView* liste = m->cmbInputFormel->view();
    QTRY_VERIFY(liste->isVisible());
    const QModelIndex eintrag = liste->model()->index(m->cmbInputFormel->findText(QStringLiteral("C2H6O")), 0);
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualRect(eintrag).center());
    QTRY_VERIFY(!liste->isVisible());
    QCOMPARE(m->cmbInputFormel->currentText(), QStringLiteral("C2H6O"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(m->txtMolmasse->text(), QStringLiteral(" 46.06844"));
}

// Option buttons set by assistive technology's toggle take effect as a click's do.
void DexilTest::optionsFollowTheAccessibilityToggle() {
    haupt->resize(1024, 768);
    haupt->zustand().StartModus = 0;
    haupt->mnuOptions->trigger();
    auto* o = haupt->optionen();
    QVERIFY(o);
    umschalten(o->optStart[1]);
    QCOMPARE(haupt->zustand().StartModus, 1);
    QVERIFY(o->optStart[1]->font().bold() && !o->optStart[0]->font().bold());

    haupt->mnuKonz[1]->trigger();
    auto* g = haupt->gemische();
    QVERIFY(g);
    QVERIFY(haupt->zustand().ProzentModus);
    umschalten(g->optProzent[1]);  // fractions 0...1
    QVERIFY(!haupt->zustand().ProzentModus);
    QCOMPARE(g->lblText4->text(), QStringLiteral("Vorgabe Stoffmengenanteile"));
    umschalten(g->optProzent[0]);
    QVERIFY(haupt->zustand().ProzentModus);
    QCOMPARE(g->lblText4->text(), QStringLiteral("Vorgabe Stoffmengenanteile (Prozent)"));
}

void DexilTest::atomTableAndOptions() {
    haupt->mnuMolCalc->trigger();
    haupt->molmasse()->cmdAtomtabelle->click();
    auto* a = haupt->atomtabelle();
    QVERIFY(a);
    QCOMPARE(a->windowTitle(), QStringLiteral("Molmassen der Atome in kg/kmol (IUPAC 2007)"));
    QVERIFY(a->Text1->isReadOnly());
    const QStringList zeilen = a->Text1->toPlainText().split(QLatin1Char('\n'));
    QCOMPARE(zeilen.size(), 32);
    QVERIFY(zeilen[0].isEmpty());
    QCOMPARE(zeilen[1].simplified(), QStringLiteral("D Deuterium 2.01410178 T Tritium 3.01604928"));
    QVERIFY(zeilen[2].simplified().startsWith(QStringLiteral("(1) H Wasserstoff 1.00794 (2) He Helium")));
    bild(a, "atomtabelle");
    haupt->molmasse()->cmdAtomtabelle->click();
    QCOMPARE(haupt->atomtabelle(), a);  // at most once
    a->cmdClose->click();
    QTRY_VERIFY(!haupt->atomtabelle());

    haupt->zustand().StartModus = 0;  // as after a start without a last-session file
    haupt->mnuOptions->trigger();
    auto* o = haupt->optionen();
    QVERIFY(o);
    QCOMPARE(o->windowTitle(), QStringLiteral("Optionen"));
    QCOMPARE(o->fraStart->title(), QStringLiteral("den letzten Arbeitszustand wieder herstellen ... "));
    QCOMPARE(o->optStart[1]->text(), QStringLiteral("... manuell über den grünen Button \"letzte Situng laden\""));
    QCOMPARE(o->cmdApply->text(), QStringLiteral("Übernehmen,  Schließen"));
    QVERIFY(o->optStart[0]->isChecked());
    QVERIFY(o->optStart[0]->font().bold());
    QVERIFY(!o->optStart[1]->font().bold());
    bild(o, "optionen");
    o->optStart[1]->click();
    QCOMPARE(haupt->zustand().StartModus, 1);  // at once
    QVERIFY(o->optStart[1]->font().bold());
    QVERIFY(!o->optStart[0]->font().bold());
    o->cmdApply->click();
    QTRY_VERIFY(!haupt->optionen());
    haupt->mnuOptions->trigger();
    QVERIFY(haupt->optionen()->optStart[1]->isChecked());
    QCOMPARE(haupt->zustand().StartModus, 1);
}

void DexilTest::helpPagesExist() {
    haupt->mnuMolCalc->trigger();
    haupt->molmasse()->cmdAtomtabelle->click();
    haupt->mnuOptions->trigger();
    haupt->ProtokollZeigen();
    const std::pair<QWidget*, int> fenster[] = {{haupt.get(), 91000}, {haupt->optionen(), 91020},
                                               {haupt->druckblatt(), 91060},
                                               {einheiten(), 91030}, {haupt->molmasse(), 91050},
                                               {haupt->atomtabelle(), 91051}};
    for (const auto& [w, thema] : fenster) {
        ui->leeren();
        w->activateWindow();
        w->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        QVERIFY2(ui->von(QStringLiteral("hilfe")).size() == 1u, qPrintable(QString::number(thema)));
        QCOMPARE(ui->von(QStringLiteral("hilfe")).front().thema, thema);
        QVERIFY2(QFile::exists(vestral::platform::Quellpfad("data/help/%1.html").arg(thema)),
                 qPrintable(QString::number(thema)));
    }
}

void DexilTest::lastSessionAtStartAndByToolbar() {
    haupt.reset();
    labtool::DexilZustand s;
    s.StartModus = 0;
    s.AktivesFenster = labtool::FensterEinheiten;
    s.GroesseAktuell = kTemperatur;
    s.EinheitWahl[kTemperatur] = 3;
    s.MolmassenFormel = "C2H5OH";
    letzteSitzung(QByteArray::fromStdString(labtool::SitzungsText(s, {1, 2, 2026})));
    haupt = neuerStart();
    QVERIFY(einheiten());
    QCOMPARE(einheiten()->cmbEinheiten->currentIndex(), kTemperatur - 1);
    QVERIFY(einheiten()->optQuant[3]->isChecked());
    QCOMPARE(haupt->zustand().MolmassenFormel, std::string("C2H5OH"));

    // the molar-mass window comes back in place of the unit conversion
    s.AktivesFenster = labtool::FensterMolmasse;
    letzteSitzung(QByteArray::fromStdString(labtool::SitzungsText(s, {1, 2, 2026})));
    haupt = neuerStart();
    QVERIFY(haupt->molmasse());
    QVERIFY(!einheiten());
    QCOMPARE(haupt->molmasse()->cmbInputFormel->currentText(), QStringLiteral("C2H5OH"));
    QTRY_COMPARE(haupt->mdiArea()->subWindowList().size(), 1);

    // no tool window, as after the first start without a last-session file
    s.AktivesFenster = labtool::FensterKeins;
    letzteSitzung(QByteArray::fromStdString(labtool::SitzungsText(s, {1, 2, 2026})));
    haupt = neuerStart();
    QVERIFY(!einheiten());
    QTRY_VERIFY(haupt->mdiArea()->subWindowList().isEmpty());
    QFile::remove(sitzungsPfad());
    haupt = neuerStart();
    QVERIFY(!einheiten());
    QCOMPARE(haupt->zustand().AktivesFenster, labtool::FensterKeins);

    // restored only on demand: quantity 1 until toolbar button 3
    s.StartModus = 1;
    s.AktivesFenster = labtool::FensterEinheiten;
    letzteSitzung(QByteArray::fromStdString(labtool::SitzungsText(s, {1, 2, 2026})));
    haupt = neuerStart();
    QVERIFY(einheiten());
    QCOMPARE(einheiten()->cmbEinheiten->currentIndex(), 0);
    QCOMPARE(haupt->zustand().MolmassenFormel, std::string());
    haupt->Toolbar1Knopf[3]->trigger();
    QVERIFY(einheiten());
    QCOMPARE(einheiten()->cmbEinheiten->currentIndex(), kTemperatur - 1);
    QVERIFY(einheiten()->optQuant[3]->isChecked());
    QCOMPARE(haupt->zustand().StartModus, 1);
    QTRY_COMPARE(haupt->mdiArea()->subWindowList().size(), 1);
}

void DexilTest::everyWayOfClosingSavesTheSession() {
    // close box, exit button, strip: each writes the last session
    const std::function<void()> wege[] = {[this] { haupt->close(); }, [this] { haupt->cmdExit->click(); },
                                          [this] { QTest::mouseClick(haupt->Picture1, Qt::LeftButton, {}, QPoint(5, 5)); }};
    for (const auto& schliessen : wege) {
        QFile::remove(sitzungsPfad());
        haupt->zustand().ProbeVolumen = 250;
        groesse(kTemperatur);
        schliessen();
        const QStringList z = zeilenVon(sitzungsPfad());
        QCOMPARE(z.size(), 57);
        QCOMPARE(z[0], QStringLiteral("1"));
        QCOMPARE(z[1], QStringLiteral("07.03.25"));
        QCOMPARE(z[2], QStringLiteral("1"));  // the unit conversion was open
        QCOMPARE(z[4], QStringLiteral("250"));
        QCOMPARE(z[7 + 14], QString::number(kTemperatur));
        QCOMPARE(z[56], QStringLiteral(" "));
        haupt->show();
    }
    QVERIFY(ui->meldungen().empty());

    // a last-session file of other letter case is the one rewritten
    QFile::remove(sitzungsPfad());
    const QString klein = ordner.filePath(QStringLiteral("dexillastsession.dx2"));
    { QFile f(klein); QVERIFY(f.open(QIODevice::WriteOnly)); f.write("1\r\n"); }
    haupt->close();
    QVERIFY(!QFile::exists(sitzungsPfad()));
    QCOMPARE(zeilenVon(klein).size(), 57);
    QFile::remove(klein);

    // an unwritable place gives the message and the program still closes
    haupt->show();
    haupt->zustand().LetzteSitzungDatei = ordner.filePath(QStringLiteral("fehlt/DEXILLASTSESSION.DX2")).toStdString();
    haupt->close();
    QVERIFY(!haupt->isVisible());
    QCOMPARE(ui->meldungen().size(), 1u);
    QCOMPARE(ui->meldungen().front().titel, QStringLiteral("Fehler beim Abspeichern der Sitzungs-Datei"));
    QCOMPARE(ui->meldungen().front().symbol, platform::Symbol::Fehler);
    QVERIFY(!ui->meldungen().front().text.isEmpty());
}

void DexilTest::projectFilesThroughTheDialogs() {
    // toolbar 6: save under a name typed without extension
    haupt->mnuMolCalc->trigger();
    haupt->zustand().MolmassenFormel = "NaCl";
    ui->dateien.push_back(ordner.filePath(QStringLiteral("versuch")));
    haupt->Toolbar1Knopf[6]->trigger();
    const auto speichern = ui->von(QStringLiteral("speichern"));
    QCOMPARE(speichern.size(), 1u);
    QCOMPARE(speichern.front().titel, QStringLiteral("Projekt speichern unter ..."));
    QCOMPARE(speichern.front().datei.ordner, ordner.path());
    QCOMPARE(speichern.front().datei.filter, QStringLiteral("Dexil-Projektfile (*.DX2)"));
    const QString datei = ordner.filePath(QStringLiteral("versuch.DX2"));
    QStringList z = zeilenVon(datei);
    QCOMPARE(z.size(), 57);
    QCOMPARE(z[2], QStringLiteral("3"));  // the molar-mass window is the last choice
    QCOMPARE(z[56], QStringLiteral("NaCl"));
    QCOMPARE(haupt->zustand().ProjektDatei, datei.toStdString());

    // cancel: nothing happens
    ui->dateien.push_back(std::nullopt);
    haupt->Toolbar1Knopf[6]->trigger();
    ui->dateien.push_back(std::nullopt);
    haupt->Toolbar1Knopf[5]->trigger();
    QCOMPARE(haupt->zustand().ProjektDatei, datei.toStdString());
    QVERIFY(ui->meldungen().empty());

    // toolbar 5: load it back after a change
    haupt->zustand().MolmassenFormel = "H2O";
    ui->dateien.push_back(datei);
    haupt->Toolbar1Knopf[5]->trigger();
    const auto oeffnen = ui->von(QStringLiteral("oeffnen"));
    QCOMPARE(oeffnen.back().titel, QStringLiteral("Projekt laden"));
    QCOMPARE(oeffnen.back().datei.dateiname, datei);
    QCOMPARE(haupt->zustand().MolmassenFormel, std::string("NaCl"));
    QVERIFY(haupt->molmasse());
}

// A session saved by toolbar button 6 opens by button 5 whole: no message, and the state written
// again gives the file's very bytes. Damaged copies of it (cut after line 30, lines ended by CR
// alone, unit 99 for length, which has 24 units, in line 23) each give the load message naming
// the line not read.
void DexilTest::sessionReadsBackWholeAndNamesLinesNotRead() {
    haupt->resize(1024, 768);
    auto knopf = [this](int k) {
        QWidget* w = haupt->Toolbar1->widgetForAction(haupt->Toolbar1Knopf[k]);
        QVERIFY(w && w->isVisible());
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    };
    groesse(1);
    QRadioButton* cm = einheiten()->optQuant[3];  // its circle, where a click ticks it
    QCOMPARE(cm->text(), QStringLiteral("cm"));
    QTest::mouseClick(cm, Qt::LeftButton, {}, QPoint(cm->height() / 2, cm->height() / 2));
    QVERIFY(cm->isChecked());
    haupt->mnuMolCalc->trigger();
    QVERIFY(haupt->molmasse());
    klicken(haupt->molmasse()->cmbInputFormel);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("NaCl"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    const QString datei = ordner.filePath(QStringLiteral("runde.DX2"));
    ui->dateien.push_back(datei);
    knopf(6);
    QFile f(datei);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray gespeichert = f.readAll();
    f.close();
    QCOMPARE(gespeichert.count("\r\n"), 57);

    // changed, then opened again
    groesse(kTemperatur);
    haupt->zustand().MolmassenFormel = "H2O";
    ui->dateien.push_back(datei);
    knopf(5);
    QCOMPARE(ui->meldungen().size(), 0u);
    QCOMPARE(haupt->zustand().GroesseAktuell, 1);
    QCOMPARE(haupt->zustand().EinheitWahl[1], 3);
    QCOMPARE(haupt->zustand().MolmassenFormel, std::string("NaCl"));
    QCOMPARE(QByteArray::fromStdString(labtool::SitzungsText(haupt->zustand(), {7, 3, 2025})), gespeichert);

    QList<QByteArray> zeilen = gespeichert.split('\n');
    zeilen.removeLast();  // after the last line end
    for (QByteArray& z : zeilen) z.chop(1);  // the CR
    QCOMPARE(zeilen.size(), 57);
    const QList<QByteArray> bisZeile30 = zeilen.mid(0, 30);
    QList<QByteArray> einheit99 = zeilen;
    einheit99[22] = "99";
    const struct {
        QByteArray inhalt;
        QString zeile;
    } faelle[] = {
        {bisZeile30.join("\r\n") + "\r\n", QStringLiteral("Zeile 31: Dateiende nach Zeile 30 erreicht: Einheit und die Angaben danach fehlen")},
        {zeilen.join("\r") + "\r", QStringLiteral("Zeile 1: Zeilenende CR ohne LF: Startoption und die Angaben danach wurden nicht gelesen")},
        {einheit99.join("\r\n") + "\r\n", QStringLiteral("Zeile 23: Einheit 99 liegt außerhalb von 0 bis 24")},
    };
    for (const auto& fall : faelle) {
        QFile kaputt(datei);
        QVERIFY(kaputt.open(QIODevice::WriteOnly | QIODevice::Truncate));
        kaputt.write(fall.inhalt);
        kaputt.close();
        ui->leeren();
        ui->dateien.push_back(datei);
        knopf(5);
        QCOMPARE(ui->meldungen().size(), 1u);
        QCOMPARE(ui->meldungen()[0].titel, QStringLiteral("Fehler beim Laden der Sitzungs-Datei"));
        QVERIFY2(ui->meldungen()[0].text.contains(QStringLiteral("\r\n") + fall.zeile + QStringLiteral("\r\n")),
                 qPrintable(ui->meldungen()[0].text));
    }
}

void DexilTest::protocolSheetEditCopyClear() {
    auto& z = haupt->zustand();
    z.ProtokollText += "Umrechnung von Massen in Stoffmengen- und Massenanteile\r\n"
                       "        Stoff(1) = H2O ;M/ (kg/kmol) =  18.01528\r\n"
                       "        |-------------|\r\n"
                       "        |-1.5E-07     |";
    haupt->ProtokollZeigen();
    auto* d = haupt->druckblatt();
    QVERIFY(d);
    QCOMPARE(d->windowTitle(), QStringLiteral("Ergebnis-Tabelle (editierbar)"));
    QCOMPARE(d->cmdClose->text(), QStringLiteral("Schließen <Esc>"));
    QCOMPARE(d->Text1->toPlainText(), QString::fromStdString(z.ProtokollText).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    bild(d, "druckblatt");

    // typing changes the protocol
    QTest::keyClick(d->Text1, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(d->Text1, "x");
    QVERIFY(z.ProtokollText.ends_with("|-1.5E-07     |x"));

    // spreadsheet copy: the whole text, then a selection; the sheet keeps its text
    const std::string vorher = z.ProtokollText;
    for (bool komma : {false, true}) {
        ui->leeren();
        z.DezimalKomma = komma;
        QTextCursor c = d->Text1->textCursor();
        c.clearSelection();
        d->Text1->setTextCursor(c);
        d->cmdCtrlC->click();
        const QString kopie = QApplication::clipboard()->text();
        QVERIFY(kopie.contains(komma ? QStringLiteral("\t-1,5E-07     \tx") : QStringLiteral("\t-1.5E-07     \tx")));
        QVERIFY(kopie.contains(QStringLiteral("Stoffmengen- und")));
        QVERIFY(kopie.contains(QStringLiteral("\n        \t             \t\n")));
        QVERIFY(kopie.contains(komma ? QStringLiteral("07,03,25") : QStringLiteral("07.03.25")));
        QCOMPARE(ui->meldungen().size(), 1u);
        QCOMPARE(ui->meldungen().front().titel, QStringLiteral("in Zwischenablage kopieren"));
        QCOMPARE(ui->meldungen().front().text,
                 QStringLiteral("Der gesamte Text befindet sich nun formatiert in der Zwischenablage\r\n"
                                "und kann in eine Excel-Tabelle kopiert werden."));
        QCOMPARE(z.ProtokollText, vorher);
    }
    ui->leeren();
    z.DezimalKomma = false;
    QTextCursor c = d->Text1->textCursor();
    c.movePosition(QTextCursor::End);
    c.movePosition(QTextCursor::StartOfLine, QTextCursor::KeepAnchor);
    d->Text1->setTextCursor(c);
    d->cmdCtrlC->click();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("        \t-1.5E-07     \tx"));
    QVERIFY(ui->meldungen().front().text.startsWith(QStringLiteral("Der markierte Text")));

    // clear: empty, heading included
    d->cmdDeleteList->click();
    QCOMPARE(z.ProtokollText, std::string());
    d->cmdClose->click();
    QTRY_VERIFY(!haupt->druckblatt());
}

void DexilTest::protocolSheetSaveAndPrint() {
    auto& z = haupt->zustand();
    z.ProtokollText += "Größe |-2.5|";
    haupt->ProtokollZeigen();
    auto* d = haupt->druckblatt();

    // save: the program folder first, then the folder of the last save
    QTemporaryDir ziel;
    ui->dateien.push_back(ziel.filePath(QStringLiteral("Versuch")));
    d->cmdFile->click();
    auto s = ui->von(QStringLiteral("speichern"));
    QCOMPARE(s.back().titel, QStringLiteral("Protokoll speichern unter ..."));
    QCOMPARE(s.back().datei.ordner, ordner.path());
    QCOMPARE(s.back().datei.dateiname, QStringLiteral("Prot1.TXT"));
    QCOMPARE(s.back().datei.filter, QStringLiteral("Text (*.TXT)"));
    QFile f(ziel.filePath(QStringLiteral("Versuch.TXT")));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("\r\n        Dexil-Protokoll vom  07.03.25\r\n        Gr\xF6\xDF" "e |-2.5|\r\n"));
    f.close();
    ui->dateien.push_back(std::nullopt);  // cancel: silent
    d->cmdFile->click();
    s = ui->von(QStringLiteral("speichern"));
    QCOMPARE(s.back().datei.ordner, ziel.path());
    QCOMPARE(s.back().datei.dateiname, QStringLiteral("Versuch.TXT"));
    QVERIFY(ui->meldungen().empty());
    // a failed save is reported and keeps the name of the last good one
    ui->dateien.push_back(ziel.filePath(QStringLiteral("fehlt/P.TXT")));
    d->cmdFile->click();
    QCOMPARE(ui->meldungen().size(), 1u);
    QCOMPARE(ui->meldungen().front().symbol, platform::Symbol::Fehler);
    QCOMPARE(z.ProtokollDatei, std::string("Versuch.TXT"));

    // print two copies to PDF; the landscape note only for six components of a conversion
    ui->leeren();
    const QString pdf = ziel.filePath(QStringLiteral("druck.pdf"));
    ui->drucke.push_back(platform::ScriptedUi::DruckAntwort{pdf, 2, false});
    z.GemischModus = 4;
    z.AnzahlKomponenten = 6;
    d->cmdPrint->click();
    QVERIFY(ui->meldungen().empty());
    QCOMPARE(ui->von(QStringLiteral("drucker")).front().titel, QStringLiteral("Drucken einer VDB-Liste"));
    QFile p(pdf);
    QVERIFY(p.open(QIODevice::ReadOnly));
    const QByteArray inhalt = p.readAll();
    QVERIFY(inhalt.startsWith("%PDF-"));
    QCOMPARE(inhalt.count("/Type /Page\n") + inhalt.count("/Type /Page\r") + inhalt.count("/Type /Page "), 2);
    z.GemischModus = 1;
    d->cmdPrint->click();  // cancelled
    QCOMPARE(ui->meldungen().size(), 1u);
    QCOMPARE(ui->meldungen().front().titel, QStringLiteral("Hinweis"));
    QCOMPARE(ui->meldungen().front().text, QStringLiteral("Im folgenden Fenster \"Druckereinstellung\" bitte Querformat wählen"));
    QCOMPARE(ui->meldungen().front().symbol, platform::Symbol::Ausruf);
    QCOMPARE(ui->von(QStringLiteral("drucker")).size(), 2u);
}

namespace {

void tippen(QLineEdit* box, const QString& text, bool enter = false) {
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
    if (enter) QTest::keyClick(box, Qt::Key_Return);
}

}  // namespace

// The mixture window keeps a refused formula as typed too: the next session shows it and
// refuses it again.
void DexilTest::refusedMixtureFormulaComesBackAsTyped() {
    haupt->mnuKonz[1]->trigger();
    auto* g = haupt->gemische();
    QVERIFY(g);
    tippen(g->txtFormel[1], QStringLiteral("CuSO4.5H2O"));
    tippen(g->txtFormel[2], QStringLiteral("H2O"));
    g->cmdCalcMM->click();
    QCOMPARE(g->txtMolmasse[1]->text(), QStringLiteral("Unzulässige Eingabe"));
    QCOMPARE(haupt->zustand().GemischFormel[1], std::string("CuSO4.5H2O"));
    QCOMPARE(haupt->zustand().GemischFormel[2], std::string("H2O"));
    mitDerSitzungNeuStarten();
    if (!haupt->gemische()) haupt->mnuKonz[1]->trigger();
    g = haupt->gemische();
    QVERIFY(g);
    QCOMPARE(g->txtFormel[1]->text(), QStringLiteral("CuSO4.5H2O"));
    g->cmdCalcMM->click();
    QCOMPARE(g->txtMolmasse[1]->text(), QStringLiteral("Unzulässige Eingabe"));
}

void DexilTest::mixtureWindowInputRules() {
    haupt->mnuKonz[1]->trigger();
    auto* g = haupt->gemische();
    QVERIFY(g);
    QCOMPARE(g->windowTitle(), QStringLiteral("Umrechnungen, Einwaage-Rezepturen"));
    QCOMPARE(g->ueberschrift->text(), QStringLiteral("Vorgabe Stoffmengenanteile => Massenanteile"));
    QCOMPARE(g->lblText4->text(), QStringLiteral("Vorgabe Stoffmengenanteile (Prozent)"));
    QCOMPARE(g->lblLineNo[5]->text(), QStringLiteral("4.)"));
    QVERIFY(!g->txtVolumen->isVisible());
    QVERIFY(g->txtVorgabe[2]->isReadOnly());
    QVERIFY(haupt->zustand().ProtokollText.ends_with("        Umrechnung von Stoffmengenanteilen in Massenanteile\r\n"));
    QCOMPARE(haupt->zustand().AktivesFenster, 21);

    // missing molar mass: the remainder is shown, then the message
    tippen(g->txtVorgabe[1], QStringLiteral("30"), true);
    QCOMPARE(g->txtVorgabe[2]->text(), QStringLiteral(" 70"));
    QCOMPARE(ui->meldungen().size(), 1u);
    QCOMPARE(ui->meldungen().back().titel, QStringLiteral("Ausführung nicht möglich"));
    QCOMPARE(ui->meldungen().back().text,
             QStringLiteral("Noch nicht alle Molmassen verfügbar\r\n\r\n(aus Formeln berechnen oder direkte Eingabe)"));

    // molar masses from formulas; Enter in box n - 1 computes
    tippen(g->txtFormel[1], QStringLiteral("H2O"));
    tippen(g->txtFormel[2], QStringLiteral("C2H5OH"));
    g->cmdCalcMM->click();
    QCOMPARE(g->txtMolmasse[1]->text(), QStringLiteral(" 18.01528"));
    QCOMPARE(g->txtMolmasse[2]->text(), QStringLiteral(" 46.06844"));
    tippen(g->txtVorgabe[1], QStringLiteral("30"), true);
    QCOMPARE(g->txtVorgabe[2]->text(), QStringLiteral(" 70"));
    QCOMPARE(g->txtResult[1]->text(), QStringLiteral(" 14.35386"));  // 18.01528*30/(18.01528*30+46.06844*70)*100
    QCOMPARE(ui->meldungen().size(), 1u);
    bild(g, "gemische_1");

    // sums above 100 % and above 1
    tippen(g->txtVorgabe[1], QStringLiteral("120"), true);
    QCOMPARE(ui->meldungen().back().text, QStringLiteral("S U M M E   G R Ö S S E R   A L S   1 0 0 % !"));
    g->optProzent[1]->click();
    QCOMPARE(g->txtVorgabe[1]->text(), QStringLiteral(" 0"));
    QCOMPARE(g->txtResult[1]->text(), QStringLiteral(" 0"));
    QCOMPARE(g->lblText4->text(), QStringLiteral("Vorgabe Stoffmengenanteile"));
    tippen(g->txtVorgabe[1], QStringLiteral("1.5"), true);
    QCOMPARE(ui->meldungen().back().text, QStringLiteral("S U M M E   G R Ö S S E R   A L S   1 !"));
    tippen(g->txtVorgabe[1], QStringLiteral("0,3"), true);
    QCOMPARE(g->txtVorgabe[2]->text(), QStringLiteral(" .7"));
    // 0.1435386 from the hand calculation, to the last digit of a single
    QVERIFY(qAbs(g->txtResult[1]->text().toDouble() - 0.14353855) < 2e-7);
    const QString bruchteil = g->txtResult[1]->text();
    // a negative fraction is refused before anything is computed
    const auto vorher = ui->meldungen().size();
    tippen(g->txtVorgabe[1], QStringLiteral("-0.2"), true);
    QCOMPARE(ui->meldungen().size(), vorher + 1);
    QCOMPARE(g->txtResult[1]->text(), bruchteil);
    g->optProzent[0]->click();

    // task 3: Enter in box n - 1 moves on, in box n computes; all masses 0 are refused
    haupt->mnuKonz[3]->trigger();
    g = haupt->gemische();
    QCOMPARE(haupt->zustand().GemischModus, 3);
    QVERIFY(!g->txtVorgabe[2]->isReadOnly());
    tippen(g->txtVorgabe[1], QStringLiteral("10"), true);
    QCOMPARE(QApplication::focusWidget(), g->txtVorgabe[2]);
    ui->leeren();
    tippen(g->txtVorgabe[2], QStringLiteral("30"), true);
    QVERIFY(ui->meldungen().empty());
    QCOMPARE(g->txtResult[1]->text(), QStringLiteral(" 25"));
    QCOMPARE(g->txtResult[2]->text(), QStringLiteral(" 75"));
    QCOMPARE(g->txtResult2[1]->text(), QStringLiteral(" 46.01585"));
    const std::string protokoll = haupt->zustand().ProtokollText;
    tippen(g->txtVorgabe[1], QStringLiteral("0"));
    tippen(g->txtVorgabe[2], QStringLiteral("0"), true);
    QCOMPARE(ui->meldungen().size(), 1u);
    QCOMPARE(g->txtResult[1]->text(), QStringLiteral(" 25"));
    QCOMPARE(haupt->zustand().ProtokollText, protokoll);

    // task 4: a missing density gives the warning and 1000
    haupt->mnuKonz[5]->trigger();
    g = haupt->gemische();
    QVERIFY(g->txtVolumen->isVisible());
    QCOMPARE(g->lblLineNo[5]->text(), QStringLiteral("5.)"));
    QCOMPARE(g->txtVolumen->text(), QStringLiteral(" 100"));
    tippen(g->txtDichte[1], QStringLiteral("998"));
    ui->leeren();
    tippen(g->txtVorgabe[1], QStringLiteral("50"), true);
    QCOMPARE(ui->meldungen().size(), 1u);
    QCOMPARE(ui->meldungen().front().titel, QStringLiteral("Warnung"));
    QCOMPARE(g->txtDichte[2]->text(), QStringLiteral("1000"));
    QCOMPARE(haupt->zustand().GemischDichte[2], 1.0f);
    bild(g, "gemische_4");
    // a negative density is refused where it is typed, naming its box; the window keeps no entry
    ui->leeren();
    tippen(g->txtDichte[1], QStringLiteral("-998"), true);
    QCOMPARE(ui->meldungen().size(), 1u);
    QCOMPARE(ui->meldungen().front().titel, QStringLiteral("Ausführung nicht möglich"));
    QCOMPARE(ui->meldungen().front().text, QStringLiteral("Dichte von Stoff (1): -998 ist nicht möglich (0 für keine "
                                                          "Angabe, sonst über 0 und unter 1E+33 kg/m^3)"));
    QCOMPARE(QApplication::focusWidget(), g->txtDichte[1]);
    QCOMPARE(haupt->zustand().GemischDichte[1], 0.0f);
}

// A value the session file could not keep is refused in its box, naming the box, when the user
// leaves it; what the window keeps is saved at exit and comes back at the next start without a
// word. Limits by hand: 1.175494E-38 g/cm^3 = 1.175494E-35 kg/m^3, 1E+30 g/cm^3 = 1E+33 kg/m^3.
void DexilTest::quantityTheFileCannotKeepIsRefusedWhereTyped() {
    haupt->resize(1024, 768);
    haupt->mnuKonz[5]->trigger();  // task 4: molar masses, densities and the sample volume
    auto* g = haupt->gemische();
    QVERIFY(g);
    tippen(g->txtMolmasse[1], QStringLiteral("18.015"), true);
    tippen(g->txtDichte[1], QStringLiteral("998"), true);
    QVERIFY(ui->meldungen().empty());
    const struct {
        QLineEdit* box;
        const char* getippt;
        const char* meldung;
    } faelle[] = {
        {g->txtMolmasse[2], "1E-39", "Molmasse von Stoff (2): 1E-39 ist nicht möglich (0 für keine Angabe, von 0 "
                                     "verschieden erst ab 1.175494E-38 kg/kmol)"},
        {g->txtMolmasse[2], "5E30", "Molmasse von Stoff (2): 5E30 ist nicht möglich (0 für keine Angabe, sonst über 0 "
                                     "und unter 1E+30 kg/kmol)"},
        {g->txtDichte[2], "1E-36", "Dichte von Stoff (2): 1E-36 ist nicht möglich (0 für keine Angabe, von 0 verschieden "
                                   "erst ab 1.175494E-35 kg/m^3)"},
        {g->txtDichte[2], "2E33", "Dichte von Stoff (2): 2E33 ist nicht möglich (0 für keine Angabe, sonst über 0 und "
                                   "unter 1E+33 kg/m^3)"},
        {g->txtVolumen, "1E-400", "Probe-Volumen: 1E-400 ist nicht möglich (0 für keine Angabe, von 0 verschieden erst "
                                  "ab 4.9E-324 cm^3)"},
    };
    for (const auto& f : faelle) {
        ui->leeren();
        tippen(f.box, QString::fromLatin1(f.getippt));
        QVERIFY(ui->meldungen().empty());
        QTest::mouseClick(g->txtFormel[1], Qt::LeftButton);  // the user moves on
        QCOMPARE(ui->meldungen().size(), 1u);
        QCOMPARE(ui->meldungen().front().titel, QStringLiteral("Ausführung nicht möglich"));
        QCOMPARE(ui->meldungen().front().text, QString::fromUtf8(f.meldung));
        QCOMPARE(QApplication::focusWidget(), f.box);
    }
    QCOMPARE(haupt->zustand().GemischMolmasse[2], 0.0f);
    QCOMPARE(haupt->zustand().GemischDichte[2], 0.0f);
    QCOMPARE(haupt->zustand().ProbeVolumen, 0.0);

    // closed and started again: the session loads without a message, the kept values with it
    haupt->zustand().StartModus = 0;
    haupt->close();
    ui->leeren();
    haupt = neuerStart();
    QCoreApplication::processEvents();
    QVERIFY2(ui->meldungen().empty(), ui->meldungen().empty() ? "" : qPrintable(ui->meldungen().front().text));
    QCOMPARE(haupt->zustand().GemischMolmasse[1], 18.015f);
    QCOMPARE(haupt->zustand().GemischDichte[1], 0.998f);
    QCOMPARE(haupt->zustand().GemischMolmasse[2], 0.0f);
    QVERIFY(haupt->gemische());
    QCOMPARE(haupt->gemische()->txtDichte[1]->text().trimmed(), QStringLiteral("998"));
}

// Keys whose text is not one number (the comma key writes a point): a German 1000.5 with a
// thousands point as sample volume, a second decimal sign in a molar mass and a density, each
// refused in its box when the user leaves it, naming the box; the window keeps 0 for it, never
// the leading part. A given value so typed is refused by "Berechnen" before any result or
// protocol line; the conversion window's input the same way.
void DexilTest::textThatIsNotOneNumberIsRefusedWhereTyped() {
    haupt->resize(1024, 768);
    haupt->mnuKonz[5]->trigger();  // task 4: molar masses, densities and the sample volume
    auto* g = haupt->gemische();
    QVERIFY(g);
    const QString keineZahl = QStringLiteral("ist keine Zahl: eine Zahl eingeben, ohne Tausenderpunkte, mit "
                                             "Dezimalpunkt oder -komma und nach Bedarf Exponent (z. B. 1000.5 oder 1.5E-3)!");
    const struct {
        QLineEdit* box;
        const char* getippt;
        const char* gezeigt;
        const char* name;
    } faelle[] = {
        {g->txtVolumen, "1.000,5", "1.000.5", "Probe-Volumen"},
        {g->txtMolmasse[1], "1,5,7", "1.5.7", "Molmasse von Stoff (1):"},
        {g->txtDichte[2], "998,0,1", "998.0.1", "Dichte von Stoff (2):"},
    };
    for (const auto& f : faelle) {
        ui->leeren();
        tippen(f.box, QString::fromLatin1(f.getippt));
        QCOMPARE(f.box->text(), QString::fromLatin1(f.gezeigt));
        QVERIFY(ui->meldungen().empty());
        QTest::mouseClick(g->txtFormel[2], Qt::LeftButton);  // the user moves on
        QCOMPARE(ui->meldungen().size(), 1u);
        QCOMPARE(ui->meldungen().front().titel, QStringLiteral("Ausführung nicht möglich"));
        QCOMPARE(ui->meldungen().front().text, QString::fromLatin1(f.name).remove(QLatin1Char(':')) + QStringLiteral(" = \"") +
                                                    QString::fromLatin1(f.gezeigt) + QStringLiteral("\" ") + keineZahl);
        QCOMPARE(QApplication::focusWidget(), f.box);
    }
    QCOMPARE(haupt->zustand().ProbeVolumen, 0.0);
    QCOMPARE(haupt->zustand().GemischMolmasse[1], 0.0f);
    QCOMPARE(haupt->zustand().GemischDichte[2], 0.0f);

    // a given mass fraction: "Berechnen" names it and writes nothing
    tippen(g->txtMolmasse[1], QStringLiteral("18.015"));
    tippen(g->txtMolmasse[2], QStringLiteral("46.069"));
    tippen(g->txtVolumen, QStringLiteral("100"));
    tippen(g->txtVorgabe[1], QStringLiteral("30,5,1"));
    const std::string protokoll = haupt->zustand().ProtokollText;
    ui->leeren();
    g->cmdCalc->click();
    QCOMPARE(ui->meldungen().size(), 1u);
    QCOMPARE(ui->meldungen().front().text, g->lblText4->text() + QStringLiteral(", Stoff (1) = \"30.5.1\" ") + keineZahl);
    QCOMPARE(QApplication::focusWidget(), g->txtVorgabe[1]);
    QCOMPARE(haupt->zustand().ProtokollText, protokoll);
    QCOMPARE(g->txtResult[1]->text().trimmed(), QStringLiteral("0"));

    // the conversion window's input: refused, the shown values stay
    groesse(1);
    umrechnen(QStringLiteral("2,5"));
    const QString vorher = wert(1);
    ui->leeren();
    umrechnen(QStringLiteral("1.000,5"));
    QCOMPARE(ui->meldungen().size(), 1u);
    QCOMPARE(ui->meldungen().front().text, QStringLiteral("Vorgabewert = \"1.000.5\" ") + keineZahl);
    QCOMPARE(QApplication::focusWidget(), einheiten()->txtQuantInput);
    QCOMPARE(wert(1), vorher);
}

// The mixture window shows the sample volume to seven digits; the volume held stays: 123.456789
// cm^3 shown as " 123.4568" in the recipe task is written to the last session as 123.456789.
void DexilTest::shownSampleVolumeStaysAsHeld() {
    haupt->zustand().ProbeVolumen = 123.456789;
    haupt->mnuKonz[5]->trigger();
    auto* g = haupt->gemische();
    QVERIFY(g);
    QCOMPARE(g->txtVolumen->text(), QStringLiteral(" 123.4568"));
    QFile::remove(sitzungsPfad());
    haupt->close();
    QCOMPARE(zeilenVon(sitzungsPfad()).value(4), QStringLiteral("123.456789"));
}

void DexilTest::mixtureWindowProtocol() {
    auto& z = haupt->zustand();
    haupt->mnuKonz[1]->trigger();
    auto* g = haupt->gemische();
    tippen(g->txtFormel[1], QStringLiteral("H2O"));
    tippen(g->txtFormel[2], QStringLiteral("C2H5OH"));
    g->cmdCalcMM->click();
    tippen(g->txtVorgabe[1], QStringLiteral("30"), true);
    haupt->mnuKonz[5]->trigger();
    g = haupt->gemische();
    tippen(g->txtDichte[1], QStringLiteral("998"));
    tippen(g->txtDichte[2], QStringLiteral("789"));
    tippen(g->txtVorgabe[1], QStringLiteral("50"), true);
    QVERIFY(ui->meldungen().empty());
    QCOMPARE(g->txtResult[1]->text(), QStringLiteral(" 44.0639"));
    QCOMPARE(g->txtResult2[2]->text(), QStringLiteral(" 55.84779"));

    QCOMPARE(z.ProtokollText, WasserEthanolProtokoll("07.03.25"));
    const std::string nz = "\r\n        ";

    // the open sheet follows every calculation; a session saved now reopens task 4
    g->cmdDruckblatt->click();
    QVERIFY(haupt->druckblatt());
    tippen(g->txtVorgabe[1], QStringLiteral("40"), true);
    QCOMPARE(haupt->druckblatt()->Text1->toPlainText(),
             QString::fromStdString(z.ProtokollText).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    haupt->close();
    QCOMPARE(zeilenVon(sitzungsPfad())[2], QStringLiteral("25"));
    z.ProtokollText.clear();
    haupt->Toolbar1Knopf[3]->trigger();
    QVERIFY(haupt->gemische());
    QCOMPARE(z.GemischModus, 4);
    QCOMPARE(haupt->gemische()->txtFormel[2]->text(), QStringLiteral("C2H5OH"));
    QCOMPARE(z.ProtokollText, nz + "Berechnung von Einwaage-Rezepturen, Vorgabe von Massenanteilen und Probevolumen\r\n");
}

// Under the German locale (the C library's numbers with a decimal comma, as QApplication sets it
// from LANG=de_DE.UTF-8): a project with values no quantity can have is loaded with a message
// naming its file and lines, then the molar-mass and mixture windows are used with the keys, at
// the size Dexil gives itself.
void DexilTest::germanLocaleFileAndKeys() {
    const std::string cVorher = std::setlocale(LC_ALL, nullptr);
    const QLocale qVorher;
    QVERIFY2(std::setlocale(LC_ALL, "de_DE.UTF-8"), "locale de_DE.UTF-8 missing: scripts/setup-deps generates it");
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const auto zurueck = qScopeGuard([&] {
        std::setlocale(LC_ALL, cVorher.c_str());
        QLocale::setDefault(qVorher);
    });
    char komma[16];
    std::snprintf(komma, sizeof komma, "%.1f", 1.5);
    QCOMPARE(QByteArray(komma), QByteArray("1,5"));

    // task 4 with ethanol and water; sample volume (line 5), molar mass (line 9) and density
    // (line 10) of component 1 impossible, molar mass (line 16) and density (line 17) of water
    // written with a decimal comma
    labtool::DexilZustand z = haupt->zustand();
    z.AktivesFenster = 25;
    z.GemischFormel[1] = "C2H5OH";
    z.GemischFormel[2] = "H2O";
    const labtool::DexilZustand vorher = haupt->zustand();
    QStringList zeilen = QString::fromStdString(labtool::SitzungsText(z, {1, 2, 2026})).split(QStringLiteral("\r\n"));
    zeilen[4] = QStringLiteral("-250");
    zeilen[8] = QStringLiteral("-1");
    zeilen[9] = QStringLiteral("3.4E38");
    zeilen[15] = QStringLiteral("18,01528");
    zeilen[16] = QStringLiteral("0,998");
    const QString datei = ordner.filePath(QStringLiteral("Versuch.DX2"));
    {
        QFile f(datei);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(zeilen.join(QStringLiteral("\r\n")).toLatin1());
    }
    ui->dateien.push_back(datei);
    QWidget* laden = haupt->Toolbar1->widgetForAction(haupt->Toolbar1Knopf[5]);
    QVERIFY(laden && laden->isVisible());
    QTest::mouseClick(laden, Qt::LeftButton, {}, laden->rect().center());
    QCOMPARE(ui->meldungen().size(), 1u);
    QCOMPARE(ui->meldungen()[0].titel, QStringLiteral("Fehler beim Laden der Sitzungs-Datei"));
    const QString bereich = QStringLiteral(" ist nicht möglich (0 für keine Angabe, sonst über 0 und unter 1E+30 ");
    QCOMPARE(ui->meldungen()[0].text, QStringLiteral("Die Datei %1 enthält Werte, die nicht übernommen wurden:\r\n\r\n"
                                                     "Zeile 5: Probevolumen -250%2cm^3)\r\n"
                                                     "Zeile 9: Molmasse -1%2kg/kmol)\r\n"
                                                     "Zeile 10: Dichte 3.4E38%2g/cm^3)\r\n"
                                                     "Zeile 16: Molmasse \"18,01528\" ist keine Zahl\r\n"
                                                     "Zeile 17: Dichte \"0,998\" ist keine Zahl\r\n\r\n"
                                                     "Es gelten dafür die bisherigen Werte.")
                                          .arg(datei, bereich));
    QCOMPARE(haupt->zustand().ProbeVolumen, vorher.ProbeVolumen);
    QCOMPARE(haupt->zustand().GemischMolmasse[1], vorher.GemischMolmasse[1]);
    QCOMPARE(haupt->zustand().GemischDichte[1], vorher.GemischDichte[1]);
    QCOMPARE(haupt->zustand().GemischMolmasse[2], vorher.GemischMolmasse[2]);
    QCOMPARE(haupt->zustand().GemischDichte[2], vorher.GemischDichte[2]);
    QCOMPARE(haupt->zustand().GemischFormel[1], std::string("C2H5OH"));

    // the mixture window of task 4 is open: molar masses from the formulas (IUPAC 2007 atomic
    // weights: C2H5OH 46.06844, H2O 18.01528), densities with a decimal comma in kg/m^3
    auto* g = haupt->gemische();
    QVERIFY(g);
    QCOMPARE(haupt->zustand().GemischModus, 4);
    klicken(g->cmdCalcMM);
    QCOMPARE(g->txtMolmasse[1]->text(), QStringLiteral(" 46.06844"));
    QCOMPARE(g->txtMolmasse[2]->text(), QStringLiteral(" 18.01528"));
    auto eingeben = [](QLineEdit* box, const QString& text) {
        klicken(box);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), text);
    };
    eingeben(g->txtDichte[1], QStringLiteral("789,3"));
    eingeben(g->txtDichte[2], QStringLiteral("998,2"));
    eingeben(g->txtVolumen, QStringLiteral("250"));

    // the remainder box takes no key and says what it holds
    klicken(g->txtVorgabe[2]);
    const QString rest = g->txtVorgabe[2]->text();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5,"));
    QCOMPARE(g->txtVorgabe[2]->text(), rest);
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral(" Rest zu 100 %: wird beim Berechnen eingesetzt "));
    QCOMPARE(g->txtVorgabe[2]->toolTip(), QToolTip::text());
    QVERIFY(g->txtVorgabe[1]->toolTip().isEmpty());

    // 40 % ethanol typed, Enter: with additive volumes M = 250 / (0.4/0.7893 + 0.6/0.9982) g
    // = 225.6603 g, so m1 = 90.26410 g, m2 = 135.3962 g, V1 = 114.3597 cm^3
    eingeben(g->txtVorgabe[1], QStringLiteral("40"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(ui->meldungen().size(), 1u);
    QCOMPARE(g->txtVorgabe[2]->text(), QStringLiteral(" 60"));
    QVERIFY(qAbs(g->txtResult[1]->text().toDouble() - 90.26410) < 2e-4);
    QVERIFY(qAbs(g->txtResult[2]->text().toDouble() - 135.3962) < 2e-4);
    QVERIFY(qAbs(g->txtResult2[1]->text().toDouble() - 114.3597) < 2e-4);

    // the molar-mass calculator: sucrose, 12(12.0107) + 22(1.00794) + 11(15.9994) = 342.2965
    haupt->mnuMolCalc->trigger();
    auto* m = haupt->molmasse();
    QVERIFY(m);
    klicken(m->cmbInputFormel);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("C12H22O11"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(m->txtMolmasse->text(), QStringLiteral(" 342.2965"));

    // the same file as the last session, restored at start: the message comes once the main
    // window is shown
    const auto bisher = ui->meldungen().size();
    haupt.reset();
    zeilen[0] = QStringLiteral("0");
    letzteSitzung(zeilen.join(QStringLiteral("\r\n")).toLatin1());
    haupt = neuerStart();
    QCOMPARE(ui->meldungen().size(), bisher);
    QTRY_COMPARE(ui->meldungen().size(), bisher + 1);
    QVERIFY(haupt->isVisible());
    QVERIFY(ui->meldungen().back().text.startsWith(QStringLiteral("Die Datei %1 enthält").arg(sitzungsPfad())));
}

VESTRAL_QTEST(DexilTest)
#include "dexil_test.moc"
