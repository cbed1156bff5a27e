// The page's clock. A blink's frames are held by the page's own timers, so
// the session's holds take no time here: the page's thread must never wait.
#pragma once

#include <emscripten/emscripten.h>

#include <cstdint>

#include "session/Clock.h"

namespace pelmora::web {

class WebClock : public session::Clock {
  public:
    uint32_t Milliseconds() override { return static_cast<uint32_t>(emscripten_get_now()); }
    void Sleep(uint32_t /*milliseconds*/) override {}
};

}  // namespace pelmora::web
