/*
 * Turns a book's pages into a PDF with libharu. drawBookPages draws each named page headless,
 * while a TextCollector on the graphics keeps each word placed on the screen. chapterNames reads
 * the index page's words back into chapter titles by the digits that start its lines. writeBookPdf
 * puts each page's bitmap on a PDF page, lays invisible text over it where the words show, and
 * adds one outline entry per page. Library errors are gathered through a callback and reported
 * once, after the save.
 */
#include "authoring/book_pdf.h"

#include <hpdf.h>

#include <algorithm>
#include <cctype>
#include <memory>

#include "frontends/headless/headless_platform.h"
#include "host/directory_files.h"
#include "pc/cp437.h"
#include "platform/halt.h"
#include "viewer/page_presenter.h"

namespace lantern {

namespace {

// chapterNames treats a gap wider than one cell between two words on a row as a space.
constexpr int kBlankCellPixels = 8;  // an 8x8 glyph cell left blank
// Points per screen pixel across and down: page size over screen size, so the whole screen fills
// one PDF page.
constexpr double kPixelWidth_pt = kPdfPageWidth_pt / kScreenWidth;
constexpr double kPixelHeight_pt = kPdfPageHeight_pt / kScreenHeight;

// Follows the words drawn on the screen since it was last cleared; text drawn again at the
// same place replaces what was there, as it does on the screen.
class TextCollector : public DisplayListener {
public:
    // The graphics hold a pointer to this collector from construction until destruction, so the
    // graphics must outlive it.
    explicit TextCollector(Graphics& graphics) : graphics_(graphics) { graphics_.setDisplayListener(this); }
    ~TextCollector() override { graphics_.setDisplayListener(nullptr); }
    TextCollector(const TextCollector&) = delete;
    TextCollector& operator=(const TextCollector&) = delete;

    void paletteChanged(int, int) override {}
    void modeChanged(bool) override {}
    void screenCleared() override { texts.clear(); }
    void textDrawn(int16_t x, int16_t y, std::string_view text) override {
        // Text made only of blanks leaves no word to read.
        if (text.find_first_not_of(' ') == std::string_view::npos) return;
        const ScreenRect box = graphics_.textBox(x, y, text);
        // Text wholly off the screen shows nothing, and is no word of the page.
        if (box.right < 0 || box.bottom < 0 || box.left >= kScreenWidth || box.top >= kScreenHeight) return;
        // Matched by top-left corner alone, so new text at a place replaces the old one whatever
        // the lengths of the two.
        std::erase_if(texts, [&](const PlacedText& t) { return t.left == box.left && t.top == box.top; });
        texts.push_back({box.left, box.top, box.right, box.bottom, std::string(text)});
    }

    std::vector<PlacedText> texts;

private:
    Graphics& graphics_;
};

std::string failureText(const std::string& name, const Halt& halt) {
    // A missing file gets a plain message; any other exit code is shown by its number.
    if (halt.exitCode == pc_error::kFileNotFound) return "no page script \"" + name + "\"";
    return "page script \"" + name + "\" cannot be read (run-time error " + std::to_string(halt.exitCode) + ")";
}

std::string trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    // Example: "  ab " gives first 2 and last 3, so substr(2, 2) is "ab".
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// Code page 437 as the PDF's standard fonts encode it (WinAnsi, Latin-1 for the most
// part); a character they lack reads as "?".
std::string winAnsiOf(std::string_view text) {
    std::string out;
    for (char c : text) {
        // A zero byte reads as a blank; every other byte goes through the code page table to a
        // Unicode code point.
        const char32_t code = c == 0 ? U' ' : kCp437ToUnicode[uint8_t(c)];
        // Code points below 0x7F and from 0xA0 to 0xFF become the same byte value, as U+00E9
        // becomes 0xE9; 0x7F through 0x9F and all above 0xFF become '?'.
        out += code < 0x7F || (code >= 0xA0 && code <= 0xFF) ? char(code) : '?';
    }
    return out;
}

struct PdfError {
    HPDF_STATUS status = HPDF_OK;
};

void onPdfError(HPDF_STATUS status, HPDF_STATUS, void* data) {
    auto* error = static_cast<PdfError*>(data);
    // Only the first failing status is kept; later ones do not replace it.
    if (error->status == HPDF_OK) error->status = status;
}

// Deleter for the unique_ptr in writeBookPdf, so the document is freed on every return path.
struct PdfCloser {
    void operator()(HPDF_Doc pdf) const { HPDF_Free(pdf); }
};

void placeTexts(HPDF_Page page, HPDF_Font font, const std::vector<PlacedText>& texts) {
    HPDF_Page_BeginText(page);
    // Invisible rendering: the words can be searched, selected and copied but paint nothing over
    // the bitmap.
    HPDF_Page_SetTextRenderingMode(page, HPDF_INVISIBLE);
    for (const PlacedText& text : texts) {
        const std::string shown = winAnsiOf(text.text);
        // The box is inclusive at both ends, hence +1: a box from top 10 to bottom 17 is 8 pixels,
        // so the font is 8 * kPixelHeight_pt points.
        const double height_pt = (text.bottom - text.top + 1) * kPixelHeight_pt;
        const double width_pt = (text.right - text.left + 1) * kPixelWidth_pt;
        HPDF_Page_SetFontAndSize(page, font, HPDF_REAL(height_pt));
        // The string's width in Helvetica at that size; the scaling below is width over natural
        // width times 100, so 40 pt over 50 pt gives 80, and a zero natural width keeps 100.
        const double natural_pt = HPDF_Page_TextWidth(page, shown.c_str());
        // Stretched or squeezed to the width the screen's letters take, so that a search
        // or a selection marks the words where they show.
        HPDF_Page_SetHorizontalScalling(page, HPDF_REAL(natural_pt > 0 ? 100 * width_pt / natural_pt : 100));
        // PDF's y axis runs up from the bottom of the page; the baseline sits on the box's lower
        // edge, raised by a fifth of the font size.
        const double baseline_pt = kPdfPageHeight_pt - (text.bottom + 1) * kPixelHeight_pt + 0.2 * height_pt;
        HPDF_Page_TextOut(page, HPDF_REAL(text.left * kPixelWidth_pt), HPDF_REAL(baseline_pt), shown.c_str());
    }
    HPDF_Page_EndText(page);
}

std::string outlineName(const std::string& page, const std::vector<std::pair<int, std::string>>& chapters) {
    if (page == kHelpPageName) return "Help";
    if (page == kIndexPageName) return "Index";
    const std::optional<int> number = pageNumberOf(page);
    // Only a numbered page that some chapter starts at gets the chapter's title after its name.
    if (number) {
        for (const auto& [first, chapter] : chapters)
            if (first == *number) return "Page " + page + ": " + chapter;
    }
    return "Page " + page;
}

}  // namespace

// One headless viewer and collector draw all the pages in the given order. A page that halts is
// recorded in failures and left out, and the pages after it are still drawn. Each kept page takes
// the screen and the words as they stand after its drawing.
DrawnBook drawBookPages(const std::filesystem::path& folder, const std::vector<std::string>& pageNames) {
    DrawnBook book;
    DirectoryFiles files(folder);
    HeadlessPlatform headless(files);
    Viewer viewer(headless.platform);
    TextCollector collector(headless.graphics);
    for (const std::string& name : pageNames) {
        try {
            presentPage(viewer, name, isShownWithMenuBar(name) ? MenuBar::Shown : MenuBar::Hidden);
        } catch (const Halt& halt) {
            book.failures.push_back(failureText(name, halt));
            continue;
        }
        book.pages.push_back({name, headless.graphics.screen(), collector.texts});
    }
    return book;
}

std::vector<std::pair<int, std::string>> chapterNames(const DrawnPage& indexPage,
                                                      const std::vector<IndexDigit>& indexDigits) {
    std::vector<std::pair<int, std::string>> chapters;
    for (const IndexDigit& entry : indexDigits) {
        // The digit the reader presses stands left of its line; the same digit may also end
        // another line ("page  4"), further right.
        const PlacedText* digit = nullptr;
        // Of several texts that are just the key digit, the leftmost wins, since that is where the
        // line's own digit stands.
        for (const PlacedText& text : indexPage.texts)
            if (trimmed(text.text) == std::string(1, char(entry.key)) && (digit == nullptr || text.left < digit->left))
                digit = &text;
        if (digit == nullptr) continue;
        // The words on its row right of it, left to right: "Reading this book ...... page  1".
        std::vector<const PlacedText*> row;
        for (const PlacedText& text : indexPage.texts)
            if (text.left > digit->right && text.top <= digit->bottom && text.bottom >= digit->top)
                row.push_back(&text);
        std::sort(row.begin(), row.end(), [](const PlacedText* a, const PlacedText* b) { return a->left < b->left; });
        std::string line;
        int lineRight = -1;
        for (const PlacedText* text : row) {
            // Example: the previous text ends at x 100 and this one starts at 112; the gap of 12
            // is over 8, so a space goes between them.
            if (lineRight >= 0 && text->left - lineRight > kBlankCellPixels) line += ' ';  // a blank cell between
            line += text->text;
            lineRight = text->right;
        }
        // Everything from the first two dots on, the dot leader and the page number, is dropped.
        if (const size_t dots = line.find(".."); dots != std::string::npos) line.erase(dots);
        std::string name;
        for (char c : trimmed(line))  // runs of blanks read as one
            if (c != ' ' || (!name.empty() && name.back() != ' ')) name += c;
        // Titles are keyed by entry.page, the page the line opens, not by the key digit.
        if (!name.empty()) chapters.emplace_back(entry.page, name);
    }
    return chapters;
}

bool writeBookPdf(const std::filesystem::path& file, const BookPdfDetails& details, const DrawnBook& book,
                  std::string& error) {
    PdfError pdfError;
    // The error callback writes into pdfError, which is declared before pdf and so is destroyed
    // after it.
    std::unique_ptr<std::remove_pointer_t<HPDF_Doc>, PdfCloser> pdf(HPDF_New(onPdfError, &pdfError));
    if (!pdf) {
        error = "out of memory making " + file.string();
        return false;
    }
    HPDF_SetCompressionMode(pdf.get(), HPDF_COMP_ALL);
    HPDF_SetPageMode(pdf.get(), HPDF_PAGE_MODE_USE_OUTLINE);
    HPDF_SetInfoAttr(pdf.get(), HPDF_INFO_TITLE, winAnsiOf(details.title).c_str());
    if (!details.author.empty()) HPDF_SetInfoAttr(pdf.get(), HPDF_INFO_AUTHOR, winAnsiOf(details.author).c_str());
    HPDF_SetInfoAttr(pdf.get(), HPDF_INFO_CREATOR, "lantern export");
    // One of PDF's standard fonts, in WinAnsi encoding, which is why every string passes through
    // winAnsiOf.
    const HPDF_Font font = HPDF_GetFont(pdf.get(), "Helvetica", "WinAnsiEncoding");

    std::vector<std::pair<int, std::string>> chapters;
    // If several pages are named as the index, the last one's titles are used; with none, chapters
    // stays empty and outline entries are page names only.
    for (const DrawnPage& page : book.pages)
        if (page.name == kIndexPageName) chapters = chapterNames(page, details.indexDigits);

    // One bit a pixel, kScreenWidth / 8 bytes a row; the one buffer is filled again for each page.
    std::vector<uint8_t> packed(size_t(kScreenWidth / 8) * kScreenHeight);
    for (const DrawnPage& drawn : book.pages) {
        const HPDF_Page page = HPDF_AddPage(pdf.get());
        // A failed page or image stops adding pages; the library's error handler has already kept
        // the status, so the check below reports it.
        if (page == nullptr) break;
        HPDF_Page_SetWidth(page, HPDF_REAL(kPdfPageWidth_pt));
        HPDF_Page_SetHeight(page, HPDF_REAL(kPdfPageHeight_pt));
        // One bit a pixel, lit white as on the screen; drawn without smoothing, so each
        // screen pixel stays a sharp block at any size.
        for (int y = 0; y < kScreenHeight; ++y) drawn.screen.packedRow(y, &packed[size_t(y) * (kScreenWidth / 8)]);
        const HPDF_Image image =
            HPDF_LoadRawImageFromMem(pdf.get(), packed.data(), kScreenWidth, kScreenHeight, HPDF_CS_DEVICE_GRAY, 1);
        if (image == nullptr) break;
        // The image is stretched over the whole page from its bottom-left corner.
        HPDF_Page_DrawImage(page, image, 0, 0, HPDF_REAL(kPdfPageWidth_pt), HPDF_REAL(kPdfPageHeight_pt));
        placeTexts(page, font, drawn.texts);

        const HPDF_Outline entry =
            HPDF_CreateOutline(pdf.get(), nullptr, winAnsiOf(outlineName(drawn.name, chapters)).c_str(), nullptr);
        if (entry != nullptr) HPDF_Outline_SetDestination(entry, HPDF_Page_CreateDestination(page));
    }
    // The save is tried only when nothing has failed, and the status is checked again after it, so
    // a failed save is reported the same way.
    if (pdfError.status == HPDF_OK) HPDF_SaveToFile(pdf.get(), file.c_str());
    if (pdfError.status != HPDF_OK) {
        char code[16];
        // The status as four-digit hex: status 4101 prints as 0x1005.
        std::snprintf(code, sizeof code, "0x%04X", unsigned(pdfError.status));
        error = "cannot write " + file.string() + " (PDF library error " + code + ")";
        return false;
    }
    return true;
}

}  // namespace lantern
