// Growing byte buffer with the integer encodings of the demo files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

namespace gendemo {

class ByteWriter {
  public:
    void U8(int v);
    // A signed byte; throws when v does not fit.
    void I8(int v);
    // 16 bits little-endian; v may be given signed (-32768..) or unsigned (..65535).
    void Le16(int v);
    void Le32(std::uint32_t v);
    // 16 bits big-endian.
    void Be16(std::uint16_t v);
    void Bytes(std::span<const std::uint8_t> bytes);
    void Fill(std::size_t count, std::uint8_t v);
    // Text in a fixed-width field, NUL-padded; throws when it is longer than the field.
    void Text(std::string_view text, std::size_t width);

    std::size_t Size() const { return bytes_.size(); }
    const std::vector<std::uint8_t>& Data() const { return bytes_; }
    std::vector<std::uint8_t>& Data() { return bytes_; }

  private:
    std::vector<std::uint8_t> bytes_;
};

// Writes the whole buffer to `path`, replacing the file; throws on failure.
void WriteFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

}  // namespace gendemo
