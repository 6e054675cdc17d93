// Writes the lists of page-script keywords that tools outside the program need, from the
// command table at build time, so that none is kept by hand:
//
//     lantern_keyword_lists DICTIONARY KEYWORDS
//
// DICTIONARY: the fuzzing dictionary (libFuzzer's format): every keyword, then the bytes
// and number forms that steer a script's reading (the text block's end, line ends, byte
// 26, signs, hex, the edges of the fields and of the screen). KEYWORDS: one keyword a line
// in dispatch order, for the book generator.

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <limits>
#include <string>
#include <string_view>

#include "page_interpreter/command_table.h"
#include "page_interpreter/page_file.h"
#include "page_interpreter/text_block.h"

namespace {

// A dictionary entry: printable characters as they are, any other byte as \xNN.
std::string entry(std::string_view bytes) {
    std::string quoted = "\"";
    for (const char c : bytes) {
        const auto byte = uint8_t(c);
        if (byte >= 32 && byte < 127 && c != '"' && c != '\\') {
            quoted += c;
            continue;
        }
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
        quoted += escaped;
    }
    return quoted + "\"\n";
}

std::string bytesOf(std::initializer_list<uint8_t> codes) { return std::string(codes.begin(), codes.end()); }

}  // namespace

int main(int argc, char** argv) {
    using namespace lantern;
    if (argc != 3) {
        std::fprintf(stderr, "usage: lantern_keyword_lists DICTIONARY KEYWORDS\n");
        return 2;
    }
    std::string dictionary =
        "# The keywords and number forms of page scripts, so mutations reach the commands quickly.\n"
        "# Written at build time from the command table by tools/keywords.\n";
    std::string keywords;
    for (const ScriptCommand& command : scriptCommands()) {
        dictionary += entry(command.keyword);
        keywords.append(command.keyword).push_back('\n');
    }
    for (const std::string& bytes :
         {bytesOf({kTextBlockEnd}), bytesOf({kCarriageReturn, kLineFeed}), bytesOf({kCarriageReturn}),
          bytesOf({kEndOfFileByte}), std::string("$"), std::string("-"), std::string("+"),
          std::to_string(std::numeric_limits<int16_t>::max()), std::to_string(std::numeric_limits<int16_t>::min()),
          std::to_string(std::numeric_limits<uint16_t>::max()), std::to_string(std::numeric_limits<int32_t>::max()),
          std::string("$FFFFFFFF"), std::to_string(kScreenWidth - 1), std::to_string(kScreenHeight - 1)})
        dictionary += entry(bytes);

    std::ofstream(argv[1], std::ios::binary) << dictionary;
    std::ofstream(argv[2], std::ios::binary) << keywords;
    std::ifstream dictionaryWritten(argv[1]), keywordsWritten(argv[2]);
    if (!dictionaryWritten || !keywordsWritten) {
        std::fprintf(stderr, "lantern_keyword_lists: cannot write %s and %s\n", argv[1], argv[2]);
        return 1;
    }
    return 0;
}
