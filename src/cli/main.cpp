// pelmora-cli: lists the catalog, shows layouts, exports composed pictures.
#include <string>
#include <vector>

#include "cli/Verbs.h"

int main(int argc, char** argv) {
    return pelmora::cli::RunCli(std::vector<std::string>(argv + 1, argv + argc));
}
