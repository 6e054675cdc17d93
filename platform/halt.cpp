#include "platform/halt.h"

#include <cstdio>

namespace lantern {

std::string runtimeErrorReport(int errorNumber) {
    // The place of the failure is ours to choose; we name no real address.
    char text[48];
    std::snprintf(text, sizeof text, "Runtime error %03d at 0000:0000.", errorNumber % 1000);
    return text;
}

}  // namespace lantern
