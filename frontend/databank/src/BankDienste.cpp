#include "databank/BankDienste.hpp"

#include "databank/BankDatei.hpp"
#include "databank/BankDialoge.hpp"
#include "databank/DatenVerfuegbarkeit.hpp"
#include "databank/KomponentenUebernahme.hpp"
#include "platform/UiServices.hpp"

namespace vestral::databank {

namespace {

// The routines on the program-wide project state, the open bank and the program's UiServices.
class BankDienste : public shell::BankModul {
public:
    shell::BankLesen DatenbankLesen(shell::Projekt& p, const std::string& pfad, int typ) override {
        shell::BankLesen r;
        databank::DatenbankLesen(p, offeneBank(), typ, pfad, r.Fehlt, r.Fehler);
        return r;
    }
    void DatenbankLaden(int typ, bool& fehler) override {
        databank::DatenbankLaden(shell::projekt(), offeneBank(), typ, fehler, platform::ui());
    }
    void KomponentenUebernehmen() override {
        databank::KomponentenUebernehmen(shell::projekt(), offeneBank(), UiMelder(platform::ui()));
    }
    void DatenVerfuegbarkeitPruefen() override { databank::DatenVerfuegbarkeitPruefen(shell::projekt()); }
    void DatensituationMelden() override {
        databank::DatensituationMelden(shell::projekt(), UiMelder(platform::ui()));
    }
};

}  // namespace

void BankDiensteEintragen(shell::Dienste& d) {
    static BankDienste dienste;
    d.bank = &dienste;
}

}  // namespace vestral::databank
