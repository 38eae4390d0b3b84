// Operations on the XY point list: sorts, swap, deleting rows, cells to 0, active switch,
// manipulations with their refusals, paste and copy of grid text, the printed lines.

#include "diagrams/XYListe.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace vestral::diagrams {
namespace {


stand::PunktSatz p(double x, double y, float aus = 0) { return {x, y, aus}; }

void expectList(const XYPunkte& got, const XYPunkte& want, const char* name) {
    ASSERT_EQ(got.size(), want.size()) << name;
    for (std::size_t i = 0; i < want.size(); ++i)
        EXPECT_TRUE(got[i] == want[i]) << name << " point " << i + 1 << ": (" << got[i].x << ", "
                                       << got[i].y << ", " << got[i].aus << ")";
}

TEST(XYListeSortieren, StableByXAndByY) {
    XYPunkte l = {p(3, 1), p(1, 2, kXYAus), p(2, 9), p(1, 0)};
    sortByX(l);
    expectList(l, {p(1, 2, kXYAus), p(1, 0), p(2, 9), p(3, 1)}, "x");
    sortByY(l);
    expectList(l, {p(1, 0), p(3, 1), p(1, 2, kXYAus), p(2, 9)}, "y");
    XYPunkte gleich = {p(5, 1), p(5, 2), p(5, 3)};
    sortByX(gleich);
    expectList(gleich, {p(5, 1), p(5, 2), p(5, 3)}, "equal keys keep their order");
}

TEST(XYListeSortieren, SwapKeepsFlags) {
    XYPunkte l = {p(1, 2), p(3, 4, kXYAus)};
    swapXY(l);
    expectList(l, {p(2, 1), p(4, 3, kXYAus)}, "swap");
}

TEST(XYListeLoeschen, QuestionsAndRanges) {
    EXPECT_EQ(deleteQuestion(3, 3), "Zeile 3 wirklich entfernen?");
    EXPECT_EQ(deleteQuestion(2, 4), "Zeilen 2 bis 4 wirklich entfernen?");
    XYPunkte l = {p(1, 1), p(2, 2), p(3, 3), p(4, 4), p(5, 5), p(6, 6)};
    EXPECT_TRUE(deletePoints(l, 2, 4));
    expectList(l, {p(1, 1), p(5, 5), p(6, 6)}, "2 to 4 of 6");
    EXPECT_FALSE(deletePoints(l, 5, 7));
    EXPECT_TRUE(deletePoints(l, 1, 3));
    EXPECT_TRUE(l.empty());
    EXPECT_FALSE(deletePoints(l, 1, 1));
}

TEST(XYListeNull, MarkedCellsAndEmptyList) {
    XYPunkte l = {p(1, 1), p(2, 2), p(3, 3), p(4, 4, kXYAus), p(5, 5)};
    EXPECT_TRUE(cellsToZero(l, {3, 1, 3, 3}));  // row 3 = point 4, "aus" to y
    expectList(l, {p(1, 1), p(2, 2), p(3, 3), p(0, 0, kXYAus), p(5, 5)}, "row 3");
    EXPECT_TRUE(cellsToZero(l, {0, 3, 1, 3}));
    expectList(l, {p(1, 0), p(2, 0), p(3, 3), p(0, 0, kXYAus), p(5, 5)}, "y of rows 0..1");
    EXPECT_FALSE(cellsToZero(l, {4, 0, 4, 1}));  // number and "aus" only: nothing changes
    XYPunkte leer;
    EXPECT_FALSE(cellsToZero(leer, {0, 2, 0, 3}));
    EXPECT_TRUE(leer.empty());
}

TEST(XYListeAktiv, ToggleOnlyTheCurrentPoint) {
    XYPunkte l = {p(1, 1), p(2, 2), p(3, 3)};
    EXPECT_TRUE(toggleActive(l, 2));
    expectList(l, {p(1, 1), p(2, 2, kXYAus), p(3, 3)}, "off");
    EXPECT_TRUE(toggleActive(l, 2));
    expectList(l, {p(1, 1), p(2, 2), p(3, 3)}, "on");
    EXPECT_FALSE(toggleActive(l, 4));
    XYPunkte leer;
    EXPECT_FALSE(toggleActive(leer, 1));
}

TEST(XYListeManipulation, SixKinds) {
    const XYPunkte start = {p(0.25f, 2), p(9, 5, kXYAus), p(-1, 0.5f)};
    struct Fall {
        Manipulation art;
        std::optional<double> w;
        XYPunkte want;
    };
    const std::vector<Fall> faelle = {
        {Manipulation::expY, {}, {p(0.25f, std::exp(2.0)), p(9, 5, kXYAus), p(-1, std::exp(0.5))}},
        {Manipulation::lnY, {}, {p(0.25f, std::log(2.0)), p(9, 5, kXYAus), p(-1, std::log(0.5))}},
        {Manipulation::yMalW, 3.0, {p(0.25f, 6), p(9, 5, kXYAus), p(-1, 1.5f)}},
        {Manipulation::yPlusW, -0.5, {p(0.25f, 1.5f), p(9, 5, kXYAus), p(-1, 0)}},
        {Manipulation::einsDurchY, {}, {p(0.25f, 0.5f), p(9, 5, kXYAus), p(-1, 2)}},
        {Manipulation::einsMinusX, {}, {p(0.75f, 2), p(9, 5, kXYAus), p(2, 0.5f)}},
    };
    for (const auto& f : faelle) {
        auto l = start;
        auto r = manipulate(l, f.art, f.w);
        EXPECT_TRUE(r.ok) << int(f.art) << ": " << r.message;
        expectList(l, f.want, "manipulation");
    }
}

TEST(XYListeManipulation, RefusalsChangeNothing) {
    struct Fall {
        const char* name;
        XYPunkte list;
        Manipulation art;
        std::optional<double> w;
        const char* cause;
    };
    const std::vector<Fall> faelle = {
        {"ln of 0", {p(1, 4), p(2, 0)}, Manipulation::lnY, {}, "Logarithmus"},
        {"ln of a negative y", {p(1, -1)}, Manipulation::lnY, {}, "Logarithmus"},
        {"exp(1000) beyond a double", {p(1, 1), p(2, 1000)}, Manipulation::expY, {}, "Überlauf"},
        {"1 / 0", {p(1, 0)}, Manipulation::einsDurchY, {}, "Division durch 0"},
        {"y * W beyond a double", {p(1, 1e300)}, Manipulation::yMalW, 1e10, "Überlauf"},
        // exp(-800) = 3.6e-348 and 1e-330 lie below the smallest double, 4.9e-324: they would be 0
        {"exp(-800) below a double", {p(1, -800)}, Manipulation::expY, {}, "Ergebnis unterhalb"},
        {"y * W below a double", {p(1, 1e-300)}, Manipulation::yMalW, 1e-30, "Ergebnis unterhalb"},
        {"W without a number (times)", {p(1, 2)}, Manipulation::yMalW, std::nullopt, "W"},
        {"W without a number (plus)", {p(1, 2)}, Manipulation::yPlusW, std::nullopt, "W"},
    };
    for (const auto& f : faelle) {
        auto l = f.list;
        auto r = manipulate(l, f.art, f.w);
        EXPECT_FALSE(r.ok) << f.name;
        EXPECT_EQ(r.message.rfind(f.cause, 0), 0u) << f.name << ": " << r.message;
        EXPECT_NE(r.message.find("\r\n\r\nMit den vorliegenden Daten ist diese Aktion nicht ausführbar.\r\n"
                                 "(Die problematischen Punkte können \"inaktiv\" gesetzt (=> Häkchen in "
                                 "Checkbox)\r\noder gelöscht werden.)"),
                  std::string::npos)
            << f.name;
        expectList(l, f.list, f.name);
    }
    // the same point made inactive lets the others through
    XYPunkte l = {p(1, 4), p(2, 0, kXYAus)};
    EXPECT_TRUE(manipulate(l, Manipulation::lnY, {}).ok);
    expectList(l, {p(1, std::log(4.0)), p(2, 0, kXYAus)}, "inactive skipped");
}

TEST(XYListeManipulation, ReadW) {
    EXPECT_EQ(readW(" 1"), 1.0);
    EXPECT_EQ(readW("1,5"), 1.5);
    EXPECT_EQ(readW("-2e3 "), -2000.0);
    EXPECT_EQ(readW("-2e3x"), std::nullopt);
    EXPECT_EQ(readW(""), std::nullopt);
    EXPECT_EQ(readW("abc"), std::nullopt);
}

TEST(XYListeEinfuegen, CasesOfThePasteCommand) {
    struct Fall {
        const char* name;
        XYPunkte list;
        std::string text;
        int row, col;
        XYPunkte want;
    };
    XYPunkte zehn;
    for (int i = 1; i <= 10; ++i) zehn.push_back(p(i, i));
    XYPunkte zehnNachher = zehn;
    zehnNachher[4] = p(50, 51);
    zehnNachher[5] = p(60, 61);
    zehnNachher[6] = p(70, 71);
    const std::vector<Fall> faelle = {
        {"empty list, x cell, trailing line break", {}, "1\t2\r\n3\t4\r\n", 0, kSpalteX, {p(1, 2), p(3, 4)}},
        {"y cell current: x texts into y, rest dropped", {}, "1\t2\r\n3\t4\r\n", 0, kSpalteY, {p(0, 1), p(0, 3)}},
        {"three lines into row 5 of 10", zehn, "50\t51\n60\t61\n70\t71", 4, kSpalteX, zehnNachher},
        {"a real last row (2, -2) stays", {}, "1\t2\r\n2\t-2", 0, kSpalteX, {p(1, 2), p(2, -2)}},
        {"decimal commas", {}, "1,5\t-2,25\n", 0, kSpalteX, {p(1.5f, -2.25f)}},
        {"CR only", {}, "1\t2\r3\t4\r", 0, kSpalteX, {p(1, 2), p(3, 4)}},
        {"only the blank last line goes", {}, "1\t2\r\n\t \r\n", 0, kSpalteX, {p(1, 2)}},
        {"paste from the number column", {p(7, 7, kXYAus)}, "9\t\t5\t6", 0, kSpalteNummer, {p(5, 6, kXYAus)}},
        {"cells beyond y dropped", {}, "1\t2\tx\ty", 0, kSpalteX, {p(1, 2)}},
        {"values far below the range of a single", {}, "1E-50\t-3,5E-300\r\n", 0, kSpalteX, {p(1e-50, -3.5e-300)}},
    };
    for (const auto& f : faelle) {
        auto l = f.list;
        auto r = pasteText(l, f.text, f.row, f.col);
        EXPECT_TRUE(r.ok) << f.name << ": " << r.error;
        expectList(l, f.want, f.name);
    }
}

// A pasted cell that is not one number refuses the whole paste, naming the line and column of the
// pasted text, as the point file reader names its fields; the list stays as it was.
TEST(XYListeEinfuegen, CellThatIsNotOneNumberRefuses) {
    struct Fall {
        const char* name;
        std::string text;
        int row, col;
        const char* error;
    };
    const std::vector<Fall> faelle = {
        {"letters", "1\t2\n3\tabc\n", 0, kSpalteX, "Zeile 2, Spalte 2: \"abc\" ist keine Zahl"},
        {"empty y", "1\t\n", 0, kSpalteX, "Zeile 1, Spalte 2: keine Zahl"},
        {"a letter after the number", "7\t8\n9\t10x\n", 0, kSpalteX, "Zeile 2, Spalte 2: \"10x\" ist keine Zahl"},
        {"two decimal points", "1.5.2\t3\r\n0x10\t.17x\r\n", 0, kSpalteX, "Zeile 1, Spalte 1: \"1.5.2\" ist keine Zahl"},
        {"hexadecimal", "0x10\t.17x\r\n", 0, kSpalteX, "Zeile 1, Spalte 1: \"0x10\" ist keine Zahl"},
        {"letter in the y text", "1\t2\n.5\t.17x", 0, kSpalteX, "Zeile 2, Spalte 2: \".17x\" ist keine Zahl"},
        {"two numbers in a cell", "1 000\t2\n", 0, kSpalteX, "Zeile 1, Spalte 1: \"1 000\": zwei Zahlen in einem Feld"},
        {"below a double", "1\t1e-400\n", 0, kSpalteX,
         "Zeile 1, Spalte 2: \"1e-400\": Zahl unterhalb des Zahlenbereichs (kleinster Betrag 4.9E-324)"},
        {"above a double", "1\t5E+400\n", 0, kSpalteX,
         "Zeile 1, Spalte 2: \"5E+400\": Zahl außerhalb des Zahlenbereichs (größter Betrag 1.797693E+308)"},
        // a tab inside a number: the line has a cell more than the others, as a file line would
        {"a tab inside a number", "1\t2\n3\t4\t.5\n", 0, kSpalteX,
         "Zeile 2: 3 Felder, andere Zeilen des eingefügten Texts haben 2"},
        {"a tab inside the last number", "1\t2.5\r\n3\t4.\t5\r\n6\t7.5\r\n", 0, kSpalteY,
         "Zeile 2: 3 Felder, andere Zeilen des eingefügten Texts haben 2"},
        {"column counted in the pasted text", "9\t\t5\t6x", 0, kSpalteNummer, "Zeile 1, Spalte 4: \"6x\" ist keine Zahl"},
        {"into row 2 of the list", "4\t5\n6\t7y", 1, kSpalteX, "Zeile 2, Spalte 2: \"7y\" ist keine Zahl"},
    };
    for (const auto& f : faelle) {
        XYPunkte l = {p(1, 1), p(2, 2, kXYAus)};
        const auto r = pasteText(l, f.text, f.row, f.col);
        EXPECT_FALSE(r.ok) << f.name;
        EXPECT_EQ(r.error, f.error) << f.name;
        expectList(l, {p(1, 1), p(2, 2, kXYAus)}, f.name);
    }
}

TEST(XYListeKopieren, RangeText) {
    XYPunkte l = {p(1.5, -2), p(0.5, 1e20), p(3, 4)};
    EXPECT_EQ(copyText(l, {0, kSpalteX, 2, kSpalteY}), "1.5\t-2\r\n0.5\t1E+20\r\n3\t4");
    EXPECT_EQ(copyText(l, {1, kSpalteNummer, 1, kSpalteX}, ','), "2\t\t0,5");
    // what was copied pastes back to the same points
    XYPunkte back;
    ASSERT_TRUE(pasteText(back, copyText(l, {0, kSpalteX, 2, kSpalteY}), 0, kSpalteX).ok);
    expectList(back, l, "copy and paste");
}

TEST(XYListeDrucken, LinesWithoutAndWithFile) {
    XYPunkte l = {p(1.5f, -2), p(9, 9, kXYAus), p(-0.25f, 1000)};
    const std::string rule = std::string(11, ' ') + std::string(35, '-');
    auto ohne = printLines(l, "", "12.12.2026, 23:45 Uhr");
    const std::vector<std::string> wantOhne = {
        "", "", "",
        "            Liste XY-Daten vom 12.12.2026, 23:45 Uhr",
        "",
        "",
        rule,
        "                    X            Y",
        rule,
        "            1       1.5         -2",
        "            3      -.25          1000",
        rule,
    };
    EXPECT_EQ(ohne, wantOhne);
    auto mit = printLines(l, "/home/k/messung.xy", "01.02.2026, 08:05 Uhr", ',');
    ASSERT_GE(mit.size(), 7u);
    EXPECT_EQ(mit[3], "            Liste von XY-Datenfile /HOME/K/MESSUNG.XY");
    EXPECT_EQ(mit[4], "");
    EXPECT_EQ(mit[5], "            01.02.2026, 08:05 Uhr");
    EXPECT_EQ(mit[mit.size() - 3], "            1       1,5         -2");
    // columns count from 1; each number begins with its sign column
    EXPECT_EQ(ohne[9].find('1'), 12u);
    EXPECT_EQ(ohne[9].find('-'), 32u);
    EXPECT_EQ(ohne[7].find('X'), 20u);
    EXPECT_EQ(ohne[7].find('Y'), 33u);
}

}  // namespace
}  // namespace vestral::diagrams
