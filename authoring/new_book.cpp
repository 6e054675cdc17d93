/*
 * Builds the starter book as named byte strings and writes them into a folder. Page scripts are
 * lines joined with CR LF. The title page keeps the first font size whose page passes checkScript.
 * book.toml and the index page both come from the shared kIndex table. writeStarterBook checks the
 * title, then makes and opens the folder and refuses one that already holds a page 0 or a
 * book.toml. It then creates each file with O_EXCL relative to that folder's descriptor, and
 * removes what it made when a write fails.
 */
#include "authoring/new_book.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <initializer_list>

#include "authoring/check.h"
#include "page_interpreter/command_table.h"
#include "pc/pc_keys.h"

namespace lantern {

namespace {

namespace fs = std::filesystem;

// A page script from its lines: each ends with a carriage return and a line feed, the
// line end the format reads and editors show.
std::string script(std::initializer_list<std::string_view> lines) {
    // Every line, the last included, gets CR LF; the multi-line text arguments carry their own
    // inner CR LF pairs as well.
    std::string bytes;
    for (const std::string_view line : lines) bytes.append(line).append("\r\n");
    return bytes;
}

// The starter book's pages and what its index page offers for each.
struct IndexEntry {
    char digit;
    std::string_view page;
    std::string_view what;
};
// One table feeds both the index page's list and the [index] section of book.toml, so the two list
// the same pages.
constexpr std::array<IndexEntry, 3> kIndex = {{
    {'0', "0", "the title page"},
    {'1', "1", "a drawing: lines, shapes, fills and single pixels"},
    {'2', "2", "words: a text block and a line of big text"},
}};
// Equals the highest page in kIndex and is written to book.toml as last_page.
constexpr std::string_view kLastPage = "2";

// The title page around one "bigtext" of the title: alignment C, then its size.
std::string titlePage(std::string_view size, std::string_view titleLine) {
    // The title's bigtext is centred on x 320 at y 44, inside a rectangle from (8, 4) to (631,
    // 183).
    return script({"mainrect",
                   "rectangle",
                   "8",
                   "4",
                   "631",
                   "183",  //
                   "bigtext",
                   "C",
                   size,
                   "320",
                   "44",
                   titleLine,  //
                   "bigtext",
                   "C",
                   "2",
                   "320",
                   "84",
                   "an illustrated book",
                   "draw",
                   "220",
                   "102",
                   "420",
                   "102",
                   "",
                   "text",
                   "60",
                   "122",
                   "580",
                   "160",
                   "Enter or Down turns the page, Up turns it back.\r\n"
                   "F1 opens the help page; GOTO on the menu bar, the index.~"});
}

// The title as large as it fits: the stroked font at size 5 or 2 (printable ASCII only),
// else the 8x8 font in code page 437, cut with "..." when the line is too long for it.
std::string fittedTitlePage(std::string_view title) {
    // line holds the title in code page 437, with '?' for what the code page lacks; plainAscii is
    // true only when that conversion left every byte as it was.
    const std::vector<uint8_t> codes = codesForText(title, uint8_t('?'));
    std::string line(codes.begin(), codes.end());
    const bool plainAscii = line == title;
    // A text line that is also a keyword would run as one after the "bigtext".
    const auto asText = [](std::string text) { return findCommand(text) != nullptr ? text + " " : text; };
    if (plainAscii)
        for (const std::string_view size : {"5", "2"}) {
            std::string page = titlePage(size, asText(line));
            if (line.size() <= kScriptLineLength && checkScript("0", page, true).empty()) return page;
        }
    // 8 pixels a character, inside the page's inner frame.
    constexpr size_t kMostCharacters = 76;
    // A 100-character title becomes its first 73 characters plus "...", 76 in all.
    if (line.size() > kMostCharacters) line = line.substr(0, kMostCharacters - 3) + "...";
    // Size 1 means the 8x8 font; this page is returned without a check.
    return titlePage("1", asText(line));
}

// A numbered page framed, with its heading at the top left in the stroked font.
std::string headed(std::string_view heading, std::initializer_list<std::string_view> lines) {
    // The heading is a left-aligned size-2 bigtext at (20, 16); the page's own lines follow it.
    return script({"mainrect", "bigtext", "L", "2", "20", "16", heading}) + script(lines);
}

std::string drawingPage() {
    // The point lists after draw and fatbit are followed by an empty line, as on the other pages.
    return headed("A drawing", {
        "linestyle",
        "3",
        "line",
        "20",
        "36",
        "619",
        "36",
        "linestyle",
        "1",
        "rectangle",
        "40",
        "60",
        "200",
        "160",
        "changepattern",
        "7",
        "flood",
        "120",
        "110",
        "circle",
        "320",
        "110",
        "60",
        "changepattern",
        "9",
        "flood",
        "320",
        "110",
        "ellipse",
        "480",
        "130",
        "0",
        "180",
        "80",
        "50",
        "line",
        "400",
        "130",
        "560",
        "130",
        "changepattern",
        "11",
        "flood",
        "480",
        "110",
        "changepattern",
        "1",
        "draw",
        "400",
        "150",
        "560",
        "150",
        "400",
        "160",
        "560",
        "160",
        "",
        "fatbit",
        "590",
        "60",
        "1",
        "600",
        "66",
        "1",
        "610",
        "58",
        "1",
        "",
        "text",
        "20",
        "172",
        "619",
        "180",
        "line rectangle circle ellipse flood changepattern draw fatbit~",
    });
}

// The size-5 line shows the stroked font and the size-1 line the 8x8 font; both are centred on x
// 320.
std::string textPage() {
    return headed("Words", {
        "text",
        "20",
        "44",
        "619",
        "150",
        "A text block fills its box cell by cell, nine pixels a cell, and\r\n"
        "starts a new row where a line of the script ends. Its four numbers\r\n"
        "are the box: left, top, right and bottom. The text runs on over\r\n"
        "as many lines as it needs and ends at the tilde.~",
        "bigtext",
        "C",
        "5",
        "320",
        "130",
        "Big text",
        "bigtext",
        "C",
        "1",
        "320",
        "170",
        "bigtext: C, L or R; size 2 or 5 for strokes; x; y; one line",
    });
}

std::string helpPage() {
    return script({
        "mainrect",
        "bigtext",
        "C",
        "2",
        "320",
        "14",
        "Help",
        "draw",
        "6",
        "30",
        "633",
        "30",
        "",
        "text",
        "40",
        "46",
        "600",
        "190",
        "Enter         carries out the lit item of the menu bar\r\n"
        "Left, Right   light another item\r\n"
        "Up, Down      the page before, the page after\r\n"
        "F1            this page\r\n"
        "Esc           keeps your place and closes the book\r\n"
        "Any key goes back to the page.~",
    });
}

std::string indexPage() {
    std::string list;
    // Each row is the digit, three blanks and the description, e.g. "1   a drawing: ...".
    for (const IndexEntry& entry : kIndex) list.append(1, entry.digit).append("   ").append(entry.what).append("\r\n");
    list += "A digit opens its page, any other key goes back.~";
    return script({
        "bigtext",
        "C",
        "2",
        "320",
        "18",
        "Index",
        "draw",
        "12",
        "34",
        "627",
        "34",
        "",
        "text",
        "60",
        "50",
        "580",
        "190",
        list,
    });
}

// A TOML basic string; titleProblem has refused the control characters already.
std::string tomlString(std::string_view text) {
    // Only a quote or a backslash is escaped, by a backslash put before it.
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

std::string bookFile(std::string_view title) {
    std::string file = "# The book file: the title, the last numbered page, the digits of the index page.\n";
    file += "title = " + tomlString(title) + "\n";
    // The [index] table maps each quoted digit to its page number, e.g. "1" = 1.
    file += "last_page = " + std::string(kLastPage) + "\n\n[index]\n";
    for (const IndexEntry& entry : kIndex)
        file += "\"" + std::string(1, entry.digit) + "\" = " + std::string(entry.page) + "\n";
    return file;
}

bool wellFormedUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = uint8_t(text[i]);
        // The length comes from the lead byte's high bits: 0xxxxxxx gives 1, 110xxxxx 2, 1110xxxx
        // 3, 11110xxx 4. A stray continuation byte, or 0xF8 and up, gives 0 and fails.
        const size_t length = lead < 0x80           ? 1
                              : (lead >> 5) == 0x6  ? 2
                              : (lead >> 4) == 0xE  ? 3
                              : (lead >> 3) == 0x1E ? 4
                                                    : 0;
        if (length == 0 || i + length > text.size()) return false;
        for (size_t k = 1; k < length; ++k)
            if ((uint8_t(text[i + k]) & 0xC0) != 0x80) return false;
        i += length;
    }
    return true;
}

// Closes the folder descriptor when it leaves scope, on every return path of writeStarterBook;
// copying is deleted so it is closed only once.
class FolderHandle {
public:
    explicit FolderHandle(int fd) : fd_(fd) {}
    ~FolderHandle() {
        if (fd_ >= 0) ::close(fd_);
    }
    FolderHandle(const FolderHandle&) = delete;
    FolderHandle& operator=(const FolderHandle&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// created tells whether the file was made, even when writing it then failed.
bool writeNewFile(int folder, const StarterFile& file, bool& created, std::string& error) {
    // The name is opened relative to the folder descriptor. O_EXCL refuses an existing name and
    // O_NOFOLLOW refuses a link in its place; 0666 is narrowed by the process umask.
    const int fd = ::openat(folder, file.name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    created = fd >= 0;
    if (fd < 0) {
        error = file.name + ": " + std::strerror(errno);
        return false;
    }
    size_t written = 0;
    while (written < file.bytes.size()) {
        const ssize_t n = ::write(fd, file.bytes.data() + written, file.bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        // A write of zero bytes has no errno of its own, so it is reported as ENOSPC.
        if (n <= 0) {
            error = file.name + ": " + std::strerror(n < 0 ? errno : ENOSPC);
            ::close(fd);
            return false;
        }
        written += size_t(n);
    }
    // close can report a deferred write error, so a failed close fails the file too.
    if (::close(fd) != 0) {
        error = file.name + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace

// Checks in this order: empty, then UTF-8, then byte values. A byte under 32, or 127, is a control
// character; the unsigned cast lets UTF-8 bytes of 128 and up pass.
std::string titleProblem(std::string_view title) {
    if (title.empty()) return "the title is empty";
    if (!wellFormedUtf8(title)) return "the title is not UTF-8 text";
    for (const char c : title)
        if (uint8_t(c) < 32 || c == 127) return "the title holds a control character";
    return "";
}

std::vector<StarterFile> starterBookFiles(std::string_view title) {
    // book.toml first, then the pages; the clean-up in writeStarterBook walks this same order.
    return {{"book.toml", bookFile(title)}, {"0", fittedTitlePage(title)}, {"1", drawingPage()}, {"2", textPage()},
            {"help", helpPage()},           {"goto", indexPage()}};
}

bool writeStarterBook(const fs::path& folder, std::string_view title, std::string& error) {
    // The title is checked before the folder is made, so a bad title leaves nothing behind.
    if (std::string problem = titleProblem(title); !problem.empty()) {
        error = problem;
        return false;
    }
    std::error_code failed;
    fs::create_directories(folder, failed);
    if (failed) {
        error = "cannot make the folder " + folder.string() + ": " + failed.message();
        return false;
    }
    // Every later lookup and creation goes through this descriptor, relative to the folder opened
    // here.
    const FolderHandle handle(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (handle.get() < 0) {
        error = "cannot open the folder " + folder.string() + ": " + std::strerror(errno);
        return false;
    }
    // Anything under these names, a link included, means a book is there already.
    for (const char* name : {"0", "book.toml"}) {
        struct stat status;
        // AT_SYMLINK_NOFOLLOW makes a link, even a broken one, count as present.
        if (::fstatat(handle.get(), name, &status, AT_SYMLINK_NOFOLLOW) == 0) {
            error = folder.string() + " already holds a book (it has " +
                    (name[0] == '0' ? "a page \"0\"" : "a book.toml") + "); choose a new folder";
            return false;
        }
    }
    const std::vector<StarterFile> files = starterBookFiles(title);
    for (size_t i = 0; i < files.size(); ++i) {
        bool created = false;
        if (writeNewFile(handle.get(), files[i], created, error)) continue;
        // error holds "name: reason" from writeNewFile, so joining the folder to it gives the
        // file's path followed by the reason.
        error = "cannot write " + (folder / error).string();
        // What this run made goes again: a half-made book would be refused the next time.
        for (size_t made = 0; made < i + (created ? 1 : 0); ++made)
            ::unlinkat(handle.get(), files[made].name.c_str(), 0);
        return false;
    }
    return true;
}

}  // namespace lantern
