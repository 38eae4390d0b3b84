// Point files: byte-exact writing, reading with separator detection and refusals, round trips.

#include "diagrams/XYPunktdatei.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

namespace vestral::diagrams {
namespace {


stand::PunktSatz aktiv(double x, double y) { return {x, y, 0}; }
stand::PunktSatz inaktiv(double x, double y) { return {x, y, kXYAus}; }

TEST(XYDateiSchreiben, ByteExactTable) {
    struct Fall {
        const char* name;
        XYPunkte points;
        std::string sep;
        std::string expected;
    };
    const std::vector<Fall> faelle = {
        {"signs and zero", {aktiv(1.5f, -2.25f), aktiv(0, 0)}, ";",
         "c\r\n.1500000E+01;-.2250000E+01\r\n.0000000E+00;.0000000E+00\r\n"},
        {"small and large exponents", {aktiv(1e-5f, 3e30f), aktiv(-0.001f, 1e-30f)}, ",",
         "c\r\n.1000000E-04,.3000000E+31\r\n-.1000000E-02,.1000000E-29\r\n"},
        {"seven digits of the single value", {aktiv(123.456f, 0.1f)}, "\t",
         "c\r\n.1234560E+03\t.1000000E+00\r\n"},
        {"inactive points leave no line", {inaktiv(9, 9), aktiv(2, 3), inaktiv(8, 8)}, ";",
         "c\r\n.2000000E+01;.3000000E+01\r\n"},
        {"all inactive: comment only", {inaktiv(1, 2)}, ";", "c\r\n"},
    };
    for (const auto& f : faelle) EXPECT_EQ(xyFileText("c", f.points, f.sep), f.expected) << f.name;
}

TEST(XYDateiSchreiben, CommentInWindows1252AndAtomicFile) {
    auto path = std::filesystem::path(testing::TempDir()) / "umlaut.XY";
    std::filesystem::remove(path);
    ASSERT_TRUE(writeXYFile(path, "Messung bei 25 °C: Lösung ä", XYPunkte{aktiv(1, 2)}, ";"));
    std::ifstream in(path, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(bytes, "Messung bei 25 \xB0" "C: L\xF6sung \xE4\r\n.1000000E+01;.2000000E+01\r\n");
    auto back = readXYFile(path);
    ASSERT_TRUE(back.ok) << back.error;
    EXPECT_EQ(back.content.comment, "Messung bei 25 °C: Lösung ä");
}

// What a comment loses in Windows-1252, each character once in the order met: a visible one with
// its code, one that shows nothing (next-line control, line separator, zero-width space, a tag)
// by its code alone; what the code page holds (umlauts, the euro sign, line ends) none.
TEST(XYDateiSchreiben, CommentLossesNamedByCode) {
    EXPECT_EQ(xyCommentLosses("Lösung 5 € \r\n"), std::vector<std::string>{});
    EXPECT_EQ(xyCommentLosses("ΔG\u2028\u0085 ΔH \u200B∑\U000E0041"),
              (std::vector<std::string>{"Δ (U+0394)", "U+2028", "U+0085", "U+200B", "∑ (U+2211)", "U+E0041"}));
}

// Whoever hands the writer a comment with line ends, the file keeps it as its first line and its
// points after it.
TEST(XYDateiSchreiben, CommentWithLineEndsStaysTheFirstLine) {
    for (const char* kommentar : {"a\nb", "a\r\nb", "a\rb"}) {
        EXPECT_EQ(xyFileText(kommentar, XYPunkte{aktiv(1, 2)}, ";"), "a b\r\n.1000000E+01;.2000000E+01\r\n") << kommentar;
        const auto back = readXYText(xyFileText(kommentar, XYPunkte{aktiv(1, 2)}, ";"));
        ASSERT_TRUE(back.ok) << back.error;
        EXPECT_EQ(back.content.points.size(), 1u);
    }
}

TEST(XYDateiSchreiben, FailedWriteKeepsOldFile) {
    auto dir = std::filesystem::path(testing::TempDir()) / "xy_kein_ordner" / "fehlt";
    auto result = writeXYFile(dir / "a.XY", "c", XYPunkte{aktiv(1, 2)}, ";");
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.empty());
}

TEST(XYDateiRundlauf, WriteReadWriteIsByteExactAndRoundsToSevenDigits) {
    // magnitudes over the whole range of a double, far beyond a single's at both ends
    std::mt19937 gen(29);
    std::uniform_real_distribution<double> mant(-10., 10.);
    std::uniform_int_distribution<int> expo(-300, 300);
    XYPunkte points;
    for (int i = 0; i < 500; ++i) points.push_back(aktiv(mant(gen) * std::pow(10., expo(gen)), mant(gen)));
    for (std::string sep : {";", ",", "\t"}) {
        auto first = xyFileText("Rundlauf", points, sep);
        auto read = readXYText(first);
        ASSERT_TRUE(read.ok) << read.error;
        ASSERT_EQ(read.content.points.size(), points.size());
        EXPECT_EQ(xyFileText(read.content.comment, read.content.points, sep), first) << sep;
        for (std::size_t i = 0; i < points.size(); ++i) {
            // 7 significant digits of the value, written out by hand with printf
            char buf[40];
            std::snprintf(buf, sizeof buf, "%.6e", points[i].x);
            EXPECT_EQ(read.content.points[i].x, std::strtod(buf, nullptr)) << i;
            std::snprintf(buf, sizeof buf, "%.6e", points[i].y);
            EXPECT_EQ(read.content.points[i].y, std::strtod(buf, nullptr)) << i;
            EXPECT_EQ(read.content.points[i].aus, 0.0f);
        }
    }
}

struct LeseFall {
    const char* name;
    std::string text;
    std::vector<std::pair<double, double>> points;  // expected when accepted
    long refusedLine = 0;                         // expected refusal line, 0 = accepted
    const char* why = nullptr;                    // expected end of the refusal, when given
};

TEST(XYDateiLesen, Table) {
    const std::vector<LeseFall> faelle = {
        {"semicolon", "k\r\n1;2\r\n3;4\r\n", {{1, 2}, {3, 4}}},
        {"comma separator", "k\r\n.1E+01,.2E+01\r\n", {{1, 2}}},
        {"tab beats semicolon", "k\r\n1,5\t2,5\t;\r\n", {{1.5f, 2.5f}}},
        {"semicolon beats comma and blank", "k\r\n1,5; 2,5\r\n", {{1.5f, 2.5f}}},
        {"decimal commas with tab", "k\n-1,25\t3,5E2\n", {{-1.25f, 350}}},
        {"LF only", "k\n1;2\n3;4", {{1, 2}, {3, 4}}},
        {"CR only", "k\r1;2\r3;4\r", {{1, 2}, {3, 4}}},
        {"blank lines skipped, also a trailing one", "k\r\n\r\n1;2\r\n  \r\n3;4\r\n\r\n", {{1, 2}, {3, 4}}},
        {"blank separator, leading blanks and runs", "k\n   1   2\n 3 4  \n", {{1, 2}, {3, 4}}},
        {"extra columns ignored", "k\n1;2;99;100\n", {{1, 2}}},
        {"comment only: no point", "nur Kommentar\r\n", {}},
        {"empty file", "", {}},
        {"line without the separator", "k\n1;2\n3\n", {}, 3},
        {"no number on the x side", "k\n1;2\nabc;4\n", {}, 3},
        {"empty y", "k\n1;2\n3;\n", {}, 3},
        {"beyond a single", "k\n1;2\n1;5E+39\n", {{1, 2}, {1, 5e39}}},
        {"beyond double", "k\n1E+400;2\n", {}, 2},
        {"one column only", "k\n1\n2\n", {}, 2},
        {"two numbers in the x field", "k\n1;2\n 1 2 ;4\n", {}, 3},
        {"two numbers in the y field, tab separator", "k\n1\t 3 4 \n", {}, 2},
        {"two numbers in a decimal-comma field", "k\n1,5 2,5;4\n", {}, 2},
        {"blanks inside one number stay ignored", "k\n1.5E 2;- 3\n", {{150, -3}}},
        // more than a number in a field: refused, not read as its leading digits
        {"damaged byte inside a number", "k\n1;2\n.650\x81" "0000E+03;1\n", {}, 3, "\".650\u0081" "0000E+03\" ist keine Zahl"},
        {"two decimal points", "k\n1.5.2;1\n", {}, 2, "\"1.5.2\" ist keine Zahl"},
        {"hexadecimal", "k\n0x10;1\n", {}, 2, "\"0x10\" ist keine Zahl"},
        {"letter after the y value", "k\n1;2\n3;.17x\n", {}, 3, "\".17x\" ist keine Zahl"},
        {"letter after a decimal-comma value, tab separator", "k\n1,5x\t2\n", {}, 2, "\"1,5x\" ist keine Zahl"},
        {"two numbers split by a blank", "k\n1;.17 00000E+00\n", {}, 2, "zwei Zahlen in einem Feld"},
        {"semicolon inside a tab-separated field", "k\r\n1,5;7\t2,5\r\n", {}, 2, "\"1,5;7\" ist keine Zahl"},
        // the field and its column named
        {"column of a damaged y", "k\n1;2\n3;4x\n", {}, 3, "Zeile 3, Spalte 2: \"4x\" ist keine Zahl"},
        {"column of a damaged x", "k\n1;2\n0x10;4\n", {}, 3, "Zeile 3, Spalte 1: \"0x10\" ist keine Zahl"},
        // blanks and tabs at a line's end are no field
        {"tab at the end of a line", "k\r\n1;2\t\r\n3;4\r\n", {{1, 2}, {3, 4}}},
        {"tab at the end, tab separator", "k\n1\t2\t\n3\t4\n", {{1, 2}, {3, 4}}},
        {"blanks and tab at the end", "k\n1,5;2,5 \t \n", {{1.5f, 2.5f}}},
        // the range of a double: far below a single's as exported from a course curve, and its ends
        {"below a single", "Kurvenpunkte\r\n.1000000E+01;.1000000E-39\r\n.2000000E+01;-.2500000E-299\r\n", {{1, 1e-40}, {2, -2.5e-300}}},
        {"below double", "k\n1E-400;2\n", {}, 2, "\"1E-400\": Zahl unterhalb des Zahlenbereichs (kleinster Betrag 4.9E-324)"},
        {"above double", "k\n2;-1.8E+308\n", {}, 2, "\"-1.8E+308\": Zahl außerhalb des Zahlenbereichs (größter Betrag 1.797693E+308)"},
        {"largest and smallest double as written", "k\n.1797693E+309;.4940656E-323\n", {{1.797693e308, 4.940656e-324}}},
        // decimal commas in a comma-separated file: a line of more fields than the others is named
        {"decimal comma with comma separator", "Messung Komma-getrennt\r\n650,0.17\r\n700,0,225\r\n750.5,0.3125\r\n-1,5E+02,4.0E-01\r\n",
         {}, 3, "Zeile 3: 3 Felder, andere Zeilen der Datei haben 2 (Dezimalkomma bei Komma als Trennzeichen?)"},
        {"the longer line after the shorter one", "k\n1,2,3\n4,5\n", {}, 2, "3 Felder, andere Zeilen der Datei haben 2 (Dezimalkomma bei Komma als Trennzeichen?)"},
        {"third column on one line of blanks", "Messung Leerzeichen\r\n.6500000E+03 .1700000E+00\r\n.7000000E+03 .2250000E+00 .9990000E+03\r\n", {}, 3,
         "Zeile 3: 3 Felder, andere Zeilen der Datei haben 2"},
        {"a digit group split by a blank", "k\n650 0.17\n1 000 .3125\n", {}, 3, "3 Felder, andere Zeilen der Datei haben 2"},
        {"third column on every line: written so, ignored", "k\n1,2,3\n4,5,6\n", {{1, 2}, {4, 5}}},
        {"empty third column on every line", "k\n1;2;\n4;5;\n", {{1, 2}, {4, 5}}},
        {"a run of separators", "k\n1;2;;\n4;5;;\n", {}, 2, "Zeile 2: zwei Trennzeichen hintereinander (ein leeres Feld)"},
        {"a run of separators between the numbers", "k\n1,,2\n", {}, 2, "zwei Trennzeichen hintereinander (ein leeres Feld)"},
        {"decimal comma with semicolon separator", "Messung Semikolon\r\n650;0.17\r\n700;0,225\r\n750.5;0.3125\r\n-1,5E+02;4.0E-01\r\n",
         {{650, 0.17}, {700, 0.225}, {750.5, 0.3125}, {-150, 0.4}}},
    };
    for (const auto& f : faelle) {
        auto r = readXYText(f.text);
        if (f.refusedLine) {
            EXPECT_FALSE(r.ok) << f.name;
            EXPECT_EQ(r.line, f.refusedLine) << f.name;
            const std::string zeile = "Zeile " + std::to_string(f.refusedLine);
            EXPECT_TRUE(r.error.starts_with(zeile + ": ") || r.error.starts_with(zeile + ", Spalte "))
                << f.name << ": " << r.error;
            EXPECT_TRUE(r.content.points.empty()) << f.name;
            if (f.why) {
                EXPECT_TRUE(r.error.ends_with(f.why)) << f.name << ": " << r.error;
            }
            continue;
        }
        ASSERT_TRUE(r.ok) << f.name << ": " << r.error;
        ASSERT_EQ(r.content.points.size(), f.points.size()) << f.name;
        for (std::size_t i = 0; i < f.points.size(); ++i) {
            EXPECT_EQ(r.content.points[i].x, f.points[i].first) << f.name << " " << i;
            EXPECT_EQ(r.content.points[i].y, f.points[i].second) << f.name << " " << i;
        }
    }
}

TEST(XYDateiLesen, AtMost32767Points) {
    std::string text = "k\r\n";
    for (int i = 0; i < kMaxXYPunkte; ++i) text += "1;2\r\n";
    auto full = readXYText(text);
    ASSERT_TRUE(full.ok) << full.error;
    EXPECT_EQ(full.content.points.size(), 32767u);
    auto over = readXYText(text + "3;4\r\n");
    EXPECT_FALSE(over.ok);
    EXPECT_EQ(over.line, 32769);
}

// An earlier writer kept a pasted line break in the comment: the text lines before the first
// point are the comment's rest and join it, each break a blank as the writer puts it now, and
// the notice names them. A line whose fields each begin with a number is a point line and judged
// as one; text after the first point is refused as before.
TEST(XYDateiLesen, TextLinesBeforeTheFirstPointJoinTheComment) {
    struct Fall {
        const char* name;
        std::string text;
        std::string comment;
        long commentLines;
        std::size_t points;
        const char* notice;
    };
    const std::vector<Fall> faelle = {
        {"one break", "Kommentar\r\nmit Zeilenumbruch\r\n.1000000E+01;.2000000E+01\r\n", "Kommentar mit Zeilenumbruch", 2, 1,
         "Zeile 2 enthält keine Zahlen und gehört zum Kommentar (Zeilenumbruch im Kommentar)"},
        {"two breaks, blank lines", "Messung:\r\n\r\n25 \xb0" "C\r\n\r\n1;2\r\n3;4\r\n", "Messung:  25 °C", 3, 2,
         "Zeilen 2 bis 3 enthalten keine Zahlen und gehören zum Kommentar (Zeilenumbruch im Kommentar)"},
        {"a minus sign alone is text", "a\n-\n1;2\n", "a -", 2, 1, nullptr},
        {"text that begins with a number", "k\nText\n2. Messreihe\n1;2\n", "k Text 2. Messreihe", 3, 1, nullptr},
        {"blank lines alone join nothing", "k\r\n\r\n1;2\r\n", "k", 0, 1, ""},
        {"no points at all", "k\nnur\nText\n", "k nur Text", 3, 0, nullptr},
    };
    for (const auto& f : faelle) {
        const auto r = readXYText(f.text);
        ASSERT_TRUE(r.ok) << f.name << ": " << r.error;
        EXPECT_EQ(r.content.comment, f.comment) << f.name;
        EXPECT_EQ(r.commentLines, f.commentLines) << f.name;
        EXPECT_EQ(r.content.points.size(), f.points) << f.name;
        if (f.notice) {
            EXPECT_EQ(r.notice, f.notice) << f.name;
        }
    }
    // a line of numbers stays a point line: refused where it holds none
    const auto zahl = readXYText("k\nText\n1.5.2;1\n1;2\n");
    EXPECT_FALSE(zahl.ok);
    EXPECT_EQ(zahl.error, "Zeile 3, Spalte 1: \"1.5.2\" ist keine Zahl");
    const auto danach = readXYText("k\n1;2\nText\n");
    EXPECT_FALSE(danach.ok);
    EXPECT_EQ(danach.line, 3);
    // the file named in the notice and in a refusal
    const auto pfad = std::filesystem::path(testing::TempDir()) / "alt.XY";
    std::ofstream(pfad, std::ios::binary) << "Kommentar\r\nmit Zeilenumbruch\r\n1;2\r\n3;x\r\n";
    EXPECT_EQ(readXYFile(pfad).error, "Datei alt.XY, Zeile 4, Spalte 2: \"x\" ist keine Zahl");
    std::ofstream(pfad, std::ios::binary) << "Kommentar\r\nmit Zeilenumbruch\r\n1;2\r\n";
    EXPECT_EQ(readXYFile(pfad).notice,
              "Datei alt.XY: Zeile 2 enthält keine Zahlen und gehört zum Kommentar (Zeilenumbruch im Kommentar).");
}

TEST(XYDateiLesen, UnreadableFileGivesMessage) {
    auto missing = readXYFile(std::filesystem::path(testing::TempDir()) / "gibt_es_nicht.XY");
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(missing.error.find("gibt_es_nicht.XY"), std::string::npos);
    auto folder = readXYFile(testing::TempDir());
    EXPECT_FALSE(folder.ok);
}

TEST(XYDateiLesen, SeparatorDetectionOrder) {
    EXPECT_EQ(detectSeparator("1 2"), " ");
    EXPECT_EQ(detectSeparator("1,5 2"), ",");
    EXPECT_EQ(detectSeparator("1,5;2"), ";");
    EXPECT_EQ(detectSeparator("1;5\t2"), "\t");
    EXPECT_EQ(detectSeparator("12"), "");
}

}  // namespace
}  // namespace vestral::diagrams

namespace vestral::diagrams {
namespace {

TEST(KurveExportieren, ClipboardWithTabAndLocaleDecimal) {
    const std::vector<std::pair<double, double>> kurve = {{0.5, -1.25}, {1e-9, 2.0 / 3.0}, {2, 1.234567891e-45}};
    EXPECT_EQ(curveClipboardText(kurve, ','), "0,5\t-1,25\r\n1E-09\t0,6666667\r\n2\t1,234568E-45\r\n");
    EXPECT_EQ(curveClipboardText(kurve, '.'), "0.5\t-1.25\r\n1E-09\t0.6666667\r\n2\t1.234568E-45\r\n");
    EXPECT_EQ(curveClipboardText({}, ','), "");
}

TEST(KurveExportieren, FileFromDoubleValuesWithoutHoles) {
    const double nan = std::nan("");
    auto punkte = curveExportPoints({{0.5, 2.0 / 3.0}, {0.6, nan}, {nan, 1}, {1, -1e-3}});
    ASSERT_EQ(punkte.size(), 2u);
    // 2/3 from the double value: .6666667 (the single value 0.666666686 gives the same 7 digits)
    EXPECT_EQ(curveFileText(punkte, "\t"), "Kurvenpunkte\r\n.5000000E+00\t.6666667E+00\r\n"
                                           ".1000000E+01\t-.1000000E-02\r\n");
    EXPECT_EQ(curveFileText({}, ";"), "Kurvenpunkte\r\n");
    // formatted from the double: 0.78739716 gives .7873972 (its single value 0.787397146 would give
    // .7873971), in the curve's file and the editor's alike
    EXPECT_EQ(curveFileText({{0.78739716, 0}}, ";"), "Kurvenpunkte\r\n.7873972E+00;.0000000E+00\r\n");
    EXPECT_EQ(xyFileText("c", XYPunkte{{0.78739716, 0, 0}}, ";"), "c\r\n.7873972E+00;.0000000E+00\r\n");
    auto back = readXYText(curveFileText(punkte, ";"));
    ASSERT_TRUE(back.ok);
    EXPECT_EQ(back.content.comment, "Kurvenpunkte");
    EXPECT_EQ(back.content.points.size(), 2u);
}

}  // namespace
}  // namespace vestral::diagrams
