// bench-picture portrait|noise SIDE OUT.bmp: writes one of the benchmark
// pictures (BenchPictures.h), SIDE x SIDE pixels, as an uncompressed 8-bit BMP
// file, with stdio alone so that the inputs do not depend on the code measured.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "BenchPictures.h"

namespace {

void PutLe(uint8_t* at, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        at[i] = static_cast<uint8_t>(v >> (8 * i));
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::string kind = argc == 4 ? argv[1] : "";
    const int side = argc == 4 ? std::atoi(argv[2]) : 0;
    if ((kind != "portrait" && kind != "noise") || side < 1 || side > 32767) {
        std::fprintf(stderr, "usage: bench-picture portrait|noise SIDE OUT.bmp\n");
        return 2;
    }
    const size_t stride = (static_cast<size_t>(side) + 3) / 4 * 4;
    const size_t headBytes = 14 + 40 + 1024;
    std::vector<uint8_t> file(headBytes + stride * static_cast<size_t>(side), 0);
    uint8_t* f = file.data();
    f[0] = 'B';
    f[1] = 'M';
    PutLe(f + 2, static_cast<uint32_t>(file.size()), 4);
    PutLe(f + 10, static_cast<uint32_t>(headBytes), 4);
    PutLe(f + 14, 40, 4);
    PutLe(f + 18, static_cast<uint32_t>(side), 4);
    PutLe(f + 22, static_cast<uint32_t>(side), 4);
    PutLe(f + 26, 1, 2);
    PutLe(f + 28, 8, 2);
    for (int i = 0; i < 256; ++i) {
        pelmora::bench::PaletteEntry(i, f + 54 + 4 * i);
    }
    pelmora::bench::NoisePixels noise;
    for (int y = 0; y < side; ++y) {
        // Rows go bottom-up in the file.
        uint8_t* row = f + headBytes + stride * static_cast<size_t>(side - 1 - y);
        for (int x = 0; x < side; ++x) {
            row[x] = kind == "noise" ? noise.Next() : pelmora::bench::PortraitPixel(x, y, side);
        }
    }
    std::FILE* out = std::fopen(argv[3], "wb");
    if (out == nullptr || std::fwrite(f, 1, file.size(), out) != file.size() ||
        std::fclose(out) != 0) {
        std::perror(argv[3]);
        return 1;
    }
    return 0;
}
