// The compiled message catalogs the build embeds (cmake/Messages.cmake writes
// their definitions): one a language, in the order of
// PELMORA_MESSAGE_LANGUAGES.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace pelmora {

struct EmbeddedCatalog {
    const char* language;  // "en", "pt_BR" ...
    std::span<const uint8_t> mo;
};

std::span<const EmbeddedCatalog> EmbeddedCatalogs();

}  // namespace pelmora
