#include "data/Portrait.h"

#include <algorithm>
#include <fstream>

#include "base/Errors.h"
#include "base/Utf8Path.h"
#include "data/EntryFile.h"
#include "data/Palette.h"
#include "data/Sjis.h"

namespace pelmora {

namespace {

uint64_t ImageBytes(int tilesWide, int tilesHigh) {
    if (tilesWide <= 0 || tilesHigh <= 0) {
        return 0;
    }
    return static_cast<uint64_t>(tilesWide) * static_cast<uint64_t>(tilesHigh) * kTile * kTile;
}

}  // namespace

Portrait::Portrait() : palette_(kPaletteColours) {}

void Portrait::Clear() {
    loaded_ = false;
    baseBits_ = {};
    picture_ = {};
    frameData_ = {};
    eyeFrames_ = {};
    mouthFrames_ = {};
}

template <typename ReadFn>
void Portrait::Load(Catalog& catalog, int entry, const LayoutRead& layoutRead, ReadFn read) {
    Clear();
    try {
        catalog.ReadLayout(entry, layout_);
        if (layoutRead) {
            layoutRead(layout_);
        }
        read();
        // The base picture fills every row: width and height are whole tiles.
        picture_ = Image(layout_.Width(), layout_.Height(), 8, kUnsetPixels);
        std::copy(palette_.begin(), palette_.end(), picture_.Palette().begin());
        std::copy(baseBits_.begin(), baseBits_.end(), picture_.Pixels().begin());
        loaded_ = true;
    } catch (...) {
        Clear();
        throw;
    }
}

void Portrait::LoadEntry(Catalog& catalog, int entry, const std::filesystem::path& folder,
                         const LayoutRead& layoutRead) {
    Load(catalog, entry, layoutRead, [&] {
        const auto file =
            ResolveEntryFile(folder, catalog.EntryFiles()[static_cast<size_t>(entry)]);
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            throw FileOpenError(PathToUtf8(file.filename()));
        }
        ReadCharFile(in, PathToUtf8(file.filename()));
    });
}

void Portrait::LoadEntry(Catalog& catalog, int entry, std::istream& charFile) {
    Load(catalog, entry, {}, [&] {
        ReadCharFile(charFile, SjisToUtf8(catalog.EntryFiles()[static_cast<size_t>(entry)]));
    });
}

// A character file holds, in this order: at kPaletteOffset the palette as 256
// big-endian colour words; at kBaseOffset the base picture, top row first,
// taking at least BaseTiles tiles of room; then every eye and mouth frame of
// every face of every slot, in the order PlanFrames lays them out.
void Portrait::ReadCharFile(std::istream& in, const std::string& name) {
    fileName_ = name;
    const uint64_t fileSize = StreamSize(in);
    const uint64_t frameBytes = PlanFrames();
    const uint64_t baseBytes = ImageBytes(layout_.TilesWide, layout_.TilesHigh);
    const int64_t baseRoom = static_cast<int64_t>(kTile) * kTile * layout_.BaseTiles;
    const uint64_t frameStart =
        kBaseOffset +
        std::max<uint64_t>(baseBytes, baseRoom > 0 ? static_cast<uint64_t>(baseRoom) : 0);
    const uint64_t needed = frameBytes > 0 ? frameStart + frameBytes : kBaseOffset + baseBytes;

    ReadPalette(in);
    // The base picture and the frames must be there whole; checking the size
    // first keeps a hostile layout from making us allocate what the file lacks.
    if (fileSize < needed) {
        throw ReadError(fileName_, WhereItEnds(fileSize, frameStart, needed));
    }
    ReadBase(in, baseBytes);
    ReadFrames(in, frameStart, frameBytes);
}

CutShort Portrait::WhereItEnds(uint64_t fileSize, uint64_t frameStart, uint64_t needed) const {
    CutShort where;
    where.needed = needed;
    where.size = fileSize;
    if (fileSize <= kPaletteOffset) {
        where.part = CutShort::Part::kBeforePalette;
        return where;
    }
    if (fileSize < kBaseOffset) {
        where.part = CutShort::Part::kPalette;
        return where;
    }
    where.part = CutShort::Part::kBase;
    if (fileSize < frameStart) {
        return where;
    }
    // The first frame, in file order, that the file does not hold whole.
    const uint64_t held = fileSize - frameStart;
    for (int s = 0; s < layout_.Slots(); ++s) {
        const FaceTable& table = layout_.FaceTables[static_cast<size_t>(s)];
        for (int f = 0; f < table.Count(); ++f) {
            const FaceRecord& face = table.Faces[static_cast<size_t>(f)];
            const auto cut = [&](const FrameRef& ref, CutShort::Part part, int k) {
                if (uint64_t{ref.offset} + ref.size <= held) {
                    return false;
                }
                where = {part, s, f, k, needed, fileSize};
                return true;
            };
            for (int k = 0; k < face.Eyes(); ++k) {
                if (cut(eyeFrames_[s][f][k], CutShort::Part::kEyes, k)) {
                    return where;
                }
            }
            for (int k = 0; k < face.MouthFrames(); ++k) {
                if (cut(mouthFrames_[s][f][k], CutShort::Part::kMouth, k)) {
                    return where;
                }
            }
        }
    }
    return where;
}

uint64_t Portrait::StreamSize(std::istream& in) {
    in.clear();
    in.seekg(0, std::ios::end);
    return static_cast<uint64_t>(std::max<std::streamoff>(in.tellg(), 0));
}

// Gives every frame of the layout its place in one block, in file order: for
// each slot, each face, its eye frames and then its mouth frames. Returns the
// block's size.
uint64_t Portrait::PlanFrames() {
    uint64_t total = 0;
    auto place = [&total](FrameRef& ref, int wide, int high) {
        const uint64_t size = ImageBytes(wide, high);
        ref = {static_cast<uint32_t>(total), static_cast<uint32_t>(size)};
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
void Portrait::ReadPalette(std::istream& in) {
    uint8_t words[2 * kPaletteColours] = {};
    in.clear();
    in.seekg(kPaletteOffset);
    in.read(reinterpret_cast<char*>(words), sizeof words);
    const auto got = static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0));
    for (size_t n = 0; n + 1 < got; n += 2) {
        palette_[n / 2] = ColourWordToRgb(static_cast<uint16_t>(words[n] << 8 | words[n + 1]));
    }
}

void Portrait::ReadBase(std::istream& in, uint64_t baseBytes) {
    baseBits_.resize(baseBytes);
    ReadExactly(in, kBaseOffset, baseBits_);
}

void Portrait::ReadFrames(std::istream& in, uint64_t frameStart, uint64_t frameBytes) {
    if (frameBytes == 0) {
        return;
    }
    frameData_.resize(frameBytes);
    ReadExactly(in, frameStart, frameData_);
}

void Portrait::ReadExactly(std::istream& in, uint64_t offset, std::vector<uint8_t>& into) const {
    in.clear();
    in.seekg(static_cast<std::streamoff>(offset));
    in.read(reinterpret_cast<char*>(into.data()), static_cast<std::streamsize>(into.size()));
    if (static_cast<uint64_t>(in.gcount()) != into.size()) {
        throw ReadError(fileName_, {});
    }
}

bool Portrait::InRange(int slot, int face, int frame) {
    return slot >= 0 && slot < kMaxSlots && face >= 0 && face < kMaxFaces && frame >= 0 &&
           frame < kMaxFrames;
}

const FaceRecord* Portrait::Face(int slot, int face) const {
    if (!loaded_ || slot < 0 || slot >= layout_.Slots()) {
        return nullptr;
    }
    const FaceTable& table = layout_.FaceTables[static_cast<size_t>(slot)];
    if (face < 0 || face >= table.Count()) {
        return nullptr;
    }
    return &table.Faces[static_cast<size_t>(face)];
}

int Portrait::FaceCount(int slot) const {
    if (!loaded_ || slot < 0 || slot >= layout_.Slots()) {
        return 0;
    }
    return layout_.FaceTables[static_cast<size_t>(slot)].Count();
}

int Portrait::EyeCount(int slot, int face) const {
    const FaceRecord* r = Face(slot, face);
    return r ? r->Eyes() : 0;
}

int Portrait::MouthCount(int slot, int face) const {
    const FaceRecord* r = Face(slot, face);
    return r ? r->MouthFrames() : 0;
}

std::span<const uint8_t> Portrait::FrameSpan(const FrameRefs& refs, int slot, int face,
                                             int frame) const {
    if (!loaded_ || !InRange(slot, face, frame)) {
        return {};
    }
    const FrameRef& ref = refs[slot][face][frame];
    return std::span<const uint8_t>(frameData_).subspan(ref.offset, ref.size);
}

std::span<const uint8_t> Portrait::EyeFrame(int slot, int face, int frame) const {
    return FrameSpan(eyeFrames_, slot, face, frame);
}

std::span<const uint8_t> Portrait::MouthFrame(int slot, int face, int frame) const {
    return FrameSpan(mouthFrames_, slot, face, frame);
}

void Portrait::DrawOverlay(std::span<const uint8_t> overlay, const PixelRect& rect) {
    // Frames exist only for faces whose overlays lie inside the picture; an overlay
    // that does not match its rectangle draws nothing.
    if (rect.Empty() ||
        overlay.size() != static_cast<size_t>(rect.w) * static_cast<size_t>(rect.h)) {
        return;
    }
    for (int r = 0; r < rect.h; ++r) {
        const uint8_t* src = overlay.data() + static_cast<size_t>(r) * static_cast<size_t>(rect.w);
        uint8_t* dst = picture_.Row(rect.y + r) + static_cast<size_t>(rect.x);
        for (size_t c = 0; c < static_cast<size_t>(rect.w); ++c) {
            const uint8_t v = src[c];
            dst[c] = v != 0 ? v : dst[c];
        }
    }
}

void Portrait::ComposeImage(const Choice& choice) {
    if (!loaded_) {
        return;
    }
    std::copy(baseBits_.begin(), baseBits_.end(), picture_.Pixels().begin());
    for (int s = 0; s < layout_.Slots(); ++s) {
        const SlotChoice& c = choice[static_cast<size_t>(s)];
        const FaceRecord* r = Face(s, c.face);
        if (r == nullptr) {
            continue;
        }
        if (r->Eyes() > 0) {
            DrawOverlay(EyeFrame(s, c.face, c.eye), EyeRect(*r));
        }
        if (r->MouthFrames() > 0 && c.mouth >= 0 && c.mouth < kMaxFrames) {
            DrawOverlay(MouthFrame(s, c.face, c.mouth), MouthRect(*r, c.mouth));
        }
    }
}

void Portrait::ComposeEyes(int slot, int face, int frame) {
    const FaceRecord* r = Face(slot, face);
    if (r != nullptr && r->Eyes() > 0) {
        DrawOverlay(EyeFrame(slot, face, frame), EyeRect(*r));
    }
}

}  // namespace pelmora
