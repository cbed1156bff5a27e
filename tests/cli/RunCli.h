// Runs pelmora-cli as a user does and reads what it printed. The program is
// the one beside the test program; names in the command are UTF-8 on every
// system (on Windows the command line goes to the program as UTF-16).
#pragma once

#ifdef _WIN32
#include "base/WinUtf.h"
#else
#include <sys/wait.h>
#endif

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "Fixture.h"
#include "base/ProgramFolder.h"
#include "base/Utf8Path.h"

namespace clitest {

struct Result {
    int status = -1;
    std::string out;  // stdout and stderr together
};

// A path as one argument of a shell command.
inline std::string Q(const std::filesystem::path& p) {
#ifdef _WIN32
    return "\"" + pelmora::PathToUtf8(p) + "\"";
#else
    return "'" + pelmora::PathToUtf8(p) + "'";
#endif
}

inline Result RunCli(const std::string& args) {
    const std::string cmd = Q(pelmora::ProgramFolder() / PELMORA_CLI_NAME) + " " + args + " 2>&1";
    Result r;
#ifdef _WIN32
    // cmd.exe drops the outermost quotes of the whole command line.
    FILE* p = _wpopen(pelmora::Utf8ToWide("\"" + cmd + "\"").c_str(), L"rb");
#else
    FILE* p = popen(cmd.c_str(), "r");
#endif
    if (p == nullptr) {
        return r;
    }
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) {
        r.out.append(buf.data(), n);
    }
#ifdef _WIN32
    r.status = _pclose(p);
#else
    const int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
#endif
    return r;
}

}  // namespace clitest
