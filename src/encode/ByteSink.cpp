/*
 * Gathers a writer's small pieces into chunks and takes them to a file. In SaveAtomically the
 * bytes run from the writer through ChunkedSink to SafeFile, and an exception on the way skips
 * Commit.
 */
#include "encode/ByteSink.h"

#include <algorithm>

#include "base/Prefault.h"
#include "encode/detail/SafeFile.h"

namespace pelmora {

ChunkedSink::ChunkedSink(ByteSink& to) : to_(to), chunk_(new uint8_t[kChunkBytes]) {
    Prefault(chunk_.get(), kChunkBytes);
}

void ChunkedSink::Write(std::span<const uint8_t> bytes) {
    while (!bytes.empty()) {
        // Only with an empty chunk, or these bytes would overtake buffered ones. Of 150000 bytes,
        // 131072 go straight on and 18928 are buffered.
        if (used_ == 0 && bytes.size() >= kChunkBytes) {
            // Whole chunks go on as they are, without a copy.
            const size_t whole = bytes.size() / kChunkBytes * kChunkBytes;
            to_.Write(bytes.first(whole));
            bytes = bytes.subspan(whole);
            continue;
        }
        const size_t take = std::min(bytes.size(), kChunkBytes - used_);
        std::copy_n(bytes.data(), take, chunk_.get() + used_);
        used_ += take;
        bytes = bytes.subspan(take);
        if (used_ == kChunkBytes) {
            Flush();
        }
    }
}

void ChunkedSink::Flush() {
    if (used_ > 0) {
        const size_t n = used_;
        // Cleared before the write, so a chunk whose write throws is not sent again.
        used_ = 0;
        to_.Write(std::span<const uint8_t>(chunk_.get(), n));
    }
}

void SaveAtomically(const std::string& fileName, const FileWriter& write) {
    SafeFile file(fileName);
    ChunkedSink chunks(file);
    write(chunks);
    chunks.Flush();
    file.Commit();
}

}  // namespace pelmora
