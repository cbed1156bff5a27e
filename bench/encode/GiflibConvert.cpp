// giflib-convert IN.bmp OUT.gif: an uncompressed 8-bit BMP to a GIF87a file
// through giflib, as a small program of its own would do it. The whole
// command is timed beside pelmora-cli convert (bench/encode/CliBench.cpp and
// hyperfine); it reads the file with stdio and writes it as giflib does,
// without fsync.

#include <gif_lib.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

uint32_t Le32(const uint8_t* p) {
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: giflib-convert IN.bmp OUT.gif\n");
        return 2;
    }
    std::FILE* in = std::fopen(argv[1], "rb");
    if (in == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    std::fseek(in, 0, SEEK_END);
    const long size = std::ftell(in);
    std::fseek(in, 0, SEEK_SET);
    std::vector<uint8_t> file(static_cast<size_t>(size > 0 ? size : 0));
    const size_t got = std::fread(file.data(), 1, file.size(), in);
    std::fclose(in);
    if (got != file.size() || got < 54 + 1024 || file[0] != 'B' || file[1] != 'M' ||
        file[28] != 8 || Le32(&file[30]) != 0) {
        std::fprintf(stderr, "%s: not an uncompressed 8-bit BMP\n", argv[1]);
        return 1;
    }
    const int width = static_cast<int>(Le32(&file[18]));
    const int height = static_cast<int>(Le32(&file[22]));
    const size_t stride = (static_cast<size_t>(width) + 3) / 4 * 4;
    const uint8_t* table = &file[14 + Le32(&file[14])];
    const uint8_t* bits = &file[Le32(&file[10])];
    if (width <= 0 || height <= 0 ||
        bits + stride * static_cast<size_t>(height) > file.data() + got) {
        std::fprintf(stderr, "%s: bad size\n", argv[1]);
        return 1;
    }

    GifColorType colours[256];
    for (int i = 0; i < 256; ++i) {
        colours[i] = {table[4 * i + 2], table[4 * i + 1], table[4 * i]};
    }
    int error = 0;
    GifFileType* gif = EGifOpenFileName(argv[2], false, &error);
    ColorMapObject* map = GifMakeMapObject(256, colours);
    if (gif == nullptr || map == nullptr) {
        std::fprintf(stderr, "%s: %s\n", argv[2], GifErrorString(error));
        return 1;
    }
    EGifSetGifVersion(gif, false);
    bool ok = EGifPutScreenDesc(gif, width, height, 8, 0, map) == GIF_OK &&
              EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr) == GIF_OK;
    for (int y = 0; ok && y < height; ++y) {
        // BMP rows are stored bottom-up.
        auto* row = const_cast<GifPixelType*>(bits + stride * static_cast<size_t>(height - 1 - y));
        ok = EGifPutLine(gif, row, width) == GIF_OK;
    }
    GifFreeMapObject(map);
    if (EGifCloseFile(gif, &error) != GIF_OK || !ok) {
        std::fprintf(stderr, "%s: write failed\n", argv[2]);
        return 1;
    }
    return 0;
}
