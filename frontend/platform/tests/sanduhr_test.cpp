#include "platform/Sanduhr.hpp"
#include "platform/ScriptedUi.hpp"

#include <gtest/gtest.h>

#include <vector>

using namespace vestral::platform;

namespace {

TEST(Sanduhr, Geschachtelt) {
    ScriptedUi s;
    UiTausch tausch(s);
    s.mauszeigerSetzen(3);  // some pointer before
    s.zeigerVerlauf.clear();
    SanduhrAn();
    SanduhrAn();
    EXPECT_EQ(s.mauszeiger(), kZeigerSanduhr);
    SanduhrAus();
    EXPECT_EQ(s.mauszeiger(), kZeigerSanduhr);  // still busy
    SanduhrAus();
    EXPECT_EQ(s.mauszeiger(), 3);
    EXPECT_EQ(s.zeigerVerlauf, (std::vector<int>{kZeigerSanduhr, 3}));
    // an unmatched SanduhrAus leaves the depth at -1: the next pair neither keeps pointer 5 nor
    // waits for a second SanduhrAus, it puts back the pointer kept first
    SanduhrAus();
    EXPECT_EQ(SanduhrTiefe(), -1);
    s.mauszeigerSetzen(5);
    SanduhrAn();
    EXPECT_EQ(s.mauszeiger(), kZeigerSanduhr);
    SanduhrAus();
    EXPECT_EQ(s.mauszeiger(), 3);
    SanduhrAn();  // depth 0 again for what follows
}

}  // namespace
