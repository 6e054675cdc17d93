/*
 * Answers the editor's hover and go-to-definition requests on a book file. Each request splits the
 * document's whole text into entries again, finds the entry whose key or value span holds the
 * editor's position, and then either looks the key up in a fixed table of words or, for keys that
 * take a page number, turns the value into a page and asks the BookContext whether the folder has
 * that page's file. Entries carry 1-based line and column places, and positions going to and from
 * the editor are converted through the document's PageText in the requested encoding.
 */
#include "language_server/book_file_features.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "book_file/book_file.h"
#include "language_server/page_features.h"
#include "viewer/book_layout.h"

namespace lantern {

namespace {

using nlohmann::json;

// One row of the table: the key as written in the file, or "index.N" for every digit key, and the
// words its hover shows.
struct KeyMeaning {
    std::string_view key;
    std::string_view meaning;
};

// The words of every key; "index.N" stands for each digit of [index].
constexpr std::array kKeyMeanings = {
    KeyMeaning{"title", "The book's title: the web page's and the PDF's title. Without it, the folder's name."},
    KeyMeaning{"author", "The book's author, named in its PDF."},
    KeyMeaning{"language",
               "The language of the book's words, a tag such as \"en\" or \"de-CH\": the web page's language. "
               "Without it, \"en\"."},
    KeyMeaning{"last_page",
               "The number of the book's last page (0 ... 9999): its pages are the scripts \"0\" ... last_page, with "
               "\"help\" and \"goto\". Down and NEXT stay on it. Required."},
    KeyMeaning{"order",
               "The pages on which menu item 7 offers the order form (ORDER), first_page ... last_page. Without "
               "[order], item 7 sounds the siren on every page."},
    KeyMeaning{"order.first_page", "The first page on which menu item 7 offers the order form."},
    KeyMeaning{"order.last_page",
               "The last page on which menu item 7 offers the order form (at most the book's last_page)."},
    KeyMeaning{"index",
               "The digits of the index page (\"goto\") and the page each opens, \"1\" = 12. A digit not listed "
               "opens nothing."},
    KeyMeaning{"index.N", "A digit of the index page (\"goto\"): typed there, it opens the page given."},
};

// The key a meaning is kept under: each digit of [index] shares one.
std::string_view meaningKey(std::string_view key) {
    // Only "index." followed by exactly one digit folds: "index.3" becomes "index.N", while
    // "index.12" or "index.x" stay as they are and so find no meaning.
    if (key.size() == 7 && key.starts_with("index.") && key[6] >= '0' && key[6] <= '9') return "index.N";
    return key;
}

// The keys whose value is a page number; only these get a page hover or a definition.
bool namesAPage(std::string_view key) {
    return key == "last_page" || key == "order.first_page" || key == "order.last_page" || meaningKey(key) == "index.N";
}

// Orders places by line first, then by column.
bool before(BookFilePlace a, BookFilePlace b) { return a.line != b.line ? a.line < b.line : a.column < b.column; }

// Half-open: a place at end is outside, so end is taken as one past the span's last character.
bool within(BookFilePlace at, BookFilePlace start, BookFilePlace end) { return !before(at, start) && before(at, end); }

// Turns a 1-based place into the editor's position in the given encoding, the same way findings
// are placed.
TextPosition positionOf(const BookFileDocument& document, BookFilePlace place, PositionEncoding encoding) {
    return document.places.positionOfFinding(place.line, place.column, encoding);
}

// What the editor's position is on: a key (first) or its value.
struct Pointed {
    const BookFileEntry* entry = nullptr;
    bool onValue = false;
};

// The position becomes an offset, then a 1-based line and a column counted from that line's start:
// an offset of 14 on line index 1 starting at offset 10 gives place {2, 5}. Entries are tried in
// order and the first whose key span, then value span, holds the place wins. The returned pointer
// points into entries, so it is good only while the caller's vector lives.
Pointed pointedAt(const std::vector<BookFileEntry>& entries, const BookFileDocument& document, TextPosition at,
                  PositionEncoding encoding) {
    const PageText& places = document.places;
    const size_t offset = places.offsetOf(at, encoding);
    const int line = places.lineOf(offset);
    const BookFilePlace place{line + 1, int(offset - places.lineStart(line)) + 1};
    for (const BookFileEntry& entry : entries) {
        if (within(place, entry.keyStart, entry.keyEnd)) return {&entry, false};
        if (within(place, entry.valueStart, entry.valueEnd)) return {&entry, true};
    }
    return {};
}

// The page a page number's value names, when it is one the book may have.
std::optional<int> pageOf(const BookFileEntry& entry) {
    // A value counts as a page only on a key namesAPage takes, only when it was read as a number,
    // and only within kFirstPage ... kMostPages; any other gives nothing, so hover and definition
    // answer null.
    if (!namesAPage(entry.key) || !entry.number || *entry.number < kFirstPage || *entry.number > kMostPages)
        return std::nullopt;
    return int(*entry.number);
}

}  // namespace

// Linear search on the folded key; a key not in the table gives nullopt.
std::optional<std::string_view> bookFileKeyMeaning(std::string_view key) {
    const std::string_view wanted = meaningKey(key);
    for (const KeyMeaning& meaning : kKeyMeanings)
        if (meaning.key == wanted) return meaning.meaning;
    return std::nullopt;
}

json bookFileHoverAt(const BookFileDocument& document, const BookContext& book, TextPosition at,
                     PositionEncoding encoding) {
    // The entries are read from the whole text on every request; nothing is kept between requests.
    const std::vector<BookFileEntry> entries = bookFileEntries(document.text);
    const Pointed pointed = pointedAt(entries, document, at, encoding);
    if (pointed.entry == nullptr) return nullptr;
    const BookFileEntry& entry = *pointed.entry;
    std::string value;
    BookFilePlace start = entry.keyStart;
    BookFilePlace end = entry.keyEnd;
    // On a key the range stays the key's span; a key without words gives no hover at all.
    if (!pointed.onValue) {
        const auto meaning = bookFileKeyMeaning(entry.key);
        if (!meaning) return nullptr;
        value = "**" + entry.key + "**\n\n" + std::string(*meaning);
    } else {
        // On a value, only a page number gets a hover, and the range moves to the value's span.
        const std::optional<int> page = pageOf(entry);
        if (!page) return nullptr;
        const std::string name = pageName(*page);
        value = "**page " + name + "**\n\n" +
                (book.pageFile(*page) ? "The book's page script \"" + name + "\"."
                                      : "The book has no page " + name + ": its folder has no file \"" + name + "\".");
        start = entry.valueStart;
        end = entry.valueEnd;
    }
    // The hover object: Markdown contents and the range the editor highlights.
    return {{"contents", {{"kind", "markdown"}, {"value", value}}},
            {"range", rangeJson(positionOf(document, start, encoding), positionOf(document, end, encoding))}};
}

// pointed.onValue is not looked at, so the key of a page entry jumps to the page just as its value
// does. The answer is the page file's start, range {0, 0} to {0, 0}; null when the entry names no
// page or the folder has no file for it.
json bookFileDefinitionAt(const BookFileDocument& document, const BookContext& book, TextPosition at,
                          PositionEncoding encoding) {
    const std::vector<BookFileEntry> entries = bookFileEntries(document.text);
    const Pointed pointed = pointedAt(entries, document, at, encoding);
    if (pointed.entry == nullptr) return nullptr;
    const std::optional<int> page = pageOf(*pointed.entry);
    if (!page) return nullptr;
    const auto file = book.pageFile(*page);
    if (!file) return nullptr;
    return {{"uri", fileUriOf(*file)}, {"range", rangeJson({0, 0}, {0, 0})}};
}

}  // namespace lantern
