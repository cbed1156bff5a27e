// EncodeBmp and SaveBmp: a BMP file of a picture.

#include "encode/BmpWriter.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/ByteIo.h"
#include "base/Errors.h"
#include "dib/DibErrors.h"
#include "dib/DibImage.h"
#include "dib/DibInfo.h"
#include "encode/detail/BmpFile.h"
#include "encode/detail/SafeFile.h"

namespace pelmora {

namespace {

void RequirePicture(const Image& image) {
    if (image.Empty()) {
        throw dibtext::BadSize(0, 0);
    }
}

}  // namespace

std::vector<uint8_t> BmpHead(std::span<const uint8_t> headerBlock, size_t imageBytes) {
    std::vector<uint8_t> head(kFileHeaderSize + headerBlock.size());
    uint8_t* f = head.data();
    f[0] = 'B';
    f[1] = 'M';
    byteio::PutU32(f + kOffFileSize, static_cast<uint32_t>(head.size() + imageBytes));
    byteio::PutU32(f + kOffPixelOffset, static_cast<uint32_t>(head.size()));
    std::copy(headerBlock.begin(), headerBlock.end(), f + kFileHeaderSize);
    return head;
}

std::vector<uint8_t> EncodeBmp(const Image& image) {
    RequirePicture(image);
    const std::vector<uint8_t> pixels = DibPixelBlock(image);
    std::vector<uint8_t> out = BmpHead(DibHeaderBlock(image), pixels.size());
    out.insert(out.end(), pixels.begin(), pixels.end());
    return out;
}

void WriteBmpFile(const std::string& fileName, std::span<const uint8_t> headerBlock,
                  std::span<const uint8_t> image) {
    SafeFile file(fileName);
    file.Write(BmpHead(headerBlock, image.size()));
    file.Write(image);
    file.Commit();
}

void SaveBmp(const std::string& fileName, const Image& image) {
    RequirePicture(image);
    WriteBmpFile(fileName, DibHeaderBlock(image), DibPixelBlock(image));
}

DibBlocks Rle8Encode(const Image& image) {
    RleImage rle = RleCompress(image);
    return {std::move(rle.header),
            std::vector<uint8_t>(rle.image.get(), rle.image.get() + rle.imageBytes)};
}

void SaveRle8Bmp(const std::string& fileName, const Image& image) {
    // The compressed rows go to the file from the encoder's own buffer.
    const RleImage rle = RleCompress(image);
    WriteBmpFile(fileName, rle.header, std::span<const uint8_t>(rle.image.get(), rle.imageBytes));
}

}  // namespace pelmora
