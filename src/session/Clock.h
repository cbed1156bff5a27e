// A millisecond count that goes up steadily and wraps around at 2^32, and a way to
// let time pass on it without using the processor. A blink holds each of its
// frames on the screen through it.
#pragma once

#include <cstdint>

namespace pelmora::session {

class Clock {
  public:
    virtual ~Clock() = default;
    virtual uint32_t Milliseconds() = 0;
    // Holds the calling thread for at least `milliseconds`; nothing else runs on it.
    virtual void Sleep(uint32_t milliseconds) = 0;
};

}  // namespace pelmora::session
