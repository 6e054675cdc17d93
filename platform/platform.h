#pragma once
// Everything the viewer and the interpreter may call outside themselves. A frontend
// (headless or window) builds one and hands it over; nothing is global.

#include "platform/console.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/printer.h"
#include "platform/random.h"
#include "platform/speaker.h"

namespace lantern {

struct Platform {
    Graphics& graphics;
    Console& console;
    Speaker& speaker;
    Printer& printer;
    Files& files;
    RandomSource& random;
};

}  // namespace lantern
