#pragma once

// A course table of n rows in the graph state: Xi = i / (n + 1), column c of row i holds
// c * 10 + i; the summary states r = 0..3 lie at Xi = r / 4 with the value 100 * r + c.

#include "stand/Grafikstand.hpp"
#include "shell/Platz.hpp"

namespace vestral::diagrams::test {

inline void TabelleFuellen(stand::Grafikstand& g, int n) {
    using shell::platz;
    g.GrafikXi.assign(platz(n) + 1, 0.0);
    g.GrafikFunktion.assign(platz(n) + 1, {});
    g.GrafikXi[0] = n;
    for (int i = 1; i <= n; ++i) {
        g.GrafikXi[platz(i)] = double(i) / (n + 1);
        for (int c = 3; c <= 26; ++c) g.GrafikFunktion[platz(i)][platz(c)] = c * 10 + i;
    }
    for (int r = 0; r < 4; ++r) {
        g.GrafikMarkeX[platz(r)] = 0.25 * r;
        for (int c = 2; c <= 11; ++c) g.GrafikMarkeWert[platz(r)][platz(c)] = 100.0 * r + c;
    }
}

}  // namespace vestral::diagrams::test
