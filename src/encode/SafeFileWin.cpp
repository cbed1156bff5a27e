// SafeFile on Windows: the temporary file through the wide API, then
// MoveFileExW over the target. rename() cannot replace an existing file there,
// and the C runtime's own files would be opened in text mode.
#include <filesystem>
#include <string>
#include <system_error>

#include "base/Errors.h"
#include "base/Utf8Path.h"
#include "base/WinApi.h"
#include "base/WinUtf.h"
#include "encode/detail/SafeFile.h"
#include "encode/detail/SafeFileNames.h"

namespace pelmora {

namespace {

// Casts the untyped handle_ member to the type the Windows calls take.
HANDLE Handle(void* h) {
    return static_cast<HANDLE>(h);
}

}  // namespace

SafeFile::SafeFile(const std::string& target) : target_(target) {
    const std::filesystem::path path = safefile::TargetPath(target);
    HANDLE h = INVALID_HANDLE_VALUE;
    // CREATE_NEW fails when the name exists, and only that failure is worth another attempt with a
    // new name. Share mode 0 keeps others from opening the file while it is being written.
    for (unsigned attempt = 0; attempt < 100 && h == INVALID_HANDLE_VALUE; ++attempt) {
        tempPath_ = safefile::TempName(path, GetCurrentProcessId());
        h = CreateFileW(Utf8ToWide(tempPath_).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                        FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) {
            break;
        }
    }
    if (h == INVALID_HANDLE_VALUE) {
        // Read before other calls can replace the thread's last error.
        const DWORD error = GetLastError();
        tempPath_.clear();
        throw FileCreateError(safefile::FullPath(target),
                              safefile::Problem(target, FileProblemFromWindowsError(error)));
    }
    // Stored only after success: CreateFileW reports failure as INVALID_HANDLE_VALUE, while the
    // other methods test for nullptr.
    handle_ = h;
}

SafeFile::~SafeFile() {
    Discard();
}

// The handle is closed first because a file opened without sharing cannot be deleted while it is
// open. Both members are reset, so a second call does nothing.
void SafeFile::Discard() noexcept {
    if (handle_ != nullptr) {
        CloseHandle(Handle(handle_));
        handle_ = nullptr;
    }
    if (!tempPath_.empty()) {
        DeleteFileW(Utf8ToWide(tempPath_).c_str());
        tempPath_.clear();
    }
}

void SafeFile::Write(std::span<const uint8_t> bytes) {
    if (handle_ == nullptr) {
        throw WriteError(safefile::FullPath(target_));
    }
    const uint8_t* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        // WriteFile takes a 32-bit count, so larger spans go in pieces of at most 1 GiB; 2.5 GiB
        // takes at least three calls.
        const DWORD chunk = left > (1u << 30) ? (1u << 30) : static_cast<DWORD>(left);
        DWORD written = 0;
        if (!WriteFile(Handle(handle_), p, chunk, &written, nullptr) || written == 0) {
            // Nothing taken without an error: no room.
            const DWORD error =
                written == 0 && GetLastError() == 0 ? ERROR_DISK_FULL : GetLastError();
            // The error code is already saved, since closing and deleting may change it. From here
            // on handle_ is nullptr, and further writes throw.
            Discard();
            throw WriteError(safefile::FullPath(target_), FileProblemFromWindowsError(error));
        }
        p += written;
        left -= written;
    }
}

void SafeFile::Commit() {
    if (handle_ == nullptr) {
        throw WriteError(safefile::FullPath(target_));
    }
    // Flushes the contents before the move gives them the target's name. A failure here or in
    // CloseHandle skips the move, and the first error is the one reported.
    DWORD error = FlushFileBuffers(Handle(handle_)) != 0 ? 0 : GetLastError();
    if (CloseHandle(Handle(handle_)) == 0 && error == 0) {
        error = GetLastError();
    }
    // Cleared whether or not the close succeeded, so Discard on the error path only deletes the
    // temporary file.
    handle_ = nullptr;
    // One step that replaces the target or leaves it as it was.
    if (error == 0 && !MoveFileExW(Utf8ToWide(tempPath_).c_str(), Utf8ToWide(target_).c_str(),
                                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        error = GetLastError();
    }
    if (error != 0) {
        Discard();
        throw WriteError(safefile::FullPath(target_),
                         safefile::Problem(target_, FileProblemFromWindowsError(error)));
    }
    // The temporary name no longer exists after the move; clearing it leaves the destructor
    // nothing to delete.
    tempPath_.clear();
}

}  // namespace pelmora
