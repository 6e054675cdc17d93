/*
 * Parses lantern's command line with CLI11 and runs the chosen command. declare binds the options
 * of the top level and of each subcommand into one Parsed. runCommandLine parses and turns help,
 * version and parse errors into exit codes. dispatch then checks the combinations, resolves the
 * book through BookChoice::resolve, reads its book file, and hands a filled request to that
 * command's run function or to startWindow. commandLineOptions declares the same tree on a fresh
 * app only to list each command's option names, and usage lines come from usageOf rather than
 * CLI11's own format.
 */
#include "app/command_line.h"

#include <CLI/CLI.hpp>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "authoring/new_book.h"
#include "language_server/stdio_server.h"

namespace lantern {

namespace {

namespace fs = std::filesystem;

// Returned for every misuse of options and for a book choice that names no book.
constexpr int kUsageError = 2;
// A book whose book file has errors: nothing of it runs.
constexpr int kBadBookFile = 1;

// "usage: lantern play [BOOK] [--book DIR] [--keys KEYS] ...", from the options as declared.
std::string usageOf(const CLI::App* app) {
    std::string names;
    // The parents' names are prepended, so play under the top level reads "lantern play".
    for (const CLI::App* at = app; at != nullptr; at = at->get_parent())
        names = at->get_name() + (names.empty() ? "" : " " + names);
    std::string usage = "usage: " + names;
    for (const CLI::Option* option : app->get_options()) {
        if (option->get_name() == "--help") continue;
        // With all names asked for, CLI11 joins them with commas, as in "-o,--output". Only the
        // first is kept and the type name is added, so the usage shows "-o OUT.png".
        std::string shown = option->get_positional() ? option->get_name() : option->get_name(false, true);
        if (shown.find(',') != std::string::npos) shown = shown.substr(0, shown.find(','));
        if (!option->get_positional() && !option->get_type_name().empty()) shown += " " + option->get_type_name();
        // Options that take several values, such as PATH, are marked with "...".
        if (option->get_expected_max() > 1) shown += "...";
        // Only required options go without brackets: "SCRIPT" but "[-o OUT.png]".
        usage += " " + (option->get_required() ? shown : "[" + shown + "]");
    }
    // An empty filter lists every subcommand, so only the top level gets " [COMMAND]".
    if (!app->get_subcommands({}).empty()) usage += " [COMMAND]";
    return usage;
}

class UsageFormatter : public CLI::Formatter {
public:
    // The usage line ignores the name CLI11 passes in and is rebuilt from the app's parents.
    std::string make_usage(const CLI::App* app, std::string) const override { return usageOf(app) + "\n"; }
};

// The book of a command: BOOK, or --book DIR, or the default.
struct BookChoice {
    // Both values are optional, so given can tell an omitted book apart from a default.
    std::optional<std::string> positional;
    std::optional<std::string> option;

    void addTo(CLI::App& app) {
        app.add_option("BOOK", positional, "the book's folder (default: the current folder when it holds a page "
                                           "script, else the bundled book)")
            ->type_name("");
        app.add_option("--book", option, "the book's folder, as BOOK")->type_name("DIR");
    }
    bool given() const { return positional || option; }

    // The book and where its writable files go; nothing, with the error said, when the
    // choice is no book.
    std::optional<BookFolders> resolve(const std::string& who, const InstallLayout& layout) const {
        std::string error;
        std::optional<ChosenBook> book;
        std::vector<fs::path> bundled;
        if (!layout.book.empty()) bundled.push_back(layout.book);
        // Both forms given at once is refused before any folder is looked at.
        if (positional && option) error = "give the book once, as BOOK or with --book";
        else book = chooseBook(positional ? positional : option, ".", bundled, error);
        if (!book) {
            std::fprintf(stderr, "%s: %s\n", who.c_str(), error.c_str());
            return std::nullopt;
        }
        return bookFolders(*book);
    }
};

// Each command has its own BookChoice; dispatch copies the top-level one into play, sheet and
// export when those gave none.
struct Parsed {
    BookChoice book;
    std::string printerTarget;
    bool where = false;
    bool terminal = false;
    std::optional<std::string> graphics;
    // "bell" is the default, so dispatch reads any other value as a terminal option that was asked
    // for.
    std::string sound = "bell";
    RenderRequest render;
    PlayRequest play;
    BookChoice playBook;
    CheckRequest check;
    // A plain folder, added to the paths as given, without chooseBook's checks.
    std::optional<std::string> checkBook;
    SheetRequest sheet;
    BookChoice sheetBook;
    PublishRequest publish;
    BookChoice publishBook;
    ExportRequest exportPdf;
    BookChoice exportBook;
    fs::path preview;
    NewRequest newBook;
};

// Every command and option, each with its help line; the defaults are filled in as parsed.
void declare(CLI::App& app, Parsed& parsed) {
    app.formatter(std::make_shared<UsageFormatter>());
    app.set_version_flag("--version", "lantern " LANTERN_VERSION, "print the version and exit");
    // Zero or one command; a second command name is a parse error.
    app.require_subcommand(0, 1);
    parsed.book.addTo(app);
    // Declared both at the top level and on play into separate targets; dispatch copies the
    // top-level target into play when play's is empty.
    const auto addPrinter = [](CLI::App& command, std::string& target) {
        command.add_option("--printer", target,
                           "where printed forms go: a file (default: LPT1 beside the bookmark), - for standard "
                           "output, or |COMMAND run for each form with the form on its input")
            ->type_name("TARGET");
    };
    addPrinter(app, parsed.printerTarget);
    app.add_flag("--where", parsed.where, "print the book's folder and the folder of its bookmark and printout");
    app.add_flag("--terminal", parsed.terminal,
                 "the book in this terminal (without a display, a terminal is used anyway)");
    app.add_option("--graphics", parsed.graphics,
                   "how the terminal shows the screen: kitty, iterm, sixel, text or braille (default: "
                   "$LANTERN_GRAPHICS, else what the terminal answers it can show)")
        ->type_name("MODE");
    app.add_option("--sound", parsed.sound, "the speaker in the terminal: bell (default), card or off")
        ->type_name("WHERE");

    CLI::App* render = app.add_subcommand("render", "draw one page script headless to a PNG");
    render->add_option("SCRIPT", parsed.render.script, "the page script")->required()->type_name("");
    render->add_option("-o,--output", parsed.render.output,
                       "the picture (default: SCRIPT's file name + .png, in the current folder)")
        ->type_name("OUT.png");
    render->add_flag("--aspect", parsed.render.aspect, "640x480 (4:3) instead of 640x200");

    CLI::App* play = app.add_subcommand("play", "run the whole viewer headless with typed-ahead keys");
    parsed.playBook.addTo(*play);
    play->add_option("--keys", parsed.play.keys, "the keys, blank-separated tokens")->type_name("KEYS");
    play->add_option("--keys-file", parsed.play.keysFile,
                     "the keys from a file (- for standard input), with # comments")
        ->type_name("FILE");
    play->add_option("--screens", parsed.play.options.screensFolder, "a picture at every key wait, in DIR")
        ->type_name("DIR");
    play->add_option("--screen", parsed.play.options.screenFile, "the last of those pictures")->type_name("OUT.png");
    play->add_option("--trace", parsed.play.options.traceFile, "one line per event")->type_name("FILE");
    play->add_option("--wav", parsed.play.options.wavFile, "the speaker's sound")->type_name("FILE");
    play->add_option("--gif", parsed.play.options.gifFile,
                     "every screen shown as an animated GIF, a delay lasting as long as in the book")
        ->type_name("OUT.gif");
    play->add_option("--key-wait", parsed.play.options.gifKeyWait_ms,
                     "how long each wait for a key lasts in the GIF, in milliseconds (default: 2000)")
        ->type_name("MS")
        ->check(CLI::Range(0, 600'000));
    addPrinter(*play, parsed.play.printerTarget);

    CLI::App* check = app.add_subcommand("check", "lint page scripts");
    check->add_option("PATH", parsed.check.paths, "page scripts and book folders (default: the book)")
        ->type_name("");
    check->add_option("--book", parsed.checkBook, "a book folder to check")->type_name("DIR");
    check->add_flag("--fix", parsed.check.fix, "rewrite line feeds as CR LF");

    CLI::App* sheet = app.add_subcommand("sheet", "draw a contact sheet of a book");
    parsed.sheetBook.addTo(*sheet);
    sheet->add_option("-o,--output", parsed.sheet.output, "the picture (default: sheet.png)")->type_name("OUT.png");

    CLI::App* publish = app.add_subcommand("publish", "write the book as a static web site");
    parsed.publishBook.addTo(*publish);
    publish->add_option("-o,--output", parsed.publish.site, "the site's folder")->required()->type_name("SITE");
    publish
        ->add_option("--bundle", parsed.publish.bundle,
                     "the built web edition (default: the one that comes with lantern)")
        ->type_name("DIR");
    publish
        ->add_option("--title", parsed.publish.title,
                     "the page's title (default: the book file's title, else the book folder's name)")
        ->type_name("TEXT");
    publish->add_flag("--force", parsed.publish.force, "publish a book with errors too");

    CLI::App* exportPdf = app.add_subcommand("export", "write the book as a searchable PDF");
    parsed.exportBook.addTo(*exportPdf);
    exportPdf->add_option("-o,--output", parsed.exportPdf.output, "the PDF")->required()->type_name("OUT.pdf");
    CLI::App* newBook = app.add_subcommand("new", "write a starter book into a new folder");
    newBook->add_option("DIR", parsed.newBook.folder, "the book's folder, made when missing")
        ->required()
        ->type_name("");
    newBook->add_option("--title", parsed.newBook.title, "the book's title (default: the folder's name)")
        ->type_name("TEXT");

    CLI::App* preview = app.add_subcommand("preview", "show one page script in a window, redrawn on every save");
    preview->add_option("SCRIPT", parsed.preview, "the page script")->required()->type_name("");

    // lsp takes no options; dispatch only checks whether it was chosen.
    app.add_subcommand("lsp", "a language server for page scripts on standard input and output");
}

// A parse error as one line that names the option, then the usage of the command.
int reportParseError(const CLI::App& app, const CLI::ParseError& error) {
    const CLI::App* command = &app;
    while (!command->get_subcommands().empty()) command = command->get_subcommands().front();
    std::string message = error.what();
    if (dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr) {  // they are listed last one first
        // Only the text after the last blank is kept, so the message names one argument.
        message = "unknown argument '" + message.substr(message.rfind(' ') + 1) + "'";
    }
    const std::string who = command == &app ? "lantern" : "lantern " + command->get_name();
    std::fprintf(stderr, "%s: %s\n%s\n", who.c_str(), message.c_str(), usageOf(command).c_str());
    return kUsageError;
}

int usageError(const CLI::App* command, const std::string& message) {
    // The top level has no parent and is called plain "lantern".
    const std::string who = command->get_parent() == nullptr ? "lantern" : "lantern " + command->get_name();
    std::fprintf(stderr, "%s: %s\n%s\n", who.c_str(), message.c_str(), usageOf(command).c_str());
    return kUsageError;
}

// Without a display but on a terminal, the terminal is where the reader is.
bool wantsTerminal() {
    // An empty variable counts as unset.
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && *value != 0;
    };
    // Standard input and output must both be terminals, so a piped run never falls into the
    // terminal viewer.
    return !set("DISPLAY") && !set("WAYLAND_DISPLAY") && ::isatty(STDIN_FILENO) != 0 && ::isatty(STDOUT_FILENO) != 0;
}

int dispatch(const CLI::App& app, Parsed& parsed, const InstallLayout& layout, const WindowStarter& startWindow) {
    // Whether that subcommand appeared on the command line.
    const auto chosen = [&app](const char* name) { return app.get_subcommand(name)->parsed(); };
    // The book and printer may also come before the command: `lantern --book DIR play ...`.
    const bool commandGiven = !app.get_subcommands().empty();
    if (commandGiven && parsed.where) return usageError(&app, "--where goes without a command");
    // A top-level book or printer fills in a command's own only when the command was given none.
    if (!parsed.playBook.given()) parsed.playBook = parsed.book;
    if (!parsed.sheetBook.given()) parsed.sheetBook = parsed.book;
    if (parsed.play.printerTarget.empty()) parsed.play.printerTarget = parsed.printerTarget;
    if (chosen("render")) {
        const CLI::App* render = app.get_subcommand("render");
        // A path ending in a slash has no file name, so "pages/" is refused here.
        if (!parsed.render.script.has_filename()) return usageError(render, "SCRIPT names a folder, not a script");
        // Refuses an empty name given explicitly, as in -o "".
        if (parsed.render.output && parsed.render.output->empty()) return usageError(render, "-o needs a file name");
        return runRenderCommand(parsed.render);
    }
    if (chosen("play")) {
        const CLI::App* play = app.get_subcommand("play");
        // Equal means both or neither, and either way the request is refused.
        if (parsed.play.keys.has_value() == parsed.play.keysFile.has_value())
            return usageError(play, "give the keys with --keys or --keys-file, one of them");
        if (std::string error; !readPlayKeys(parsed.play, error)) {
            // A key file that cannot be used is said in one line; --keys is the command line's.
            if (parsed.play.keys) return usageError(play, error);
            std::fprintf(stderr, "lantern play: %s\n", error.c_str());
            return kUsageError;
        }
        std::optional<BookFolders> folders = parsed.playBook.resolve("lantern play", layout);
        if (!folders) return kUsageError;
        parsed.play.folders = *folders;
        // A book file with errors stops the run with kBadBookFile (1) rather than the usage code.
        const std::optional<BookInfo> book = readBookOf(folders->book);
        if (!book) return kBadBookFile;
        parsed.play.options.layout = book->layout;
        return runPlayCommand(parsed.play);
    }
    if (chosen("check")) {
        if (parsed.checkBook) parsed.check.paths.push_back(*parsed.checkBook);
        // With neither PATH nor --book, the book resolved the usual way is checked, which may come
        // from the top-level BOOK.
        if (parsed.check.paths.empty()) {
            std::optional<BookFolders> folders = parsed.book.resolve("lantern check", layout);
            if (!folders) return kUsageError;
            parsed.check.paths.push_back(folders->book);
        }
        return runCheckCommand(parsed.check);
    }
    if (chosen("sheet")) {
        std::optional<BookFolders> folders = parsed.sheetBook.resolve("lantern sheet", layout);
        if (!folders) return kUsageError;
        parsed.sheet.book = folders->book;
        const std::optional<BookInfo> book = readBookOf(folders->book);
        if (!book) return kBadBookFile;
        parsed.sheet.layout = book->layout;
        return runSheetCommand(parsed.sheet);
    }
    if (chosen("publish")) {
        if (parsed.publish.site.empty()) return usageError(app.get_subcommand("publish"), "-o needs a folder name");
        std::optional<BookFolders> folders = parsed.publishBook.resolve("lantern publish", layout);
        if (!folders) return kUsageError;
        parsed.publish.book = folders->book;
        parsed.publish.installedBundle = layout.webBundle;
        return runPublishCommand(parsed.publish);
    }
    if (chosen("export")) {
        if (parsed.exportPdf.output.empty()) return usageError(app.get_subcommand("export"), "-o needs a file name");
        if (!parsed.exportBook.given()) parsed.exportBook = parsed.book;
        std::optional<BookFolders> folders = parsed.exportBook.resolve("lantern export", layout);
        if (!folders) return kUsageError;
        parsed.exportPdf.book = folders->book;
        std::optional<BookInfo> book = readBookOf(folders->book);
        if (!book) return kBadBookFile;
        parsed.exportPdf.info = std::move(*book);
        return runExportCommand(parsed.exportPdf);
    }
    if (chosen("new")) {
        const CLI::App* newBook = app.get_subcommand("new");
        if (parsed.newBook.folder.empty()) return usageError(newBook, "DIR needs a folder name");
        const bool titleGiven = parsed.newBook.title.has_value();
        if (!titleGiven) {
            // The folder's own name, also for "." or "books/mine/".
            fs::path named = fs::absolute(parsed.newBook.folder).lexically_normal();
            if (!named.has_filename()) named = named.parent_path();
            parsed.newBook.title = named.filename().string();
        }
        if (std::string problem = titleProblem(*parsed.newBook.title); !problem.empty())
            return usageError(newBook, problem + (titleGiven ? "" : "; give one with --title"));
        return runNewCommand(parsed.newBook);
    }
    if (chosen("preview")) {
        std::error_code error;
        // is_regular_file follows links, so a link to a script is accepted, while a folder or a
        // missing file is refused.
        if (!fs::is_regular_file(parsed.preview, error))
            return usageError(app.get_subcommand("preview"), "cannot read " + parsed.preview.string());
        // Only the kind and the script are set; no book folders are resolved for a preview.
        return startWindow({WindowRequest::Kind::Preview, {}, {}, {}, parsed.preview, {}});
    }
    if (chosen("lsp")) return serveLanguageServer(STDIN_FILENO, STDOUT_FILENO, std::cerr);
    // Without a command, the top-level book is used. --where prints its folders before the book
    // file is read, so it works even when the book file has errors.
    std::optional<BookFolders> folders = parsed.book.resolve("lantern", layout);
    if (!folders) return kUsageError;
    if (parsed.where) return runWhereCommand(*folders);
    const std::optional<BookInfo> book = readBookOf(folders->book);
    if (!book) return kBadBookFile;
    // Any sound other than "bell" counts as asked for, so "--sound off" without a terminal is
    // refused too.
    if (!parsed.terminal && (parsed.graphics || parsed.sound != "bell") && !wantsTerminal())
        return usageError(&app, "--graphics and --sound are for the terminal: add --terminal");
    if (parsed.terminal || wantsTerminal()) {
        TerminalRequest request{*folders, book->layout, parsed.printerTarget, {}};
        std::optional<std::string> graphics = parsed.graphics;
        // --graphics wins over LANTERN_GRAPHICS, and an empty variable is ignored.
        if (const char* fromEnvironment = std::getenv("LANTERN_GRAPHICS");
            !graphics && fromEnvironment != nullptr && *fromEnvironment != 0)
            graphics = fromEnvironment;
        if (graphics) {
            request.options.mode = pictureModeNamed(*graphics);
            // An unknown mode name yields an empty mode and is refused, quoting the name given.
            if (!request.options.mode)
                return usageError(&app,
                                  "--graphics is one of kitty, iterm, sixel, text, braille, not \"" + *graphics + "\"");
        }
        // The card sound needs the window side, so this terminal session goes through startWindow.
        // request.options, with any graphics mode chosen above, is carried along.
        if (parsed.sound == "card") {
            request.options.sound = SoundChoice::Card;
            WindowRequest window{WindowRequest::Kind::Terminal, *folders, book->layout, parsed.printerTarget, {}, request.options};
            return startWindow(window);
        }
        if (parsed.sound == "off") request.options.sound = SoundChoice::Off;
        else if (parsed.sound != "bell")
            return usageError(&app, "--sound is one of bell, card, off, not \"" + parsed.sound + "\"");
        return runTerminalViewer(request);
    }
    // The default: the windowed viewer of the resolved book.
    return startWindow({WindowRequest::Kind::Viewer, *folders, book->layout, parsed.printerTarget, {}, {}});
}

}  // namespace

int runCommandLine(int argc, const char* const* argv, const InstallLayout& layout, const WindowStarter& startWindow) {
    CLI::App app("Lantern: an illustrated page-by-page tutorial book, on an emulated screen.", "lantern");
    Parsed parsed;
    declare(app, parsed);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        return app.exit(help);
    } catch (const CLI::CallForVersion& version) {
        return app.exit(version);
    } catch (const CLI::ParseError& error) {
        return reportParseError(app, error);
    }
    return dispatch(app, parsed, layout, startWindow);
}

std::vector<CommandOptions> commandLineOptions() {
    // A fresh app and Parsed serve only to declare the options; nothing is parsed.
    CLI::App app("", "lantern");
    Parsed parsed;
    declare(app, parsed);
    std::vector<CommandOptions> all;
    const auto optionsOf = [](const CLI::App& command) {
        CommandOptions listed{command.get_parent() == nullptr ? "" : command.get_name(), {}};
        for (const CLI::Option* option : command.get_options()) {
            // Positionals have no option name to list.
            if (option->get_positional()) continue;
            // Short names come without the dash, so one is added, as two are for long names.
            for (const std::string& name : option->get_snames()) listed.options.push_back("-" + name);
            for (const std::string& name : option->get_lnames()) listed.options.push_back("--" + name);
        }
        return listed;
    };
    // The top level is listed under an empty command name, then each subcommand under its own.
    all.push_back(optionsOf(app));
    for (const CLI::App* command : app.get_subcommands({})) all.push_back(optionsOf(*command));
    return all;
}

}  // namespace lantern
