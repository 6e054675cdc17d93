#include "host/directory_files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

#include "support/scratch_folder.h"

namespace lantern::testing {
namespace {

namespace fs = std::filesystem;

using ReplaceWhole = ScratchFolder;

std::vector<std::string> entries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

pid_t deadProcess() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

// A side file planted as a link (under the name earlier versions used) is removed, never
// written through; side files of runs that died are removed, those of live ones kept.
TEST_F(ReplaceWhole, NeverWritesThroughAPlantedLinkAndRemovesStaleSideFiles) {
    const fs::path victim = folder_ / "victim";
    write("victim", "precious");
    fs::create_directory(folder_ / "book");
    fs::create_symlink("../victim", folder_ / "book" / "resume.new");
    const std::string dead = "resume." + std::to_string(deadProcess()) + "-0.new";
    const std::string live = "resume.1-0.new";  // init never ends
    write("book/" + dead, "1\r\n");
    write("book/" + live, "2\r\n");

    DirectoryFiles files(folder_ / "book");
    ASSERT_EQ(files.replaceWhole("resume", "17\r\n"), 0);
    EXPECT_EQ(read("victim"), "precious");
    EXPECT_FALSE(fs::is_symlink(folder_ / "book" / "resume"));
    EXPECT_EQ(read("book/resume"), "17\r\n");
    EXPECT_EQ(entries(folder_ / "book"), (std::vector<std::string>{"resume", live}));
}

// Viewers quitting in one folder at once each write a side file of their own: every one
// succeeds, and one whole bookmark is left.
TEST_F(ReplaceWhole, ConcurrentWritersAllSucceedAndOneWholeBookmarkWins) {
    constexpr int kWriters = 40;
    std::vector<pid_t> children;
    for (int i = 0; i < kWriters; ++i) {
        const pid_t child = ::fork();
        if (child == 0) {
            DirectoryFiles files(folder_);
            int failures = 0;
            for (int round = 0; round < 20; ++round)
                failures += files.replaceWhole("resume", std::to_string(1000 + i) + "\r\n") != 0;
            ::_exit(failures);
        }
        children.push_back(child);
    }
    for (pid_t child : children) {
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    const std::string bookmark = read("resume");
    ASSERT_EQ(bookmark.size(), 6u) << bookmark;
    EXPECT_EQ(bookmark.substr(0, 2), "10");
    EXPECT_EQ(bookmark.substr(4), "\r\n");
    EXPECT_EQ(entries(folder_), std::vector<std::string>{"resume"});
}

// The host calls, each of which fails with its errno on the side file when set.
struct SideFileFaults {
    int openError = 0, writeError = 0, fsyncError = 0, inPlaceError = 0;

    HostFileCalls calls() const {
        HostFileCalls calls = HostFileCalls::host();
        const auto isSide = [](const char* path) { return std::string_view(path).ends_with(".new"); };
        calls.open = [this, isSide](const char* path, int flags, mode_t mode) {
            if (openError != 0 && isSide(path)) return errno = openError, -1;
            return HostFileCalls::host().open(path, flags, mode);
        };
        calls.write = [this](int fd, const void* data, size_t size) -> ssize_t {
            if (writeError != 0) return errno = writeError, -1;
            return HostFileCalls::host().write(fd, data, size);
        };
        calls.fsync = [this](int fd) {
            if (fsyncError != 0) return errno = fsyncError, -1;
            return HostFileCalls::host().fsync(fd);
        };
        calls.pwrite = [this](int fd, const void* data, size_t size, off_t offset) -> ssize_t {
            if (inPlaceError != 0) return errno = inPlaceError, -1;
            return HostFileCalls::host().pwrite(fd, data, size, offset);
        };
        return calls;
    }
};

// When no side file can be made or written (a full disk, a quota, a folder that may not
// be written), the few bytes of the bookmark are written over the old one in place.
TEST_F(ReplaceWhole, WithoutASideFileTheOldBookmarkIsRewrittenInPlace) {
    const SideFileFaults cases[] = {{ENOSPC}, {EACCES}, {EDQUOT}, {0, ENOSPC}, {0, 0, EIO}};
    for (const SideFileFaults& faults : cases) {
        for (const std::string& bytes : {std::string("7\r\n"), std::string("72\r\n")}) {
            write("resume", "40\r\n");
            DirectoryFiles files(folder_, faults.calls());
            EXPECT_EQ(files.replaceWhole("resume", bytes), 0) << faults.openError << " " << faults.writeError;
            EXPECT_EQ(read("resume"), bytes);
            EXPECT_EQ(entries(folder_), std::vector<std::string>{"resume"});
        }
    }
}

// Only when both ways fail is the error given, with the old bookmark as it was; with no
// old bookmark there is nothing to write in place.
TEST_F(ReplaceWhole, WhenBothWaysFailTheOldBookmarkIsUntouched) {
    SideFileFaults faults{ENOSPC, 0, 0, ENOSPC};
    write("resume", "40\r\n");
    EXPECT_EQ(DirectoryFiles(folder_, faults.calls()).replaceWhole("resume", "7\r\n"), pc_error::kDiskWriteError);
    EXPECT_EQ(read("resume"), "40\r\n");
    fs::remove(folder_ / "resume");
    faults.openError = EACCES;
    EXPECT_EQ(DirectoryFiles(folder_, faults.calls()).replaceWhole("resume", "7\r\n"), pc_error::kAccessDenied);
    EXPECT_EQ(entries(folder_), std::vector<std::string>{});
}

// Only regular files are read and replaced: a FIFO or a device under the bookmark's name
// is refused at once (it used to wait for a writer for ever, or read /dev/zero for ever),
// and the bookmark of a state folder is not read through a link.
TEST_F(ReplaceWhole, OnlyRegularFilesAreReadAndABookmarkIsNoLink) {
    write("page", "12\r\n");
    ASSERT_EQ(::mkfifo((folder_ / "fifo").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", folder_ / "zero");
    fs::create_symlink("page", folder_ / "link");
    fs::create_directory(folder_ / "folder");
    DirectoryFiles pages(folder_);
    DirectoryFiles state(folder_, HostFileCalls::host(), {false, 0600});
    struct Case {
        std::string name;
        bool pageReads, bookmarkReads;
    };
    for (const Case& c : {Case{"page", true, true}, Case{"link", true, false}, Case{"fifo", false, false},
                          Case{"zero", false, false}, Case{"folder", false, false}}) {
        for (const auto& [files, reads] : {std::pair{&pages, c.pageReads}, std::pair{&state, c.bookmarkReads}}) {
            int error = 0;
            EXPECT_EQ(files->openForReading(c.name, error) != nullptr, reads) << c.name;
            EXPECT_EQ(error, reads ? 0 : pc_error::kAccessDenied) << c.name;
        }
    }
    // A FIFO is left in place and the write refused; a link is replaced, never followed.
    DirectoryFiles& writable = state;
    EXPECT_EQ(writable.replaceWhole("fifo", "3\r\n"), pc_error::kAccessDenied);
    EXPECT_EQ(fs::status(folder_ / "fifo").type(), fs::file_type::fifo);
    EXPECT_EQ(writable.replaceWhole("link", "3\r\n"), 0);
    EXPECT_EQ(read("page"), "12\r\n");
    EXPECT_EQ(read("link"), "3\r\n");
    // The state folder's bookmark is its owner's alone, whatever the umask.
    const mode_t umask = ::umask(0);
    EXPECT_EQ(writable.replaceWhole("resume", "3\r\n"), 0);
    ::umask(umask);
    EXPECT_EQ(fs::status(folder_ / "resume").permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

// The in-place rewrite (when no side file can be made) never writes a file that has
// another name too: a hard link to something outside the book.
TEST_F(ReplaceWhole, TheInPlaceRewriteNeverWritesAHardLinkedFile) {
    write("outside", "40\r\n");
    fs::create_directory(folder_ / "book");
    fs::create_hard_link(folder_ / "outside", folder_ / "book" / "resume");
    SideFileFaults faults{ENOSPC};
    EXPECT_EQ(DirectoryFiles(folder_ / "book", faults.calls()).replaceWhole("resume", "7\r\n"),
              pc_error::kDiskWriteError);
    EXPECT_EQ(read("outside"), "40\r\n");
}

}  // namespace
}  // namespace lantern::testing
