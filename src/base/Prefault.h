// Memory that is about to be written all over: its pages are made present in
// one call rather than one fault each, which on a virtual machine can cost
// ten times as much per page. A hint only: where the system cannot do it,
// the pages fault in as they are first touched, as before.
#pragma once

#include <cstddef>

namespace pelmora {

// The whole pages inside [at, at + bytes) are made present and writable.
// Their contents are left as they are.
void Prefault(void* at, size_t bytes);

}  // namespace pelmora
