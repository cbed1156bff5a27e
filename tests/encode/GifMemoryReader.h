// giflib reading a GIF file from memory, for the tests and fuzzers that read
// back what the encoders wrote.
#pragma once

#include <gif_lib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

struct GifMemoryReader {
    const std::vector<uint8_t>* bytes;
    size_t at = 0;

    static int Read(GifFileType* gif, GifByteType* out, int n) {
        auto* self = static_cast<GifMemoryReader*>(gif->UserData);
        const size_t take = std::min(static_cast<size_t>(n), self->bytes->size() - self->at);
        std::memcpy(out, self->bytes->data() + self->at, take);
        self->at += take;
        return static_cast<int>(take);
    }

    // The file opened by giflib; nullptr with giflib's error code in `error`.
    GifFileType* Open(int* error) { return DGifOpen(this, &Read, error); }
};
