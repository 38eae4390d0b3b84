#include "labtool/Atome.hpp"

#include "common/number_text.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace vestral::labtool {

namespace {

// Molar masses: IUPAC 2007 standard atomic weights; deuterium and tritium are nuclide masses
// (NIST, Atomic Weights and Isotopic Compositions).
constexpr std::array<AtomDaten, 120> atomTabelle{{
    {"D", "Deuterium", "2.01410178"},
    {"T", "Tritium", "3.01604928"},
    {"H", "Wasserstoff", "1.00794"},
    {"He", "Helium", "4.002602"},
    {"Li", "Lithium", "6.941"},
    {"Be", "Beryllium", "9.012182"},
    {"B", "Bor", "10.811"},
    {"C", "Kohlenstoff", "12.0107"},
    {"N", "Stickstoff", "14.0067"},
    {"O", "Sauerstoff", "15.9994"},
    {"F", "Fluor", "18.9984032"},
    {"Ne", "Neon", "20.1797"},
    {"Na", "Natrium", "22.98976928"},
    {"Mg", "Magnesium", "24.3050"},
    {"Al", "Aluminium", "26.9815386"},
    {"Si", "Silicium", "28.0855"},
    {"P", "Phosphor", "30.973762"},
    {"S", "Schwefel", "32.065"},
    {"Cl", "Chlor", "35.453"},
    {"Ar", "Argon", "39.948"},
    {"K", "Kalium", "39.0983"},
    {"Ca", "Calcium", "40.078"},
    {"Sc", "Scandium", "44.955912"},
    {"Ti", "Titan", "47.867"},
    {"V", "Vanadium", "50.9415"},
    {"Cr", "Chrom", "51.9961"},
    {"Mn", "Mangan", "54.938045"},
    {"Fe", "Eisen", "55.845"},
    {"Co", "Cobalt", "58.933195"},
    {"Ni", "Nickel", "58.6934"},
    {"Cu", "Kupfer", "63.546"},
    {"Zn", "Zink", "65.38"},
    {"Ga", "Gallium", "69.723"},
    {"Ge", "Germanium", "72.64"},
    {"As", "Arsen", "74.92160"},
    {"Se", "Selen", "78.96"},
    {"Br", "Brom", "79.904"},
    {"Kr", "Krypton", "83.798"},
    {"Rb", "Rubidium", "85.4678"},
    {"Sr", "Strontium", "87.62"},
    {"Y", "Yttrium", "88.90585"},
    {"Zr", "Zirconium", "91.224"},
    {"Nb", "Niob", "92.90638"},
    {"Mo", "Molybdän", "95.96"},
    {"Tc", "Technetium", "98"},
    {"Ru", "Ruthenium", "101.07"},
    {"Rh", "Rhodium", "102.90550"},
    {"Pd", "Palladium", "106.42"},
    {"Ag", "Silber", "107.8682"},
    {"Cd", "Cadmium", "112.411"},
    {"In", "Indium", "114.818"},
    {"Sn", "Zinn", "118.710"},
    {"Sb", "Antimon", "121.760"},
    {"Te", "Tellur", "127.60"},
    {"I", "Iod", "126.90447"},
    {"Xe", "Xenon", "131.293"},
    {"Cs", "Cäsium", "132.9054519"},
    {"Ba", "Barium", "137.327"},
    {"La", "Lanthan", "138.90547"},
    {"Ce", "Cer", "140.116"},
    {"Pr", "Praseodym", "140.90765"},
    {"Nd", "Neodym", "144.242"},
    {"Pm", "Promethium", "145"},
    {"Sm", "Samarium", "150.36"},
    {"Eu", "Europium", "151.964"},
    {"Gd", "Gadolinium", "157.25"},
    {"Tb", "Terbium", "158.92535"},
    {"Dy", "Dysprosium", "162.500"},
    {"Ho", "Holmium", "164.93032"},
    {"Er", "Erbium", "167.259"},
    {"Tm", "Thulium", "168.93421"},
    {"Yb", "Ytterbium", "173.054"},
    {"Lu", "Lutetium", "174.9668"},
    {"Hf", "Hafnium", "178.49"},
    {"Ta", "Tantal", "180.94788"},
    {"W", "Wolfram", "183.84"},
    {"Re", "Rhenium", "186.207"},
    {"Os", "Osmium", "190.23"},
    {"Ir", "Iridium", "192.217"},
    {"Pt", "Platin", "195.084"},
    {"Au", "Gold", "196.966569"},
    {"Hg", "Quecksilber", "200.59"},
    {"Tl", "Thallium", "204.3833"},
    {"Pb", "Blei", "207.2"},
    {"Bi", "Bismut", "208.98040"},
    {"Po", "Polonium", "209"},
    {"At", "Astat", "210"},
    {"Rn", "Radon", "222"},
    {"Fr", "Francium", "223"},
    {"Ra", "Radium", "226"},
    {"Ac", "Actinium", "227"},
    {"Th", "Thorium", "232.03806"},
    {"Pa", "Protactinium", "231.03588"},
    {"U", "Uran", "238.02891"},
    {"Np", "Neptunium", "237"},
    {"Pu", "Plutonium", "244"},
    {"Am", "Americium", "243"},
    {"Cm", "Curium", "247"},
    {"Bk", "Berkelium", "247"},
    {"Cf", "Californium", "251"},
    {"Es", "Einsteinium", "252"},
    {"Fm", "Fermium", "257"},
    {"Md", "Mendelevium", "258"},
    {"No", "Nobelium", "259"},
    {"Lr", "Lawrencium", "262"},
    {"Rf", "Rutherfordium", "267"},
    {"Db", "Dubnium", "268"},
    {"Sg", "Seaborgium", "271"},
    {"Bh", "Bohrium", "272"},
    {"Hs", "Hassium", "270"},
    {"Mt", "Meitnerium", "276"},
    {"Ds", "Darmstadtium", "281"},
    {"Rg", "Röntgenium", "280"},
    {"Cn", "Copernicium", "285"},
    {"Nh", "Nihonium", "284"},
    {"Fl", "Flerovoium", "289"},
    {"Mc", "Moscovium", "288"},
    {"Lv", "Livermorium", "293"},
    {"Ts", "Tennessine", "294"},
    {"Og", "Oganesson", "294"},
}};

constexpr std::size_t maxZeichen = 50;

bool istZiffer(unsigned char c) { return c >= '0' && c <= '9'; }
bool istGross(unsigned char c) { return c >= 'A' && c <= 'Z'; }
// Every code from 97 up counts as a small letter (bytes of non-ASCII characters included).
bool istKlein(unsigned char c) { return c > 96; }
// "=" is passed over like an inner blank.
bool istLeer(unsigned char c) { return c == ' ' || c == '='; }

std::string ohneRaender(const std::string& s) {
    const auto a = s.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// "CuSO4.5H2O" or "C1.5": a point or hyphen between two digits is no separator we can drop.
bool trennerZwischenZiffern(const std::string& s) {
    for (std::size_t i = 1; i + 1 < s.size(); ++i) {
        if ((s[i] == '.' || s[i] == '-') && istZiffer(s[i - 1]) && istZiffer(s[i + 1])) return true;
    }
    return false;
}

std::string bereinigt(const std::string& s) {
    std::string r;
    for (char c : s)
        if (c != '-' && c != '.') r.push_back(c);
    return ohneRaender(r);
}

struct Eintrag {
    std::string symbol;
    std::string anzahl;  // digits after the symbol; empty counts 1
};

// Splits the kept characters into entries, each starting at a capital letter (the first one at
// the first character whatever it is); a small letter right after the start joins the symbol.
std::vector<Eintrag> eintraege(const std::string& z) {
    std::vector<Eintrag> r;
    std::size_t s = 0;
    for (std::size_t p = 1; p <= z.size(); ++p) {
        if (p < z.size() && !istGross(z[p])) continue;
        const std::size_t symLaenge = (s + 1 < p && istKlein(z[s + 1])) ? 2 : 1;
        r.push_back({z.substr(s, symLaenge), z.substr(s + symLaenge, p - s - symLaenge)});
        s = p;
    }
    return r;
}

const AtomDaten* suche(std::string_view symbol) {
    for (const auto& a : atomTabelle)
        if (a.Symbol == symbol) return &a;
    return nullptr;
}

bool nurZiffern(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return istZiffer(c); });
}

}  // namespace

const std::array<AtomDaten, 120>& Atome() { return atomTabelle; }

const AtomDaten& Atom(int index) {
    return atomTabelle.at(static_cast<std::size_t>(index - AtomIndexMin));
}

MolmasseErgebnis MolmasseAusFormel(std::string& formel) {
    const MolmasseErgebnis fehler{0.0f, true};
    const std::string roh = ohneRaender(formel);
    formel = bereinigt(formel);
    if (roh.size() > maxZeichen || trennerZwischenZiffern(roh)) return fehler;

    const std::string& f = formel;
    for (std::size_t i = 0; i + 1 < f.size(); ++i) {
        const auto c = static_cast<unsigned char>(f[i]);
        if (istKlein(static_cast<unsigned char>(f[i + 1])) && (istLeer(c) || istZiffer(c))) return fehler;
    }
    std::string zeichen;
    for (char ch : f) {
        const auto c = static_cast<unsigned char>(ch);
        if (istLeer(c)) continue;
        if (!istGross(c) && !istKlein(c) && !istZiffer(c)) return fehler;
        zeichen.push_back(ch);
    }

    MolmasseErgebnis e;
    for (const auto& eintrag : eintraege(zeichen)) {
        const AtomDaten* atom = suche(eintrag.symbol);
        if (!atom || !nurZiffern(eintrag.anzahl)) {
            e.Fehler = true;
            continue;
        }
        const float anzahl =
            eintrag.anzahl.empty() ? 1.0f : static_cast<float>(parseNumberText(eintrag.anzahl).value_or(0.0));
        const auto masse = static_cast<float>(leadingNumber(atom->Molmasse));
        e.Molmasse = e.Molmasse + masse * anzahl;
    }
    if (!std::isfinite(e.Molmasse)) e = fehler;
    return e;
}

std::string MolmasseText(float molmasse) { return printNumber(static_cast<double>(molmasse), 7); }

namespace {

// Pads a UTF-8 text with blanks to n characters, or cuts it to n characters.
std::string aufBreite(std::string_view s, std::size_t n) {
    std::string r;
    std::size_t zeichen = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if ((c & 0xC0) != 0x80) {
            if (zeichen == n) break;
            ++zeichen;
        }
        r.push_back(s[i]);
    }
    r.append(n - zeichen, ' ');
    return r;
}

}  // namespace

std::string AtomtabelleText() {
    std::string t = "\r\n";
    for (int j = AtomIndexMin; j <= AtomIndexMax; ++j) {
        const AtomDaten& a = Atom(j);
        t += std::string(6, ' ');
        t += aufBreite(j > 0 ? "(" + std::to_string(j) + ")" : std::string(), 6);
        t += aufBreite(a.Symbol, 4);
        t += aufBreite(a.Name, 13);
        t += aufBreite(a.Molmasse, 11);
        if (j == 0 || (j > 0 && j % 4 == 0)) t += "\r\n";
    }
    return t;
}

}  // namespace vestral::labtool
