// "Projekt neu" after a project: the new project and the windows it opens hold what they hold
// after a fresh start, whatever project was open before.

#include "databank/frmMMInput.hpp"
#include "platform/TestPfade.hpp"
#include "databank/frmStoffwahl.hpp"
#include "conditions/frmConditions.hpp"
#include "reaction/frmKModell.hpp"
#include "reaction/frmStoechioMatrix.hpp"
#include "shell/frmCmnDlg.hpp"
#include "shell/frmR_Input.hpp"

#include "Hauptfensterumgebung.hpp"
#include "platform/QtTestKlassen.hpp"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QRadioButton>
#include <QTableWidget>
#include <QtTest>

using namespace vestral;
using namespace vestral::app::test;
using shell::frmR_Input;

namespace {

// What the user sees in the shown windows: every box, list, check mark and table cell, under
// "window/control" (controls without a name by their place among their kind).
QMap<QString, QString> fensterInhalt(shell::mdiVestral& haupt) {
    // Keys are "window/control" and values are what the control shows, so two snapshots can be
    // compared entry by entry in unterschiede.
    QMap<QString, QString> inhalt;
    for (QMdiSubWindow* sub : haupt.mdiBereich()->subWindowList()) {
        QWidget* f = platform::EingebettetesFenster(sub);
        // Subwindows that have no embedded form, or whose form is hidden, add nothing.
        if (!f || f->isHidden()) continue;
        // The counters start again for each window, so unnamed controls get names like
        // "frmX/QLabel0", "frmX/QLabel1", numbered in findChildren order.
        QMap<QString, int> zaehler;
        for (QWidget* w : f->findChildren<QWidget*>()) {
            // Controls hidden inside a shown window are skipped, so only what the user can see is
            // compared.
            if (!w->isVisibleTo(f)) continue;
            const QString art = QString::fromLatin1(w->metaObject()->className());
            const QString name = f->objectName() + QLatin1Char('/') +
                                 (w->objectName().isEmpty() ? art + QString::number(zaehler[art]++) : w->objectName());
            if (auto* e = qobject_cast<QLineEdit*>(w)) {
                // The line edit inside an editable combo box is skipped, because the combo box
                // itself records that text as currentText.
                if (!qobject_cast<QComboBox*>(w->parentWidget())) inhalt[name] = e->text();
            } else if (auto* c = qobject_cast<QComboBox*>(w)) {
                inhalt[name] = c->currentText();
            } else if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->isCheckable()) {
                // Checkable buttons (check boxes, radio buttons) give "x" or "-". Plain push
                // buttons are skipped because they hold no state.
                inhalt[name] = b->isChecked() ? QStringLiteral("x") : QStringLiteral("-");
            } else if (auto* l = qobject_cast<QLabel*>(w)) {
                inhalt[name] = l->text();
            } else if (auto* t = qobject_cast<QTableWidget*>(w)) {
                // Each table cell gets its own key, e.g. "frmX/tbl(0,1)". Cells without an item
                // add no key at all.
                for (int r = 0; r < t->rowCount(); ++r)
                    for (int s = 0; s < t->columnCount(); ++s)
                        if (const QTableWidgetItem* z = t->item(r, s))
                            inhalt[name + QStringLiteral("(%1,%2)").arg(r).arg(s)] = z->text();
            } else if (auto* liste = qobject_cast<QListWidget*>(w)) {
                QStringList zeilen;
                for (int r = 0; r < liste->count(); ++r) zeilen << liste->item(r)->text();
                // The list rows are joined in order, so rows "A" and "B" give "A|B". A reordered
                // list therefore counts as a difference.
                inhalt[name] = zeilen.join(QLatin1Char('|'));
            }
        }
    }
    return inhalt;
}

// The entries that differ, "name: reference | seen".
QStringList unterschiede(const QMap<QString, QString>& soll, const QMap<QString, QString>& ist) {
    QStringList u;
    QStringList namen = soll.keys() + ist.keys();
    namen.removeDuplicates();
    for (const QString& n : namen)
        if (soll.value(n, QStringLiteral("<none>")) != ist.value(n, QStringLiteral("<none>")))
            u << n + QStringLiteral(": ") + soll.value(n, QStringLiteral("<none>")) + QStringLiteral(" | ") +
                     ist.value(n, QStringLiteral("<none>"));
    return u;
}

// The groups of the session that differ.
QStringList abweichendeGruppen(const shell::Sitzung& soll, const shell::Sitzung& ist) {
    using namespace projekt;
    const Projekt& a = soll.projekt;
    const Projekt& b = ist.projekt;
    QStringList g;
    // Each group whose parts differ adds its name to the report, so a failure names every
    // differing area rather than only the first.
    const auto gruppe = [&g](bool gleich, const char* name) {
        if (!gleich) g << QString::fromLatin1(name);
    };
    gruppe(a.komponenten == b.komponenten, "Komponenten");
    gruppe(a.reaktionen == b.reaktionen, "Reaktionen");
    gruppe(a.modelle == b.modelle, "Modelle");
    gruppe(a.bedingungen == b.bedingungen, "Bedingungen");
    gruppe(a.optionen == b.optionen, "Optionen");
    gruppe(a.status == b.status, "Projektstatus");
    gruppe(a.umgebung == b.umgebung, "Arbeitsumgebung");
    gruppe(a.namen == b.namen, "Namentabellen");
    gruppe(a.verfuegbar == b.verfuegbar, "Datenverfuegbarkeit");
    gruppe(a.bankliste == b.bankliste, "Bankliste");
    // The whole project is compared as well, so a difference in a member outside the groups above
    // still shows up as "Projekt".
    gruppe(a == b, "Projekt");
    // Run, graphics and editor state sit beside the project in the session and must also match a
    // fresh start.
    gruppe(soll.laeufe.Reinstofflauf == ist.laeufe.Reinstofflauf, "Reinstofflauf");
    gruppe(soll.laeufe.Ergebnis == ist.laeufe.Ergebnis, "Ergebnis");
    gruppe(soll.laeufe.AusgabeEinheit == ist.laeufe.AusgabeEinheit, "AusgabeEinheit");
    gruppe(soll.grafik == ist.grafik, "Grafikstand");
    gruppe(soll.editor == ist.editor, "Editorstand");
    return g;
}

// The session copy and the window snapshot are taken together, right after "Projekt neu" reaches
// the matrix.
struct Stand {
    shell::Sitzung sitzung;
    QMap<QString, QString> fenster;
};

}  // namespace

// haupt_, ui_, sitzung_, ordner_ and module_ are not declared here and are used as members of
// Hauptfensterumgebung.
class NeuesProjektTest : public QObject, Hauptfensterumgebung {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void newProjectStartsAsAfterAFreshStart_data();
    void newProjectStartsAsAfterAFreshStart();
    void aChangedProjectIsDroppedOnlyAfterTheQuestion();

private:
    // The main window on the test's program folder, as the program starts.
    void starten();
    void schliessen();
    void beispielOeffnenUndRechnen(const QString& datei);
    // "Projekt neu" up to the matrix: three substances of the shipped bank, or two typed ones.
    Stand neuesProjekt(bool mitBank);
};

void NeuesProjektTest::initTestCase() {
    // Runs once before all tests and copies the three example projects into the test folder, where
    // projektLaden looks for them by file name.
    ordnerEinrichten();
    for (const char* d : {"Ammoniaksynthese.PJ6", "Veresterung_Dampf_Fluessig.PJ6",
                          "Distickstofftetroxid_ohne_Datenbank.PJ6"})
        QVERIFY(QFile::copy(vestral::platform::Quellpfad("data/examples/") + QString::fromLatin1(d),
                            QString::fromStdString((ordner_->pfad() / d).string())));
}

// Runs after every test function and every data row, so each case begins without a main window.
void NeuesProjektTest::cleanup() { schliessen(); }

void NeuesProjektTest::starten() {
    hauptfensterOeffnen();
    // Dialogs recorded while the program starts are cleared, so later checks see only what the
    // test itself causes.
    ui_->leeren();
}

void NeuesProjektTest::schliessen() {
    // After an early return in a test there may be no window, and a second close must do nothing.
    if (!haupt_) return;
    shell::FensterEntladen(fensterliste().frmCalcResults);
    shell::FensterEntladen(fensterliste().frmResultTabelle);
    // Widgets queued for deletion are deleted now, before haupt_ and module_ are reset.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    haupt_.reset();
    module_.reset();
}

// The example opened, its models taken and its equilibrium computed, as far as it goes.
void NeuesProjektTest::beispielOeffnenUndRechnen(const QString& datei) {
    // Up to eight questions asked while loading and computing are answered "Nein".
    ui_->antworten.assign(8, platform::Antwort::Nein);
    QVERIFY2(projektLaden(datei), qPrintable(datei + QStringLiteral(": ") + meldungen()));
    // Only some examples open the model window. When it is open, its models are taken with OK.
    if (auto* k = offenesFenster<reaction::frmKModell>(*haupt_)) k->cmdOKModell->click();
    auto* c = offenesFenster<conditions::frmConditions>(*haupt_);
    QVERIFY2(c, qPrintable(datei));
    // "Weiter" in the conditions window computes the equilibrium. The session must then hold at
    // least two substances.
    QTest::mouseClick(c->cmdWeiter_1, Qt::LeftButton);
    QVERIFY2(sitzung_.projekt.komponenten.AnzahlStoffe >= 2, qPrintable(datei));
}

Stand NeuesProjektTest::neuesProjekt(bool mitBank) {
    // On a fresh start no question is asked, and the queued answer stays unused.
    ui_->antworten.assign(1, platform::Antwort::Nein);  // the open project is not kept
    haupt_->aktion(QStringLiteral("mnuProjekt_neu"))->trigger();
    auto* r = offenesFenster<frmR_Input>(*haupt_);
    // An empty Stand makes the caller's checks fail: the snapshot is empty and no matrix window is
    // open.
    if (!r) return {};
    tippen(r->txtKR, QStringLiteral("1"));
    if (mitBank) {
        // The bank file is queued for the file chooser that "Weiter" opens.
        ui_->dateien = {QString::fromStdString((ordner_->pfad() / "BEISPIEL.Z07").string())};
        r->mnuWeiter->click();
        auto* s = offenesFenster<databank::frmStoffwahl>(*haupt_);
        if (!s) return {};
        // Each substance is found by its CAS number, typed into the name box.
        for (const char* n : {"74-82-8", "7732-18-5", "630-08-0"}) {  // methane, water, carbon monoxide
            tippen(s->NameCombo, QString::fromUtf8(n));
            enter();
            enter();
        }
        s->cmdGemischOK->click();
    } else {
        // The own-definition path: two substances typed by hand, A with molar mass 20 and B with
        // 40.
        QTest::mouseClick(r->chkEigeneDefinition, Qt::LeftButton);
        tippen(r->txtKInput, QStringLiteral("2"));
        r->cmdMMInput->click();
        auto* mm = offenesFenster<databank::frmMMInput>(*haupt_);
        if (!mm) return {};
        tippen(mm->txtName[0], QStringLiteral("A"));
        tippen(mm->txtM[0], QStringLiteral("20"));
        tippen(mm->txtName[1], QStringLiteral("B"));
        tippen(mm->txtM[1], QStringLiteral("40"));
        mm->cmdOK->click();
        r->mnuWeiter->click();
    }
    // Pending events are delivered so that the windows show their final contents before the
    // snapshot.
    QCoreApplication::processEvents();
    // The session is copied here, so later actions do not change the returned reference.
    return {sitzung_, fensterInhalt(*haupt_)};
}

void NeuesProjektTest::newProjectStartsAsAfterAFreshStart_data() {
    QTest::addColumn<QString>("beispiel");
    QTest::addColumn<bool>("mitBank");
    // Six rows, one for each example with and without a bank, e.g. "Ammoniaksynthese.PJ6 with
    // bank".
    for (const char* d : {"Ammoniaksynthese.PJ6", "Veresterung_Dampf_Fluessig.PJ6",
                          "Distickstofftetroxid_ohne_Datenbank.PJ6"})
        for (bool mitBank : {true, false})
            QTest::addRow("%s %s", d, mitBank ? "with bank" : "without bank") << QString::fromLatin1(d) << mitBank;
}

void NeuesProjektTest::newProjectStartsAsAfterAFreshStart() {
    QFETCH(QString, beispiel);
    QFETCH(bool, mitBank);

    starten();
    // The reference is taken from a fresh start. The window is then closed, so the second run
    // starts just as anew.
    const Stand frisch = neuesProjekt(mitBank);
    QVERIFY(!frisch.fenster.isEmpty());
    QVERIFY2(offenesFenster<reaction::frmStoechioMatrix>(*haupt_), qPrintable(meldungen()));
    schliessen();

    starten();
    beispielOeffnenUndRechnen(beispiel);
    // The same steps are repeated after the example was opened and computed. Both session and
    // windows must equal the reference.
    const Stand danach = neuesProjekt(mitBank);
    QVERIFY2(offenesFenster<reaction::frmStoechioMatrix>(*haupt_), qPrintable(meldungen()));

    const QStringList gruppen = abweichendeGruppen(frisch.sitzung, danach.sitzung);
    QVERIFY2(gruppen.isEmpty(), qPrintable(QStringLiteral("differs from a fresh start: ") + gruppen.join(QStringLiteral(", "))));
    const QStringList boxen = unterschiede(frisch.fenster, danach.fenster);
    QVERIFY2(boxen.isEmpty(), qPrintable(QStringLiteral("boxes (fresh | after the example): ") + boxen.join(QStringLiteral("; "))));
}

// "Projekt neu", "Projekt laden" and "letzte Sitzung laden" ask "Projekt speichern?" before a
// project that changed since it was saved or opened goes; Abbrechen keeps it, Ja saves it first.
void NeuesProjektTest::aChangedProjectIsDroppedOnlyAfterTheQuestion() {
    starten();
    // A fresh start has nothing to keep, so no question is asked.
    const Stand neu = neuesProjekt(true);  // a fresh start has nothing to keep: no question
    QVERIFY(ui_->von(QStringLiteral("frageMitAbbruch")).empty());
    ui_->leeren();
    // Three substances come from the three bank entries chosen in neuesProjekt.
    QCOMPARE(int(neu.sitzung.projekt.komponenten.AnzahlStoffe), 3);

    const auto gefragt = [this] {
        // True only when exactly one cancellable question was asked, and it was the save question.
        const auto f = ui_->von(QStringLiteral("frageMitAbbruch"));
        return f.size() == 1 && f[0].text == QStringLiteral("Projekt speichern?");
    };
    for (const char* aktion : {"mnuProjekt_neu", "mnuLoadProject", "mnuLoadLastSession"}) {
        ui_->leeren();
        // Abbrechen must stop each action before any file dialog, without loss of the project, and
        // without opening the new-project or common dialog window.
        ui_->antworten = {platform::Antwort::Abbrechen};
        haupt_->aktion(QString::fromLatin1(aktion))->trigger();
        QVERIFY2(gefragt(), aktion);
        QVERIFY2(ui_->von(QStringLiteral("oeffnen")).empty(), aktion);
        QCOMPARE(int(sitzung_.projekt.komponenten.AnzahlStoffe), 3);
        QVERIFY2(offenesFenster<frmR_Input>(*haupt_) == nullptr, aktion);
        QVERIFY2(offenesFenster<shell::frmCmnDlg>(*haupt_) == nullptr, aktion);
    }

    // Ja: saved under the name chosen, then the new project
    const QString datei = QString::fromStdString((ordner_->pfad() / "gespeichert.PJ6").string());
    ui_->leeren();
    // Ja saves under the queued file name. The file then exists, and the new-project window opens.
    ui_->antworten = {platform::Antwort::Ja};
    ui_->dateien = {datei};
    haupt_->aktion(QStringLiteral("mnuProjekt_neu"))->trigger();
    QVERIFY(gefragt());
    QVERIFY(QFile::exists(datei));
    QVERIFY(offenesFenster<frmR_Input>(*haupt_));
    // Esc closes the new-project window, leaving the project that was just saved.
    offenesFenster<frmR_Input>(*haupt_)->mnuEsc->click();

    // the saved project opened and left as it is: nothing to ask
    QVERIFY2(projektLaden(QStringLiteral("gespeichert.PJ6")), qPrintable(meldungen()));
    QCOMPARE(int(sitzung_.projekt.komponenten.AnzahlStoffe), 3);
    // A project just opened counts as unchanged, so "Projekt neu" asks nothing.
    QVERIFY(!haupt_->projektGeaendert());
    ui_->leeren();
    haupt_->aktion(QStringLiteral("mnuProjekt_neu"))->trigger();
    QVERIFY(ui_->von(QStringLiteral("frageMitAbbruch")).empty());
}

VESTRAL_QTEST(NeuesProjektTest)
#include "neues_projekt_test.moc"
