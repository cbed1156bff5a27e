#include "dib/BmpReader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#if defined(__unix__) && !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#define PELMORA_MAP_FILES 1
#endif

#include "base/ByteIo.h"
#include "base/Errors.h"
#include "base/Utf8Path.h"
#include "dib/DibErrors.h"
#include "dib/DibImage.h"
#include "dib/DibInfo.h"

namespace pelmora {

namespace {

constexpr uint64_t kMaxFileSize = 0xFFFFFFFFu;  // BMP offsets and sizes are 32-bit

[[noreturn]] void Fail(Message reason) {
    throw dibtext::BadBmpFile(std::move(reason));
}

// What the headers of a BMP file say: the header block, and where the pixels are.
struct BmpLayout {
    std::vector<uint8_t> header;
    uint64_t pixelOffset = 0;
    uint64_t pixelBytes = 0;
};

// Checks the headers of a BMP file of `size` bytes whose first bytes are
// `file`: at least min(size, max(18, offset of the pixels, 14 + info header
// size)) of them, which is all that is read.
BmpLayout ParseHead(std::span<const uint8_t> file, uint64_t size) {
    if (size < 2 || file[0] != 'B' || file[1] != 'M') {
        Fail(Message("bmp.not-bm"));
    }
    if (size < kFileHeaderSize + 4) {
        throw ReadError();
    }
    if (size > kMaxFileSize) {
        Fail(Message("bmp.too-large", {size}));
    }
    const uint8_t* f = file.data();
    const uint64_t fileSize = byteio::GetU32(f + kOffFileSize);
    const uint64_t offBits = byteio::GetU32(f + kOffPixelOffset);
    const uint64_t infoSize = byteio::GetU32(f + kFileHeaderSize);
    if (infoSize < kInfoHeaderSize) {
        Fail(Message("bmp.info-size", {infoSize, kInfoHeaderSize}));
    }
    if (kFileHeaderSize + infoSize > size) {
        Fail(Message("bmp.info-past-end", {infoSize}));
    }
    if (fileSize > size) {
        Fail(Message("bmp.size-mismatch", {fileSize, size}));
    }

    const uint8_t* info = f + kFileHeaderSize;
    const int bits = byteio::GetU16(info + kOffBitCount);
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24) {
        Fail(Message("bmp.bit-count", {bits}));
    }
    if (byteio::GetU16(info + kOffPlanes) != 1) {
        Fail(Message("bmp.planes", {byteio::GetU16(info + kOffPlanes)}));
    }
    if (byteio::GetU32(info + kOffCompression) != kBiRgb) {
        Fail(Message("bmp.compression", {byteio::GetU32(info + kOffCompression)}));
    }

    // The 40-byte header as the DIB routines take it.
    std::vector<uint8_t> header(info, info + kInfoHeaderSize);
    byteio::PutU32(header.data() + kOffSize, kInfoHeaderSize);
    byteio::PutU32(header.data() + kOffSizeImage, 0);
    const DibInfo d = ReadDibHeader(header);  // width, height, sizes

    const uint64_t sizeImage = byteio::GetU32(info + kOffSizeImage);
    if (sizeImage != 0 && sizeImage < d.fullSize) {
        Fail(Message("bmp.size-image", {sizeImage, d.fullSize}));
    }

    const uint64_t tableAt = kFileHeaderSize + infoSize;
    uint64_t tableEntries = 0;
    if (bits <= 8) {
        const uint64_t used = byteio::GetU32(info + kOffClrUsed);
        if (used > d.colorCount) {
            Fail(Message("bmp.colours-used", {used, bits, d.colorCount}));
        }
        tableEntries = used != 0 ? used : d.colorCount;
    } else {
        byteio::PutU32(header.data() + kOffClrUsed, 0);  // an optional table is dropped
    }
    if (offBits < tableAt + 4 * tableEntries) {
        Fail(Message("bmp.pixels-overlap", {offBits, tableEntries}));
    }
    if (offBits > size) {
        Fail(Message("bmp.pixels-past-end", {offBits, size}));
    }
    if (size - offBits < d.fullSize) {
        throw ReadError();  // the rows are cut short
    }

    header.resize(kInfoHeaderSize + 4 * d.colorCount, 0);
    std::copy_n(f + tableAt, 4 * tableEntries, header.begin() + kInfoHeaderSize);

    BmpLayout out;
    out.header = std::move(header);
    out.pixelOffset = offBits;
    out.pixelBytes = d.fullSize;
    return out;
}

// How many bytes from the start of a file ParseHead reads, given its first 18.
[[maybe_unused]] uint64_t HeadBytes(std::span<const uint8_t> first, uint64_t size) {
    uint64_t need = kFileHeaderSize + 4;
    if (first.size() >= kFileHeaderSize + 4) {
        need = std::max({need, uint64_t{byteio::GetU32(first.data() + kOffPixelOffset)},
                         kFileHeaderSize +
                             uint64_t{byteio::GetU32(first.data() + kFileHeaderSize + kOffSize)}});
    }
    return std::min(need, size);
}

}  // namespace

Image ParseBmp(std::span<const uint8_t> file) {
    const BmpLayout layout = ParseHead(file, file.size());
    return ImageFromDib(layout.header, file.subspan(static_cast<size_t>(layout.pixelOffset),
                                                    static_cast<size_t>(layout.pixelBytes)));
}

#ifdef PELMORA_MAP_FILES

namespace {

// A file mapped privately, read and write: changes stay in this process.
struct Mapping {
    void* at = MAP_FAILED;
    size_t bytes = 0;
    ~Mapping() {
        if (at != MAP_FAILED) {
            ::munmap(at, bytes);
        }
    }
};

}  // namespace

// The picture keeps the file mapped and reads its rows where they lie: the
// pixels are neither copied nor first set to zero.
Image ReadBmpFile(const std::string& fileName) {
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (fd >= 0) {
            ::close(fd);
        }
        throw FileOpenError(fileName);
    }
    const auto size = static_cast<uint64_t>(st.st_size);
    if (size > kMaxFileSize) {
        ::close(fd);
        Fail(Message("bmp.too-large", {size}));
    }
    auto mapping = std::make_shared<Mapping>();
    if (size > 0) {
        mapping->bytes = static_cast<size_t>(size);
        mapping->at = ::mmap(nullptr, mapping->bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE, fd, 0);
#ifdef MADV_POPULATE_READ
        // The file's pages in one step rather than a fault each; read-only, so
        // that none is copied until it is written.
        if (mapping->at != MAP_FAILED) {
            (void)::madvise(mapping->at, mapping->bytes, MADV_POPULATE_READ);
        }
#endif
    }
    ::close(fd);
    if (size > 0 && mapping->at == MAP_FAILED) {
        throw ReadError();
    }
    const std::span<uint8_t> file(static_cast<uint8_t*>(mapping->at),
                                  size > 0 ? mapping->bytes : 0);
    const BmpLayout layout = ParseHead(file, size);
    return ImageOverDib(layout.header,
                        file.subspan(static_cast<size_t>(layout.pixelOffset),
                                     static_cast<size_t>(layout.pixelBytes)),
                        std::move(mapping));
}

#else

Image ReadBmpFile(const std::string& fileName) {
    // A folder opens as a stream on some systems but is no file to read.
    std::error_code ec;
    const std::filesystem::path path = PathFromUtf8(fileName);
    std::ifstream in;
    in.rdbuf()->pubsetbuf(nullptr, 0);  // rows go from the file to their place directly
    in.open(path, std::ios::binary);
    if (!in || !std::filesystem::is_regular_file(path, ec)) {
        throw FileOpenError(fileName);
    }
    in.seekg(0, std::ios::end);
    const std::streamoff end = in.tellg();
    if (end < 0) {
        throw ReadError();
    }
    if (static_cast<uint64_t>(end) > kMaxFileSize) {
        Fail(Message("bmp.too-large", {static_cast<uint64_t>(end)}));
    }
    // The headers first, then each pixel row straight into its place in the
    // picture: the file is not held in memory whole.
    const uint64_t size = static_cast<uint64_t>(end);
    auto readAt = [&in](uint64_t offset, uint8_t* into, uint64_t count) {
        in.seekg(static_cast<std::streamoff>(offset));
        if (!in.read(reinterpret_cast<char*>(into), static_cast<std::streamsize>(count))) {
            throw ReadError();
        }
    };
    std::vector<uint8_t> head(static_cast<size_t>(std::min<uint64_t>(size, kFileHeaderSize + 4)));
    readAt(0, head.data(), head.size());
    const uint64_t headBytes = HeadBytes(head, size);
    if (headBytes > head.size()) {
        const size_t had = head.size();
        head.resize(static_cast<size_t>(headBytes));
        readAt(had, head.data() + had, headBytes - had);
    }
    const BmpLayout layout = ParseHead(head, size);
    Image image = ImageForDibHeader(layout.header, layout.pixelBytes);
    in.seekg(static_cast<std::streamoff>(layout.pixelOffset));
    for (int y = image.Height() - 1; y >= 0; --y) {
        if (!in.read(reinterpret_cast<char*>(image.Row(y)),
                     static_cast<std::streamsize>(image.Stride()))) {
            throw ReadError();
        }
        if (image.BitCount() == 24) {
            SwapRedBlue(image.Row(y), static_cast<size_t>(image.Width()));
        }
    }
    return image;
}

#endif

}  // namespace pelmora
