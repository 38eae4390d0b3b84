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

// A file cut short (its last line without a line end, here in the second entry's header or value)
// answers a search that reaches the cut with the line where the lost entries begin, never with
// "not found"; an entry before the cut is found, and a whole file answers "not found" for a pair
// it lacks.
TEST(KijSuchen, GekuerzteDateiNenntDieVerlorenenEintraege) {
    const std::string ganz = "\"106-98-9\",\"106-97-8\",\"1-Butene\",\"n-Butane\"\r\n"
                             "0.0007,\"Quelle\"\r\n"
                             "\"7664-41-7\",\"7732-18-5\",\"Ammonia\",\"Water\"\r\n"
                             "-0.2552,\"Quelle\"\r\n";
    thermo::test::TempFolder ordner;
    struct Fall {
        std::size_t laenge;  // bytes of the whole file kept
        const char* casI;
        KijSuche::Ergebnis ergebnis;
        const char* fehler;
    };
    const std::size_t zweiterKopf = ganz.find("\"7664"), zweiterWert = ganz.find("-0.2552");
    const Fall faelle[] = {
        {ganz.size(), "7732-18-5", KijSuche::Ergebnis::Gefunden, ""},
        {ganz.size(), "74-82-8", KijSuche::Ergebnis::NichtGefunden, ""},
        {zweiterWert + 5, "106-98-9", KijSuche::Ergebnis::Gefunden, ""},
        {zweiterWert + 5, "7732-18-5", KijSuche::Ergebnis::Fehler, "Datei gekürzt, die Einträge ab dieser Zeile fehlen (KIJ_PR.DAT, Zeile 4)"},
        {zweiterWert + 5, "74-82-8", KijSuche::Ergebnis::Fehler, "Datei gekürzt, die Einträge ab dieser Zeile fehlen (KIJ_PR.DAT, Zeile 4)"},
        {zweiterKopf + 12, "74-82-8", KijSuche::Ergebnis::Fehler, "Datei gekürzt, die Einträge ab dieser Zeile fehlen (KIJ_PR.DAT, Zeile 3)"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::to_string(f.laenge) + " " + f.casI);
        const auto datei = ordner.write("KIJ_PR.DAT", ganz.substr(0, f.laenge));
        const KijSuche s = KijSuchen(datei.string(), f.casI, f.casI == std::string("106-98-9") ? "106-97-8" : "7664-41-7");
        EXPECT_EQ(s.ergebnis, f.ergebnis);
        EXPECT_EQ(s.fehler, f.fehler);
    }
}

}  // namespace
}  // namespace vestral::reaction::test
