#include "data/PortraitReader.h"

#include <algorithm>
#include <string>

#include "base/Errors.h"
#include "base/Prefault.h"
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

// Where the frames begin: past the base picture and at least BaseTiles tiles
// of room for it.
uint64_t FrameStart(const Layout& layout) {
    const uint64_t baseBytes = ImageBytes(layout.tilesWide, layout.tilesHigh);
    const int64_t baseRoom = static_cast<int64_t>(kTile) * kTile * layout.baseTiles;
    return kBaseOffset +
           std::max<uint64_t>(baseBytes, baseRoom > 0 ? static_cast<uint64_t>(baseRoom) : 0);
}

// The bytes a file needs whose frames take `frameBytes`: past them, or past
// the base picture alone when there are none.
uint64_t NeededBytes(const Layout& layout, uint64_t frameBytes) {
    return frameBytes > 0 ? FrameStart(layout) + frameBytes
                          : kBaseOffset + ImageBytes(layout.tilesWide, layout.tilesHigh);
}

}  // namespace

uint64_t CharFileBytes(const Layout& layout) {
    uint64_t frameBytes = 0;
    for (int s = 0; s < layout.Slots(); ++s) {
        const FaceTable& table = layout.faceTables[static_cast<size_t>(s)];
        for (int f = 0; f < table.Count(); ++f) {
            const FaceRecord& face = table.faces[static_cast<size_t>(f)];
            frameBytes +=
                static_cast<uint64_t>(face.Eyes()) * ImageBytes(face.eyeWide, face.eyeHigh);
            for (int k = 0; k < face.MouthFrames(); ++k) {
                const MouthSize& m = face.mouths[static_cast<size_t>(k)];
                frameBytes += ImageBytes(m.mouthWide, m.mouthHigh);
            }
        }
    }
    return NeededBytes(layout, frameBytes);
}

int EntryOfFileSize(Catalog& catalog, uint64_t fileSize) {
    int found = -1;
    Layout first;
    for (int entry = 0; entry < kEntryCount; ++entry) {
        Layout layout;
        try {
            catalog.ReadLayout(entry, layout);
        } catch (const Error&) {
            continue;  // a damaged record fits no file
        }
        if (CharFileBytes(layout) != fileSize) {
            continue;
        }
        if (found < 0) {
            found = entry;
            first = layout;
        } else if (!(layout == first)) {
            return -1;
        }
    }
    return found;
}

// Fills a Portrait from a character file, one step after the other; the
// portrait's friend, since only a whole read makes one.
class CharFileReader {
  public:
    explicit CharFileReader(Portrait& portrait) : p_(portrait) {}

    const Layout& ReadLayout(Catalog& catalog, int entry) {
        catalog.ReadLayout(entry, p_.layout_);
        return p_.layout_;
    }
    // `name` is the file's name for the messages.
    void Read(ByteSource& in, std::string name, std::span<const Rgb> previousPalette);

  private:
    uint64_t PlanFrames();
    // The part of the layout a file of `fileSize` bytes ends in.
    CutShort WhereItEnds(uint64_t fileSize, uint64_t frameStart, uint64_t needed) const;
    void ReadPalette(ByteSource& in, std::span<const Rgb> previousPalette);
    void ReadBase(ByteSource& in, uint64_t baseBytes);
    void ReadFrames(ByteSource& in, uint64_t frameStart, uint64_t frameBytes);
    void ReadExactly(ByteSource& in, uint64_t offset, UnsetVector<uint8_t>& into) const;

    Portrait& p_;
    std::string fileName_;
};

// A character file holds, in this order: at kPaletteOffset the palette as 256
// big-endian colour words; at kBaseOffset the base picture, top row first,
// taking at least BaseTiles tiles of room; then every eye and mouth frame of
// every face of every slot, in the order PlanFrames lays them out.
void CharFileReader::Read(ByteSource& in, std::string name, std::span<const Rgb> previousPalette) {
    fileName_ = std::move(name);
    const Layout& layout = p_.layout_;
    const uint64_t fileSize = in.Size();
    const uint64_t frameBytes = PlanFrames();
    const uint64_t baseBytes = ImageBytes(layout.tilesWide, layout.tilesHigh);
    const uint64_t frameStart = FrameStart(layout);
    const uint64_t needed = NeededBytes(layout, frameBytes);

    ReadPalette(in, previousPalette);
    // The base picture and the frames must be there whole; checking the size
    // first keeps a hostile layout from making us allocate what the file lacks.
    if (fileSize < needed) {
        throw ReadError(fileName_, WhereItEnds(fileSize, frameStart, needed));
    }
    ReadBase(in, baseBytes);
    ReadFrames(in, frameStart, frameBytes);
    p_.loaded_ = true;
}

CutShort CharFileReader::WhereItEnds(uint64_t fileSize, uint64_t frameStart,
                                     uint64_t needed) const {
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
    const Layout& layout = p_.layout_;
    for (int s = 0; s < layout.Slots(); ++s) {
        const FaceTable& table = layout.faceTables[static_cast<size_t>(s)];
        for (int f = 0; f < table.Count(); ++f) {
            const FaceRecord& face = table.faces[static_cast<size_t>(f)];
            const auto cut = [&](const Portrait::FrameRef& ref, CutShort::Part part, int k) {
                if (uint64_t{ref.offset} + ref.size <= held) {
                    return false;
                }
                where = {part, s, f, k, needed, fileSize};
                return true;
            };
            for (int k = 0; k < face.Eyes(); ++k) {
                if (cut(p_.eyeFrames_[s][f][k], CutShort::Part::kEyes, k)) {
                    return where;
                }
            }
            for (int k = 0; k < face.MouthFrames(); ++k) {
                if (cut(p_.mouthFrames_[s][f][k], CutShort::Part::kMouth, k)) {
                    return where;
                }
            }
        }
    }
    return where;
}

// Gives every frame of the layout its place in one block, in file order: for
// each slot, each face, its eye frames and then its mouth frames. Returns the
// block's size.
uint64_t CharFileReader::PlanFrames() {
    uint64_t total = 0;
    auto place = [&total](Portrait::FrameRef& ref, int wide, int high) {
        const uint64_t size = ImageBytes(wide, high);
        ref = {static_cast<uint32_t>(total), static_cast<uint32_t>(size)};
        total += size;
    };
    const Layout& layout = p_.layout_;
    for (int s = 0; s < layout.Slots(); ++s) {
        const FaceTable& table = layout.faceTables[static_cast<size_t>(s)];
        for (int f = 0; f < table.Count(); ++f) {
            const FaceRecord& face = table.faces[static_cast<size_t>(f)];
            for (int k = 0; k < face.Eyes(); ++k) {
                place(p_.eyeFrames_[s][f][k], face.eyeWide, face.eyeHigh);
            }
            for (int k = 0; k < face.MouthFrames(); ++k) {
                const MouthSize& m = face.mouths[static_cast<size_t>(k)];
                place(p_.mouthFrames_[s][f][k], m.mouthWide, m.mouthHigh);
            }
        }
    }
    return total;
}

// The palette takes what the file gives: a file cut short inside it keeps the
// colours it has, and the rest are those of the previous palette.
void CharFileReader::ReadPalette(ByteSource& in, std::span<const Rgb> previousPalette) {
    auto& palette = p_.palette_;
    palette.fill(Rgb{});
    std::copy_n(previousPalette.begin(), std::min(previousPalette.size(), palette.size()),
                palette.begin());
    uint8_t words[2 * kPaletteColours] = {};
    const size_t got = in.ReadAt(kPaletteOffset, words, sizeof words);
    for (size_t n = 0; n + 1 < got; n += 2) {
        palette[n / 2] = ColourWordToRgb(static_cast<uint16_t>(words[n] << 8 | words[n + 1]));
    }
}

void CharFileReader::ReadBase(ByteSource& in, uint64_t baseBytes) {
    p_.baseBits_.resize(baseBytes);
    Prefault(p_.baseBits_.data(), p_.baseBits_.size());
    ReadExactly(in, kBaseOffset, p_.baseBits_);
}

void CharFileReader::ReadFrames(ByteSource& in, uint64_t frameStart, uint64_t frameBytes) {
    if (frameBytes == 0) {
        return;
    }
    p_.frameData_.resize(frameBytes);
    Prefault(p_.frameData_.data(), p_.frameData_.size());
    ReadExactly(in, frameStart, p_.frameData_);
}

void CharFileReader::ReadExactly(ByteSource& in, uint64_t offset,
                                 UnsetVector<uint8_t>& into) const {
    if (in.ReadAt(offset, into.data(), into.size()) != into.size()) {
        throw ReadError(fileName_, {});
    }
}

Portrait ReadPortrait(Catalog& catalog, int entry, const std::filesystem::path& folder,
                      const LayoutRead& layoutRead, std::span<const Rgb> previousPalette) {
    Portrait portrait;
    CharFileReader reader(portrait);
    const Layout& layout = reader.ReadLayout(catalog, entry);
    if (layoutRead) {
        layoutRead(layout);
    }
    const auto file = ResolveEntryFile(folder, catalog.EntryFiles()[static_cast<size_t>(entry)]);
    const auto in = ByteSource::OpenFile(file);
    if (!in) {
        throw FileOpenError(PathToUtf8(file.filename()));
    }
    reader.Read(*in, PathToUtf8(file.filename()), previousPalette);
    return portrait;
}

Portrait ReadPortrait(Catalog& catalog, int entry, ByteSource& charFile,
                      std::span<const Rgb> previousPalette) {
    Portrait portrait;
    CharFileReader reader(portrait);
    reader.ReadLayout(catalog, entry);
    reader.Read(charFile, SjisToUtf8(catalog.EntryFiles()[static_cast<size_t>(entry)]),
                previousPalette);
    return portrait;
}

}  // namespace pelmora
