// The catalog: 147 entries, each naming a character file, a display name and
// the place of its layout record.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/Layout.h"

namespace pelmora {

inline constexpr int kEntryCount = 147;
// A head record: the character file's name (12 bytes), the display name (16
// bytes), both Shift-JIS padded with zero bytes, then the offset of the layout
// record (16 bits, little-endian).
inline constexpr int kRecordSize = 30;
inline constexpr size_t kOffRecordFile = 0;
inline constexpr size_t kRecordFileSize = 12;
inline constexpr size_t kOffRecordName = 12;
inline constexpr size_t kRecordNameSize = 16;
inline constexpr size_t kOffRecordLayout = 28;
inline constexpr int kHeadSize = kEntryCount * kRecordSize;  // 4410
inline constexpr const char* kCatalogFileName = "Pelmora.dat";

class Catalog {
  public:
    // Reads the catalog file, as far as a layout record can reach, and closes
    // it. Throws FileOpenError (with the full path) or ReadError.
    static Catalog Open(const std::filesystem::path& path);
    // Opens Pelmora.dat from the first of `folders` that has it, its name
    // compared ignoring case as character files' names are. When none has it,
    // CatalogNotFoundError names every folder searched.
    static Catalog OpenFirst(const std::vector<std::filesystem::path>& folders);
    // The file OpenFirst opens, or an empty path.
    static std::filesystem::path FindFirst(const std::vector<std::filesystem::path>& folders);
    // The same over the bytes of a catalog file, for tests and fuzzing.
    static Catalog FromBytes(std::vector<uint8_t> bytes);

    // The file opened, absolute; empty for a catalog made from bytes.
    const std::filesystem::path& Path() const { return path_; }
    // The 4410 head bytes as read.
    const std::array<uint8_t, kHeadSize>& CatalogHead() const { return head_; }
    // File names and display names of every entry, as the raw bytes of the file.
    const std::vector<std::string>& EntryFiles() const { return files_; }
    const std::vector<std::string>& EntryNames() const { return names_; }
    // The display name of an entry, converted to UTF-8.
    std::string EntryNameUtf8(int entry) const;
    uint16_t LayoutOffset(int entry) const;

    // Reads the layout record of an entry into `layout`. Only what the record
    // holds is written, and nothing at all when the record is refused:
    // ReadError when it is cut short, BadEntryError when it is beyond the limits.
    void ReadLayout(int entry, Layout& layout);

  private:
    explicit Catalog(std::vector<uint8_t> bytes);

    std::vector<uint8_t> bytes_;  // as far as a layout record can reach
    std::filesystem::path path_;
    std::array<uint8_t, kHeadSize> head_{};
    std::vector<std::string> files_;
    std::vector<std::string> names_;
};

// The folders the catalog is looked for in: the game folder first (none when
// `gameFolder` is empty), then `dataFolders` in order. A folder comes once.
std::vector<std::filesystem::path> CatalogFolders(
    const std::filesystem::path& gameFolder, const std::vector<std::filesystem::path>& dataFolders);

}  // namespace pelmora
