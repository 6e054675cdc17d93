#include "frontends/headless/headless_platform.h"

namespace lantern {

std::unique_ptr<ByteReader> NoFiles::openForReading(std::string_view, int& error) {
    error = pc_error::kFileNotFound;
    return nullptr;
}

int NoFiles::replaceWhole(std::string_view, std::string_view) { return pc_error::kAccessDenied; }

NoPrinter& noPrinter() {
    static NoPrinter printer;
    return printer;
}

NoFiles& noFiles() {
    static NoFiles files;
    return files;
}

HeadlessPlatform::HeadlessPlatform(Files& files, Printer& printer)
    : platform{graphics, console, speaker, printer, files, random} {
    startAsTheViewerDoes(graphics);
}

}  // namespace lantern
