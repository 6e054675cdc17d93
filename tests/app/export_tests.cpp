// `lantern export` end to end on the bundled book, read back with poppler's tools: the
// title, a page per page script, each page's words found on it, and the picture crisp.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "authoring/book_pdf.h"
#include "authoring/contact_sheet.h"
#include "support/process.h"
#include "support/scratch_folder.h"

namespace lantern::testing {
namespace {

namespace fs = std::filesystem;

// The bundled book is located from the source tree's root, so the test does not depend on the
// folder it runs in.
const fs::path kBundledBook = fs::path(LANTERN_SOURCE_DIR) / "book";

// Words a reader would search for: letters and digits only, three or more.
std::vector<std::string> searchableWords(const std::string& text) {
    // Splits on whitespace and keeps only whole tokens: "Press F1, then abc 12" yields Press, then
    // and abc, because the comma fails "F1," and "12" is too short.
    std::vector<std::string> words;
    std::istringstream in(text);
    std::string word;
    while (in >> word) {
        // The cast to uint8_t keeps bytes above 127 from reaching isalnum as negative values.
        if (word.size() >= 3 && std::all_of(word.begin(), word.end(), [](char c) { return std::isalnum(uint8_t(c)); }))
            words.push_back(word);
    }
    return words;
}

// A page of the PDF at 360 dots an inch (a screen pixel is then 5 by 12 dots), read back
// to 640x200 from the middle of each pixel's block.
std::optional<Bitmap> pageScreen(const fs::path& pdf, int page, const fs::path& folder) {
    const std::string stem = (folder / ("page" + std::to_string(page))).string();
    const std::string number = std::to_string(page);
    // -singlefile writes stem.pbm with no page number in its name, and -mono gives the one-bit P4
    // format read below; a failed conversion yields nullopt.
    if (runProgram("pdftoppm -r 360 -mono -singlefile -f " + number + " -l " + number + " '" + pdf.string() + "' '" +
                   stem + "'")
            .exitCode != 0)
        return std::nullopt;
    std::ifstream in(stem + ".pbm", std::ios::binary);
    std::string magic;
    int width = 0, height = 0;
    in >> magic >> width >> height;
    // Consumes the single whitespace byte that ends the header, so the raster starts at the next
    // read.
    in.get();
    // At 360 dots an inch a 640 by 200 screen is 3200 by 2400 dots, and this check keeps every
    // sample in range: the last one falls at 639*5+2 = 3197 across and 199*12+6 = 2394 down.
    if (magic != "P4" || width != 3200 || height != 2400) return std::nullopt;
    // Rows are padded to whole bytes: (3200+7)/8 = 400 bytes a row.
    const size_t rowBytes = size_t(width + 7) / 8;
    std::vector<uint8_t> bits(rowBytes * size_t(height));
    in.read(reinterpret_cast<char*>(bits.data()), std::streamsize(bits.size()));
    Bitmap screen(kScreenWidth, kScreenHeight);
    for (int y = 0; y < kScreenHeight; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) {
            const int dx = x * 5 + 2, dy = y * 12 + 6;
            // P4 packs pixels most significant bit first, with 1 for black, so dot 2 is bit 5 of
            // its row's first byte.
            const bool black = (bits[size_t(dy) * rowBytes + size_t(dx / 8)] >> (7 - dx % 8)) & 1;
            screen.set(x, y, black ? 0 : 1);
        }
    }
    return screen;
}

// A field of pdfinfo's output ("Title:    book").
std::string infoField(const std::string& info, const std::string& field) {
    // The leading line feed lets the first line match the same "\n" + field + ":" pattern as the
    // others; a missing field gives an empty string, and the comparison then fails with the output
    // shown.
    const std::string lines = "\n" + info;
    const size_t at = lines.find("\n" + field + ":");
    if (at == std::string::npos) return {};
    // Starts just past the colon (one byte for the line feed, one for the colon) and skips the
    // padding, so in "Title:    book" the value begins at the b.
    const size_t value = lines.find_first_not_of(' ', at + field.size() + 2);
    return lines.substr(value, lines.find('\n', value) - value);
}

class ExportCommandTest : public ScratchFolder {};

TEST_F(ExportCommandTest, TheBundledBookIsSearchableAndCrisp) {
    const fs::path pdf = folder_ / "book.pdf";
    const ProcessResult exported = runLantern("export '" + kBundledBook.string() + "' -o '" + pdf.string() + "'");
    ASSERT_EQ(exported.exitCode, 0) << exported.output;

    // The expected pages are drawn in this process from the same scripts, and the PDF is compared
    // against them.
    const DrawnBook book = drawBookPages(kBundledBook, sheetPageNames(kBundledBook, classicBook()));
    ASSERT_TRUE(book.failures.empty());
    const ProcessResult info = runProgram("pdfinfo '" + pdf.string() + "'");
    EXPECT_EQ(infoField(info.output, "Title"), "Lantern Guide: how to read and write illustrated books") << info.output;
    EXPECT_EQ(infoField(info.output, "Pages"), std::to_string(book.pages.size()));

    // pdftotext separates pages with a form feed.
    const ProcessResult text = runProgram("pdftotext '" + pdf.string() + "' -");
    // Starting with one entry puts the text before the first form feed on page 1; a form feed
    // after the last page adds an empty entry, hence the greater-or-equal check below.
    std::vector<std::string> pageTexts(1);
    for (char c : text.output) {
        if (c == '\f') pageTexts.emplace_back();
        else pageTexts.back() += c;
    }
    ASSERT_GE(pageTexts.size(), book.pages.size());
    int wordsChecked = 0;
    for (size_t i = 0; i < book.pages.size(); ++i) {
        for (const PlacedText& placed : book.pages[i].texts) {
            for (const std::string& word : searchableWords(placed.text)) {
                EXPECT_NE(pageTexts[i].find(word), std::string::npos)
                    << "\"" << word << "\" of page " << book.pages[i].name << " not found on its PDF page";
                ++wordsChecked;
            }
        }
    }
    // Makes sure the loop checked a real amount of text and could not pass by finding almost
    // nothing.
    EXPECT_GT(wordsChecked, 500);

    // The first page, one from the middle, help and index: each pixel a sharp block.
    for (size_t i : {size_t(0), size_t(17), book.pages.size() - 2, book.pages.size() - 1}) {
        // pdftoppm numbers pages from 1, while the drawn pages are numbered from 0.
        const std::optional<Bitmap> screen = pageScreen(pdf, int(i) + 1, folder_);
        ASSERT_TRUE(screen.has_value()) << "page " << i + 1;
        EXPECT_EQ(*screen, book.pages[i].screen) << "page " << book.pages[i].name;
    }
}

TEST_F(ExportCommandTest, TheOutlineNamesTheIndexChapters) {
    // Only the index page is drawn, and its chapters are read against the book's index digits, one
    // chapter for each digit.
    const DrawnBook book = drawBookPages(kBundledBook, {"goto"});
    ASSERT_EQ(book.pages.size(), 1u);
    const std::vector<IndexDigit> digits = classicBook().indexDigits;
    const auto chapters = chapterNames(book.pages[0], digits);
    ASSERT_EQ(chapters.size(), digits.size());
    EXPECT_EQ(chapters[0], (std::pair<int, std::string>{1, "Reading this book"}));
    for (const auto& [page, name] : chapters) {
        EXPECT_FALSE(name.empty());
        EXPECT_EQ(name.find(".."), std::string::npos) << name;
    }
}

TEST_F(ExportCommandTest, AMissingPageIsNamedAndLeftOut) {
    fs::create_directories(folder_ / "mine");
    // Pages 0, 2, help and the index get the same tiny script; no page 1 is written.
    for (const char* name : {"0", "2", "help", "goto"})
        std::ofstream(folder_ / "mine" / name) << "text\r\n1\r\n1\r\n40\r\n5\r\nWords here~\r\n";
    const ProcessResult exported = runLantern("export mine -o mine.pdf", folder_.string());
    // Exit code 1 reports the missing page, yet the PDF is still written with the four pages that
    // exist; with no book file, the expected title is the folder's name.
    EXPECT_EQ(exported.exitCode, 1);
    EXPECT_NE(exported.output.find("lantern export: no page script \"1\""), std::string::npos) << exported.output;
    const ProcessResult info = runProgram("pdfinfo mine.pdf", folder_.string());
    EXPECT_EQ(infoField(info.output, "Title"), "mine") << info.output;
    EXPECT_EQ(infoField(info.output, "Pages"), "4") << info.output;
}

TEST_F(ExportCommandTest, TheBookFileGivesTitleAuthorAndPages) {
    const fs::path book = fs::path(LANTERN_SOURCE_DIR) / "tests" / "fixtures" / "five_pages";
    const ProcessResult exported = runLantern("export '" + book.string() + "' -o five.pdf", folder_.string());
    ASSERT_EQ(exported.exitCode, 0) << exported.output;
    const ProcessResult info = runProgram("pdfinfo five.pdf", folder_.string());
    EXPECT_EQ(infoField(info.output, "Title"), "Five pages") << info.output;
    EXPECT_EQ(infoField(info.output, "Author"), "Lantern's tests") << info.output;
    EXPECT_EQ(infoField(info.output, "Pages"), "7") << info.output;  // 0 ... 4, help, goto
}

}  // namespace
}  // namespace lantern::testing
