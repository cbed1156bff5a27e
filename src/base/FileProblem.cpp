/*
 * Translates the system's error numbers, errno values or Windows codes, into the one FileProblem
 * enum, so that messages need not know the platform. Both functions are plain lookups without
 * state, and several codes may share one problem. A number not listed becomes kUnknown, for which
 * no reason line is shown.
 */
#include "base/FileProblem.h"

#include <cerrno>

namespace pelmora {

FileProblem FileProblemFromErrno(int error) {
    switch (error) {
        case EACCES:
        case EPERM:
            return FileProblem::kAccessDenied;
        // For a file about to be created, a missing path means that its folder is not there.
        case ENOENT:
        case ENOTDIR:
            return FileProblem::kNoFolder;
        case ENOSPC:
#ifdef EDQUOT
        // Not every platform defines this macro, hence the test; the same goes for the other
        // guarded cases.
        case EDQUOT:
#endif
            return FileProblem::kDiskFull;
        case EROFS:
            return FileProblem::kReadOnly;
        case EISDIR:
            return FileProblem::kIsFolder;
        case EFBIG:
            return FileProblem::kTooLarge;
        case ENAMETOOLONG:
            return FileProblem::kNameTooLong;
        case EINVAL:
#ifdef EILSEQ
        case EILSEQ:
#endif
            return FileProblem::kBadName;
        case EBUSY:
#ifdef ETXTBSY
        case ETXTBSY:
#endif
            return FileProblem::kInUse;
        case EIO:
            return FileProblem::kDeviceError;
        default:
            return FileProblem::kUnknown;
    }
}

// Compiled on every platform, since it needs only the numbers. For example, 112 gives kDiskFull
// and 32 gives kInUse. No code here leads to kIsFolder, which only the errno table returns.
FileProblem FileProblemFromWindowsError(unsigned long code) {
    // The values of winerror.h, which this file does not include.
    switch (code) {
        case 5:     // ERROR_ACCESS_DENIED
        case 1314:  // ERROR_PRIVILEGE_NOT_HELD
            return FileProblem::kAccessDenied;
        case 2:    // ERROR_FILE_NOT_FOUND
        case 3:    // ERROR_PATH_NOT_FOUND
        case 15:   // ERROR_INVALID_DRIVE
        case 267:  // ERROR_DIRECTORY
            return FileProblem::kNoFolder;
        case 39:    // ERROR_HANDLE_DISK_FULL
        case 112:   // ERROR_DISK_FULL
        case 1295:  // ERROR_DISK_QUOTA_EXCEEDED
            return FileProblem::kDiskFull;
        case 19:  // ERROR_WRITE_PROTECT
            return FileProblem::kReadOnly;
        case 223:  // ERROR_FILE_TOO_LARGE
            return FileProblem::kTooLarge;
        case 206:  // ERROR_FILENAME_EXCED_RANGE
            return FileProblem::kNameTooLong;
        case 123:  // ERROR_INVALID_NAME
        case 161:  // ERROR_BAD_PATHNAME
            return FileProblem::kBadName;
        case 32:  // ERROR_SHARING_VIOLATION
        case 33:  // ERROR_LOCK_VIOLATION
            return FileProblem::kInUse;
        case 23:    // ERROR_CRC
        case 1117:  // ERROR_IO_DEVICE
            return FileProblem::kDeviceError;
        // Includes 0, the code for success.
        default:
            return FileProblem::kUnknown;
    }
}

}  // namespace pelmora
