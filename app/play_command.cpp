// Placeholder until `lantern play` lands.

#include <cstdio>

#include "app/commands.h"

namespace lantern {

int runPlayCommand(Arguments) {
    std::fputs("lantern: 'play' is not available in this build\n", stderr);
    return 1;
}

}  // namespace lantern
