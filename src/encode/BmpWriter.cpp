// WriteBmp and WriteRunLengthBmp: BMP files of a picture, row by row.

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

namespace pelmora {

namespace {

// WriteBmp calls this before its first byte and SaveBmp before a file is created, so a refused
// picture leaves nothing behind.
void RequirePicture(const Image& image) {
    if (image.Empty()) {
        throw dibtext::BadSize(0, 0);
    }
}

// The header block of the run-length DIB of `imageBytes` compressed bytes.
std::vector<uint8_t> RunLengthHeader(const Image& image, size_t imageBytes) {
    std::vector<uint8_t> header = DibHeaderBlock(image);
    // Any depth other than 4 is marked RLE8 here, so callers must have passed
    // RequireRunLengthDepth first.
    byteio::PutU32(header.data() + kOffCompression, image.BitCount() == 4 ? kBiRle4 : kBiRle8);
    byteio::PutU32(header.data() + kOffSizeImage, static_cast<uint32_t>(imageBytes));
    return header;
}

}  // namespace

// The rows follow the head directly, so its own size is the pixel offset: 14 + 40 + 4 * 256 = 1078
// for an 8-bit picture with 256 colours. Header bytes not set here stay zero.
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

void WriteBmp(const Image& image, ByteSink& sink) {
    RequirePicture(image);
    sink.Write(BmpHead(DibHeaderBlock(image), image.PixelBytes()));
    const size_t stride = image.Stride();
    // Scratch space for one row, needed at 24 bits only: BMP wants blue first, and the picture is
    // const, so the swap works on a copy. SwapRedBlue gets the width in pixels, while the whole
    // stride is written, padding included.
    std::vector<uint8_t> swapped(image.BitCount() == 24 ? stride : 0);
    for (int y = image.Height() - 1; y >= 0; --y) {
        if (image.BitCount() == 24) {
            std::copy_n(image.Row(y), stride, swapped.data());
            SwapRedBlue(swapped.data(), static_cast<size_t>(image.Width()));
            sink.Write(swapped);
        } else {
            sink.Write(std::span<const uint8_t>(image.Row(y), stride));
        }
    }
}

std::vector<uint8_t> EncodeBmp(const Image& image) {
    VectorSink sink;
    sink.bytes.reserve(kFileHeaderSize + kInfoHeaderSize + 4 * image.Palette().size() +
                       image.PixelBytes());
    WriteBmp(image, sink);
    return std::move(sink.bytes);
}

void SaveBmp(const std::string& fileName, const Image& image) {
    RequirePicture(image);
    SaveAtomically(fileName, [&](ByteSink& sink) { WriteBmp(image, sink); });
}

void RequireRunLengthDepth(const Image& image) {
    static constexpr int kDepths[] = {4, 8};
    RequireDepth(image, kDepths, "depth.no-rle");
}

void WriteRunLengthBmp(const Image& image, ByteSink& sink) {
    RequireRunLengthDepth(image);
    // The headers hold the compressed size: one pass counts it, the next
    // passes the rows on.
    const size_t imageBytes = RunLengthRows(image, nullptr);
    sink.Write(BmpHead(RunLengthHeader(image, imageBytes), imageBytes));
    // Both passes must make the same bytes from the same picture, since the sizes from the first
    // are already in the sink. Encoding that depended on whether a sink is given would break the
    // file.
    RunLengthRows(image, &sink);
}

DibBlocks RunLengthDib(const Image& image) {
    RequireRunLengthDepth(image);
    VectorSink rows;
    // The rows are kept in memory here, so a single pass both stores and counts them, and the
    // header is made afterwards.
    const size_t imageBytes = RunLengthRows(image, &rows);
    return {RunLengthHeader(image, imageBytes), std::move(rows.bytes)};
}

void SaveRunLengthBmp(const std::string& fileName, const Image& image) {
    RequireRunLengthDepth(image);
    SaveAtomically(fileName, [&](ByteSink& sink) { WriteRunLengthBmp(image, sink); });
}

}  // namespace pelmora
