// Text the program gives on the command line (its help, its version) before any
// window exists.
#pragma once

namespace pelmora::app {

// Writes `text` where the user who started the program reads it: its standard
// output. On Windows a window program has none of its own: there the text goes
// where the output was sent (a file, a pipe), else to the console the program was
// started from, else, started from the desktop, into a message box.
void TellUser(const char* text);

}  // namespace pelmora::app
