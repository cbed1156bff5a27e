// The packed DIB (CF_DIB) block: header and colour table, then the pixels.

#include "encode/ClipboardBlock.h"

#include "base/Errors.h"
#include "dib/DibErrors.h"
#include "dib/DibImage.h"

namespace pelmora {

std::vector<uint8_t> MakeClipboardBlock(const Image& image) {
    if (image.Empty()) {
        throw dibtext::BadSize(0, 0);
    }
    std::vector<uint8_t> block = DibHeaderBlock(image);
    const std::vector<uint8_t> pixels = DibPixelBlock(image);
    block.insert(block.end(), pixels.begin(), pixels.end());
    return block;
}

}  // namespace pelmora
