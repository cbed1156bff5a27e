// Where the writers put a file's bytes, and the one safe write that takes
// them to a file.
//
// Every format is written the same way: a writer puts one picture's bytes
// into a ByteSink as it makes them. EncodeX functions hand a VectorSink and
// return its bytes; SaveX functions hand the writer to SaveAtomically, which
// passes the bytes on to a new file in chunks of kChunkBytes and puts that
// file in the target's place only once it is whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace pelmora {

class ByteSink {
  public:
    virtual ~ByteSink() = default;
    // Takes all the bytes, or throws (WriteError for a file).
    virtual void Write(std::span<const uint8_t> bytes) = 0;
    void WriteByte(uint8_t byte) { Write(std::span<const uint8_t>(&byte, 1)); }
};

// Keeps every byte in `bytes`.
class VectorSink final : public ByteSink {
  public:
    void Write(std::span<const uint8_t> piece) override {
        bytes.insert(bytes.end(), piece.begin(), piece.end());
    }
    std::vector<uint8_t> bytes;
};

inline constexpr size_t kChunkBytes = 64 * 1024;

// Gathers what it is given into chunks of kChunkBytes and passes each whole
// chunk on to `to`; Flush() passes on the rest. The chunk is the only buffer:
// however long the output, no more of it is held.
class ChunkedSink final : public ByteSink {
  public:
    explicit ChunkedSink(ByteSink& to);
    void Write(std::span<const uint8_t> bytes) override;
    void Flush();

  private:
    ByteSink& to_;
    std::unique_ptr<uint8_t[]> chunk_;
    size_t used_ = 0;
};

// A writer puts the bytes of one file into the sink it is given.
using FileWriter = std::function<void(ByteSink&)>;

// Writes a new file beside `fileName` through `write` and renames it over the
// target once it is whole (and flushed to the device first, when it replaces a
// file with bytes in it). FileCreateError (full
// path) when the file cannot be created, WriteError when a write, the flush or
// the rename fails; whatever the writer throws passes through. The target is
// then left as it was and the new file is gone. A writer that may refuse its
// picture checks it before SaveAtomically, so that then no file is touched.
void SaveAtomically(const std::string& fileName, const FileWriter& write);

}  // namespace pelmora
