/*
 * Checks a BMP file and splits it into the header and pixel blocks of DibBlocks. ReadBmpFile loads
 * the whole file into memory and hands it to ParseBmp. The order of the checks matters: the info
 * header must be known to lie inside the file before its fields are read, and ReadDibHeader must
 * give the pixel size before the rows are measured against the file. Refused headers go through
 * Fail, cut-off files throw ReadError.
 */
#include "encode/BmpReader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/ByteIo.h"
#include "base/Errors.h"
#include "base/Utf8Path.h"
#include "dib/DibErrors.h"
#include "dib/DibInfo.h"

namespace pelmora {

namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr uint64_t kMaxFileSize = 0xFFFFFFFFu;  // BMP offsets and sizes are 32-bit

[[noreturn]] void Fail(const std::string& what) {
    throw dibtext::BadBmpFile(what);
}

std::string Num(uint64_t v) {
    return std::to_string(v);
}

}  // namespace

DibBlocks ParseBmp(std::span<const uint8_t> file) {
    const uint64_t size = file.size();
    if (size < 2 || file[0] != 'B' || file[1] != 'M') {
        Fail("先頭が \"BM\" ではありません");
    }
    // 14 + 4 = 18 bytes is the least that keeps the three reads below inside the file, the last
    // being the info header's own size field.
    if (size < kFileHeaderSize + 4) {
        throw ReadError();
    }
    if (size > kMaxFileSize) {
        Fail(Num(size) + " ﾊﾞｲﾄは BMP ﾌｧｲﾙとして大きすぎます");
    }
    const uint8_t* f = file.data();
    const uint64_t fileSize = byteio::GetU32(f + 2);
    const uint64_t offBits = byteio::GetU32(f + 10);
    const uint64_t infoSize = byteio::GetU32(f + kFileHeaderSize);
    if (infoSize < kInfoHeaderSize) {
        Fail("情報ﾍｯﾀﾞの大きさ " + Num(infoSize) + " は扱えません (40 以上)");
    }
    if (kFileHeaderSize + infoSize > size) {
        Fail("情報ﾍｯﾀﾞ (" + Num(infoSize) + " ﾊﾞｲﾄ) がﾌｧｲﾙの終わりを越えています");
    }
    // Only a size past the end is refused; a smaller one passes, so a file may carry extra bytes
    // at its end.
    if (fileSize > size) {
        Fail("bfSize は " + Num(fileSize) + " ﾊﾞｲﾄですが ﾌｧｲﾙは " + Num(size) + " ﾊﾞｲﾄです");
    }

    const uint8_t* info = f + kFileHeaderSize;
    const int bits = byteio::GetU16(info + kOffBitCount);
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24) {
        Fail("ﾋﾞｯﾄ数 " + std::to_string(bits) + " は扱えません (1, 4, 8, 24)");
    }
    if (byteio::GetU16(info + kOffPlanes) != 1) {
        Fail("biPlanes が " + Num(byteio::GetU16(info + kOffPlanes)) + " です (1 のみ)");
    }
    if (byteio::GetU32(info + kOffCompression) != kBiRgb) {
        Fail("圧縮形式 " + Num(byteio::GetU32(info + kOffCompression)) +
             " は扱えません (非圧縮のみ)");
    }

    // The 40-byte header as the DIB routines take it.
    std::vector<uint8_t> header(info, info + kInfoHeaderSize);
    // The copy holds just the first 40 bytes of a longer header, so its size field is rewritten to
    // match. The file's own value stays in infoSize, which still places the colour table.
    byteio::PutU32(header.data() + kOffSize, kInfoHeaderSize);
    byteio::PutU32(header.data() + kOffSizeImage, 0);
    const DibInfo d = ReadDibHeader(header);  // width, height, sizes

    const uint64_t sizeImage = byteio::GetU32(info + kOffSizeImage);
    if (sizeImage != 0 && sizeImage < d.fullSize) {
        Fail("biSizeImage " + Num(sizeImage) + " が画素の " + Num(d.fullSize) + " ﾊﾞｲﾄより小さい");
    }

    const uint64_t tableAt = kFileHeaderSize + infoSize;
    uint64_t tableEntries = 0;
    if (bits <= 8) {
        const uint64_t used = byteio::GetU32(info + kOffClrUsed);
        if (used > d.colorCount) {
            Fail("biClrUsed " + Num(used) + " はﾋﾞｯﾄ数 " + std::to_string(bits) + " の " +
                 Num(d.colorCount) + " 色を超えています");
        }
        tableEntries = used != 0 ? used : d.colorCount;
    } else {
        byteio::PutU32(header.data() + kOffClrUsed, 0);  // an optional table is dropped
    }
    // For 8 bits with a 40-byte header and a full table the lowest offset accepted is 14 + 40 + 4
    // * 256 = 1078. A gap before the pixels is allowed.
    if (offBits < tableAt + 4 * tableEntries) {
        Fail("画素の位置 " + Num(offBits) + " がﾍｯﾀﾞと " + Num(tableEntries) +
             " 色の色表に重なっています");
    }
    // Must come before the subtraction below, which is unsigned: an offset past the end would wrap
    // to a huge remainder and pass.
    if (offBits > size) {
        Fail("画素の位置 " + Num(offBits) + " がﾌｧｲﾙの終わり (" + Num(size) +
             " ﾊﾞｲﾄ) を越えています");
    }
    if (size - offBits < d.fullSize) {
        throw ReadError();  // the rows are cut short
    }

    // With 8 bits and 10 colours used, the block grows to 40 + 1024 bytes; 40 bytes of table are
    // copied and the other 984 stay zero.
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
    const std::filesystem::path path = PathFromUtf8(fileName);
    std::ifstream in(path, std::ios::binary);
    // With an error code the query gives false instead of throwing, so a failed lookup also ends
    // as FileOpenError.
    if (!in || !std::filesystem::is_regular_file(path, ec)) {
        throw FileOpenError(fileName);
    }
    in.seekg(0, std::ios::end);
    const std::streamoff end = in.tellg();
    if (end < 0) {
        throw ReadError();
    }
    // Tested before the buffer is allocated, so an oversized file costs no memory; ParseBmp
    // repeats the test for callers that bring their own bytes.
    if (static_cast<uint64_t>(end) > kMaxFileSize) {
        Fail(Num(static_cast<uint64_t>(end)) + " ﾊﾞｲﾄは BMP ﾌｧｲﾙとして大きすぎます");
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(end));
    in.seekg(0, std::ios::beg);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), end)) {
        throw ReadError();
    }
    return ParseBmp(bytes);
}

}  // namespace pelmora
