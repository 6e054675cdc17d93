// `lantern new` end to end: the starter book it writes checks clean, follows the format and
// plays; a folder that holds a book is refused with nothing written.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "support/process.h"
#include "support/scratch_folder.h"

namespace lantern::testing {
namespace {

namespace fs = std::filesystem;

// These are exactly the names `lantern new` writes; the page loop below skips book.toml and checks
// the other five.
const std::set<std::string> kStarterFiles = {"book.toml", "0", "1", "2", "help", "goto"};

std::string readAll(const fs::path& file) {
    // Binary mode keeps CR LF pairs as they are, which the format checks depend on.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    // Lists only the folder's own entries, not its subfolders, and a link counts under its own
    // name even when it leads nowhere.
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

// The lines of a page script as the format has them: each ended by CR LF, at most 80
// characters, no bare line feed.
void expectTheFormat(const std::string& name, const std::string& bytes) {
    // Also ensures the last line is terminated, so every search below has a CR LF to find.
    ASSERT_TRUE(bytes.ends_with("\r\n")) << name;
    size_t start = 0;
    while (start < bytes.size()) {
        const size_t end = bytes.find("\r\n", start);
        ASSERT_NE(end, std::string::npos) << name;
        const std::string line = bytes.substr(start, end - start);
        EXPECT_LE(line.size(), 80u) << name << ": " << line;
        // Because lines are split only on CR LF, a bare CR or LF stays inside a line and is caught
        // here: "a\r\nb\r\n" gives the lines a and b, and start ends at 6, the size.
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << name << ": " << line;
        start = end + 2;
    }
}

class NewCommand : public ScratchFolder {
protected:
    // Runs in the scratch folder, so relative book paths in the arguments land there.
    ProcessResult lantern(const std::string& arguments) { return runLantern(arguments, folder_.string()); }

    void expectEveryPageChecksClean(const fs::path& book) {
        for (const std::string& name : kStarterFiles) {
            if (name == "book.toml") continue;
            // Each page script is checked on its own, then its bytes are held to the line format.
            const ProcessResult check = lantern("check '" + (book / name).string() + "'");
            EXPECT_EQ(check.exitCode, 0) << name << ":\n" << check.output;
            expectTheFormat(name, readAll(book / name));
        }
    }
};

TEST_F(NewCommand, WritesAStarterBookThatChecksCleanAndSaysHowToOpenIt) {
    const ProcessResult made = lantern("new books/My_Book");
    ASSERT_EQ(made.exitCode, 0) << made.output;
    const fs::path book = folder_ / "books" / "My_Book";
    // Nothing beyond the starter files is written.
    EXPECT_EQ(namesIn(book), kStarterFiles);
    EXPECT_NE(made.output.find("books/My_Book"), std::string::npos) << made.output;
    EXPECT_NE(made.output.find("lantern books/My_Book"), std::string::npos) << made.output;
    // The book file is compared byte for byte: the title comes from the folder name, the last page
    // is 2, and there is one index digit for each numbered page.
    EXPECT_EQ(readAll(book / "book.toml"),
              "# The book file: the title, the last numbered page, the digits of the index page.\n"
              "title = \"My_Book\"\nlast_page = 2\n\n[index]\n\"0\" = 0\n\"1\" = 1\n\"2\" = 2\n");
    expectEveryPageChecksClean(book);
    // The index page offers the digits of the book file.
    const std::string index = readAll(book / "goto");
    for (const char* entry : {"0   the title page", "1   a drawing", "2   words"})
        EXPECT_NE(index.find(entry), std::string::npos) << entry;
}

TEST_F(NewCommand, TheStarterBookPlaysItsPagesHelpAndIndex) {
    ASSERT_EQ(lantern("new book").exitCode, 0);
    // Page 0, Enter to page 1, F1 for help, then GOTO (three to the right of NEXT) and 1.
    const ProcessResult played =
        lantern("play book --keys 'Enter F1 Space Right Right Right Enter 1 Esc' --trace trace.txt --screens shots");
    ASSERT_EQ(played.exitCode, 0) << played.output;
    const std::string trace = readAll(folder_ / "trace.txt");
    size_t at = 0;
    // Each page is searched for after the previous match, so the repeated "page 1" lines must
    // appear in this order; ++at steps past the match's first byte so the same match is not found
    // again.
    for (const char* page : {"page 0\n", "page 1\n", "page help\n", "page 1\n", "page goto\n", "page 1\n"}) {
        at = trace.find(page, at);
        ASSERT_NE(at, std::string::npos) << page << " in:\n" << trace;
        ++at;
    }
    // Screenshots are numbered from 0001.
    EXPECT_TRUE(fs::exists(folder_ / "shots" / "0001.png"));
}

TEST_F(NewCommand, TheStarterBookIsABookOfItsOwnFromCheckToPublish) {
    ASSERT_EQ(lantern("new mine --title 'A book of mine'").exitCode, 0);
    const ProcessResult check = lantern("check mine");
    EXPECT_EQ(check.exitCode, 0) << check.output;
    // Checking the whole folder reports no missing page script, because the book file's last page
    // is 2.
    EXPECT_EQ(check.output.find("no page script"), std::string::npos) << check.output;

    // Down past the last page stays on it, Up past page 0 too; the index's 2 opens page 2.
    const ProcessResult played = lantern(
        "play mine --keys 'Down Down Down Up Up Up Down Down Down Right Right Right Enter 2 Esc' --trace trace.txt");
    ASSERT_EQ(played.exitCode, 0) << played.output;
    const std::string trace = readAll(folder_ / "trace.txt");
    size_t at = 0;
    for (const char* page : {"page 2\n", "page 0\n", "page 2\n", "page goto\n", "page 2\n"}) {
        at = trace.find(page, at);
        ASSERT_NE(at, std::string::npos) << page << " in:\n" << trace;
        ++at;
    }
    // No page past last_page 2 is ever opened.
    EXPECT_EQ(trace.find("page 3"), std::string::npos) << trace;
    // The bookmark holds the page the reader left on, 2.
    EXPECT_EQ(readAll(folder_ / "mine" / "resume").substr(0, 1), "2");

    // A stand-in web bundle: the site's own files are not what this test is about.
    fs::create_directories(folder_ / "bundle");
    for (const char* name : {"index.html", "lantern.js", "lantern.wasm"}) std::ofstream(folder_ / "bundle" / name) << name;
    const ProcessResult published = lantern("publish mine -o site --bundle bundle");
    ASSERT_EQ(published.exitCode, 0) << published.output;
    // The title given with --title reaches the published manifest.
    EXPECT_NE(readAll(folder_ / "site" / "book" / "manifest.json").find("\"A book of mine\""), std::string::npos);
}

TEST_F(NewCommand, AFolderThatHoldsABookIsRefusedAndNothingIsWritten) {
    struct Case {
        const char* what;
        // Captureless lambdas convert to the plain function pointer that each case holds.
        void (*plant)(const fs::path& book);
    };
    const Case cases[] = {
        {"a page 0", [](const fs::path& book) { std::ofstream(book / "0") << "mainrect\r\n"; }},
        {"a book.toml", [](const fs::path& book) { std::ofstream(book / "book.toml") << "last_page = 1\n"; }},
        {"a link named 0", [](const fs::path& book) { fs::create_symlink("nowhere", book / "0"); }},
    };
    for (const Case& c : cases) {
        // Each case gets its own folder named by its description, spaces and all, which is why the
        // command quotes the path.
        const fs::path book = folder_ / c.what;
        fs::create_directories(book);
        c.plant(book);
        const std::set<std::string> before = namesIn(book);
        const ProcessResult refused = lantern("new '" + book.string() + "'");
        EXPECT_EQ(refused.exitCode, 1) << c.what;
        EXPECT_NE(refused.output.find("already holds a book"), std::string::npos) << refused.output;
        // The refusal is exactly one line of output.
        EXPECT_EQ(std::count(refused.output.begin(), refused.output.end(), '\n'), 1) << refused.output;
        // The folder still holds only what was planted.
        EXPECT_EQ(namesIn(book), before) << c.what;
    }
}

TEST_F(NewCommand, AFileInTheWayIsNeverOverwrittenNorWrittenThroughAndTheRestIsTakenBack) {
    const fs::path book = folder_ / "book";
    fs::create_directories(book);
    write("elsewhere", "kept\n");
    // A link named help leads outside the book, and new must refuse it rather than write through
    // it to elsewhere.
    fs::create_symlink(folder_ / "elsewhere", book / "help");
    const ProcessResult refused = lantern("new book");
    EXPECT_EQ(refused.exitCode, 1) << refused.output;
    EXPECT_NE(refused.output.find("help"), std::string::npos) << refused.output;
    EXPECT_EQ(read("elsewhere"), "kept\n");
    // No starter file remains beside the planted link.
    EXPECT_EQ(namesIn(book), std::set<std::string>{"help"});
}

TEST_F(NewCommand, TitlesGoIntoTheBookFileWholeAndOntoTheTitlePageAsTheyFit) {
    struct Case {
        std::string title;
        std::string tomlLine;  // in book.toml
        std::string pageLine;  // the title's line on page 0, in code page 437
    };
    // At 100 characters the title is too long for the page: it is cut to 73 characters plus an
    // ellipsis, 76 in all, while the book file keeps it whole.
    const std::string longTitle(100, 'W');
    const Case cases[] = {
        {"Say \"hi\" \\ there", "title = \"Say \\\"hi\\\" \\\\ there\"", "Say \"hi\" \\ there"},
        {"Caf\xc3\xa9 \xe2\x9c\x93", "title = \"Caf\xc3\xa9 \xe2\x9c\x93\"", "Caf\x82 ?"},
        {longTitle, "title = \"" + longTitle + "\"", std::string(73, 'W') + "..."},
        {"KB", "title = \"KB\"", "KB "},  // not run as the keyword after the text line
    };
    // n gives each case a folder of its own, t0 to t3.
    int n = 0;
    for (const Case& c : cases) {
        const std::string name = "t" + std::to_string(n++);
        const ProcessResult made = lantern("new " + name + " --title '" + c.title + "'");
        ASSERT_EQ(made.exitCode, 0) << c.title << made.output;
        EXPECT_NE(readAll(folder_ / name / "book.toml").find(c.tomlLine + "\n"), std::string::npos) << c.title;
        // The title is bounded by CR LF on both sides, so it must fill its line exactly, trailing
        // space included.
        EXPECT_NE(readAll(folder_ / name / "0").find("\r\n" + c.pageLine + "\r\n"), std::string::npos) << c.title;
        expectEveryPageChecksClean(folder_ / name);
    }
}

TEST_F(NewCommand, ATitleThatCannotBeOneIsAUsageError) {
    for (const char* arguments :
         {"new t --title ''", "new t --title \"$(printf 'a\\tb')\"", "new t --title \"$(printf '\\377')\""}) {
        const ProcessResult refused = lantern(arguments);
        // A bad title is a usage error with exit code 2, and it is refused before any folder is
        // made.
        EXPECT_EQ(refused.exitCode, 2) << arguments << refused.output;
        EXPECT_NE(refused.output.find("title"), std::string::npos) << refused.output;
        EXPECT_FALSE(fs::exists(folder_ / "t")) << arguments;
    }
}

}  // namespace
}  // namespace lantern::testing
