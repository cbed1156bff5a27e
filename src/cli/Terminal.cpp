/*
 * Asks isatty about the stderr descriptor, so redirected error output gives false.
 */
#include "cli/Terminal.h"

#include <unistd.h>

namespace pelmora::cli {

bool StderrIsTerminal() {
    return isatty(STDERR_FILENO) != 0;
}

}  // namespace pelmora::cli
