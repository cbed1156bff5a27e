// The front end's steady clock in milliseconds. The session reads it when an
// action starts a blink countdown or ends a blink; the front end gives the same
// clock's time to ViewerSession::Advance.
#pragma once

#include <cstdint>

namespace pelmora::session {

class Clock {
  public:
    virtual ~Clock() = default;
    virtual int64_t Now() = 0;
};

}  // namespace pelmora::session
