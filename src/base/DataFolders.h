// The folders the programs read their data files from (the catalog, the help
// document, the about-box art), in the order they are searched: beside the
// program first, so that a portable folder keeps working; then the user's
// data folder; then the system's.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace pelmora {

// $XDG_DATA_HOME/pelmora (default ~/.local/share/pelmora), then pelmora/ in each
// folder of $XDG_DATA_DIRS (default /usr/local/share:/usr/share). Unset, empty
// and relative entries are passed over, as the base directory rules say. The
// arguments are the variables' values (nullptr when unset).
std::vector<std::filesystem::path> XdgDataFolders(const char* dataHome, const char* dataDirs,
                                                  const char* home);

// The same from this process's environment; empty on Windows, where the program
// keeps its data beside itself.
std::vector<std::filesystem::path> XdgDataFolders();

// The program's folder followed by XdgDataFolders().
std::vector<std::filesystem::path> DataFolders(const std::filesystem::path& programFolder);

// The first folder/name that is a regular file, or nullopt.
std::optional<std::filesystem::path> FindDataFile(const std::vector<std::filesystem::path>& folders,
                                                  std::string_view name);

}  // namespace pelmora
