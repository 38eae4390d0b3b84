#pragma once

// Local date and time of a run, as the programs stamp their result files.

#include <string>

namespace vestral {

struct ClockTime {
    int year = 2000; // full year
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// The system's local clock.
ClockTime systemClock();

// The last two decimal digits of v ("00" to "99"; of a negative v, v mod 100).
std::string twoDigits(int v);

} // namespace vestral
