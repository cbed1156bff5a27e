// Every face of one character on one picture: the entry's picture once per
// face of a slot, side by side in reading order.
#pragma once

#include "data/Compose.h"
#include "data/Portrait.h"
#include "dib/Image.h"

namespace pelmora {

// Pixels of palette index 0 between neighbouring cells; none around the sheet.
inline constexpr int kSheetGutter = 4;
inline constexpr int kDefaultSheetColumns = 4;

// The sheet of `slot`'s faces: cell i is Compose of `choice` with the slot at
// face i, eye frame 0 and mouth frame 0 (the other slots as chosen), in rows
// of `columns` cells (fewer when the slot has fewer faces; at least 1), with
// kSheetGutter pixels of index 0 between cells and in any cell left over in
// the last row. 8 bits per pixel with the entry's palette. Empty when no
// entry is loaded or the slot has no faces.
Image ExpressionSheet(const Portrait& portrait, const Choice& choice, int slot, int columns);

}  // namespace pelmora
