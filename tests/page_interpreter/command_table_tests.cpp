// The command table against the other lists of keywords in the tree: the book generator's
// (which keeps its listings from splitting a command) and the fuzzing dictionary's. A
// command added to the table and forgotten in either fails here.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "page_interpreter/command_table.h"

namespace lantern::testing {
namespace {

std::string sourceFile(const std::string& path) {
    std::ifstream in(std::string(LANTERN_SOURCE_DIR) + "/" + path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::set<std::string> tableKeywords() {
    std::set<std::string> keywords;
    for (const ScriptCommand& command : scriptCommands()) keywords.emplace(command.keyword);
    return keywords;
}

// The quoted words of `text` that consist of letters only.
std::set<std::string> quotedWords(const std::string& text) {
    std::set<std::string> words;
    const std::regex word("\"([A-Za-z]+)\"");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), word); it != std::sregex_iterator(); ++it)
        words.insert((*it)[1]);
    return words;
}

TEST(CommandTable, TheBookGeneratorKnowsEveryKeyword) {
    const std::string layout = sourceFile("tools/book/layout.py");
    const std::smatch found = [&] {
        std::smatch m;
        std::regex_search(layout, m, std::regex(R"(\nKEYWORDS = \{([^}]*)\})"));
        return m;
    }();
    ASSERT_FALSE(found.empty()) << "tools/book/layout.py has no KEYWORDS = {...}";
    EXPECT_EQ(quotedWords(found[1]), tableKeywords());
}

TEST(CommandTable, TheFuzzingDictionaryHoldsEveryKeyword) {
    // Its other entries are line ends, "~" and number forms, none of them a word.
    EXPECT_EQ(quotedWords(sourceFile("fuzz/page_script.dict")), tableKeywords());
}

TEST(CommandTable, KeywordsAreDistinctAndArgumentsFitTheirRecord) {
    EXPECT_EQ(tableKeywords().size(), scriptCommands().size());
    for (const ScriptCommand& command : scriptCommands()) {
        SCOPED_TRACE(std::string(command.keyword));
        EXPECT_EQ(findCommand(command.keyword), &command);
        // A list tests its groups' first lines for emptiness; CommandArguments keeps one text line.
        if (command.shape == CommandShape::GroupList) {
            EXPECT_FALSE(command.arguments.empty());
        }
        EXPECT_LE(std::count_if(command.arguments.begin(), command.arguments.end(),
                                [](const ArgumentLine& line) { return line.kind == ArgumentKind::Text; }),
                  1);
    }
    EXPECT_EQ(findCommand("Draw"), nullptr);
    EXPECT_EQ(findCommand("draw "), nullptr);
}

}  // namespace
}  // namespace lantern::testing
