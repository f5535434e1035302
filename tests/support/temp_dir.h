#pragma once
// A fixture with a folder of its own for each test, removed afterwards.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace zra::testing {

class TempDirTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    std::filesystem::path dir_;
};

}  // namespace zra::testing
