// Every record of the shipped bank STOFFBANK.Z07 against the published tables committed in
// data/published (see its README: ATcT 1.112, NIST-JANAF 1998, the CRC Handbook's standard
// thermodynamic properties and, for a quantity none of these has, the NIST Chemistry WebBook; the
// vapour-pressure sets of the VDI Heat Atlas (PPDS), McGarry 1983 and Poling et al. 5th ed.):
// formation data of gas and liquid within 4 kJ/mol of the nearest published value, vapour-pressure
// sets within 10 % of the nearest published set at 298.15 K and 4 % of 101.325 kPa at the
// published boiling point; each record that is not named with its reason below.

#include "fixture.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace vestral::purefn::test;

// 4 kJ/mol in G is a factor 5 in K at 298.15 K (R T ln 5 = 3.99 kJ/mol); the published tables
// themselves differ by up to a few kJ/mol for many organic substances. Values in kJ/kmol.
constexpr double kTolerance = 4000.0;
const double kLnP = std::log(101.325 / 100.0);  // the tables' 100 kPa against the bank's 101.325 kPa

using Row = std::map<std::string, std::string>;

// A tab-separated table of data/published by its key column.
std::map<std::string, Row> table(const std::string& file, const std::string& key) {
    std::ifstream f(vestral::test::sourcePath("data/published/" + file));
    EXPECT_TRUE(f.good()) << file;
    auto split = [](const std::string& line) {
        std::vector<std::string> out;
        std::string cell;
        std::istringstream in(line);
        while (std::getline(in, cell, '\t')) out.push_back(cell);
        if (!line.empty() && line.back() == '\t') out.emplace_back();
        return out;
    };
    std::string line;
    std::getline(f, line);
    const std::vector<std::string> head = split(line);
    std::map<std::string, Row> out;
    while (std::getline(f, line)) {
        const std::vector<std::string> cells = split(line);
        Row r;
        for (std::size_t k = 0; k < head.size(); ++k) r[head[k]] = k < cells.size() ? cells[k] : "";
        out[r[key]] = r;
    }
    return out;
}

// A cell's number, NaN where it is empty.
double number(const Row& r, const std::string& column) {
    const auto it = r.find(column);
    if (it == r.end() || it->second.empty()) return std::numeric_limits<double>::quiet_NaN();
    return std::stod(it->second);
}

// Values of the copies that contradict their own table.
const std::set<std::pair<std::string, std::string>> kMisprints = {
    {"10544-72-6", "JANAF Hfl"},  // JANAF's liquid N2O4: its Gf and S give Hf = -19.57 kJ/mol; the copy lost the sign
    {"62-53-3", "CRC Gfg"},       // CRC's aniline gas: its Hf and S give Gf = +167.9 kJ/mol; the copy has -7.0
    {"123-91-1", "CRC S0l"},      // CRC's liquid 1,4-dioxane: 270.2 J/(mol K); the WebBook's gas and vaporisation give 197.0
};

// The formation data of one table for one substance, kJ/kmol and kJ/(kmol K) as tabulated
// (100 kPa); NaN where the table has none.
struct Formation {
    std::string source;
    double Hg, Gg, Sg, Hl, Gl, Sl;
};

struct Tables {
    std::map<std::string, Row> atctGas = table("atct_1.112_gas.tsv", "CAS");
    std::map<std::string, Row> atctLiquid = table("atct_1.112_liquid.tsv", "CAS");
    std::map<std::string, Row> janaf = table("janaf_1998.tsv", "CAS");
    std::map<std::string, Row> crc = table("crc_standard_thermodynamic_properties.tsv", "CAS");
    std::map<std::string, Row> webbook = table("webbook_constants.tsv", "CAS");

    std::vector<Formation> formation(const std::string& cas) const {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        std::vector<Formation> out;
        const auto a = atctGas.find(cas);
        const auto al = atctLiquid.find(cas);
        if (a != atctGas.end() || al != atctLiquid.end())
            out.push_back({"ATcT", a != atctGas.end() ? number(a->second, "Hfg") : nan, nan, nan,
                           al != atctLiquid.end() ? number(al->second, "Hfl") : nan, nan, nan});
        for (const auto& table : {std::pair{"JANAF", &janaf}, std::pair{"CRC", &crc}}) {
            const char* source = table.first;
            const auto r = table.second->find(cas);
            if (r == table.second->end()) continue;
            auto v = [&](const char* column) {
                return kMisprints.count({cas, std::string(source) + " " + column}) ? nan : number(r->second, column);
            };
            out.push_back({source, v("Hfg"), v("Gfg"), v("S0g"), v("Hfl"), v("Gfl"), v("S0l")});
        }
        // The WebBook serves for each quantity no other table has.
        const auto w = webbook.find(cas);
        if (w != webbook.end()) {
            auto v = [&](double Formation::*member, const char* column) {
                for (const Formation& f : out)
                    if (std::isfinite(f.*member)) return nan;
                return number(w->second, column);
            };
            out.push_back({"WebBook", v(&Formation::Hg, "Hfg"), nan, v(&Formation::Sg, "S0g"), v(&Formation::Hl, "Hfl"), nan,
                           v(&Formation::Sl, "S0l")});
        }
        return out;
    }
};

// Moles of gaseous elements (H2, N2, O2, F2, Cl2, noble gases) in a record's formation reaction.
double gaseousElements(const std::string& formula) {
    const std::map<std::string, double> perAtom = {{"H", 0.5}, {"N", 0.5}, {"O", 0.5}, {"F", 0.5}, {"Cl", 0.5},
                                                   {"He", 1}, {"Ne", 1}, {"Ar", 1}, {"Kr", 1}, {"Xe", 1}};
    double n = 0.0;
    for (std::size_t k = 0; k < formula.size();) {
        std::string el(1, formula[k++]);
        if (k < formula.size() && std::islower(static_cast<unsigned char>(formula[k]))) el += formula[k++];
        int count = 0;
        while (k < formula.size() && std::isdigit(static_cast<unsigned char>(formula[k]))) count = 10 * count + (formula[k++] - '0');
        if (perAtom.count(el)) n += perAtom.at(el) * (count == 0 ? 1 : count);
    }
    return n;
}

// The distance of a value to the nearest of the candidates (infinite without one).
double nearest(double value, const std::vector<double>& candidates) {
    double d = std::numeric_limits<double>::infinity();
    for (double c : candidates)
        if (std::isfinite(c)) d = std::min(d, std::fabs(value - c));
    return d;
}

bool formationLeftOut(const Substance& s) { return rec(s, 86) == 0.0 && rec(s, 88) == 0.0; }
// A solid of the NASA set: its formation data are the solid's own (an element's 0 stored as 1E-37),
// where a solid of the other source holds only its gas's.
bool nasaSolid(const Substance& s) { return rec(s, 136) == 5.0 && rec(s, 85) != 0.0; }

// One value of every table: the published gas or liquid H a record is judged by.
std::vector<double> eachTable(const std::vector<Formation>& f, double Formation::*value) {
    std::vector<double> out;
    for (const auto& t : f) out.push_back(t.*value);
    return out;
}

// The first published gas H (ATcT, JANAF, CRC, WebBook), NaN without one.
double firstGasEnthalpy(const std::vector<Formation>& f) {
    for (const auto& x : f)
        if (std::isfinite(x.Hg)) return x.Hg;
    return std::numeric_limits<double>::quiet_NaN();
}

// One table's G of gas and liquid at the bank's 101.325 kPa: as tabulated, and from its own H and
// S with the record's sum of element entropies (REC 132); ng moles of gaseous elements.
struct TableGibbs {
    double gas, gasOfHS, liquid, liquidOfHS;

    TableGibbs(const Formation& t, const Substance& s, double ng)
        : gas(t.Gg + T0 * R * kLnP * (1.0 - ng)),
          gasOfHS(t.Hg - T0 * (t.Sg - R * kLnP - rec(s, 132))),
          liquid(t.Gl - T0 * R * kLnP * ng),
          liquidOfHS(t.Hl - T0 * (t.Sl - rec(s, 132))) {}

    // The table's own G: tabulated, else from its H and S.
    static double own(double tabulated, double ofHS) { return std::isfinite(tabulated) ? tabulated : ofHS; }
};

// The published gas G: each table's tabulated G, the G of its own H and S, and the G of the
// record's H with its S (so that a table whose G rests on an outdated H of its own still serves).
std::vector<double> gasGibbs(const std::vector<Formation>& f, const Substance& s, double ng) {
    std::vector<double> out;
    for (const auto& t : f) {
        const TableGibbs g(t, s, ng);
        out.push_back(g.gas);
        out.push_back(g.gasOfHS);
        out.push_back(rec(s, 86) - T0 * (t.Sg - R * kLnP - rec(s, 132)));
    }
    return out;
}

// The published liquid G: each table's own, and its Gibbs energy of vaporisation carried onto
// the record's gas (a table whose liquid G rests on an outdated gas value of its own still serves
// through its vaporisation).
std::vector<double> liquidGibbs(const std::vector<Formation>& f, const Substance& s, double ng) {
    std::vector<double> out;
    for (const auto& t : f) {
        const TableGibbs g(t, s, ng);
        out.push_back(g.liquid);
        out.push_back(g.liquidOfHS);
        out.push_back(rec(s, 88) + TableGibbs::own(g.liquid, g.liquidOfHS) - TableGibbs::own(g.gas, g.gasOfHS));
    }
    return out;
}

// The record's heat of vaporisation at 298.15 K from its DIPPR 106 set (REC 97..103:
// A (1 - Tr)^(beta + C Tr + D Tr^2 + E Tr^3), alpha = 0) less the saturated vapour's residual
// enthalpy p (B - T dB/dT), B of Pitzer and Curl from the record's Tc, pc and omega.
double vaporisationEnthalpy(const Substance& s, double p) {
    const double tr = T0 / rec(s, 103);
    const double dh = rec(s, 97) * std::pow(1.0 - tr, rec(s, 99) + tr * (rec(s, 100) + tr * (rec(s, 101) + tr * rec(s, 102))));
    auto b = [&s](double T) {
        const double x = rec(s, 7) / T;
        const double f0 = 0.1445 - 0.33 * x - 0.1385 * x * x - 0.0121 * x * x * x;
        const double f1 = 0.073 + 0.46 * x - 0.5 * x * x - 0.097 * x * x * x - 0.0073 * std::pow(x, 8);
        return R * rec(s, 7) / rec(s, 8) * (f0 + rec(s, 10) * f1);
    };
    const double dbdt = (b(T0 + 0.01) - b(T0 - 0.01)) / 0.02;
    return dh - p * (b(T0) - T0 * dbdt);
}

// Vapour pressure (kPa) of the record's FROST/KALKWARF set (REC 25..35, explicit form) and of its
// Antoine set (REC 37..41).
double frost(const Substance& s, double T) {
    return std::pow(10.0, rec(s, 25) + rec(s, 26) / (T - 273.15 + rec(s, 27)) + rec(s, 28) * std::log10(T) +
                              rec(s, 31) * T + rec(s, 32) * std::pow(T, rec(s, 33)));
}
double antoine(const Substance& s, double T) { return std::pow(10.0, rec(s, 37) - rec(s, 38) / (T - 273.15 + rec(s, 39))); }

// A published vapour-pressure set: p (kPa) over tmin..tmax and the boiling point it gives.
struct PublishedSet {
    std::string source;
    std::function<double(double)> p;
    double tmin, tmax, tb = 0.0;

    bool holds(double T) const { return T >= tmin - 0.5 && T <= tmax + 0.5; }
};

// ln(p/pc) = (Tc/T)(A tau + B tau^1.5 + C tau^e1 + D tau^e2), tau = 1 - T/Tc; pc in Pa.
std::function<double(double)> wagner(const Row& r, const char* tc, const char* pc, double e1, double e2) {
    const double Tc = number(r, tc), Pc = number(r, pc) / 1000.0, A = number(r, "A"), B = number(r, "B"),
                 C = number(r, "C"), D = number(r, "D");
    return [=](double T) {
        const double tau = 1.0 - T / Tc;
        return tau < 0.0 ? 0.0 : Pc * std::exp((A * tau + B * std::pow(tau, 1.5) + C * std::pow(tau, e1) + D * std::pow(tau, e2)) * Tc / T);
    };
}

std::map<std::string, std::vector<PublishedSet>> publishedSets() {
    std::map<std::string, std::vector<PublishedSet>> out;
    for (const auto& [cas, r] : table("vdi_ppds_vapour_pressure.tsv", "CAS"))
        out[cas].push_back({"VDI Heat Atlas (PPDS)", wagner(r, "Tc", "Pc", 2.5, 5.0), number(r, "Tm"), number(r, "Tc")});
    for (const auto& [cas, r] : table("wagner_mcgarry.tsv", "CASRN"))
        if (cas != "1678-91-7" && cas != "1678-93-9")  // rows of ethylbenzene and butylbenzene under other numbers
            out[cas].push_back({"McGarry 1983", wagner(r, "Tc", "Pc", 3.0, 6.0), number(r, "Tmin"), number(r, "Tc")});
    for (const auto& [cas, r] : table("wagner_poling.tsv", "CAS")) {
        const double tmin = number(r, "Tmin");
        out[cas].push_back({"Poling (Wagner)", wagner(r, "Tc", "Pc", 2.5, 5.0), std::isfinite(tmin) ? tmin : number(r, "Tmax"),
                            number(r, "Tmax")});
    }
    for (const auto& [cas, r] : table("antoine_poling.tsv", "CASRN")) {
        const double A = number(r, "A"), B = number(r, "B"), C = number(r, "C");
        out[cas].push_back({"Poling (Antoine)", [=](double T) { return std::pow(10.0, A - B / (T + C)) / 1000.0; },
                            number(r, "Tmin"), number(r, "Tmax")});
    }
    for (auto& [cas, sets] : out)
        for (auto& set : sets) {
            double lo = set.tmin, hi = set.tmax * (1 - 1e-9);
            auto f = [&set](double T) { return std::log(std::max(set.p(T), 1e-300) / 101.325); };
            if (f(lo) * f(hi) > 0.0) continue;
            for (int k = 0; k < 80; ++k) {
                const double m = 0.5 * (lo + hi);
                (f(lo) * f(m) <= 0.0 ? hi : lo) = m;
            }
            set.tb = 0.5 * (lo + hi);
        }
    return out;
}

// Records whose gas H lies beyond 4 kJ/mol of every published gas H: the CRC table's gas value
// contradicts its own liquid value with the heat of vaporisation, which the record's H meets.
const std::map<std::string, std::string> kGasEnthalpyExceptions = {
    {"75-52-5", "nitromethane: CRC gas -80.8 kJ/mol, its liquid -112.6 with the heat of vaporisation 38.4 give -74.2"},
    {"110-81-6", "diethyl disulfide: CRC gas -79.4 kJ/mol, its liquid -117.3 with the heat of vaporisation give -74.7"},
};

// Solids whose gas H lies beyond 4 kJ/mol of the CRC table's and within 4 kJ/mol of the WebBook's
// (its solid with its heat of sublimation), which the source's value meets as well.
const std::map<std::string, std::string> kGasEnthalpyOfTheWebBook = {
    {"91-57-6", "2-methylnaphthalene: CRC 106.7, the WebBook 115.6, ChemSep 116.1 kJ/mol"},
    {"85-01-8", "phenanthrene: CRC 207.5, the WebBook 202.1, ChemSep 201.2 kJ/mol"},
};

// Records whose gas H lies beyond 4 kJ/mol of every published gas H (or that have none), which a
// group-balanced reaction of published gas H (group additivity: both sides hold the same groups,
// so its enthalpy is about 0) puts within 4 kJ/mol of the record: the published value stands alone.
struct GroupBalanced {
    const char* why;
    std::vector<std::pair<double, std::string>> members;  // nu, registry number
};
const std::map<std::string, GroupBalanced> kGasEnthalpyByReaction = {
    {"109-94-4", {"ethyl formate = methyl formate + ethanol - methanol; the WebBook's -370.8 kJ/mol rests on one of its two liquid values 36 kJ/mol apart",
                  {{1, "107-31-3"}, {1, "64-17-5"}, {-1, "67-56-1"}}}},
    {"110-74-7", {"n-propyl formate = methyl formate + 1-propanol - methanol; CRC's -462.7 kJ/mol rests on one combustion value (liquid -500 +- 42)",
                  {{1, "107-31-3"}, {1, "71-23-8"}, {-1, "67-56-1"}}}},
    {"80-62-6", {"methyl methacrylate = methacrylic acid + methyl acetate - acetic acid", {{1, "79-41-4"}, {1, "79-20-9"}, {-1, "64-19-7"}}}},
    {"108-32-7", {"propylene carbonate = ethylene carbonate + propylene oxide - ethylene oxide; CRC's gas -582.5 contradicts its liquid -613.2",
                  {{1, "96-49-1"}, {1, "75-56-9"}, {-1, "75-21-8"}}}},
    {"111-42-2", {"diethanolamine = diethylamine + 2 ethanol - 2 ethane", {{1, "109-89-7"}, {2, "64-17-5"}, {-2, "74-84-0"}}}},
    {"118-96-7", {"2,4,6-trinitrotoluene = 2,4-dinitrotoluene + nitrobenzene - benzene", {{1, "121-14-2"}, {1, "98-95-3"}, {-1, "71-43-2"}}}},
    {"623-53-0", {"methyl ethyl carbonate = diethyl carbonate + methyl acetate - ethyl acetate; no published gas H",
                  {{1, "105-58-8"}, {1, "79-20-9"}, {-1, "141-78-6"}}}},
};

// Records without formation data: no two witnesses (published tables, group-balanced reactions,
// the source) agree within 4 kJ/mol on the gas's H, or on the S the source's own H, G and S
// leave open.
const std::map<std::string, std::string> kFormationLeftOut = {
    {"689-97-4", "vinylacetylene: ChemSep 304.6, the WebBook 295.0 kJ/mol"},
    {"111-46-6", "diethylene glycol: ChemSep -546.4, CRC -571.2, 2 ethylene glycol + diethyl ether - 2 ethanol -561.8 kJ/mol"},
    {"13509-27-8", "methyl phenyl carbonate: ChemSep -448.3 (its G and S imply -419.5), (dimethyl + diphenyl carbonate) / 2 -440.6 kJ/mol"},
    {"3878-46-4", "ethyl phenyl carbonate: ChemSep -468.9 (its G and S imply -440.2), (diethyl + diphenyl carbonate) / 2 -474.5 kJ/mol"},
    {"882-33-7", "diphenyl disulfide: ChemSep 262.8, the WebBook 245.7, diethyl disulfide + 2 thiophenol - 2 ethanethiol 235.4 kJ/mol"},
};

// Liquids whose G the bank derives from the gas and the vapour pressure against a published liquid
// G more than 4 kJ/mol away: that liquid's S contradicts the published vapour pressure. The record's
// liquid G meets the gas's G with the published vapour pressure (R T ln(p/p0)) within 4 kJ/mol.
const std::map<std::string, std::string> kLiquidGibbsSetAside = {
    {"591-50-4", "iodobenzene: CRC's and the WebBook's liquid S 205.4 J/(mol K)"},
    {"79-29-8", "2,3-dimethylbutane: the WebBook's liquid H and S"},
    {"589-34-4", "3-methylhexane: the WebBook's liquid H and S"},
    {"527-53-7", "1,2,3,5-tetramethylbenzene: the WebBook's liquid H and S"},
};

// Liquids at 298.15 K with a published liquid H that the bank holds no liquid data for.
const std::map<std::string, std::string> kLiquidLeftOut = {
    {"75-36-5", "acetyl chloride: heat of vaporisation and the vapour-pressure set's slope 12 % apart"},
    {"110-63-4", "1,4-butanediol: heat of vaporisation and slope 16 % apart"},
    {"622-96-8", "p-ethyltoluene: heat of vaporisation and slope 11 % apart"},
    {"80-15-9", "cumene hydroperoxide: heat of vaporisation and slope 39 % apart"},
    {"102-71-6", "triethanolamine: heat of vaporisation and slope 12 % apart"},
    {"111-40-0", "diethylenetriamine: heat of vaporisation and slope 11 % apart"},
    {"79-41-4", "methacrylic acid: heat of vaporisation and slope 43 % apart"},
    {"80-62-6", "methyl methacrylate: the WebBook's liquid H lies 4.5 kJ/mol from the one its gas and heat of vaporisation give"},
    {"141-43-5", "monoethanolamine: no vapour-pressure set holds 298.15 K"},
    {"493-01-6", "cis-decalin: its vapour-pressure set misses the Poling set by 7 % at the boiling point"},
    {"112-27-6", "triethylene glycol: heat of vaporisation and slope 31 % apart"},
    {"112-60-7", "tetraethylene glycol: no vapour-pressure set holds 298.15 K"},
    {"111-01-3", "squalane: no vapour-pressure set holds 298.15 K"},
    {"10544-73-7", "N2O3: no vapour-pressure set holds 298.15 K"},
    {"111-31-9", "n-hexyl mercaptan: its sets miss 101.325 kPa at the source's boiling point by 14 % and 4 %"},
    {"100-37-8", "diethylethanolamine: its sets miss 101.325 kPa at the source's boiling point by 13 % and 6 %"},
    {"105-58-8", "diethyl carbonate: no vapour-pressure set holds 298.15 K"},
    {"79-10-7", "acrylic acid: its saturated vapour is largely dimer, and the CRC table gives the liquid's H alone"},
};

}  // namespace

// The ideal gas's Hf and Gf and the liquid's Hf and Gf of every record within 4 kJ/mol of the
// nearest published value (the gas's G judged by the tables' tabulated G, their own H and S, and
// the record's H with their S; the liquid's by the tables' own values and their vaporisation
// carried onto the record's gas); the named gas exceptions meet their published liquid with the
// heat of vaporisation instead. The records without formation data and the liquids left out are
// exactly the named ones.
TEST(BankAgainstPublished, FormationDataMeetThePublishedTables) {
    const Tables t;
    const auto sets = publishedSets();
    int gasChecked = 0, liquidChecked = 0;
    std::set<std::string> withoutFormation, withoutLiquid;
    for (const Substance& s : shippedBank()) {
        if (nasaSolid(s)) continue;
        SCOPED_TRACE(s.nameE + " " + s.cas);
        const std::vector<Formation> f = t.formation(s.cas);
        const double ng = gaseousElements(s.formula);
        if (formationLeftOut(s)) {
            withoutFormation.insert(s.cas);
            continue;
        }
        const double dh = nearest(rec(s, 86), eachTable(f, &Formation::Hg));
        if (const auto w = kGasEnthalpyByReaction.find(s.cas); w != kGasEnthalpyByReaction.end()) {
            EXPECT_GT(dh, kTolerance) << w->second.why;
            double h = 0.0;
            for (const auto& [nu, member] : w->second.members) h += nu * firstGasEnthalpy(t.formation(member));
            EXPECT_LE(std::fabs(rec(s, 86) - h), kTolerance) << w->second.why << ": " << h;
        } else if (kGasEnthalpyOfTheWebBook.count(s.cas)) {
            EXPECT_GT(dh, kTolerance);
            EXPECT_LE(std::fabs(rec(s, 86) - number(t.webbook.at(s.cas), "Hfg")), kTolerance) << kGasEnthalpyOfTheWebBook.at(s.cas);
        } else if (kGasEnthalpyExceptions.count(s.cas)) {
            EXPECT_GT(dh, kTolerance);
            const double p = recordVapourPressure(s, T0);
            std::vector<double> carried;
            for (const auto& x : f) carried.push_back(x.Hl + vaporisationEnthalpy(s, p));
            EXPECT_LE(nearest(rec(s, 86), carried), kTolerance);
        } else if (std::isfinite(dh)) {
            ++gasChecked;
            EXPECT_LE(dh, kTolerance) << "gas Hf " << rec(s, 86);
        }
        const double dgGas = nearest(rec(s, 88), gasGibbs(f, s, ng));
        if (std::isfinite(dgGas)) {
            EXPECT_LE(dgGas, kTolerance) << "gas Gf " << rec(s, 88);
        }
        const bool publishedLiquid = std::isfinite(nearest(0.0, eachTable(f, &Formation::Hl)));
        const bool liquidAt298 = rec(s, 7) > T0 && !(rec(s, 92) > 1e-30 && rec(s, 92) >= T0) && rec(s, 136) != 5.0;
        if (!hasLiquid(s)) {
            if (publishedLiquid && liquidAt298) withoutLiquid.insert(s.cas);
            continue;
        }
        if (publishedLiquid) {
            ++liquidChecked;
            // Each table's liquid H, and its enthalpy of vaporisation carried onto the record's gas
            // (a table whose liquid rests on an older gas value of its own).
            std::vector<double> hl = eachTable(f, &Formation::Hl);
            for (const auto& x : f) hl.push_back(rec(s, 86) + x.Hl - x.Hg);
            EXPECT_LE(nearest(rec(s, 85), hl), kTolerance) << "liquid Hf " << rec(s, 85);
        }
        const double dg = nearest(rec(s, 87), liquidGibbs(f, s, ng));
        if (kLiquidGibbsSetAside.count(s.cas)) {
            EXPECT_GT(dg, kTolerance);
            std::vector<double> fromVapour;
            if (const auto found = sets.find(s.cas); found != sets.end())
                for (const PublishedSet& v : found->second)
                    if (v.holds(T0)) fromVapour.push_back(rec(s, 88) + R * T0 * std::log(v.p(T0) / 101.325));
            EXPECT_LE(nearest(rec(s, 87), fromVapour), kTolerance) << kLiquidGibbsSetAside.at(s.cas);
        } else if (std::isfinite(dg)) {
            EXPECT_LE(dg, kTolerance) << "liquid Gf " << rec(s, 87);
        }
    }
    std::set<std::string> named, namedLiquid;
    for (const auto& [cas, why] : kFormationLeftOut) named.insert(cas);
    for (const auto& [cas, why] : kLiquidLeftOut) namedLiquid.insert(cas);
    EXPECT_EQ(withoutFormation, named);
    EXPECT_EQ(withoutLiquid, namedLiquid);
    EXPECT_GE(gasChecked, 300);
    EXPECT_GE(liquidChecked, 230);
}

// Every vapour-pressure set the bank keeps against the published sets of its substance that serve
// as reference (those whose boiling point meets the record's Tb or another published set's within
// 2 K; a set that misses it describes another substance or holds a misprint): within 10 % of the
// nearest published set that holds 298.15 K (0.25 kJ/mol in a liquid's G), and within 4 % of
// 101.325 kPa at the nearest published boiling point (about 1 K), each where the record's set holds
// there.
TEST(BankAgainstPublished, VapourPressureSetsMeetThePublishedSets) {
    const auto sets = publishedSets();
    int at298 = 0, atTb = 0;
    for (const Substance& s : shippedBank()) {
        const auto found = sets.find(s.cas);
        if (found == sets.end()) continue;
        SCOPED_TRACE(s.nameE + " " + s.cas);
        std::vector<const PublishedSet*> refs;
        for (const auto& a : found->second) {
            bool agrees = a.tb > 0.0 && std::fabs(a.tb - rec(s, 11)) <= 2.0;
            for (const auto& b : found->second) {
                if (&b == &a) continue;
                agrees = agrees || (a.tb > 0.0 && b.tb > 0.0 && std::fabs(a.tb - b.tb) <= 2.0);
                // A set without a boiling point in its range serves where another set (carried at
                // most 10 K below its range) meets it at 298.15 K.
                agrees = agrees || (a.holds(T0) && b.tmin - 10.0 <= T0 && T0 <= b.tmax && std::fabs(a.p(T0) / b.p(T0) - 1.0) <= 0.10);
            }
            if (agrees) refs.push_back(&a);
        }
        const struct {
            const char* name;
            bool kept;
            double lo, hi;
            double (*p)(const Substance&, double);
        } own[] = {{"FROST/KALKWARF", rec(s, 34) > 1, rec(s, 34), rec(s, 35), frost},
                   {"WAGNER", rec(s, 59) > 1, rec(s, 59), rec(s, 60), recordWagner},
                   {"ANTOINE", rec(s, 40) > 1, rec(s, 40), rec(s, 41), antoine}};
        for (const auto& o : own) {
            if (!o.kept) continue;
            auto holds = [&o](double T) { return T >= o.lo - 0.5 && T <= o.hi + 0.5; };
            double d298 = std::numeric_limits<double>::infinity(), dtb = d298;
            for (const PublishedSet* r : refs) {
                if (holds(T0) && r->holds(T0)) d298 = std::min(d298, std::fabs(o.p(s, T0) / r->p(T0) - 1.0));
                if (holds(r->tb)) dtb = std::min(dtb, std::fabs(o.p(s, r->tb) / 101.325 - 1.0));
            }
            if (std::isfinite(d298)) {
                ++at298;
                EXPECT_LE(d298, 0.10 + 1e-4) << o.name << " at 298.15 K";
            }
            if (std::isfinite(dtb)) {
                ++atTb;
                EXPECT_LE(dtb, 0.04 + 1e-4) << o.name << " at the published boiling point";
            }
        }
    }
    EXPECT_GE(at298, 150);
    EXPECT_GE(atTb, 300);
}

// Where the source's vapour-pressure sets were left out, the bank keeps a published Wagner set in
// its WAGNER slot: PUREFN, with vapour-pressure code 5 for the record's gas in a vapour-liquid run,
// lists the published set's p (the VDI Heat Atlas's PPDS set, 2nd ed. 2010, part D3.1, written out
// here: ln(p/pc) = (Tc/T)(A tau + B tau^1.5 + C tau^2.5 + D tau^5), tau = 1 - T/Tc) at 298.15 K,
// within the single precision of the stored constants; and 101.325 kPa at the normal boiling point
// of the NIST Chemistry WebBook within 0.5 % (0.2 K).
// The p PUREFN lists for a record's gas in a vapour-liquid run at T with the vapour-pressure code.
double listedVapourPressure(const Substance& s, int code, double T) {
    TempDir dir;
    writeBank(dir.path, {s, s});
    RunFile rf(2);
    rf.mode = 1;
    rf.iCp = {1, 4};
    rf.iptLv = {code, 0};
    rf.ivle = 3;
    rf.voL = {0.1, 0.1};
    rf.rny = {{1, -1}};
    rf.T = T;
    rf.write(dir.path);
    EXPECT_TRUE(runPurefn(dir.path));
    return num(listingValue(lines(dir.path / "FROM_DL1.DAT"), "PO_LV( 1)    = "));
}

TEST(BankAgainstPublished, PublishedWagnerSetsReachPurefn) {
    const struct {
        const char* cas;
        double Tc, pc, A, B, C, D, Tb;
    } sets[] = {
        {"62-53-3", 699.05, 5310.0, -7.86006, 1.96206, -3.65571, -2.00622, 457.0},  // aniline
        {"98-01-1", 670.2, 5660.0, -7.19466, 0.15098, -1.29504, -2.81404, 434.7},   // furfural
    };
    for (const auto& e : sets) {
        const Substance s = shippedByCas(e.cas);
        SCOPED_TRACE(s.nameE);
        auto listed = [&s](double T) { return listedVapourPressure(s, 5, T); };
        const double tau = 1.0 - T0 / e.Tc;
        const double published =
            e.pc * std::exp(e.Tc / T0 * (e.A * tau + e.B * std::pow(tau, 1.5) + e.C * std::pow(tau, 2.5) + e.D * std::pow(tau, 5)));
        EXPECT_NEAR(listed(T0) / published, 1.0, 1e-5);
        EXPECT_NEAR(listed(e.Tb) / 101.325, 1.0, 0.005);
    }
}

// 2-methyl-1-butanol's source set lies 17.5 % above Poling's Antoine set at 298.15 K, which
// McGarry's Wagner set (Ind. Eng. Chem. Process Des. Dev. 22 (1983) 313, from 308 K, carried 10 K
// below) meets within 3 %: the bank holds Poling's set (5th ed., App. A: log10(p/Pa) = 9.48266 -
// 1360.367/(T/K - 99.93), 298.12..393.7 K) in its FROST/KALKWARF slot, which PUREFN (code 4)
// evaluates as published.
TEST(BankAgainstPublished, PublishedAntoineSetInTheFrostSlotReachesPurefn) {
    const Substance s = shippedByCas("137-32-6");
    auto poling = [](double T) { return std::pow(10.0, 9.48266 - 1360.367 / (T - 99.93)) / 1000.0; };
    auto mcgarry = [](double T) {
        const double tau = 1.0 - T / 571.0;
        return 3341.3 * std::exp(571.0 / T * (-9.26305 * tau + 3.86947 * std::pow(tau, 1.5) - 15.3562 * std::pow(tau, 3) +
                                              12.1464 * std::pow(tau, 6)));
    };
    EXPECT_NEAR(poling(T0) / mcgarry(T0), 1.0, 0.03);
    for (double T : {T0, 350.0, 393.0}) EXPECT_NEAR(listedVapourPressure(s, 4, T) / poling(T), 1.0, 1e-5) << T;
}

// Homologous series: from their second member on, each CH2 adds about the same to the ideal gas's
// Hf and S (group additivity: one more C-(C)2(H)2 group; the published n-alkanes give -20.6
// kJ/mol and +39 J/(mol K)). Between consecutive members of each series in the bank the increment
// per CH2 of Hf, and of S + R ln(sigma) (sigma the symmetry number: external times CH3 rotors),
// lies within 4 kJ/mol (in H, and in 298.15 K times S) of the series' own (the median of its
// increments; for a series with fewer than two judged increments, the n-alkanes'). Increments
// that are no CH2 increment are named with their reason.
TEST(BankAgainstPublished, HomologousSeriesKeepTheirCH2Increment) {
    struct Member {
        const char* cas;
        int n;       // carbon atoms of the chain
        int sigma;
    };
    struct Series {
        const char* name;
        std::vector<Member> members;
    };
    const std::vector<Series> series = {
        {"n-alkanes", {{"74-84-0", 2, 18},    {"74-98-6", 3, 18},   {"106-97-8", 4, 18},  {"109-66-0", 5, 18},
                       {"110-54-3", 6, 18},   {"142-82-5", 7, 18},  {"111-65-9", 8, 18},  {"111-84-2", 9, 18},
                       {"124-18-5", 10, 18},  {"1120-21-4", 11, 18}, {"112-40-3", 12, 18}, {"629-50-5", 13, 18},
                       {"629-59-4", 14, 18},  {"629-62-9", 15, 18}, {"544-76-3", 16, 18}, {"629-78-7", 17, 18},
                       {"593-45-3", 18, 18},  {"629-92-5", 19, 18}, {"112-95-8", 20, 18}}},
        {"1-alkanols", {{"64-17-5", 2, 3}, {"71-23-8", 3, 3}, {"71-36-3", 4, 3}, {"71-41-0", 5, 3},
                        {"111-27-3", 6, 3}, {"111-70-6", 7, 3}, {"111-87-5", 8, 3}}},
        {"alkyl formates", {{"107-31-3", 1, 3}, {"109-94-4", 2, 3}, {"110-74-7", 3, 3}, {"592-84-7", 4, 3}}},
        {"alkyl acetates", {{"79-20-9", 1, 9}, {"141-78-6", 2, 9}, {"109-60-4", 3, 9}, {"123-86-4", 4, 9},
                            {"628-63-7", 5, 9}, {"142-92-7", 6, 9}}},
        {"carboxylic acids", {{"64-19-7", 2, 3}, {"79-09-4", 3, 3}, {"107-92-6", 4, 3}, {"109-52-4", 5, 3}}},
        {"methyl n-alkyl ethers", {{"540-67-0", 2, 9}, {"557-17-5", 3, 9}, {"628-28-4", 4, 9}}},
        {"di-n-alkyl ethers", {{"60-29-7", 4, 18}, {"111-43-3", 6, 18}, {"142-96-1", 8, 18}}},
        {"2-alkanones", {{"67-64-1", 3, 18}, {"78-93-3", 4, 9}, {"107-87-9", 5, 9}, {"591-78-6", 6, 9}, {"110-43-0", 7, 9}}},
    };
    // Increments (named by their upper member) that are no CH2 increment.
    const std::map<std::string, std::string> kNoCH2Increment = {
        {"109-94-4", "methyl to ethyl formate: CH3 to C2H5 on the ester oxygen (-30.3 kJ/mol in the published acetates)"},
        {"141-78-6", "methyl to ethyl acetate: CH3 to C2H5 on the ester oxygen (CRC -413.3 and -443.6 kJ/mol)"},
    };
    struct Step {
        std::string cas, name;
        double dH, dS;  // per CH2
    };
    auto steps = [](const Series& s) {
        std::vector<Step> out;
        const Substance* prev = nullptr;
        const Member* prevMember = nullptr;
        for (const Member& m : s.members) {
            const Substance* found = nullptr;
            for (const Substance& b : shippedBank())
                if (b.cas == m.cas && !formationLeftOut(b)) found = &b;
            if (!found) continue;
            if (prev) {
                const double dn = m.n - prevMember->n;
                const double sInt = rec(*found, 90) + R * std::log(m.sigma), sPrev = rec(*prev, 90) + R * std::log(prevMember->sigma);
                out.push_back({m.cas, found->nameE, (rec(*found, 86) - rec(*prev, 86)) / dn, (sInt - sPrev) / dn});
            }
            prev = found;
            prevMember = &m;
        }
        return out;
    };
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? std::numeric_limits<double>::quiet_NaN() : v.size() % 2 ? v[v.size() / 2] : 0.5 * (v[v.size() / 2 - 1] + v[v.size() / 2]);
    };
    auto own = [&](const std::vector<Step>& st, double Step::*what) {
        std::vector<double> v;
        for (const Step& x : st)
            if (!kNoCH2Increment.count(x.cas)) v.push_back(x.*what);
        return v;
    };
    const std::vector<Step> alkanes = steps(series.front());
    const double alkaneH = median(own(alkanes, &Step::dH)), alkaneS = median(own(alkanes, &Step::dS));
    EXPECT_NEAR(alkaneH, -20630.0, 500.0);  // ATcT n-hexane -166.94, n-heptane -187.34, n-octane -208.22 kJ/mol
    int judged = 0;
    for (const Series& s : series) {
        SCOPED_TRACE(s.name);
        const std::vector<Step> st = steps(s);
        const std::vector<double> ownH = own(st, &Step::dH), ownS = own(st, &Step::dS);
        const double refH = ownH.size() >= 2 ? median(ownH) : alkaneH, refS = ownS.size() >= 2 ? median(ownS) : alkaneS;
        for (const Step& x : st) {
            if (kNoCH2Increment.count(x.cas)) continue;
            ++judged;
            EXPECT_NEAR(x.dH, refH, kTolerance) << x.name << " " << x.cas << ": gas Hf per CH2";
            EXPECT_NEAR(x.dS, refS, kTolerance / T0) << x.name << " " << x.cas << ": gas S per CH2";
        }
    }
    EXPECT_GE(judged, 30);
}
