// `lantern sheet [DIR] [-o OUT.png]`: the contact sheet of the book in DIR (the current
// folder by default), written to sheet.png unless -o says otherwise. Exit 1 when a page
// could not be drawn (its tile says why; the sheet is still written) or the picture not
// written, 2 for wrong arguments.

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/commands.h"
#include "authoring/contact_sheet.h"
#include "frontends/headless/png_file.h"

namespace lantern {

namespace {

constexpr std::string_view kUsage = "usage: lantern sheet [DIR] [-o OUT.png]\n";

int usageError(std::string_view why) {
    std::fprintf(stderr, "lantern sheet: %.*s\n%.*s", int(why.size()), why.data(), int(kUsage.size()), kUsage.data());
    return 2;
}

}  // namespace

int runSheetCommand(Arguments args) {
    std::filesystem::path folder = ".";
    std::filesystem::path output = "sheet.png";
    bool folderGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "-o") {
            if (i + 1 == args.size()) return usageError("-o needs a file name");
            output = args[++i];
        } else if (args[i].starts_with("-")) {
            return usageError("unknown option '" + std::string(args[i]) + "'");
        } else if (folderGiven) {
            return usageError("one folder only");
        } else {
            folder = args[i];
            folderGiven = true;
        }
    }
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) return usageError("no folder '" + folder.string() + "'");

    const ContactSheet sheet = makeContactSheet(folder, sheetPageNames(folder));
    for (const std::string& failure : sheet.failures) std::fprintf(stderr, "lantern sheet: %s\n", failure.c_str());
    std::string writeError;
    if (!writeBitmapPng(output, sheet.picture, writeError)) {
        std::fprintf(stderr, "lantern sheet: %s\n", writeError.c_str());
        return 1;
    }
    return sheet.failures.empty() ? 0 : 1;
}

}  // namespace lantern
