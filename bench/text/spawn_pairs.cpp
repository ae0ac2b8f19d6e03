// Times two commands as whole processes, in turn (A B A B ...), each with its
// output to /dev/null: the wall time from spawn to reaping and the CPU time
// the kernel accounts for the child; prints the medians and the median of the
// pairs' ratios A/B, so that a drift of the machine's speed hits both alike.
// Usage: plorex_spawn_pairs RUNS WARMUP A_PROGRAM [ARG...] -- B_PROGRAM [ARG...]
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

extern char** environ;

namespace {

struct Run {
    double wall;  // ms
    double cpu;   // ms, user + system
};

double Ms(const timeval& t) {
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
}

Run Spawn(std::vector<char*>& argv) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    timespec start{};
    timespec end{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        std::perror(argv[0]);
        std::exit(1);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    clock_gettime(CLOCK_MONOTONIC, &end);
    posix_spawn_file_actions_destroy(&actions);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s did not succeed (status %d)\n", argv[0], status);
        std::exit(1);
    }
    const double wall = static_cast<double>(end.tv_sec - start.tv_sec) * 1e3 +
                        static_cast<double>(end.tv_nsec - start.tv_nsec) / 1e6;
    return {wall, Ms(usage.ru_utime) + Ms(usage.ru_stime)};
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 6) {
        std::fprintf(stderr, "usage: %s RUNS WARMUP A [ARG...] -- B [ARG...]\n", argv[0]);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    const int warmup = std::atoi(argv[2]);
    std::vector<char*> a;
    std::vector<char*> b;
    bool second = false;
    for (int index = 3; index < argc; ++index) {
        if (!second && std::strcmp(argv[index], "--") == 0) {
            second = true;
        } else {
            (second ? b : a).push_back(argv[index]);
        }
    }
    if (a.empty() || b.empty() || runs < 1) {
        return 2;
    }
    a.push_back(nullptr);
    b.push_back(nullptr);
    for (int i = 0; i < warmup; ++i) {
        Spawn(a);
        Spawn(b);
    }
    std::vector<double> wallA, wallB, cpuA, cpuB, wallRatio;
    for (int i = 0; i < runs; ++i) {
        const Run ra = Spawn(a);
        const Run rb = Spawn(b);
        wallA.push_back(ra.wall);
        wallB.push_back(rb.wall);
        cpuA.push_back(ra.cpu);
        cpuB.push_back(rb.cpu);
        wallRatio.push_back(ra.wall / rb.wall);
    }
    std::printf("wall_a_ms=%.3f wall_b_ms=%.3f wall_ratio=%.2f cpu_a_ms=%.3f cpu_b_ms=%.3f\n",
                Median(wallA), Median(wallB), Median(wallRatio), Median(cpuA), Median(cpuB));
    return 0;
}
