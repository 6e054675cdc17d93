#pragma once
// The book as the viewer lays it out: which page scripts there are and what they are
// called, on which pages menu item 7 offers the order form, which page each digit of the
// index page opens, where the menu bar sits under a page, and the index page's frame.
// Every tool that names pages or places things on the screen takes them from here.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pc/graphics.h"
#include "pc/screen_rect.h"

namespace lantern {

inline constexpr int kFirstPage = 0;
// The highest last page a book may have; page numbers stay well inside 16 bits.
inline constexpr int kMostPages = 9999;

// The pages first ... last on which menu item 7 is the order form instead of the siren.
struct OrderPages {
    int16_t first = 0;
    int16_t last = 0;
    bool operator==(const OrderPages&) const = default;
};

// A key of the index page and the page it opens.
struct IndexDigit {
    uint8_t key = 0;  // the code ReadKey gives: '0' ... '9'
    int16_t page = 0;
    bool operator==(const IndexDigit&) const = default;
};

// A book's pages are "0" ... lastPage, "help" and "goto".
struct BookLayout {
    int16_t lastPage = 0;
    std::optional<OrderPages> orderPages;  // none: item 7 is the siren on every page
    std::vector<IndexDigit> indexDigits;   // compared in this order; a key of none opens nothing

    bool operator==(const BookLayout&) const = default;
    bool offersOrder(int16_t page) const { return orderPages && page >= orderPages->first && page <= orderPages->last; }
    bool holdsPage(int page) const { return page >= kFirstPage && page <= lastPage; }
};

// What is wrong with a layout that did not come through the book file's reader (the web
// page's manifest): empty when its pages, order range and digits keep inside the book as
// the reader makes sure they do.
std::string layoutFault(const BookLayout& layout);

// The book a folder without a book file is: pages 0 ... 72, the order form on pages 53 ...
// 72, and the index digits 1 to 9 and 0 opening the chapters of the bundled book.
BookLayout classicBook();

inline constexpr std::string_view kHelpPageName = "help";
inline constexpr std::string_view kIndexPageName = "goto";
// The one-line file in the book's folder that remembers the page at QUIT and Esc.
inline constexpr std::string_view kBookmarkName = "resume";

// The script name of a numbered page: "0" ... "72".
inline std::string pageName(int page) { return std::to_string(page); }
// The number of a page named by its number as pageName writes it ("7", not "07" or "7 ").
std::optional<int> pageNumberOf(std::string_view name);
// Every script a book needs, in reading order: "0" ... lastPage, "help", "goto".
std::vector<std::string> bookPageNames(const BookLayout& layout);

// The menu bar covers rows 187 to 199 under every numbered page, inside this frame.
inline constexpr ScreenRect kMenuBarFrame{0, 187, kScreenWidth - 1, kScreenHeight - 1};
inline constexpr int kMenuBarTop = kMenuBarFrame.top;

// The help and index pages fill the screen; every other page has the menu bar under it.
inline bool isShownWithMenuBar(std::string_view name) { return name != kHelpPageName && name != kIndexPageName; }

// The index page's double frame, drawn before its script (which may fill up to it).
inline constexpr ScreenRect kIndexOuterFrame{0, 0, kScreenWidth - 1, kScreenHeight - 1};
inline constexpr ScreenRect kIndexInnerFrame{6, 3, kScreenWidth - 7, kScreenHeight - 4};

}  // namespace lantern
