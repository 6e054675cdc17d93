#pragma once
// The book as the viewer lays it out: which page scripts there are and what they are
// called, where the menu bar sits under a page, and the index page's frame. Every tool
// that names pages or places things on the screen takes them from here.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pc/graphics.h"
#include "pc/screen_rect.h"

namespace lantern {

inline constexpr int kFirstPage = 0;
inline constexpr int kLastPage = 72;
// From this page on, menu item 7 is the order form instead of the siren.
inline constexpr int kFirstOrderPage = 53;

inline constexpr std::string_view kHelpPageName = "help";
inline constexpr std::string_view kIndexPageName = "goto";
// The one-line file in the book's folder that remembers the page at QUIT and Esc.
inline constexpr std::string_view kBookmarkName = "resume";

// The script name of a numbered page: "0" ... "72".
inline std::string pageName(int page) { return std::to_string(page); }
// The number of a page named by its number as pageName writes it ("7", not "07" or "7 ").
std::optional<int> pageNumberOf(std::string_view name);
// Every script a book needs, in reading order: "0" ... "72", "help", "goto".
std::vector<std::string> bookPageNames();

// The menu bar covers rows 187 to 199 under every numbered page, inside this frame.
inline constexpr ScreenRect kMenuBarFrame{0, 187, kScreenWidth - 1, kScreenHeight - 1};
inline constexpr int kMenuBarTop = kMenuBarFrame.top;

// The help and index pages fill the screen; every other page has the menu bar under it.
inline bool isShownWithMenuBar(std::string_view name) { return name != kHelpPageName && name != kIndexPageName; }

// The index page's double frame, drawn before its script (which may fill up to it).
inline constexpr ScreenRect kIndexOuterFrame{0, 0, kScreenWidth - 1, kScreenHeight - 1};
inline constexpr ScreenRect kIndexInnerFrame{6, 3, kScreenWidth - 7, kScreenHeight - 4};

}  // namespace lantern
