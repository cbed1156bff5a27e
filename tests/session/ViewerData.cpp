/*
 * Writes a small catalog and its character files into two temporary folders, so that tests can
 * load real files with known contents. Each layout plan gives both a catalog record and a
 * character file, whose frames are filled with a single value computed from slot, face and frame.
 * One pixel of a composed picture therefore tells which frame was drawn. The position of a plan in
 * the constructor is its Entry number, so the enum, the plans and the file names must keep the
 * same order.
 */
#include "ViewerData.h"

namespace viewertest {

using fixture::Face;
using fixture::LayoutPlan;

// Each slot has room for six frames: slots 0 to 2 use 2 to 19 on face 0, and each further face
// adds 40. A seventh frame would share its value with the next slot's first.
uint8_t EyePixel(int slot, int face, int frame) {
    return static_cast<uint8_t>(2 + 6 * slot + frame + 40 * face);
}

// Starts at 20, just past the last eye value of slot 2 (2 + 12 + 5 = 19), and ends at 37, below
// the 42 where the eyes of face 1 begin.
uint8_t MouthPixel(int slot, int face, int frame) {
    return static_cast<uint8_t>(20 + 6 * slot + frame + 40 * face);
}

uint8_t WorkPixel(const pelmora::Image& picture, int x, int y) {
    return picture.Row(y)[x];
}

namespace {

LayoutPlan OneSlot() {
    return {4,
            3,
            1,
            0,
            {{
                Face{1, 1, 1, 1, 3, 2, 2, 2, {{1, 1}, {1, 1}}},
                Face{1, 1, 1, 1, 1, 0, 0, 0, {}},
                // No eye frames: the eye rectangle holds anything.
                Face{20, 20, 50, 50, 0, 1, 0, 0, {{1, 1}}},
            }},
            {}};
}

// The slots stand two tiles apart, so their eyes and mouths never overlap. Mouth frame 1 of the
// second face is two tiles high and reaches the bottom row.
LayoutPlan ThreeSlots() {
    LayoutPlan plan{6, 4, 3, 0, {}, {}};
    for (int8_t s = 0; s < 3; ++s) {
        const int8_t eyes = s == 2 ? 1 : 3;
        plan.slots.push_back({
            Face{1,
                 1,
                 static_cast<int8_t>(2 * s),
                 0,
                 eyes,
                 1,
                 static_cast<int8_t>(2 * s),
                 2,
                 {{1, 1}}},
            Face{1,
                 1,
                 static_cast<int8_t>(2 * s),
                 0,
                 3,
                 2,
                 static_cast<int8_t>(2 * s),
                 2,
                 {{1, 1}, {1, 2}}},
        });
    }
    return plan;
}

LayoutPlan SixEyes() {
    return {2, 2, 1, 0, {{Face{1, 1, 0, 0, 6, 0, 0, 0, {}}}}, {}};
}

LayoutPlan TwoSlots() {
    return {5,
            5,
            2,
            0,
            {{Face{2, 1, 0, 0, 2, 1, 0, 3, {{2, 1}}}}, {Face{2, 1, 3, 0, 2, 1, 3, 3, {{2, 1}}}}},
            {}};
}

LayoutPlan Large() {
    return {40, 30, 1, 0, {{Face{4, 2, 10, 10, 3, 1, 12, 14, {{2, 1}}}}}, {}};
}

fixture::Bytes CharFile(const LayoutPlan& plan) {
    std::vector<uint16_t> palette;
    for (int i = 0; i < 256; ++i) {
        palette.push_back(static_cast<uint16_t>(i));
    }
    // The callbacks ignore the coordinates, so any pixel inside a frame will do for a check.
    return fixture::CharFileBytes(
        plan, palette, [](int, int) { return kBasePixel; },
        [](int s, int f, char kind, int k, int, int) {
            return kind == 'e' ? EyePixel(s, f, k) : MouthPixel(s, f, k);
        });
}

}  // namespace

ViewerData::ViewerData() {
    const LayoutPlan plans[] = {OneSlot(), ThreeSlots(), OneSlot(), OneSlot(),
                                SixEyes(), TwoSlots(),   Large()};
    const char* files[] = {"Nc10.bin", "Nc11.bin", "Nc99.bin", "Nc13.bin",
                           "Nc14.bin", "Nc15.bin", "Nc16.bin"};
    std::vector<fixture::Record> records;
    for (size_t i = 0; i < std::size(plans); ++i) {
        records.push_back({files[i], "e" + std::to_string(i), fixture::LayoutBytes(plans[i])});
        // The record is already in the list, so the catalog names a file that is never written.
        if (i == kMissingFile) {
            continue;
        }
        fixture::Bytes bytes = CharFile(plans[i]);
        if (i == kShortFile) {
            // The plan is sound and just the file's last ten bytes go, so the fault shows when the
            // frames are read.
            bytes.resize(bytes.size() - 10);
        }
        fixture::WriteFile(game_.path() / files[i], bytes);
    }
    fixture::Record badLayout{"Nc17.bin", "e7", {}};
    // Overrides where the record's layout is looked for.
    badLayout.offset = 0xFFF0;
    records.push_back(badLayout);
    fixture::WriteFile(program_.path() / "Pelmora.dat", fixture::CatalogBytes(records));
}

}  // namespace viewertest
