/*
 * Turns a layout plan into the bytes of a catalog and of a character file, and gives tests a
 * folder of their own to put them in. The same plan goes to LayoutBytes, whose result is placed in
 * a catalog record, and to CharFileBytes, so the two files agree unless a test alters one. Counts
 * and offsets are written as given, without checks, which lets a test build damaged input.
 */
#include "Fixture.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <stdexcept>

namespace fixture {

namespace {

// Low byte first; a negative value keeps its two's complement bytes, so -2 becomes FE FF.
void Put16(Bytes& out, int v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

// Rows go out from the top with no padding between them.
void PutImage(Bytes& out, int w, int h, const std::function<uint8_t(int, int)>& px) {
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            out.push_back(px(x, y));
        }
    }
}

}  // namespace

Bytes LayoutBytes(const LayoutPlan& plan) {
    Bytes out;
    out.push_back(static_cast<uint8_t>(plan.tilesWide));
    out.push_back(static_cast<uint8_t>(plan.tilesHigh));
    Put16(out, plan.charCount);
    Put16(out, plan.baseTiles);
    for (size_t s = 0; s < plan.slots.size(); ++s) {
        const auto& faces = plan.slots[s];
        // Only the written count changes with faceCounts; the face blocks that follow are still
        // those of the slot.
        Put16(out,
              s < plan.faceCounts.size() ? plan.faceCounts[s] : static_cast<int>(faces.size()));
        for (const Face& f : faces) {
            for (int8_t b : {f.eyeWide, f.eyeHigh, f.eyeX, f.eyeY, f.eyeCount, f.mouthCount,
                             f.mouthX, f.mouthY}) {
                out.push_back(static_cast<uint8_t>(b));
            }
            // Each listed pair is written whatever mouthCount says, so a plan can hold more or
            // fewer sizes than it announces.
            for (auto [w, h] : f.mouths) {
                out.push_back(static_cast<uint8_t>(w));
                out.push_back(static_cast<uint8_t>(h));
            }
        }
    }
    return out;
}

// `records` must hold at least one record, since unused places copy the first. The head is 147
// records of 30 bytes, 4410 in all: file name 12, name 16, layout offset 2.
Bytes CatalogBytes(const std::vector<Record>& records) {
    Bytes head(4410, 0);
    Bytes tail;
    std::vector<int> offsets;
    for (const Record& r : records) {
        // Taken before the layout is appended, so it points at the layout's first byte, counted
        // from the start of the catalog. With 20-byte layouts the first two offsets are 4410 and
        // 4430.
        offsets.push_back(r.offset >= 0 ? r.offset : static_cast<int>(4410 + tail.size()));
        tail.insert(tail.end(), r.layout.begin(), r.layout.end());
    }
    for (int i = 0; i < 147; ++i) {
        const size_t n = static_cast<size_t>(i) < records.size() ? static_cast<size_t>(i) : 0;
        const Record& r = records[n];
        uint8_t* rec = head.data() + 30 * i;
        // A longer name is cut, and one of exactly 12 bytes has no zero after it.
        std::copy_n(r.file.begin(), std::min<size_t>(r.file.size(), 12), rec);
        std::copy_n(r.name.begin(), std::min<size_t>(r.name.size(), 16), rec + 12);
        rec[28] = static_cast<uint8_t>(offsets[n]);
        rec[29] = static_cast<uint8_t>(offsets[n] >> 8);
    }
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// The palette starts at 1040 and the base picture at 1552. `face.mouths` needs at least mouthCount
// pairs, because it is indexed without a check.
Bytes CharFileBytes(const LayoutPlan& plan, const std::vector<uint16_t>& palette,
                    const PixelFn& base, const FramePixelFn& frame, uint8_t gapFill) {
    Bytes out(1040, 0x5A);
    for (int i = 0; i < 256; ++i) {
        const uint16_t w =
            static_cast<size_t>(i) < palette.size() ? palette[static_cast<size_t>(i)] : 0;
        // High byte first, unlike the catalog's numbers.
        out.push_back(static_cast<uint8_t>(w >> 8));
        out.push_back(static_cast<uint8_t>(w));
    }
    const int W = plan.tilesWide * 8, H = plan.tilesHigh * 8;
    PutImage(out, W, H, base);
    // Adds nothing when the picture already reaches baseTiles. For 2 x 2 tiles the picture ends at
    // 1808; baseTiles 9 moves the first frame to 2128, after 320 fill bytes.
    while (static_cast<int64_t>(out.size()) < 1552 + 64 * static_cast<int64_t>(plan.baseTiles)) {
        out.push_back(gapFill);
    }
    for (int s = 0; s < plan.charCount && s < static_cast<int>(plan.slots.size()); ++s) {
        const auto& faces = plan.slots[static_cast<size_t>(s)];
        for (int f = 0; f < static_cast<int>(faces.size()); ++f) {
            const Face& face = faces[static_cast<size_t>(f)];
            for (int k = 0; k < face.eyeCount; ++k) {
                // The eye frames of a face share one size, while each mouth frame has its own; a
                // size of zero or less writes no bytes.
                if (face.eyeWide > 0 && face.eyeHigh > 0) {
                    PutImage(out, face.eyeWide * 8, face.eyeHigh * 8,
                             [&](int x, int y) { return frame(s, f, 'e', k, x, y); });
                }
            }
            for (int k = 0; k < face.mouthCount; ++k) {
                auto [w, h] = face.mouths[static_cast<size_t>(k)];
                if (w > 0 && h > 0) {
                    PutImage(out, w * 8, h * 8,
                             [&](int x, int y) { return frame(s, f, 'm', k, x, y); });
                }
            }
        }
    }
    return out;
}

Bytes ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path.string());
    }
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // A stream that did not open fails the write as well, so this one check covers both.
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

TempDir::TempDir() {
    // create_directory is false for a folder that is there already, so the one
    // made is this object's own (mkdtemp, which Windows lacks, does the same).
    std::random_device seed;
    std::mt19937_64 rng(seed());
    const auto base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        char name[32];
        // 13 characters, 12 hex digits from 48 random bits and the closing zero take 26 of the 32
        // bytes.
        std::snprintf(name, sizeof name, "pelmora-test-%012llx",
                      static_cast<unsigned long long>(rng() & 0xFFFFFFFFFFFFull));
        if (std::filesystem::create_directory(base / name)) {
            path_ = base / name;
            return;
        }
    }
    throw std::runtime_error("no temporary folder in " + base.string());
}

// The error_code form does not throw on a file it can't remove, which matters in a destructor.
TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::filesystem::path TempDir::operator/(const std::string& name) const {
    // Going through u8string makes the bytes count as UTF-8 on Windows too, where a plain string
    // would be read in the system's code page.
    return path_ / std::u8string(name.begin(), name.end());
}

std::vector<std::string> TempDir::Entries() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(path_)) {
        const std::u8string name = e.path().filename().u8string();
        names.emplace_back(name.begin(), name.end());
    }
    // directory_iterator gives no fixed order, so sorting lets tests compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace fixture
