// File names are UTF-8 strings inside the program; these turn them into paths
// and back. On Linux both are the same bytes. On Windows a path is UTF-16, and
// the plain std::string conversions of std::filesystem would go through the
// ANSI code page (and throw on names it cannot spell), so every conversion
// between a name and a path goes through these.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace pelmora {

std::filesystem::path PathFromUtf8(std::string_view utf8);

std::string PathToUtf8(const std::filesystem::path& path);

}  // namespace pelmora
