// The book as a whole in the editor: its findings published on its files (open or not,
// merged with a page's own, cleared when they go away), its book file checked from the
// editor's text, and hover and go to definition in the book file.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "language_server/client_session.h"
#include "language_server/page_document.h"
#include "support/scratch_folder.h"

namespace lantern {
namespace {

using nlohmann::json;
using testing::at;
using testing::diagnosticsByUri;
using testing::onDocument;
using testing::Session;

// A book of pages 0 ... 3 whose folder lacks page 2 (which digit 2 opens) and holds a
// page 7 past its last page.
const std::string kBookFile =
    "title = \"Gr\xC3\xBC\xC3\x9F"
    "e\"\n"            // line 1
    "last_page = 3\n"  // line 2
    "\n"
    "[index]\n"     // line 4
    "\"1\" = 1\n"   // line 5
    "\"2\" = 2\n";  // line 6

class BookFolder {
public:
    explicit BookFolder(const std::string& bookFile = kBookFile) {
        if (!bookFile.empty()) write("book.toml", bookFile);
        for (const char* name : {"0", "1", "3", "7", "help", "goto"}) write(name, "mainrect\r\n");
    }
    void write(const std::string& name, const std::string& text) const {
        std::ofstream(folder_ / name, std::ios::binary) << text;
    }
    std::string uri(const std::string& name) const { return fileUriOf(folder_ / name); }
    std::filesystem::path path(const std::string& name) const { return folder_ / name; }

private:
    testing::TestFolder folder_;
};

std::string messageOf(const json& diagnostic) { return diagnostic["message"]; }

TEST(BookFindings, ArePublishedOnTheBooksFilesAndClearedWhenTheyGoAway) {
    BookFolder book;
    Session session;
    // A client that watches files for its server is asked to report every file's.
    session.initialize({{"workspace", {{"didChangeWatchedFiles", {{"dynamicRegistration", true}}}}}});
    session.sent.clear();
    session.notify("initialized", json::object());
    ASSERT_EQ(session.sent.size(), 1u);
    EXPECT_EQ(session.sent[0]["method"], "client/registerCapability");
    EXPECT_EQ(session.sent[0]["params"]["registrations"][0]["method"], "workspace/didChangeWatchedFiles");
    session.server().receive(R"({"jsonrpc":"2.0","id":"lantern-watch-files","result":null})", 0);

    session.open(book.uri("1"), "mainrect\r\n");
    std::map<std::string, json> published = diagnosticsByUri(session.published());
    // The page opened, with nothing to say; the book file (not open); the page past the end.
    ASSERT_EQ(published.size(), 3u);
    EXPECT_EQ(published[book.uri("1")], json::array());

    const json& onBookFile = published[book.uri("book.toml")];
    ASSERT_EQ(onBookFile.size(), 2u);
    // Page 2 is promised by last_page: its value's place, to the end of its line.
    EXPECT_EQ(messageOf(onBookFile[0]), "the book has no page script \"2\"");
    EXPECT_EQ(onBookFile[0]["range"], json({{"start", at(1, 12)}, {"end", at(1, 13)}}));
    EXPECT_EQ(onBookFile[0]["severity"], 1);
    EXPECT_EQ(messageOf(onBookFile[1]), "the index digit \"2\" opens page 2, which the book lacks");
    EXPECT_EQ(onBookFile[1]["range"]["start"], at(5, 6));

    const json& onPastTheEnd = published[book.uri("7")];
    ASSERT_EQ(onPastTheEnd.size(), 1u);
    EXPECT_EQ(onPastTheEnd[0]["severity"], 3);
    EXPECT_EQ(onPastTheEnd[0]["range"], json({{"start", at(0, 0)}, {"end", at(1, 0)}}));

    // Page 2 is made outside the editor: the book file's findings go, and only its list is sent.
    book.write("2", "mainrect\r\n");
    session.sent.clear();
    session.notify("workspace/didChangeWatchedFiles", {{"changes", {{{"uri", book.uri("2")}, {"type", 1}}}}});
    published = diagnosticsByUri(session.sent);
    EXPECT_EQ(published, (std::map<std::string, json>{{book.uri("book.toml"), json::array()}}));

    // Page 7 deleted and saved again from the editor: its note goes with it, then comes back.
    std::filesystem::remove(book.path("7"));
    session.sent.clear();
    session.notify("workspace/didChangeWatchedFiles", {{"changes", {{{"uri", book.uri("7")}, {"type", 3}}}}});
    EXPECT_EQ(diagnosticsByUri(session.sent), (std::map<std::string, json>{{book.uri("7"), json::array()}}));
    book.write("7", "mainrect\r\n");
    session.sent.clear();
    session.notify("textDocument/didSave", {{"textDocument", {{"uri", book.uri("7")}}}});
    EXPECT_EQ(diagnosticsByUri(session.sent)[book.uri("7")].size(), 1u);
}

TEST(BookFindings, AreOneListWithAnOpenPagesOwnAndStayWhenItCloses) {
    BookFolder book;
    Session session;
    session.initialize();
    session.open(book.uri("7"), "line\r\n");  // no keyword: a warning of its own
    std::map<std::string, json> published = diagnosticsByUri(session.published());
    ASSERT_EQ(published[book.uri("7")].size(), 2u);
    EXPECT_EQ(published[book.uri("7")][0]["severity"], 2);
    EXPECT_NE(messageOf(published[book.uri("7")][1]).find("past the book's last page"), std::string::npos);
    // Its own findings after a change come with the book's again, in one publish.
    session.notify("textDocument/didChange", {{"textDocument", {{"uri", book.uri("7")}, {"version", 2}}},
                                              {"contentChanges", json::array({{{"text", "mainrect\r\n"}}})}});
    published = diagnosticsByUri(session.published(100));
    ASSERT_EQ(published.size(), 1u);
    EXPECT_EQ(published[book.uri("7")].size(), 1u);

    session.sent.clear();
    session.notify("textDocument/didClose", {{"textDocument", {{"uri", book.uri("7")}}}});
    published = diagnosticsByUri(session.sent);
    ASSERT_EQ(published[book.uri("7")].size(), 1u);
    EXPECT_EQ(published[book.uri("7")][0]["severity"], 3);
}

TEST(BookFindings, WithoutABookFileAMissingPageIsSaidOnPageZeroAndAFolderOfNoBookSaysNothing) {
    BookFolder classic("");
    Session session;
    session.initialize();
    session.open(classic.uri("1"), "mainrect\r\n");
    std::map<std::string, json> published = diagnosticsByUri(session.published());
    const json& onFirstPage = published[classic.uri("0")];
    // The classic book's pages 2, 4 ... 6 and 8 ... 72, the first one with what to do about it.
    ASSERT_EQ(onFirstPage.size(), 69u);
    EXPECT_NE(messageOf(onFirstPage[0]).find("give yours a book.toml"), std::string::npos);
    EXPECT_EQ(onFirstPage[0]["range"]["start"], at(0, 0));

    testing::TestFolder loose("loose");
    std::ofstream(loose / "12") << "mainrect\r\n";
    session.open(fileUriOf(loose / "12"), "mainrect\r\n");
    EXPECT_EQ(diagnosticsByUri(session.published()).size(), 1u);  // the page's own list only
}

TEST(BookFindings, TheOpenBookFilesTextIsCheckedAtItsPlacesInEitherEncoding) {
    // The places of an error after a character of two UTF-16 units and four UTF-8 bytes.
    const std::string clef = "\xF0\x9D\x84\x9E";
    const struct {
        const char* encoding;
        std::string text;
        json start;
        std::string says;
    } cases[] = {
        {"utf-16", "author = \"" + clef + "\" x = 1\nlast_page = 3\n", at(0, 14), "expected"},
        {"utf-8", "author = \"" + clef + "\" x = 1\nlast_page = 3\n", at(0, 16), "expected"},
        {"utf-16", "title = \"" + clef + "\"\nlast_page = 3\ncolour = 1\n", at(2, 0), "unknown key 'colour'"},
        {"utf-8", "title = \"" + clef + "\"\nlast_page = 10000\n", at(1, 12), "last_page must be 0 ... 9999"},
    };
    for (const auto& c : cases) {
        BookFolder book;
        book.write("2", "mainrect\r\n");
        Session session;
        session.initialize({{"general", {{"positionEncodings", {c.encoding}}}}});
        session.open(book.uri("book.toml"), "last_page = 3\n", "toml");
        EXPECT_EQ(diagnosticsByUri(session.published())[book.uri("book.toml")], json::array());
        session.notify("textDocument/didChange",
                       {{"textDocument", {{"uri", book.uri("book.toml")}, {"version", 2}}},
                        {"contentChanges", json::array({{{"text", c.text}}})}},
                       10);
        EXPECT_TRUE(session.published(100).empty()) << "checked before the pause";
        const std::vector<json> sent = session.published(110);
        std::map<std::string, json> published = diagnosticsByUri(sent);
        const json& diagnostics = published[book.uri("book.toml")];
        ASSERT_EQ(diagnostics.size(), 1u) << c.text << diagnostics;
        EXPECT_EQ(diagnostics[0]["range"]["start"], c.start) << c.text;
        EXPECT_NE(messageOf(diagnostics[0]).find(c.says), std::string::npos) << diagnostics[0];
        for (const json& message : sent) {
            if (message["params"]["uri"] != book.uri("book.toml")) continue;
            EXPECT_EQ(message["params"]["version"], 2);
        }
    }
}

TEST(BookFile, IsNoPageScriptAndAnUnsavedLastPageDecidesWhatIsPastTheEnd) {
    BookFolder book;
    book.write("2", "mainrect\r\n");
    Session session;
    session.initialize();
    // Saved, page 7 is past the end; the editor's text makes the book reach it.
    session.open(book.uri("book.toml"), "last_page = 7\n", "toml");
    std::map<std::string, json> published = diagnosticsByUri(session.published());
    ASSERT_TRUE(published.contains(book.uri("book.toml")));
    ASSERT_EQ(published[book.uri("book.toml")].size(), 1u);  // pages 4, 5 and 6, said once
    EXPECT_EQ(messageOf(published[book.uri("book.toml")][0]), "the book has no page scripts \"4\" ... \"6\" (3 pages)");
    EXPECT_FALSE(published.contains(book.uri("7")));         // never said: nothing to clear
    for (const char* method : {"textDocument/completion", "textDocument/documentSymbol", "textDocument/foldingRange"})
        EXPECT_EQ(session.request(method, onDocument(book.uri("book.toml"), at(0, 0)))["result"], json::array());

    // Closed unsaved, the saved file counts again.
    session.sent.clear();
    session.notify("textDocument/didClose", {{"textDocument", {{"uri", book.uri("book.toml")}}}});
    published = diagnosticsByUri(session.sent);
    EXPECT_EQ(published[book.uri("book.toml")], json::array());
    EXPECT_EQ(published[book.uri("7")].size(), 1u);
}

TEST(BookFile, HoverSaysWhatAKeyMeansAndWhichPageANumberIs) {
    BookFolder book;
    Session session;
    session.initialize();
    session.open(book.uri("book.toml"), kBookFile + "\n[order]\nfirst_page = 1\nlast_page = 3\n", "toml");
    const struct {
        json position;
        const char* says;  // null: no hover
    } cases[] = {
        {at(0, 2), "the web page's and the PDF's title"},
        {at(0, 10), nullptr},  // the title's text
        {at(1, 4), "**last_page**"},
        {at(1, 12), "The book's page script \"3\""},
        {at(3, 3), "The digits of the index page"},
        {at(5, 1), "A digit of the index page"},
        {at(5, 6), "The book has no page 2"},
        {at(8, 2), "The first page on which menu item 7"},
        {at(9, 2), "at most the book's last_page"},
        {at(2, 0), nullptr},
    };
    for (const auto& c : cases) {
        const json hover =
            session.request("textDocument/hover", onDocument(book.uri("book.toml"), c.position))["result"];
        if (c.says == nullptr) {
            EXPECT_EQ(hover, nullptr) << c.position;
            continue;
        }
        ASSERT_TRUE(hover.is_object()) << c.position;
        EXPECT_NE(hover["contents"]["value"].get<std::string>().find(c.says), std::string::npos) << hover;
    }
    // The range is the value's, counted in the editor's units past the title's "üß".
    const json onTitle = session.request("textDocument/hover", onDocument(book.uri("book.toml"), at(1, 12)))["result"];
    EXPECT_EQ(onTitle["range"], json({{"start", at(1, 12)}, {"end", at(1, 13)}}));
}

TEST(BookFile, APageNumberLeadsToThatPagesFile) {
    BookFolder book;
    Session session;
    session.initialize();
    session.open(book.uri("book.toml"), kBookFile, "toml");
    const struct {
        json position;
        std::string page;  // empty: nowhere
    } cases[] = {{at(1, 12), "3"}, {at(4, 6), "1"}, {at(5, 6), ""}, {at(0, 10), ""}};
    for (const auto& c : cases) {
        const json result =
            session.request("textDocument/definition", onDocument(book.uri("book.toml"), c.position))["result"];
        if (c.page.empty()) {
            EXPECT_EQ(result, nullptr) << c.position;
            continue;
        }
        EXPECT_EQ(result, json({{"uri", book.uri(c.page)}, {"range", {{"start", at(0, 0)}, {"end", at(0, 0)}}}}));
    }
}

}  // namespace
}  // namespace lantern
