// The zoom factors the viewer shows its picture at: each picture pixel becomes a
// zoom × zoom block on the screen.
#pragma once

namespace pelmora::session {

inline constexpr int kMinZoom = 1;
inline constexpr int kMaxZoom = 4;

}  // namespace pelmora::session
