#include "diagrams/FensterDienste.hpp"

#include "diagrams/frmGraph2D.hpp"
#include "diagrams/frmGraphInput.hpp"
#include "shell/Fenster.hpp"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>

namespace vestral::diagrams {

namespace {

bool offen(const QWidget* w) { return w && !w->isHidden(); }

void knopfIn(QWidget* w, const std::string& knopf) {
    if (!w) return;
    if (auto* b = w->findChild<QAbstractButton*>(QString::fromStdString(knopf))) b->click();
}

}  // namespace

void DiagrammFensterDienst::zeigen(bool) {
    const bool neu = !offen(fenster_);
    if (neu) {
        fenster_ = new frmGraph2D();
        fenster_->Form_Load();
    }
    QMdiSubWindow* sub = shell::FensterEinbetten(fenster_);
    if (neu && sub) sub->move(0, 1200 / 15);
    fenster_->Form_Activate();
}

void DiagrammFensterDienst::entladen() {
    if (offen(fenster_)) fenster_->close();
}

bool DiagrammFensterDienst::geladen() const { return offen(fenster_); }

frmGraph2D* DiagrammFensterDienst::fenster() const { return fenster_; }

void DiagrammFensterDienst::fokus() {
    if (fenster_) fenster_->setFocus();
}

void DiagrammFensterDienst::knopfDruecken(const std::string& knopf) {
    if (!offen(fenster_)) zeigen(false);
    knopfIn(fenster_, knopf);
}

void AuswahlFensterDienst::zeigen(bool modal) {
    if (!offen(fenster_)) {
        fenster_ = new frmGraphInput();
        fenster_->Form_Load();
    }
    QMdiSubWindow* sub = modal ? shell::FensterModalEinbetten(fenster_) : shell::FensterEinbetten(fenster_);
    if (sub && sub->mdiArea()) {
        const int links = sub->mdiArea()->width() - sub->width() - 200 / 15;
        sub->move(std::max(0, links), 5700 / 15);
    }
}

void AuswahlFensterDienst::entladen() {
    if (offen(fenster_)) fenster_->close();
}

bool AuswahlFensterDienst::geladen() const { return offen(fenster_); }

frmGraphInput* AuswahlFensterDienst::fenster() const { return fenster_; }

void AuswahlFensterDienst::fokus() {
    if (fenster_) fenster_->setFocus();
}

void AuswahlFensterDienst::knopfDruecken(const std::string& knopf) { knopfIn(fenster_, knopf); }

void FensterAnmelden(DiagrammFensterDienst& diagramm, AuswahlFensterDienst& auswahl) {
    shell::dienste().fenster["frmGraph2D"] = &diagramm;
    shell::dienste().fenster["frmGraphInput"] = &auswahl;
}

}  // namespace vestral::diagrams
