// WriteGif: a GIF file of one image from a picture of 1, 4 or 8 bits per pixel.
//
// File layout: head (signature, logical screen, global colour table), the
// graphic control extension when a colour is transparent, the image
// descriptor, the LZW minimum code size, the image data, the trailer 0x3B.

#include "encode/GifWriter.h"

#include <string>
#include <vector>

#include "encode/detail/GifBlocks.h"
#include "encode/detail/LzwCoder.h"

namespace pelmora {

void RequireGifDepth(const Image& image) {
    static constexpr int kDepths[] = {1, 4, 8};
    RequireDepth(image, kDepths, "depth.no-gif");
}

void WriteGif(const Image& image, const GifOptions& options, ByteSink& sink,
              const ProgressFn& progress) {
    LzwEncoder encoder(image, progress);  // checks the depth
    std::vector<uint8_t> head;
    head.reserve(gif::kScreenSize + 3 * image.Palette().size() + gif::kControlSize +
                 gif::kImageDescriptorSize + 1);
    gif::PutScreen(head, options.transparentIndex != -1, image.Width(), image.Height(),
                   image.BitCount(), image.Palette());
    if (options.transparentIndex >= 0) {
        gif::PutGraphicControl(head, gif::kDisposalNone, 0, options.transparentIndex & 0xFF);
    }
    gif::PutImageDescriptor(head, 0, 0, image.Width(), image.Height(), options.interlaced);
    head.push_back(static_cast<uint8_t>(encoder.MinCodeSize()));
    sink.Write(head);
    encoder.LzwEncode(options.interlaced ? 4 : 0, sink);
    sink.WriteByte(gif::kTrailer);
}

std::vector<uint8_t> EncodeGif(const Image& image, const GifOptions& options,
                               const ProgressFn& progress) {
    VectorSink sink;
    sink.bytes.reserve(1024 + LzwEncoder::DataBytesGuess(static_cast<uint64_t>(image.Width()) *
                                                         static_cast<uint64_t>(image.Height())));
    WriteGif(image, options, sink, progress);
    return std::move(sink.bytes);
}

void SaveGif(const std::string& fileName, const Image& image, const GifOptions& options,
             const ProgressFn& progress) {
    RequireGifDepth(image);
    SaveAtomically(fileName, [&](ByteSink& sink) { WriteGif(image, options, sink, progress); });
}

}  // namespace pelmora
