/*
 * Tests turning key scripts into key codes two ways: parseKeyScript takes a whole string at once,
 * while KeyScriptReader pulls bytes from a source callable that fills a buffer and returns a
 * count. A return of 0 means the end, or a failure when it also sets the reason string. A caller
 * calls readMore repeatedly, collecting keys, until it returns something other than Keys; error
 * and errorLine then describe why it stopped. The whole-string parse is the reference the streamed
 * reader must match for any way the bytes are split.
 */
#include "frontends/headless/key_script.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace lantern {
namespace {

// The codes of a key script, a Ctrl-Break shown as -1.
std::vector<int> codesOf(std::string_view script, KeyComments comments = KeyComments::Refused) {
    // error is filled only on failure; the EXPECT records the failure but the test goes on, and
    // the result is then an empty vector.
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
    // Extended keys give a 0 and then a scan code (Up is 0, 72). Quoted text gives each of its
    // characters, "" gives none, and a script of only whitespace gives no keys.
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
    // Any bad token rejects the whole script, so "Enter Entr" yields nothing even though Enter is
    // valid; "Ctrl+Break" is not the CtrlBreak token.
    for (std::string_view bad : {"Enter Entr", "F13", "F0", "Shift+F11", "Alt+1", "Ctrl+5", "#256", "#-1", "#x",
                                 "\"open", "Ctrl+Break"}) {
        std::string error;
        EXPECT_FALSE(parseKeyScript(bad, error).has_value()) << bad;
        EXPECT_FALSE(error.empty());
    }
    std::string error;
    // Only the first unknown token is named; Up after it plays no part in the message.
    parseKeyScript("Enter Entr Up", error);
    EXPECT_EQ(error, "unknown key 'Entr'");
}

TEST(KeyScript, AKeyFileMayCarryCommentsButKeepsItsRawCodes) {
    const std::string file = "# the order form\n"
                             "Enter #13 # the same key by its code\r\n"
                             "\"#1 #\" Esc # quoted text is typed, # and all\n"
                             "  #\n"
                             "#27";
    // "#13" and the last line's "#27" (no newline after it) are raw codes, "# ..." and a lone "#"
    // begin comments, and the quoted "#1 #" is typed character by character.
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
    // Each repeat gives 5 codes (Down 2, a 1, "bc" 2), so 20000 repeats give 100000.
    EXPECT_EQ(keys->size(), 100000u);
}

// A source handing out script a few bytes at a time (sizes in turn), counting what it gave.
struct PieceSource {
    std::string script;
    std::vector<size_t> sizes = {1};
    size_t given = 0;
    size_t reads = 0;
    KeyScriptSource source() {
        return [this](char* buffer, size_t size, std::string&) {
            // Takes the least of the buffer's room, the current piece size (cycled by the count of
            // reads) and what remains. Once everything is given this is 0, which signals the end.
            const size_t n = std::min({size, sizes[reads++ % sizes.size()], script.size() - given});
            script.copy(buffer, n, given);
            given += n;
            return n;
        };
    }
};

// Every key, a Ctrl-Break as -1, or the error as "LINE: MESSAGE".
std::vector<int> streamed(KeyScriptReader& reader, std::string* error = nullptr) {
    std::vector<int> codes;
    std::vector<TypedKey> keys;
    // Keys from every round are appended. Any result other than Keys stops the loop, and End alone
    // leaves the error untouched.
    for (;;) {
        keys.clear();
        const KeyScriptReader::Read read = reader.readMore(keys);
        for (const TypedKey& key : keys) codes.push_back(key.ctrlBreak ? -1 : key.code);
        if (read == KeyScriptReader::Read::Keys) continue;
        if (error != nullptr && read != KeyScriptReader::Read::End)
            *error = std::to_string(reader.errorLine()) + ": " + reader.error();
        return codes;
    }
}

// Read as it comes, in pieces that split tokens, comments and quoted texts anywhere, a key
// file gives the keys it gives whole, and the same first error.
TEST(KeyScriptReader, PiecesGiveTheKeysOfTheWhole) {
    const std::string scripts[] = {
        "# the order form\nEnter #13 # the same key\r\n\"#1 #\" Esc\n  #\n#27",
        "Up shift+F10 Alt+q Ctrl+Z CtrlBreak \"a\nb\" \"\" ; #0 #255 F12",
        "Enter\n\"two\nlines\" Down\nEntr Up",
        "Enter \"never closed",
        "#",
    };
    for (const std::string& script : scripts) {
        std::string wholeError;
        const auto whole = parseKeyScript(script, wholeError, KeyComments::Allowed);
        // The pieces are single bytes, alternating 2 and 3, 7 at a time, or 1000 (the whole script
        // at once).
        for (const std::vector<size_t>& sizes : {std::vector<size_t>{1}, {2, 3}, {7}, {1000}}) {
            PieceSource pieces{script, sizes};
            KeyScriptReader reader(pieces.source());
            std::string error;
            const std::vector<int> codes = streamed(reader, &error);
            if (whole) {
                std::vector<int> expected;
                for (const TypedKey& key : *whole) expected.push_back(key.ctrlBreak ? -1 : key.code);
                EXPECT_EQ(codes, expected) << script;
                EXPECT_EQ(error, "") << script;
            } else {
                // The streamed error starts with "LINE: ", which is cut at the first space before
                // comparing, e.g. "3: unknown key 'Entr'" becomes "unknown key 'Entr'".
                EXPECT_EQ(error.substr(error.find(' ') + 1), wholeError) << script;
            }
        }
    }
}

TEST(KeyScriptReader, ErrorsNameTheirLineAndQuoteALinesWorth) {
    struct Case {
        std::string script;
        std::string error;
    };
    const std::string longToken = "Enter" + std::string(1 << 20, 'x');
    // The line reported is where the bad token or the opening quote starts. A newline in the
    // quoted text shows as \x0a and Esc as \x1b; an unknown key is cut to 16 bytes and a quoted
    // text to 39, each followed by an ellipsis.
    const Case cases[] = {
        {"Enter\n# fine\nEntr # not a key\n", "3: unknown key 'Entr'"},
        {"Esc\n\n\"Jo\nSmith", "3: unterminated quoted text: \"Jo\\x0aSmith"},
        {"Esc " + longToken, "1: unknown key '" + longToken.substr(0, 16) + "\xE2\x80\xA6'"},
        {"\"" + longToken, "1: unterminated quoted text: \"" + longToken.substr(0, 39) + "\xE2\x80\xA6"},
        {std::string("A \x1b[2J"), "1: unknown key '\\x1b[2J'"},
    };
    for (const Case& c : cases) {
        // A single piece size of 4096 makes the 1 MiB token span many reads.
        PieceSource pieces{c.script, {4096}};
        KeyScriptReader reader(pieces.source());
        std::string error;
        streamed(reader, &error);
        EXPECT_EQ(error, c.error);
    }
    // A raw code keeps any number of leading zeros, as it always has.
    PieceSource zeros{"#" + std::string(100, '0') + "13 #" + std::string(50, '0')};
    KeyScriptReader reader(zeros.source());
    EXPECT_EQ(streamed(reader), (std::vector<int>{13, 0}));
}

// A token that can be no key is refused when it grows too long, without reading on: a
// source that never ends (/dev/zero) is refused at once, and one of keys is read only as far
// as the keys asked for.
TEST(KeyScriptReader, ReadsOnlyAsFarAsItMust) {
    size_t given = 0;
    // This source never ends and fills every buffer it is given with NUL bytes.
    KeyScriptReader zeros([&given](char* buffer, size_t size, std::string&) {
        std::fill_n(buffer, size, '\0');
        given += size;
        return size;
    });
    std::vector<TypedKey> keys;
    EXPECT_EQ(zeros.readMore(keys), KeyScriptReader::Read::BadToken);
    std::string shown;
    for (int i = 0; i < 16; ++i) shown += "\\x00";
    EXPECT_EQ(zeros.error(), "unknown key '" + shown + "\xE2\x80\xA6'");
    // The reader gives up on the growing token before taking more than 1 MiB from the source.
    EXPECT_LE(given, size_t(1) << 20);

    PieceSource endless{"", {4}};
    for (int i = 0; i < 100000; ++i) endless.script += "Enter ";
    KeyScriptReader reader(endless.source());
    keys.clear();
    // keys is not cleared between the three calls, so each call adds one Enter. "Enter " is 6
    // bytes, and at most 24 bytes (six 4-byte pieces) may be read to find where the third token
    // ends.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(reader.readMore(keys), KeyScriptReader::Read::Keys);
    EXPECT_EQ(keys.size(), 3u);
    EXPECT_LE(endless.given, 24u);
}

TEST(KeyScriptReader, ASourceThatFailsIsUnreadableWithItsReason) {
    bool first = true;
    // The first call yields 'a'; every later call fails with a reason.
    KeyScriptReader reader([&first](char* buffer, size_t, std::string& reason) -> size_t {
        if (first) {
            first = false;
            buffer[0] = 'a';
            return 1;
        }
        reason = "Is a directory";
        return 0;
    });
    std::vector<TypedKey> keys;
    EXPECT_EQ(reader.readMore(keys), KeyScriptReader::Read::Unreadable);
    EXPECT_EQ(reader.error(), "Is a directory");
    // Once the source has failed, further calls stay Unreadable, and the 'a' read before the
    // failure never comes out as a key.
    EXPECT_EQ(reader.readMore(keys), KeyScriptReader::Read::Unreadable);
    EXPECT_TRUE(keys.empty());
}

}  // namespace
}  // namespace lantern
