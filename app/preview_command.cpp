// Placeholder until `lantern preview` lands.

#include <cstdio>

#include "app/commands.h"

namespace lantern {

int runPreviewCommand(Arguments) {
    std::fputs("lantern: 'preview' is not available in this build\n", stderr);
    return 1;
}

}  // namespace lantern
