// Every help topic the programs open has a real German page: the topic ids are collected from the
// sources of the front end, Dexil and aliaschk (calls of hilfe(), HilfeTaste() and the kHilfe
// constants), and each must have its page in data/help/ and in the program folder's help/.

#include "test_paths.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string lesen(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Where each topic id is used: id -> first file that uses it.
struct Themen {
    std::map<int, std::string> ids;
    std::set<std::string> offen;  // arguments naming no number and no kHilfe constant
};

Themen themenSammeln() {
    Themen t;
    std::map<std::string, int> konstanten;
    std::vector<std::pair<std::string, std::string>> aufrufe;  // argument, file
    const std::regex konstante(R"((kHilfe\w*)\s*=\s*(\d+))");
    // ui().hilfe(12109), hilfe(80090), HilfeTaste(this, kHilfeX), hilfe("cmdX", 6000)
    const std::regex aufruf(R"re(\b(?:hilfe|HilfeTaste)\s*\(\s*(?:[^(),]*,\s*)?([A-Za-z_]\w*|\d+)\s*\))re");
    for (const char* modul : {"frontend", "labtool", "synonymcheck"}) {
        for (const auto& e : fs::recursive_directory_iterator(vestral::test::sourceDir() / modul)) {
            const fs::path& p = e.path();
            if (!e.is_regular_file() || (p.extension() != ".cpp" && p.extension() != ".hpp")) continue;
            const std::string rel = fs::relative(p, vestral::test::sourceDir()).generic_string();
            if (rel.find("/tests/") != std::string::npos || rel.find("/testsupport/") != std::string::npos) continue;
            const std::string text = lesen(p);
            for (std::sregex_iterator m(text.begin(), text.end(), konstante), ende; m != ende; ++m)
                konstanten[(*m)[1]] = std::stoi((*m)[2]);
            for (std::sregex_iterator m(text.begin(), text.end(), aufruf), ende; m != ende; ++m)
                aufrufe.emplace_back((*m)[1], rel);
        }
    }
    // parameters of the helpers that pass a topic on
    const std::set<std::string> weitergereicht{"thema", "themaId", "hilfeThema"};
    for (const auto& [arg, datei] : aufrufe) {
        if (std::isdigit(static_cast<unsigned char>(arg[0]))) {
            t.ids.emplace(std::stoi(arg), datei);
        } else if (const auto k = konstanten.find(arg); k != konstanten.end()) {
            t.ids.emplace(k->second, datei);
        } else if (!weitergereicht.count(arg)) {
            t.offen.insert(arg + " in " + datei);
        }
    }
    for (const auto& [name, id] : konstanten) t.ids.emplace(id, name);
    return t;
}

// The text a reader sees: tags removed, entities of the pages reduced to one character.
std::string sichtbarerText(const std::string& html) {
    std::string body = html;
    if (const auto b = body.find("<body"); b != std::string::npos) body = body.substr(b);
    std::string t = std::regex_replace(body, std::regex("<[^>]*>"), " ");
    t = std::regex_replace(t, std::regex("&[a-zA-Z]+;|&#\\d+;"), "x");
    return std::regex_replace(t, std::regex("\\s+"), " ");
}

}  // namespace

TEST(Hilfethemen, EveryTopicUsedInTheCodeHasARealPage) {
    const Themen t = themenSammeln();
    for (const std::string& o : t.offen) ADD_FAILURE() << "topic argument not resolved: " << o;
    // the topics of the main window's help menu and its first button are among them
    for (int id : {80090, 80095, 11124, 11223, 25771, 12109, 91000})
        EXPECT_TRUE(t.ids.count(id)) << id << " not found in the sources";

    for (const auto& [id, woher] : t.ids) {
        SCOPED_TRACE("topic " + std::to_string(id) + " (" + woher + ")");
        const std::string name = std::to_string(id) + ".html";
        const fs::path quelle = vestral::test::sourceDir() / "data" / "help" / name;
        ASSERT_TRUE(fs::exists(quelle)) << "no page " << quelle;
        const fs::path installiert = vestral::test::binDir() / "help" / name;
        ASSERT_TRUE(fs::exists(installiert)) << "page not in the program folder: " << installiert;
        EXPECT_EQ(lesen(installiert), lesen(quelle));

        const std::string html = lesen(quelle);
        EXPECT_NE(html.find("<html lang=\"de\">"), std::string::npos);
        EXPECT_TRUE(std::regex_search(html, std::regex("<title>[^<]+</title>")));
        EXPECT_TRUE(std::regex_search(html, std::regex("<h1>[^<]+</h1>")));
        const std::string text = sichtbarerText(html);
        for (const char* platzhalter : {"Vorläufige Seite", "Text folgt", "Platzhalter", "TODO", "Lorem"})
            EXPECT_EQ(text.find(platzhalter), std::string::npos) << "placeholder text: " << platzhalter;
        // a page says what the window is for and what its controls do, not one line
        EXPECT_GE(text.size(), 400u) << text;
    }
}

TEST(Hilfethemen, LinksBetweenPagesLeadToPages) {
    const fs::path ordner = vestral::test::sourceDir() / "data" / "help";
    const std::regex verweis(R"re(href="([^"#]+)")re");
    int verweise = 0;
    for (const auto& e : fs::directory_iterator(ordner)) {
        if (e.path().extension() != ".html") continue;
        const std::string html = lesen(e.path());
        for (std::sregex_iterator m(html.begin(), html.end(), verweis), ende; m != ende; ++m, ++verweise)
            EXPECT_TRUE(fs::exists(ordner / (*m)[1].str())) << e.path().filename() << " links to " << (*m)[1];
    }
    EXPECT_GT(verweise, 20);  // the index page links every topic
}

// The advice of a failed run points to "Tipps & Tricks": the page says what to do when a run
// fails or overruns its time, with the limits the front end waits (10 s per chosen reaction for
// the pure-substance run, 20 s for the equilibrium run).
TEST(Hilfethemen, TipsSayWhatToDoWhenARunFailsOrOverruns) {
    const std::string text = sichtbarerText(lesen(vestral::test::binDir() / "help" / "11124.html"));
    for (const char* soll : {"Wenn eine Rechnung scheitert oder zu lange dauert", "10 Sekunden je gewählter Reaktion",
                             "20 Sekunden", "Fehler aufgetreten (kein Rückkehrfile", "Daten-Situation", "K-Stopp",
                             "Ergebnis-Liste", "Rechnung dauert zu lange"})
        EXPECT_NE(text.find(soll), std::string::npos) << soll;
}
