#include "host/directory_files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>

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

}  // namespace
}  // namespace lantern::testing
