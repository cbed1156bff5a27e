/*
 * Turns the pixels of an image region into GIF LZW data, cut into length-prefixed sub-blocks and
 * passed to a ByteSink. LzwEncode drives it: StartTable empties the string table, FetchRow
 * supplies one byte per pixel, EncodeRow packs codes into scratch_, and FlushScratch moves those
 * bytes into sub-blocks. The string being matched, the next free code, the code width and the
 * pending bits live in members between rows, so strings and codes run on across row and pass
 * boundaries. An encoder given an LzwTableCache takes its tables on construction if the depth
 * matches and puts its own there on destruction.
 */
#include "encode/detail/LzwCoder.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>

#include "base/Errors.h"
#include "base/Prefault.h"
#include "dib/DibErrors.h"
#include "encode/detail/RunLength.h"

namespace pelmora {

namespace {

// Interlace passes by number: pass 0 is every row; 4, 3, 2, 1 are the GIF
// passes in the order they are written.
constexpr int kPassStart[5] = {0, 1, 2, 4, 0};
// Read together with kPassStart: for 10 rows, pass 4 gives rows 0 and 8, pass 3 row 4, pass 2 rows
// 2 and 6, and pass 1 the five odd rows.
constexpr int kPassStep[5] = {1, 2, 4, 8, 8};

}  // namespace

struct LzwTableCache::Tables {
    int pixelBits = 0;  // 0: nothing kept
    LzwRootTable roots;
    // Has to travel with roots: a root entry counts as present only if its stamp equals this
    // number.
    uint32_t generation = 0;
    std::unique_ptr<uint32_t[]> hash;
    std::unique_ptr<uint16_t[]> runLen;
    // runs[v][k] is the code for pixel v repeated k times; index 0 is a filler so that k can index
    // directly.
    std::vector<uint16_t> runs[256];
};

LzwTableCache::LzwTableCache() : tables_(std::make_unique<Tables>()) {}
// Defined here because unique_ptr needs the complete Tables type to delete it.
LzwTableCache::~LzwTableCache() = default;

// Hands the tables back for the next encoder, replacing whatever the cache held, so the cache must
// outlive the encoder.
LzwEncoder::~LzwEncoder() {
    if (cache_ == nullptr) {
        return;
    }
    LzwTableCache::Tables& t = *cache_->tables_;
    t.pixelBits = pixelBits_;
    t.roots = std::move(roots_);
    t.generation = generation_;
    t.hash = std::move(hash_);
    t.runLen = std::move(runLen_);
    for (int v = 0; v < (1 << pixelBits_); ++v) {
        t.runs[v].swap(runs_[v]);
    }
}

LzwEncoder::LzwEncoder(const Image& image, ProgressFn progress)
    : LzwEncoder(image, Region{0, 0, image.Width(), image.Height()}, std::move(progress)) {}

LzwEncoder::LzwEncoder(const Image& image, const Region& region, ProgressFn progress,
                       LzwTableCache* cache)
    : image_(image), region_(region), progress_(std::move(progress)) {
    static constexpr int kDepths[] = {1, 4, 8};
    RequireDepth(image, kDepths, "depth.no-gif");
    pixelBits_ = image.BitCount();
    // One-bit pictures still use a minimum code size of 2, which GIF requires: clear is 4, end is
    // 5 and the first free code 6. For 8 bits these are 256, 257 and 258.
    minCodeSize_ = pixelBits_ == 1 ? 2 : pixelBits_;
    clearCode_ = 1 << minCodeSize_;
    endCode_ = clearCode_ + 1;

    if (cache != nullptr && cache->tables_->pixelBits == pixelBits_) {
        LzwTableCache::Tables& t = *cache->tables_;
        // Marks the cache empty while its tables are out, so a second encoder on the same cache
        // builds its own instead of taking moved-from pointers.
        t.pixelBits = 0;
        roots_ = std::move(t.roots);
        generation_ = t.generation;
        hash_ = std::move(t.hash);
        runLen_ = std::move(t.runLen);
        for (int v = 0; v < (1 << pixelBits_); ++v) {
            runs_[v].swap(t.runs[v]);
        }
    } else {
        const size_t rootKeys = static_cast<size_t>(clearCode_) << pixelBits_;
        // Zeroed entries carry generation 0, which StartTable steps past before the first lookup,
        // so none of them can match.
        roots_.reset(static_cast<uint32_t*>(std::calloc(rootKeys, sizeof(uint32_t))));
        if (!roots_) {
            throw std::bad_alloc();
        }
        Prefault(roots_.get(), rootKeys * sizeof(uint32_t));
        // Cleared by StartTable, which every coding begins with.
        hash_.reset(new uint32_t[kHashSize]);
        Prefault(hash_.get(), kHashSize * sizeof(uint32_t));
        runLen_.reset(new uint16_t[kCodes]());
        for (int r = 0; r < clearCode_; ++r) {
            runLen_[r] = 1;
        }
        for (int v = 0; v < (1 << pixelBits_); ++v) {
            runs_[v].assign(2, static_cast<uint16_t>(v));
        }
    }
    if (pixelBits_ != 8) {
        rowBuf_.resize(static_cast<size_t>(region.width));
    }
    // Two 12-bit codes fill 3 bytes, so a row of 100 pixels gets 316 bytes. EncodeRow does not
    // flush, so the scratch must be emptied after each row.
    scratch_.resize(3 * static_cast<size_t>(region.width) + 16);  // 2 codes a pixel at most
    sink_ = BitSink{scratch_.data(), 0, 0};
    cache_ = cache;
}

size_t LzwEncoder::DataBytesGuess(uint64_t pixelCount) {
    // Every pixel ends at most one code, and a clear code follows at most
    // every 4090 codes; an 8-bit picture never needs more than 2 x its size.
    const uint64_t codes = pixelCount + pixelCount / 1024 + 8;
    const uint64_t bytes = (codes * 12 + 7) / 8;
    // Adds a length byte per 255 data bytes. For 1024 pixels: 1033 codes, 1550 bytes, then 6 + 2
    // more, giving 1558.
    return static_cast<size_t>(std::min(bytes + bytes / 255 + 2, 2 * pixelCount + 1024));
}

// Forgets all strings but the single pixels. The hash is wiped, while root entries go stale just
// by raising the generation; they are wiped only when the number runs out, since old stamps could
// then match again. runLen_ is left alone because each code's value is rewritten when the code is
// assigned.
void LzwEncoder::StartTable() {
    nextCode_ = clearCode_ + 2;
    codeWidth_ = static_cast<unsigned>(minCodeSize_ + 1);
    std::fill_n(hash_.get(), kHashSize, 0u);
    if (++generation_ > kMaxGeneration) {
        std::fill_n(roots_.get(), static_cast<size_t>(clearCode_) << pixelBits_, 0u);
        generation_ = 1;
    }
    for (int v = 0; v < (1 << pixelBits_); ++v) {
        runs_[v].resize(2);
    }
}

// Moves whole bytes from scratch_ into the current sub-block and writes it out at 255. With 250
// bytes held and 10 waiting, 5 complete the block and 5 start the next. Bits short of a byte stay
// in sink_, so a code may straddle two flushes.
void LzwEncoder::FlushScratch() {
    const uint8_t* p = scratch_.data();
    size_t len = static_cast<size_t>(sink_.out - p);
    while (len > 0) {
        const size_t take = std::min<size_t>(len, 255 - blockFill_);
        std::memcpy(block_ + 1 + blockFill_, p, take);
        blockFill_ += static_cast<unsigned>(take);
        p += take;
        len -= take;
        if (blockFill_ == 255) {
            block_[0] = 255;
            out_->Write(block_);
            blockFill_ = 0;
        }
    }
    sink_.out = scratch_.data();
}

// Returns the code of string `prefix` followed by `pixel`, or -1 if it is absent or out of range.
// It must probe exactly as EncodeRow inserts, and StartTable must have run. The loop ends at an
// empty slot, so the hash may never fill up.
int LzwEncoder::FindString(int prefix, int pixel) const {
    if (prefix < 0 || prefix > kMaxCode || pixel < 0 || pixel >= (1 << pixelBits_)) {
        return -1;
    }
    const uint32_t key =
        (static_cast<uint32_t>(prefix) << pixelBits_) | static_cast<uint32_t>(pixel);
    if (prefix < clearCode_) {
        const uint32_t e = roots_[key];
        return (e >> 12) == generation_ ? static_cast<int>(e & 0xFFF) : -1;
    }
    for (uint32_t slot = Hash(key);; slot = (slot + 1) & kHashMask) {
        const uint32_t e = hash_[slot];
        // Zero can mean empty because keys stored here have a prefix of at least clearCode_, which
        // makes their entries nonzero.
        if (e == 0) {
            return -1;
        }
        if ((e >> 12) == key) {
            return static_cast<int>(e & 0xFFF);
        }
    }
}

void LzwEncoder::PutCode(int code) {
    sink_.Put(static_cast<uint32_t>(code) & ((1u << codeWidth_) - 1), codeWidth_);
    FlushScratch();
}

const uint8_t* LzwEncoder::FetchRow(int y) {
    if (pixelBits_ == 8) {
        // Eight-bit pixels are already one byte each, so the row is read in place and rowBuf_
        // stays empty.
        return image_.Row(region_.top + y) + region_.left;
    }
    return PixelIndexes(image_, region_.top + y, rowBuf_);
}

// The hot loop: the state lives in locals for the length of a row.
template <int kBits>
void LzwEncoder::EncodeRow(const uint8_t* px, int count) {
    constexpr uint32_t kClear = kBits == 1 ? 4 : 1u << kBits;
    BitSink s = sink_;
    uint32_t c = static_cast<uint32_t>(current_);
    uint32_t last = static_cast<uint32_t>(last_);
    uint32_t next = static_cast<uint32_t>(nextCode_);
    unsigned width = codeWidth_;
    uint32_t widthLimit = 1u << width;
    uint32_t generation = generation_;
    uint32_t* const roots = roots_.get();
    uint32_t* const hash = hash_.get();
    uint16_t* const runLen = runLen_.get();
    const uint8_t* ptr = px;
    const uint8_t* const end = px + count;

    // Only the first row of a coding starts a string; later rows extend the one left in current_.
    if (current_ < 0) {
        c = last = *ptr++;
    }
    while (ptr < end) {
        const uint32_t p = *ptr++;
        uint32_t key = (c << kBits) | p;
        uint32_t* entry;
        uint32_t fill;  // what the entry for c + p gets besides its code
        // Here c stands for the string matched so far and last for its final pixel. A nonzero
        // runLen[c] says the whole string is one repeated pixel, so p == last lengthens the run.
        if (p == last && runLen[c] != 0) [[unlikely]] {
            // c is p repeated k times: take the stretch of p ahead at once,
            // as far as the table holds runs of p.
            const uint32_t k = runLen[c];
            const auto ahead =
                static_cast<uint32_t>(RunAt(ptr - 1, static_cast<size_t>(end - ptr) + 1));
            const uint16_t* const runs = runs_[p].data();
            const auto top = static_cast<uint32_t>(runs_[p].size() - 1);
            // `ahead` counts p itself, which is already consumed, hence the step of ahead - 1.
            // With k = 1, ahead = 3 and top = 4, c becomes runs[4] and ptr moves by 2.
            if (k + ahead <= top) {
                c = runs[k + ahead];
                ptr += ahead - 1;
                continue;
            }
            // With k = 2, ahead = 5 and top = 4, two of the pixels complete p^4 and the third is
            // the one that does not fit.
            ptr += top - k;  // ptr[-1] is the p that p^top cannot take
            c = runs[top];
            key = (c << kBits) | p;
            if (c < kClear) {
                entry = &roots[key];
                fill = generation << 12;
            } else {
                uint32_t slot = Hash(key);
                // Looks for an empty slot without comparing keys: p^(top + 1) would be in runs_ if
                // it had been entered.
                while (hash[slot] != 0) {
                    slot = (slot + 1) & kHashMask;
                }
                entry = &hash[slot];
                fill = key << 12;
            }
        } else if (c < kClear) {
            entry = &roots[key];
            const uint32_t e = *entry;
            if ((e >> 12) == generation) {
                c = e & 0xFFF;
                last = p;
                continue;
            }
            fill = generation << 12;
        } else {
            uint32_t slot = Hash(key);
            uint32_t e;
            while ((e = hash[slot]) != 0 && (e >> 12) != key) {
                slot = (slot + 1) & kHashMask;
            }
            if (e != 0) {
                c = e & 0xFFF;
                last = p;
                continue;
            }
            entry = &hash[slot];
            fill = key << 12;
        }

        // The string c cannot take p: write it, and enter c + p.
        s.Put(c, width);
        if (next > static_cast<uint32_t>(kMaxCode)) [[unlikely]] {
            // Table full: clear in the width in force (12) and start again.
            s.Put(kClear, width);
            // Resets members only, so the local copies have to be reloaded; the array pointers
            // stay valid because the tables are cleared in place.
            StartTable();
            next = static_cast<uint32_t>(nextCode_);
            width = codeWidth_;
            widthLimit = 1u << width;
            generation = generation_;
        } else {
            *entry = fill | next;
            uint32_t run = 0;
            if (p == last && runLen[c] != 0) [[unlikely]] {
                run = runLen[c] + 1u;
                runs_[p].push_back(static_cast<uint16_t>(next));  // p repeated `run` times
            }
            // Stored even when 0, since the code may hold a run length from an earlier table.
            runLen[next] = static_cast<uint16_t>(run);
            ++next;
            // Widens one entry late, as a decoder enters each string one code after the encoder.
            // From width 9, entering 511 makes next 512 and changes nothing; entering 512 makes it
            // 513 and the width 10. At 12 bits, next = 4096 does not widen.
            if (widthLimit < next) [[unlikely]] {
                ++width;
                widthLimit <<= 1;
            }
        }
        c = last = p;
    }

    // FlushScratch, PutCode and the next row work from the members, so the locals must be stored
    // before returning.
    sink_ = s;
    current_ = static_cast<int>(c);
    last_ = static_cast<int>(last);
    nextCode_ = static_cast<int>(next);
    codeWidth_ = width;
}

void LzwEncoder::LzwEncode(int firstPass, ByteSink& sink) {
    if (firstPass < 0 || firstPass > 4) {
        throw std::invalid_argument("LZW: first pass " + std::to_string(firstPass) +
                                    " is outside 0 to 4");
    }
    StartTable();
    current_ = -1;
    last_ = -1;
    out_ = &sink;
    blockFill_ = 0;
    sink_ = BitSink{scratch_.data(), 0, 0};
    PutCode(clearCode_);

    const int height = region_.height;
    int rowsDone = 0;
    for (int pass = firstPass;;) {
        for (int y = kPassStart[pass]; y < height; y += kPassStep[pass]) {
            const uint8_t* row = FetchRow(y);
            switch (pixelBits_) {
                case 1:
                    EncodeRow<1>(row, region_.width);
                    break;
                case 4:
                    EncodeRow<4>(row, region_.width);
                    break;
                default:
                    EncodeRow<8>(row, region_.width);
            }
            FlushScratch();
            if (progress_) {
                progress_(++rowsDone, height);
            }
        }
        // Pass 0 already covers every row and ends after itself; interlacing from 4 ends after
        // pass 1, without falling through to 0.
        if (pass == 1 || --pass < 0) {
            break;
        }
    }

    // The last string is still unwritten, as EncodeRow writes one only when a pixel fails to
    // extend it.
    if (current_ >= 0) {
        PutCode(current_);
    }
    PutCode(endCode_);
    // The partly filled byte, its bits above the end code 0.
    if (sink_.bits > 0) {
        *sink_.out++ = static_cast<uint8_t>(sink_.acc);
        FlushScratch();
    }
    // An empty block is skipped because its zero length byte would read as the terminator.
    if (blockFill_ > 0) {
        block_[0] = static_cast<uint8_t>(blockFill_);
        sink.Write(std::span<const uint8_t>(block_, blockFill_ + 1));
        blockFill_ = 0;
    }
    sink.WriteByte(0);  // block terminator
    out_ = nullptr;
}

}  // namespace pelmora

namespace pelmora {

std::vector<uint8_t> LzwEncode(const Image& image, bool interlaced, const ProgressFn& progress) {
    LzwEncoder encoder(image, progress);
    VectorSink sink;
    sink.bytes.reserve(LzwEncoder::DataBytesGuess(static_cast<uint64_t>(image.Width()) *
                                                  static_cast<uint64_t>(image.Height())));
    encoder.LzwEncode(interlaced ? 4 : 0, sink);
    // A member of a local is not moved implicitly on return; without std::move the bytes would be
    // copied.
    return std::move(sink.bytes);
}

}  // namespace pelmora
