// The BMP reader of the convert verb, and the writers over what it accepts.
#include <cstddef>
#include <cstdint>

#include "base/Errors.h"
#include "encode/BmpReader.h"
#include "encode/U_Encode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        const pelmora::DibBlocks dib = pelmora::ParseBmp(std::span<const uint8_t>(data, size));
        std::vector<uint8_t> h2, p2;
        (void)pelmora::Rle8Encode(dib.header, dib.pixels, h2, p2);
        (void)pelmora::MakeClipboardBlock(dib.header, dib.pixels);
    } catch (const pelmora::Error&) {
    }
    return 0;
}
