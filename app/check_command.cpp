// Placeholder until `lantern check` lands.

#include <cstdio>

#include "app/commands.h"

namespace lantern {

int runCheckCommand(Arguments) {
    std::fputs("lantern: 'check' is not available in this build\n", stderr);
    return 1;
}

}  // namespace lantern
