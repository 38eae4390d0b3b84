#include "reaction/Binaerparameter.hpp"

#include "temp_folder.hpp"

#include <gtest/gtest.h>

#include <string>

namespace vestral::reaction::test {
namespace {

// The k(ij) search on a file of two entries whose second entry holds the value of the case: a
// value no run can mean (not finite, or beyond 1e6 in magnitude) is not offered but refused
// with its file and line, as a value that is no number is; a number written with a decimal comma
// is no number of the file (never the part before the comma), the fields after it are ignored.
TEST(KijSuchen, WerteOhneSinnWerdenMitIhrerZeileVerweigert) {
    struct Fall {
        const char* wert;
        KijSuche::Ergebnis ergebnis;
        double kij;
        const char* fehler;
    };
    const Fall faelle[] = {
        {"-0.2552", KijSuche::Ergebnis::Gefunden, -0.2552, ""},
        {"1e6", KijSuche::Ergebnis::Gefunden, 1e6, ""},
        {"0.0711, 273.15", KijSuche::Ergebnis::Gefunden, 0.0711, ""},
        {"1e308", KijSuche::Ergebnis::Fehler, 0.0, "Wert nicht zulässig (KIJ_PR.DAT, Zeile 4: \"1e308\")"},
        {"2147483648", KijSuche::Ergebnis::Fehler, 0.0, "Wert nicht zulässig (KIJ_PR.DAT, Zeile 4: \"2147483648\")"},
        {"-1.000001e6", KijSuche::Ergebnis::Fehler, 0.0, "Wert nicht zulässig (KIJ_PR.DAT, Zeile 4: \"-1.000001e6\")"},
        {"kein Wert", KijSuche::Ergebnis::Fehler, 0.0, "Zahl erwartet (KIJ_PR.DAT, Zeile 4: \"kein Wert\")"},
        {"0.0711x", KijSuche::Ergebnis::Fehler, 0.0, "Zahl erwartet (KIJ_PR.DAT, Zeile 4: \"0.0711x\")"},
        {"0,0711", KijSuche::Ergebnis::Fehler, 0.0, "Zahl erwartet (KIJ_PR.DAT, Zeile 4: \"0,0711\")"},
        {"-0,2552", KijSuche::Ergebnis::Fehler, 0.0, "Zahl erwartet (KIJ_PR.DAT, Zeile 4: \"-0,2552\")"},
        {"-1.000,2552", KijSuche::Ergebnis::Fehler, 0.0, "Zahl erwartet (KIJ_PR.DAT, Zeile 4: \"-1.000,2552\")"},
        {"\"0,0711\"", KijSuche::Ergebnis::Fehler, 0.0, "Zahl erwartet (KIJ_PR.DAT, Zeile 4: \"0,0711\")"},
    };
    thermo::test::TempFolder ordner;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.wert);
        const auto datei = ordner.write("KIJ_PR.DAT", "\"106-98-9\",\"106-97-8\",\"1-Butene\",\"n-Butane\"\r\n"
                                                      "0.0007,\"Quelle\"\r\n"
                                                      "\"7664-41-7\",\"7732-18-5\",\"Ammonia\",\"Water\"\r\n" +
                                                          std::string(f.wert) + ",\"Quelle\"\r\n");
        const KijSuche s = KijSuchen(datei.string(), "7732-18-5 ", " 7664-41-7");
        EXPECT_EQ(s.ergebnis, f.ergebnis);
        EXPECT_EQ(s.kij, f.kij);
        EXPECT_EQ(s.fehler, f.fehler);
    }
}

}  // namespace
}  // namespace vestral::reaction::test
