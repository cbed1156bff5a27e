// SaveGif: a GIF file of one image from a picture of 1, 4 or 8 bits per pixel.
//
// File layout: head (signature, logical screen, global colour table), the
// graphic control extension when a colour is transparent, the image
// descriptor, the LZW minimum code size, the image data, the trailer 0x3B.

#include "encode/GifWriter.h"

#include <string>
#include <vector>

#include "encode/detail/GifBlocks.h"
#include "encode/detail/LzwCoder.h"
#include "encode/detail/SafeFile.h"

namespace pelmora {

namespace {

// A GIF file in two pieces: everything up to the image data (head and
// minimum code size), and the image data; the trailer follows them.
struct GifPieces {
    std::vector<uint8_t> head;
    std::vector<uint8_t> data;
};

GifPieces BuildGif(const Image& image, const GifOptions& options, const ProgressFn& progress) {
    LzwEncoder encoder(image, progress);
    GifPieces gif;
    gif.data = encoder.LzwEncode(options.interlaced ? 4 : 0);
    const size_t colours = image.Palette().size();
    gif.head.reserve(gif::kScreenSize + 3 * colours + gif::kControlSize +
                     gif::kImageDescriptorSize + 1);
    gif::PutScreen(gif.head, options.transparentIndex != -1, image.Width(), image.Height(),
                   image.BitCount(), image.Palette());
    if (options.transparentIndex >= 0) {
        gif::PutGraphicControl(gif.head, gif::kDisposalNone, 0, options.transparentIndex & 0xFF);
    }
    gif::PutImageDescriptor(gif.head, 0, 0, image.Width(), image.Height(), options.interlaced);
    gif.head.push_back(static_cast<uint8_t>(encoder.MinCodeSize()));
    return gif;
}

}  // namespace

std::vector<uint8_t> EncodeGif(const Image& image, const GifOptions& options,
                               const ProgressFn& progress) {
    const GifPieces gif = BuildGif(image, options, progress);
    std::vector<uint8_t> out;
    out.reserve(gif.head.size() + gif.data.size() + 1);
    out.insert(out.end(), gif.head.begin(), gif.head.end());
    out.insert(out.end(), gif.data.begin(), gif.data.end());
    out.push_back(gif::kTrailer);
    return out;
}

void SaveGif(const std::string& fileName, const Image& image, const GifOptions& options,
             const ProgressFn& progress) {
    const GifPieces gif = BuildGif(image, options, progress);
    // The pieces go to the file as they are, without first being joined.
    SafeFile file(fileName);
    file.Write(gif.head);
    file.Write(gif.data);
    file.WriteByte(gif::kTrailer);
    file.Commit();
}

}  // namespace pelmora
