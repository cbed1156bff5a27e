// WritePng: a PNG file of a picture, through libpng.
//
// Indexed pictures keep their depth and colour table; rows go in unfiltered,
// as PNG recommends for palette pictures, and libpng's zlib compresses them.

#include "encode/PngWriter.h"

#include <png.h>

#include <csetjmp>
#include <exception>
#include <string>
#include <vector>

#include "base/Errors.h"
#include "dib/DibErrors.h"

namespace pelmora {

namespace {

// libpng reports through these; the error handler jumps back to Write.
struct Sink {
    ByteSink* out;
    std::string error;
    std::exception_ptr thrown;  // what the sink threw, to throw again past libpng
};

void OnWrite(png_structp png, png_bytep data, png_size_t length) {
    // No exception may cross libpng's C frames: a failure leaves by its error path.
    auto* sink = static_cast<Sink*>(png_get_io_ptr(png));
    bool taken = true;
    try {
        sink->out->Write(std::span<const uint8_t>(data, length));
    } catch (...) {
        sink->thrown = std::current_exception();
        taken = false;
    }
    if (!taken) {
        png_error(png, "write failed");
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
bool Write(const Image& image, bool transparentIndex0, const std::vector<png_bytep>& rows,
           std::vector<png_color>& palette, Sink& sink) {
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
    const bool indexed = image.BitCount() <= 8;
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.Width()),
                 static_cast<png_uint_32>(image.Height()), indexed ? image.BitCount() : 8,
                 indexed ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (indexed) {
        for (size_t i = 0; i < palette.size(); ++i) {
            const Rgb& c = image.Palette()[i];
            palette[i] = {c.red, c.green, c.blue};
        }
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
        if (transparentIndex0) {
            png_byte alpha = 0;
            png_set_tRNS(png, info, &alpha, 1, nullptr);
        }
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    }
    png_write_info(png, info);
    png_write_image(png, const_cast<png_bytepp>(rows.data()));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

void RequirePngDepth(const Image& image, const PngOptions& options) {
    static constexpr int kDepths[] = {1, 4, 8, 24};
    static constexpr int kIndexedDepths[] = {1, 4, 8};
    if (options.transparentIndex0) {
        RequireDepth(image, kIndexedDepths, "depth.no-transparent-png");
    } else {
        RequireDepth(image, kDepths, "depth.no-png");
    }
}

void WritePng(const Image& image, const PngOptions& options, ByteSink& out) {
    RequirePngDepth(image, options);
    std::vector<png_bytep> rows(static_cast<size_t>(image.Height()));
    for (size_t y = 0; y < rows.size(); ++y) {
        rows[y] = const_cast<png_bytep>(image.Row(static_cast<int>(y)));
    }
    std::vector<png_color> palette(image.Palette().size());
    Sink sink{&out, {}, {}};
    if (!Write(image, options.transparentIndex0, rows, palette, sink)) {
        if (sink.thrown) {
            std::rethrow_exception(sink.thrown);
        }
        throw BadDibError(Message("png.failed", {sink.error}));
    }
}

std::vector<uint8_t> EncodePng(const Image& image, const PngOptions& options) {
    VectorSink sink;
    WritePng(image, options, sink);
    return std::move(sink.bytes);
}

void SavePng(const std::string& fileName, const Image& image, const PngOptions& options) {
    RequirePngDepth(image, options);
    SaveAtomically(fileName, [&](ByteSink& sink) { WritePng(image, options, sink); });
}

}  // namespace pelmora
