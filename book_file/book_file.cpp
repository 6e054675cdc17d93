/*
 * Reads a book's TOML description into a BookInfo, collecting every problem as an error with its
 * line and column instead of stopping at the first one. The text first passes a size check and
 * shiftedUp, which moves characters U+0080 ... U+FFFF into the private planes before toml++ parses
 * it. readRoot then reads last_page, because [order] and [index] are bounded by it, and after that
 * the other keys in whatever order the table gives them. Every result, book and errors alike,
 * passes through shiftedDown before it is returned. readBookFile adds the file access and falls
 * back to the classic layout when there is no book file; bookFileEntries lists every key with its
 * source span.
 */
#include "book_file/book_file.h"

#include <toml++/toml.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <variant>

#include "pc/text_mirror.h"

namespace lantern {

namespace {

// Quoted in the message for any unknown top-level key, so it must name the same keys that readRoot
// accepts.
constexpr std::string_view kKnownKeys = "title, author, language, last_page, [order] and [index]";

// Errors collect here in the order they are found; readRoot sorts them by place before returning.
struct Reading {
    std::vector<BookFileError> errors;

    // Only the start of the region is kept, as the 1-based line and column that toml++ reports.
    void at(const toml::source_region& where, std::string message) {
        errors.push_back({int(where.begin.line), int(where.begin.column), std::move(message)});
    }
};

// Words for wrongType messages; the default case covers the remaining node types, that is dates
// and times.
std::string_view typeName(toml::node_type type) {
    switch (type) {
    case toml::node_type::string: return "text";
    case toml::node_type::integer: return "a whole number";
    case toml::node_type::floating_point: return "a number with a fraction";
    case toml::node_type::boolean: return "true or false";
    case toml::node_type::array: return "a list";
    case toml::node_type::table: return "a table";
    default: return "a date or time";
    }
}

std::string wrongType(std::string_view key, std::string_view wanted, const toml::node& value) {
    return std::string(key) + " must be " + std::string(wanted) + ", not " + std::string(typeName(value.type()));
}

std::optional<std::string> textOf(Reading& reading, std::string_view key, const toml::node& value) {
    if (const auto* text = value.as_string()) return text->get();
    reading.at(value.source(), wrongType(key, "text", value));
    return std::nullopt;
}

// Type and range errors are both recorded at the value's place. rangeNote follows the upper bound:
// with last_page 40, an [order] last_page of 50 reads "... ... 40 (the book's last_page), not 50".
std::optional<int64_t> numberOf(Reading& reading, std::string_view key, const toml::node& value, int64_t lowest,
                                int64_t highest, std::string_view rangeNote = {}) {
    const auto* number = value.as_integer();
    if (number == nullptr) {
        reading.at(value.source(), wrongType(key, "a whole number", value));
        return std::nullopt;
    }
    const int64_t got = number->get();
    if (got < lowest || got > highest) {
        reading.at(value.source(), std::string(key) + " must be " + std::to_string(lowest) + " ... " +
                                       std::to_string(highest) + std::string(rangeNote) + ", not " +
                                       std::to_string(got));
        return std::nullopt;
    }
    return got;
}

// A BCP 47 tag as far as a page's lang attribute needs: letters first, then blocks of
// letters and digits, each of 1 to 8, joined by "-" ("en", "de-CH", "zh-Hant-TW").
bool isLanguageTag(std::string_view tag) {
    // block counts the characters since the last hyphen. i runs one past the end so that the final
    // block is checked the same way as the others.
    size_t block = 0;
    bool first = true;
    for (size_t i = 0; i <= tag.size(); ++i) {
        if (i == tag.size() || tag[i] == '-') {
            // Empty blocks (from a leading, trailing or doubled hyphen) and blocks longer than 8
            // fail, and the first block needs at least 2 letters: "e" fails, "en" passes.
            if (block == 0 || block > 8 || (first && block < 2)) return false;
            block = 0;
            first = false;
            continue;
        }
        const char c = tag[i];
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        // Digits are refused only in the first block: "en-419" passes, "1en" fails.
        if (!letter && !(digit && !first)) return false;
        ++block;
    }
    return true;
}

const toml::table* tableOf(Reading& reading, std::string_view key, const toml::node& value) {
    if (const auto* table = value.as_table()) return table;
    reading.at(value.source(), wrongType(key, "a table", value));
    return nullptr;
}

BookFilePlace placeOf(const toml::source_position& where) { return {int(where.line), int(where.column)}; }

// The last page is read first: the order pages and the digits are checked against it.
std::optional<int16_t> lastPageOf(Reading& reading, const toml::table& root, BookFilePlace& place) {
    // A missing key has no node to point at, so the error goes to 1:1 and place stays as it was.
    const toml::node* value = root.get("last_page");
    if (value == nullptr) {
        reading.errors.push_back({1, 1, "the book file has no last_page (the number of the book's last page)"});
        return std::nullopt;
    }
    place = placeOf(value->source().begin);
    // After this check the value lies within kFirstPage ... kMostPages, before the cast to
    // int16_t.
    const std::optional<int64_t> page = numberOf(reading, "last_page", *value, kFirstPage, kMostPages);
    if (!page) return std::nullopt;
    return int16_t(*page);
}

void readOrder(Reading& reading, const toml::table& order, std::optional<int16_t> lastPage, BookLayout& layout) {
    // Without a valid last_page, pages are bounded only by kMostPages and the messages drop the
    // note.
    const std::string inBook = lastPage ? " (the book's last_page)" : "";
    const int64_t highest = lastPage.value_or(kMostPages);
    std::array<std::optional<int64_t>, 2> ends;
    constexpr std::array<std::string_view, 2> kNames = {"first_page", "last_page"};
    // Unknown keys are reported and skipped. A known key's result goes into ends at its index in
    // kNames: 0 for first_page, 1 for last_page.
    for (auto&& [key, value] : order) {
        const auto known = std::find(kNames.begin(), kNames.end(), key.str());
        if (known == kNames.end()) {
            reading.at(key.source(), "unknown key '" + std::string(key.str()) +
                                         "' in [order] (it knows first_page "
                                         "and last_page)");
            continue;
        }
        const std::string name = "[order] " + std::string(*known);
        ends[size_t(known - kNames.begin())] = numberOf(reading, name, value, kFirstPage, highest, inBook);
    }
    // Missing ends are reported at the [order] table itself, separately from the invalid ones
    // found above.
    for (size_t end = 0; end < kNames.size(); ++end) {
        if (order.get(kNames[end]) == nullptr) reading.at(order.source(), "[order] has no " + std::string(kNames[end]));
    }
    // A missing or invalid end leaves orderPages unset; its error has already been recorded.
    if (!ends[0] || !ends[1]) return;
    // Equal ends are accepted, giving an order of a single page.
    if (*ends[0] > *ends[1]) {
        reading.at(order.get("first_page")->source(), "[order] first_page (" + std::to_string(*ends[0]) +
                                                          ") is after its last_page (" + std::to_string(*ends[1]) +
                                                          ")");
        return;
    }
    layout.orderPages = OrderPages{int16_t(*ends[0]), int16_t(*ends[1])};
}

void readIndex(Reading& reading, const toml::table& index, std::optional<int16_t> lastPage, BookInfo& book) {
    const std::string inBook = lastPage ? " (the book's last_page)" : "";
    const int64_t highest = lastPage.value_or(kMostPages);
    // Compared as the classic book compares its digits: 1 to 9, then 0.
    std::array<std::optional<int16_t>, 10> pages;
    for (auto&& [key, value] : index) {
        const std::string_view digit = key.str();
        // A key must be exactly one character from '0' to '9', so "10" and "a" are both reported.
        if (digit.size() != 1 || digit[0] < '0' || digit[0] > '9') {
            reading.at(key.source(), "unknown key '" + std::string(digit) +
                                         "' in [index] (its keys are the digits "
                                         "\"0\" ... \"9\")");
            continue;
        }
        const std::string name = "[index] \"" + std::string(digit) + "\"";
        const size_t number = size_t(digit[0] - '0');
        // The place is recorded for every digit key, whether or not its page turns out to be
        // valid.
        book.indexDigitPlaces[number] = placeOf(value.source().begin);
        if (const auto page = numberOf(reading, name, value, kFirstPage, highest, inBook))
            pages[number] = int16_t(*page);
    }
    // Valid digits are pushed in the order 1 ... 9 and then 0, whatever their order in the file,
    // and digits without a valid page are left out. For example, "0" = 5 and "2" = 7 give ('2', 7)
    // then ('0', 5); the byte stored is the character code, not the digit's value.
    for (char digit : std::string_view("1234567890")) {
        if (const auto page = pages[size_t(digit - '0')]) book.layout.indexDigits.push_back({uint8_t(digit), *page});
    }
}

BookFileRead readRoot(const toml::table& root, std::string_view defaultTitle) {
    Reading reading;
    BookInfo book;
    book.title = std::string(defaultTitle);
    book.fromBookFile = true;
    // last_page is read before the loop, so [order] and [index] are bounded by it even when they
    // appear above it in the file.
    const std::optional<int16_t> lastPage = lastPageOf(reading, root, book.lastPagePlace);
    if (lastPage) book.layout.lastPage = *lastPage;
    for (auto&& [key, value] : root) {
        const std::string_view name = key.str();
        if (name == "last_page") continue;
        if (name == "title" || name == "author") {
            std::optional<std::string> text = textOf(reading, name, value);
            // An empty title or author is refused. Otherwise the value is stored, and a title
            // replaces defaultTitle.
            if (text && text->empty()) reading.at(value.source(), std::string(name) + " must not be empty");
            else if (text) (name == "title" ? book.title : book.author) = std::move(*text);
        } else if (name == "language") {
            std::optional<std::string> tag = textOf(reading, name, value);
            if (tag && !isLanguageTag(*tag))
                reading.at(value.source(),
                           "language must be a language tag such as \"en\" or \"de-CH\", not \"" + *tag + "\"");
            else if (tag) book.language = std::move(*tag);
        } else if (name == "order") {
            if (const toml::table* order = tableOf(reading, "order", value))
                readOrder(reading, *order, lastPage, book.layout);
        } else if (name == "index") {
            if (const toml::table* index = tableOf(reading, "index", value)) readIndex(reading, *index, lastPage, book);
        } else {
            reading.at(key.source(),
                       "unknown key '" + std::string(name) + "' (the book file knows " + std::string(kKnownKeys) + ")");
        }
    }
    // The sort is stable, so errors at the same place keep the order in which they were found.
    std::stable_sort(reading.errors.begin(), reading.errors.end(), [](const BookFileError& a, const BookFileError& b) {
        return a.line != b.line ? a.line < b.line : a.column < b.column;
    });
    // Any error discards the whole book, and only the errors are returned.
    if (!reading.errors.empty()) return {std::nullopt, std::move(reading.errors)};
    return {std::move(book), {}};
}

// The TOML reader of Debian 12 (tomlplusplus 3.3) asks of characters outside ASCII
// whether they are blanks, and for most of those below U+FF00 that question reaches a
// point its code marks unreachable: undefined behaviour on a file anyone may hand us. So
// the reader never sees them: each character U+0080 ... U+FFFF goes to it moved up into
// the private planes (U+F0080 ... U+FFFFF, which it answers safely), and comes back down in
// what it returns. A character of those planes in the file itself is refused; bytes that
// are not well-formed UTF-8 pass unchanged, for the reader to report.
constexpr char32_t kShiftedUp = 0xF0000;


// The well-formed UTF-8 character at text[at] and its length in bytes, or 0 bytes.
std::pair<char32_t, size_t> characterAt(std::string_view text, size_t at) {
    // A byte read past the end counts as 0, which fails every follows test, so a truncated
    // sequence gives length 0 instead of reading beyond text.
    const auto byte = [&](size_t i) { return at + i < text.size() ? uint8_t(text[at + i]) : uint8_t(0); };
    const auto follows = [&](size_t i, uint8_t low = 0x80, uint8_t high = 0xBF) {
        return byte(i) >= low && byte(i) <= high;
    };
    const uint8_t lead = byte(0);
    // Two-byte leads start at C2, because C0 and C1 could only encode ASCII in overlong form. For
    // example, C3 A9 gives U+00E9.
    if (lead >= 0xC2 && lead <= 0xDF && follows(1)) return {char32_t(lead & 0x1F) << 6 | (byte(1) & 0x3F), 2};
    // The second byte's range is narrowed after E0 to refuse overlong forms and after ED to refuse
    // surrogates. For example, E2 82 AC gives U+20AC.
    if (lead >= 0xE0 && lead <= 0xEF && follows(1, lead == 0xE0 ? 0xA0 : 0x80, lead == 0xED ? 0x9F : 0xBF) &&
        follows(2))
        return {char32_t(lead & 0x0F) << 12 | char32_t(byte(1) & 0x3F) << 6 | (byte(2) & 0x3F), 3};
    // After F0 the narrowed range refuses overlong forms, and after F4 it refuses anything above
    // U+10FFFF.
    if (lead >= 0xF0 && lead <= 0xF4 && follows(1, lead == 0xF0 ? 0x90 : 0x80, lead == 0xF4 ? 0x8F : 0xBF) &&
        follows(2) && follows(3))
        return {char32_t(lead & 0x07) << 18 | char32_t(byte(1) & 0x3F) << 12 | char32_t(byte(2) & 0x3F) << 6 |
                    (byte(3) & 0x3F),
                4};
    // ASCII bytes, stray continuation bytes and malformed sequences all give length 0; callers
    // copy them one byte at a time.
    return {0, 0};
}

// The text as the reader may see it, or the place of a character it may not have.
std::variant<std::string, BookFileError> shiftedUp(std::string_view text) {
    std::string out;
    int line = 1;
    int column = 1;
    // Every character advances column by one, whether it takes one byte or four, matching the one
    // column per character that the reader counts after shifting.
    for (size_t at = 0; at < text.size();) {
        const auto [c, length] = characterAt(text, at);
        if (length == 0) {
            // column is set to 0 because the loop's end adds one, so the next line starts at
            // column 1.
            if (text[at] == '\n') ++line, column = 0;
            out += text[at++];
        } else if (c >= kShiftedUp) {
            return BookFileError{line, column, "a private-use character has no place in a book file"};
        } else {
            // For example, U+00E9 becomes U+F00E9, stored as four bytes. Characters from U+10000
            // up to the private planes pass unchanged.
            appendUtf8(out, c < 0x10000 ? c + kShiftedUp : c);
            at += length;
        }
        ++column;
    }
    return out;
}

// What the reader returned, with the characters it was shown moved up back down.
std::string shiftedDown(std::string_view text) {
    std::string out;
    for (size_t at = 0; at < text.size();) {
        const auto [c, length] = characterAt(text, at);
        if (length == 0) {
            out += text[at++];
            continue;
        }
        // Only U+F0080 ... U+FFFFF come down. shiftedUp never shifts ASCII, so anything from
        // U+F0000 to U+F007F stays as it is.
        appendUtf8(out, c >= kShiftedUp + 0x80 && c < kShiftedUp + 0x10000 ? c - kShiftedUp : c);
        at += length;
    }
    return out;
}

// Only the text fields are shifted down; the layout holds numbers only.
BookFileRead shiftedDown(BookFileRead read) {
    for (BookFileError& error : read.errors) error.message = shiftedDown(error.message);
    if (read.book) {
        read.book->title = shiftedDown(read.book->title);
        read.book->author = shiftedDown(read.book->author);
        read.book->language = shiftedDown(read.book->language);
    }
    return read;
}

// The text's table, or why it is none (its message still shifted up). Each character is
// one column both ways, so the places the reader gives are the file's.
std::variant<toml::table, BookFileError> parsedTable(std::string_view text) {
    // The size is checked on the raw text, before shifting turns 2- and 3-byte characters into 4
    // bytes. kLargestBookFile >> 10 is the limit in KiB.
    if (text.size() > kLargestBookFile) {
        return BookFileError{1, 1,
                             "the book file is larger than " + std::to_string(kLargestBookFile >> 10) +
                                 " KiB, which no book file is; is it the right file?"};
    }
    std::variant<std::string, BookFileError> shown = shiftedUp(text);
    // A refused private-use character is returned as its place, and the reader is not called.
    if (auto* refused = std::get_if<BookFileError>(&shown)) return std::move(*refused);
    try {
        return toml::parse(std::get<std::string>(shown));
    } catch (const toml::parse_error& error) {
        const toml::source_position where = error.source().begin;
        return BookFileError{int(where.line), int(where.column), std::string(error.description())};
    }
}

// Recurses into nested tables with a dotted prefix, so a parent's entry always comes before its
// children's. Keys are shifted down, while the spans are the file's own places. number is set only
// for integers.
void appendEntries(const toml::table& table, const std::string& prefix, std::vector<BookFileEntry>& entries) {
    for (auto&& [key, value] : table) {
        BookFileEntry entry;
        entry.key = prefix + shiftedDown(key.str());
        entry.keyStart = placeOf(key.source().begin);
        entry.keyEnd = placeOf(key.source().end);
        entry.valueStart = placeOf(value.source().begin);
        entry.valueEnd = placeOf(value.source().end);
        if (const auto* number = value.as_integer()) entry.number = number->get();
        entries.push_back(std::move(entry));
        if (const auto* inner = value.as_table()) appendEntries(*inner, entries.back().key + ".", entries);
    }
}

}  // namespace

BookFileRead parseBookFile(std::string_view text, std::string_view defaultTitle) {
    std::variant<toml::table, BookFileError> parsed = parsedTable(text);
    // A parse error's message can quote shifted characters, so it is shifted down as well.
    if (auto* error = std::get_if<BookFileError>(&parsed)) return shiftedDown({std::nullopt, {std::move(*error)}});
    return shiftedDown(readRoot(std::get<toml::table>(parsed), defaultTitle));
}

std::vector<BookFileEntry> bookFileEntries(std::string_view text) {
    std::vector<BookFileEntry> entries;
    const std::variant<toml::table, BookFileError> parsed = parsedTable(text);
    // A size error, a refused character or a parse error gives an empty list.
    if (const auto* root = std::get_if<toml::table>(&parsed)) appendEntries(*root, "", entries);
    // Sorting by the key's start puts the entries in file order, whatever order the table iterates
    // in.
    std::stable_sort(entries.begin(), entries.end(), [](const BookFileEntry& a, const BookFileEntry& b) {
        return a.keyStart.line != b.keyStart.line ? a.keyStart.line < b.keyStart.line
                                                  : a.keyStart.column < b.keyStart.column;
    });
    return entries;
}

BookFileRead readBookFile(Files& files, std::string_view defaultTitle) {
    int error = 0;
    const std::unique_ptr<ByteReader> reader = files.openForReading(kBookFileName, error);
    if (!reader) {
        // A missing file or path means a book without a book file: the classic layout, with no
        // error.
        if (error == pc_error::kFileNotFound || error == pc_error::kPathNotFound) {
            BookInfo classic;
            classic.title = std::string(defaultTitle);
            classic.layout = classicBook();
            return {std::move(classic), {}};
        }
        // Any other open failure is reported at 1:1 with its run-time error number.
        return {std::nullopt, {{1, 1, "the book file cannot be read (run-time error " + std::to_string(error) + ")"}}};
    }
    // One byte more than a book file may have tells a file that is too large.
    std::string text;
    std::array<uint8_t, 4096> chunk{};
    // Reading stops once the text has passed the limit, so at most kLargestBookFile + 4096 bytes
    // are ever read, and parsedTable then refuses the text.
    while (text.size() <= kLargestBookFile) {
        const size_t got = reader->read(chunk.data(), chunk.size(), error);
        if (error != 0)
            return {std::nullopt,
                    {{1, 1, "the book file cannot be read (run-time error " + std::to_string(error) + ")"}}};
        // A read of zero bytes with no error is the end of the file.
        if (got == 0) break;
        text.append(reinterpret_cast<const char*>(chunk.data()), got);
    }
    return parseBookFile(text, defaultTitle);
}

// Formats an error as "label:line:column: error: message".
std::string formatBookFileError(std::string_view label, const BookFileError& error) {
    return std::string(label) + ":" + std::to_string(error.line) + ":" + std::to_string(error.column) +
           ": error: " + error.message;
}

}  // namespace lantern
