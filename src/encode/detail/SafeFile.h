// A file that replaces its target only once it has been written whole.
//
// The bytes go to a new file beside the target (same folder, so the final
// rename stays on one file system). Commit() flushes it to the device when it
// replaces a file that has bytes in it, and renames it over the target; until
// then the target is untouched, and a
// SafeFile dropped without Commit(), or whose Commit() failed, removes its
// temporary file. SafeFile.cpp does it with POSIX open/write/fsync/rename,
// SafeFileWin.cpp with CreateFileW, WriteFile, FlushFileBuffers and
// MoveFileExW (replacing the target, written through). Names are UTF-8.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "encode/ByteSink.h"

namespace pelmora {

// The file under SaveAtomically.
class SafeFile final : public ByteSink {
  public:
    // Creates the temporary file; FileCreateError with the target's full path
    // when it cannot be.
    explicit SafeFile(const std::string& target);
    ~SafeFile() override;

    SafeFile(const SafeFile&) = delete;
    SafeFile& operator=(const SafeFile&) = delete;

    // Writes all bytes; WriteError when the device does not take them all.
    void Write(std::span<const uint8_t> bytes) override;

    // Flushes (when a file with bytes in it is replaced), closes and renames
    // the file over the target; WriteError when
    // any step fails, after which the temporary file is gone.
    void Commit();

    const std::string& TempPath() const { return tempPath_; }

  private:
    void Discard() noexcept;

    std::string target_;
    std::string tempPath_;
#ifdef _WIN32
    void* handle_ = nullptr;  // the temporary file's HANDLE while it is open
#else
    int fd_ = -1;
    long long written_ = 0;  // bytes written so far
    bool replaces_ = false;  // a regular file with bytes in it has the name
#endif
};

}  // namespace pelmora
