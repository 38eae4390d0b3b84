#include "databank/BankFenster.hpp"

namespace vestral::databank {

BankFenster::BankFenster() {
    shell::dienste().fenster["frmStoffwahl"] = &stoffwahl;
    shell::dienste().fenster["frmMMInput"] = &molmassen;
}

BankFenster::~BankFenster() {
    auto& f = shell::dienste().fenster;
    for (auto it = f.begin(); it != f.end();)
        it = (it->second == &stoffwahl || it->second == &molmassen) ? f.erase(it) : std::next(it);
}

}  // namespace vestral::databank
