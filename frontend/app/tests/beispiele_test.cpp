// The example projects of data/examples: made here by the program's own project writer and
// compared with the shipped files; each shipped file loads without a message. With the
// environment variable VESTRAL_BEISPIELE_SCHREIBEN set, the files are written into the source
// folder instead (after a change of the shipped bank).

#include "platform/QtTestKlassen.hpp"
#include "platform/TestPfade.hpp"
#include "ModuleAnmelden.hpp"
#include "ProjektFixture.hpp"
#include "common/atomic_file.hpp"
#include "common/cp1252.hpp"
#include "databank/BankDatei.hpp"
#include "databank/KomponentenUebernahme.hpp"
#include "platform/ScriptedUi.hpp"
#include "shell/Declare.hpp"
#include "shell/Dienste.hpp"
#include "shell/ProjektDatei.hpp"
#include "shell/Routinen.hpp"
#include "shell/mdiVestral.hpp"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <string>
#include <vector>

using namespace vestral;
using namespace vestral::shell;
using namespace vestral::projekt;

namespace {

const char* const kDatum = "01.12.2026";

struct Beispiel {
    const char* datei;
    std::function<Projekt()> bauen;
};

// A project on the shipped bank: the substances by registry number, as the substance choice
// hands them over.
Projekt bankProjekt(const std::vector<const char*>& cas, int reaktionen) {
    Projekt p = shell::test::startProjekt();
    databank::OffeneBank bank;
    bool fehlt = false, fehler = false;
    databank::DatenbankLesen(p.bankliste, p.umgebung, bank, 7, "BEISPIEL.Z07", fehlt, fehler);
    p.status.BankGeladen = true;
    p.bankliste.BankTyp = 7;
    p.bankliste.BankDateiZ07 = bank.pfad().generic_string();
    ProjektDimensionieren(p, static_cast<int>(cas.size()), reaktionen, reaktionen);
    for (std::size_t i = 0; i < cas.size(); ++i) {
        std::string c = cas[i];
        p.komponenten.Stoffe.at(i + 1).BankSatzNr = IndexVonCAS(c, p.bankliste);
    }
    databank::KomponentenUebernehmen(p.komponenten, p.umgebung, p.bankliste, bank);
    for (int j = 1; j <= reaktionen; ++j) {
        p.reaktionen.ReaktionsIndex[static_cast<std::size_t>(j)] = static_cast<std::int16_t>(j);
        p.reaktionen.ReaktionGewaehlt[static_cast<std::size_t>(j)] = true;
    }
    p.reaktionen.RangTest = 0;  // the rank test passed: independent reactions
    for (int i = 1; i <= p.komponenten.AnzahlStoffe; ++i) p.komponenten.Stoffe.at(i).CpGl = 1;
    return p;
}

void reaktion(Projekt& p, int r, const std::vector<double>& nu) {
    for (std::size_t i = 0; i < nu.size(); ++i) p.reaktionen.StoechMatrix[i + 1][static_cast<std::size_t>(r)] = nu[i];
}

const std::vector<Beispiel>& beispiele() {
    static const std::vector<Beispiel> liste = {
        // N2 + 3 H2 = 2 NH3 in the ideal gas at 700 K and 101.325 kPa, start 1 : 3 kmol
        {"Ammoniaksynthese.PJ6",
         [] {
             Projekt p = bankProjekt({"7727-37-9", "1333-74-0", "7664-41-7"}, 1);
             reaktion(p, 1, {-1, -3, 2});
             p.bedingungen.TSystem = 700.0;
             p.bedingungen.pSystem = 101.325;
             for (int i = 1; const double n0 : {1.0, 3.0, 0.0}) p.komponenten.Stoffe.at(i++).Anfangsmenge = n0;
             p.bedingungen.PhasenZustand = 1;
             p.umgebung.ProjektKommentar = "Ammoniaksynthese N2 + 3 H2 = 2 NH3, ideales Gas, 700 K";
             return p;
         }},
        // N2O4 = 2 NO2 without bank: molar masses typed, delta(R)g0 at 298.15 K typed
        {"Distickstofftetroxid_ohne_Datenbank.PJ6",
         [] {
             Projekt p = shell::test::startProjekt(2, 1, 1);
             p.status.OhneDatenbank = true;
             p.optionen.ManuellK = true;
             p.optionen.CpWarnungAus = true;
             p.bedingungen.KEingabeDeltaG = true;
             const std::pair<const char*, float> stoffe[] = {{"Distickstofftetroxid", 92.011f},
                                                             {"Stickstoffdioxid", 46.0055f}};
             const char* formeln[] = {"N2O4", "NO2"};
             for (int i = 1; i <= 2; ++i) {
                 auto& k = p.komponenten.Stoffe.at(i).Komponente;
                 k.Name = FesterText(stoffe[i - 1].first, kNameLaenge);
                 k.Molmasse = stoffe[i - 1].second;
                 k.Formel = FesterText(formeln[i - 1], kFormelLaenge);
             }
             reaktion(p, 1, {-1, 2});
             p.reaktionen.ReaktionsIndex[1] = 1;
             p.reaktionen.ReaktionGewaehlt[1] = true;
             p.reaktionen.RangTest = 0;
             // 2 x 51.31 - 97.89 kJ/mol (NBS tables, Wagman et al. 1982)
             p.reaktionen.DeltaRG0[1] = 4730.0;
             p.bedingungen.TSystem = 298.15;
             p.bedingungen.pSystem = 101.325;
             for (int i = 1; const double n0 : {1.0, 0.0}) p.komponenten.Stoffe.at(i++).Anfangsmenge = n0;
             p.umgebung.ProjektKommentar = "N2O4 = 2 NO2 ohne Datenbank, delta(R)g0 eingegeben";
             return p;
         }},
        // CH3COOH + C2H5OH = CH3COOC2H5 + H2O, vapour-liquid at 355 K and 120 kPa (between the dew
        // and the bubble pressure of the equilibrium mixture), modified UNIFAC
        {"Veresterung_Dampf_Fluessig.PJ6",
         [] {
             Projekt p = bankProjekt({"64-19-7", "64-17-5", "141-78-6", "7732-18-5"}, 1);
             reaktion(p, 1, {-1, -1, 1, 1});
             p.bedingungen.TSystem = 355.0;
             p.bedingungen.pSystem = 120.0;
             for (int i = 1; const double n0 : {1.0, 1.0, 0.0, 0.0}) p.komponenten.Stoffe.at(i++).Anfangsmenge = n0;
             p.bedingungen.PhasenZustand = 3;
             p.modelle.GEModell = Aktivitaetsmodell::ModifiedUnifac;
             for (int i = 1; i <= 4; ++i) p.komponenten.Stoffe.at(i).DampfdruckGl = 1;
             p.umgebung.ProjektKommentar = "Veresterung Essigsäure + Ethanol, Dampf-Flüssig, mod. UNIFAC";
             return p;
         }},
    };
    return liste;
}

std::string lesen(const QString& pfad) {
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll().toStdString();
}

}  // namespace

class BeispieleTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void examplesAreWhatTheWriterMakes();
    void examplesLoadWithoutMessage();

private:
    void situationPruefen(mdiVestral& w, const QString& pfad);

    QTemporaryDir* dir_ = nullptr;
    platform::ScriptedUi* ui_ = nullptr;
    platform::UiTausch* tausch_ = nullptr;
    Sitzung sitzung_;
};

void BeispieleTest::init() {
    dir_ = new QTemporaryDir();
    QVERIFY(QFile::copy(vestral::platform::Quellpfad("data/BEISPIEL.Z07"), dir_->filePath("BEISPIEL.Z07")));
    ProgrammVerzeichnisFestlegen(dir_->path().toStdString());
    ProgrammVerzeichnisSetzen();
    ui_ = new platform::ScriptedUi();
    tausch_ = new platform::UiTausch(*ui_);
    sitzung_ = Sitzung{};
}

void BeispieleTest::cleanup() {
    delete tausch_;
    delete ui_;
    delete dir_;
}

void BeispieleTest::examplesAreWhatTheWriterMakes() {
    const bool schreiben = qEnvironmentVariableIsSet("VESTRAL_BEISPIELE_SCHREIBEN");
    for (const Beispiel& b : beispiele()) {
        const std::string text = utf8ToCp1252(ProjektDateiText(b.bauen(), kDatum));
        const QString ziel = vestral::platform::Quellpfad("data/examples/") + QString::fromUtf8(b.datei);
        if (schreiben) QVERIFY(writeFileAtomic(ziel.toStdString(), text).ok);
        QVERIFY2(lesen(ziel) == text, b.datei);
    }
    QVERIFY(ui_->meldungen().empty());
}

void BeispieleTest::examplesLoadWithoutMessage() {
    app::ModuleAnmelden module(sitzung_);
    for (const Beispiel& b : beispiele()) {
        const QString pfad = dir_->filePath(QString::fromUtf8(b.datei));
        QVERIFY(QFile::copy(vestral::platform::Quellpfad("data/examples/") + QString::fromUtf8(b.datei), pfad));
        sitzung_.projekt = Projekt{};
        ui_->leeren();
        {
            mdiVestral w(sitzung_, module.registrierte());
            w.show();
            w.starten(pfad);
            QVERIFY2(sitzung_.projekt.status.ProjektKomplett, b.datei);
            // the note on a project without bank is the one message such a project brings
            for (const auto& m : ui_->meldungen()) QVERIFY2(sitzung_.projekt.status.OhneDatenbank && m.titel == QStringLiteral("Hinweis"), qPrintable(m.text));
            const Projekt erwartet = b.bauen();
            QCOMPARE(sitzung_.projekt.komponenten.AnzahlStoffe, erwartet.komponenten.AnzahlStoffe);
            for (int i = 1; i <= erwartet.komponenten.AnzahlStoffe; ++i)
                QCOMPARE(RTrim(sitzung_.projekt.komponenten.Stoffe.at(i).Komponente.Name),
                         RTrim(erwartet.komponenten.Stoffe.at(i).Komponente.Name));
            QCOMPARE(sitzung_.projekt.modelle.GEModell, erwartet.modelle.GEModell);
            QCOMPARE(sitzung_.projekt.bedingungen.PhasenZustand, erwartet.bedingungen.PhasenZustand);
            situationPruefen(w, pfad);
            w.close();
        }
    }
}

// The loaded example in the program-situation report; a project on the shipped bank starts with
// an exergy table that serves all its substances.
void BeispieleTest::situationPruefen(mdiVestral& w, const QString& pfad) {
    const Projekt& p = sitzung_.projekt;
    ui_->leeren();
    w.aktion(QStringLiteral("mnuStatus"))->trigger();
    const auto m = ui_->meldungen();
    QVERIFY(!m.empty());
    QCOMPARE(m.back().titel, QStringLiteral(" gegenwärtige  Programmsituation "));
    const QString& t = m.back().text;
    QVERIFY(t.contains(QStringLiteral("Projekt ist komplett definiert")));
    QVERIFY(t.contains(QStringLiteral("(geladenes Projektfile: ") + pfad + QLatin1Char(')')));
    if (p.status.OhneDatenbank) {  // a fresh start without a bank: the project's own kind
        QVERIFY2(t.contains(QStringLiteral("Projekt ohne Datenbank-Unterstützung;\r\n Verwendung eigener Gleichgewichtskonstanten")),
                 qPrintable(t));
        for (std::size_t i = 1; i <= static_cast<std::size_t>(p.komponenten.AnzahlStoffe); ++i)
            QVERIFY(t.contains(QString::fromStdString(RTrim(p.komponenten.Stoffe.at(i).Komponente.Name))));
        return;
    }
    QVERIFY(t.contains(QStringLiteral("Datenbank ") + QString::fromStdString(p.bankliste.BankDateiZ07)));
    QVERIFY(t.contains(QStringLiteral("mit %1 Stoffen geladen").arg(p.bankliste.BankAnzahl)));
    QCOMPARE(p.optionen.ExergieTabelle, std::int16_t(2));
    for (std::size_t i = 1; i <= static_cast<std::size_t>(p.komponenten.AnzahlStoffe); ++i) {
        const QString name = QString::fromStdString(RTrim(p.komponenten.Stoffe.at(i).Komponente.Name));
        QVERIFY2(t.contains(name + QStringLiteral(" (lfd. Nr. %1)").arg(p.komponenten.Stoffe.at(i).BankSatzNr)), qPrintable(name));
        QVERIFY2(p.komponenten.Stoffe.at(i).Komponente.ElementExergieSumme2 != 0.0f, qPrintable(name));
    }
}

VESTRAL_QTEST(BeispieleTest)
#include "beispiele_test.moc"
