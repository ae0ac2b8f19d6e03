// Starts a program with the moment of its start in its environment, so that
// the probe inside counts from before exec: loading, linking and static
// initialisation count too.
// Usage: plorex_probe_launch PROGRAM [ARGUMENT...]
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PROGRAM [ARGUMENT...]\n", argv[0]);
        return 2;
    }
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const long long ns = static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
    setenv("PLOREX_PROBE_START_NS", std::to_string(ns).c_str(), 1);
    execv(argv[1], argv + 1);
    std::perror(argv[1]);
    return 127;
}
