#pragma once

// The bank routines as the shell's bank module.

#include "shell/Dienste.hpp"

namespace vestral::databank {

// The routines on the project given, the open bank and the program's UiServices.
class BankDienste : public shell::BankModul {
public:
    explicit BankDienste(shell::Projekt& projekt) : projekt_(projekt) {}

    shell::BankLesen DatenbankLesen(shell::Bankliste& bankliste, const shell::Arbeitsumgebung& umgebung,
                                    const std::string& pfad, int typ) override;
    void DatenbankLaden(int typ, bool& fehler) override;
    void KomponentenUebernehmen() override;
    void DatenVerfuegbarkeitPruefen() override;
    void DatensituationMelden() override;

private:
    shell::Projekt& projekt_;
};

}  // namespace vestral::databank
