/*
 * Appends encoded integers, raw bytes and padded text to one growing vector, and writes finished
 * buffers to disk. The checked encoders test their argument before they append, so a throw leaves
 * the buffer as it was. Failures surface as exceptions.
 */
#include "ByteWriter.h"

#include <fstream>
#include <stdexcept>
#include <string>

namespace gendemo {

void ByteWriter::U8(int v) {
    if (v < 0 || v > 255) {
        throw std::out_of_range("byte value out of range: " + std::to_string(v));
    }
    bytes_.push_back(static_cast<std::uint8_t>(v));
}

void ByteWriter::I8(int v) {
    if (v < -128 || v > 127) {
        throw std::out_of_range("signed byte out of range: " + std::to_string(v));
    }
    bytes_.push_back(static_cast<std::uint8_t>(v & 0xFF));
}

void ByteWriter::Le16(int v) {
    // The range joins signed and unsigned 16-bit values, so -1 and 65535 both pass and give the
    // same bytes FF FF.
    if (v < -32768 || v > 65535) {
        throw std::out_of_range("16-bit value out of range: " + std::to_string(v));
    }
    const auto u = static_cast<std::uint16_t>(v & 0xFFFF);
    bytes_.push_back(static_cast<std::uint8_t>(u & 0xFF));
    bytes_.push_back(static_cast<std::uint8_t>(u >> 8));
}

void ByteWriter::Le32(std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) {
        bytes_.push_back(static_cast<std::uint8_t>((v >> shift) & 0xFF));
    }
}

void ByteWriter::Be16(std::uint16_t v) {
    bytes_.push_back(static_cast<std::uint8_t>(v >> 8));
    bytes_.push_back(static_cast<std::uint8_t>(v & 0xFF));
}

void ByteWriter::Bytes(std::span<const std::uint8_t> bytes) {
    // The span must not view this writer's own buffer, because insert may reallocate it.
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
}

void ByteWriter::Fill(std::size_t count, std::uint8_t v) {
    bytes_.insert(bytes_.end(), count, v);
}

void ByteWriter::Text(std::string_view text, std::size_t width) {
    if (text.size() > width) {
        throw std::length_error("text does not fit its field of " + std::to_string(width) +
                                " bytes");
    }
    for (char c : text) {
        bytes_.push_back(static_cast<std::uint8_t>(c));
    }
    // Text that fills the field exactly gets no NUL: 12 characters in a width of 12 add no
    // padding.
    Fill(width - text.size(), 0);
}

void WriteFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    // Binary mode keeps Windows from expanding each 0x0A byte to 0D 0A.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        throw std::runtime_error("cannot create " + path.string());
    }
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

}  // namespace gendemo
