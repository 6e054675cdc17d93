// The command table, and the keyword lists the build writes from it for the fuzzers and
// the book generator (tools/keywords): a command added to the table is in both.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "page_interpreter/command_table.h"

namespace lantern::testing {
namespace {

std::string builtFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path << " (written by the build)";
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

TEST(CommandTable, TheBuildWritesEveryKeywordForTheBookAndTheFuzzers) {
    std::istringstream list(builtFile(LANTERN_KEYWORD_LIST));
    std::vector<std::string> listed;
    for (std::string keyword; std::getline(list, keyword);) listed.push_back(keyword);
    std::vector<std::string> inTable;
    for (const ScriptCommand& command : scriptCommands()) inTable.emplace_back(command.keyword);
    EXPECT_EQ(listed, inTable);
    // The dictionary's other entries are line ends, "~" and number forms, none of them a word.
    EXPECT_EQ(quotedWords(builtFile(LANTERN_FUZZ_DICTIONARY)), tableKeywords());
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
