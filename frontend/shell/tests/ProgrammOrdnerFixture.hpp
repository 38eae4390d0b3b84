#pragma once

// A fresh program folder below the system's temporary folder for each test; the previous program
// folder is restored and the folder removed afterwards.

#include "shell/Routinen.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

namespace vestral::shell::test {

class ProgrammOrdnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        ordner = std::filesystem::temp_directory_path() /
                 ("vestral_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
        std::filesystem::remove_all(ordner);
        std::filesystem::create_directories(ordner);
        vorher = ProgrammVerzeichnis();
        ProgrammVerzeichnisFestlegen(ordner.string());
    }
    void TearDown() override {
        ProgrammVerzeichnisFestlegen(vorher);
        std::filesystem::remove_all(ordner);
    }

    std::filesystem::path ordner;
    std::string vorher;
};

}  // namespace vestral::shell::test
