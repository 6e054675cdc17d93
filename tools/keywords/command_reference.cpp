// Writes the reference of the page-script commands for docs/AUTHORING.md, from the command
// table at build time, so that the reference and the language cannot part:
//
//     lantern_command_reference REFERENCE.md EXAMPLES_DIR
//
// For each command, in dispatch order: its argument lines with their kinds and ranges as
// the table keeps them, what it draws, a small example (written to EXAMPLES_DIR/KEYWORD,
// which `lantern render` draws into docs/commands/KEYWORD.png) and what `lantern check`
// says about a common mistake with it, by running the check on that mistake. A command of
// the table without words here, or words for a keyword the table lacks, fails the build.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>

#include "authoring/check.h"
#include "page_interpreter/command_table.h"
#include "page_interpreter/page_file.h"

namespace {

using namespace lantern;

// The texts for one command. The example is written out as the file that `lantern render` draws,
// and is also shown in the reference. The mistake is run through checkScript and its findings are
// printed. Both are kept with "\n" line ends; inTheFormat turns them into the script format before
// either use.
struct CommandWords {
    std::string_view draws;    // what it does, in a sentence or two
    std::string_view example;  // a small script around it, lines ended by "\n"
    std::string_view mistake;  // a script with a mistake that `lantern check` finds
};

// Keyed by keyword; every command of the table has its entry.
const std::map<std::string_view, CommandWords> kWords = {
    {"draw",
     {"A line from (x1, y1) to (x2, y2) for each group of four lines, both ends included, in the line style in "
      "force. An empty line ends the list.",
      "draw\n120\n150\n320\n40\n320\n40\n520\n150\n520\n150\n120\n150\n\n", "draw\n10\n10\n100\n10\nmainrect\n"}},
    {"rectangle",
     {"The outline of the rectangle with corners (x1, y1) and (x2, y2), in the line style in force; no fill.",
      "rectangle\n200\n40\n440\n160\nlinestyle\n3\nrectangle\n240\n70\n400\n130\n", "rectangle\n20\n20\n120\n70000\n"}},
    {"mainrect", {"The frame of the whole screen, (0, 0) to (639, 199).", "mainrect\n", "mainrect \n"}},
    {"line",
     {"One line from (x1, y1) to (x2, y2), both ends included, in the line style in force.",
      "line\n40\n180\n600\n20\nlinestyle\n3\nline\n40\n20\n600\n180\n", "line\n10\n10\n200\n50 \n"}},
    {"circle",
     {"A circle round (x, y): the radius across, 0.4167 of it up and down, so that it looks round on the "
      "4:3 screen.",
      "circle\n320\n100\n200\ncircle\n320\n100\n120\n", "circle\n320\n100\n-5\n"}},
    {"linestyle",
     {"The thickness of the lines after it: 3 draws them three pixels wide; 0, 1 and 2 one pixel. Every page "
      "starts at 1.",
      "linestyle\n3\nline\n40\n100\n600\n100\nlinestyle\n1\nline\n40\n140\n600\n140\n", "linestyle\n5\n"}},
    {"ellipse",
     {"An arc of the ellipse round (x, y) with the two radii, counter-clockwise from the start angle to the end "
      "angle in degrees (0 points right); 0 to 360 draws it whole.",
      "ellipse\n320\n100\n0\n360\n240\n70\nellipse\n320\n120\n0\n180\n120\n60\n", "ellipse\n320\n100\n0\n360\n240\n"}},
    {"flood",
     {"Fills the unlit area around (x, y), up to the lit pixels round it, with the fill pattern in force "
      "(solid at first; see changepattern).",
      "rectangle\n200\n40\n440\n160\nflood\n320\n100\n", "flood\n320\n100\nKY\n"}},
    {"fatbit",
     {"Sets the pixel (x, y) to the colour (1 lit, 0 unlit) for each group of three lines. An empty line ends "
      "the list.",
      "fatbit\n316\n96\n1\n324\n96\n1\n320\n100\n1\n316\n104\n1\n324\n104\n1\n\n",
      "fatbit\n10\n10\n1\nline\n0\n0\n20\n20\n"}},
    {"text",
     {"Running text in a box of 9-pixel cells from (x1, y1) to the right edge x2, row after row; a line end "
      "in the text starts the next row. The text follows the four numbers and ends at \"~\".",
      "text\n40\n60\n600\n140\nA text block fills its box cell by cell\nand starts a new row where a line ends.~\n",
      "text\n40\n60\n600\n140\nA text block without its tilde\nmainrect\n"}},
    {"changepattern",
     {"The pattern of the fills after it: 1 solid, 7 hatched, 9 interleaved, 11 close dots. Any other number "
      "keeps the pattern in force.",
      "rectangle\n100\n40\n300\n160\nchangepattern\n7\nflood\n200\n100\nrectangle\n340\n40\n540\n160\n"
      "changepattern\n11\nflood\n440\n100\n",
      "changepattern\n8\n"}},
    {"KY",
     {"Blanks the screen region that the last KB, KC or KV set: all its pixels unlit. The region lives on "
      "from page to page, so set it on the page that blanks it.",
      "mainrect\nchangepattern\n9\nflood\n320\n100\nKB\n200\n50\n440\n150\nKY\n", "KY\n"}},
    {"KC",
     {"Copies the area from (x1, y1) to (x2, y2) so that its top-left corner lands on the destination, and "
      "makes that area the screen region.",
      "circle\n120\n100\n60\nKC\n60\n75\n180\n125\n400\n75\n", "KC\n60\n75 \n180\n125\n400\n75\n"}},
    {"KV",
     {"Moves the area from (x1, y1) to (x2, y2) to the destination: copied there, then blanked where it was; "
      "the area becomes the screen region.",
      "circle\n120\n100\n60\nKV\n60\n75\n180\n125\n400\n75\n", "KV\n60\n75\n180\n125\n1.5\n75\n"}},
    {"delay",
     {"Waits that many milliseconds before the script goes on (0: no wait): the drawing so far shows.",
      "bigtext\nC\n2\n320\n70\nFirst this\ndelay\n500\nbigtext\nC\n2\n320\n130\nthen this\n", "delay\n-1\n"}},
    {"bigtext",
     {"One line of text at (x, y): alignment C centres it, L starts it at x, R ends it there, each with y "
      "the middle of the line; any other alignment puts its top-left corner at (x, y). Size 2 or 5 draws the "
      "stroked Triplex font, any other size the 8x8 font.",
      "bigtext\nC\n5\n320\n50\nBig text\nbigtext\nL\n2\n40\n120\nsize 2 from the left\nbigtext\nR\n1\n600\n170\n"
      "size 1, to the right\n",
      "bigtext\nc\n5\n320\n100\nA title much too wide for the screen\n"}},
    {"KB",
     {"Sets the screen region, the rectangle from (x1, y1) to (x2, y2) that KY blanks. It draws nothing.",
      "mainrect\nchangepattern\n7\nflood\n320\n100\nKB\n100\n40\n540\n160\nKY\n",
      "bigtext\nC\n1\n320\n100\nKB\n10\n10\n100\n100\n"}},
};

// Fills the "kind" column. The final return "" is reached only for a value that no case names,
// because the switch has no default.
std::string kindName(ArgumentKind kind) {
    switch (kind) {
    case ArgumentKind::Coordinate: return "coordinate";
    case ArgumentKind::Unsigned16: return "unsigned number";
    case ArgumentKind::Byte: return "byte";
    case ArgumentKind::Alignment: return "alignment";
    case ArgumentKind::Text: return "text";
    }
    return "";
}

// Fills the "values" column. The alignment case lists the choices from alignmentChoices: choices
// with lines X and Y give "`X`, `Y`; any other line aligns nothing". The text case takes its limit
// from kScriptLineLength, so the two cannot differ.
std::string rangeOf(ArgumentKind kind) {
    switch (kind) {
    case ArgumentKind::Coordinate: return "-32768 … 32767 (kept in 16 bits; the screen is 0 … 639, 0 … 199)";
    case ArgumentKind::Unsigned16: return "0 … 65535 (kept in 16 bits; -1 is 65535)";
    case ArgumentKind::Byte: return "0 … 255 (kept in 8 bits; 256 is 0)";
    case ArgumentKind::Alignment: {
        std::string lines;
        for (const AlignmentChoice& choice : alignmentChoices())
            lines += (lines.empty() ? "`" : ", `") + std::string(choice.line) + "`";
        return lines + "; any other line aligns nothing";
    }
    case ArgumentKind::Text: return "up to " + std::to_string(kScriptLineLength) + " characters, blanks included";
    }
    return "";
}

// The sentence that introduces the argument table. A Fixed command with no arguments says so, and
// main then writes no table for it.
std::string shapeSentence(const ScriptCommand& command) {
    switch (command.shape) {
    case CommandShape::Fixed:
        return command.arguments.empty() ? "The keyword alone on its line; no argument lines."
                                         : "The keyword, then these lines, one after another:";
    case CommandShape::GroupList: return "The keyword, then groups of these lines, over and over, until an empty line:";
    case CommandShape::TextBlock: return "The keyword, then these lines, then the text up to \"~\":";
    }
    return "";
}

// A script of "\n"-ended lines in the format: carriage return and line feed.
std::string inTheFormat(std::string_view lines) {
    std::string bytes;
    for (const char c : lines) {
        // Puts CR before each LF, so "KY\n" becomes "KY\r\n". Any CR already in the text passes
        // through unchanged.
        if (c == '\n') bytes += '\r';
        bytes += c;
    }
    return bytes;
}

// A block of the script as an author types it, each line as it stands.
std::string codeBlock(std::string_view lines) { return "```\n" + std::string(lines) + "```\n"; }

}  // namespace

// Exits with 2 on wrong usage. Exits with 1 when a command lacks words, when words lack a command,
// or when the reference cannot be reopened. Example files are written inside the loop, so an early
// failure can leave some examples behind with no reference.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: lantern_command_reference REFERENCE.md EXAMPLES_DIR\n");
        return 2;
    }
    const std::filesystem::path examples = argv[2];
    std::filesystem::create_directories(examples);
    std::string reference;
    // Counts the table's commands that were found in kWords, for the check after the loop.
    size_t described = 0;
    for (const ScriptCommand& command : scriptCommands()) {
        const auto words = kWords.find(command.keyword);
        if (words == kWords.end()) {
            // %.*s with the size is used because a string_view need not end in a NUL. __FILE__
            // names this source as the place to add the words.
            std::fprintf(stderr, "lantern_command_reference: the command \"%.*s\" has no words in %s\n",
                         int(command.keyword.size()), command.keyword.data(), __FILE__);
            return 1;
        }
        ++described;
        const std::string keyword(command.keyword);
        reference += "### `" + keyword + "`\n\n";
        reference += "![" + keyword + ", its example drawn](commands/" + keyword + ".png)\n\n";
        reference += std::string(words->second.draws) + "\n\n" + shapeSentence(command) + "\n";
        // No table is written for a command without arguments, matching the sentence from
        // shapeSentence.
        if (!command.arguments.empty()) {
            reference += "\n| line | kind | values |\n|---|---|---|\n";
            for (const ArgumentLine& argument : command.arguments)
                reference += "| " + std::string(argument.name) + " | " + kindName(argument.kind) + " | " +
                             rangeOf(argument.kind) + " |\n";
        }
        // Only Sets and Blanks add a note; any other RegionUse adds nothing.
        if (command.region == RegionUse::Sets)
            reference += "\nIt sets the screen region, which lives on from page to page.\n";
        if (command.region == RegionUse::Blanks)
            reference += "\nIt uses the screen region in force, which an earlier page may have set.\n";
        reference += "\nThe example, drawn above:\n\n" + codeBlock(words->second.example);
        reference += "\nA mistake, and what `lantern check` says about it:\n\n" + codeBlock(words->second.mistake);
        std::string findings;
        // The mistake is checked in the same CR LF form a page file has, and each finding is
        // formatted onto its own line.
        for (const Finding& finding : checkScript("page", inTheFormat(words->second.mistake), true))
            findings += formatFinding(finding) + "\n";
        // An empty result is shown as "(nothing)" so the block is never blank. The extra "\n"
        // separates this command's section from the next.
        reference += "\n" + codeBlock(findings.empty() ? "(nothing)\n" : findings) + "\n";
        // Opened in binary mode so the CR LF line ends reach the file unchanged on every platform.
        std::ofstream(examples / keyword, std::ios::binary) << inTheFormat(words->second.example);
    }
    // If the table has 16 commands and each one is found, described is 16 against the 17 entries
    // of kWords. The extra entry fails the build here, after all sections were built.
    if (described != kWords.size()) {
        std::fprintf(stderr, "lantern_command_reference: %s has words for a keyword the command table lacks\n",
                     __FILE__);
        return 1;
    }
    // The temporary stream is destroyed, and so flushed and closed, at the end of this statement.
    // Reopening it for reading is the only check that the file was written.
    std::ofstream(argv[1], std::ios::binary) << reference;
    if (!std::ifstream(argv[1])) {
        std::fprintf(stderr, "lantern_command_reference: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
