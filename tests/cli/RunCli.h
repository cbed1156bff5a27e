// Runs pelmora-cli as a user does and reads what it printed.
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "Fixture.h"

namespace clitest {

struct Result {
    int status = -1;
    std::string out;  // stdout and stderr together
};

inline Result RunCli(const std::string& args) {
    const std::string cmd = std::string(PELMORA_CLI) + " " + args + " 2>&1";
    Result r;
    FILE* p = popen(cmd.c_str(), "r");
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) {
        r.out.append(buf.data(), n);
    }
    const int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

inline std::string Q(const std::filesystem::path& p) {
    return "'" + p.string() + "'";
}

}  // namespace clitest
