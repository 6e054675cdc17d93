// Placeholder until `lantern sheet` lands.

#include <cstdio>

#include "app/commands.h"

namespace lantern {

int runSheetCommand(Arguments) {
    std::fputs("lantern: 'sheet' is not available in this build\n", stderr);
    return 1;
}

}  // namespace lantern
