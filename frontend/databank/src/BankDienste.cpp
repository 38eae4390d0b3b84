/*
 * Binds the databank functions to one project and its open bank, so the shell can call them
 * without arguments. Messages go to the application's UiServices through UiMelder.
 */
#include "databank/BankDienste.hpp"

#include "databank/BankDatei.hpp"
#include "databank/BankDialoge.hpp"
#include "databank/DatenVerfuegbarkeit.hpp"
#include "databank/KomponentenUebernahme.hpp"
#include "platform/UiServices.hpp"

namespace vestral::databank {

shell::BankLesen BankDienste::DatenbankLesen(projekt::Bankliste& bankliste, const projekt::Arbeitsumgebung& umgebung,
                                             const std::string& pfad, int typ) {
    shell::BankLesen r;
    // The boolean result is not used; the outcome is carried by Fehlt, Fehler and Grund.
    databank::DatenbankLesen(bankliste, umgebung, bank_, typ, pfad, r.Fehlt, r.Fehler, &r.Grund);
    return r;
}

void BankDienste::DatenbankLaden(int typ, bool& fehler) {
    databank::DatenbankLaden(projekt_.bankliste, projekt_.status, projekt_.umgebung, bank_, typ, fehler, platform::ui());
}

void BankDienste::KomponentenUebernehmen() {
    databank::KomponentenUebernehmen(projekt_.komponenten, projekt_.umgebung, projekt_.bankliste, bank_, UiMelder(platform::ui()));
}

void BankDienste::DatenVerfuegbarkeitPruefen() { databank::DatenVerfuegbarkeitPruefen(projekt_.komponenten, projekt_.modelle, projekt_.verfuegbar); }

void BankDienste::DatensituationMelden() { databank::DatensituationMelden(projekt_, UiMelder(platform::ui())); }

}  // namespace vestral::databank
