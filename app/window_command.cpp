// Placeholder until `lantern window` lands.

#include <cstdio>

#include "app/commands.h"

namespace lantern {

int runWindowCommand(Arguments) {
    std::fputs("lantern: 'window' is not available in this build\n", stderr);
    return 1;
}

}  // namespace lantern
