/*
 * Turns page scripts and book folders into findings. Script bytes or an open file are handed to a
 * ScriptChecker drawing on a headless platform, either one made per call or one the caller reuses.
 * Findings become compiler-style lines through appendFinding, which formatFinding wraps. Book
 * checks read the book file first and stop at its errors; only a readable book goes on to missing
 * scripts, index digits and stray numbered scripts.
 */
#include "authoring/check.h"

#include <fcntl.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <iterator>
#include <limits>
#include <memory>
#include <system_error>

#include "authoring/script_checker.h"
#include "book_file/book_file.h"
#include "frontends/headless/headless_platform.h"
#include "host/descriptor_reader.h"
#include "host/directory_files.h"
#include "platform/files.h"
#include "platform/memory_reader.h"

namespace lantern {

// Reads in 64 KiB chunks and stops at the first read error or at end of file (a read of 0 bytes).
std::variant<std::string, std::string> readScriptFile(const std::filesystem::path& file) {
    using Result = std::variant<std::string, std::string>;
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Result(std::in_place_index<1>, std::strerror(errno));
    DescriptorReader reader(fd);
    std::string bytes;
    uint8_t chunk[65536];
    for (;;) {
        int error = 0;
        const size_t got = reader.read(chunk, sizeof chunk, error);
        if (error != 0) return Result(std::in_place_index<1>, reader.reason());
        if (got == 0) break;
        // The limit is checked before appending, so a file of exactly kLargestScript bytes (4 MiB)
        // is kept and one byte more is refused, without the whole file ever being held.
        if (bytes.size() + got > kLargestScript)
            return Result(std::in_place_index<1>,
                          "larger than " + std::to_string(kLargestScript >> 20) + " MiB, which no page script is");
        bytes.append(reinterpret_cast<const char*>(chunk), got);
    }
    return Result(std::in_place_index<0>, std::move(bytes));
}

std::string formatFinding(const Finding& finding) {
    std::string line;
    appendFinding(line, finding);
    // appendFinding always ends the line with a line feed, which a single formatted finding does
    // not carry.
    line.pop_back();
    return line;
}

void appendFinding(std::string& out, const Finding& finding) {
    // Indexed by the Severity value, so this order must follow the enum's order: Warning, Error,
    // Note.
    constexpr std::string_view kSeverities[] = {": warning: ", ": error: ", ": note: "};
    const std::string_view kWarning = kSeverities[size_t(finding.severity)];
    // digits10 for int is 9, and an int can need 10 digits plus a minus sign, so 11 chars hold any
    // int written by to_chars.
    char line[std::numeric_limits<int>::digits10 + 2];
    char column[std::numeric_limits<int>::digits10 + 2];
    const size_t lineDigits = size_t(std::to_chars(std::begin(line), std::end(line), finding.line).ptr - line);
    const size_t columnDigits =
        size_t(std::to_chars(std::begin(column), std::end(column), finding.column).ptr - column);
    out.reserve(out.size() + finding.file.size() + lineDigits + columnDigits + kWarning.size() +
                finding.message.size() + 3);
    out.append(finding.file).append(1, ':').append(line, lineDigits).append(1, ':').append(column, columnDigits);
    out.append(kWarning).append(finding.message).push_back('\n');
}

std::vector<Finding> checkScript(std::string_view fileLabel, std::string_view bytes, bool shownWithMenuBar) {
    // Builds a new platform on every call; callers checking many scripts should use the overload
    // that takes one.
    HeadlessPlatform offline;
    return checkScript(offline.platform, fileLabel, bytes, shownWithMenuBar);
}

std::vector<Finding> checkScript(Platform& offline, std::string_view fileLabel, std::string_view bytes,
                                 bool shownWithMenuBar) {
    return ScriptChecker(offline, fileLabel, std::make_unique<MemoryReader>(bytes), shownWithMenuBar).run();
}

CheckedScript checkScriptWithOutline(Platform& offline, std::string_view fileLabel, std::string_view bytes,
                                     bool shownWithMenuBar) {
    CheckedScript checked;
    ScriptChecker checker(offline, fileLabel, std::make_unique<MemoryReader>(bytes), shownWithMenuBar);
    // Must come before run, which fills the outline while it reads the script.
    checker.keepOutline(&checked.outline);
    checked.findings = checker.run();
    return checked;
}

std::variant<std::vector<Finding>, std::string> checkScriptFile(const std::filesystem::path& file,
                                                                std::string_view fileLabel, bool shownWithMenuBar) {
    using Result = std::variant<std::vector<Finding>, std::string>;
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Result(std::in_place_index<1>, std::strerror(errno));
    auto reader = std::make_unique<DescriptorReader>(fd);
    // Taken before the reader is moved into the checker, which then owns it; the reference stays
    // valid while the checker lives, so the failure reason can be read after run.
    const DescriptorReader& kept = *reader;
    HeadlessPlatform offline;
    ScriptChecker checker(offline.platform, fileLabel, std::move(reader), shownWithMenuBar);
    std::vector<Finding> findings = checker.run();
    // A read error throws away the findings so far: they would describe only part of the file.
    if (checker.readError() != 0) return Result(std::in_place_index<1>, kept.reason());
    return Result(std::in_place_index<0>, std::move(findings));
}

std::string withCarriageReturns(std::string_view bytes) {
    std::string fixed;
    fixed.reserve(bytes.size() + bytes.size() / 16);
    // From one line feed to the next in whole runs; each line feed starts the next run.
    size_t from = 0;
    // Each run starts at the previous line feed itself, so that line feed is copied with the run
    // after it. For example, "a\nb\r\nc" gives "a", then "\r", then "\nb\r" (no carriage return is
    // added there), then "\nc", which makes "a\r\nb\r\nc".
    for (size_t lineFeed = bytes.find('\n'); lineFeed != std::string_view::npos;
         lineFeed = bytes.find('\n', lineFeed + 1)) {
        fixed.append(bytes.substr(from, lineFeed - from));
        // Looks at the input, not the output, so a line feed at offset 0 gets a carriage return
        // too, and one already after a carriage return gets none.
        if (lineFeed == 0 || bytes[lineFeed - 1] != '\r') fixed += '\r';
        from = lineFeed;
    }
    fixed.append(bytes.substr(from));
    return fixed;
}

BookFindings checkBookFolder(const std::filesystem::path& folder, const std::string& label) {
    return checkBook(folder, label, std::nullopt);
}

BookFindings checkBook(const std::filesystem::path& folder, const std::string& label,
                       std::optional<std::string_view> bookFileText) {
    namespace fs = std::filesystem;
    const auto inFolder = [&](std::string_view name) {
        return label.empty() ? std::string(name) : (fs::path(label) / name).string();
    };
    BookFindings result;
    DirectoryFiles files(folder);
    // Given text stands in for the folder's book file whether or not one is saved.
    BookFileRead read = bookFileText ? parseBookFile(*bookFileText, {}) : readBookFile(files, {});
    if (!read.book) {
        for (const BookFileError& error : read.errors)
            result.findings.push_back(
                {inFolder(kBookFileName), error.line, error.column, error.message, Severity::Error});
        // Without a book, nothing else about the folder can be judged, so no other finding is
        // added.
        return result;
    }
    const BookInfo& book = *read.book;
    const BookLayout& layout = book.layout;
    const auto lacks = [&](std::string_view name) {
        std::error_code error;
        // Any error while looking counts as lacking the file.
        return !fs::is_regular_file(folder / name, error);
    };
    std::string toSay = book.fromBookFile ? ""
                                          : " (a book without a book file is the classic book of pages 0 ... 72; "
                                            "give yours a " +
                                                std::string(kBookFileName) + " with its last_page)";
    for (const std::string& name : bookPageNames(layout)) {
        if (!lacks(name)) continue;
        result.findings.push_back(
            {inFolder(name), 1, 1, "the book has no page script \"" + name + "\"" + toSay, Severity::Error});
        result.lackedScripts.push_back(name);
        toSay.clear();  // said once
    }
    // Without a book file the digits are the classic book's, and its missing pages are said.
    for (const IndexDigit& digit : book.fromBookFile ? layout.indexDigits : std::vector<IndexDigit>{}) {
        if (!lacks(pageName(digit.page))) continue;
        // Each index digit's place in the book file is found by its key's value: key '3' is at
        // index 3.
        const BookFilePlace place = book.indexDigitPlaces[size_t(digit.key - '0')];
        result.findings.push_back({inFolder(kBookFileName), place.line, place.column,
                                   std::string("the index digit \"") + char(digit.key) + "\" opens page " +
                                       pageName(digit.page) + ", which the book lacks",
                                   Severity::Error});
    }
    std::error_code error;
    std::vector<int> pastTheEnd;
    // On error the iterator is the end iterator, so an unreadable folder just gives no notes.
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::optional<int> page = pageNumberOf(entry.path().filename().string());
        if (page && !layout.holdsPage(*page)) pastTheEnd.push_back(*page);
    }
    // Directory order is unspecified; sorting by page number keeps the notes in the same order on
    // every run.
    std::sort(pastTheEnd.begin(), pastTheEnd.end());
    for (int page : pastTheEnd) {
        result.findings.push_back({inFolder(pageName(page)), 1, 1,
                                   "page script \"" + pageName(page) + "\" lies past the book's last page (" +
                                       pageName(layout.lastPage) + "): no reader reaches it",
                                   Severity::Note});
    }
    result.book = std::move(read.book);
    return result;
}

}  // namespace lantern
