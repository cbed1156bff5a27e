// The LZW coder of GIF image data.
//
// Codes are variable-width, up to 12 bits, packed least significant bit
// first. The table starts with the root codes, the clear code 2^m and the end
// code 2^m + 1 (m = the minimum code size: 2 for 1-bit pictures, else the bit
// depth); new strings take codes from 2^m + 2 up to 4095, the width growing
// right after code 2^width has been given out. When code 4095 is taken, the
// next code that fails to grow is written, then a clear code in 12 bits, and
// the table starts afresh. The current string runs on across rows and passes.
//
// Lookups of a single pixel followed by another go through a direct table of
// all such pairs; longer strings go through a small open-addressing hash
// table that stays in the first-level cache. Direct entries are trusted only
// when the code they name was given out since the last reset for exactly that
// pair, so a reset need not clear them. Strings made of one pixel value
// repeated are also kept by value and length, so that a stretch of equal
// pixels is taken in one step as far as the table already reaches.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <vector>

#include "base/ByteIo.h"
#include "dib/Image.h"
#include "encode/ByteSink.h"
#include "encode/LzwEncoder.h"

namespace pelmora {

// The coder's direct table of root pairs, from calloc: memory fresh from the
// system comes zeroed without being written. Its pages are made present in
// one call when the coder is made: even a picture that touches a fifth of
// them (a 4096 x 4096 portrait) was quicker so than with a fault for each.
struct LzwFree {
    void operator()(uint32_t* p) const { std::free(p); }
};
using LzwRootTable = std::unique_ptr<uint32_t[], LzwFree>;

// Tables one coder leaves behind for the next coder of the same depth that is
// given the same cache: the frames of an animation then skip clearing and
// faulting in a quarter of a megabyte each. Nothing in them outlives a reset
// but the root codes' run lengths, which depend on the depth alone.
class LzwTableCache {
  public:
    LzwTableCache();
    ~LzwTableCache();
    LzwTableCache(const LzwTableCache&) = delete;
    LzwTableCache& operator=(const LzwTableCache&) = delete;

  private:
    friend class LzwEncoder;
    struct Tables;
    std::unique_ptr<Tables> tables_;
};

class LzwEncoder {
  public:
    static constexpr int kMaxCode = 4095;
    static constexpr int kCodes = kMaxCode + 1;

    // A rectangle of the picture, counted from its top-left corner.
    struct Region {
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;
    };

    // The whole picture, or a region of it (inside it; `left` 0 below 8 bits
    // per pixel). UnsupportedDepthError unless the picture has 1, 4 or 8 bits
    // per pixel. The picture must outlive the encoder.
    LzwEncoder(const Image& image, ProgressFn progress);
    // With a cache, the tables are taken from it and given back at the end.
    LzwEncoder(const Image& image, const Region& region, ProgressFn progress,
               LzwTableCache* cache = nullptr);
    ~LzwEncoder();
    LzwEncoder(const LzwEncoder&) = delete;
    LzwEncoder& operator=(const LzwEncoder&) = delete;

    // Encodes the whole picture, rows in plain order from pass 0 or in the
    // interlace passes 4, 3, 2, 1 from pass 4, into `sink` as image data:
    // sub-blocks of 1 to 255 bytes behind their length bytes, then 0. Each
    // sub-block goes to the sink as soon as it is full.
    void LzwEncode(int firstPass, ByteSink& sink);

    // The code of the string `prefix` followed by `pixel`, or -1.
    int FindString(int prefix, int pixel) const;

    // Appends a code in the current code width (while LzwEncode runs).
    void PutCode(int code);

    int MinCodeSize() const { return minCodeSize_; }

    // Room for the image data of `pixels` pixels that a caller keeping them
    // in memory reserves at once: enough for any picture, without the worst
    // case's excess.
    static size_t DataBytesGuess(uint64_t pixels);

  private:
    static constexpr int kHashBits = 13;
    static constexpr uint32_t kHashSize = 1u << kHashBits;  // twice the codes: half full at most
    static constexpr uint32_t kHashMask = kHashSize - 1;
    static constexpr uint32_t kMaxGeneration = (1u << 20) - 1;

    // Codes of a row go into a scratch buffer as a flat stream; after the row
    // its whole bytes move into sub-blocks, each sent to the sink when full. `out` always
    // has room for 4 more bytes, so every code is stored with one 4-byte
    // write after which the whole bytes move on.
    struct BitSink {
        uint8_t* out;
        uint32_t acc;  // pending bits, fewer than 8 between codes
        unsigned bits;

        void Put(uint32_t code, unsigned width) {
            acc |= code << bits;
            bits += width;
            byteio::PutU32(out, acc);
            const unsigned whole = bits >> 3;
            out += whole;
            acc >>= whole * 8;
            bits &= 7;
        }
    };

    static uint32_t Hash(uint32_t key) { return (key * 0x9E3779B1u) >> (32 - kHashBits); }

    void StartTable();
    template <int kBits>
    void EncodeRow(const uint8_t* px, int count);
    const uint8_t* FetchRow(int y);
    void FlushScratch();  // whole bytes of the scratch buffer into sub-blocks

    const Image& image_;
    Region region_;
    ProgressFn progress_;

    int minCodeSize_;
    int pixelBits_;  // bits of a pixel value in a hash key
    int clearCode_;
    int endCode_;
    int nextCode_ = 0;
    unsigned codeWidth_ = 0;
    int current_ = -1;  // the code of the string being grown, -1 before the first pixel
    int last_ = -1;     // the last pixel of that string

    // Keys are (prefix << pixelBits_) | pixel.
    // roots_[key] for a root prefix: (generation << 12) | code, valid when
    // the generation is the one since the last reset.
    LzwRootTable roots_;
    uint32_t generation_ = 0;
    // Hash slots hold (key << 12) | code for longer prefixes; 0 marks a free
    // slot (no code is 0 and has a prefix).
    std::unique_ptr<uint32_t[]> hash_;
    // runLen_[code]: k when the code's string is one pixel value k times, else 0.
    std::unique_ptr<uint16_t[]> runLen_;
    // runs_[v][k]: the code of v repeated k times (k >= 1; slot 0 unused).
    // Runs of v are entered in order of length, so each list only grows
    // until the table is reset.
    std::vector<uint16_t> runs_[256];

    LzwTableCache* cache_ = nullptr;  // where the tables go back to, if anywhere

    std::vector<uint8_t> scratch_;
    BitSink sink_{};
    ByteSink* out_ = nullptr;  // where the sub-blocks go
    uint8_t block_[256] = {};  // the sub-block being filled: length byte, data
    unsigned blockFill_ = 0;   // its data bytes

    std::vector<uint8_t> rowBuf_;  // unpacked pixels of a 1- or 4-bit row
};

}  // namespace pelmora
