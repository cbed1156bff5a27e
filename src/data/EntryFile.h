// Turning a catalog's file name into a path in the game's folder.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace pelmora {

// Finds the character file named by a catalog entry in `folder`. The name must be a
// plain file name (no folder part, no drive, not "." or ".."): anything else is
// refused with BadFileNameError. When the exact name is missing, a file whose name
// differs only in the case of its letters is taken; when there is none either,
// FileOpenError names the file.
std::filesystem::path ResolveEntryFile(const std::filesystem::path& folder,
                                       std::string_view entryFile);

// Finds `name` in `folder`, exactly or ignoring the case of ASCII letters.
// Returns an empty path when there is no such regular file.
std::filesystem::path FindFileIgnoringCase(const std::filesystem::path& folder,
                                           const std::string& name);

}  // namespace pelmora
