// The packed DIB (CF_DIB) block: header and colour table, then the pixels.

#include <algorithm>
#include <string>
#include <vector>

#include "base/Errors.h"
#include "dib/DibErrors.h"
#include "dib/DibInfo.h"
#include "encode/U_Encode.h"

namespace pelmora {

std::vector<uint8_t> MakeClipboardBlock(std::span<const uint8_t> header,
                                        std::span<const uint8_t> pixels) {
    const DibInfo d = ReadDibHeader(header);
    if (d.size < kInfoHeaderSize) {
        throw dibtext::ShortHeader(d.size);
    }
    // The colour table is counted in full below 24 bits, as 2^b entries.
    const uint64_t headerBytes =
        uint64_t{d.size} + (d.bitCount < 24 ? 4 * (uint64_t{1} << d.bitCount) : 0);
    RequireHeaderBytes(header, headerBytes);
    RequirePixelBytes(d, pixels, false);

    std::vector<uint8_t> block;
    block.reserve(headerBytes + d.imageSize);
    block.insert(block.end(), header.begin(), header.begin() + static_cast<ptrdiff_t>(headerBytes));
    block.insert(block.end(), pixels.begin(), pixels.begin() + static_cast<ptrdiff_t>(d.imageSize));
    return block;
}

}  // namespace pelmora
