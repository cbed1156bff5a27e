// Code page 932 from a table made at build time off the build system's own
// converter, for builds whose system has none that agrees with it (the web
// build). Gives what AppendSjisChar gives on the system the table came from.
#pragma once

#include <string>
#include <string_view>

namespace pelmora::detail {

// As AppendSjisChar (data/SjisChar.h), from the table.
bool AppendCp932FromTable(std::string_view bytes, std::string& out);

}  // namespace pelmora::detail
