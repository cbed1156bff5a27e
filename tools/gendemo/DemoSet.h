// Writes the demo catalog and the character files it names.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace gendemo {

struct DemoSummary {
    std::size_t characterFiles = 0;
    std::size_t bytes = 0;              // catalog and character files together
    std::vector<std::string> problems;  // from the optional composition check
};

// With `check`, also composes every face's frames as the viewer does and
// reports where the result differs from painting the pose directly.
DemoSummary WriteDemoSet(const std::filesystem::path& catalog, const std::filesystem::path& folder,
                         bool check);

}  // namespace gendemo
