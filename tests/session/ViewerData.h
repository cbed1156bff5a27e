// A test catalog whose entries differ in what the viewer must cope with, their
// character files in a game folder, and a clock for the blink's holds.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

#include "Fixture.h"
#include "dib/Image.h"
#include "session/Clock.h"

namespace viewertest {

// Entries of the test catalog. Entries from 8 on repeat entry 0.
enum Entry : int {
    kOneSlot = 0,      // 4 x 3 tiles; faces with 3, 1 and no eye frames
    kThreeSlots = 1,   // 6 x 4 tiles; slot 2's first face has a single eye frame
    kMissingFile = 2,  // its character file is not there
    kShortFile = 3,    // its character file ends inside the frames
    kSixEyes = 4,      // 2 x 2 tiles; one face with 6 eye frames
    kTwoSlots = 5,     // 5 x 5 tiles
    kLarge = 6,        // 40 x 30 tiles
    kBadLayout = 7,    // its layout record lies past the catalog's end
};

inline constexpr uint8_t kBasePixel = 1;
// Pixel values that tell the frames apart.
uint8_t EyePixel(int slot, int face, int frame);
uint8_t MouthPixel(int slot, int face, int frame);
// The work DIB's pixel at (x, y) from the top-left.
uint8_t WorkPixel(const pelmora::Image& picture, int x, int y);

// The program folder (catalog) and the game folder (character files).
class ViewerData {
  public:
    ViewerData();
    const std::filesystem::path& ProgramFolder() const { return program_.path(); }
    const std::filesystem::path& GameFolder() const { return game_.path(); }

  private:
    fixture::TempDir program_;
    fixture::TempDir game_;
};

// A clock that stands where the test puts it, or follows `source` when one is set.
class FakeClock : public pelmora::session::Clock {
  public:
    int64_t Now() override { return source ? source() : now; }
    int64_t now = 1000;
    std::function<int64_t()> source;
};

}  // namespace viewertest
