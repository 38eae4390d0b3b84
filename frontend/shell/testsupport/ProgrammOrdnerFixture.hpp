#pragma once

// A fresh program folder below the system's temporary folder for each test; the previous program
// folder is restored and the folder removed afterwards.

#include "shell/Routinen.hpp"
#include "scratch_folder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace vestral::shell::test {

class ProgrammOrdnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        scratch = std::make_unique<vestral::test::ScratchFolder>("vestral_programm");
        ordner = scratch->path();
        vorher = ProgrammVerzeichnis();
        ProgrammVerzeichnisFestlegen(ordner.string());
    }
    void TearDown() override {
        ProgrammVerzeichnisFestlegen(vorher);
        scratch.reset();
    }

    std::unique_ptr<vestral::test::ScratchFolder> scratch;
    std::filesystem::path ordner;
    std::string vorher;
};

}  // namespace vestral::shell::test
