#pragma once
// Child processes for tests of what signals and limits do, with waits that end: a child still
// running after the bound is killed and reported, so a test that would hang fails instead.

#include <functional>

#include <sys/types.h>

namespace zra::testing {

// How long a child may take before it counts as hung.
inline constexpr int kChildBoundSeconds = 60;

// Waits for pid; returns its exit code, 128 + the signal that ended it, or -1 when it was still
// running after kChildBoundSeconds (it is then killed).
int WaitForChild(pid_t pid);

// Runs body in a child process with SIGINT, SIGTERM, SIGHUP and SIGXFSZ at their default actions
// (the suite may have been started with some ignored, as under nohup) and waits for it.
int InChild(const std::function<int()>& body);

// Puts the signals tests send back to their default actions, in a child before it starts.
void ResetTestSignals();

}  // namespace zra::testing
