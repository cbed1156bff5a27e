// What the POSIX and the Windows SafeFile share: the names they use.
#pragma once

#include <filesystem>
#include <string>

#include "base/FileProblem.h"

namespace pelmora::safefile {

// The absolute form of a UTF-8 file name, for messages; the name itself when
// it has none.
std::string FullPath(const std::string& name);

// The target as a path; FileCreateError with its full path when it names no
// file (empty, or a folder).
std::filesystem::path TargetPath(const std::string& target);

// Why the target could not be created or replaced: a folder of that name
// says more than what the system reports for it (which differs between
// systems), else what the system reported.
FileProblem Problem(const std::string& target, FileProblem reported);

// ".name.<pid>.<n>.tmp" in the target's folder, n counting up with each call.
std::string TempName(const std::filesystem::path& target, unsigned long pid);

}  // namespace pelmora::safefile
