// The page's clock: the milliseconds of performance.now(), the clock the page's
// timeouts run on.
#pragma once

#include <emscripten/emscripten.h>

#include <cstdint>

#include "session/Clock.h"

namespace pelmora::web {

class WebClock : public session::Clock {
  public:
    int64_t Now() override { return static_cast<int64_t>(emscripten_get_now()); }
};

}  // namespace pelmora::web
