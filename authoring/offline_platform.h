#pragma once
// A whole platform for the authoring tools, which draw and read page scripts without a
// reader: keys never come, time is virtual (a "delay" costs nothing), printing goes
// nowhere. The files are whatever the tool hands over.

#include "frontends/headless/headless_console.h"
#include "frontends/headless/virtual_speaker.h"
#include "platform/platform.h"

namespace lantern {

class DiscardingPrinter : public Printer {
public:
    int printLine(std::string_view) override { return 0; }
};

// For tools that hand the interpreter its bytes themselves.
class NoFiles : public Files {
public:
    std::unique_ptr<ByteReader> openForReading(std::string_view, int& error) override {
        error = pc_error::kFileNotFound;
        return nullptr;
    }
    int replaceWhole(std::string_view, std::string_view) override { return pc_error::kAccessDenied; }
};

struct OfflinePlatform {
    // Without files, every script the interpreter opens is missing.
    explicit OfflinePlatform(Files* files = nullptr)
        : platform{graphics, console, speaker, printer, files != nullptr ? *files : noFiles, random} {
        int driver = kDriverCga;
        int mode = kModeCgaHi;
        graphics.initGraph(driver, mode, "");
    }
    OfflinePlatform(const OfflinePlatform&) = delete;
    OfflinePlatform& operator=(const OfflinePlatform&) = delete;

    Graphics graphics;
    HeadlessConsole console;
    VirtualSpeaker speaker;
    DiscardingPrinter printer;
    RandomSource random;
    NoFiles noFiles;
    Platform platform;
};

}  // namespace lantern
