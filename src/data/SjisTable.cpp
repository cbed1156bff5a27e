#include "data/Cp932Table.h"
#include "data/SjisChar.h"

namespace pelmora::detail {

// Builds without a code page 932 converter that agrees with the others (the
// web build: its C library has none) read the table.
bool AppendSjisChar(std::string_view bytes, std::string& out) {
    return AppendCp932FromTable(bytes, out);
}

}  // namespace pelmora::detail
