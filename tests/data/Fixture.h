// Small catalogs and character files built byte by byte for the tests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fixture {

using Bytes = std::vector<uint8_t>;

struct Face {
    int8_t eyeWide = 0, eyeHigh = 0, eyeX = 0, eyeY = 0, eyeCount = 0;
    int8_t mouthCount = 0, mouthX = 0, mouthY = 0;
    std::vector<std::pair<int8_t, int8_t>> mouths;  // size pairs written after the face
};

struct LayoutPlan {
    int8_t tilesWide = 2, tilesHigh = 2;
    int16_t charCount = 0, baseTiles = 0;
    std::vector<std::vector<Face>> slots;  // face blocks of each slot
    std::vector<int16_t> faceCounts;       // overrides the slot's FaceCount when set
};

Bytes LayoutBytes(const LayoutPlan& plan);

struct Record {
    std::string file = "Nc10.bin";
    std::string name = "name";
    Bytes layout;     // appended after the head; its offset goes into the record
    int offset = -1;  // when >= 0, the LayoutOffset to write instead
};

// A catalog of 147 records; records beyond `records` repeat the first one.
Bytes CatalogBytes(const std::vector<Record>& records);

// Pixel sources: x, y counted from the top-left of the image.
using PixelFn = std::function<uint8_t(int x, int y)>;
// A frame's pixels, given slot, face, 'e' or 'm', frame, x, y.
using FramePixelFn = std::function<uint8_t(int s, int f, char kind, int k, int x, int y)>;

// A character file for a layout: palette words, base picture, gap to BaseTiles,
// then every frame in file order.
Bytes CharFileBytes(const LayoutPlan& plan, const std::vector<uint16_t>& palette,
                    const PixelFn& base, const FramePixelFn& frame, uint8_t gapFill = 0xEE);

void WriteFile(const std::filesystem::path& path, const Bytes& bytes);
Bytes ReadFile(const std::filesystem::path& path);

// A fresh empty folder under the system's temporary folder, removed with the object.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    // `name` is UTF-8, like the names of the entries.
    std::filesystem::path operator/(const std::string& name) const;
    // Names of the entries in the folder, sorted.
    std::vector<std::string> Entries() const;

  private:
    std::filesystem::path path_;
};

}  // namespace fixture
