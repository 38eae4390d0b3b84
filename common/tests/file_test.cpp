#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "common/atomic_file.hpp"
#include "common/file_lookup.hpp"
#include "common/text_lines.hpp"

using namespace vestral;
namespace fs = std::filesystem;

namespace {

class TempFolder : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        dir_ = fs::temp_directory_path() / ("vestral_common_" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    void put(const fs::path& p, const std::string& contents) {
        std::ofstream(p, std::ios::binary) << contents;
    }
    static std::string get(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::size_t entries() const {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
    }
    fs::path dir_;
};

using FileLookup = TempFolder;
using AtomicFile = TempFolder;
using FileBytes = TempFolder;

}  // namespace

TEST(FileNames, EqualsNoCase) {
    EXPECT_TRUE(equalsNoCase("VESTDA00.Z06", "vestda00.z06"));
    EXPECT_TRUE(equalsNoCase("VestralLastSession.PJ6", "VESTRALLASTSESSION.pj6"));
    EXPECT_TRUE(equalsNoCase("\xC3\x84hnlich.XY", "\xC3\xA4HNLICH.xy"));  // Ähnlich / äHNLICH
    EXPECT_FALSE(equalsNoCase("VESTDA00.Z06", "VESTDA00.Z07"));
    EXPECT_FALSE(equalsNoCase("a", "ab"));
    EXPECT_FALSE(equalsNoCase("\xC3\x97", "\xC3\xB7"));  // × and ÷ are no letter pair
}

TEST_F(FileLookup, FindsNameWhateverItsCase) {
    put(dir_ / "vestda00.z06", "x");
    const auto found = findFileNoCase(dir_, "VESTDA00.Z06");
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->filename(), "vestda00.z06");
    EXPECT_EQ(resolveFileNoCase(dir_, "Vestda00.Z06"), dir_ / "vestda00.z06");
}

TEST_F(FileLookup, ExactSpellingComesFirst) {
    put(dir_ / "TO_DAL2.DAT", "upper");
    put(dir_ / "to_dal2.dat", "lower");
    EXPECT_EQ(findFileNoCase(dir_, "to_dal2.dat")->filename(), "to_dal2.dat");
    EXPECT_EQ(findFileNoCase(dir_, "TO_DAL2.DAT")->filename(), "TO_DAL2.DAT");
    EXPECT_EQ(findFileNoCase(dir_, "To_Dal2.Dat")->filename(), "TO_DAL2.DAT");  // byte order
}

TEST_F(FileLookup, MissingNamesKeepTheirSpelling) {
    EXPECT_FALSE(findFileNoCase(dir_, "WRITEEND.END").has_value());
    EXPECT_EQ(resolveFileNoCase(dir_, "WRITEEND.END"), dir_ / "WRITEEND.END");
    EXPECT_FALSE(findFileNoCase(dir_ / "missing", "x").has_value());
}

TEST_F(FileLookup, OnlyBareNamesAreLookedUp) {
    fs::create_directories(dir_ / "sub");
    put(dir_ / "sub" / "a.txt", "x");
    EXPECT_FALSE(findFileNoCase(dir_, "sub/a.txt").has_value());
    EXPECT_FALSE(findFileNoCase(dir_, "..").has_value());
    EXPECT_FALSE(findFileNoCase(dir_, "").has_value());
    EXPECT_TRUE(findFileNoCase(dir_, "SUB").has_value());
}

TEST_F(AtomicFile, CreatesAndReplaces) {
    const fs::path target = dir_ / "Projekt.PJ6";
    ASSERT_TRUE(writeFileAtomic(target, "eins\r\n"));
    EXPECT_EQ(get(target), "eins\r\n");
    const auto r = writeFileAtomic(target, std::string("zwei\r\n\xE4\0x", 9));
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(r.error.empty());
    EXPECT_EQ(get(target), std::string("zwei\r\n\xE4\0x", 9));
    EXPECT_EQ(entries(), 1u);  // no temporary file left behind
}

TEST_F(AtomicFile, EmptyContents) {
    const fs::path target = dir_ / "WRITEEND.END";
    ASSERT_TRUE(writeFileAtomic(target, ""));
    EXPECT_TRUE(fs::exists(target));
    EXPECT_EQ(fs::file_size(target), 0u);
}

TEST_F(AtomicFile, FailuresLeaveTheOldFile) {
    const fs::path target = dir_ / "VestralLastSession.PJ6";
    put(target, "alt");

    // The writer gives up part-way.
    auto r = writeFileAtomic(target, [](std::ostream& out) {
        out << "halb";
        return false;
    });
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());
    EXPECT_EQ(get(target), "alt");

    // The writer throws.
    r = writeFileAtomic(target, [](std::ostream&) -> bool { throw std::runtime_error("kaputt"); });
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("kaputt"), std::string::npos);
    EXPECT_EQ(get(target), "alt");
    EXPECT_EQ(entries(), 1u);
}

TEST_F(AtomicFile, UnwritableTargetsAreReported) {
    put(dir_ / "datei", "inhalt");
    fs::create_directories(dir_ / "ordner");
    put(dir_ / "ordner" / "drin", "bleibt");
    const fs::path targets[] = {
        dir_ / "fehlt" / "x.PJ6",   // folder does not exist
        dir_ / "datei" / "x.PJ6",   // "folder" is a file
        dir_ / "ordner",            // target is a folder
    };
    for (const auto& t : targets) {
        const auto r = writeFileAtomic(t, "neu");
        EXPECT_FALSE(r.ok) << t;
        EXPECT_NE(r.error.find(t.string()), std::string::npos) << r.error;
    }
    EXPECT_EQ(get(dir_ / "datei"), "inhalt");
    EXPECT_EQ(get(dir_ / "ordner" / "drin"), "bleibt");
    EXPECT_FALSE(fs::exists(dir_ / "fehlt"));
    EXPECT_EQ(entries(), 2u);
}

TEST_F(AtomicFile, KeepsAccessRights) {
    const fs::path target = dir_ / "bank.Z06";
    put(target, "alt");
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(writeFileAtomic(target, "neu"));
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(AtomicFile, LinkStaysALink) {
    put(dir_ / "real.PJ6", "alt");
    fs::create_symlink("real.PJ6", dir_ / "link.PJ6");
    ASSERT_TRUE(writeFileAtomic(dir_ / "link.PJ6", "neu"));
    EXPECT_TRUE(fs::is_symlink(dir_ / "link.PJ6"));
    EXPECT_EQ(get(dir_ / "real.PJ6"), "neu");
}

TEST_F(AtomicFile, StreamWriter) {
    const fs::path target = dir_ / "out.txt";
    const auto r = writeFileAtomic(target, [](std::ostream& out) {
        out << "T = " << 298.15 << "\r\n";
        return true;
    });
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(get(target), "T = 298.15\r\n");
}

TEST(TextLines, LfAndCrLfEndsAndTheLastLine) {
    for (const char* text : {"a\r\n\r\nb c\r\n", "a\n\nb c\n", "a\n\r\nb c"}) {
        SCOPED_TRACE(text);
        vestral::TextLines lines(text);
        std::string_view l;
        ASSERT_TRUE(lines.next(l));
        EXPECT_EQ(l, "a");
        ASSERT_TRUE(lines.next(l));
        EXPECT_EQ(l, "");
        EXPECT_FALSE(lines.atEnd());
        ASSERT_TRUE(lines.next(l));
        EXPECT_EQ(l, "b c");
        EXPECT_EQ(lines.number(), 3);
        EXPECT_EQ(lines.lastUnterminated(), std::string_view(text).back() == 'c');
        EXPECT_TRUE(lines.atEnd());
        EXPECT_FALSE(lines.next(l));
    }
    std::string_view l;
    vestral::TextLines empty("");
    EXPECT_FALSE(empty.next(l));
    vestral::TextLines cr("x\r");  // a CR without LF at the end is dropped as well
    ASSERT_TRUE(cr.next(l));
    EXPECT_EQ(l, "x");
}

TEST_F(FileBytes, WholeContentOrNothing) {
    const std::string bytes("a\r\n\0\xE4\r", 6);
    put(dir_ / "t.txt", bytes);
    EXPECT_EQ(readFileBytes(dir_ / "t.txt"), bytes);
    put(dir_ / "leer.txt", "");
    EXPECT_EQ(readFileBytes(dir_ / "leer.txt"), std::string());
    EXPECT_FALSE(readFileBytes(dir_ / "fehlt.txt").has_value());
}
