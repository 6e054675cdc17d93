// Placeholder until `lantern render` lands.

#include <cstdio>

#include "app/commands.h"

namespace lantern {

int runRenderCommand(Arguments) {
    std::fputs("lantern: 'render' is not available in this build\n", stderr);
    return 1;
}

}  // namespace lantern
