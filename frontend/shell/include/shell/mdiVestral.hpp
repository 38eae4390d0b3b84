#pragma once

// The front end's main window: multiple-document area, menus, toolbar, three command buttons;
// start-up, project commands and exit, on the session it is given.

#include "platform/Handlerschutz.hpp"
#include "shell/Declare.hpp"
#include "shell/Fenster.hpp"
#include "shell/ProjektDateiZugriff.hpp"
#include "shell/Sitzung.hpp"

#include <QMainWindow>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>

#include <optional>


class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QMenuBar;
class QPushButton;
class QToolBar;
class QWidget;

namespace vestral::shell {

class mdiVestral : public QMainWindow, public Hauptfenster {
    Q_OBJECT
    VESTRAL_GESCHUETZTE_HANDLER
public:
    // Enters itself into dienste as the main window while it lives; the windows registered
    // there are embedded in its document area.
    mdiVestral(Sitzung& sitzung, Dienste& dienste, QWidget* parent = nullptr);
    ~mdiVestral() override;

    // Start-up: state, name tables, UNIFAC files, and the project of the command line.
    void starten(const QString& kommandozeile);

    // Menu items, toolbar buttons ("Toolbar1_7") and buttons by their control names.
    QAction* aktion(const QString& name) const;
    QPushButton* knopf(const QString& name) const;
    QMenu* menue(const QString& name) const;
    QMdiArea* mdiBereich() const { return mdi_; }
    QMenu* kontextMenueXY() const { return mnuEdit2_; }

    // Hauptfenster
    void schalten(Arbeitsschritt item, bool an) override;
    void kStopZeigen(bool sichtbar) override;
    void stoffnamenAnzeigen() override;

    // Procedures other windows call.
    void mnuOpenBank_Click(int index);
    void mnuDatenSituation_Click();
    // Saves nothing unless every open window took what its boxes show.
    void mnuSaveProject_Click();
    void mnuProjekt_Neu_Click();
    // After "Weiter >" of the new-project dialog of a project with data bank: the bank dialog
    // and the substance choice.
    void neuesProjektBankWahl();
    void mnuLoadLastSession_Click();
    void mnuLoadProject_Click();
    // The exit steps (last session, protocol, end marker, help windows); the closing of the main
    // window runs them after the open windows took their boxes.
    void MDIForm_QueryUnload();
    // Whether the project differs from what was last saved or opened (or started fresh).
    bool projektGeaendert() const;

    // Modal steps inside the document area (FensterModalEinbetten).
    void modalAnmelden(QWidget* fenster);
    void eingabeSperreAktualisieren();

    static QString titel() {
        return QStringLiteral("VESTRAL 8 - Thermodynamik chemischer Reaktionsgleichgewichte");
    }

signals:
    // The main window was closed: the program ends.
    void beendet();
    // The project was saved under the name now in ProjektPfad.
    void projektGespeichert();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    enum class Naechstes { Bedingungen, Modelle };
    void menuesAnlegen();
    void datenMenueAnlegen(QMenuBar* bar);
    void hilfeMenueAnlegen(QMenuBar* bar);
    void xyKontextMenueAnlegen();
    void werkzeugleisteAnlegen();
    void knoepfeAnlegen();
    QAction* neueAktion(QMenu* menu, const QString& name, const QString& text);
    // Names a menu and keeps it for menue().
    QMenu* menueMerken(QMenu* m, const QString& name);
    bool verfuegbar(Arbeitsschritt item) const;
    void verfuegbarkeitAnwenden();
    void projektGeladen(bool mitHinweis, Naechstes naechstes);
    // The project's bank lacks a substance of the project: the message naming it, when the reader
    // found one.
    void stoffeFehlenMelden(const std::optional<FehlenderBankStoff>& fehlt);
    void fensterSchliessen(std::initializer_list<FensterDienst*> liste);
    void hilfe(int thema);
    void fensterMenueAktualisieren();
    // The project as it stands now counts as saved.
    void standMerken();
    // Before the open project is dropped: the windows take their boxes, then "Projekt speichern?"
    // when it changed; false when a box is refused or the user cancels (or cancels the save).
    bool projektAufgeben();
    // The bank chooser and the substance choice of a new project.
    void bankOeffnen(int index);

    Sitzung& sitzung_;
    Dienste& dienste_;
    QMdiArea* mdi_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    QWidget* leiste_ = nullptr;
    QMenu* mnuEdit2_ = nullptr;
    QMenu* mnuWindow_ = nullptr;
    QMap<QString, QAction*> aktionen_;
    QMap<QString, QMenu*> menues_;
    QMap<QString, QPushButton*> knoepfe_;
    QMap<Arbeitsschritt, bool> gewuenscht_;
    bool beendet_ = false;
    std::string gemerkterStand_;
    QList<QPointer<QWidget>> modal_;
};

}  // namespace vestral::shell
