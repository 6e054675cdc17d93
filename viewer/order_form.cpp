/*
 * Runs the order dialog on the text screen and sends the filled-in form to the printer.
 * runOrderForm asks whether a printer is ready with readChoice. On Y, askAnswers gathers the
 * answers one screen at a time, orderFormLines turns them into the form and printForm sends it
 * line by line. The screen returns to the stored graphics mode afterwards, unless a printer
 * refusal has thrown Halt.
 */
#include "viewer/order_form.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "platform/halt.h"
#include "viewer/order_form_data.h"

namespace lantern {

namespace {

constexpr int kQuestionRow = 12;
constexpr int kPrintingColumn = 36;

constexpr std::string_view kPrinterQuestion =
    "Do you have a printer ready? Please press <Y> for yes or <N> for no ";
constexpr std::string_view kPrinterRetry = "The key you pressed was not <Y> or <N>, please try again";
constexpr std::string_view kDiskQuestion =
    "What disk size do you use? Press <5> for 5.25\" or <3> for 3.5\"";
constexpr std::string_view kDiskRetry = "The key you pressed was not <5> or <3>, please try again";

// Every question screen starts cleared with the cursor on row 12; column 1 unless a caller gives
// another, as the PRINTING line does.
void startScreen(Console& console, int column = 1) {
    console.clrScr();
    console.gotoXY(column, kQuestionRow);
}

// Reads codes one by one (a key without a character gives two) until one upper-cases to
// first or second; every other code shows the retry text. Keys are not echoed.
uint8_t readChoice(Console& console, uint8_t first, uint8_t second, std::string_view retry) {
    for (;;) {
        // Both codes of a two-code key are tested one at a time, so each code that does not match
        // brings up the retry screen again.
        const uint8_t code = upperCased(console.readKey());
        if (code == first || code == second) return code;
        // The retry screen is cleared first, so only the retry text stays on it and the question
        // is not shown again.
        startScreen(console);
        console.writeLine(retry);
    }
}

// One answer on a screen of its own: the lines from row 12 (the last is empty), then the
// reader types on the row below them.
std::string askLine(Console& console, std::initializer_list<std::string_view> lines) {
    startScreen(console);
    for (std::string_view line : lines) console.writeLine(line);
    // kMaxLineLength is passed to readLine as the limit for the answer line.
    return console.readLine(kMaxLineLength);
}

OrderAnswers askAnswers(Console& console) {
    OrderAnswers answers;
    answers.customerName = askLine(console, {"Please type your name: ", ""});
    answers.addressLine1 = askLine(console, {"Please type the first line of your address: ", ""});
    answers.addressLine2 = askLine(console, {"Please type the second line of your address: ", ""});
    answers.addressLine3 = askLine(
        console, {"Do you have a third address line?", "Type third line or just press <Enter>: ", ""});
    answers.addressLine4 = askLine(
        console, {"Do you have a fourth address line?", "Type fourth line or just press <Enter>: ", ""});
    answers.phone = askLine(console, {"Would you like to tell us your phone number in case there are any",
                                      "questions about this order?", "",
                                      "Please type area code and phone number or just press <Enter>: ", ""});
    startScreen(console);
    console.writeLine(kDiskQuestion);
    // readChoice returns only '5' or '3' here, so diskSize always holds one of the two values the
    // form expects.
    answers.diskSize = char(readChoice(console, '5', '3', kDiskRetry));
    return answers;
}

std::string blanks(size_t count) { return std::string(count, ' '); }

// "  _____  _" then the title filled out with "_" to 30 characters, then the price and
// subtotal columns.
std::string orderRow(std::string_view title) {
    std::string row = "  _____  _";
    // A title longer than 30 characters is cut to 30; taking the smaller of size and width keeps
    // the pad count from going below zero on the unsigned type.
    row += title.substr(0, kCatalogueTitleWidth);
    // For example, "Kitchen Recipe Filer" has 20 characters and gets 10 underscores, so every row
    // is 10 + 30 + 22 = 62 characters long.
    row += std::string(kCatalogueTitleWidth - std::min(title.size(), kCatalogueTitleWidth), '_');
    row += "  ___$9.95__  ________";
    return row;
}

[[noreturn]] void printerRefused(Platform& platform, int error) {
    // The report is written at the cursor, which is on the row below PRINTING, then Halt carries
    // the same error number and text out of the viewer.
    const std::string report = runtimeErrorReport(error);
    platform.console.writeLine(report);
    throw Halt{error, report};
}

// Sends the lines one by one, then tells the printer the form is complete; the first
// refusal ends the program with the run-time error report on the row below "PRINTING"
// and nothing more is sent.
void printForm(Platform& platform, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        // printLine returns 0 for an accepted line; any other value is taken as the error number,
        // and that line's refusal ends the run at once.
        if (const int error = platform.printer.printLine(line); error != 0) printerRefused(platform, error);
    }
    // endForm is called only after every line has been accepted.
    if (const int error = platform.printer.endForm(); error != 0) printerRefused(platform, error);
}

}  // namespace

// Ten fixed lines start the form: the heading, the seller's address, a blank line and the ship-to
// block; the three optional lines follow only when they are non-empty.
std::vector<std::string> orderFormLines(const OrderAnswers& answers) {
    std::vector<std::string> lines = {
        blanks(27) + "Order form",
        blanks(25) + "QUILLMORE WORKS",
        blanks(26) + std::string(kSellerAddress.postBox),
        blanks(23) + std::string(kSellerAddress.townLine),
        blanks(27) + std::string(kSellerAddress.telephone),
        "",
        "  Ship to:",
        "  " + answers.customerName,
        "  " + answers.addressLine1,
        "  " + answers.addressLine2,
    };
    if (!answers.addressLine3.empty()) lines.push_back("  " + answers.addressLine3);
    if (!answers.addressLine4.empty()) lines.push_back("  " + answers.addressLine4);
    if (!answers.phone.empty()) lines.push_back("  phone: " + answers.phone);
    lines.push_back("");
    // Any diskSize other than '3' prints the 5.25" line.
    lines.push_back(answers.diskSize == '3' ? "  Disk size required: 3.5\"" : "  Disk size required: 5.25\"");
    lines.push_back("");
    lines.push_back("  Qty.   Product                          price each  subtotal");
    lines.push_back("  =====  ===============================  ==========  ========");
    lines.push_back("");
    lines.push_back(orderRow("Registration: LANTERN GUIDE"));
    lines.push_back("          (free with any purchase below)");
    lines.push_back("");
    // Each of the seven catalogue titles adds a row and a blank line, giving 14 lines.
    for (std::string_view title : kCatalogueTitles) {
        lines.push_back(orderRow(title));
        lines.push_back("");
    }
    lines.push_back(blanks(48) + "total:________");
    lines.push_back("");
    lines.push_back("  There is no charge for postage, handling or tax!");
    lines.push_back("");
    // The seller's address breaks after "P.O."; the next line picks up at mailingAddressRest.
    lines.push_back("  Send  check, money order or cash  to QUILLMORE  WORKS, P.O.");
    lines.push_back("  " + std::string(kSellerAddress.mailingAddressRest) + ", and you'll have your programs");
    lines.push_back("  within 9 days!");
    lines.push_back("");
    return lines;
}

void runOrderForm(Viewer& viewer) {
    Platform& platform = viewer.platform;
    Console& console = platform.console;
    // The questions need the text screen, so graphics is left before the first one is asked.
    platform.graphics.restoreCrtMode();
    startScreen(console);
    console.write(kPrinterQuestion);
    // Answering N skips the questions and the printing, and goes straight back to graphics.
    if (readChoice(console, 'Y', 'N', kPrinterRetry) == 'Y') {
        const OrderAnswers answers = askAnswers(console);
        // PRINTING goes on row 12 at column 36, so a refusal's report lands on row 13 beneath it.
        startScreen(console, kPrintingColumn);
        console.writeLine("PRINTING");
        printForm(platform, orderFormLines(answers));
    }
    // The mode stored at start-up is set again. This line is not reached when a refusal throws
    // Halt, which leaves the text screen and its report in place.
    platform.graphics.setGraphMode(viewer.state.graphicsMode);
}

}  // namespace lantern
