/*
 * Gives each test a fresh directory in the system temp path, named from its suite, test name and
 * process id, and deletes the directory with its contents afterwards.
 */
#include "support/temp_dir.h"

#include <unistd.h>

namespace zra::testing {

void TempDirTest::SetUp() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = std::filesystem::temp_directory_path() /
           ("zra-" + std::string(test->test_suite_name()) + "-" + test->name() + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
}

void TempDirTest::TearDown() { std::filesystem::remove_all(dir_); }

}  // namespace zra::testing
