#pragma once

// The windows and routines of this module as the shell reaches them (shell::dienste()).

#include "shell/Dienste.hpp"
#include "shell/mdiVestral.hpp"

#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>

namespace vestral::reaction {

// A window of this module: created and loaded at its first show and after each unload, a child
// window of the main window.
template <typename F>
class ReaktionsFenster : public shell::FensterDienst {
public:
    // A modal window is shown like the others; its opener disables itself while it is open.
    void zeigen(bool) override {
        if (!fenster_ || !fenster_->geladen()) {
            if (fenster_) fenster_->deleteLater();
            fenster_ = new F();
            fenster_->Form_Load();
        }
        fenster_->setAttribute(Qt::WA_DeleteOnClose);
        shell::FensterEinbetten(fenster_);
        fenster_->raise();
    }
    void entladen() override {
        QPointer<F> f = fenster_;
        fenster_ = nullptr;
        if (!f) return;
        if (auto* sub = qobject_cast<QMdiSubWindow*>(f->parentWidget()))
            sub->close();
        else
            f->close();
    }
    bool geladen() const override { return fenster_ && fenster_->geladen(); }
    void fokus() override {
        if (fenster_) fenster_->activateWindow();
    }
    F* fenster() const { return fenster_; }

protected:
    QPointer<F> fenster_;
};

class frmStoechioMatrix;
class frmKModell;

class StoechioFensterDienst : public ReaktionsFenster<frmStoechioMatrix> {
public:
    void optionenGeaendert() override;
};

// Registers the windows and fills ArbeitsMatrixBilden, Stoechio_Test and UnifacPruefen on the
// program-wide project state.
struct ReaktionsFensterSatz {
    StoechioFensterDienst stoechio;
    ReaktionsFenster<frmKModell> modelle;
};
void FensterAnmelden(ReaktionsFensterSatz& fenster);

}  // namespace vestral::reaction
