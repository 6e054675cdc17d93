#pragma once
// Which book a run opens and where its writable files go. The pages are read from the
// book's folder; the bookmark and the printer's LPT1 are written there too when the folder
// is writable (a reader's own copy of a book keeps its "resume" beside the pages), and
// otherwise (a book installed read-only) in $XDG_STATE_HOME/lantern/<book>/, by default
// ~/.local/state/lantern/<book>/, created when first written to.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/directory_files.h"
#include "platform/printer.h"

namespace lantern {

inline constexpr std::string_view kFirstPageName = "0";

struct BookFolders {
    std::filesystem::path book;   // the page scripts
    std::filesystem::path state;  // the bookmark and LPT1: the book itself or a folder of its own
};

struct ChosenBook {
    std::filesystem::path folder;
    bool bundled = false;  // the book that comes with the program, which readers do not write to
};

// The book folder named on the command line, which must hold page "0"; or with none the
// current folder when it holds a numbered page script (an author's book that lost its
// first page still opens, and stops with the run-time error as it always did), else the
// first of the bundled candidates that holds page "0". Nothing, with a one-line error
// naming the folder and what is wrong, when there is no such book.
std::optional<ChosenBook> chooseBook(const std::optional<std::filesystem::path>& named,
                                                const std::filesystem::path& current,
                                                const std::vector<std::filesystem::path>& bundled,
                                                std::string& error);

// The book's own folder under the state home: $XDG_STATE_HOME/lantern/<book>, or
// $HOME/.local/state/lantern/<book>. environment looks the variables up (getenv in the
// program, a table in tests).
using Environment = std::optional<std::string> (*)(const char* name);
std::filesystem::path stateHomeFolder(const std::filesystem::path& book, Environment environment);
std::optional<std::string> processEnvironment(const char* name);

// The folder for the bookmark and LPT1 of a book: the book's folder when this user may
// write there, else its state home folder.
std::filesystem::path writableFilesFolder(const std::filesystem::path& book);

// The folders of a chosen book. The bundled book keeps its bookmark in the state home even
// where it could be written to (a build tree's source), so that it is never changed.
BookFolders bookFolders(const ChosenBook& book);

// Creates the state folder if it is missing; false when it cannot be.
bool createFolder(const std::filesystem::path& folder);

// The files of a book as the viewer sees them: pages from the book's folder, the named
// writable files (the bookmark) from the state folder, which is created at the first write.
// A state folder that cannot be created answers a write with "path not found", so the
// viewer reports it as it would a write-protected disk.
class BookFiles : public Files {
public:
    BookFiles(BookFolders folders, std::vector<std::string> stateNames);
    std::unique_ptr<ByteReader> openForReading(std::string_view name, int& error) override;
    int replaceWhole(std::string_view name, std::string_view bytes) override;

private:
    DirectoryFiles& filesFor(std::string_view name);

    BookFolders folders_;
    std::vector<std::string> stateNames_;
    DirectoryFiles book_;
    DirectoryFiles state_;
};

// The printer LPT1 of a book, by default a file in the state folder: the folder is created
// at the first printed line, and the lines then go to the printer that was given.
class StateFolderPrinter : public Printer {
public:
    StateFolderPrinter(std::filesystem::path folder, std::unique_ptr<Printer> printer)
        : folder_(std::move(folder)), printer_(std::move(printer)) {}
    int printLine(std::string_view text) override;
    int endForm() override { return printer_->endForm(); }

private:
    std::filesystem::path folder_;
    std::unique_ptr<Printer> printer_;
    bool created_ = false;
};

}  // namespace lantern
