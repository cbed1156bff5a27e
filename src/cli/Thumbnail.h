// The thumbnail verb's file work, apart from the command line.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace pelmora::cli {

// Writes `bytes` into `file` itself: truncated, then written. A thumbnail
// service creates the output file and reads back that same file, so the safe
// write of saves (a new file renamed over the target) would leave it reading
// its own empty one. FileCreateError or WriteError on failure, after which
// the file is left empty.
void WriteInPlace(const std::filesystem::path& file, const std::vector<uint8_t>& bytes);

}  // namespace pelmora::cli
