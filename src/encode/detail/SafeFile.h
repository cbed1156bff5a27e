// A file that replaces its target only once it has been written whole.
//
// The bytes go to a new file beside the target (same folder, so the final
// rename stays on one file system). Commit() flushes it to the device and
// renames it over the target; until then the target is untouched, and a
// SafeFile dropped without Commit(), or whose Commit() failed, removes its
// temporary file. POSIX only (open/write/fsync/rename); a Windows port would
// use CreateFileW, WriteFile, FlushFileBuffers and MoveFileExW with
// MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH behind the same class.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace pelmora {

class SafeFile {
  public:
    // Creates the temporary file; FileCreateError with the target's full path
    // when it cannot be.
    explicit SafeFile(const std::string& target);
    ~SafeFile();

    SafeFile(const SafeFile&) = delete;
    SafeFile& operator=(const SafeFile&) = delete;

    // Writes all bytes; WriteError when the device does not take them all.
    void Write(std::span<const uint8_t> bytes);
    void WriteByte(uint8_t byte) { Write(std::span<const uint8_t>(&byte, 1)); }

    // Flushes, closes and renames the file over the target; WriteError when
    // any step fails, after which the temporary file is gone.
    void Commit();

    const std::string& TempPath() const { return tempPath_; }

  private:
    void Discard() noexcept;

    std::string target_;
    std::string tempPath_;
    int fd_ = -1;
};

}  // namespace pelmora
