/*
 * Lays out every face of one slot as a grid of full portraits, each composed in turn into one
 * reused picture and copied to its cell. The other slots keep the caller's choice, while the shown
 * slot uses eye and mouth frame 0.
 */
#include "data/ExpressionSheet.h"

#include <algorithm>
#include <cstring>

namespace pelmora {

Image ExpressionSheet(const Portrait& portrait, const Choice& choice, int slot, int columns) {
    const int faces = portrait.Loaded() && slot >= 0 && slot < portrait.layout().Slots()
                          ? portrait.FaceCount(slot)
                          : 0;
    if (faces <= 0) {
        return {};
    }
    // Needs at least one face, as the clamp's upper bound may not be below 1. Seven faces in 3
    // columns give (7 + 2) / 3 = 3 rows.
    const int across = std::clamp(columns, 1, faces);
    const int down = (faces + across - 1) / across;
    const int cellWidth = portrait.Width();
    const int cellHeight = portrait.Height();
    // Image refuses a side beyond what a picture may have.
    Image sheet(across * cellWidth + (across - 1) * kSheetGutter,
                down * cellHeight + (down - 1) * kSheetGutter, 8);
    std::copy(portrait.Palette().begin(), portrait.Palette().end(), sheet.Palette().begin());
    Choice cell = choice;
    Image picture;
    for (int face = 0; face < faces; ++face) {
        cell[static_cast<size_t>(slot)] = {face, 0, 0};
        Compose(portrait, cell, picture);
        // With 3 columns, face 4 lands in column 1 of row 1, counting from 0.
        const int left = (face % across) * (cellWidth + kSheetGutter);
        const int top = (face / across) * (cellHeight + kSheetGutter);
        for (int y = 0; y < cellHeight; ++y) {
            std::memcpy(sheet.Row(top + y) + left, picture.Row(y), static_cast<size_t>(cellWidth));
        }
    }
    return sheet;
}

}  // namespace pelmora
