/*
 * Creates the two bank windows on demand through factories, together with the bank routines, and
 * registers all three in the shell's services. On destruction it clears each registration that
 * still points to them.
 */
#include "databank/BankFenster.hpp"

namespace vestral::databank {

BankFenster::BankFenster(projekt::Projekt& projekt, stand::Laufstand& laeufe, shell::Dienste& d)
    : dienste(d),
      stoffwahl(d, [this, &projekt, &laeufe, &d] { return new frmStoffwahl(projekt, laeufe, offeneBank, d); }),
      molmassen(d, [&projekt] { return new frmMMInput(projekt.komponenten); }),
      routinen(projekt, offeneBank) {
    d.fenster.frmStoffwahl = &stoffwahl;
    d.fenster.frmMMInput = &molmassen;
    d.bank = &routinen;
}

BankFenster::~BankFenster() {
    auto& d = dienste;
    // Comparing first leaves alone a registration that another owner has taken over since.
    if (d.fenster.frmStoffwahl == &stoffwahl) d.fenster.frmStoffwahl = nullptr;
    if (d.fenster.frmMMInput == &molmassen) d.fenster.frmMMInput = nullptr;
    if (d.bank == &routinen) d.bank = nullptr;
}

}  // namespace vestral::databank
