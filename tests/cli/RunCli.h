// Runs pelmora-cli as a user does and reads what it printed. The program is
// the one beside the test program; names in the command are UTF-8 on every
// system (on Windows the command line goes to the program as UTF-16). It runs
// with the locale variables of a Japanese user unless told others, whatever
// the test's own environment, so that its messages are the same everywhere.
#pragma once

#ifdef _WIN32
#include "base/WinUtf.h"
#else
#include <sys/wait.h>
#endif

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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

// Locale variables for the program: a value, or nullopt for "not set".
using Environment = std::vector<std::pair<std::string, std::optional<std::string>>>;

inline const Environment kJapaneseUser = {{"LC_ALL", "ja_JP.UTF-8"},
                                          {"LC_MESSAGES", std::nullopt},
                                          {"LANG", std::nullopt},
                                          {"LANGUAGE", std::nullopt}};
inline const Environment kEnglishUser = {{"LC_ALL", "C"},
                                         {"LC_MESSAGES", std::nullopt},
                                         {"LANG", std::nullopt},
                                         {"LANGUAGE", std::nullopt}};

inline void SetVariable(const std::string& name, const std::optional<std::string>& value) {
#ifdef _WIN32
    _putenv_s(name.c_str(), value.value_or("").c_str());  // "" removes it
#else
    if (value) {
        setenv(name.c_str(), value->c_str(), 1);
    } else {
        unsetenv(name.c_str());
    }
#endif
}

// Sets variables for the lifetime of the object and puts the old values back.
class ScopedEnvironment {
  public:
    explicit ScopedEnvironment(const Environment& env) {
        for (const auto& [name, value] : env) {
            const char* old = std::getenv(name.c_str());
            saved_.emplace_back(name,
                                old != nullptr ? std::optional<std::string>(old) : std::nullopt);
            SetVariable(name, value);
        }
    }
    ~ScopedEnvironment() {
        for (const auto& [name, value] : saved_) {
            SetVariable(name, value);
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

  private:
    Environment saved_;
};

inline Result RunCli(const std::string& args, const Environment& env = kJapaneseUser) {
    const ScopedEnvironment scoped(env);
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
