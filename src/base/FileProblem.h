// Why the system refused to create or write a file, in the program's own
// terms: the same on every system, whatever the system's error numbers.
#pragma once

#include <string_view>

namespace pelmora {

enum class FileProblem {
    kUnknown,  // the system gave no reason we know
    kAccessDenied,
    kNoFolder,  // the folder is missing, or a part of the path is a file
    kDiskFull,  // no room left on the device, or the user's quota is used up
    kReadOnly,  // a read-only file system or a write-protected disk
    kIsFolder,  // a folder has the file's name
    kTooLarge,  // the file is larger than the system allows
    kNameTooLong,
    kBadName,      // the system refuses the name itself
    kInUse,        // another program holds the file
    kDeviceError,  // the device failed (input/output error); the last, as Errors.cpp counts
};

// A POSIX errno value (also what the C runtime gives on Windows).
FileProblem FileProblemFromErrno(int error);

// A Windows error code (GetLastError()). Compiled everywhere, so that the
// mapping can be checked on any system.
FileProblem FileProblemFromWindowsError(unsigned long code);

}  // namespace pelmora
