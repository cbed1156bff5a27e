// The blocks of a GIF file, each written with its fields named as the file
// format names them. Multi-byte fields are little-endian.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "dib/Image.h"

namespace pelmora::gif {

// Header and logical screen descriptor: "GIF87a" / "GIF89a", then
// width (2), height (2), packed fields (1), background colour index (1),
// pixel aspect ratio (1).
inline constexpr size_t kOffScreenWidth = 6;
inline constexpr size_t kOffScreenHeight = 8;
inline constexpr size_t kOffScreenFlags = 10;
inline constexpr size_t kScreenSize = 13;
inline constexpr uint8_t kGlobalTableFlag = 0x80;   // a global colour table follows
inline constexpr uint8_t kColourResolution = 0x70;  // 8 bits per primary

// Graphic control extension: introducer 0x21, label 0xF9, block size 4,
// packed fields (1), delay in hundredths of a second (2), transparent colour
// index (1), block terminator 0.
inline constexpr size_t kOffControlFlags = 3;
inline constexpr size_t kOffControlDelay = 4;
inline constexpr size_t kOffControlTransparent = 6;
inline constexpr size_t kControlSize = 8;
inline constexpr uint8_t kTransparentFlag = 0x01;
inline constexpr int kDisposalShift = 2;
inline constexpr int kDisposalNone = 0;          // not specified
inline constexpr int kDisposalLeaveInPlace = 1;  // do not dispose

// Application extension of the looping animation: introducer 0x21, label
// 0xFF, block size 11, "NETSCAPE2.0", then a sub-block of 3 bytes: 1 and the
// loop count (2, 0 = forever), then the block terminator 0.
inline constexpr size_t kOffLoopIdentifier = 3;
inline constexpr size_t kOffLoopSubBlock = 14;
inline constexpr size_t kOffLoopCount = 16;
inline constexpr size_t kLoopSize = 19;
inline constexpr int kLoopForever = 0;

// Image descriptor: separator 0x2C, left (2), top (2), width (2), height (2),
// packed fields (1).
inline constexpr size_t kOffImageLeft = 1;
inline constexpr size_t kOffImageTop = 3;
inline constexpr size_t kOffImageWidth = 5;
inline constexpr size_t kOffImageHeight = 7;
inline constexpr size_t kOffImageFlags = 9;
inline constexpr size_t kImageDescriptorSize = 10;
inline constexpr uint8_t kInterlaceFlag = 0x40;

inline constexpr uint8_t kTrailer = 0x3B;

// The header, the logical screen descriptor and the global colour table. The
// table's size field is bitCount - 1 (a 2^bitCount table).
void PutScreen(std::vector<uint8_t>& out, bool gif89a, int width, int height, int bitCount,
               std::span<const Rgb> palette);

// A graphic control extension. transparentIndex < 0: no transparent colour.
void PutGraphicControl(std::vector<uint8_t>& out, int disposal, int delay, int transparentIndex);

// The application extension that makes an animation loop `loops` times
// (kLoopForever: without end). Belongs right after the global colour table.
void PutLoop(std::vector<uint8_t>& out, int loops);

// An image descriptor without a local colour table.
void PutImageDescriptor(std::vector<uint8_t>& out, int left, int top, int width, int height,
                        bool interlaced);

}  // namespace pelmora::gif
