// The BMP reader of the convert verb, and the writers over what it accepts.
#include <cstddef>
#include <cstdint>

#include "base/Errors.h"
#include "dib/BmpReader.h"
#include "encode/BmpWriter.h"
#include "encode/ClipboardBlock.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pelmora::Image picture;
    try {
        picture = pelmora::ParseBmp(std::span<const uint8_t>(data, size));
    } catch (const pelmora::Error&) {
        return 0;
    }
    try {
        (void)pelmora::RunLengthDib(picture);
    } catch (const pelmora::UnsupportedDepthError&) {
    }
    (void)pelmora::MakeClipboardBlock(picture);
    return 0;
}
