// PNG files: decoded again with libpng, the pixels, the palette and the
// transparency are the picture's.

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstring>
#include <optional>

#include "TestDib.h"
#include "base/Errors.h"
#include "encode/PngWriter.h"
#include "encode/SaveFormats.h"

namespace pelmora::test {
namespace {

using Bytes = std::vector<uint8_t>;

struct Decoded {
    int width = 0, height = 0, bitDepth = 0, colourType = 0;
    std::vector<png_color> palette;
    Bytes alpha;               // tRNS entries
    std::vector<Bytes> rows;   // one byte per sample, top row first
    std::vector<int> filters;  // the filter byte of every row of the image data
};

// The read position starts at 8, behind the PNG signature, because Decode checks those bytes
// itself and tells libpng they are already consumed.
struct Reader {
    const Bytes* bytes;
    size_t at = 8;
};

// The libpng read callback. It must deliver exactly n bytes or not return at all: on a short file
// png_error jumps back to the setjmp in Decode, so the copy below never runs past the data.
void ReadBytes(png_structp png, png_bytep out, png_size_t n) {
    auto* r = static_cast<Reader*>(png_get_io_ptr(png));
    if (r->at + n > r->bytes->size()) {
        png_error(png, "short");
    }
    std::memcpy(out, r->bytes->data() + r->at, n);
    r->at += n;
}

// The filter bytes, from the IDAT chunks inflated by zlib (rows of
// 1 + ceil(width x bits / 8) bytes for one sample per pixel, 3 for RGB).
std::vector<int> RowFilters(const Bytes& file, int width, int height, int bitsPerPixel) {
    Bytes z;
    // Each chunk is a 4-byte big-endian length, a 4-byte type, the data and a 4-byte CRC. The data
    // therefore start 8 bytes in, and the next chunk lies 12 + len further on.
    for (size_t at = 8; at + 12 <= file.size();) {
        const uint32_t len = static_cast<uint32_t>(file[at] << 24 | file[at + 1] << 16 |
                                                   file[at + 2] << 8 | file[at + 3]);
        if (std::memcmp(&file[at + 4], "IDAT", 4) == 0) {
            // An encoder may split the compressed data over several IDAT chunks at arbitrary
            // points. They form one zlib stream, so they are joined before inflating.
            z.insert(z.end(), file.begin() + static_cast<long>(at) + 8,
                     file.begin() + static_cast<long>(at + 8 + len));
        }
        at += 12 + len;
    }
    // The leading 1 is the filter byte. At 4 bits a width of 13 is 52 bits, rounded up to 7 bytes,
    // so a row takes 8.
    const size_t rowBytes = 1 + (static_cast<size_t>(width) * bitsPerPixel + 7) / 8;
    Bytes raw(rowBytes * static_cast<size_t>(height));
    // rawLen goes in as the room in raw and comes back as the size inflated. A stream of too many
    // rows fails the call, one of too few fails the size check after it.
    uLongf rawLen = raw.size();
    EXPECT_EQ(uncompress(raw.data(), &rawLen, z.data(), z.size()), Z_OK);
    EXPECT_EQ(rawLen, raw.size());
    std::vector<int> filters;
    for (size_t y = 0; y < static_cast<size_t>(height); ++y) {
        filters.push_back(raw[y * rowBytes]);
    }
    return filters;
}

// Turns a PNG file into its header fields, palette, transparency and unpacked rows. A wrong
// signature or an error raised inside libpng gives nullopt instead of a test failure, so callers
// assert on the result and can name the picture.
std::optional<Decoded> Decode(const Bytes& file) {
    if (file.size() < 8 || png_sig_cmp(file.data(), 0, 8) != 0) {
        return std::nullopt;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    Reader reader{&file};
    // Locals changed between setjmp and a jump back have indeterminate values. The pointer is set
    // before setjmp and not reassigned, so the error branch can still delete what it points to.
    Decoded* d = new Decoded;  // survives a jump back
    // The first pass returns 0 and goes on. An error in a later libpng call returns here a second
    // time with a non-zero value. It has to stand before the first read, as libpng needs a place
    // to jump to.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        delete d;
        return std::nullopt;
    }
    png_set_read_fn(png, &reader, ReadBytes);
    png_set_sig_bytes(png, 8);
    png_read_info(png, info);
    d->width = static_cast<int>(png_get_image_width(png, info));
    d->height = static_cast<int>(png_get_image_height(png, info));
    d->bitDepth = png_get_bit_depth(png, info);
    d->colourType = png_get_color_type(png, info);
    png_colorp plte = nullptr;
    int count = 0;
    if (png_get_PLTE(png, info, &plte, &count) != 0) {
        d->palette.assign(plte, plte + count);
    }
    png_bytep trans = nullptr;
    int transCount = 0;
    if (png_get_tRNS(png, info, &trans, &transCount, nullptr) != 0 && trans != nullptr) {
        d->alpha.assign(trans, trans + transCount);
    }
    // The update call must follow this request, and the row size be asked for after both. A row of
    // 13 pixels at 4 bits then reports 13 bytes instead of the packed 7, and the buffers are
    // allocated to match.
    png_set_packing(png);  // 1 and 4 bits: one byte per pixel
    png_read_update_info(png, info);
    const size_t rowBytes = png_get_rowbytes(png, info);
    d->rows.assign(static_cast<size_t>(d->height), Bytes(rowBytes));
    for (Bytes& row : d->rows) {
        png_read_row(png, row.data(), nullptr);
    }
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    Decoded out = std::move(*d);
    delete d;
    return out;
}

TEST(PngWriter, IndexedPicturesComeBackWithTheirPixelsAndPalette) {
    for (int bits : {1, 4, 8}) {
        for (auto [w, h] : {std::pair{1, 1}, {13, 7}, {64, 33}, {301, 2}}) {
            for (bool transparent : {false, true}) {
                const TestDib d = NoiseDib(w, h, bits, static_cast<uint32_t>(w * 31 + bits));
                const std::string what = std::to_string(bits) + " bits " + std::to_string(w) + "x" +
                                         std::to_string(h) + (transparent ? " transparent" : "");
                const Bytes file = EncodePng(d.ToImage(), {transparent});
                const auto png = Decode(file);
                ASSERT_TRUE(png.has_value()) << what;
                EXPECT_EQ(png->width, w) << what;
                EXPECT_EQ(png->height, h) << what;
                EXPECT_EQ(png->colourType, PNG_COLOR_TYPE_PALETTE) << what;
                EXPECT_EQ(png->bitDepth, bits) << what;
                // The palette is written at full size for the depth, 2, 16 or 256 entries, even
                // when a picture as small as 1x1 can use just one of them.
                ASSERT_EQ(png->palette.size(), size_t{1} << bits) << what;
                for (size_t i = 0; i < png->palette.size(); ++i) {
                    // The colour table follows the 40-byte header as 4-byte entries in the order
                    // blue, green, red, unused, while PNG stores red first.
                    const uint8_t* bgr = &d.header[40 + 4 * i];
                    EXPECT_EQ(png->palette[i].red, bgr[2]) << what << " colour " << i;
                    EXPECT_EQ(png->palette[i].green, bgr[1]) << what << " colour " << i;
                    EXPECT_EQ(png->palette[i].blue, bgr[0]) << what << " colour " << i;
                }
                // One zero entry makes index 0 fully transparent. Palette entries beyond the end
                // of tRNS count as opaque, so nothing more is needed. An opaque picture has no
                // tRNS at all.
                EXPECT_EQ(png->alpha, transparent ? Bytes{0} : Bytes{}) << what;
                // Mismatches are counted and checked once, so a broken picture gives one failure
                // rather than one for each pixel.
                int wrong = 0;
                for (int y = 0; y < h; ++y) {
                    for (int x = 0; x < w; ++x) {
                        wrong += png->rows[static_cast<size_t>(y)][static_cast<size_t>(x)] !=
                                 d.Pixel(x, y);
                    }
                }
                EXPECT_EQ(wrong, 0) << what;
                EXPECT_EQ(RowFilters(file, w, h, bits), std::vector<int>(static_cast<size_t>(h), 0))
                    << what << ": palette rows go unfiltered";
            }
        }
    }
}

TEST(PngWriter, TwentyFourBitPicturesBecomeTruecolour) {
    const TestDib d = NoiseDib(37, 11, 24, 7);
    const Bytes file = EncodePng(d.ToImage());
    const auto png = Decode(file);
    ASSERT_TRUE(png.has_value());
    EXPECT_EQ(png->colourType, PNG_COLOR_TYPE_RGB);
    EXPECT_EQ(png->bitDepth, 8);
    EXPECT_TRUE(png->palette.empty());
    for (int y = 0; y < 11; ++y) {
        for (int x = 0; x < 37; ++x) {
            // DIB pixels are stored blue, green, red, so the writer has to swap the first and
            // third byte of each pixel.
            const uint8_t* bgr = d.Row(y) + 3 * x;
            const uint8_t* rgb = png->rows[static_cast<size_t>(y)].data() + 3 * x;
            ASSERT_EQ(Bytes(rgb, rgb + 3), Bytes({bgr[2], bgr[1], bgr[0]})) << x << "," << y;
        }
    }
    EXPECT_THROW(EncodePng(d.ToImage(), {true}), UnsupportedDepthError)
        << "no index 0 to make transparent";
}

// A default-constructed Image has no pixels to write. Asking for transparency must not turn the
// refusal into a depth error.
TEST(PngWriter, AnEmptyPictureIsRefused) {
    EXPECT_THROW(EncodePng(Image()), BadDibError);
    EXPECT_THROW(EncodePng(Image(), {true}), BadDibError);
}

TEST(PngWriter, SavedThroughTheSaveFormatsOrNotAtAll) {
    TempDir dir;
    const TestDib pic = NoiseDib(24, 16, 8, 3);
    const TestDib rgb = NoiseDib(24, 16, 24, 3);
    const SaveFormat* png = FindSaveFormat("7");
    const SaveFormat* clear = FindSaveFormat("png-transparent");
    ASSERT_TRUE(png && clear);
    // The number and the name lead to the same table entry, not just to equal ones, since the
    // pointers are compared.
    EXPECT_EQ(png, FindSaveFormat("png"));
    EXPECT_EQ(SaveFormatNumber(*clear), 8);

    const std::string name = (dir / "p.png").string();
    EXPECT_EQ(SavePicture(name, *clear, pic.ToImage()), SaveResult::Written);
    EXPECT_EQ(ReadFile(name), EncodePng(pic.ToImage(), {true}));
    // Saving under a name that exists replaces the file. This also sets up the contents that the
    // refused save below must leave alone.
    EXPECT_EQ(SavePicture(name, *png, rgb.ToImage()), SaveResult::Written);
    EXPECT_EQ(ReadFile(name), EncodePng(rgb.ToImage()));

    // What the format cannot hold leaves the old file as it was.
    EXPECT_THROW(SavePicture(name, *clear, rgb.ToImage()), UnsupportedDepthError);
    EXPECT_EQ(ReadFile(name), EncodePng(rgb.ToImage()));
    // The directory listing shows that neither the two good saves nor the refused one left a
    // temporary file beside the picture.
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"p.png"});
}

}  // namespace
}  // namespace pelmora::test
