// A test catalog whose entries differ in what the viewer must cope with, their
// character files in a game folder, and a clock for the blink's holds.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

#include "Fixture.h"
#include "data/PictureState.h"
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
uint8_t WorkPixel(const pelmora::PictureState& state, int x, int y);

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

// A clock that moves `step` milliseconds at each reading and as far as asked at each
// sleep, and tells each reading and each sleep.
class FakeClock : public pelmora::session::Clock {
  public:
    uint32_t Milliseconds() override {
        const uint32_t reading = now;
        now += step;
        readings.push_back(reading);
        if (onRead) {
            onRead(reading);
        }
        return reading;
    }
    void Sleep(uint32_t milliseconds) override {
        now += milliseconds;
        sleeps.push_back(milliseconds);
        if (onSleep) {
            onSleep(milliseconds);
        }
    }
    uint32_t now = 1000;
    uint32_t step = 1;
    std::vector<uint32_t> readings;
    std::vector<uint32_t> sleeps;
    std::function<void(uint32_t)> onRead;
    std::function<void(uint32_t)> onSleep;
};

}  // namespace viewertest
