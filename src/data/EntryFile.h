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
// FileOpenError names the file and the folder (as given) that was searched.
std::filesystem::path ResolveEntryFile(const std::filesystem::path& folder,
                                       std::string_view entryFile);

// Whether two UTF-8 file names are the same but for the case of ASCII
// letters: how a catalog's file names are matched with the files of a folder.
bool SameIgnoringCase(std::string_view a, std::string_view b);

// The name of an entry's picture files without extension, as export-all writes
// them and the viewer proposes them: the entry's number in three digits, "_",
// and the stem of its character file (`entryFile`, as the catalog stores it)
// with anything but ASCII letters, digits, "-" and "_" made "_" ("entry" when
// nothing is left).
std::string NumberedStem(int entry, std::string_view entryFile);

// Finds `name` in `folder`, exactly or ignoring the case of ASCII letters.
// Returns an empty path when there is no such regular file.
std::filesystem::path FindFileIgnoringCase(const std::filesystem::path& folder,
                                           const std::string& name);

}  // namespace pelmora
