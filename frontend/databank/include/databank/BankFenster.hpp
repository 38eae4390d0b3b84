#pragma once

// This module in the registry given: the windows "frmStoffwahl" and "frmMMInput" and the bank
// routines, all on the project given and the bank this object keeps open; registered while this
// object lives.

#include "databank/BankDienste.hpp"
#include "databank/frmMMInput.hpp"
#include "databank/frmStoffwahl.hpp"
#include "shell/Fenster.hpp"

namespace vestral::databank {

class BankFenster {
public:
    BankFenster(projekt::Projekt& projekt, stand::Laufstand& laeufe, shell::Dienste& d);
    ~BankFenster();
    BankFenster(const BankFenster&) = delete;
    BankFenster& operator=(const BankFenster&) = delete;

    // the registry the windows and routines are entered in
    shell::Dienste& dienste;
    // the bank read last, which the windows of every module read from
    OffeneBank offeneBank;
    shell::FensterDienstVon<frmStoffwahl> stoffwahl;
    shell::FensterDienstVon<frmMMInput> molmassen;
    BankDienste routinen;
};

}  // namespace vestral::databank
