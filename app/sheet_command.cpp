// `lantern sheet [BOOK] [-o OUT.png]`: the contact sheet of a book (the one `lantern`
// would open by default), written to sheet.png unless -o says otherwise. Exit 1 when a page
// could not be drawn (its tile says why; the sheet is still written) or the picture not
// written, 2 for wrong arguments.

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/commands.h"
#include "authoring/contact_sheet.h"
#include "frontends/headless/png_file.h"

namespace lantern {

int runSheetCommand(const SheetRequest& request) {
    const std::filesystem::path& folder = request.book;
    const std::filesystem::path& output = request.output;
    const ContactSheet sheet = makeContactSheet(folder, sheetPageNames(folder, request.layout));
    for (const std::string& failure : sheet.failures) std::fprintf(stderr, "lantern sheet: %s\n", failure.c_str());
    std::string writeError;
    if (!writeBitmapPng(output, sheet.picture, writeError)) {
        std::fprintf(stderr, "lantern sheet: %s\n", writeError.c_str());
        return 1;
    }
    return sheet.failures.empty() ? 0 : 1;
}

}  // namespace lantern
