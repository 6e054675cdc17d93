/*
 * Keeps the headless console's key queue filled from a key script as keys are wanted, and supplies
 * the do-nothing files and printer.
 */
#include "frontends/headless/headless_platform.h"

namespace lantern {

// Reads only when the queue is empty, and one readMore gives at most a token's keys. A script that
// has reached its end is dropped, so later calls do nothing.
void HeadlessConsole::topUp() {
    if (script_ == nullptr || keysLeft() > 0) return;
    scriptKeys_.clear();
    const KeyScriptReader::Read read = script_->readMore(scriptKeys_);
    if (read == KeyScriptReader::Read::BadToken || read == KeyScriptReader::Read::Unreadable) throw KeyScriptStopped{};
    if (read == KeyScriptReader::Read::End) script_ = nullptr;
    for (const TypedKey& key : scriptKeys_) type(key);
}

uint8_t HeadlessConsole::readKey() {
    topUp();
    return ConsoleModel::readKey();
}

void HeadlessConsole::awaitKey() {
    topUp();
    if (keysLeft() == 0) throw KeysRanOut{};
}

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

// platform is declared after the members it refers to, so they are built before it is.
HeadlessPlatform::HeadlessPlatform(Files& files, Printer& printer)
    : platform{graphics, console, speaker, printer, files, random} {
    startAsTheViewerDoes(graphics);
}

}  // namespace lantern
