// `lantern play [BOOK] --keys KEYS | --keys-file FILE [--screens DIR] [--screen OUT.png]
// [--trace FILE] [--wav FILE] [--printer TARGET]`: the viewer headless on a book, its
// bookmark and printer LPT1 in the book's writable-files folder.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "app/commands.h"
#include "frontends/headless/key_script.h"
#include "host/file_printer.h"
#include "viewer/viewer_state.h"

namespace lantern {

namespace {

// The whole key file, or nothing with the reason; "-" is standard input.
std::optional<std::string> readKeyFile(const std::filesystem::path& file, std::string& error) {
    if (file == "-") return std::string(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    std::ifstream in(file, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in.good() && !in.eof()) {
        error = "cannot read the key file " + file.string();
        return std::nullopt;
    }
    if (!in.is_open()) {
        error = "cannot open the key file " + file.string();
        return std::nullopt;
    }
    return text;
}

}  // namespace

std::unique_ptr<Printer> openBookPrinter(const std::string& target, const BookFolders& folders) {
    if (!target.empty()) return openPrinterTarget(target, folders.state);
    return std::make_unique<StateFolderPrinter>(folders, openPrinterTarget({}, folders.state));
}

bool readPlayKeys(PlayRequest& request, std::string& error) {
    std::optional<std::vector<TypedKey>> typed;
    if (request.keys) {
        typed = parseKeyScript(*request.keys, error);
    } else if (std::optional<std::string> text = readKeyFile(*request.keysFile, error)) {
        typed = parseKeyScript(*text, error, KeyComments::Allowed);
        if (!typed) error = request.keysFile->string() + ": " + error;
    }
    if (!typed) return false;
    request.options.keys = std::move(*typed);
    return true;
}

int runPlayCommand(const PlayRequest& request) {
    const PlayOptions& options = request.options;

    BookFiles files(request.folders, {std::string(kBookmarkName)});
    const std::unique_ptr<Printer> printer = openBookPrinter(request.printerTarget, request.folders);
    const PlayResult result = playHeadless(options, files, *printer);
    if (!result.consoleText.empty()) std::printf("%s\n", result.consoleText.c_str());
    std::fflush(stdout);
    for (const std::string& message : result.errors) std::fprintf(stderr, "lantern play: %s\n", message.c_str());
    if (!result.stoppedAt.empty())
        std::fprintf(stderr, "lantern play: the keys ran out while the program waited for one on %s\n",
                     result.stoppedAt.c_str());
    return result.exitCode;
}

}  // namespace lantern
