// zra-peak-of-run PROGRAM [ARGS...]: runs PROGRAM and prints its peak resident memory in KiB.
// A process keeps the highest memory it ever had, also across exec, so a benchmark cannot measure
// a program it starts from its own large footprint; this small process can.
#include <cstdio>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    const pid_t child = ::fork();
    if (child == 0) {
        ::execv(argv[1], argv + 1);
        ::_exit(127);
    }
    int status = 0;
    struct rusage usage {};
    if (::wait4(child, &status, 0, &usage) != child) return 1;
    std::printf("%ld\n", usage.ru_maxrss);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
