/*
 * Runs test bodies in forked children and waits for them with a bound. InChild forks, the child
 * puts the listed signals back to their defaults, unblocks all signals and exits with the body's
 * result. WaitForChild polls every 10 ms, killing and reaping a child still running after
 * kChildBoundSeconds.
 */
#include "support/child_process.h"

#include <csignal>

#include <sys/wait.h>
#include <unistd.h>

namespace zra::testing {

int WaitForChild(pid_t pid) {
    int status = 0;
    for (int waited = 0;; waited += 10) {
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (done < 0) return -1;
        if (waited >= kChildBoundSeconds * 1000) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return -1;
        }
        ::usleep(10000);
    }
    // A child ended by SIGKILL, for example, gives 128 + 9 = 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

void ResetTestSignals() {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGXFSZ}) std::signal(signal, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
}

int InChild(const std::function<int()>& body) {
    const pid_t pid = ::fork();
    // The child leaves through _exit, so it runs no exit handlers and flushes none of the stdio
    // buffers it shares with the parent.
    if (pid == 0) {
        ResetTestSignals();
        ::_exit(body());
    }
    return WaitForChild(pid);
}

}  // namespace zra::testing
