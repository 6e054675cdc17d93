/*
 * Lists the book folder once and sorts each entry into a page opened for reading or a file left
 * out with its reason. The folder stays open as a descriptor: each entry's name is opened relative
 * to it through openBeneath, and the file's type is then checked with fstat on the opened
 * descriptor. leftOutReason decides which failed opens only leave a file out and which stop the
 * reading. When the listing ends cleanly, pages are sorted by readsBefore and left-out files by
 * name.
 */
#include "publishing/book_pages.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "publishing/book_manifest.h"

namespace lantern {

namespace fs = std::filesystem;

namespace {

// Not blocking: a pipe planted under a page's name is opened at once and then left out.
constexpr int kPageOpenFlags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;

// name in folder, resolved beneath it: a link is followed while it stays inside (EXDEV when
// it would leave). A kernel without openat2 (before Linux 5.6) follows no link at all.
int openBeneath(int folder, const char* name) {
    // Zeroed so that mode and every field not set here are 0, which openat2 requires without
    // O_CREAT.
    open_how how{};
    how.flags = kPageOpenFlags;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
    // Passing sizeof how tells the kernel which layout of open_how it is given.
    const long fd = ::syscall(SYS_openat2, folder, name, &how, sizeof how);
    // Only ENOSYS, a kernel with no openat2, falls through; any other result or errno goes back as
    // it is.
    if (fd >= 0 || errno != ENOSYS) return int(fd);
    // With O_NOFOLLOW a link as the name fails with ELOOP, which leftOutReason reads as a link not
    // followed.
    return ::openat(folder, name, kPageOpenFlags | O_NOFOLLOW);
}

// Why an open that failed leaves a page out, or nothing when it is an error of the reading.
std::optional<std::string> leftOutReason(int openError) {
    switch (openError) {
    case EXDEV: return "a link that leads out of the book";
    case ELOOP: return "a link that is not followed";
    case ENOENT: return "a link to nothing";
    // ENXIO comes, for one, from opening a socket.
    case ENXIO: return "not a regular file";
    // Any other errno means the page could not be read, and the caller stops.
    default: return std::nullopt;
    }
}

}  // namespace

std::optional<BookPages> openBookPages(const fs::path& book, const BookLayout& layout, std::string& error) {
    // Returns std::nullopt, so each failure is a single `return cannotRead(...)`.
    const auto cannotRead = [&error](const fs::path& what, int reason) {
        error = "cannot read '" + what.string() + "': " + std::strerror(reason);
        return std::nullopt;
    };
    const OwnedFd folder(::open(book.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder) return cannotRead(book, errno);
    // fdopendir takes its descriptor, and closedir closes it; a duplicate keeps folder open for
    // openBeneath and closed once, by OwnedFd.
    const int listFd = ::fcntl(folder.get(), F_DUPFD_CLOEXEC, 0);
    DIR* const listing = listFd < 0 ? nullptr : ::fdopendir(listFd);
    if (listing == nullptr) {
        // Saved before close, which may change errno.
        const int reason = errno;
        if (listFd >= 0) ::close(listFd);
        return cannotRead(book, reason);
    }

    BookPages found;
    int failure = 0;
    fs::path failed;
    for (;;) {
        // readdir returns null both at the end and on an error; only errno tells them apart, so it
        // must be 0 first.
        errno = 0;
        const dirent* entry = ::readdir(listing);
        if (entry == nullptr) {
            failure = errno;
            failed = book;
            break;
        }
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        if (!isPublishedName(name, layout)) {
            // A name pageNumberOf accepts that the layout does not publish.
            if (pageNumberOf(name)) found.leftOut.push_back({name, "a page past the book's last page"});
            else if (!isLeftOutSilently(name)) found.leftOut.push_back({name, "not a page script"});
            continue;
        }
        OwnedFd page(openBeneath(folder.get(), name.c_str()));
        struct stat status {};
        if (!page) {
            const int reason = errno;
            // For example, EXDEV from a link to /etc leaves the name out and the listing goes on.
            if (std::optional<std::string> leftOut = leftOutReason(reason)) {
                found.leftOut.push_back({name, *leftOut});
                continue;
            }
            failure = reason;
            failed = book / name;
            break;
        }
        // The type is taken from the descriptor, so it is that of the file actually opened.
        if (::fstat(page.get(), &status) != 0) {
            failure = errno;
            failed = book / name;
            break;
        }
        // A pipe opened non-blocking ends here; its descriptor closes as page goes at continue.
        if (!S_ISREG(status.st_mode)) {
            found.leftOut.push_back({name, S_ISDIR(status.st_mode) ? "a folder" : "not a regular file"});
            continue;
        }
        found.pages.push_back({name, std::move(page)});
    }
    ::closedir(listing);
    // When readdir ends with errno still 0, failure is 0 and the pages found are returned.
    if (failure != 0) return cannotRead(failed, failure);

    // readdir gives no order.
    std::sort(found.pages.begin(), found.pages.end(),
              [](const BookPage& a, const BookPage& b) { return readsBefore(a.name, b.name); });
    std::sort(found.leftOut.begin(), found.leftOut.end(),
              [](const LeftOutFile& a, const LeftOutFile& b) { return a.name < b.name; });
    return found;
}

}  // namespace lantern
