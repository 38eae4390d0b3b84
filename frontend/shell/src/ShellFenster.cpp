/*
 * Wires the shell's window services and callbacks into the shared Dienste. The constructor creates
 * and owns three window services: new-project input, the placeholder main window and options. It
 * publishes raw pointers to them in dienste.fenster and installs the DateiDialog and
 * ProgrammsituationMelden callbacks. Those callbacks capture the session's project and dienste by
 * reference, so they are valid only while both live. The destructor withdraws the pointers and
 * clears the callbacks, so nothing in Dienste is left pointing at objects that are gone.
 */
#include "shell/ShellFenster.hpp"

#include "platform/UiServices.hpp"
#include "shell/Fenster.hpp"
#include "shell/Programmsituation.hpp"
#include "shell/frmCmnDlg.hpp"
#include "shell/frmOptions.hpp"
#include "shell/frmPhantom.hpp"
#include "shell/frmR_Input.hpp"
#include "shell/mdiVestral.hpp"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace vestral::shell {

// Works out the current program situation and shows it as a message box, with the error symbol
// when the situation is flagged as an error and the information symbol otherwise.
void ProgrammsituationMelden(const projekt::Projekt& p, const Dienste& d) {
    const Situation s = ProgrammsituationErmitteln(p, d);
    platform::ui().meldung(QString::fromStdString(s.titel), QString::fromStdString(s.text),
                           s.fehler ? platform::Symbol::Fehler : platform::Symbol::Information);
}

namespace {

// The placeholder "Hauptfenster": a zero-size, frameless sub-window of the document area. Shown,
// it is the active child, so no other window holds the keys and the main window's own menus are
// in front; when another sub-window becomes active it leaves the area (and the window list).
class PhantomDienst : public FensterDienst {
public:
    explicit PhantomDienst(const Dienste& d) : dienste_(d) {}
    // The argument is ignored. A new sub-window is made when none exists, when the QPointer was
    // cleared because the old one was deleted, or when it belongs to another area.
    void zeigen(bool) override {
        mdiVestral* haupt = dienste_.mdi;
        if (!haupt) return;
        QMdiArea* bereich = haupt->mdiBereich();
        if (!unterfenster_ || unterfenster_->mdiArea() != bereich) {
            auto* fenster = new frmPhantom();
            fenster->Form_Load();
            unterfenster_ = bereich->addSubWindow(fenster, Qt::FramelessWindowHint);
            // A fixed size of zero keeps the placeholder from taking visible space in the area.
            unterfenster_->setFixedSize(0, 0);
            QMdiSubWindow* sub = unterfenster_;
            // The connection's context is the sub-window itself, so it ends when that sub-window
            // is destroyed. A null activation is ignored, as is a repeat after the sub-window has
            // already left the area.
            QObject::connect(bereich, &QMdiArea::subWindowActivated, sub, [bereich, sub](QMdiSubWindow* aktiv) {
                if (!aktiv || aktiv == sub || !sub->mdiArea()) return;
                bereich->removeSubWindow(sub);
                sub->hide();
                sub->deleteLater();
            });
        }
        // It is shown first and then made active, so it is the active child even when it already
        // existed.
        unterfenster_->show();
        bereich->setActiveSubWindow(unterfenster_);
    }
    void entladen() override {
        // Does nothing when there is no sub-window or it has already been removed. After
        // deleteLater runs, the QPointer becomes null, so the next zeigen builds a fresh one.
        if (!unterfenster_ || !unterfenster_->mdiArea()) return;
        if (QMdiArea* bereich = unterfenster_->mdiArea()) bereich->removeSubWindow(unterfenster_);
        unterfenster_->hide();
        unterfenster_->deleteLater();
    }
    // Counts as loaded only while it still exists, still sits in an area and is visible.
    bool geladen() const override { return unterfenster_ && unterfenster_->mdiArea() && unterfenster_->isVisible(); }

private:
    // Held by reference, so the Dienste passed in must outlive this service.
    const Dienste& dienste_;
    QPointer<QMdiSubWindow> unterfenster_;
};

}  // namespace

// The factories build the forms with the session and dienste captured by reference; the services
// themselves are owned through unique_ptr members.
ShellFenster::ShellFenster(Sitzung& sitzung, Dienste& dienste)
    : dienste_(dienste),
      neuesProjekt_(std::make_unique<FensterDienstVon<frmR_Input>>(
          dienste, [&sitzung, &dienste] { return new frmR_Input(sitzung, dienste); })),
      phantom_(std::make_unique<PhantomDienst>(dienste)),
      optionen_(std::make_unique<FensterDienstVon<frmOptions>>(
          dienste, [&sitzung, &dienste] { return new frmOptions(sitzung.projekt, dienste); })) {
    projekt::Projekt& projekt = sitzung.projekt;
    auto& f = dienste_.fenster;
    f.frmR_Input = neuesProjekt_.get();
    f.frmPhantom = phantom_.get();
    f.frmOptions = optionen_.get();
    // Forwards to frmCmnDlg::DateiDialog with the project's status, bank list and environment,
    // read at each call through the captured project reference.
    dienste_.DateiDialog = [&projekt, &dienste](const std::string& vorgabe, const std::string& ordner,
                                                const std::string& muster, const std::string& titel) {
        return frmCmnDlg::DateiDialog(dienste, projekt.status, projekt.bankliste, projekt.umgebung, vorgabe, ordner,
                                      muster, titel);
    };
    dienste_.ProgrammsituationMelden = [&projekt, &dienste] { ProgrammsituationMelden(projekt, dienste); };
}

// An entry is reset only while it still points at this object's service, so a pointer that
// something else has put there since is left untouched.
ShellFenster::~ShellFenster() {
    auto& f = dienste_.fenster;
    if (f.frmR_Input == neuesProjekt_.get()) f.frmR_Input = nullptr;
    if (f.frmPhantom == phantom_.get()) f.frmPhantom = nullptr;
    if (f.frmOptions == optionen_.get()) f.frmOptions = nullptr;
    dienste_.DateiDialog = nullptr;
    dienste_.ProgrammsituationMelden = nullptr;
}

}  // namespace vestral::shell
