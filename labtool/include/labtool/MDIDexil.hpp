#pragma once

// Main window of the laboratory tool: the tool windows as sub-windows, menus, toolbar, exit.

#include "platform/Handlerschutz.hpp"
#include "labtool/Dexil.hpp"
#include "platform/MdiEinbettung.hpp"
#include "labtool/Frmunits.hpp"
#include "labtool/frmCalcMolmasse.hpp"
#include "labtool/frmDruckblatt.hpp"
#include "labtool/frmGemische.hpp"

#include <QDate>
#include <QMainWindow>
#include <QPointer>

#include <array>
#include <string>

class QAction;
class QFrame;
class QGroupBox;
class QMdiArea;
class QMenu;
class QPushButton;
class QRadioButton;
class QToolBar;

namespace vestral::labtool {

class frmLabOptions;

// What the program takes from outside: its folder, today's date, the web address of the
// program's page (empty: none configured).
struct DexilUmgebung {
    std::string programmOrdner;
    QDate heute;
    QString homepage;
};

class MDIDexil : public QMainWindow {
    Q_OBJECT
    VESTRAL_GESCHUETZTE_HANDLER
public:
    explicit MDIDexil(DexilUmgebung umgebung, QWidget* parent = nullptr);

    DexilZustand& zustand() { return z_; }
    QMdiArea* mdiArea() const { return mdiArea_; }

    QAction* mnuUnit = nullptr;
    QMenu* mnuKonzentration = nullptr;
    std::array<QAction*, 7> mnuKonz{};  // 1..6, 4 is the separator
    QAction* mnuMolCalc = nullptr;
    QAction* mnuOptions = nullptr;
    QMenu* mnuInfo = nullptr;
    QAction* mnuHomePage = nullptr;
    QAction* mnuVersion = nullptr;
    QToolBar* Toolbar1 = nullptr;
    std::array<QAction*, 7> Toolbar1Knopf{};  // acting positions 3, 5, 6
    QFrame* Picture1 = nullptr;
    QPushButton* cmdExit = nullptr;

    void mnuUnit_Click();
    void mnuMolCalc_Click();
    void mnuKonz_Click(int k);
    void mnuOptions_Click();
    void mnuVersion_Click();
    void mnuHomePage_Click();
    void AtomtabelleZeigen();
    // The protocol sheet, created on first use.
    void ProtokollZeigen();

    // Project and last-session files.
    void Toolbar1_ButtonClick(int index);
    void SaveProject(const std::string& datei);
    void LoadProject(const std::string& datei);
    void SelectForLoadProject();
    void ProjektSpeichernUnter();
    void SitzungSpeichernBeenden();

    // The tool windows while they are open (null otherwise).
    Frmunits* einheiten() const { return einheiten_; }
    frmCalcMolmasse* molmasse() const { return molmasse_; }
    frmAtomtabelle* atomtabelle() const { return atomtabelle_; }
    frmLabOptions* optionen() const { return optionen_; }
    frmDruckblatt* druckblatt() const { return druckblatt_; }
    frmGemische* gemische() const { return gemische_; }

    // Text of the version box.
    static QString VersionText(const QString& homepage);

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void menuesBauen();
    void werkzeugleisteBauen();
    void Form_Load();
    // Shows a tool window, created on first use and deleted when it closes; at most one of each.
    template <class W, class Neu>
    W* werkzeugZeigen(QPointer<W>& fenster, Neu neu) {
        if (!fenster) {
            fenster = neu();
            fenster->setAttribute(Qt::WA_DeleteOnClose);
        }
        platform::InBereichEinbetten(mdiArea_, fenster);
        platform::HauptfensterErweitern(fenster);
        return fenster;
    }
    void groesseFestlegen();
    void einheitenZeigen();
    void einheitenSchliessen();
    void fensterWiederOeffnen();
    void letzteSitzungLesen();

    DexilUmgebung umgebung_;
    DexilZustand z_;
    QMdiArea* mdiArea_ = nullptr;
    QPointer<Frmunits> einheiten_;
    QPointer<frmCalcMolmasse> molmasse_;
    QPointer<frmAtomtabelle> atomtabelle_;
    QPointer<frmLabOptions> optionen_;
    QPointer<frmDruckblatt> druckblatt_;
    QPointer<frmGemische> gemische_;
};

// Options: whether the last session is restored at start.
class frmLabOptions : public QWidget {
    Q_OBJECT
    VESTRAL_GESCHUETZTE_HANDLER
public:
    explicit frmLabOptions(DexilZustand& zustand, QWidget* parent = nullptr);

    QGroupBox* fraStart = nullptr;
    std::array<QRadioButton*, 2> optStart{};
    QPushButton* cmdApply = nullptr;

    void optStart_Click(int k);
    void cmdApply_Click();

private:
    void fettMarkieren();

    DexilZustand& z_;
};

}  // namespace vestral::labtool
