#pragma once
// Everything the viewer and the interpreter may call outside themselves. A frontend
// (headless or window) builds one and hands it over; nothing is global.

#include "platform/console.h"
#include "platform/files.h"
#include "platform/printer.h"
#include "platform/speaker.h"

namespace lantern {

// The emulated PC's graphics card and random numbers (pc/): no host provides them.
class Graphics;
class RandomSource;

struct Platform {
    Graphics& graphics;
    Console& console;
    Speaker& speaker;
    Printer& printer;
    Files& files;
    RandomSource& random;
};

}  // namespace lantern
