// UTF-8 and UTF-16 on Windows: the program keeps text as UTF-8, the system's
// wide functions take UTF-16.
#pragma once

#include <string>
#include <string_view>

namespace pelmora {

// Invalid input (a lone surrogate, a bad UTF-8 sequence) becomes U+FFFD.
std::wstring Utf8ToWide(std::string_view utf8);
std::string WideToUtf8(std::wstring_view wide);

}  // namespace pelmora
