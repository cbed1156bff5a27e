#include "encode/BmpReader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/Errors.h"
#include "base/ByteIo.h"
#include "dib/DibInfo.h"

namespace pelmora {

namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr uint64_t kMaxFileSize = 0xFFFFFFFFu;  // BMP offsets and sizes are 32-bit

[[noreturn]] void Fail(const std::string& what) {
    throw BadDibError("BMP: " + what);
}

std::string Num(uint64_t v) {
    return std::to_string(v);
}

}  // namespace

DibBlocks ParseBmp(std::span<const uint8_t> file) {
    const uint64_t size = file.size();
    if (size < 2 || file[0] != 'B' || file[1] != 'M') {
        Fail("the file does not begin with \"BM\"");
    }
    if (size < kFileHeaderSize + 4) {
        throw ReadError();
    }
    if (size > kMaxFileSize) {
        Fail("a file of " + Num(size) + " bytes is larger than a BMP file can be");
    }
    const uint8_t* f = file.data();
    const uint64_t fileSize = byteio::GetU32(f + 2);
    const uint64_t offBits = byteio::GetU32(f + 10);
    const uint64_t infoSize = byteio::GetU32(f + kFileHeaderSize);
    if (infoSize < kInfoHeaderSize) {
        Fail("an info header of " + Num(infoSize) + " bytes is not handled (40 or more)");
    }
    if (kFileHeaderSize + infoSize > size) {
        Fail("the info header of " + Num(infoSize) + " bytes runs past the end of the file");
    }
    if (fileSize > size) {
        Fail("bfSize says " + Num(fileSize) + " bytes, the file has " + Num(size));
    }

    const uint8_t* info = f + kFileHeaderSize;
    const int bits = byteio::GetU16(info + kOffBitCount);
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24) {
        Fail(std::to_string(bits) + " bits per pixel is not handled (1, 4, 8 or 24)");
    }
    if (byteio::GetU16(info + kOffPlanes) != 1) {
        Fail("biPlanes is " + Num(byteio::GetU16(info + kOffPlanes)) + ", not 1");
    }
    if (byteio::GetU32(info + kOffCompression) != kBiRgb) {
        Fail("biCompression " + Num(byteio::GetU32(info + kOffCompression)) +
             " is not handled (only uncompressed files)");
    }

    // The 40-byte header as the DIB routines take it.
    std::vector<uint8_t> header(info, info + kInfoHeaderSize);
    byteio::PutU32(header.data() + kOffSize, kInfoHeaderSize);
    byteio::PutU32(header.data() + kOffSizeImage, 0);
    const DibInfo d = ReadDibHeader(header);  // width, height, sizes

    const uint64_t sizeImage = byteio::GetU32(info + kOffSizeImage);
    if (sizeImage != 0 && sizeImage < d.fullSize) {
        Fail("biSizeImage " + Num(sizeImage) + " is below stride x height = " + Num(d.fullSize));
    }

    const uint64_t tableAt = kFileHeaderSize + infoSize;
    uint64_t tableEntries = 0;
    if (bits <= 8) {
        const uint64_t used = byteio::GetU32(info + kOffClrUsed);
        if (used > d.colorCount) {
            Fail("biClrUsed " + Num(used) + " exceeds the " + Num(d.colorCount) + " colours of " +
                 std::to_string(bits) + " bits per pixel");
        }
        tableEntries = used != 0 ? used : d.colorCount;
    } else {
        byteio::PutU32(header.data() + kOffClrUsed, 0);  // an optional table is dropped
    }
    if (offBits < tableAt + 4 * tableEntries) {
        Fail("the pixel data at offset " + Num(offBits) + " overlap the headers and the " +
             Num(tableEntries) + "-entry colour table");
    }
    if (offBits > size) {
        Fail("the pixel data offset " + Num(offBits) + " lies past the end of the file (" +
             Num(size) + " bytes)");
    }
    if (size - offBits < d.fullSize) {
        throw ReadError();  // the rows are cut short
    }

    header.resize(kInfoHeaderSize + 4 * d.colorCount, 0);
    std::copy_n(f + tableAt, 4 * tableEntries, header.begin() + kInfoHeaderSize);

    DibBlocks out;
    out.header = std::move(header);
    out.pixels.assign(f + offBits, f + offBits + d.fullSize);
    return out;
}

DibBlocks ReadBmpFile(const std::string& fileName) {
    // A folder opens as a stream on some systems but is no file to read.
    std::error_code ec;
    std::ifstream in(fileName, std::ios::binary);
    if (!in || !std::filesystem::is_regular_file(fileName, ec)) {
        throw FileOpenError(fileName);
    }
    in.seekg(0, std::ios::end);
    const std::streamoff end = in.tellg();
    if (end < 0) {
        throw ReadError();
    }
    if (static_cast<uint64_t>(end) > kMaxFileSize) {
        Fail("a file of " + Num(static_cast<uint64_t>(end)) +
             " bytes is larger than a BMP file can be");
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(end));
    in.seekg(0, std::ios::beg);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), end)) {
        throw ReadError();
    }
    return ParseBmp(bytes);
}

}  // namespace pelmora
