/*
 * Runs a program in a forked child and reports its exit code and everything it printed. The
 * child's standard output and error go into two fresh temporary files, and its standard input
 * comes from /dev/null. It can also change directory and add environment variables before exec.
 * The parent waits, and with a positive limit it polls and kills the child once the limit passes.
 * The parent then reads both files back and deletes them.
 */
#include "support/run_program.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <csignal>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zra::testing {

namespace {

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

ProgramResult RunProgram(const std::string& path, const std::vector<std::string>& args,
                         const std::string& workingDirectory, int timeLimitMs,
                         const std::vector<std::string>& environment) {
    // mkstemp needs the trailing XXXXXX and rewrites these arrays in place, so they must be
    // writable. The rewritten names are what Slurp and unlink use later.
    char outName[] = "/tmp/zra-out-XXXXXX";
    char errName[] = "/tmp/zra-err-XXXXXX";
    const int outFd = ::mkstemp(outName);
    const int errFd = ::mkstemp(errName);
    if (outFd < 0 || errFd < 0) throw std::runtime_error("mkstemp failed");

    // argv[0] is the path itself, and execv needs the list to end with nullptr.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(path.c_str()));
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(outFd, 1);
        ::dup2(errFd, 2);
        // With /dev/null as input, a program that reads input gets end of file rather than waiting
        // on the test's own input.
        const int devNull = ::open("/dev/null", O_RDONLY);
        if (devNull >= 0) ::dup2(devNull, 0);
        // Exit code 126 marks a failed chdir, apart from 127 for a failed execv.
        if (!workingDirectory.empty() && ::chdir(workingDirectory.c_str()) != 0) ::_exit(126);
        // putenv runs only in the child after fork, so the test process's environment is
        // untouched.
        for (const auto& variable : environment) ::putenv(const_cast<char*>(variable.c_str()));
        ::execv(path.c_str(), argv.data());
        ::_exit(127);
    }
    int status = 0;
    ProgramResult result;
    if (timeLimitMs > 0) {
        int waited = 0;
        // waited counts only the sleeps. With timeLimitMs 100, the child is killed on the poll
        // after the fifth 20 ms sleep.
        while (::waitpid(pid, &status, WNOHANG) == 0) {
            if (waited >= timeLimitMs) {
                result.timedOut = true;
                ::kill(pid, SIGKILL);
                ::waitpid(pid, &status, 0);
                break;
            }
            ::usleep(20000);
            waited += 20;
        }
    } else {
        ::waitpid(pid, &status, 0);
    }
    ::close(outFd);
    ::close(errFd);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // The files are read by name only after the child is gone, so all of its output is in them.
    result.out = Slurp(outName);
    result.err = Slurp(errName);
    ::unlink(outName);
    ::unlink(errName);
    return result;
}

}  // namespace zra::testing
