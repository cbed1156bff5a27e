// One character of code page 932 through the system's converter: iconv on
// Linux (SjisIconv.cpp), the Windows code page functions on Windows
// (SjisWin.cpp). Sjis.cpp cuts the text into characters and decides what is
// no character, so both systems agree on every input.
#pragma once

#include <string>
#include <string_view>

namespace pelmora::detail {

// Appends the UTF-8 of the one- or two-byte character `bytes` to `out` and
// returns true, or returns false (appending nothing) when the system's table
// has no such character or no converter is there.
bool AppendSjisChar(std::string_view bytes, std::string& out);

}  // namespace pelmora::detail
