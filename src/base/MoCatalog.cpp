/*
 * Loads a compiled gettext catalog into a hash map once, in the constructor, so lookups no longer
 * touch the input bytes. The magic word settles the byte order, the words at 8, 12 and 16 give the
 * string count and the offsets of the two tables, and a bounds-checked reader fetches the strings
 * pair by pair. A bad magic word or a short header leaves the map empty, so lookups then find
 * nothing.
 */
#include "base/MoCatalog.h"

namespace pelmora {

namespace {

constexpr uint32_t kMagic = 0x950412de;
constexpr uint32_t kMagicSwapped = 0xde120495;

class Reader {
  public:
    Reader(std::span<const uint8_t> bytes, bool bigEndian) : bytes_(bytes), big_(bigEndian) {}

    // The offset is 64-bit so that a 32-bit table offset plus index * 8 cannot wrap around and
    // pass the size check.
    std::optional<uint32_t> Word(uint64_t offset) const {
        if (offset + 4 > bytes_.size()) {
            return std::nullopt;
        }
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            const uint32_t b = bytes_[static_cast<size_t>(offset) + static_cast<size_t>(i)];
            v |= big_ ? b << (8 * (3 - i)) : b << (8 * i);
        }
        return v;
    }

    // Entry `index` of a string table at `table`: its length and offset, and
    // the bytes there, which must end in a NUL.
    std::optional<std::string_view> String(uint64_t table, uint64_t index) const {
        const auto length = Word(table + index * 8);
        const auto offset = Word(table + index * 8 + 4);
        // The >= leaves room for the NUL: in 100 bytes, offset 90 with length 10 fails, as the NUL
        // would sit at index 100.
        if (!length || !offset || uint64_t{*offset} + *length >= bytes_.size() ||
            bytes_[*offset + *length] != 0) {
            return std::nullopt;
        }
        return std::string_view(reinterpret_cast<const char*>(bytes_.data()) + *offset, *length);
    }

  private:
    std::span<const uint8_t> bytes_;
    bool big_;
};

}  // namespace

MoCatalog::MoCatalog(std::span<const uint8_t> bytes) {
    const auto magic = Reader(bytes, false).Word(0);
    if (!magic || (*magic != kMagic && *magic != kMagicSwapped)) {
        return;
    }
    const Reader r(bytes, *magic == kMagicSwapped);
    const auto count = r.Word(8);
    const auto originals = r.Word(12);
    const auto translations = r.Word(16);
    if (!count || !originals || !translations) {
        return;
    }
    for (uint32_t i = 0; i < *count; ++i) {
        const auto original = r.String(*originals, i);
        const auto translation = r.String(*translations, i);
        if (!original || !translation) {
            break;  // the tables end early: the strings read so far are kept
        }
        if (!original->empty()) {  // the empty msgid is the catalog's header
            // emplace keeps the first translation when an msgid occurs twice.
            strings_.emplace(*original, *translation);
        }
    }
}

std::optional<std::string_view> MoCatalog::Find(std::string_view context,
                                                std::string_view msgid) const {
    std::string id(context);
    id += '\x04';
    id += msgid;
    if (const auto it = strings_.find(id); it != strings_.end()) {
        // The view points into strings_, so it must not outlive the catalog.
        return it->second;
    }
    return std::nullopt;
}

}  // namespace pelmora
