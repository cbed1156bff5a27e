// A compiled gettext catalog (.mo) read from bytes held in memory. Every
// offset and length is checked against the bytes, so a damaged catalog reads
// as one without the broken strings, never past its end.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

namespace pelmora {

class MoCatalog {
  public:
    explicit MoCatalog(std::span<const uint8_t> bytes);

    // The translation of `msgid` in context `context` (msgfmt's
    // "context\x04msgid"); nullopt where the catalog has none.
    std::optional<std::string_view> Find(std::string_view context, std::string_view msgid) const;
    size_t Size() const { return strings_.size(); }

  private:
    std::unordered_map<std::string, std::string> strings_;
};

}  // namespace pelmora
