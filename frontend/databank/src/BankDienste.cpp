#include "databank/BankDienste.hpp"

#include "databank/BankDatei.hpp"
#include "databank/BankDialoge.hpp"
#include "databank/DatenVerfuegbarkeit.hpp"
#include "databank/KomponentenUebernahme.hpp"
#include "platform/UiServices.hpp"

namespace vestral::databank {

void BankDiensteEintragen(shell::Dienste& d) {
    d.DatenbankLesen = [](shell::Projekt& p, const std::string& pfad, int typ) {
        shell::BankLesen r;
        DatenbankLesen(p, offeneBank(), typ, pfad, r.Fehlt, r.Fehler);
        return r;
    };
    d.DatenbankLaden = [](int typ, bool& fehler) {
        DatenbankLaden(shell::projekt(), offeneBank(), typ, fehler, platform::ui());
    };
    d.KomponentenUebernehmen = [] {
        KomponentenUebernehmen(shell::projekt(), offeneBank(), UiMelder(platform::ui()));
    };
    d.DatenVerfuegbarkeitPruefen = [] { DatenVerfuegbarkeitPruefen(shell::projekt()); };
    d.DatensituationMelden = [] {
        DatensituationMelden(shell::projekt(), UiMelder(platform::ui()));
    };
}

}  // namespace vestral::databank
