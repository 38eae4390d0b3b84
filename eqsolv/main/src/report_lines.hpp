#pragma once

// Record helpers and the values that the blocks of FROM_DL2.DAT hand on to each other.

#include "eqsolv/main/result_file.hpp"

#include <common/fixed_format.hpp>

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace vestral::eqsolv::detail {

// 43 blanks and "."; 61 "-".
extern const std::string kDotLine;
extern const std::string kRuleLine;

// log10 of the smallest magnitude of an amount's field, 0.1000000-999.
constexpr long long kSmallestExponent = -1000;

// True when amount i is one the field cannot hold: positive and below its smallest magnitude.
bool belowTheField(const Amounts& n, int i);
// Amount i as written: as its law gives it, at the field's smallest magnitude below that.
WideReal writtenAmount(const Amounts& n, int i);

// An extent as written: as formed, at the field's smallest magnitude with its sign below that.
WideReal writtenExtent(const WideReal& xi);

// What the solution formed in proportion to amount i at its stand-in (a phase's amount, a mole
// fraction: `part`), taken to the amount that its logarithm carries, beyond the range of a double
// where it lies there; `part` itself where the double holds the amount. A record bounds it to its
// field with Records::diagnostic.
WideReal shareOfAmount(const Amounts& n, int i, double part);

// Field texts. Number fields never show NaN or Infinity: a value that is not a number or is
// infinite is written as the field's asterisks, and so is a value that no form of its field can
// hold. A finite value too wide for a fixed-point field is written in the exponent form of the
// field's width. Records counts the fields that cannot show their value.
std::string textE(double v);           // E13.7
std::string textE(const WideReal& v);  // E13.7, a three-digit exponent up to 1E+999
std::string textE3(const WideReal& v); // E13.7E3, beyond the range of a double too (0 below 1E-1000)
// A diagnostic beyond the range of its field (E13.7 or E13.7E3) held at the field's largest
// magnitude (or, for E13.7, its smallest) with its sign; `v` itself where the field holds it or
// where it is not a number.
WideReal withinField(const WideReal& v, bool e3);
std::string textF(double v, int w, int d);
// Iw; `widened`: a value too wide for w columns in the columns it needs, for a field at the end
// of its record or before blanks that take it.
std::string textI(long long v, int w, bool widened = false);
std::string A(const std::string& text, int w);

// Fields formed so far that do not show their value: too large for the field (or infinite), or
// not a number.
struct FieldFaults {
    std::size_t tooLarge = 0;
    std::size_t notANumber = 0;
    bool operator==(const FieldFaults&) const = default;
};

// Phase markers of a component by its phase code: "oS", "oL" or blanks.
std::string mark2(int icp);
std::string mark5(int icp);

// The records of one part of the result file, with their fields: the first record with a field
// that cannot show its value is named.
class Records {
public:
    explicit Records(std::vector<std::string>& lines) : lines_(lines) {}

    std::string E(double v) { return counted(std::isnan(v), textE(v)); }
    std::string E(const WideReal& v) { return counted(std::isnan(v.significand()), textE(v)); }
    std::string E3(const WideReal& v) { return counted(std::isnan(v.significand()), textE3(v)); }
    std::string F(double v, int w, int d) { return counted(std::isnan(v), textF(v, w, d)); }
    std::string I(long long v, int w, bool widened = false) { return counted(false, textI(v, w, widened)); }
    // A value that may lie beyond its field's range (a determinant, a reaction product, a share
    // of a trace's amount, a fugacity or activity formed from it): there it is written at the
    // field's bound with its sign and the record is named in `held`, not counted as a fault.
    std::string diagnostic(const WideReal& v, bool e3, const std::string& label) {
        const WideReal shownValue = withinField(v, e3);
        const bool beyond = !std::isnan(v.significand()) && !(shownValue == v);
        if (beyond) {
            const std::string record = "Satz " + std::to_string(lines_.size() + 1) + " ";
            if (held.empty() || held.back().rfind(record, 0) != 0) held.push_back(record + "(" + trimmed(label) + ")");
        }
        return e3 ? E3(shownValue) : E(shownValue);
    }

    // One record; a field in it that does not show its value names the record by the text
    // before its "=".
    void add(std::string s) {
        const auto eq = s.find('=');
        note(eq == std::string::npos ? std::string() : s.substr(0, eq));
        lines_.push_back(std::move(s));
    }
    // One value record: label and value in the labelled form, the value alone in the plain form.
    void value(bool labelled, const std::string& label, const std::string& field) {
        note(label);
        lines_.push_back(labelled ? label + field : field);
    }

    // The first record with a field that does not show its value ("Satz 4 (T / K)"), and what
    // is wrong with it; empty when every field shows its value.
    std::string overflow;
    std::string fault;
    // Every record with a value written at its field's bound ("Satz 65 (Prod_x(R 1))"), in order.
    std::vector<std::string> held;

private:
    static std::string trimmed(const std::string& label) {
        const auto end = label.find_last_not_of(" =");
        const auto begin = label.find_first_not_of(' ');
        return begin == std::string::npos ? std::string() : label.substr(begin, end - begin + 1);
    }
    std::string counted(bool notANumber, std::string field) {
        if (notANumber)
            ++faults_.notANumber;
        else if (!field.empty() && field.front() == '*')
            ++faults_.tooLarge;
        return field;
    }
    void note(const std::string& label) {
        if (faults_ == seen_) return;
        if (overflow.empty()) {
            overflow = "Satz " + std::to_string(lines_.size() + 1);
            if (const std::string t = trimmed(label); !t.empty()) overflow += " (" + t + ")";
            fault = faults_.notANumber != seen_.notANumber ? "kein Zahlenwert (NaN)" : "Wert passt nicht in sein Feld";
        }
        seen_ = faults_;
    }
    std::vector<std::string>& lines_;
    FieldFaults faults_, seen_;
};

// The field writers of a block that writes into `out`, under their short names.
struct BlockFields {
    Records& out;
    std::string E(double v) const { return out.E(v); }
    std::string E(const WideReal& v) const { return out.E(v); }
    std::string E3(const WideReal& v) const { return out.E3(v); }
    std::string F(double v, int w, int d) const { return out.F(v, w, d); }
    std::string I(long long v, int w, bool widened = false) const { return out.I(v, w, widened); }
};

// Values of the completed result state that the later blocks print or compare.
struct Completed {
    double sHomV = 0, sHomL = 0, sV = 0, sL = 0;
    WideReal detGlob = 0.0;
    double V0b = 0, V0e = 0;
    double sumRN = 0, sumRNV = 0, sumRNL = 0, sumRNHV = 0, sumRNHL = 0;
    // Differences end minus begin (kJ, kJ/K, m3), and what the analysis derives from them, all
    // formed with the ambient state as read.
    double dG = 0, dH = 0, dS = 0, dV = 0, dA = 0, dU = 0;
    // The same as the result file writes them, beyond the range of a double where they lie there.
    std::array<WideReal, 6> wide{};
    double TmdS = 0, Wt = 0, W = 0, dExH = 0, dExU = 0;
    // Exergy sums over the start and final amounts (reference term, table exergy); cleared by
    // the additional-information block where the system functions are not consistent.
    double exreBeg = 0, extabBeg = 0, exreEnd = 0, extabEnd = 0;
    // ExH(phys) and ExH(+chem) of the states 1 pure at the start, 2 mixture at the start,
    // 3 mixture at the end, 4 pure at the end, as last formed.
    std::array<double, 4> keptPhys{}, keptChem{};
    // Lines to append to the exergy table file.
    std::vector<std::string> exergraf;
};

// The extensive functions of the phases of the end mixture (heading and six lines), where the
// phase mode and the pure condensed phases give a layout; nothing otherwise.
void phaseValues(RunContext& ctx, const ResultPrep& prep, const Completed& c, Records& out);
// The extensive functions of one state (1 pure substances at the start, 2 mixture at the start,
// 3 mixture at the end, 4 pure substances at the end; `ideal`: the pure substances as ideal
// gases) with their exergies, in German or English; keeps ExH(phys) and ExH(+chem) of the
// states 1 to 4.
void stateBlock(RunContext& ctx, const ResultPrep& prep, Completed& c, Records& out, int state, bool ideal, bool german);
// The German report body after the additional-information block.
void reportBody(RunContext& ctx, const ResultPrep& prep, Completed& c, Records& out);
// The thermodynamic analysis, German after "§D" and English after "§E".
void analysisSections(RunContext& ctx, const ResultPrep& prep, Completed& c, Records& out);

} // namespace vestral::eqsolv::detail
