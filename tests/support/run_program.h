#pragma once
// Runs a program with arguments and collects what it printed and its exit code.

#include <string>
#include <vector>

namespace zra::testing {

struct ProgramResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

ProgramResult RunProgram(const std::string& path, const std::vector<std::string>& args,
                         const std::string& workingDirectory = {});

}  // namespace zra::testing
