// Whether the user watches standard error on a terminal (a console on
// Windows), so that a progress bar is worth drawing there.
#pragma once

namespace pelmora::cli {

bool StderrIsTerminal();

}  // namespace pelmora::cli
