/*
 * Loads an entry's palette, base picture and overlay frames from its character file and composes
 * the chosen faces into a working image. Loading fills a bitmap header, an untouched base image
 * and one block holding all frames, with a table of offsets into it. Composing copies the base
 * over the working image and draws eye and mouth frames on top, so the base can be reused for the
 * next choice. Images are 8 bits per pixel and bottom-up once loaded. Until a load has succeeded,
 * the lookups return nothing and composing has no effect.
 */
#include "data/PictureState.h"

#include <algorithm>
#include <fstream>

#include "base/ByteIo.h"
#include "base/Errors.h"
#include "base/Utf8Path.h"
#include "data/EntryFile.h"
#include "data/Palette.h"
#include "data/Sjis.h"
#include "dib/DibInfo.h"

namespace pelmora {

namespace {

// Images are stored top row first in the file and bottom-up in memory.
void ReverseRows(uint8_t* image, size_t rowBytes, size_t rows) {
    // With 0 rows, the unsigned rows - 1 below would wrap to a huge index.
    if (rows < 2) {
        return;
    }
    // Swaps from both ends towards the middle: of 5 rows, 0 trades with 4 and 1 with 3, while row
    // 2 stays.
    for (size_t top = 0, bottom = rows - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(image + top * rowBytes, image + (top + 1) * rowBytes,
                         image + bottom * rowBytes);
    }
}

// One byte per pixel. Sizes of 0 or less are caught before the casts, which would turn a negative
// one into a huge unsigned number.
uint64_t ImageBytes(int tilesWide, int tilesHigh) {
    if (tilesWide <= 0 || tilesHigh <= 0) {
        return 0;
    }
    return static_cast<uint64_t>(tilesWide) * static_cast<uint64_t>(tilesHigh) * kTile * kTile;
}

}  // namespace

// These header fields hold for every entry, so they are set once; Load writes only the width and
// height.
PictureState::PictureState() {
    byteio::PutU32(&bmpInfo_[kOffSize], kInfoHeaderSize);
    byteio::PutU16(&bmpInfo_[kOffPlanes], 1);
    byteio::PutU16(&bmpInfo_[kOffBitCount], 8);
}

// The frame tables are reset together with frameData_, so no offset is left pointing into a block
// that is gone. The layout, header and palette keep their values; loaded_ hides the layout from
// the lookups.
void PictureState::Clear() {
    loaded_ = false;
    baseBits_ = {};
    workBits_ = {};
    frameData_ = {};
    eyeFrames_ = {};
    mouthFrames_ = {};
}

// Shared frame of both LoadEntry forms: `read` supplies the file part. The old entry is dropped
// first, and any exception, including one from layoutRead, clears again before it goes on to the
// caller, so a failed load leaves no entry rather than the previous one.
template <typename ReadFn>
void PictureState::Load(Catalog& catalog, int entry, const LayoutRead& layoutRead, ReadFn read) {
    Clear();
    try {
        catalog.ReadLayout(entry, layout_);
        byteio::PutU32(&bmpInfo_[kOffWidth], static_cast<uint32_t>(layout_.Width()));
        byteio::PutU32(&bmpInfo_[kOffHeight], static_cast<uint32_t>(layout_.Height()));
        // Called once the layout and header size are known but before the character file is
        // touched.
        if (layoutRead) {
            layoutRead(layout_);
        }
        read();
        // Gives the working image the size of the base, which ComposeImage and DrawOverlay rely on
        // when they write into it.
        workBits_ = baseBits_;
        loaded_ = true;
    } catch (...) {
        Clear();
        throw;
    }
}

void PictureState::LoadEntry(Catalog& catalog, int entry, const std::filesystem::path& folder,
                             const LayoutRead& layoutRead) {
    // Finding and opening the file happen inside the callback, so their failures also pass through
    // Load's cleanup.
    Load(catalog, entry, layoutRead, [&] {
        const auto file =
            ResolveEntryFile(folder, catalog.EntryFiles()[static_cast<size_t>(entry)]);
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            throw FileOpenError(PathToUtf8(file.filename()));
        }
        ReadCharFile(in);
    });
}

void PictureState::LoadEntry(Catalog& catalog, int entry, std::istream& charFile) {
    // The empty callback makes Load skip the layout notification.
    Load(catalog, entry, {}, [&] { ReadCharFile(charFile); });
}

// A character file holds, in this order: at kPaletteOffset the palette as 256
// big-endian colour words; at kBaseOffset the base picture, top row first,
// taking at least BaseTiles tiles of room; then every eye and mouth frame of
// every face of every slot, in the order PlanFrames lays them out.
void PictureState::ReadCharFile(std::istream& in) {
    const uint64_t fileSize = StreamSize(in);
    const uint64_t frameBytes = PlanFrames();
    const uint64_t baseBytes = ImageBytes(layout_.TilesWide, layout_.TilesHigh);
    // Signed on purpose: a negative BaseTiles must count as no room. A picture of 10 by 10 tiles
    // takes 6400 bytes; with BaseTiles 120 the room is 7680, so the frames start 7680 bytes past
    // kBaseOffset.
    const int64_t baseRoom = static_cast<int64_t>(kTile) * kTile * layout_.BaseTiles;
    const uint64_t frameStart =
        kBaseOffset +
        std::max<uint64_t>(baseBytes, baseRoom > 0 ? static_cast<uint64_t>(baseRoom) : 0);
    // Without frames, the file may end right after the base picture; the spare room behind it is
    // not required.
    const uint64_t needed = frameBytes > 0 ? frameStart + frameBytes : kBaseOffset + baseBytes;

    // Read before the size check, so a file refused as too short has still changed the palette.
    ReadPalette(in);
    // The base picture and the frames must be there whole; checking the size
    // first keeps a hostile layout from making us allocate what the file lacks.
    if (fileSize < needed) {
        throw ReadError();
    }
    ReadBase(in, baseBytes);
    ReadFrames(in, frameStart, frameBytes);
}

uint64_t PictureState::StreamSize(std::istream& in) {
    // A stream left at end-of-file or failed would refuse to seek. tellg gives -1 on failure,
    // which becomes size 0. The read position is left at the end, so the readers below each seek
    // to their own offset.
    in.clear();
    in.seekg(0, std::ios::end);
    return static_cast<uint64_t>(std::max<std::streamoff>(in.tellg(), 0));
}

// Gives every frame of the layout its place in one block, in file order: for
// each slot, each face, its eye frames and then its mouth frames. Returns the
// block's size.
uint64_t PictureState::PlanFrames() {
    uint64_t total = 0;
    auto place = [&total](FrameRef& ref, int wide, int high) {
        const uint64_t size = ImageBytes(wide, high);
        // Offsets count from the start of the frame block, not of the file. An eye frame of 4 by 2
        // tiles at offset 0 gets size 512 and rowBytes 32, and the next frame starts at 512. An
        // empty frame takes no room and has rowBytes 0.
        ref = {static_cast<uint32_t>(total), static_cast<uint32_t>(size),
               size > 0 ? static_cast<uint32_t>(wide) * kTile : 0};
        total += size;
    };
    for (int s = 0; s < layout_.Slots(); ++s) {
        const FaceTable& table = layout_.FaceTables[static_cast<size_t>(s)];
        for (int f = 0; f < table.Count(); ++f) {
            const FaceRecord& face = table.Faces[static_cast<size_t>(f)];
            for (int k = 0; k < face.Eyes(); ++k) {
                place(eyeFrames_[s][f][k], face.EyeWide, face.EyeHigh);
            }
            for (int k = 0; k < face.MouthFrames(); ++k) {
                const MouthSize& m = face.Mouths[static_cast<size_t>(k)];
                place(mouthFrames_[s][f][k], m.MouthWide, m.MouthHigh);
            }
        }
    }
    return total;
}

// The palette takes what the file gives: a file cut short inside it keeps the
// colours it has, and the rest stay as they were.
void PictureState::ReadPalette(std::istream& in) {
    uint8_t words[512] = {};
    in.clear();
    in.seekg(kPaletteOffset);
    in.read(reinterpret_cast<char*>(words), sizeof words);
    const auto got = static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0));
    // Takes whole words only: with 5 bytes read, two colours are set and the odd byte is dropped.
    for (size_t n = 0; n + 1 < got; n += 2) {
        const Rgb c = ColourWordToRgb(static_cast<uint16_t>(words[n] << 8 | words[n + 1]));
        // Each 2-byte word becomes a 4-byte entry of the bitmap's colour table, hence 2 * n: word
        // 3 sits at n = 6 and goes 12 bytes past the header. The table's order is blue, green,
        // red, zero.
        uint8_t* entry = &bmpInfo_[kInfoHeaderSize + 2 * n];
        entry[0] = c.blue;
        entry[1] = c.green;
        entry[2] = c.red;
        entry[3] = 0;
    }
}

void PictureState::ReadBase(std::istream& in, uint64_t baseBytes) {
    baseBits_.resize(baseBytes);
    ReadExactly(in, kBaseOffset, baseBits_);
    // A row is exactly Width() bytes: widths are multiples of 8, so the 4-byte row alignment of a
    // DIB needs no padding.
    ReverseRows(baseBits_.data(), static_cast<size_t>(layout_.Width()),
                static_cast<size_t>(layout_.Height()));
}

void PictureState::ReadFrames(std::istream& in, uint64_t frameStart, uint64_t frameBytes) {
    // With no frames the file may end before frameStart, so nothing is read there.
    if (frameBytes == 0) {
        return;
    }
    frameData_.resize(frameBytes);
    ReadExactly(in, frameStart, frameData_);
    for (const FrameRefs* refs : {&eyeFrames_, &mouthFrames_}) {
        for (const auto& faces : *refs) {
            for (const auto& frames : faces) {
                for (const FrameRef& ref : frames) {
                    // Also keeps out the unused places of the table, whose rowBytes of 0 would be
                    // a division by zero. Each frame is flipped by itself, as frames differ in
                    // width and height.
                    if (ref.size > 0) {
                        ReverseRows(frameData_.data() + ref.offset, ref.rowBytes,
                                    ref.size / ref.rowBytes);
                    }
                }
            }
        }
    }
}

void PictureState::ReadExactly(std::istream& in, uint64_t offset, std::vector<uint8_t>& into) {
    in.clear();
    in.seekg(static_cast<std::streamoff>(offset));
    in.read(reinterpret_cast<char*>(into.data()), static_cast<std::streamsize>(into.size()));
    // A failed seek also ends here, since the read then delivers 0 bytes. The exception makes Load
    // drop whatever was already read.
    if (static_cast<uint64_t>(in.gcount()) != into.size()) {
        throw ReadError();
    }
}

// Guards the fixed array bounds, not the entry's own counts; places beyond those counts hold an
// empty FrameRef.
bool PictureState::InRange(int slot, int face, int frame) {
    return slot >= 0 && slot < kMaxSlots && face >= 0 && face < kMaxFaces && frame >= 0 &&
           frame < kMaxFrames;
}

// Checks against the loaded entry's counts. The pointer leads into layout_, so it must not be kept
// across another load.
const FaceRecord* PictureState::Face(int slot, int face) const {
    if (!loaded_ || slot < 0 || slot >= layout_.Slots()) {
        return nullptr;
    }
    const FaceTable& table = layout_.FaceTables[static_cast<size_t>(slot)];
    if (face < 0 || face >= table.Count()) {
        return nullptr;
    }
    return &table.Faces[static_cast<size_t>(face)];
}

int PictureState::FaceCount(int slot) const {
    if (!loaded_ || slot < 0 || slot >= layout_.Slots()) {
        return 0;
    }
    return layout_.FaceTables[static_cast<size_t>(slot)].Count();
}

int PictureState::EyeCount(int slot, int face) const {
    const FaceRecord* r = Face(slot, face);
    return r ? r->Eyes() : 0;
}

int PictureState::MouthCount(int slot, int face) const {
    const FaceRecord* r = Face(slot, face);
    return r ? r->MouthFrames() : 0;
}

// A view into frameData_, valid until the next load or Clear. An unused place has offset 0 and
// size 0 and so yields an empty span, even when there is no frame data.
std::span<const uint8_t> PictureState::FrameSpan(const FrameRefs& refs, int slot, int face,
                                                 int frame) const {
    if (!loaded_ || !InRange(slot, face, frame)) {
        return {};
    }
    const FrameRef& ref = refs[slot][face][frame];
    return std::span<const uint8_t>(frameData_).subspan(ref.offset, ref.size);
}

std::span<const uint8_t> PictureState::EyeFrame(int slot, int face, int frame) const {
    return FrameSpan(eyeFrames_, slot, face, frame);
}

std::span<const uint8_t> PictureState::MouthFrame(int slot, int face, int frame) const {
    return FrameSpan(mouthFrames_, slot, face, frame);
}

void PictureState::DrawOverlay(std::span<const uint8_t> overlay, const PixelRect& rect) {
    // Frames exist only for faces whose overlays lie inside the picture; an overlay
    // that does not match its rectangle draws nothing.
    if (rect.Empty() ||
        overlay.size() != static_cast<size_t>(rect.w) * static_cast<size_t>(rect.h)) {
        return;
    }
    const size_t width = static_cast<size_t>(layout_.Width());
    // Rectangles count y from the top while rows are stored from the bottom. In a picture 480
    // high, a rectangle at y 40 with h 16 fills stored rows 424 to 439. There is no clipping, so
    // the rectangle must lie inside the picture.
    const size_t firstRow = static_cast<size_t>(layout_.Height() - rect.y - rect.h);
    for (size_t r = 0; r < static_cast<size_t>(rect.h); ++r) {
        const uint8_t* src = overlay.data() + r * static_cast<size_t>(rect.w);
        uint8_t* dst = workBits_.data() + (firstRow + r) * width + static_cast<size_t>(rect.x);
        for (size_t c = 0; c < static_cast<size_t>(rect.w); ++c) {
            const uint8_t v = src[c];
            // Index 0 is transparent and leaves the pixel below it.
            dst[c] = v != 0 ? v : dst[c];
        }
    }
}

void PictureState::ComposeImage(const Choice& choice) {
    if (!loaded_) {
        return;
    }
    // Starting from the base removes the overlays of the previous choice. Later slots are drawn
    // over earlier ones, and a slot's mouth over its eyes.
    std::copy(baseBits_.begin(), baseBits_.end(), workBits_.begin());
    for (int s = 0; s < layout_.Slots(); ++s) {
        const SlotChoice& c = choice[static_cast<size_t>(s)];
        const FaceRecord* r = Face(s, c.face);
        if (r == nullptr) {
            continue;
        }
        if (r->Eyes() > 0) {
            DrawOverlay(EyeFrame(s, c.face, c.eye), EyeRect(*r));
        }
        // The mouth index is checked here because MouthRect uses it unchecked; EyeRect takes no
        // frame, and a bad eye index just gives an empty overlay that draws nothing.
        if (r->MouthFrames() > 0 && c.mouth >= 0 && c.mouth < kMaxFrames) {
            DrawOverlay(MouthFrame(s, c.face, c.mouth), MouthRect(*r, c.mouth));
        }
    }
}

// Draws onto the working image as it stands, without going back to the base: where the new frame
// holds index 0, the pixels of the last drawing remain. Use ComposeImage to start afresh.
void PictureState::ComposeEyes(int slot, int face, int frame) {
    const FaceRecord* r = Face(slot, face);
    if (r != nullptr && r->Eyes() > 0) {
        DrawOverlay(EyeFrame(slot, face, frame), EyeRect(*r));
    }
}

}  // namespace pelmora
