#include "databank/BankFenster.hpp"

namespace vestral::databank {

BankFenster::BankFenster() {
    shell::dienste().fenster.frmStoffwahl = &stoffwahl;
    shell::dienste().fenster.frmMMInput = &molmassen;
}

BankFenster::~BankFenster() {
    auto& f = shell::fenster();
    if (f.frmStoffwahl == &stoffwahl) f.frmStoffwahl = nullptr;
    if (f.frmMMInput == &molmassen) f.frmMMInput = nullptr;
}

}  // namespace vestral::databank
