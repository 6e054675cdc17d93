// `lantern export [BOOK] -o OUT.pdf`: the book as a PDF, every page as a reader paging
// forward sees it, then help and index. Exit 1 when a page could not be drawn (it is left
// out and named; the PDF is still written) or the PDF not written.

#include <cstdio>

#include "app/commands.h"
#include "authoring/book_pdf.h"
#include "authoring/contact_sheet.h"

namespace lantern {

namespace {

// What the PDF says of the book: its title and author (the book file's), its pages (as the
// contact sheet pages through them) and the index page's digits.
BookPdfDetails exportDetails(const ExportRequest& request) {
    const BookInfo& info = request.info;
    return {info.title, info.author, sheetPageNames(request.book, info.layout), info.layout.indexDigits};
}

}  // namespace

int runExportCommand(const ExportRequest& request) {
    const BookPdfDetails details = exportDetails(request);
    const DrawnBook drawn = drawBookPages(request.book, details.pageNames);
    for (const std::string& failure : drawn.failures) std::fprintf(stderr, "lantern export: %s\n", failure.c_str());
    std::string error;
    if (!writeBookPdf(request.output, details, drawn, error)) {
        std::fprintf(stderr, "lantern export: %s\n", error.c_str());
        return 1;
    }
    return drawn.failures.empty() ? 0 : 1;
}

}  // namespace lantern
