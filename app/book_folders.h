#pragma once
// Which book a run opens and where its writable files go. The pages are read from the
// book's folder. The bookmark and the printer's LPT1 are written there too when the folder
// is the reader's own copy of a book: owned by the user who runs it and writable by them,
// and neither the bundled book nor in a place where software is installed (/usr, /opt,
// /snap, ...; root owns those, so ownership alone cannot tell). Every other book (one
// installed read-only, one of another user, the bundled one, whoever runs it) keeps them
// in its state folder (app/state_folder.h), made when first written to.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/state_folder.h"
#include "host/directory_files.h"
#include "platform/printer.h"

namespace lantern {

inline constexpr std::string_view kFirstPageName = "0";

struct BookFolders {
    std::filesystem::path book;   // the page scripts
    std::filesystem::path state;  // the bookmark and LPT1: the book itself or a folder of its own
    // The folder of Lantern's own that a state folder lies in ($XDG_STATE_HOME/lantern);
    // empty when the book keeps its own files.
    std::filesystem::path stateRoot;
    std::string noState;  // when state is empty: why there is no state folder
};

struct ChosenBook {
    std::filesystem::path folder;
    bool bundled = false;  // the book that comes with the program, which readers do not write to
};

// The book folder named on the command line, which must hold page "0" (the bundled book
// when it is the same folder); or with none the current folder when it holds a numbered
// page script (an author's book that lost its first page still opens, and stops with the
// run-time error as it always did), else the first of the bundled candidates that holds
// page "0". Nothing, with a one-line error naming the folder and what is wrong, when there
// is no such book.
std::optional<ChosenBook> chooseBook(const std::optional<std::filesystem::path>& named,
                                     const std::filesystem::path& current,
                                     const std::vector<std::filesystem::path>& bundled, std::string& error);

// Whether a book keeps its bookmark and printout in its own folder (see above).
bool keepsItsOwnFiles(const ChosenBook& book);

// The folders of a chosen book.
BookFolders bookFolders(const ChosenBook& book, Environment environment = processEnvironment);

// Makes the state folder when it is missing and checks it; false with why when there is
// none or it may not be used. Nothing to do for a book that keeps its own files.
bool prepareStateFolder(const BookFolders& folders, std::string& why);

// The files of a book as the viewer sees them: pages from the book's folder, the named
// writable files (the bookmark) from the state folder, which is made at the first write.
// Those are regular files only, never read or written through a link, and private (0600)
// in a state folder. A state folder that cannot be made or used answers a write with
// "path not found", so the viewer reports it as it would a write-protected disk, and the
// reason is said once on stderr.
class BookFiles : public Files {
public:
    BookFiles(BookFolders folders, std::vector<std::string> stateNames);
    std::unique_ptr<ByteReader> openForReading(std::string_view name, int& error) override;
    int replaceWhole(std::string_view name, std::string_view bytes) override;

private:
    bool isStateName(std::string_view name) const;

    BookFolders folders_;
    std::vector<std::string> stateNames_;
    DirectoryFiles book_;
    DirectoryFiles state_;
    bool told_ = false;
};

// The printer LPT1 of a book, by default a file in the state folder: the folder is made at
// the first printed line, and the lines then go to the printer that was given. A state
// folder that cannot be made or used is "not ready".
class StateFolderPrinter : public Printer {
public:
    StateFolderPrinter(BookFolders folders, std::unique_ptr<Printer> printer)
        : folders_(std::move(folders)), printer_(std::move(printer)) {}
    int printLine(std::string_view text) override;
    int endForm() override { return printer_->endForm(); }
    void waitThrough(PrinterWait* wait) override { printer_->waitThrough(wait); }

private:
    BookFolders folders_;
    std::unique_ptr<Printer> printer_;
    bool prepared_ = false;
};

}  // namespace lantern
