#pragma once

// The records of the two run files, TO_DAL1.DAT (pure-substance program) and TO_DAL2.DAT
// (equilibrium solver): per record its item, label, forms, repeat and condition, in file order.
// The front end's writers, the programs' readers and echoes and the tests' run-file writers walk
// these tables; what a record means to each of them stays with them.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vestral::runfile {

// Fixed-width forms: integer in w columns, real Ew.d / Dw.d, text in w columns.
enum class Form { I2, I3, I5, I32, E13, D20, A1, A10 };

// The text the front end writes into a record (one value per line, see number_text.hpp).
enum class Written {
    Integer,  // " 5 "
    Short,    // ".2981500E+03"
    Long,     // ".29815000000000E+03"
    LongD,    // "-.12345678901234D+03"
    Text,     // as it stands
};

// How often a record stands in the file (N components, R reactions).
enum class Repeat {
    One,
    PerComponent,  // i = 1..N
    PerReaction,   // j = 1..R
    Matrix,        // j = 1..R outside, i = 1..N inside
    PerPair,       // once per pair i < j: i = 1..N-1 outside, j = i+1..N inside
    PerPairValue,  // after each PerPair record: k = 1, 3, .., 9, each for (k, i, j), (k+1, i, j),
                   // (k, j, i), (k+1, j, i)
};

// When a record is present; each side decides the named condition from its own codes.
enum class When {
    Always,
    WilsonVolumes,   // the activity model needs a liquid volume per component
    SizeParameters,  // the activity model needs size and surface per component
    PairBlock,       // the pair block of binary parameters
};

// What a record carries.
enum class Item {
    Mode, Components, Phase, HeldPair, VapourModel, RuleA, RuleB, RuleC, RuleD, ActivityModel, Reference,
    HeatCapacityCode, Ulich, UlichTemperature, StartDefinition, VapourPressure, VapourPressureCode,
    Vaporisation, LiquidVolume, WilsonVolume, SizeR, SizeQ, Coordination, G0, G0Gas, G0Liquid, ExergyTable,
    Reactions, Stoichiometry, DataSource, ReactionG0, Temperature, StartTemperature, Pressure, StartPressure,
    Volume, HeldValue, StartAmount, StartExtent, Method, H0Gas, H0Liquid, Cp0Gas, Cp0Liquid, AmbientTemperature,
    AmbientPressure, ExtentFrom, ExtentTo, Points, Project, PairSeparator, PairValue,
};

struct Record {
    Item item;
    std::string_view name;     // the label in messages, index appended: "RNY" -> "RNY(1,2)"
    std::string_view listing;  // 15-column label of the labelled layout and the echo ("{i}", "{j}",
                               // "{k}": the index in I2; "{m}": the phase mark); empty: no label
    Form read;                 // as the reader reads it (a labelled real: in the echo's form)
    Form echo;                 // as the echo writes it
    Written written;           // as the front end writes it
    Repeat repeat = Repeat::One;
    When when = When::Always;
};

// Which occurrence of a repeated record: component i, reaction j, or the parameter k of the
// ordered pair (i, j).
struct Index {
    int i = 0, j = 0, k = 0;
};

// One of the twenty values that follow a pair's record: parameter k of the pair (i, j), i < j, or
// of its reverse (j, i).
struct PairValuePlace {
    int k;
    bool reversed;
};

// The pair's values in file order: for k = 1, 3, .., 9 the parameters k and k+1 of (i, j), then
// the same two of (j, i).
inline constexpr std::array<PairValuePlace, 20> kPairValueOrder = [] {
    std::array<PairValuePlace, 20> order{};
    std::size_t n = 0;
    for (int k = 1; k <= 9; k += 2)
        for (bool reversed : {false, true})
            for (int kk : {k, k + 1}) order[n++] = {kk, reversed};
    return order;
}();

namespace tables {

using enum Form;
using enum Written;
using enum Item;

// Records that both files carry.
inline constexpr Record kComponents{Components, "KOMP_ZAHL", "KOMP_ZAHL    = ", I3, I2, Integer};
inline constexpr Record kPhase{Phase, "IVLE(INP)", "IVLE(INP)    = ", I3, I2, Integer};
inline constexpr Record kVapourModel{VapourModel, "IGAS", "IGAS         = ", I3, I2, Integer};
inline constexpr Record kReference{Reference, "I_REF_ZUST", "I_REF_ZUST   = ", I3, I2, Integer};
inline constexpr Record kHeatCapacityCode{HeatCapacityCode, "I_Cp", "I_Cp({i})     = ", I3, I2, Integer,
                                          Repeat::PerComponent};
inline constexpr Record kUlich{Ulich, "I_ULICH", "I_ULICH      = ", I3, I2, Integer};
inline constexpr Record kUlichTemperature{UlichTemperature, "T(cp, IUL=4)", "T(cp, IUL=4) = ", E13, E13, Short};
inline constexpr Record kVapourPressure{VapourPressure, "PO_LV", "PO_LV({i}) {m} = ", E13, E13, Short,
                                        Repeat::PerComponent};
inline constexpr Record kVapourPressureCode{VapourPressureCode, "IPT_LV", "IPT_LV({i}){m} = ", I3, I2, Integer,
                                            Repeat::PerComponent};
inline constexpr Record kVaporisation{Vaporisation, "IHLV", "IHLV         = ", I3, I2, Integer};
inline constexpr Record kLiquidVolume{LiquidVolume, "VO_L", "VO_L({i}) {m}  = ", E13, E13, Short, Repeat::PerComponent};
inline constexpr Record kReactions{Reactions, "Zahl RKTT", "Zahl RKTT    = ", I3, I2, Integer};
inline constexpr Record kStoichiometry{Stoichiometry, "RNY", "RNY({i},{j})   = ", E13, E13, Short, Repeat::Matrix};
inline constexpr Record kTemperature{Temperature, "T / K", "T / K        = ", E13, E13, Short};
inline constexpr Record kPressure{Pressure, "p / kPa", "p / kPa      = ", E13, E13, Short};

inline constexpr std::array<Record, 17> kPureRunFile{{
    {Mode, "TO_DAL1_MODE", "", I32, I2, Integer},
    kComponents,
    kReference,
    kHeatCapacityCode,
    kUlich,
    kUlichTemperature,
    kPhase,
    kVapourModel,
    kVapourPressure,
    kVapourPressureCode,
    kVaporisation,
    kLiquidVolume,
    kReactions,
    kStoichiometry,
    kTemperature,
    kPressure,
    {Project, "Pjt._Nam (E)", "Pjt._Nam (E) = ", A10, A10, Text},
}};

inline constexpr std::array<Record, 52> kSolverRunFile{{
    {Mode, "TO_DAL2_MODE", "", I3, I2, Integer},
    kComponents,
    kPhase,
    {HeldPair, "ISO_TPVS", "ISO_TPVS     = ", I3, I2, Integer},
    kVapourModel,
    {RuleA, "Mi_Regel(a)", "Mi_Regel(a)  = ", I3, I2, Integer},
    {RuleB, "Mi_Regel(b)", "Mi_Regel(b)  = ", I3, I2, Integer},
    {RuleC, "Mi_Regel(c)", "Mi_Regel(c)  = ", I3, I2, Integer},
    {RuleD, "Mi_Regel(d)", "Mi_Regel(d)  = ", I3, I2, Integer},
    {ActivityModel, "IGL(L)", "IGL(L)       = ", I3, I2, Integer},
    kReference,
    kHeatCapacityCode,
    kUlich,
    kUlichTemperature,
    {StartDefinition, "I_DEF_ANF", "I_DEF_ANF    = ", I3, I2, Integer},
    kVapourPressure,
    kVapourPressureCode,
    kVaporisation,
    kLiquidVolume,
    {WilsonVolume, "V_WIL", "V_WIL({i})    = ", E13, E13, Short, Repeat::PerComponent, When::WilsonVolumes},
    {SizeR, "R_UNIQU", "R_UNIQU({i})  = ", E13, E13, Short, Repeat::PerComponent, When::SizeParameters},
    {SizeQ, "Q_UNIQU", "Q_UNIQU({i})  = ", E13, E13, Short, Repeat::PerComponent, When::SizeParameters},
    {Coordination, "Koord.-Zahl", "Koord.-Zahl  = ", E13, E13, Short, Repeat::One, When::SizeParameters},
    {G0, "G0", "G0({i}) {m}    = ", D20, D20, LongD, Repeat::PerComponent},
    {G0Gas, "G0_iG", "G0_iG({i}){m}  = ", D20, D20, LongD, Repeat::PerComponent},
    {G0Liquid, "G0_L", "G0_L({i}) {m}  = ", D20, D20, LongD, Repeat::PerComponent},
    {ExergyTable, "I_VAR_EX", "I_VAR_EX     = ", I3, I3, Integer},
    kReactions,
    kStoichiometry,
    {DataSource, "IDAT(INP)", "IDAT(INP)    = ", I3, I2, Integer},
    {ReactionG0, "D(Rj)G0", "D(R{j})G0     = ", D20, D20, LongD, Repeat::PerReaction},
    kTemperature,
    {StartTemperature, "T(anf) / K", "T(anf) / K   = ", E13, E13, Short},
    kPressure,
    {StartPressure, "p(anf) / kPa", "p(anf) / kPa = ", E13, E13, Short},
    {Volume, "V / m^3", "V / m^3      = ", E13, E13, Integer},
    {HeldValue, "S / H / U", "S / H / U    = ", E13, E13, Integer},
    {StartAmount, "RN0", "RN0({i})      = ", E13, E13, Short, Repeat::PerComponent},
    {StartExtent, "Xi(anf)", "Xi(anf)({j})  = ", D20, E13, Short, Repeat::PerReaction},
    {Method, "I_BER_METH", "I_BER_METH   = ", I3, I2, Integer},
    {H0Gas, "H0_iG", "H0_iG({i}) {m} = ", D20, D20, Short, Repeat::PerComponent},
    {H0Liquid, "H0_L", "H0_L({i}) {m}  = ", D20, D20, Short, Repeat::PerComponent},
    {Cp0Gas, "CP0_iG", "CP0_iG({i}){m} = ", D20, D20, Short, Repeat::PerComponent},
    {Cp0Liquid, "CP0_L", "CP0_L({i}) {m} = ", D20, D20, Short, Repeat::PerComponent},
    {AmbientTemperature, "T(Umg)", "T(Umg)       = ", D20, E13, Long},
    {AmbientPressure, "P(Umg)", "P(Umg)       = ", D20, E13, Long},
    {ExtentFrom, "Xi(anf)", "Xi(anf)      = ", E13, E13, Short},
    {ExtentTo, "Xi(end)", "Xi(end)      = ", E13, E13, Short},
    {Points, "Zahl_d_Pktt", "Zahl_d_Pktt  = ", I5, I5, Integer},
    {Project, "Pjt.-Name(E)", "Pjt.-Name(E) = ", A10, A10, Text},
    {PairSeparator, "AL_TRENNZEILE", "", A1, A1, Text, Repeat::PerPair, When::PairBlock},
    {PairValue, "AL", "AL({k},{i},{j}) = ", E13, E13, Short, Repeat::PerPairValue, When::PairBlock},
}};

}  // namespace tables

using tables::kPureRunFile;
using tables::kSolverRunFile;

// Where a reader keeps the value of one record; at most one pointer is set (none for a record
// that carries nothing, the pair separator).
struct Slot {
    int* integer = nullptr;
    double* real = nullptr;
    std::string* text = nullptr;
};

// Width and decimals of a form (decimals 0 for integers and text).
int width(Form f);
int decimals(Form f);
bool isInteger(Form f);
bool isReal(Form f);

// The record's name with its index: "KOMP_ZAHL", "I_Cp(2)", "RNY(1,2)", "AL(3,2,1)" (the pair
// separator without one).
std::string indexedName(const Record& r, const Index& at);
// The record's 15-column label with its index and the phase mark filled in.
std::string listingLabel(const Record& r, const Index& at, std::string_view mark = "  ");
// The phase mark of a component's heat-capacity code: "oS" own solid phase, "oL" own liquid
// phase, else blanks.
std::string_view phaseMark(int heatCapacityCode);
// The text of a field as a refusal shows it: without blanks around it, every byte outside
// printable ASCII (a control character, a stray CR, a byte of another encoding) as '?'.
std::string shownField(std::string_view field);
// A record's whole value as a refusal of an unreadable one shows it: the line after `label`
// columns (a CR at its end dropped) in the form of shownField, cut to 40 characters and "...".
std::string shownValue(std::string_view line, std::size_t label);
// The refusal of the first record a run file holds beyond its last one ("TO_DAL1.DAT, Satz 28:
// mehr Sätze als angegeben"), the lines from index `next` on looked at; empty when there is none.
// Blank lines may follow the last record, except behind a named project record: a blank line
// there is the blank project record (as written) that a record too many before it pushed on.
std::string surplusRecords(std::string_view file, const std::vector<std::string>& lines, std::size_t next,
                           bool namedProjectLast);
// A value in a fixed-width form (integers rounded to whole numbers).
std::string fixedField(Form f, double number, std::string_view text = {});
// One record as an echo writes it, without line end: in the labelled layout its label (with the
// phase mark of a per-component record), then the value in the echo's form.
std::string echoRecord(const Record& r, const Index& at, const Slot& value, bool labelled, std::string_view mark);

// A visitor made of four callables, for a caller whose own types speak another language.
template <class Components, class Reactions, class Present, class Visit>
struct Callbacks {
    Components components;
    Reactions reactions;
    Present present;
    Visit visit;
};
// clang before 17 does not deduce an aggregate's arguments by itself.
template <class Components, class Reactions, class Present, class Visit>
Callbacks(Components, Reactions, Present, Visit) -> Callbacks<Components, Reactions, Present, Visit>;

// Walks the records of `file` in order. The visitor answers components() and reactions() when a
// repeated record is reached (a reader has read them by then), present(When) for each
// conditional record, and is called as visit(record, index) for every record present; the walk
// stops at the first visit that returns false, and returns false then.
template <std::size_t N, class Visitor>
bool walk(const std::array<Record, N>& file, Visitor& v) {
    for (std::size_t at = 0; at < N; ++at) {
        const Record& r = file[at];
        if (r.when != When::Always && !v.present(r.when)) continue;
        switch (r.repeat) {
        case Repeat::One:
            if (!v.visit(r, Index{})) return false;
            break;
        case Repeat::PerComponent:
            for (int i = 1; i <= v.components(); ++i)
                if (!v.visit(r, Index{i, 0, 0})) return false;
            break;
        case Repeat::PerReaction:
            for (int j = 1; j <= v.reactions(); ++j)
                if (!v.visit(r, Index{0, j, 0})) return false;
            break;
        case Repeat::Matrix:
            for (int j = 1; j <= v.reactions(); ++j)
                for (int i = 1; i <= v.components(); ++i)
                    if (!v.visit(r, Index{i, j, 0})) return false;
            break;
        case Repeat::PerPair: {
            // the pair's record, then the values that follow it for the same pair
            const Record* values = at + 1 < N && file[at + 1].repeat == Repeat::PerPairValue ? &file[at + 1] : nullptr;
            for (int i = 1; i < v.components(); ++i)
                for (int j = i + 1; j <= v.components(); ++j) {
                    if (!v.visit(r, Index{i, j, 0})) return false;
                    for (const PairValuePlace& p : kPairValueOrder)
                        if (values && !v.visit(*values, p.reversed ? Index{j, i, p.k} : Index{i, j, p.k}))
                            return false;
                }
            if (values) ++at;
            break;
        }
        case Repeat::PerPairValue:
            break;  // walked with its pair record
        }
    }
    return true;
}

}  // namespace vestral::runfile
