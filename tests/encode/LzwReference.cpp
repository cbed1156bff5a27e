/*
 * Holds an LZW encoder built for easy checking and a strict reader of its output, against which
 * the tests measure the real coder. Encode gathers pixels into the longest string FindString
 * knows, writes its code through PutCode and enters the longer string in the table. PutCode lays
 * the bits straight into GIF sub-blocks. The table and key lists stay in the object afterwards, so
 * FindString has answers only once Encode has run. ReadLzwStrict uses none of this: it rebuilds
 * the table from the codes alone and stops at the first departure from the expected form.
 */
#include "LzwReference.h"

namespace pelmora::test {

namespace {
// Indexed by pass number. Interlacing counts down from 4 to 1: rows 0, 8, 16, then 4, 12, then 2,
// 6, then the odd ones. Entry 0 is the plain order, row by row.
constexpr int kPassStart[5] = {0, 1, 2, 4, 0};
constexpr int kPassStep[5] = {1, 2, 4, 8, 8};
}  // namespace

KeyListLzw::KeyListLzw(const TestDib& dib) : dib_(dib) {
    minCodeSize_ = dib.bits == 1 ? 2 : dib.bits;
    clearCode_ = 1 << minCodeSize_;
    endCode_ = clearCode_ + 1;
}

// Packs a code from its lowest bit up. Bits are ORed in, so the buffer ahead must be zero. Code
// 256 in 9 bits, at a byte boundary, leaves a byte of 0x00 and then a single 1 bit in the next.
void KeyListLzw::PutCode(int code) {
    int remaining = codeWidth_;
    while (remaining > 0) {
        dataBuf_[outLen_] |= static_cast<uint8_t>((code << bitPos_) & 0xFF);
        const int free = 8 - bitPos_;
        bitPos_ += remaining;
        code >>= free;
        remaining -= free;
        if (bitPos_ >= 8) {
            ++outLen_;
            // A full sub-block takes 256 bytes of the buffer, its length first. At outLen_ 256 the
            // length 255 goes to byte 0, and byte 256 is left free for the next length.
            if (outLen_ % 256 == 0) {
                dataBuf_[outLen_ - 256] = 255;
                ++outLen_;
            }
            bitPos_ = 0;
        }
    }
}

// Finds the entry for string c followed by pixel p, or -1. The key is the sum of all pixels plus
// one each, modulo 256, so it only narrows the search: the strings 3, 5 and 5, 3 both have key 10.
// Suffix, length and the whole prefix chain therefore have to match too. Element 0 of a list is
// the next free position, 1 when the list is empty.
int KeyListLzw::FindString(int c, int p) const {
    const int key = (p + table_[c].key + 1) % 256;
    const int16_t* list = &keyLists_[static_cast<size_t>(key) * 4097];
    for (int i = 1; i < list[0]; ++i) {
        const int cand = list[i];
        if (table_[cand].suffix != p || table_[cand].length != table_[c].length + 1) {
            continue;
        }
        int a = table_[cand].prefix;
        int b = c;
        bool same = true;
        // The lengths are known to agree, so both chains end together and testing one of them is
        // enough.
        while (a != -1) {
            if (table_[a].suffix != table_[b].suffix) {
                same = false;
                break;
            }
            a = table_[a].prefix;
            b = table_[b].prefix;
        }
        if (same) {
            return cand;
        }
    }
    return -1;
}

// Moves p on only when a byte is used up, so x must go up from 0 one at a time. The leftmost pixel
// sits in the highest bits.
int KeyListLzw::Fetch(const uint8_t*& p, int x) const {
    if (dib_.bits == 8) {
        return *p++;
    }
    if (dib_.bits == 4) {
        if (x % 2 == 0) {
            return *p >> 4;
        }
        return *p++ & 0x0F;
    }
    const int v = (*p >> (7 - x % 8)) & 1;
    if (x % 8 == 7) {
        ++p;
    }
    return v;
}

std::vector<uint8_t> KeyListLzw::Encode(int firstPass) {
    const size_t pixels = static_cast<size_t>(dib_.width) * dib_.height;
    // The zero fill is what PutCode's OR relies on. outLen_ starts at 1 because byte 0 waits for
    // the first block length.
    dataBuf_.assign(2 * pixels + 1024, 0);
    outLen_ = 1;
    bitPos_ = 0;
    keyLists_.assign(256 * 4097, 0);
    for (int k = 0; k < 256; ++k) {
        keyLists_[static_cast<size_t>(k) * 4097] = 1;
    }
    nextCode_ = clearCode_ + 2;
    codeWidth_ = minCodeSize_ + 1;
    for (int r = 0; r < clearCode_; ++r) {
        table_[r] = Entry{static_cast<uint16_t>(r), static_cast<uint8_t>((r + 1) % 256), -1, 1};
    }
    table_[clearCode_].length = 0;
    table_[endCode_].length = 0;
    // -1 means no string yet, which holds just for the first pixel. Afterwards the string runs on
    // across rows and passes.
    int c = -1;
    PutCode(clearCode_);

    for (int pass = firstPass;;) {
        for (int y = kPassStart[pass]; y < dib_.height; y += kPassStep[pass]) {
            const uint8_t* ptr = dib_.Row(y);
            for (int x = 0; x < dib_.width; ++x) {
                const int p = Fetch(ptr, x);
                if (c == -1) {
                    c = p;
                    continue;
                }
                const int r = FindString(c, p);
                if (r != -1) {
                    c = r;
                    continue;
                }
                PutCode(c);
                // The table is full: the longer string is not entered, and the clear code goes out
                // before the width is reset, so it still has 12 bits. Old entries stay in table_
                // but cannot be found once the lists are empty.
                if (nextCode_ >= 4096) {
                    for (int k = 0; k < 256; ++k) {
                        keyLists_[static_cast<size_t>(k) * 4097] = 1;
                    }
                    PutCode(clearCode_);
                    nextCode_ = clearCode_ + 2;
                    codeWidth_ = minCodeSize_ + 1;
                } else {
                    const int n = nextCode_;
                    const int key = (p + table_[c].key + 1) % 256;
                    table_[n] =
                        Entry{static_cast<uint16_t>(p), static_cast<uint8_t>(key),
                              static_cast<int16_t>(c), static_cast<int16_t>(table_[c].length + 1)};
                    int16_t* list = &keyLists_[static_cast<size_t>(key) * 4097];
                    list[list[0]] = static_cast<int16_t>(n);
                    ++list[0];
                    nextCode_ = n + 1;
                    // The width grows when nextCode_ passes the power of two, not when it reaches
                    // it: 512 keeps 9 bits, 513 takes 10.
                    if ((1 << codeWidth_) < nextCode_) {
                        ++codeWidth_;
                    }
                }
                c = p;
            }
        }
        // Interlacing stops after pass 1, while the plain pass 0 drops to -1.
        if (pass == 1 || --pass < 0) {
            break;
        }
    }

    PutCode(c);
    PutCode(endCode_);
    if (bitPos_ > 0) {
        ++outLen_;
    }
    // k is the number of data bytes in the last block. For 15 of them outLen_ is 16, so the length
    // goes to byte 0 and the terminator to byte 16. When k is 0 the last block is exactly full,
    // and the byte kept for another length becomes the terminator.
    const int k = (outLen_ - 1) % 256;
    if (k > 0) {
        dataBuf_[outLen_ - 1 - k] = static_cast<uint8_t>(k);
        dataBuf_[outLen_] = 0;
        ++outLen_;
    } else {
        dataBuf_[outLen_ - 1] = 0;
    }
    return std::vector<uint8_t>(dataBuf_.begin(), dataBuf_.begin() + outLen_);
}

LzwTrace ReadLzwStrict(std::span<const uint8_t> data, int minCodeSize, size_t pixelCount) {
    LzwTrace t;
    // Sub-blocks: all full but the last, which holds 1 to 255 bytes, then one 0.
    std::vector<uint8_t> stream;
    size_t pos = 0;
    for (;;) {
        if (pos >= data.size()) {
            t.error = "no block terminator";
            return t;
        }
        const size_t len = data[pos++];
        if (len == 0) {
            break;
        }
        // Checked when a further block turns up, since only then is it known that the one before
        // was not the last.
        if (!stream.empty() && stream.size() % 255 != 0) {
            t.error = "a sub-block other than the last is not full";
            return t;
        }
        if (pos + len > data.size()) {
            t.error = "a sub-block runs past the data";
            return t;
        }
        stream.insert(stream.end(), data.begin() + pos, data.begin() + pos + len);
        pos += len;
    }
    if (pos != data.size()) {
        t.error = "bytes after the block terminator";
        return t;
    }

    size_t bitAt = 0;
    auto read = [&](int width, int& code) {
        if (bitAt + width > stream.size() * 8) {
            return false;
        }
        code = 0;
        for (int i = 0; i < width; ++i, ++bitAt) {
            code |= ((stream[bitAt / 8] >> (bitAt % 8)) & 1) << i;
        }
        return true;
    };

    const int clear = 1 << minCodeSize;
    const int end = clear + 1;
    std::vector<int> prefix(4096, -1), suffix(4096, 0), first(4096, 0);
    for (int r = 0; r < clear; ++r) {
        suffix[r] = first[r] = r;
    }
    int width = minCodeSize + 1;
    int next = clear + 2;
    int pending = -1;  // the entry given out after the previous code, its suffix still open
    bool expectClear = true;
    bool expectEnd = false;
    std::vector<uint8_t> str;
    for (;;) {
        int code;
        if (!read(width, code)) {
            t.error = "the data end before the end code";
            return t;
        }
        t.codes.push_back({code, width});
        if (expectClear && code != clear) {
            t.error = "a clear code was expected";
            return t;
        }
        if (expectEnd && code != end) {
            t.error = "the end code was expected after the last pixel";
            return t;
        }
        if (code == clear) {
            // The opening clear code is not counted, so clears tells how often the table was
            // started over.
            t.clears += t.codes.size() > 1 ? 1 : 0;
            width = minCodeSize + 1;
            next = clear + 2;
            pending = -1;
            expectClear = false;
            continue;
        }
        if (code == end) {
            break;
        }
        if (code > end && code >= (pending >= 0 ? pending + 1 : next)) {
            t.error = "code " + std::to_string(code) + " is not in the table yet";
            return t;
        }
        // The open entry ends with the first pixel of the string that follows it. If that string
        // is the entry itself, its first pixel is that of its prefix: code 0 and then 258 makes
        // 258 the pair 0, 0. This must come before the chain is walked, which may pass through the
        // entry.
        if (pending >= 0) {
            suffix[pending] = code == pending ? first[prefix[pending]] : first[code];
            first[pending] = first[prefix[pending]];
        }
        str.clear();
        for (int k = code; k != -1; k = prefix[k]) {
            str.push_back(static_cast<uint8_t>(suffix[k]));
        }
        t.pixels.insert(t.pixels.end(), str.rbegin(), str.rend());
        if (t.pixels.size() > pixelCount) {
            t.error = "more pixels than the picture has";
            return t;
        }
        // The encoder's table after it wrote this code.
        if (t.pixels.size() == pixelCount) {
            expectEnd = true;
            pending = -1;
        } else if (next >= 4096) {
            expectClear = true;
        } else {
            pending = next;
            prefix[pending] = code;
            ++next;
            if ((1 << width) < next) {
                ++width;
            }
        }
    }
    // The end code must fall in the last byte: 117 bits need exactly 15 bytes.
    if ((bitAt + 7) / 8 != stream.size()) {
        t.error = "data bytes after the end code";
        return t;
    }
    for (size_t b = bitAt; b < stream.size() * 8; ++b) {
        if ((stream[b / 8] >> (b % 8)) & 1) {
            t.error = "fill bits after the end code are not 0";
            return t;
        }
    }
    t.nextCode = next;
    return t;
}

}  // namespace pelmora::test
