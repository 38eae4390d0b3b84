#pragma once

// The windows of this module in the window registry: "frmStoffwahl" and "frmMMInput";
// registered while this object lives.

#include "databank/frmMMInput.hpp"
#include "databank/frmStoffwahl.hpp"
#include "shell/Fenster.hpp"

namespace vestral::databank {

class BankFenster {
public:
    BankFenster();
    ~BankFenster();
    BankFenster(const BankFenster&) = delete;
    BankFenster& operator=(const BankFenster&) = delete;

    shell::FensterDienstVon<frmStoffwahl> stoffwahl;
    shell::FensterDienstVon<frmMMInput> molmassen;
};

}  // namespace vestral::databank
