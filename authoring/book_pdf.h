#pragma once
// A book as a PDF: every page as a reader paging forward from page 0 sees it, menu bar and
// all, then the help and index pages; each a PDF page at 4:3 with the screen as a crisp
// one-bit picture, and the words the page drew laid over it as invisible text at their
// places, so that the PDF can be searched and its words copied. The outline has an entry
// per page, named after the index page's chapter where one begins there.

#include <filesystem>
#include <string>
#include <vector>

#include "pc/bitmap.h"
#include "pc/graphics.h"
#include "viewer/book_layout.h"

namespace lantern {

// What the PDF says of the book besides its pages.
struct BookPdfDetails {
    std::string title;
    std::string author;                  // none when empty
    std::vector<std::string> pageNames;  // in the order they are drawn
    std::vector<IndexDigit> indexDigits;  // the index page's digits and the pages they open
};

// A word or words a page drew, and the screen pixels they cover.
struct PlacedText {
    int left, top, right, bottom;
    std::string text;  // as drawn, in code page 437
};

struct DrawnPage {
    std::string name;
    Bitmap screen{kScreenWidth, kScreenHeight};
    std::vector<PlacedText> texts;
};

struct DrawnBook {
    std::vector<DrawnPage> pages;
    // One line for each page that could not be drawn (left out of the PDF).
    std::vector<std::string> failures;
};

// Draws the pages one after another on one screen, as the viewer does.
DrawnBook drawBookPages(const std::filesystem::path& folder, const std::vector<std::string>& pageNames);

// The index page's chapter names by the page they open, read from the words it drew: the
// words beside each digit, without the dots and "page N" that lead to the number.
std::vector<std::pair<int, std::string>> chapterNames(const DrawnPage& indexPage,
                                                      const std::vector<IndexDigit>& indexDigits);

// The PDF's page size in points: the screen at 4:3, a screen pixel 1 by 2.4 points.
inline constexpr double kPdfPageWidth_pt = 640;
inline constexpr double kPdfPageHeight_pt = 480;

// Writes the PDF; false with the reason when it cannot be made or written.
bool writeBookPdf(const std::filesystem::path& file, const BookPdfDetails& details, const DrawnBook& book,
                  std::string& error);

}  // namespace lantern
