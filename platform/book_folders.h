#pragma once
// Which book a run opens and where its writable files go. The pages are read from the
// book's folder; the bookmark and the printer's LPT1 are written there too when the folder
// is writable (a reader's own copy of a book keeps its "resume" beside the pages), and
// otherwise (a book installed read-only) in $XDG_STATE_HOME/lantern/<book>/, by default
// ~/.local/state/lantern/<book>/, created when first written to.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "platform/printer.h"

namespace lantern {

inline constexpr std::string_view kFirstPageName = "0";

struct BookFolders {
    std::filesystem::path book;   // the page scripts
    std::filesystem::path state;  // the bookmark and LPT1: the book itself or a folder of its own
};

// The book folder named on the command line, or with none the current folder when it
// holds page "0", else the first of the bundled candidates that does. Nothing, with a
// one-line error naming the folder and what is wrong, when there is no such book.
std::optional<std::filesystem::path> chooseBook(const std::optional<std::filesystem::path>& named,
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

BookFolders bookFolders(const std::filesystem::path& book);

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
// at the first printed line, and the line then goes to the printer that was given.
class StateFolderPrinter : public Printer {
public:
    StateFolderPrinter(std::filesystem::path folder, Printer& printer) : folder_(std::move(folder)), printer_(printer) {}
    int printLine(std::string_view text) override;

private:
    std::filesystem::path folder_;
    Printer& printer_;
    bool created_ = false;
};

}  // namespace lantern
