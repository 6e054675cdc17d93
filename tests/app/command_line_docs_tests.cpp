// The man page's synopsis and the bash completion offer exactly the options the command
// line takes, command by command, so neither drifts from the parser.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "app/command_line.h"

namespace lantern {
namespace {

using Options = std::map<std::string, std::set<std::string>>;  // command ("" for lantern) -> options

std::string readSource(const std::string& path) {
    std::ifstream in(std::string(LANTERN_SOURCE_DIR) + "/" + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::set<std::string> optionsIn(const std::string& text) {
    static const std::regex kOption(R"((^|[^-\w])(--?[a-z][-a-z]*))");
    std::set<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kOption); it != std::sregex_iterator(); ++it)
        found.insert((*it)[2]);
    return found;
}

// The parser's options, less help, which every command has and the documents take as read.
Options parserOptions() {
    Options options;
    for (const CommandOptions& command : commandLineOptions()) {
        auto& names = options[command.command];
        names.insert(command.options.begin(), command.options.end());
        names.erase("-h");
        names.erase("--help");
    }
    return options;
}

// The SYNOPSIS entries of the man page: ".B lantern [command]" and its lines up to ".br".
Options manPageOptions() {
    std::string page = readSource("packaging/lantern.1");
    page = std::regex_replace(page, std::regex(R"(\\-)"), "-");
    page = std::regex_replace(page, std::regex(R"(\\f[BIR])"), "");
    const size_t from = page.find(".SH SYNOPSIS"), to = page.find(".SH DESCRIPTION");
    std::istringstream synopsis(page.substr(from, to - from));
    Options options;
    std::string line, command;
    bool inEntry = false;
    while (std::getline(synopsis, line)) {
        std::smatch start;
        if (std::regex_match(line, start, std::regex(R"(\.B lantern( (\w+))?\s*)"))) {
            command = start[2];
            inEntry = true;
            options[command];
        } else if (line == ".br") {
            inEntry = false;
        } else if (inEntry) {
            for (const std::string& option : optionsIn(line)) options[command].insert(option);
        }
    }
    for (auto& [command, names] : options) names.erase("--help");
    return options;
}

// The option lists of the completion's `case $command in` branches.
Options completionOptions() {
    const std::string script = readSource("packaging/lantern.bash");
    static const std::regex kBranch(R"rx(\n\s*("")?(\w*)\) options="([^"]*)")rx");
    Options options;
    for (auto it = std::sregex_iterator(script.begin(), script.end(), kBranch); it != std::sregex_iterator(); ++it) {
        auto& names = options[(*it)[2]];
        names = optionsIn((*it)[3]);
        names.erase("--help");
    }
    return options;
}

TEST(CommandLineDocuments, ManPageAndCompletionOfferTheParsersOptions) {
    const Options parser = parserOptions();
    ASSERT_EQ(parser.size(), 10u);  // lantern and its nine commands
    EXPECT_TRUE(parser.at("play").count("--keys-file"));
    EXPECT_EQ(manPageOptions(), parser);
    EXPECT_EQ(completionOptions(), parser);
}

}  // namespace
}  // namespace lantern
