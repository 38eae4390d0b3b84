#pragma once

// Records of the diagram tables along the reaction extent: ksi_z_dz.gra (functions and the
// derivatives of the run's held pair, with four summary rows) and dz_xi_nc.gra (derivatives of
// all six held pairs). Records end in CR LF; a value that is not a number is written as -9999.

#include "eqsolv/core/arrays.hpp"
#include "eqsolv/core/sysfun.hpp"

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace vestral::eqsolv {

inline constexpr double kMissingValue = -9999.0;

// E13.7 of a value; not a number (or infinite) gives the missing-value marker.
std::string graValue(double v);

std::string courseRecord(int M, bool withEnd, int IVLE, int IGAS, int IGL);
std::string startAmountRecord(int KOMP_ZAHL, const CompArray& RN0);
std::string extentRecord(double xiMin, double xiEnd, double xiMax, int held);
// Title of ksi_z_dz.gra for held pair 1..6 (empty for any other value).
std::string ksiTitle(int held);
std::string dzTitle();
// 6X, LFD_NR (I4), ", ", 3X, then the values separated by commas.
std::string tableRow(int lfd, const std::vector<double>& values);
// The 26 values of a ksi_z_dz.gra row and the 52 values of a dz_xi_nc.gra row.
std::vector<double> ksiRowValues(const ExtentPoint& pt, const ExtentFunctions& f, int held, double lnPi);
std::vector<double> dzRowValues(const ExtentPoint& pt, const ExtentFunctions& f);

// One table file, written record by record; the first failure is kept.
class GraFile {
public:
    bool open(const std::filesystem::path& path);
    bool record(const std::string& line);
    void close();
    bool isOpen() const { return out_.is_open(); }
    bool failed() const { return failed_; }

private:
    std::ofstream out_;
    bool failed_ = false;
};

} // namespace vestral::eqsolv
