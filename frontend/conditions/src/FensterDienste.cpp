#include "conditions/FensterDienste.hpp"

#include "conditions/frmCalcN0Min.hpp"
#include "conditions/frmConditions.hpp"

#include "shell/Fenster.hpp"

#include <QPushButton>

namespace vestral::conditions {

void BedingungenFensterDienst::zeigen(bool) {
    if (!fenster_ || !fenster_->geladen()) {
        if (fenster_) fenster_->deleteLater();
        fenster_ = new frmConditions();
        fenster_->setAttribute(Qt::WA_DeleteOnClose, false);
        fenster_->Form_Load();
    }
    shell::FensterEinbetten(fenster_);
}

void BedingungenFensterDienst::entladen() {
    // The window's closing closes all project windows, this one again among them.
    QPointer<frmConditions> f = fenster_;
    fenster_ = nullptr;
    if (!f) return;
    if (f->geladen()) f->close();
    if (f) {
        f->hide();
        f->deleteLater();
    }
}

bool BedingungenFensterDienst::geladen() const { return fenster_ && fenster_->geladen(); }

void BedingungenFensterDienst::fokus() {
    if (fenster_) fenster_->activateWindow();
}

void BedingungenFensterDienst::knopfDruecken(const std::string& knopf) {
    if (!fenster_) return;
    if (auto* b = fenster_->findChild<QPushButton*>(QString::fromStdString(knopf))) b->click();
}

frmCalcN0Min* MindestmengenFensterDienst::fenster() const {
    auto* f = bedingungen_.fenster();
    return f ? f->mindestmengenFenster() : nullptr;
}

void MindestmengenFensterDienst::zeigen(bool) {
    if (auto* f = fenster()) shell::FensterEinbetten(f);
}

void MindestmengenFensterDienst::entladen() {
    if (auto* f = fenster()) f->close();
}

bool MindestmengenFensterDienst::geladen() const {
    auto* f = fenster();
    return f && f->isVisible();
}

void FensterAnmelden(BedingungenFensterDienst& bedingungen, MindestmengenFensterDienst& mindestmengen) {
    shell::dienste().fenster["frmConditions"] = &bedingungen;
    shell::dienste().fenster["frmCalcN0Min"] = &mindestmengen;
}

}  // namespace vestral::conditions
