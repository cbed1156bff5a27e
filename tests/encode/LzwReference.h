// Two independent models of GIF image data for the tests:
//  - KeyListLzw, a plain transcription of the key-list LZW encoder (256
//    lists of codes by the sum of a string's pixels + 1 mod 256, strings
//    compared pixel by pixel along their prefix chains, codes ORed into a
//    zero-filled buffer with the sub-block length bytes written on the fly);
//  - ReadLzwStrict, a decoder that also tracks the encoder's code width and
//    table-full rules exactly and reports every code with its width.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "TestDib.h"

namespace pelmora::test {

class KeyListLzw {
  public:
    explicit KeyListLzw(const TestDib& dib);
    std::vector<uint8_t> Encode(int firstPass);
    int FindString(int prefix, int pixel) const;
    int NextCode() const { return nextCode_; }

  private:
    struct Entry {
        uint16_t suffix = 0;
        uint8_t key = 0;
        int16_t prefix = -1;
        int16_t length = 0;
    };
    void PutCode(int code);
    int Fetch(const uint8_t*& p, int x) const;

    const TestDib& dib_;
    int minCodeSize_;
    int clearCode_;
    int endCode_;
    int nextCode_ = 0;
    int codeWidth_ = 0;
    std::vector<Entry> table_ = std::vector<Entry>(4097);
    std::vector<int16_t> keyLists_;  // 256 lists of 4097 slots
    std::vector<uint8_t> dataBuf_;
    int outLen_ = 1;
    int bitPos_ = 0;
};

struct LzwCode {
    int code;
    int width;
};

struct LzwTrace {
    std::string error;  // empty when the data are well formed
    std::vector<LzwCode> codes;
    std::vector<uint8_t> pixels;  // in the order they were encoded
    int nextCode = 0;             // the encoder's next code at the end
    int clears = 0;               // clear codes after the first
};

// Decodes image data (sub-blocks and terminator) of `pixelCount` pixels.
LzwTrace ReadLzwStrict(std::span<const uint8_t> data, int minCodeSize, size_t pixelCount);

}  // namespace pelmora::test
