// Choosing faces for the export verbs.
#pragma once

#include <string>
#include <vector>

#include "data/Compose.h"
#include "data/Portrait.h"

namespace pelmora::cli {

// Parses "--pose SLOT:FACE,EYE,MOUTH" values against the loaded entry. Unset slots
// stay at face 0, eye 0, mouth 0. Out-of-range values are a UsageError that names
// the valid range.
Choice ParsePoses(const std::vector<std::string>& poses, const Portrait& picture);

}  // namespace pelmora::cli
