/*
 * Builds the ordered list of folders to search for data files and finds the first that holds a
 * given name. The XdgDataFolders with parameters works only on the values passed in; the other
 * feeds it the environment, and DataFolders puts the program's folder in front. The disk is first
 * looked at in FindDataFile, so a listed folder need not exist.
 */
#include "base/DataFolders.h"

#include <cstdlib>
#include <string>
#include <system_error>

namespace pelmora {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSubfolder = "pelmora";

// The XDG variables hold POSIX paths, whose absolute form starts with "/" on
// every system the parsing runs on.
bool Usable(const fs::path& folder) {
    return !folder.empty() && folder.native().front() == '/';
}

}  // namespace

std::vector<fs::path> XdgDataFolders(const char* dataHome, const char* dataDirs, const char* home) {
    std::vector<fs::path> folders;
    fs::path user = dataHome != nullptr ? fs::path(dataHome) : fs::path();
    // Without a usable home either, the list simply has no user folder.
    if (!Usable(user) && home != nullptr && Usable(fs::path(home))) {
        user = fs::path(home) / ".local" / "share";
    }
    if (Usable(user)) {
        folders.push_back(user / kSubfolder);
    }
    std::string_view dirs = dataDirs != nullptr ? dataDirs : "";
    if (dirs.empty()) {
        dirs = "/usr/local/share:/usr/share";
    }
    // Each round takes the text before the next colon. "/a::b:/c" yields /a/pelmora and
    // /c/pelmora: the empty entry and the relative "b" are dropped.
    while (!dirs.empty()) {
        const auto colon = dirs.find(':');
        const fs::path folder(dirs.substr(0, colon));
        if (Usable(folder)) {
            folders.push_back(folder / kSubfolder);
        }
        dirs = colon == std::string_view::npos ? std::string_view() : dirs.substr(colon + 1);
    }
    return folders;
}

std::vector<fs::path> XdgDataFolders() {
#ifdef _WIN32
    return {};
#else
    return XdgDataFolders(std::getenv("XDG_DATA_HOME"), std::getenv("XDG_DATA_DIRS"),
                          std::getenv("HOME"));
#endif
}

std::vector<fs::path> DataFolders(const fs::path& programFolder) {
    std::vector<fs::path> folders{programFolder};
    for (auto& folder : XdgDataFolders()) {
        folders.push_back(std::move(folder));
    }
    return folders;
}

std::optional<fs::path> FindDataFile(const std::vector<fs::path>& folders, std::string_view name) {
    for (const auto& folder : folders) {
        fs::path candidate = folder / name;
        // With an error code the test does not throw for an unreadable folder; the search moves
        // on.
        std::error_code ec;
        if (fs::is_regular_file(candidate, ec)) {
            return candidate;
        }
    }
    return std::nullopt;
}

}  // namespace pelmora
