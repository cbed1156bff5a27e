/*
 * Reads a catalog into memory once, then serves its entries' names and layout records from that
 * copy. A catalog opened from a path and one built from bytes both go through the private
 * constructor, which copies out the head and splits it into the two name lists. Layout records are
 * parsed only when asked for: the offset in an entry's head record is the position in the kept
 * bytes where a bounds-checked reader starts. When several folders are searched, the earliest one
 * holding the file wins.
 */
#include "data/Catalog.h"

#include <algorithm>
#include <system_error>

#include "base/ByteIo.h"
#include "base/ByteSource.h"
#include "base/DataFolders.h"
#include "base/Errors.h"
#include "base/Utf8Path.h"
#include "data/EntryFile.h"
#include "data/Sjis.h"

namespace pelmora {

namespace {

// Text of a NUL-padded field: up to the first NUL, or the whole field.
std::string FieldText(const uint8_t* field, size_t size) {
    size_t n = 0;
    while (n < size && field[n] != 0) {
        ++n;
    }
    return std::string(reinterpret_cast<const char*>(field), n);
}

// No layout record reaches further than this: its offset is 16 bits, and a
// record of three slots of sixteen faces of six mouth frames holds 972 bytes.
constexpr size_t kMostBytesRead = 65536 + 1024;

// Walks forward from a given offset and throws rather than pass the end of the bytes. It holds a
// reference, so the vector must outlive it.
class RecordReader {
  public:
    RecordReader(const std::vector<uint8_t>& bytes, size_t at) : bytes_(bytes), at_(at) {}

    void Read(void* dst, size_t n) {
        // The position is compared first because the subtraction is unsigned: an offset of 60000
        // into 5000 bytes would wrap to a huge count and let the copy through.
        if (at_ > bytes_.size() || bytes_.size() - at_ < n) {
            throw ReadError();
        }
        std::copy_n(bytes_.data() + at_, n, static_cast<uint8_t*>(dst));
        at_ += n;
    }
    int8_t S8() {
        int8_t v = 0;
        Read(&v, 1);
        return v;
    }
    int16_t S16() {
        uint8_t b[2];
        Read(b, 2);
        // Low byte first: FE FF gives 0xFFFE, which the cast turns into -2.
        return static_cast<int16_t>(b[0] | (b[1] << 8));
    }

  private:
    const std::vector<uint8_t>& bytes_;
    size_t at_;
};

}  // namespace

Catalog::Catalog(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {
    // The loop below reads all 147 records unchecked, so anything shorter than the head has to
    // stop here.
    if (bytes_.size() < static_cast<size_t>(kHeadSize)) {
        throw ReadError();
    }
    if (bytes_.size() > kMostBytesRead) {
        bytes_.resize(kMostBytesRead);
        bytes_.shrink_to_fit();
    }
    std::copy_n(bytes_.begin(), kHeadSize, head_.begin());
    files_.reserve(kEntryCount);
    names_.reserve(kEntryCount);
    for (int i = 0; i < kEntryCount; ++i) {
        const uint8_t* record = head_.data() + i * kRecordSize;
        files_.push_back(FieldText(record + kOffRecordFile, kRecordFileSize));
        names_.push_back(FieldText(record + kOffRecordName, kRecordNameSize));
    }
}

Catalog Catalog::Open(const std::filesystem::path& path) {
    const auto full = std::filesystem::absolute(path);
    const auto file = ByteSource::OpenFile(full);
    if (!file) {
        throw FileOpenError(PathToUtf8(full));
    }
    std::vector<uint8_t> bytes(std::min<uint64_t>(file->Size(), kMostBytesRead));
    // Shrinks the buffer to what was really read, so a short read leaves no zero tail and the
    // constructor's size check judges the true length.
    bytes.resize(file->ReadAt(0, bytes.data(), bytes.size()));
    Catalog catalog(std::move(bytes));
    catalog.path_ = full.lexically_normal();
    return catalog;
}

std::filesystem::path Catalog::FindFirst(const std::vector<std::filesystem::path>& folders) {
    for (const auto& folder : folders) {
        std::filesystem::path found = FindFileIgnoringCase(folder, kCatalogFileName);
        if (!found.empty()) {
            return found;
        }
    }
    return {};
}

Catalog Catalog::OpenFirst(const std::vector<std::filesystem::path>& folders) {
    const std::filesystem::path found = FindFirst(folders);
    if (!found.empty()) {
        return Open(found);
    }
    std::vector<std::string> searched;
    for (const auto& folder : folders) {
        std::error_code ec;
        const auto absolute = std::filesystem::absolute(folder, ec);
        searched.push_back(PathToUtf8((ec ? folder : absolute).lexically_normal()));
    }
    throw CatalogNotFoundError(kCatalogFileName, std::move(searched));
}

Catalog Catalog::FromBytes(std::vector<uint8_t> bytes) {
    return Catalog(std::move(bytes));
}

std::string Catalog::EntryNameUtf8(int entry) const {
    return SjisToUtf8(names_.at(static_cast<size_t>(entry)));
}

uint16_t Catalog::LayoutOffset(int entry) const {
    // `entry` must be 0 to 146, which ReadLayout makes sure of before it calls. For entry 1 the
    // offset is at bytes 58 and 59 of the head.
    const uint8_t* record = head_.data() + entry * kRecordSize;
    return byteio::GetU16(record + kOffRecordLayout);
}

void Catalog::ReadLayout(int entry, Layout& layout) {
    if (entry < 0 || entry >= kEntryCount) {
        throw BadEntryError(Message("entry.missing", {entry}));
    }
    RecordReader in(bytes_, LayoutOffset(entry));

    // Read into a copy so that a refused record leaves the caller's layout as it was,
    // and so that nothing is ever written beyond the tables.
    Layout next = layout;
    next.tilesWide = in.S8();
    next.tilesHigh = in.S8();
    next.charCount = in.S16();
    next.baseTiles = in.S16();
    // Each count is checked before the loop it bounds, because the loops use it to index the
    // layout's tables. Moving a check below its loop would let a bad record choose the index.
    CheckPicture(next, entry);
    for (int s = 0; s < next.Slots(); ++s) {
        FaceTable& table = next.faceTables[static_cast<size_t>(s)];
        table.faceCount = in.S16();
        CheckFaceCount(table.faceCount, entry, s);
        for (int f = 0; f < table.Count(); ++f) {
            FaceRecord& face = table.faces[static_cast<size_t>(f)];
            in.Read(&face.eyeWide, 1);
            in.Read(&face.eyeHigh, 1);
            in.Read(&face.eyeX, 1);
            in.Read(&face.eyeY, 1);
            in.Read(&face.eyeCount, 1);
            in.Read(&face.mouthCount, 1);
            in.Read(&face.mouthX, 1);
            in.Read(&face.mouthY, 1);
            CheckFrameCounts(face, entry, s, f);
            for (int k = 0; k < face.MouthFrames(); ++k) {
                MouthSize& m = face.mouths[static_cast<size_t>(k)];
                m.mouthWide = in.S8();
                m.mouthHigh = in.S8();
            }
        }
    }
    CheckLayout(next, entry);
    // Reached only when no read or check threw. Table parts the record does not cover keep the
    // caller's earlier values, since `next` began as a copy.
    layout = next;
}

std::vector<std::filesystem::path> CatalogFolders(
    const std::filesystem::path& gameFolder,
    const std::vector<std::filesystem::path>& dataFolders) {
    std::vector<std::filesystem::path> folders;
    std::vector<std::filesystem::path> seen;
    // Folders are compared by absolute, normalized path, but the list keeps the caller's own
    // spelling. A repeat is dropped, so a folder keeps its earliest place.
    const auto add = [&](const std::filesystem::path& folder) {
        std::error_code ec;
        const auto absolute = std::filesystem::absolute(folder, ec);
        auto key = (ec ? folder : absolute).lexically_normal();
        // "a/b/" and "a/b" are one folder.
        if (!key.has_filename() && key.has_parent_path()) {
            key = key.parent_path();
        }
        if (std::find(seen.begin(), seen.end(), key) == seen.end()) {
            seen.push_back(key);
            folders.push_back(folder);
        }
    };
    if (!gameFolder.empty()) {
        add(gameFolder);
    }
    for (const auto& folder : dataFolders) {
        add(folder);
    }
    return folders;
}

}  // namespace pelmora
