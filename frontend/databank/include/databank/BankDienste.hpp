#pragma once

// The bank routines as the shell's bank module.

#include "databank/BankDatei.hpp"
#include "shell/Dienste.hpp"

namespace vestral::databank {

// The routines on the project and the open bank given, and the program's UiServices.
class BankDienste : public shell::BankModul {
public:
    BankDienste(projekt::Projekt& projekt, OffeneBank& bank) : projekt_(projekt), bank_(bank) {}

    shell::BankLesen DatenbankLesen(projekt::Bankliste& bankliste, const projekt::Arbeitsumgebung& umgebung,
                                    const std::string& pfad, int typ) override;
    void DatenbankLaden(int typ, bool& fehler) override;
    void KomponentenUebernehmen() override;
    void DatenVerfuegbarkeitPruefen() override;
    void DatensituationMelden() override;

private:
    projekt::Projekt& projekt_;
    OffeneBank& bank_;
};

}  // namespace vestral::databank
