// Writes the demo catalog and the character files it names.
#pragma once

#include <cstddef>
#include <filesystem>

namespace gendemo {

struct DemoSummary {
    std::size_t characterFiles = 0;
    std::size_t bytes = 0;  // catalog and character files together
};

DemoSummary WriteDemoSet(const std::filesystem::path& catalog, const std::filesystem::path& folder);

}  // namespace gendemo
