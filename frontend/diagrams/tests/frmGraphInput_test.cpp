// The diagram-choice window offscreen: its lists by process mode and phase state, the reading
// of the solver's table once per run, new diagram and added curve, failures, and the road from
// a run of the built EQSOLV to the drawn curve.

#include "platform/QtTestKlassen.hpp"
#include "diagrams/FensterDienste.hpp"
#include "platform/MdiEinbettung.hpp"
#include "diagrams/Graphauswahl.hpp"
#include "diagrams/frmGraph2D.hpp"
#include "diagrams/frmGraphInput.hpp"

#include "eqsolv/core/diagram.hpp"
#include "harness.hpp"
#include "Ergebnisattrappe.hpp"
#include "platform/ScriptedUi.hpp"
#include "shell/Declare.hpp"
#include "shell/Dienste.hpp"
#include "shell/Routinen.hpp"
#include "shell/mdiVestral.hpp"
#include "platform/Testbild.hpp"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <cmath>
#include <iterator>
#include <memory>
#include <sstream>
#include <stdexcept>

#include <unistd.h>

using namespace vestral;
using diagrams::frmGraphInput;
namespace fs = std::filesystem;

namespace {

// A diagram window whose drawing fails.
class Fehlfenster : public shell::DiagrammFenster {
public:
    void zeigen(bool) override {}
    void entladen() override {}
    bool geladen() const override { return false; }
    // Drawing always fails: every command throws, and fehlerBeimZeichnenNenntDieUrsache expects
    // this exact text in the error message box.
    void befehl(shell::DiagrammBefehl) override { throw std::runtime_error("Reihe 99 fehlt"); }
};

// A course table of n rows as the solver writes it: column c of row i holds c * 10 + i.
std::string tabellenText(int n) {
    // The four empty lines and the four rows numbered -1 to -4 come first, so data rows begin at
    // line index 8, where vomLoeserZurKurve also starts reading the solver's own file.
    std::vector<std::string> z = {"", "", "", ""};
    for (int r = 0; r < 4; ++r) {
        std::vector<double> v = {0.25 * r};
        for (int c = 2; c <= 11; ++c) v.push_back(100.0 * r + c);
        z.push_back(eqsolv::tableRow(-1 - r, v));
    }
    for (int i = 1; i <= n; ++i) {
        // The first value, i/(n+1), stays strictly between 0 and 1 and rises with i; the second is
        // a fixed 4.0. From column 3 on, n = 8 makes column 4 of row 8 equal to 48, the last y
        // that tabelleEinmalJeLauf expects for "Druck p".
        std::vector<double> v = {double(i) / (n + 1), 4.0};
        for (int c = 3; c <= 26; ++c) v.push_back(c * 10 + i);
        z.push_back(eqsolv::tableRow(i, v));
    }
    // Two blank lines and the "Ende File" line close the table after the data rows.
    z.insert(z.end(), {"", "", "Ende File"});
    std::string text;
    // Each line ends in CR LF, and the file is written in binary mode so the endings reach disk
    // unchanged.
    for (const auto& l : z) text += l + "\r\n";
    return text;
}

}  // namespace

// Each test opens the choice window through its service, clicks its buttons and checks the
// session's graphics state, the files in a temporary program directory, the diagram window and the
// messages recorded by the scripted UI.
class tst_frmGraphInput : public QObject {
    Q_OBJECT

    std::unique_ptr<platform::ScriptedUi> ui;
    // Puts the scripted UI in place of the real one until cleanup resets it, so message boxes are
    // recorded instead of shown.
    std::unique_ptr<platform::UiTausch> tausch;
    shell::Sitzung sitzung;
    shell::Dienste d_;
    // Both services hold the session and the service table declared just above, and members are
    // built in declaration order, so this order must stay.
    diagrams::DiagrammFensterDienst diagramm{sitzung, d_};
    diagrams::AuswahlFensterDienst auswahl{sitzung, d_};
    // Stands in for the result window; its texte record each caption the diagram code sets on it.
    diagrams::test::Ergebnisattrappe ergebnis;
    fs::path ordner;
    // The program directory that was in effect before init, which cleanup restores.
    std::string vorher;

    projekt::Projekt& p() { return sitzung.projekt; }
    stand::Grafikstand& grafik() { return sitzung.grafik; }
    frmGraphInput* w() { return auswahl.fenster(); }
    void schreiben(const std::string& name, const std::string& text) {
        std::ofstream(ordner / name, std::ios::binary) << text;
    }
    frmGraphInput* oeffnen() {
        auswahl.zeigen(true);
        return w();
    }
    // Windows closed with deleteLater are only destroyed once deferred deletes are sent, so tests
    // call this before they check what is still loaded.
    void aufraeumen() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

private slots:
    void init() {
        ui = std::make_unique<platform::ScriptedUi>();
        tausch = std::make_unique<platform::UiTausch>(*ui);
        // The process id and a counter that grows with each test give every test function its own
        // directory.
        static int zaehler = 0;
        ordner = fs::temp_directory_path() / ("vestral_diagrammwahl_" + std::to_string(::getpid()) + "_" +
                                              std::to_string(++zaehler));
        fs::remove_all(ordner);
        fs::create_directories(ordner);
        vorher = shell::ProgrammVerzeichnis();
        // Makes the temporary directory the program directory, which is where the tests write
        // ksi_z_dz.gra and the other solver files.
        shell::ProgrammVerzeichnisFestlegen(ordner.string());
        // Each test starts from a fresh session: process mode 1, phase state 1 and 120 points per
        // curve, unless a test changes them.
        sitzung = shell::Sitzung{};
        p().umgebung.Zeilenumbruch = "\r\n ";
        p().optionen.PunkteProKurve = 120;
        p().bedingungen.ProzessModus = 1;
        p().bedingungen.PhasenZustand = 1;
        p().bedingungen.AnfangsEndDefinition = 1;
        diagrams::FensterAnmelden(d_, diagramm, auswahl);
        ergebnis = {};
        ergebnis.offen = true;
        d_.fenster.frmCalcResults = &ergebnis;
        // A fixed screen size keeps the diagram window's size and position the same on any
        // machine.
        diagrams::frmGraph2D::bildschirmVorgeben(QSize(1280, 1024));
    }
    void cleanup() {
        // Windows are unloaded before the program directory is restored and the temporary
        // directory is removed.
        auswahl.entladen();
        diagramm.entladen();
        aufraeumen();
        // Runs again after tests have changed d_, as fehlerBeimZeichnenNenntDieUrsache does when
        // it puts a local Fehlfenster into d_.fenster.frmGraph2D.
        diagrams::FensterAnmelden(d_, diagramm, auswahl);
        d_.fenster.frmCalcResults = nullptr;
        diagrams::frmGraph2D::bildschirmVorgeben(std::nullopt);
        shell::ProgrammVerzeichnisFestlegen(vorher);
        fs::remove_all(ordner);
        tausch.reset();
    }

    // Seven process modes times three phase states times two list kinds give 42 data rows.
    void listen_data() {
        QTest::addColumn<int>("modus");
        QTest::addColumn<int>("phase");
        QTest::addColumn<int>("funktionsart");
        for (int m = 1; m <= 7; ++m)
            for (int ph = 1; ph <= 3; ++ph)
                for (int f : {0, 1}) QTest::addRow("modus %d phase %d liste %d", m, ph, f) << m << ph << f;
    }
    void listen() {
        QFETCH(int, modus);
        QFETCH(int, phase);
        QFETCH(int, funktionsart);
        p().bedingungen.ProzessModus = static_cast<std::int16_t>(modus);
        p().bedingungen.PhasenZustand = static_cast<std::int16_t>(phase);
        grafik().GrafikFunktionsart = static_cast<std::uint8_t>(funktionsart);
        frmGraphInput* f = oeffnen();
        QCOMPARE(f->windowTitle(), QStringLiteral("  Diagramm-Vorgaben"));
        const auto funktionen = diagrams::FunktionsListe(modus, phase);
        const auto reaktionen = diagrams::ReaktionsListe(modus);
        QCOMPARE(f->cmbDiagram->count(), int(funktionen.size()));
        QCOMPARE(f->cmbDiagram1->count(), int(reaktionen.size()));
        for (int i = 0; i < f->cmbDiagram1->count(); ++i)
            QCOMPARE(f->cmbDiagram1->itemText(i).toStdString(), reaktionen[std::size_t(i)].text);
        // Cp appears only in modes 1, 3 and 5 and Cv only in modes 2, 4 and 6, so mode 7 lists
        // neither.
        QCOMPARE(f->cmbDiagram->findText(QStringLiteral("Wärmekapazität Cp")) >= 0, modus == 1 || modus == 3 || modus == 5);
        QCOMPARE(f->cmbDiagram->findText(QStringLiteral("Wärmekapazität Cv")) >= 0, modus == 2 || modus == 4 || modus == 6);
        // Only phase states 1 and 2 end the function list with an "ln(" entry.
        QCOMPARE(f->cmbDiagram->itemText(f->cmbDiagram->count() - 1).startsWith(QStringLiteral("ln(")), phase < 3);
        QCOMPARE(f->lblZ->text().toStdString(), "charakterist. Funktion Z:  " + diagrams::ZNameText(modus));
        QCOMPARE(f->cmbDiagram->isVisibleTo(f), funktionsart == 0);
        QCOMPARE(f->cmbDiagram1->isVisibleTo(f), funktionsart == 1);
        // Opening sets the kind: ZArt(modus) with the function list, 14 with the reaction list.
        QCOMPARE(int(grafik().GrafikArt), funktionsart == 0 ? diagrams::ZArt(modus) : 14);
        QVERIFY(f->optAddCurve[0]->isChecked());
        QVERIFY(!f->fraAddCurve->isVisibleTo(f));
        // switching the list and choosing an entry set the kind at once; cancelling keeps it
        f->optFunktionsart[1 - funktionsart]->click();
        QCOMPARE(int(grafik().GrafikFunktionsart), 1 - funktionsart);
        // Index 2 gives kind 3 in every mode and phase, whichever list the radio button had just
        // made visible.
        f->cmbDiagram->setCurrentIndex(2);
        QCOMPARE(int(grafik().GrafikArt), 3);
        f->cmdEsc->click();
        QVERIFY(!auswahl.geladen());
        QCOMPARE(int(grafik().GrafikArt), 3);
        aufraeumen();
    }

    // Each window reads and writes the session its service was given, not another one.
    void nurDieEigeneSitzung() {
        // A second session with its own service, sharing d_, checks that no state leaks between
        // sessions.
        shell::Sitzung andere;
        andere.projekt.bedingungen.ProzessModus = 3;  // Z of (p, S): H
        diagrams::AuswahlFensterDienst auswahlAndere{andere, d_};
        p().bedingungen.ProzessModus = 2;  // Z of (T, V): A
        schreiben("ksi_z_dz.gra", tabellenText(5));
        frmGraphInput* f = oeffnen();
        QCOMPARE(f->lblZ->text(), QStringLiteral("charakterist. Funktion Z:  Freie Energie A"));
        // Mode 2 opens with kind 9; mode 3 gives 10 below, and mode 1 gives 8 in
        // vomLoeserZurKurve.
        QCOMPARE(int(grafik().GrafikArt), 9);
        f->cmdOK->click();
        QVERIFY(ui->meldungen().empty());
        QCOMPARE(grafik().GrafikXi[0], 5.0);
        QCOMPARE(grafik().Diagramm.Titel, std::string("Freie Energie A vs. Reaktionsfortschritt Xi"));
        QCOMPARE(diagramm.fenster()->KurvenAnzahl(), 1);
        // The other session's graphics state is still empty after this session has drawn.
        QVERIFY(andere.grafik.GrafikXi.empty());
        QVERIFY(andere.grafik.Diagramm.Titel.empty());
        aufraeumen();

        auswahlAndere.zeigen(true);
        QCOMPARE(auswahlAndere.fenster()->lblZ->text(), QStringLiteral("charakterist. Funktion Z:  Enthalpie H"));
        QCOMPARE(int(andere.grafik.GrafikArt), 10);
        // Opening the other window sets only the other session's kind, so this one keeps 9.
        QCOMPARE(int(grafik().GrafikArt), 9);
        auswahlAndere.entladen();
        aufraeumen();
    }

    void tabelleEinmalJeLauf() {
        schreiben("ksi_z_dz.gra", tabellenText(8));
        frmGraphInput* f = oeffnen();
        f->cmbDiagram->setCurrentIndex(f->cmbDiagram->findText(QStringLiteral("Druck p")));
        f->cmdOK->click();
        // Reading the table sets the flag, and the file is checked next: ksi_z_dz.gra is gone and
        // ksi_z_dz.csv is left in its place.
        QVERIFY(grafik().GrafikDateiGelesen);
        QVERIFY(!auswahl.geladen());
        QVERIFY(fs::exists(ordner / "ksi_z_dz.csv") && !fs::exists(ordner / "ksi_z_dz.gra"));
        QVERIFY(diagramm.geladen());
        diagrams::frmGraph2D* d = diagramm.fenster();
        QCOMPARE(d->KurvenAnzahl(), 1);
        QCOMPARE(d->Chart2D1->modell().gruppe(1).reihe(1).anzahl(), 8);
        QCOMPARE(d->Chart2D1->modell().gruppe(1).reihe(1).y(8), 48.0);
        // While a diagram is open, the result window's caption names both drawing and inserting.
        QCOMPARE(ergebnis.texte.last(), QStringLiteral("cmdGrafik=Kurve zeichnen/einfügen"));
        QVERIFY(ui->meldungen().empty());
        aufraeumen();

        // the same run again, the curve added to the open diagram: no file is touched
        schreiben("ksi_z_dz.gra", tabellenText(3));
        // A new three-row ksi_z_dz.gra is written, but because the flag is set it is not read: the
        // .csv keeps its write time and the new curve still has eight points.
        const auto zeit = fs::last_write_time(ordner / "ksi_z_dz.csv");
        f = oeffnen();
        QVERIFY(f->fraAddCurve->isVisibleTo(f));
        // The add-curve frame is shown only while a diagram is open, and the window then has to be
        // at least 4300 twips high, which at 15 twips per pixel is 286 pixels.
        QVERIFY(f->height() >= 4300 / 15);
        // The second option adds the curve to the open diagram as series 2 instead of opening a
        // new one.
        f->optAddCurve[1]->click();
        f->cmbDiagram->setCurrentIndex(f->cmbDiagram->findText(QStringLiteral("Volumen V")));
        f->cmdOK->click();
        aufraeumen();
        QVERIFY(fs::exists(ordner / "ksi_z_dz.gra"));
        QCOMPARE(fs::last_write_time(ordner / "ksi_z_dz.csv"), zeit);
        QCOMPARE(diagramm.fenster(), d);
        QCOMPARE(d->KurvenAnzahl(), 2);
        QCOMPARE(d->Chart2D1->modell().gruppe(1).reihe(2).anzahl(), 8);

        // a new diagram: the window starts empty
        f = oeffnen();
        f->cmdOK->click();
        aufraeumen();
        QVERIFY(diagramm.fenster() != d);
        QCOMPARE(diagramm.fenster()->KurvenAnzahl(), 1);
        // closing the diagram gives the result window its first caption back
        diagramm.entladen();
        QCOMPARE(ergebnis.texte.last(), QStringLiteral("cmdGrafik=Kurve zeichnen"));
    }

    // No ksi_z_dz.gra exists, so reading fails: one message, no diagram, the flag stays false and
    // the result window caption is left alone.
    void fehlgeschlagenesLesenLaesstDasKennzeichen() {
        frmGraphInput* f = oeffnen();
        f->cmdOK->click();
        aufraeumen();
        QVERIFY(!grafik().GrafikDateiGelesen);
        QVERIFY(!auswahl.geladen());
        QVERIFY(!diagramm.geladen());
        QCOMPARE(ui->meldungen().size(), std::size_t(1));
        QVERIFY(ui->meldungen()[0].text.startsWith(QStringLiteral("Keine Grafik-Daten generiert.")));
        QCOMPARE(ergebnis.texte, QStringList());
        // the next opening reads again
        schreiben("ksi_z_dz.gra", tabellenText(2));
        // Because the flag stayed false, this opening reads the table that now exists.
        oeffnen()->cmdOK->click();
        aufraeumen();
        QVERIFY(grafik().GrafikDateiGelesen);
        QCOMPARE(diagramm.fenster()->KurvenAnzahl(), 1);
    }

    void fehlerBeimZeichnenNenntDieUrsache() {
        Fehlfenster fehl;
        // Drawing is routed to the failing window, so the exception comes from inside the command
        // step.
        d_.fenster.frmGraph2D = &fehl;
        schreiben("ksi_z_dz.gra", tabellenText(2));
        oeffnen()->cmdOK->click();
        QCOMPARE(ui->meldungen().size(), std::size_t(1));
        const auto m = ui->meldungen()[0];
        QCOMPARE(m.titel, QStringLiteral("Ausführung nicht möglich"));
        QCOMPARE(m.symbol, platform::Symbol::Fehler);
        QVERIFY(m.text.contains(QStringLiteral("Reihe 99 fehlt")));
        // The message must still contain the cause while this other string is absent from it.
        QVERIFY(!m.text.contains(QStringLiteral("olch2x8")));
    }

    // Both windows are sub-windows of the main window; the choice blocks the other windows.
    void unterfensterDesHauptfensters() {
        // Created with new and deleted at the end, so the MDI area outlives both sub-windows.
        auto* haupt = new shell::mdiVestral(sitzung, d_);
        haupt->resize(1280, 900);
        haupt->show();
        schreiben("ksi_z_dz.gra", tabellenText(4));
        frmGraphInput* f = oeffnen();
        // Lists the object names of the visible embedded sub-windows, so the check sees which
        // window is actually shown.
        auto fensterListe = [&] {
            QStringList l;
            for (const QMdiSubWindow* sub : haupt->mdiBereich()->subWindowList())
                if (platform::EingebettetesFenster(sub) && sub->isVisible()) l << platform::EingebettetesFenster(sub)->objectName();
            return l;
        };
        QCOMPARE(fensterListe(), QStringList{QStringLiteral("frmGraphInput")});
        f->cmdOK->click();
        aufraeumen();
        QCOMPARE(fensterListe(), QStringList{QStringLiteral("frmGraph2D")});
        // top 1200 twips, or higher where the window would reach below the area
        const QMdiSubWindow* sub = platform::Unterfenster(diagramm.fenster());
        QCOMPARE(sub->x(), 0);
        QVERIFY(sub->y() <= 80);
        QVERIFY(haupt->mdiBereich()->viewport()->rect().contains(sub->geometry()));
        diagramm.entladen();
        aufraeumen();
        // After unloading the diagram, no visible embedded window is left.
        QVERIFY(fensterListe().isEmpty());
        delete haupt;
    }

    // The built solver on a one-reaction project with curve points, then the choice window.
    void vomLoeserZurKurve() {
        // Writes the run file and the component bank into the program directory, then runs the
        // built solver there, so ksi_z_dz.gra comes from the real solver.
        vestral::eqsolv::test::RunFile lauf = vestral::eqsolv::test::ammonia(700.0, 10000.0);
        lauf.points = 20;
        schreiben("TO_DAL2.DAT", lauf.text());
        schreiben("VESTDA00.Z06", vestral::eqsolv::test::bank(lauf.comps));
        QVERIFY(vestral::eqsolv::test::runEqsolv(ordner));
        std::ifstream in(ordner / "ksi_z_dz.gra", std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const auto zeilen = vestral::eqsolv::test::splitLines(text);
        std::vector<double> xi, g;
        // Reading starts at index 8, past four blank lines and four header rows, and stops at the
        // first empty line, which ends the data rows; field 1 gives the expected x and field 8 the
        // expected y.
        for (std::size_t z = 8; z < zeilen.size() && !zeilen[z].empty(); ++z) {
            std::vector<std::string> felder;
            std::stringstream s(zeilen[z]);
            for (std::string feld; std::getline(s, feld, ',');) felder.push_back(feld);
            QCOMPARE(felder.size(), std::size_t(27));
            xi.push_back(vestral::eqsolv::test::num(felder[1]));
            g.push_back(vestral::eqsolv::test::num(felder[8]));
        }
        QVERIFY(xi.size() > 20);

        // Points per curve now match the 20 requested from the solver.
        p().optionen.PunkteProKurve = 20;
        frmGraphInput* f = oeffnen();
        QCOMPARE(int(grafik().GrafikArt), 8);  // Z of (T, p): G
        // Saves an image of the choice window before OK closes it.
        f->grab().save(vestral::platform::Testbild(QStringLiteral("frmGraphInput.png")));
        f->cmdOK->click();
        aufraeumen();
        diagrams::frmGraph2D* d = diagramm.fenster();
        QVERIFY(d);
        const platform::Datenreihe& r = d->Chart2D1->modell().gruppe(1).reihe(1);
        QCOMPARE(r.anzahl(), int(xi.size()));
        for (int i = 1; i <= r.anzahl(); ++i) {
            // x tolerance is 1e-6 relative to |x| but at least 1e-6 absolute, so values near zero
            // still compare; y tolerance is purely relative.
            QVERIFY(std::fabs(r.x(i) - xi[std::size_t(i - 1)]) <= 1e-6 * std::max(1.0, std::fabs(xi[std::size_t(i - 1)])));
            QVERIFY(std::fabs(r.y(i) - g[std::size_t(i - 1)]) <= 1e-6 * std::fabs(g[std::size_t(i - 1)]));
        }
        QCOMPARE(d->Chart2D1->modell().etikett(1).text, QStringLiteral("G"));
        QVERIFY(ui->meldungen().empty());
        // A fixed size before the grab keeps the saved picture the same size on every run.
        d->resize(900, 650);
        d->grab().save(vestral::platform::Testbild(QStringLiteral("frmGraph2D_EQSOLV.png")));
    }
};

VESTRAL_QTEST(tst_frmGraphInput)
#include "frmGraphInput_test.moc"
