/*
 * Appends the blocks of a GIF to a byte vector. The functions grow the vector through Grow and
 * fill the new bytes in place, so the order of the calls is the order in the file, and a graphic
 * control must come just before the image it applies to. Numbers are cast without a range check,
 * which is left to the caller.
 */
#include "encode/detail/GifBlocks.h"

#include <algorithm>

#include "base/ByteIo.h"

namespace pelmora::gif {

namespace {

// The pointer holds only until the vector grows again, so a block is filled before the next call.
// New bytes are zero, which covers fields left unset.
uint8_t* Grow(std::vector<uint8_t>& out, size_t n) {
    const size_t at = out.size();
    out.resize(at + n);
    return out.data() + at;
}

}  // namespace

void PutScreen(std::vector<uint8_t>& out, bool gif89a, int width, int height, int bitCount,
               std::span<const Rgb> palette) {
    uint8_t* h = Grow(out, kScreenSize + 3 * palette.size());
    std::copy_n(gif89a ? "GIF89a" : "GIF87a", 6, h);
    byteio::PutU16(h + kOffScreenWidth, static_cast<uint32_t>(width));
    byteio::PutU16(h + kOffScreenHeight, static_cast<uint32_t>(height));
    // The low bits hold the table size as an exponent less one: 8 bits give 7, read as 2^(7+1) =
    // 256 colours. The palette must have exactly that many entries, or a reader loses its place.
    h[kOffScreenFlags] =
        static_cast<uint8_t>(kGlobalTableFlag | kColourResolution | (bitCount - 1));
    uint8_t* rgb = h + kScreenSize;
    for (const Rgb& c : palette) {
        *rgb++ = c.red;
        *rgb++ = c.green;
        *rgb++ = c.blue;
    }
}

void PutGraphicControl(std::vector<uint8_t>& out, int disposal, int delay, int transparentIndex) {
    uint8_t* c = Grow(out, kControlSize);
    c[0] = 0x21;
    c[1] = 0xF9;
    c[2] = 4;
    c[kOffControlFlags] = static_cast<uint8_t>((disposal << kDisposalShift) |
                                               (transparentIndex >= 0 ? kTransparentFlag : 0));
    byteio::PutU16(c + kOffControlDelay, static_cast<uint32_t>(delay));
    c[kOffControlTransparent] = static_cast<uint8_t>(transparentIndex >= 0 ? transparentIndex : 0);
}

void PutLoop(std::vector<uint8_t>& out, int loops) {
    uint8_t* a = Grow(out, kLoopSize);
    a[0] = 0x21;
    a[1] = 0xFF;
    a[2] = 11;
    std::copy_n("NETSCAPE2.0", 11, a + kOffLoopIdentifier);
    // The length 3 covers the 1 and the two count bytes; the closing 0 ends the extension.
    a[kOffLoopSubBlock] = 3;
    a[kOffLoopSubBlock + 1] = 1;
    byteio::PutU16(a + kOffLoopCount, static_cast<uint32_t>(loops));
    a[kLoopSize - 1] = 0;
}

void PutImageDescriptor(std::vector<uint8_t>& out, int left, int top, int width, int height,
                        bool interlaced) {
    uint8_t* d = Grow(out, kImageDescriptorSize);
    d[0] = 0x2C;
    byteio::PutU16(d + kOffImageLeft, static_cast<uint32_t>(left));
    byteio::PutU16(d + kOffImageTop, static_cast<uint32_t>(top));
    byteio::PutU16(d + kOffImageWidth, static_cast<uint32_t>(width));
    byteio::PutU16(d + kOffImageHeight, static_cast<uint32_t>(height));
    d[kOffImageFlags] = interlaced ? kInterlaceFlag : 0;
}

}  // namespace pelmora::gif
