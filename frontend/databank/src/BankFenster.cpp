#include "databank/BankFenster.hpp"

namespace vestral::databank {

BankFenster::BankFenster(projekt::Projekt& projekt, stand::Laufstand& laeufe)
    : stoffwahl([this, &projekt, &laeufe] { return new frmStoffwahl(projekt, laeufe, offeneBank); }),
      molmassen([&projekt] { return new frmMMInput(projekt.komponenten); }),
      routinen(projekt, offeneBank) {
    auto& d = shell::dienste();
    d.fenster.frmStoffwahl = &stoffwahl;
    d.fenster.frmMMInput = &molmassen;
    d.bank = &routinen;
}

BankFenster::~BankFenster() {
    auto& d = shell::dienste();
    if (d.fenster.frmStoffwahl == &stoffwahl) d.fenster.frmStoffwahl = nullptr;
    if (d.fenster.frmMMInput == &molmassen) d.fenster.frmMMInput = nullptr;
    if (d.bank == &routinen) d.bank = nullptr;
}

}  // namespace vestral::databank
