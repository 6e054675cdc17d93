#include "frontends/headless/key_script.h"

#include <gtest/gtest.h>

namespace lantern {
namespace {

// The codes of a key script, a Ctrl-Break shown as -1.
std::vector<int> codesOf(std::string_view script, KeyComments comments = KeyComments::Refused) {
    std::string error;
    const auto keys = parseKeyScript(script, error, comments);
    EXPECT_TRUE(keys.has_value()) << script << ": " << error;
    std::vector<int> codes;
    if (keys)
        for (const TypedKey& key : *keys) codes.push_back(key.ctrlBreak ? -1 : key.code);
    return codes;
}

TEST(KeyScript, NamesAnyCaseGiveTheirCodes) {
    struct Case {
        std::string script;
        std::vector<int> codes;
    };
    const Case cases[] = {
        {"Enter esc BACKSPACE Tab Space", {13, 27, 8, 9, 32}},
        {"Up Down Left Right Home End PgUp PgDn Ins Del", {0, 72, 0, 80, 0, 75, 0, 77, 0, 71, 0, 79, 0, 73, 0, 81, 0, 82, 0, 83}},
        {"F1 F10 F11 F12", {0, 59, 0, 68, 0, 133, 0, 134}},
        {"Shift+F1 shift+f6 Shift+F10 Ctrl+F1 Ctrl+F10 Alt+F1 Alt+F10", {0, 84, 0, 89, 0, 93, 0, 94, 0, 103, 0, 104, 0, 113}},
        {"Alt+Q Alt+p Alt+A Alt+L Alt+Z Alt+M", {0, 16, 0, 25, 0, 30, 0, 38, 0, 44, 0, 50}},
        {"Ctrl+A Ctrl+c Ctrl+Z", {1, 3, 26}},
        {"h ; Y 5 #0 #255 CtrlBreak", {'h', ';', 'Y', '5', 0, 255, -1}},
        {"\"Jo Smith\" \"\" Enter", {'J', 'o', ' ', 'S', 'm', 'i', 't', 'h', 13}},
        {"  \t ", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(codesOf(c.script), c.codes) << c.script;
}

TEST(KeyScript, AnUnknownTokenIsNamedInTheError) {
    for (std::string_view bad : {"Enter Entr", "F13", "F0", "Shift+F11", "Alt+1", "Ctrl+5", "#256", "#-1", "#x",
                                 "\"open", "Ctrl+Break"}) {
        std::string error;
        EXPECT_FALSE(parseKeyScript(bad, error).has_value()) << bad;
        EXPECT_FALSE(error.empty());
    }
    std::string error;
    parseKeyScript("Enter Entr Up", error);
    EXPECT_EQ(error, "unknown key 'Entr'");
}

TEST(KeyScript, AKeyFileMayCarryCommentsButKeepsItsRawCodes) {
    const std::string file = "# the order form\n"
                             "Enter #13 # the same key by its code\r\n"
                             "\"#1 #\" Esc # quoted text is typed, # and all\n"
                             "  #\n"
                             "#27";
    EXPECT_EQ(codesOf(file, KeyComments::Allowed), (std::vector<int>{13, 13, '#', '1', ' ', '#', 27, 27}));
    // A comment starts only where a token could: "Esc#x" is one token, and no key.
    std::string error;
    EXPECT_FALSE(parseKeyScript("Esc#x", error, KeyComments::Allowed).has_value());
    EXPECT_EQ(error, "unknown key 'Esc#x'");
    // On the command line a lone # is still the character.
    EXPECT_EQ(codesOf("# #35"), (std::vector<int>{'#', '#'}));
}

TEST(KeyScript, LongScriptsAreFine) {
    std::string script;
    for (int i = 0; i < 20000; ++i) script += "Down a \"bc\" ";
    std::string error;
    const auto keys = parseKeyScript(script, error);
    ASSERT_TRUE(keys.has_value());
    EXPECT_EQ(keys->size(), 100000u);
}

}  // namespace
}  // namespace lantern
