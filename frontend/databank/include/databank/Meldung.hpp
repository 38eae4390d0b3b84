#pragma once

// Message boxes of the bank routines, handed to whoever shows them (the window layer passes
// its UiServices, tests record them).

#include <functional>
#include <string>

namespace vestral::databank {

enum class Symbol { Stopp, Ausruf, Information };

struct Meldung {
    Symbol symbol = Symbol::Information;
    std::string titel;
    std::string text;
};

using Melder = std::function<void(const Meldung&)>;

inline void melden(const Melder& m, Symbol s, std::string titel, std::string text) {
    if (m) m(Meldung{s, std::move(titel), std::move(text)});
}

}  // namespace vestral::databank
