#pragma once

// Test helpers: a program folder of its own holding the built console programs and the shipped
// data, fake console programs, and the demo project (ammonia synthesis N2 + 3 H2 = 2 NH3 in the
// ideal gas at 700 K and 101.325 kPa, start 1 : 3 kmol) built from the shipped bank.

#include "databank/BankDatei.hpp"
#include "common/text_lines.hpp"
#include "databank/KomponentenUebernahme.hpp"
#include "databank/Temperaturfunktionen.hpp"
#include "runs/Ergebnisdateien.hpp"
#include "stand/Laufstand.hpp"
#include "shell/Declare.hpp"
#include "shell/Routinen.hpp"
#include "scratch_folder.hpp"
#include "test_paths.hpp"

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

namespace vestral::runs::test {

namespace fs = std::filesystem;

inline const fs::path& binOrdner() {
    static const fs::path p = vestral::test::binDir();
    return p;
}

// The whole content of a file (empty when it cannot be read).
inline std::string dateiLesen(const fs::path& p) { return readFileBytes(p).value_or(std::string()); }

// A fresh program folder (its name holds blanks) with links to the console programs and the
// shipped data files; it becomes the program folder until the end of its life.
class Programmordner {
public:
    explicit Programmordner(const std::string& name = "Programm Ordner")
        : ordner_("vestral runs"), pfad_(ordner_ / name) {
        fs::create_directories(pfad_);
        vorher_ = shell::ProgrammVerzeichnis();
        shell::ProgrammVerzeichnisFestlegen(pfad_.string());
    }
    ~Programmordner() {
        shell::ProgrammVerzeichnisFestlegen(vorher_);
        std::error_code ec;
        fs::current_path(fs::temp_directory_path(), ec);
    }
    Programmordner(const Programmordner&) = delete;
    Programmordner& operator=(const Programmordner&) = delete;

    const fs::path& pfad() const { return pfad_; }

    // The built console programs and every shipped data file, linked; run files that a program
    // started in the build's folder left there are not (the front end would write through the link).
    void echteProgramme() {
        for (const auto& e : fs::directory_iterator(binOrdner())) {
            const std::string n = e.path().filename().string();
            const bool programm = n == "PUREFN" || n == "EQSOLV";
            const bool geliefert = fs::exists(vestral::test::sourceDir() / "data" / n);
            if ((e.is_regular_file() && (programm || geliefert)) || n == "demo")
                fs::create_symlink(e.path(), pfad_ / n);
        }
    }
    // A fake console program: a shell script with the given body (in place of a link, never
    // through it).
    void falschesProgramm(const std::string& name, const std::string& rumpf) {
        const fs::path p = pfad_ / name;
        fs::remove(p);
        std::ofstream(p) << "#!/bin/sh\n" << rumpf << "\n";
        fs::permissions(p, fs::perms::owner_all);
    }
    void schreiben(const std::string& name, const std::string& inhalt) {
        fs::remove(pfad_ / name);
        std::ofstream(pfad_ / name, std::ios::binary) << inhalt;
    }
    bool gibt(const std::string& name) const { return fs::exists(pfad_ / name); }

private:
    vestral::test::ScratchFolder ordner_;
    fs::path pfad_;
    std::string vorher_;
};

// Substances taken over from the open bank with their start amounts, and the chosen reactions
// over them, nu[j][i] (each substance with the ideal-gas cp set cpGl: 1 polynomial, 2 sinh/cosh).
struct Vorlage {
    const char* cas;
    double n0;  // start amount, kmol
};
inline void reaktionssystem(projekt::Projekt& p, databank::OffeneBank& bank, const std::vector<Vorlage>& stoffe,
                            const std::vector<std::vector<double>>& nu, std::int16_t cpGl = 1) {
    const int n = static_cast<int>(stoffe.size()), r = static_cast<int>(nu.size());
    projekt::ProjektDimensionieren(p, n, r, r);
    p.modelle.WWParameter.dimensionieren(n);
    for (int i = 1; i <= n; ++i) {
        std::string cas = stoffe[static_cast<std::size_t>(i - 1)].cas;
        p.komponenten.Stoffe.at(i).BankSatzNr = shell::IndexVonCAS(cas, p.bankliste);
    }
    databank::KomponentenUebernehmen(p.komponenten, p.umgebung, p.bankliste, bank, {});
    for (int j = 1; j <= r; ++j) {
        p.reaktionen.ReaktionGewaehlt[static_cast<std::size_t>(j)] = true;
        p.reaktionen.ReaktionsIndex[static_cast<std::size_t>(j)] = static_cast<std::int16_t>(j);
        for (int i = 1; i <= n; ++i)
            p.reaktionen.StoechMatrix[i][j] = p.reaktionen.ArbeitsMatrix[i][j] =
                nu[static_cast<std::size_t>(j - 1)][static_cast<std::size_t>(i - 1)];
    }
    for (int i = 1; i <= n; ++i) {
        p.komponenten.Stoffe.at(i).CpGl = cpGl;
        p.komponenten.Stoffe.at(i).Anfangsmenge = stoffe[static_cast<std::size_t>(i - 1)].n0;
    }
}

// One reaction of the given substances, taken over from the open bank.
struct Teilnehmer {
    const char* cas;
    double nu;  // stoichiometric coefficient
    double n0;  // start amount, kmol
};
inline void eineReaktion(projekt::Projekt& p, databank::OffeneBank& bank, std::initializer_list<Teilnehmer> stoffe) {
    std::vector<Vorlage> vorlagen;
    std::vector<std::vector<double>> nu(1);
    for (const Teilnehmer& t : stoffe) {
        vorlagen.push_back({t.cas, t.n0});
        nu[0].push_back(t.nu);
    }
    reaktionssystem(p, bank, vorlagen, nu);
}

// A shipped master bank opened as the project's bank.
inline void bankOeffnen(projekt::Projekt& p, databank::OffeneBank& bank, const char* name) {
    bool fehlt = false, fehler = false;
    std::string grund;
    if (!databank::DatenbankLesen(p.bankliste, p.umgebung, bank, 7, (binOrdner() / name).string(), fehlt, fehler, &grund))
        throw std::runtime_error(std::string("shipped bank ") + name + ": " + grund);
    p.bankliste.BankTyp = 7;
    p.bankliste.BankDateiZ07 = (binOrdner() / name).string();
}

// The demo project on the shipped bank, as the windows leave it before "Weiter >".
inline void demoProjektBauen(projekt::Projekt& p, databank::OffeneBank& bank) {
    shell::StartwerteSetzen(p, shell::ProgrammVerzeichnis(), nullptr);
    bankOeffnen(p, bank, "BEISPIEL.Z07");
    eineReaktion(p, bank, {{"7727-37-9", -1, 1}, {"1333-74-0", -3, 3}, {"7664-41-7", 2, 0}});  // N2, H2, NH3
    p.modelle.DampfModell = projekt::Dampfphasenmodell::Idealgas;
    p.modelle.MischRegel = projekt::Mischungsregel::VanDerWaals;
    p.modelle.GEModell = projekt::Aktivitaetsmodell::IdealeMischung;
    p.bedingungen.PhasenZustand = 1;
    p.bedingungen.ProzessModus = 1;
    p.bedingungen.AnfangsEndDefinition = 1;
    p.modelle.GMinMethode = projekt::GMinVerfahren::Newton;
    p.modelle.ModelleGesetzt = true;
    p.status.ProjektDefiniert = true;
    p.bedingungen.TSystem = p.bedingungen.TAnfang = 700.0;
    p.bedingungen.pSystem = p.bedingungen.pAnfang = 101.325;
    p.optionen.TUmgebung = 298.15;
    p.optionen.pUmgebung = 101.325;
    std::string d1, d2;
    databank::MolvolumenBerechnen(p.komponenten, p.bedingungen, p.status, d1, d2, {});
}

// The same with the run state sized for it.
inline void demoProjektBauen(projekt::Projekt& p, stand::Laufstand& l, databank::OffeneBank& bank) {
    demoProjektBauen(p, bank);
    stand::LaufstandDimensionieren(l, p.komponenten.AnzahlStoffe, p.reaktionen.AnzahlReaktionen, p.reaktionen.AnzahlReaktionenAktiv);
}

// Esterification acetic acid + ethanol = ethyl acetate + water from 1 : 1 kmol, vapour and liquid
// at 355 K and 120 kPa (between the dew and the bubble pressure), ideal vapour, the given activity model.
inline void esterProjektBauen(projekt::Projekt& p, databank::OffeneBank& bank, projekt::Aktivitaetsmodell geModell) {
    demoProjektBauen(p, bank);
    eineReaktion(p, bank, {{"64-19-7", -1, 1}, {"64-17-5", -1, 1}, {"141-78-6", 1, 0}, {"7732-18-5", 1, 0}});
    p.bedingungen.PhasenZustand = 3;
    p.modelle.GEModell = geModell;
    p.bedingungen.TSystem = p.bedingungen.TAnfang = 355.0;
    p.bedingungen.pSystem = p.bedingungen.pAnfang = 120.0;
}

inline void esterProjektBauen(projekt::Projekt& p, stand::Laufstand& l, databank::OffeneBank& bank,
                              projekt::Aktivitaetsmodell geModell) {
    esterProjektBauen(p, bank, geModell);
    stand::LaufstandDimensionieren(l, p.komponenten.AnzahlStoffe, p.reaktionen.AnzahlReaktionen, p.reaktionen.AnzahlReaktionenAktiv);
}

// A flame's start at 298.15 K and 101.325 kPa with the held pair of the process mode, and the
// run state sized for it.
inline void flammenBedingungen(projekt::Projekt& p, stand::Laufstand& l, std::int16_t modus) {
    p.bedingungen.ProzessModus = modus;
    p.bedingungen.TSystem = p.bedingungen.TAnfang = 298.15;
    p.bedingungen.pSystem = p.bedingungen.pAnfang = 101.325;
    std::string d1, d2;
    databank::MolvolumenBerechnen(p.komponenten, p.bedingungen, p.status, d1, d2, {});
    stand::LaufstandDimensionieren(l, p.komponenten.AnzahlStoffe, p.reaktionen.AnzahlReaktionen, p.reaktionen.AnzahlReaktionenAktiv);
}

// The adiabatic flame of methane in air (1 : 2 : 7.52 kmol methane, oxygen, nitrogen) with
// dissociation on STOFFBANK.Z07: CH4 + 2 O2 = CO2 + 2 H2O, CO2 = CO + 1/2 O2, H2O = H2 + 1/2 O2,
// ideal gas, H and p held from 298.15 K and 101.325 kPa; cp sets cpGl (1 polynomial, 2 sinh/cosh).
inline void flammenProjektBauen(projekt::Projekt& p, stand::Laufstand& l, databank::OffeneBank& bank,
                                std::int16_t cpGl = 1) {
    demoProjektBauen(p, bank);
    bankOeffnen(p, bank, "STOFFBANK.Z07");
    // CH4, O2, N2, CO2, H2O, CO, H2
    reaktionssystem(p, bank,
                    {{"74-82-8", 1.0}, {"7782-44-7", 2.0}, {"7727-37-9", 7.52}, {"124-38-9", 0.0},
                     {"7732-18-5", 0.0}, {"630-08-0", 0.0}, {"1333-74-0", 0.0}},
                    {{-1, -2, 0, 1, 2, 0, 0}, {0, 0.5, 0, -1, 0, 1, 0}, {0, 0.5, 0, 0, -1, 0, 1}}, cpGl);
    flammenBedingungen(p, l, projekt::Prozessmodi::IsenthalpIsobar);
}

// Hydrogen in air (2 : 1 : 3.76 kmol hydrogen, oxygen, nitrogen) with dissociation on
// STOFFBANK.Z07: H2 + 1/2 O2 = H2O, H2 = 2 H, O2 = 2 O, H2O = OH + 1/2 H2, ideal gas, from
// 298.15 K and 101.325 kPa with the held pair of the process mode (H and p, or U and V).
inline void wasserstoffFlammeBauen(projekt::Projekt& p, stand::Laufstand& l, databank::OffeneBank& bank,
                                   std::int16_t modus, std::int16_t cpGl) {
    demoProjektBauen(p, bank);
    bankOeffnen(p, bank, "STOFFBANK.Z07");
    // H2, O2, N2, H2O, H, O, OH
    reaktionssystem(p, bank,
                    {{"1333-74-0", 2.0}, {"7782-44-7", 1.0}, {"7727-37-9", 3.76}, {"7732-18-5", 0.0},
                     {"12385-13-6", 0.0}, {"17778-80-2", 0.0}, {"3352-57-6", 0.0}},
                    {{-1, -0.5, 0, 1, 0, 0, 0}, {-1, 0, 0, 0, 2, 0, 0}, {0, -1, 0, 0, 0, 2, 0}, {0.5, 0, 0, -1, 0, 0, 1}},
                    cpGl);
    flammenBedingungen(p, l, modus);
}

}  // namespace vestral::runs::test
