#pragma once
// Runs a program with arguments and collects what it printed and its exit code.

#include <string>
#include <vector>

namespace zra::testing {

struct ProgramResult {
    bool timedOut = false;  // still running after the time limit, then killed
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs path with args; a positive timeLimitMs kills the program when it runs longer. Variables
// in environment ("NAME=value") are added to the program's environment.
ProgramResult RunProgram(const std::string& path, const std::vector<std::string>& args,
                         const std::string& workingDirectory = {}, int timeLimitMs = 0,
                         const std::vector<std::string>& environment = {});

}  // namespace zra::testing
