// Hand-over of the XY list to the diagram: the list, the refusals, bounds and titles.

#include "diagrams/XYUebergabe.hpp"

#include <gtest/gtest.h>

namespace vestral::diagrams {
namespace {


// Entry 0 of ManuPunkte carries the count of active points in its x (here 2, the kXYAus point left
// out), so (1,2) and (5,6) sit at entries 1 and 2.
TEST(XYUebergabe, ActivePointsAndCount) {
    XYPunkte l = {{1, 2, 0}, {3, 4, kXYAus}, {5, 6, 0}};
    auto u = collectHandOver(l, true);
    ASSERT_TRUE(u.ok);
    ASSERT_EQ(u.ManuPunkte.size(), 3u);
    EXPECT_EQ(u.ManuPunkte[0].x, 2.0f);
    EXPECT_EQ(u.ManuPunkte[2].x, 5.0f);
    EXPECT_EQ(u.ManuPunkte[2].y, 6.0f);
    EXPECT_TRUE(u.alsKurve);
    EXPECT_FALSE(collectHandOver(l, false).alsKurve);
}

// A single active point goes as points even when a curve is asked for; entry 0 then holds the
// count 1.
TEST(XYUebergabe, OnePointGoesAsPoints) {
    auto u = collectHandOver({{1, 2, 0}, {3, 4, kXYAus}}, true);
    ASSERT_TRUE(u.ok);
    EXPECT_FALSE(u.alsKurve);
    EXPECT_EQ(u.ManuPunkte[0].x, 1.0f);
}

// Even a refused list keeps its count entry, here 0 for the all-inactive case.
TEST(XYUebergabe, Refusals) {
    auto leer = collectHandOver({}, true);
    EXPECT_FALSE(leer.ok);
    EXPECT_EQ(leer.error, "leere Datenliste");
    auto inaktiv = collectHandOver({{1, 2, kXYAus}}, true);
    EXPECT_FALSE(inaktiv.ok);
    EXPECT_EQ(inaktiv.error, "Mindestens 1 aktiver Punkt notwendig!");
    ASSERT_EQ(inaktiv.ManuPunkte.size(), 2u);
    EXPECT_EQ(inaktiv.ManuPunkte[0].x, 0.0f);
}

TEST(XYUebergabe, BoundsAndTitles) {
    struct Fall {
        const char* name;
        XYPunkte points;
        float xmin, xmax, ymin, ymax;
    };
    // Margins worked: width 10 gives 0.5 per side; zero width pads by 5 % of the value itself (0.1
    // at 2, 0.5 at -10) and falls back to -1..1 at 0.
    const std::vector<Fall> faelle = {
        // width 10 and 5, 5 % on each side
        {"(0,0) (10,5)", {{0, 0, 0}, {10, 5, 0}}, -0.5f, 10.5f, -0.25f, 5.25f},
        // zero width at 2: 2 -+ 0.1; at 0: -1 .. 1
        {"all at x = 2", {{2, 1, 0}, {2, 3, 0}}, 1.9f, 2.1f, 0.9f, 3.1f},
        {"all at x = 0", {{0, -4, 0}, {0, 4, 0}, {0, 0, 0}}, -1, 1, -4.4f, 4.4f},
        {"negative values", {{-10, -3, 0}, {-10, -3, 0}}, -10.5f, -9.5f, -3.15f, -2.85f},
    };
    for (const auto& f : faelle) {
        stand::DiagrammSatz d;
        // Bounds are taken from the list as collectHandOver builds it, not from the raw points.
        handOverDiagram(collectHandOver(f.points, true).ManuPunkte, d);
        EXPECT_FLOAT_EQ(d.XMin, f.xmin) << f.name;
        EXPECT_FLOAT_EQ(d.XMax, f.xmax) << f.name;
        EXPECT_FLOAT_EQ(d.YMin, f.ymin) << f.name;
        EXPECT_FLOAT_EQ(d.YMax, f.ymax) << f.name;
        EXPECT_EQ(d.Titel, "Punkte y(x)");
        EXPECT_EQ(d.TitelX, "x");
        EXPECT_EQ(d.TitelY, "y");
    }
}

}  // namespace
}  // namespace vestral::diagrams
