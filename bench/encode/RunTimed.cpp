// Runs a program once and prints what its whole process took, measured from
// outside: the wall time from just before it is started to just after it is
// reaped, its minor page faults, its peak resident memory and its processor
// time (user and system), on one line:
//   SECONDS FAULTS PEAK-KB CPU-SECONDS
// The program's own output goes to /dev/null. Unlike a timing shell command
// or /usr/bin/time, nothing of the timer's own start is in the figures.
//   pelmora-run-timed PROGRAM [ARGUMENT...]
#include <cstdio>
#include <ctime>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

double Now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double Seconds(const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: pelmora-run-timed PROGRAM [ARGUMENT...]\n", stderr);
        return 2;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const double start = Now();
    const int error = posix_spawnp(&pid, argv[1], &actions, nullptr, argv + 1, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        std::fprintf(stderr, "pelmora-run-timed: cannot start %s\n", argv[1]);
        return 1;
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) {
        std::perror("pelmora-run-timed: wait4");
        return 1;
    }
    const double end = Now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "pelmora-run-timed: %s failed\n", argv[1]);
        return 1;
    }
    std::printf("%.5f %ld %ld %.4f\n", end - start, usage.ru_minflt, usage.ru_maxrss,
                Seconds(usage.ru_utime) + Seconds(usage.ru_stime));
    return 0;
}
