// Where the running program lives.
#pragma once

#include <filesystem>

namespace pelmora {

// The folder that holds the running program (where a portable copy keeps its
// catalog and help beside it).
std::filesystem::path ProgramFolder();

}  // namespace pelmora
