/*
 * Reads the local wall-clock time and gives a number's last two decimal digits.
 */
#include "common/clock.hpp"

#include <cstdio>
#include <ctime>

namespace vestral {

ClockTime systemClock() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::string twoDigits(int v) {
    char buf[8];
    // Negative numbers wrap too: 2024 gives "24", -5 gives "95".
    std::snprintf(buf, sizeof buf, "%02d", ((v % 100) + 100) % 100);
    return buf;
}

} // namespace vestral
