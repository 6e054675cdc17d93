#include "app/book_folders.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <map>

#include "host/file_printer.h"
#include "support/scratch_folder.h"

namespace lantern {
namespace {

namespace fs = std::filesystem;
using BookFoldersTest = testing::ScratchFolder;

std::optional<std::string> lookUp(const std::map<std::string, std::string>& table, const char* name) {
    const auto found = table.find(name);
    return found == table.end() ? std::nullopt : std::optional(found->second);
}

TEST_F(BookFoldersTest, ANamedBookMustBeAFolderWithPageZero) {
    fs::create_directories(folder_ / "book");
    write("book/0", "mainrect\r");
    fs::create_directories(folder_ / "empty");
    write("afile", "");
    struct Case {
        std::string named;
        std::string error;  // empty when the book opens
    };
    const std::string at = folder_.string() + "/";
    const Case cases[] = {
        {"book", ""},
        {"afile", at + "afile is a file, not a book folder"},
        {"missing", "no such book folder: " + at + "missing"},
        {"empty", at + "empty holds no page script \"0\": not a book folder"},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto book = chooseBook(folder_ / c.named, "/", {}, error);
        EXPECT_EQ(book.has_value(), c.error.empty()) << c.named;
        EXPECT_EQ(error, c.error);
    }
    if (::geteuid() != 0) {  // root reads every folder
        fs::permissions(folder_ / "book", fs::perms::owner_all, fs::perm_options::remove);
        std::string error;
        EXPECT_FALSE(chooseBook(folder_ / "book", "/", {}, error).has_value());
        EXPECT_EQ(error, "cannot read the book folder " + at + "book: Permission denied");
        fs::permissions(folder_ / "book", fs::perms::owner_all, fs::perm_options::add);
    }
}

TEST_F(BookFoldersTest, WithoutANameTheCurrentFolderComesBeforeTheBundledBook) {
    fs::create_directories(folder_ / "here");
    fs::create_directories(folder_ / "bundled");
    write("bundled/0", "");
    write("here/help", "");  // not a numbered page: not a book
    std::string error;
    auto book = chooseBook(std::nullopt, folder_ / "here", {folder_ / "nowhere", folder_ / "bundled"}, error);
    ASSERT_TRUE(book.has_value());
    EXPECT_EQ(book->folder, folder_ / "bundled");
    EXPECT_TRUE(book->bundled);
    // A book that lost its page "0" is still the author's book.
    write("here/12", "");
    book = chooseBook(std::nullopt, folder_ / "here", {folder_ / "bundled"}, error);
    ASSERT_TRUE(book.has_value());
    EXPECT_EQ(book->folder, folder_ / "here");
    EXPECT_FALSE(book->bundled);
    EXPECT_FALSE(chooseBook(std::nullopt, folder_ / "bundled" / "none", {folder_ / "nowhere"}, error));
    EXPECT_EQ(error, "no page script \"0\" in this folder and no bundled book found; name a book folder");
}

TEST_F(BookFoldersTest, TheStateFolderIsUnderTheStateHomeNamedAfterTheBookAndItsPath) {
    static std::map<std::string, std::string> environment;
    const auto fromTable = [](const char* name) { return lookUp(environment, name); };
    environment = {{"XDG_STATE_HOME", "/xdg/state"}, {"HOME", "/home/reader"}};
    // The bundled book keeps the folder earlier versions gave it.
    const BookFolders bundled = bookFolders({"/usr/share/lantern/book", true}, fromTable);
    EXPECT_EQ(bundled.state, "/xdg/state/lantern/book");
    EXPECT_EQ(bundled.stateRoot, "/xdg/state/lantern");
    // Two books of one name that are not the reader's keep their bookmarks apart.
    const fs::path a = bookFolders({"/usr/share/a/mybook", false}, fromTable).state;
    const fs::path b = bookFolders({"/usr/share/b/mybook/", false}, fromTable).state;
    EXPECT_NE(a, b);
    EXPECT_EQ(a.parent_path(), "/xdg/state/lantern");
    EXPECT_THAT(a.filename().string(), ::testing::MatchesRegex("mybook-[0-9a-f]{8}"));
    EXPECT_EQ(bookFolders({"/usr/share/a/../a/mybook", false}, fromTable).state, a);

    environment = {{"XDG_STATE_HOME", "relative/state"}, {"HOME", "/home/reader"}};
    EXPECT_EQ(bookFolders({"/usr/share/lantern/book", true}, fromTable).state,
              "/home/reader/.local/state/lantern/book");
    // No home at all: no state folder, and never a shared temporary one.
    environment = {};
    const BookFolders homeless = bookFolders({"/usr/share/lantern/book", true}, fromTable);
    EXPECT_TRUE(homeless.state.empty());
    EXPECT_EQ(homeless.noState, "neither XDG_STATE_HOME nor HOME is set, and the account has no home");

    // The reader's own copy of a book keeps its own files; the bundled book, a folder of
    // installed software and (for root) one of another user do not.
    EXPECT_EQ(bookFolders({folder_, false}, fromTable).state, folder_);
    EXPECT_FALSE(keepsItsOwnFiles({folder_, true}));
    EXPECT_FALSE(keepsItsOwnFiles({"/usr/share/doc", false}));
    if (::geteuid() == 0) {
        fs::create_directory(folder_ / "theirs");
        ASSERT_EQ(::chown((folder_ / "theirs").c_str(), 4242, 4242), 0);
        EXPECT_FALSE(keepsItsOwnFiles({folder_ / "theirs", false}));
    }
}

// A named folder that is the bundled book is the bundled book, whatever the path.
TEST_F(BookFoldersTest, TheBundledBookNamedOnTheCommandLineIsStillTheBundledBook) {
    fs::create_directories(folder_ / "share" / "book");
    write("share/book/0", "");
    std::string error;
    const auto book = chooseBook(folder_ / "share" / ".." / "share" / "book", "/", {folder_ / "share" / "book"}, error);
    ASSERT_TRUE(book.has_value()) << error;
    EXPECT_TRUE(book->bundled);
}

fs::perms permissionsOf(const fs::path& path) { return fs::symlink_status(path).permissions(); }

// The state folder and the folder above it are made 0700, the bookmark and the printout
// 0600, whatever the umask: the printout holds a name, an address and a telephone number.
TEST_F(BookFoldersTest, TheStateFolderIsMadePrivateAtTheFirstWrite) {
    write("0", "page zero");
    const BookFolders folders{folder_, folder_ / "state" / "lantern" / "book-1", folder_ / "state" / "lantern", {}};
    const mode_t umask = ::umask(0);
    BookFiles files(folders, {"resume"});
    int error = 0;
    EXPECT_NE(files.openForReading("0", error), nullptr);
    EXPECT_EQ(files.openForReading("resume", error), nullptr);
    EXPECT_EQ(error, pc_error::kFileNotFound);
    EXPECT_FALSE(fs::exists(folder_ / "state"));  // nothing made by reading
    EXPECT_EQ(files.replaceWhole("resume", "12\r\n"), 0);
    StateFolderPrinter printer(folders, std::make_unique<FilePrinter>(folders.state / "LPT1"));
    EXPECT_EQ(printer.printLine("  Jo Smith"), 0);
    EXPECT_EQ(printer.endForm(), 0);
    ::umask(umask);
    EXPECT_EQ(read("state/lantern/book-1/resume"), "12\r\n");
    EXPECT_FALSE(fs::exists(folder_ / "resume"));
    const fs::perms ownerOnly = fs::perms::owner_all, privateFile = fs::perms::owner_read | fs::perms::owner_write;
    EXPECT_EQ(permissionsOf(folder_ / "state"), ownerOnly);  // the XDG state home, made for us
    EXPECT_EQ(permissionsOf(folder_ / "state" / "lantern"), ownerOnly);
    EXPECT_EQ(permissionsOf(folders.state), ownerOnly);
    EXPECT_EQ(permissionsOf(folders.state / "resume"), privateFile);
    EXPECT_EQ(permissionsOf(folders.state / "LPT1"), privateFile);
    error = 0;
    EXPECT_NE(files.openForReading("resume", error), nullptr);

    // A state folder that cannot be made (a file is in the way) is a path not found, and
    // the printer is not ready.
    write("blocked", "");
    const BookFolders blocked{folder_, folder_ / "blocked" / "book", folder_ / "blocked", {}};
    EXPECT_EQ(BookFiles(blocked, {"resume"}).replaceWhole("resume", "12\r\n"), pc_error::kPathNotFound);
    StateFolderPrinter blockedPrinter(blocked, std::make_unique<FilePrinter>(blocked.state / "LPT1"));
    EXPECT_EQ(blockedPrinter.printLine("x"), printer_error::kNotReady);
}

// Folders of Lantern's own that someone else could have planted files in are refused;
// one that others may only read (made by an earlier version) is closed to them.
TEST_F(BookFoldersTest, AStateFolderOfSomeoneElseOrOpenToOthersIsRefused) {
    const fs::path root = folder_ / "lantern", state = root / "mybook-1";
    std::string why;
    struct Case {
        std::string what;
        std::function<void()> make;
        std::string why;  // empty: used
    };
    const std::vector<Case> cases = {
        {"ours, readable by others",
         [&] {
             fs::create_directories(state);
             fs::permissions(root, fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read |
                                       fs::perms::group_exec | fs::perms::others_exec);
         },
         ""},
        {"writable by others",
         [&] {
             fs::create_directories(state);
             fs::permissions(state, fs::perms::all);
         },
         state.string() + " may be written by others"},
        {"a link",
         [&] {
             fs::create_directories(folder_ / "elsewhere");
             fs::create_directory_symlink(folder_ / "elsewhere", root);
         },
         root.string() + " is a link"},
        {"someone else's",
         [&] {
             fs::create_directories(state);
             if (::chown(root.c_str(), 4242, 4242) != 0) fs::permissions(root, fs::perms::all);
         },
         root.string() + (::geteuid() == 0 ? " belongs to someone else" : " may be written by others")},
    };
    for (const Case& c : cases) {
        fs::remove_all(root);
        fs::remove_all(folder_ / "elsewhere");
        c.make();
        why.clear();
        EXPECT_EQ(prepareStateFolder(BookFolders{folder_, state, root, {}}, why), c.why.empty()) << c.what;
        EXPECT_EQ(why, c.why) << c.what;
        EXPECT_FALSE(fs::exists(folder_ / "elsewhere" / "mybook-1")) << c.what;
        if (c.why.empty()) {
            EXPECT_EQ(permissionsOf(root), fs::perms::owner_all) << c.what;
        }
    }
}

}  // namespace
}  // namespace lantern
