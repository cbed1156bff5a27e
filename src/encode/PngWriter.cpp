// EncodePng and SavePng: a PNG file of a DIB, through libpng.
//
// Indexed pictures keep their depth and colour table; rows go in unfiltered,
// as PNG recommends for palette pictures, and libpng's zlib compresses them.

#include <png.h>

#include <csetjmp>
#include <optional>
#include <string>
#include <vector>

#include "base/Errors.h"
#include "dib/DibErrors.h"
#include "dib/DibInfo.h"
#include "encode/U_Encode.h"
#include "encode/detail/SafeFile.h"

namespace pelmora {

namespace {

DibInfo CheckForPng(std::span<const uint8_t> header, std::span<const uint8_t> pixels) {
    const DibInfo d = ReadDibHeader(header);
    if (d.compression != kBiRgb) {
        throw dibtext::BadCompression(d.compression, "PNG にできません");
    }
    RequireHeaderBytes(header, kInfoHeaderSize + 4 * d.colorCount);
    RequirePixelBytes(d, pixels, true);
    return d;
}

// libpng reports through these; the error handler jumps back to Write.
struct Sink {
    std::vector<uint8_t>* out;
    std::string error;
};

void OnWrite(png_structp png, png_bytep data, png_size_t length) {
    // No exception may cross libpng's C frames: a failure leaves by its error path.
    bool taken = true;
    try {
        auto* sink = static_cast<Sink*>(png_get_io_ptr(png));
        sink->out->insert(sink->out->end(), data, data + length);
    } catch (...) {
        taken = false;
    }
    if (!taken) {
        png_error(png, "out of memory");
    }
}

void OnFlush(png_structp) {}

[[noreturn]] void OnError(png_structp png, png_const_charp message) {
    static_cast<Sink*>(png_get_error_ptr(png))->error = message;
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// Everything libpng needs is made before setjmp, so that a jump back skips no
// destructor. Returns false when libpng gave up; sink.error says why.
bool Write(const DibInfo& d, std::span<const uint8_t> header, bool transparentIndex0,
           const std::vector<png_bytep>& rows, std::vector<png_color>& palette, Sink& sink) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &sink, OnError, OnWarning);
    if (png == nullptr) {
        sink.error = "png_create_write_struct";
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &sink, OnWrite, OnFlush);
    const bool indexed = d.bitCount <= 8;
    png_set_IHDR(png, info, static_cast<png_uint_32>(d.width), static_cast<png_uint_32>(d.height),
                 indexed ? d.bitCount : 8, indexed ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (indexed) {
        const uint8_t* table = header.data() + kInfoHeaderSize;
        for (size_t i = 0; i < palette.size(); ++i) {
            palette[i] = {table[4 * i + 2], table[4 * i + 1], table[4 * i]};
        }
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
        if (transparentIndex0) {
            png_byte alpha = 0;
            png_set_tRNS(png, info, &alpha, 1, nullptr);
        }
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    }
    png_write_info(png, info);
    if (!indexed) {
        png_set_bgr(png);  // DIB pixels are blue, green, red
    }
    png_write_image(png, const_cast<png_bytepp>(rows.data()));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

std::optional<std::vector<uint8_t>> EncodePng(bool transparentIndex0,
                                              std::span<const uint8_t> header,
                                              std::span<const uint8_t> pixels) {
    const int bits = PeekBitCount(header);
    if (bits != 1 && bits != 4 && bits != 8 && !(bits == 24 && !transparentIndex0)) {
        return std::nullopt;
    }
    const DibInfo d = CheckForPng(header, pixels);

    // PNG rows run top to bottom; the DIB's are stored bottom-up.
    std::vector<png_bytep> rows(static_cast<size_t>(d.height));
    for (size_t y = 0; y < rows.size(); ++y) {
        rows[y] = const_cast<png_bytep>(pixels.data() + (rows.size() - 1 - y) * d.stride);
    }
    std::vector<png_color> palette(d.colorCount);
    std::vector<uint8_t> out;
    out.reserve(static_cast<size_t>(d.fullSize / 2 + 1024));
    Sink sink{&out, {}};
    if (!Write(d, header, transparentIndex0, rows, palette, sink)) {
        throw BadDibError("PNG ﾌｧｲﾙにできません (" + sink.error + ")");
    }
    return out;
}

bool SavePng(const std::string& fileName, bool transparentIndex0, std::span<const uint8_t> header,
             std::span<const uint8_t> pixels) {
    const auto bytes = EncodePng(transparentIndex0, header, pixels);
    if (!bytes) {
        return false;
    }
    SafeFile file(fileName);
    file.Write(*bytes);
    file.Commit();
    return true;
}

}  // namespace pelmora
