#include "databank/BankFenster.hpp"

namespace vestral::databank {

BankFenster::BankFenster(shell::Projekt& projekt, stand::Laufstand& laeufe)
    : stoffwahl([&projekt, &laeufe] { return new frmStoffwahl(projekt, laeufe); }),
      molmassen([&projekt] { return new frmMMInput(projekt.komponenten); }),
      routinen(projekt) {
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
