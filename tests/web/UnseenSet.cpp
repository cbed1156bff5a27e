// pelmora-web-fixture FOLDER: writes a catalog and character files that the
// web page has never seen into FOLDER, for the browser test: three entries
// with Shift-JIS names (full-width, half-width and an NEC special character),
// two characters with several faces, and one character file whose name
// differs from the catalog's in case; then an entry whose character file is
// not there and one whose file is cut short. The catalog's other entries
// repeat the first.
#include <cstdio>
#include <filesystem>

#include "Fixture.h"

namespace {

using fixture::Face;
using fixture::LayoutPlan;

LayoutPlan Plan(int variant) {
    const Face wide{3, 1, 2, 3, 4, 3, 3, 6, {{2, 1}, {2, 1}, {3, 2}}};
    const Face narrow{2, 1, 2, 3, 2, 2, 3, 6, {{2, 1}, {1, 1}}};
    const Face right{2, 1, 8, 3, 3, 1, 8, 6, {{2, 1}}};
    LayoutPlan plan;
    plan.tilesWide = static_cast<int8_t>(12 + variant);
    plan.tilesHigh = 10;
    plan.charCount = 2;
    plan.slots = {{wide, narrow}, {right, narrow}};
    return plan;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: pelmora-web-fixture FOLDER\n", stderr);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    const char* names[] = {"\x83\x65\x83\x58\x83\x67\x88\xEA",  // テスト一
                           "\xC3\xBD\xC4\x32",                  // ﾃｽﾄ2
                           "\x8E\x8E\x8C\xB1\x87\x42",          // 試験③
                           "missing", "short"};
    const char* files[] = {"Nc20.bin", "Nc21.bin", "Nc22.bin", "Nc23.bin", "Nc24.bin"};
    const char* onDisk[] = {"Nc20.bin", "NC21.BIN", "Nc22.bin", nullptr, "Nc24.bin"};
    std::vector<fixture::Record> records;
    for (int i = 0; i < 5; ++i) {
        records.push_back({files[i], names[i], fixture::LayoutBytes(Plan(i)), -1});
    }
    fixture::WriteFile(folder / "Pelmora.dat", fixture::CatalogBytes(records));
    for (int i = 0; i < 5; ++i) {
        if (onDisk[i] == nullptr) {
            continue;
        }
        std::vector<uint16_t> palette;
        for (int c = 0; c < 256; ++c) {
            palette.push_back(static_cast<uint16_t>((c * 0x0421 + i * 0x1234) & 0x7FFF));
        }
        auto base = [i](int x, int y) {
            return static_cast<uint8_t>((x / 3 + y / 2 + i * 40) % 200);
        };
        auto frame = [](int s, int f, char kind, int k, int x, int y) -> uint8_t {
            if (kind == 'e' && k == 1 && x < 4) {
                return 0;  // a transparent strip
            }
            return static_cast<uint8_t>(
                200 + (s * 17 + f * 5 + k * 3 + (kind == 'e' ? 0 : 9) + (x + y) % 3) % 56);
        };
        fixture::Bytes bytes = fixture::CharFileBytes(Plan(i), palette, base, frame);
        if (i == 4) {
            bytes.resize(bytes.size() / 2);
        }
        fixture::WriteFile(folder / onDisk[i], bytes);
    }
    return 0;
}
