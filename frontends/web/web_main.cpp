// The web edition's entry: the viewer on the book the page fetched, laid out as its book
// file says, its end reported to the page (the page, not the program, decides what
// follows). A book file with errors ends it at once with exit code 1 and the errors.

#include <exception>
#include <string>

#include "book_file/book_file.h"
#include "frontends/web/page_host.h"
#include "frontends/web/screen_text.h"
#include "frontends/web/web_files.h"
#include "frontends/web/web_host.h"
#include "pc/real_time_pc.h"
#include "platform/halt.h"
#include "viewer/viewer.h"

int main() {
    using namespace lantern;
    PageHost host;
    WebFiles files;
    WebPrinter printer;
    RealTimePc pc(host, files, printer);
    ScreenText text(pc.graphics(), pc.console());
    host.tellTextOf(text);
    const BookFileRead book = readBookFile(files, "");
    if (!book.book) {
        std::string errors;
        for (const BookFileError& error : book.errors)
            errors += (errors.empty() ? "" : "\n") + formatBookFileError("book/book.toml", error);
        lantern_host_end(1, errors.c_str());
        return 0;
    }
    lantern_host_book(book.book->title.c_str(), book.book->language.c_str());
    try {
        startViewer(pc.platform(), book.book->layout);
    } catch (const Halt& halt) {
        pc.present();
        lantern_host_end(halt.exitCode, halt.consoleText.c_str());
    } catch (const std::exception& error) {
        lantern_host_end(70, error.what());
    }
    return 0;
}
