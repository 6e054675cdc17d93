#pragma once
// The subcommands of `lantern`, each given its options as the command line parsed them
// and returning the process exit code; their own errors print to stderr (2 for input that
// cannot be used, as for a wrong command line).

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/book_folders.h"
#include "book_file/book_file.h"
#include "frontends/headless/headless_play.h"
#include "frontends/headless/key_script.h"
#include "frontends/terminal/terminal_host.h"

namespace lantern {

struct RenderRequest {
    std::filesystem::path script;
    std::optional<std::filesystem::path> output;  // default: SCRIPT's file name + .png, here
    bool aspect = false;
};

struct PlayRequest {
    BookFolders folders;
    std::string printerTarget;                     // see openBookPrinter
    std::optional<std::string> keys;
    std::optional<std::filesystem::path> keysFile;  // "-": standard input
    PlayOptions options;                            // the keys of --keys once read
    // The key file once opened (and, when it can be read twice, read through), read on as
    // the program wants its keys; its name as messages give it.
    std::shared_ptr<KeyScriptReader> keyScript;
    std::string keyFileName;
};

struct CheckRequest {
    std::vector<std::filesystem::path> paths;  // the book when none
    bool fix = false;
};

struct SheetRequest {
    std::filesystem::path book;
    BookLayout layout = classicBook();
    std::filesystem::path output = "sheet.png";
};

// `lantern publish`: the book as a static web site in site.
struct PublishRequest {
    std::filesystem::path book;
    std::filesystem::path site;
    std::optional<std::filesystem::path> bundle;  // --bundle; default: installedBundle
    std::filesystem::path installedBundle;        // the one that comes with this program (InstallLayout)
    std::optional<std::string> title;             // default: the book file's, else the book folder's name
    bool force = false;                           // publish a book with errors too
};

// The book file of a book's folder (the classic book when it has none); nothing when the
// file has errors, which are printed on stderr, one line each, FILE:LINE:COLUMN: error: ....
std::optional<BookInfo> readBookOf(const std::filesystem::path& book);

// `lantern export`: the book as a PDF.
struct ExportRequest {
    std::filesystem::path book;
    std::filesystem::path output;
    BookInfo info;  // the book file's (title, author, layout)
};

// `lantern new`: a starter book in folder.
struct NewRequest {
    std::filesystem::path folder;
    std::optional<std::string> title;  // default: the folder's name
};

int runRenderCommand(const RenderRequest& request);
// The keys of --keys into request.options.keys, or --keys-file opened as
// request.keyScript; false with the reason in one line.
bool readPlayKeys(PlayRequest& request, std::string& error);
int runPlayCommand(const PlayRequest& request);
int runCheckCommand(const CheckRequest& request);
// The check itself, its findings printed to output: what it found.
struct CheckSummary {
    bool found = false;   // a warning or an error
    bool errors = false;  // an error: a book that cannot be read to its end
    bool unreadable = false;
};
CheckSummary runCheck(const CheckRequest& request, std::FILE* output);
int runSheetCommand(const SheetRequest& request);
int runPublishCommand(const PublishRequest& request);
int runExportCommand(const ExportRequest& request);
int runNewCommand(const NewRequest& request);
// `lantern --where`: the book and the folder of its bookmark and printout.
int runWhereCommand(const BookFolders& folders);

// The printer a user names with --printer: a file, "-" for standard output or "|COMMAND";
// empty: the file LPT1 in the book's writable-files folder, made when first printed to.
std::unique_ptr<Printer> openBookPrinter(const std::string& target, const BookFolders& folders);

// `lantern --terminal`: the viewer in the terminal of standard input and output.
struct TerminalRequest {
    BookFolders folders;
    BookLayout layout;  // as its book file says
    std::string printerTarget;  // see openBookPrinter
    TerminalOptions options;
};
// Gives the terminal back before it says how the program ended.
int runTerminalViewer(const TerminalRequest& request);

// The window runs in a program of its own, so that nothing else loads the display and
// sound libraries; the command line checks its arguments first and then hands over.
struct WindowRequest {
    // Terminal: the terminal viewer with the speaker on the sound card, which only the
    // window program can play.
    enum class Kind { Viewer, Preview, Terminal } kind = Kind::Viewer;
    BookFolders folders;           // Viewer, Terminal
    BookLayout layout;             // Viewer, Terminal: as its book file says
    std::string printerTarget;     // Viewer, Terminal: see openBookPrinter
    std::filesystem::path script;  // Preview: a readable page script
    TerminalOptions terminal;      // Terminal
};

}  // namespace lantern
