#pragma once

// What a road through the windows starts from: a program folder of its own with the real console
// programs, the scripted dialog double, a fresh session and the main window shown at 1280×960.

#include "ModuleAnmelden.hpp"
#include "conditions/frmConditions.hpp"
#include "databank/frmStoffwahl.hpp"
#include "reaction/frmKModell.hpp"
#include "reaction/frmStoechioMatrix.hpp"
#include "platform/ScriptedUi.hpp"
#include "runs/Berechnungsstart.hpp"
#include "runs/frmResultTabelle.hpp"
#include "shell/Declare.hpp"
#include "shell/Dienste.hpp"
#include "shell/Routinen.hpp"
#include "shell/frmCmnDlg.hpp"
#include "shell/frmR_Input.hpp"
#include "shell/mdiVestral.hpp"

#include "Demoprojekt.hpp"
#include "Fensterweg.hpp"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

#include <functional>

#include <memory>
#include <vector>

namespace vestral::app::test {

// What the conditions window of an isothermal-isobaric run from mixture to mixture is given:
// the phases, T and p as typed (left alone when empty) and the start amounts in kmol.
struct Bedingungen {
    QString phasen;
    QString T, p;
    QStringList n0;
};

struct Hauptfensterumgebung {
    std::unique_ptr<runs::test::Programmordner> ordner_;
    std::unique_ptr<platform::ScriptedUi> ui_;
    std::unique_ptr<platform::UiTausch> tausch_;
    shell::Sitzung sitzung_;
    std::unique_ptr<app::ModuleAnmelden> module_;
    std::unique_ptr<shell::mdiVestral> haupt_;

    // The program folder and the dialog double, without a main window yet.
    void ordnerEinrichten() {
        ordner_ = std::make_unique<runs::test::Programmordner>();
        ordner_->echteProgramme();
        shell::ProgrammVerzeichnisSetzen();
        ui_ = std::make_unique<platform::ScriptedUi>();
        tausch_ = std::make_unique<platform::UiTausch>(*ui_);
    }

    void hauptfensterStarten() {
        ordnerEinrichten();
        hauptfensterOeffnen();
    }

    // A fresh session and its main window, in the program folder set up before.
    void hauptfensterOeffnen() {
        sitzung_ = shell::Sitzung{};
        module_ = std::make_unique<app::ModuleAnmelden>(sitzung_);
        haupt_ = std::make_unique<shell::mdiVestral>(sitzung_, module_->registrierte());
        haupt_->resize(1280, 960);
        haupt_->show();
        haupt_->starten(QString());
        QApplication::setActiveWindow(haupt_.get());
    }

    // After the main window was closed: a new one in the same folder at 1024x768, no calls recorded.
    void wiederStarten() {
        shell::FensterEntladen(fensterliste().frmCalcResults);
        shell::FensterEntladen(fensterliste().frmResultTabelle);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        haupt_.reset();
        module_.reset();
        hauptfensterOeffnen();
        haupt_->resize(1024, 768);
        ui_->leeren();
    }

    // "Projekt neu" with one reaction, the bank `bank` of the program folder taken in the chooser.
    void neuesProjektMitBank(const char* bank) {
        haupt_->aktion(QStringLiteral("mnuProjekt_neu"))->trigger();
        auto* r = offenesFenster<shell::frmR_Input>(*haupt_);
        QVERIFY(r);
        tippen(r->txtKR, QStringLiteral("1"));
        ui_->dateien = {QString::fromStdString((ordner_->pfad() / bank).string())};
        r->mnuWeiter->click();
    }

    // The substances chosen by name in the open substance choice (the first Enter finds, the
    // second takes over), then its OK.
    void stoffeWaehlen(const QStringList& namen) {
        auto* s = offenesFenster<databank::frmStoffwahl>(*haupt_);
        QVERIFY(s);
        for (const QString& n : namen) {
            tippen(s->NameCombo, n);
            enter();
            enter();
        }
        QCOMPARE(s->AnzahlGewaehlt(), static_cast<int>(namen.size()));
        for (int i = 0; i < namen.size(); ++i)
            QVERIFY2(s->lstSelected->item(i)->text().contains(namen[i]), qPrintable(s->lstSelected->item(i)->text()));
        s->cmdGemischOK->click();
    }

    // The first reaction's factors typed down its column from the first factor cell, then
    // "Weiter >"; the matrix must close.
    void ersteReaktionTippen(const std::vector<const char*>& faktoren) {
        auto* m = offenesFenster<reaction::frmStoechioMatrix>(*haupt_);
        QVERIFY(m);
        const QRect zelle = m->VSFlexGrid1->visualRect(m->VSFlexGrid1->model()->index(2, 2));
        QTest::mouseClick(m->VSFlexGrid1->viewport(), Qt::LeftButton, {}, zelle.center());
        for (const char* f : faktoren) {
            tasten(QString::fromLatin1(f));
            enter();
        }
        m->cmdWeiter->click();
        QVERIFY2(offenesFenster<reaction::frmStoechioMatrix>(*haupt_) == nullptr, qPrintable(meldungen()));
    }

    // In the open model window: the ideal gas, the mixture model `ge` and the cp polynomial of
    // the bank for the substances `cpStoffe` (from 1), then its OK.
    void modelleWaehlen(const QString& ge, const std::vector<std::size_t>& cpStoffe) {
        auto* k = offenesFenster<reaction::frmKModell>(*haupt_);
        QVERIFY(k);
        QVERIFY(waehlen(k->DampfKombi, QStringLiteral("Idealgasgleichung")));
        QVERIFY(waehlen(k->GEKombi, ge));
        for (std::size_t i : cpStoffe) QVERIFY(waehlen(k->cpKombi[i], QStringLiteral("cp(iG)-Polynom")));
        k->cmdOKModell->click();
    }

    // The open conditions window given `b`; "Weiter" is left to the caller.
    void bedingungenTippen(const Bedingungen& b) {
        auto* c = offenesFenster<conditions::frmConditions>(*haupt_);
        QVERIFY(c);
        QVERIFY(waehlen(c->cmbReakTyp, QStringLiteral("isotherm-isobar")));
        QVERIFY(waehlen(c->cmbPhasen, b.phasen));
        QVERIFY(waehlen(c->cmbDefAnfangsEndZustand, QStringLiteral("Mischung   => Mischung")));
        if (!b.T.isEmpty()) tippen(c->txtTP[0], b.T);
        if (!b.p.isEmpty()) tippen(c->txtTP[1], b.p);
        QTest::mouseClick(c->optInput_Unit[0], Qt::LeftButton);
        for (qsizetype i = 0; i < b.n0.size(); ++i) tippen(c->txtCInput[static_cast<std::size_t>(i) + 1], b.n0[i]);
    }

    void beenden() {
        if (module_) {
            shell::FensterEntladen(fensterliste().frmCalcResults);
            shell::FensterEntladen(fensterliste().frmResultTabelle);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        haupt_.reset();
        module_.reset();
        tausch_.reset();
        ui_.reset();
        ordner_.reset();
    }

    // "Projekt laden" of the main window: the file chosen in the open dialog's list of the program
    // folder, OK; false (and the dialog cancelled) when the list lacks it. `ansehen` sees the
    // dialog first.
    bool projektLaden(const QString& datei, const std::function<void(shell::frmCmnDlg*)>& ansehen = {}) {
        bool gewaehlt = false;
        QTimer::singleShot(0, [&] {
            auto* d = offenesFenster<shell::frmCmnDlg>(*haupt_);
            if (ansehen) ansehen(d);
            if (!d) return;
            d->dirOpenList_Change(QString::fromStdString(shell::ProgrammVerzeichnis()));
            const auto treffer = d->filOpenList->findItems(datei, Qt::MatchExactly);
            if (!treffer.isEmpty()) d->filOpenList->setCurrentItem(treffer.front());
            gewaehlt = !treffer.isEmpty() && d->cmdOpenOK->isEnabled();
            (gewaehlt ? d->cmdOpenOK : d->cmdOpenCancel)->click();
        });
        haupt_->aktion(QStringLiteral("mnuLoadProject"))->trigger();
        return gewaehlt;
    }

    // The windows registered for this main window.
    const shell::Fensterliste& fensterliste() const { return module_->registrierte().fenster; }

    // The messages shown so far, "title | text" each, for failure texts.
    QString meldungen() const {
        QStringList l;
        for (const auto& m : ui_->meldungen()) l << m.titel + QStringLiteral(" | ") + m.text;
        return l.join(QStringLiteral(" // "));
    }
};

}  // namespace vestral::app::test
