// Run-length compression of 4- and 8-bit DIBs (BI_RLE4 / BI_RLE8).
//
// Each row is cut into pieces of at most 255 pixels. A piece is an absolute
// run (0, count, the bytes, a pad byte to an even length) when at least three
// pixels in a row differ from their successors, else an encoded run (count,
// value) of the bytes equal to its first. Rows end in (0, 0), the last one in
// (0, 1).

#include <algorithm>
#include <bit>
#include <string>

#include <vector>

#include "base/ByteIo.h"
#include "encode/detail/BmpFile.h"
#include "encode/detail/RunLength.h"

namespace pelmora {

namespace {

constexpr uint64_t kOnes = 0x0101010101010101ull;
constexpr uint64_t kHighs = 0x8080808080808080ull;

// Index of the lowest zero byte of w, 8 when there is none.
inline int FirstZeroByte(uint64_t w) {
    const uint64_t z = (w - kOnes) & ~w & kHighs;
    return z == 0 ? 8 : std::countr_zero(z) / 8;
}

// LiteralLength on raw bytes; `avail` bytes from p may be read, avail >= n.
inline int LiteralAt(const uint8_t* p, int n, size_t avail) {
    int i = 0;
    for (; i + 8 <= n && static_cast<size_t>(i) + 9 <= avail; i += 8) {
        // Byte j of w is zero where p[i + j] equals its successor.
        const uint64_t w = byteio::Load64(p + i) ^ byteio::Load64(p + i + 1);
        const int z = FirstZeroByte(w);
        if (z < 8) {
            return i + z;
        }
    }
    for (; i < n; ++i) {
        if (static_cast<size_t>(i) + 1 >= avail) {
            return n;  // the last byte of the block has no successor: it differs
        }
        if (p[i] == p[i + 1]) {
            return i;
        }
    }
    return std::max(n, 0);
}

}  // namespace

int RunLength(std::span<const uint8_t> bytes, int n) {
    n = static_cast<int>(std::min<size_t>(static_cast<size_t>(std::max(n, 0)), bytes.size()));
    return n <= 1 ? 1 : static_cast<int>(RunAt(bytes.data(), static_cast<size_t>(n)));
}

int LiteralLength(std::span<const uint8_t> bytes, int n) {
    n = static_cast<int>(std::min<size_t>(static_cast<size_t>(std::max(n, 0)), bytes.size()));
    return n == 0 ? 0 : LiteralAt(bytes.data(), n, bytes.size());
}

size_t RunLengthRows(const Image& image, ByteSink* sink) {
    // The encoder works on the DIB's rows, bottom-up: where a row's last piece
    // ends, the byte after it in the block (the first of the next row, or
    // nothing after the last) decides its length. Each row is read with that
    // byte behind it: where it is, when the rows lie as in a DIB, else from a
    // copy.
    const int perByte = 8 / image.BitCount();                 // P
    const int rowBytes = static_cast<int>(image.RowBytes());  // R
    const size_t stride = image.Stride();
    const int height = image.Height();

    std::vector<uint8_t> copy(stride + 1);
    // A piece of k bytes takes at most 2k bytes, so a row takes at most 2R + 2.
    std::vector<uint8_t> encoded(2 * static_cast<size_t>(rowBytes) + 2);
    size_t total = 0;

    for (int r = 0; r < height; ++r) {
        const int y = height - 1 - r;  // the picture's row
        const bool more = r + 1 < height;
        const size_t avail = stride + (more ? 1 : 0);  // bytes from the row's start on
        const uint8_t* row = image.Row(y);
        if (more && image.Row(y - 1) != row + stride) {
            std::copy_n(row, stride, copy.data());
            copy[stride] = image.Row(y - 1)[0];
            row = copy.data();
        }
        uint8_t* o = encoded.data();
        const uint8_t* cur = row;
        int pos = 0;
        while (pos < rowBytes) {
            const int n = std::min(rowBytes - pos, 255) / perByte;
            const int lit = n == 0 ? 0 : LiteralAt(cur, n, avail - static_cast<size_t>(pos));
            int k;
            if (lit * perByte < 3) {
                k = n <= 1 ? 1 : static_cast<int>(RunAt(cur, static_cast<size_t>(n)));
                *o++ = static_cast<uint8_t>(k * perByte);
                *o++ = *cur;
            } else {
                k = lit;
                *o++ = 0;
                *o++ = static_cast<uint8_t>(k * perByte);
                std::copy_n(cur, k, o);
                o += k;
                if (k & 1) {
                    *o++ = 0;
                }
            }
            pos += k;
            cur += k;
        }
        *o++ = 0;
        *o++ = more ? 0 : 1;
        const auto bytes = static_cast<size_t>(o - encoded.data());
        if (sink != nullptr) {
            sink->Write(std::span<const uint8_t>(encoded.data(), bytes));
        }
        total += bytes;
    }
    return total;
}

}  // namespace pelmora
