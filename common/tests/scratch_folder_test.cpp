/*
 * Checks that two scratch folders made with the same prefix get distinct, empty folders directly
 * under the temporary folder, and that one is removed with its nested file when its scope ends.
 */
#include "scratch_folder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

TEST(ScratchFolder, EachIsNewAndEmptyAndGoesWithWhatItHolds) {
    fs::path first;
    {
        const vestral::test::ScratchFolder a("vestral_scratch"), b("vestral_scratch");
        EXPECT_NE(a.path(), b.path());
        for (const auto* f : {&a, &b}) {
            EXPECT_EQ(f->path().parent_path(), fs::temp_directory_path());
            EXPECT_TRUE(fs::is_directory(f->path()));
            EXPECT_TRUE(fs::is_empty(f->path()));
        }
        fs::create_directories(a / "unter");
        std::ofstream(a / "unter" / "datei.txt") << "x";
        // The path is kept outside the scope so it can be checked after destruction.
        first = a.path();
    }
    EXPECT_FALSE(fs::exists(first));
}
