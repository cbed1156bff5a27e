// Bytes read by their offset, from a file or from memory: what the readers of
// catalogs and character files take. Plain C files underneath, since the web
// page's module carries every byte of the library code it links, and file
// streams bring the whole of the locale machinery with them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace pelmora {

class ByteSource {
  public:
    // A file opened for reading; null when it cannot be opened or is a folder.
    static std::unique_ptr<ByteSource> OpenFile(const std::filesystem::path& path);
    static std::unique_ptr<ByteSource> FromBytes(std::vector<uint8_t> bytes);

    virtual ~ByteSource() = default;
    // The bytes the source holds.
    virtual uint64_t Size() = 0;
    // Copies up to `count` bytes from `offset` into `into` and returns how
    // many it copied: fewer at the end of the source, or when a read fails.
    virtual size_t ReadAt(uint64_t offset, void* into, size_t count) = 0;
};

}  // namespace pelmora
