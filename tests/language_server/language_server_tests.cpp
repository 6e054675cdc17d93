/*
 * Drives the language server end to end through the in-process Session: each test initializes,
 * opens a page, then sends requests or reads the published diagnostics and checks the JSON that
 * comes back. Diagnostics are compared with checkScript run on the same page bytes, and hover,
 * inlay hints, symbols, folding, completion, formatting and definition are compared with known
 * answers for a small fixed page. Time is passed in as now_ms, so the 100 ms debounce that
 * initialize asks for is tested without waiting. The last test walks the lifecycle and malformed
 * messages through to the JSON-RPC error codes.
 */
#include "language_server/language_server.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "authoring/check.h"
#include "language_server/client_session.h"
#include "support/scratch_folder.h"

namespace lantern {
namespace {

using nlohmann::json;
using testing::at;
using testing::onDocument;
using testing::Session;

const std::string kUri = "file:///book/12";
// Line 1 "circle", 2 "100 " (a blank after it), 3 "$1F", 4 "70000" (cut to 16 bits),
// 5 "linestyle", 6 "5" (refused), 7 "text" ... its block over lines 8 to 12.
const std::string kPage =
    "circle\r\n100 \r\n$1F\r\n70000\r\nlinestyle\r\n5\r\ntext\r\n10\r\n10\r\n200\r\n20\r\n\xE2\x95\x94~\r\n";

TEST(LanguageServer, DiagnosticsAreTheCheckFindingsAtTheirPlaces) {
    Session session;
    session.initialize();
    session.open(kUri, kPage);
    const std::vector<json> published = session.published();
    ASSERT_EQ(published.size(), 1u);
    EXPECT_EQ(published[0]["method"], "textDocument/publishDiagnostics");
    const json& diagnostics = published[0]["params"]["diagnostics"];
    const std::vector<Finding> findings = checkScript("/book/12", PageText(kPage).bytes(), true);
    ASSERT_EQ(diagnostics.size(), findings.size());
    ASSERT_FALSE(findings.empty());
    for (size_t i = 0; i < findings.size(); ++i) {
        EXPECT_EQ(diagnostics[i]["message"], findings[i].message);
        EXPECT_EQ(diagnostics[i]["range"]["start"], at(findings[i].line - 1, findings[i].column - 1));
    }
}

TEST(LanguageServer, ChangesAreCheckedOnceTheAuthorPauses) {
    Session session;
    session.initialize();
    session.open(kUri, "line\r\n");
    // The opened text is due by time 0, so one publication comes out at once.
    EXPECT_EQ(session.published(0).size(), 1u);
    for (int64_t t : {10, 20, 30})
        session.notify("textDocument/didChange",
                       {{"textDocument", {{"uri", kUri}, {"version", t}}},
                        {"contentChanges", json::array({{{"text", "Line\r\n"}}})}},
                       t);
    // Each change pushes the check back: the last change at 30 plus the 100 ms debounce gives 130.
    // At 129 nothing is due, and at 130 a single publication carries version 30, not one per
    // change.
    EXPECT_EQ(session.server().nextCheck_ms(), 130);
    EXPECT_TRUE(session.published(129).empty());
    const std::vector<json> published = session.published(130);
    ASSERT_EQ(published.size(), 1u);
    EXPECT_EQ(published[0]["params"]["version"], 30);
    EXPECT_EQ(published[0]["params"]["diagnostics"].size(), 1u);
    // A request between a change and its check is answered on the changed text.
    session.notify("textDocument/didChange", {{"textDocument", {{"uri", kUri}, {"version", 31}}},
                                              {"contentChanges", json::array({{{"text", "circle\r\n"}}})}});
    EXPECT_NE(session.request("textDocument/hover", onDocument(kUri, at(0, 2)))["result"], nullptr);
}

TEST(LanguageServer, HoverTellsTheArgumentAndTheValueRead) {
    Session session;
    session.initialize();
    session.open(kUri, kPage);
    const struct {
        int line;
        std::vector<std::string> says;
    } cases[] = {
        {0, {"**circle**", "`radius`"}},
        {1, {"**x**, line 1 of 3 of `circle`", "blank after it", "reads **0**"}},
        {2, {"**y**", "\"$1F\" reads **31**"}},
        {3, {"**radius**", "reads **4464**", "does not fit in an unsigned 16-bit field"}},
        {5, {"**thickness**", "refused"}},
        {9, {"**x2**"}},
        {10, {"**bottom edge**", "not used"}},
    };
    for (const auto& c : cases) {
        const json hover = session.request("textDocument/hover", onDocument(kUri, at(c.line, 1)))["result"];
        ASSERT_TRUE(hover.is_object()) << c.line;
        const std::string value = hover["contents"]["value"];
        for (const std::string& said : c.says) EXPECT_NE(value.find(said), std::string::npos) << value;
    }
    EXPECT_EQ(session.request("textDocument/hover", onDocument(kUri, at(11, 0)))["result"], nullptr);  // the text
}

TEST(LanguageServer, HintsSymbolsFoldingAndCompletionFollowTheCommands) {
    Session session;
    session.initialize();
    session.open(kUri, kPage + "draw\r\n1\r\n2\r\n3\r\n4\r\n\r\n");
    const json hints = session.request(
        "textDocument/inlayHint",
        {{"textDocument", {{"uri", kUri}}}, {"range", {{"start", at(0, 0)}, {"end", at(3, 0)}}}})["result"];
    ASSERT_EQ(hints.size(), 3u);
    EXPECT_EQ(hints[0]["label"], "x:");
    EXPECT_EQ(hints[2]["label"], "radius:");
    EXPECT_EQ(hints[2]["position"], at(3, 0));

    const json symbols = session.request("textDocument/documentSymbol", {{"textDocument", {{"uri", kUri}}}})["result"];
    // One symbol per command: circle, linestyle, text and the appended draw. The circle's detail
    // gives the values read, not the digits written.
    ASSERT_EQ(symbols.size(), 4u);
    EXPECT_EQ(symbols[0]["name"], "circle");
    EXPECT_EQ(symbols[0]["detail"], "x 0, y 31, radius 4464");
    EXPECT_EQ(symbols[2]["range"]["end"], at(11, 2));  // the text block, to its "~"

    const json folds = session.request("textDocument/foldingRange", {{"textDocument", {{"uri", kUri}}}})["result"];
    EXPECT_EQ(folds, json::parse(R"([{"startLine":6,"endLine":11},{"startLine":12,"endLine":17}])"));

    const json items = session.request("textDocument/completion", onDocument(kUri, at(0, 0)))["result"];
    const auto circle = std::find_if(items.begin(), items.end(), [](const json& i) { return i["label"] == "circle"; });
    ASSERT_NE(circle, items.end());
    // The snippet puts one numbered placeholder per argument on its own CRLF-ended line, in
    // argument order.
    EXPECT_EQ((*circle)["insertText"], "circle\r\n${1:x}\r\n${2:y}\r\n${3:radius}");
}

TEST(LanguageServer, FormattingAddsTheCarriageReturnsTheFixAdds) {
    Session session;
    session.initialize({{"general", {{"positionEncodings", {"utf-8", "utf-16"}}}}});
    session.open(kUri, "text\n\xE2\x95\x90\n\r\n");
    const json edits = session.request("textDocument/formatting", {{"textDocument", {{"uri", kUri}}}})["result"];
    // In UTF-8 the box-drawing character is three bytes wide.
    EXPECT_EQ(edits, json::parse(
                         R"([{"range":{"start":{"line":0,"character":4},"end":{"line":0,"character":4}},"newText":"\r"},
                                     {"range":{"start":{"line":1,"character":3},"end":{"line":1,"character":3}},"newText":"\r"}])"));
}

TEST(LanguageServer, APageNumberOnTheIndexPageLeadsToThatPage) {
    testing::TestFolder book;
    for (const char* name : {"4", "17"}) std::ofstream(book / name) << "mainrect\r\n";
    const std::string uri = "file://" + (book / "goto").string();
    Session session;
    session.initialize();
    session.open(uri, "text\r\n1\r\n1\r\n9\r\n9\r\nIntro ..... page 17~\r\ntext\r\n1\r\n1\r\n9\r\n9\r\n2~\r\n");
    const json toSeventeen = session.request("textDocument/definition", onDocument(uri, at(5, 17)))["result"];
    EXPECT_EQ(toSeventeen["uri"], "file://" + (book / "17").string());
    // The digit 2 opens page 4.
    const json toFour = session.request("textDocument/definition", onDocument(uri, at(11, 0)))["result"];
    EXPECT_EQ(toFour["uri"], "file://" + (book / "4").string());
    EXPECT_EQ(session.request("textDocument/definition", onDocument(uri, at(5, 2)))["result"], nullptr);
    EXPECT_EQ(session.request("textDocument/definition", onDocument(uri, at(1, 0)))["result"], nullptr);
}

TEST(LanguageServer, TheLifecycleAndBadMessagesGetTheProtocolsAnswers) {
    Session session;
    // -32002 is the protocol's answer to any request before initialize.
    EXPECT_EQ(session.request("textDocument/hover", onDocument(kUri, at(0, 0)))["error"]["code"], -32002);
    session.initialize();
    // A second initialize is an invalid request (-32600), and an unknown method gets -32601.
    EXPECT_EQ(session.initialize()["error"]["code"], -32600);
    EXPECT_EQ(session.request("workspace/nothing")["error"]["code"], -32601);
    // Params without a textDocument, a URI that was never opened, and a line that is not a number
    // are all invalid params (-32602).
    EXPECT_EQ(session.request("textDocument/hover", {{"position", at(0, 0)}})["error"]["code"], -32602);
    EXPECT_EQ(session.request("textDocument/hover", onDocument("file:///not/open", at(0, 0)))["error"]["code"], -32602);
    session.open(kUri, "circle\r\n");
    EXPECT_EQ(session.request("textDocument/hover", onDocument(kUri, {{"line", "x"}}))["error"]["code"], -32602);
    // A position far outside the text is not an error.
    EXPECT_EQ(session.request("textDocument/hover", onDocument(kUri, at(-5, 1 << 30)))["error"], nullptr);

    // Unparseable JSON, a batch array, an id that is an array, and a bare string each get exactly
    // one error reply with a null id.
    for (const char* bad : {"{", "[1,2]", "{\"jsonrpc\":\"2.0\",\"id\":[1],\"method\":\"shutdown\"}", "\"\""}) {
        session.sent.clear();
        session.server().receive(bad, 0);
        ASSERT_EQ(session.sent.size(), 1u) << bad;
        EXPECT_TRUE(session.sent[0].contains("error")) << bad;
        EXPECT_EQ(session.sent[0]["id"], nullptr);
    }
    session.sent.clear();
    session.server().receive(R"({"jsonrpc":"2.0","id":7,"result":null})", 0);  // a response: nothing to say
    // Unknown notifications, like responses, get no reply at all.
    session.notify("unknown/notification", json::object());
    EXPECT_TRUE(session.sent.empty());

    EXPECT_EQ(session.request("shutdown")["result"], nullptr);
    // After shutdown any further request is an invalid request.
    EXPECT_EQ(session.request("textDocument/hover", onDocument(kUri, at(0, 0)))["error"]["code"], -32600);
    EXPECT_FALSE(session.server().exited());
    session.notify("exit", nullptr);
    EXPECT_TRUE(session.server().exited());
    EXPECT_EQ(session.server().exitCode(), 0);

    Session withoutShutdown;
    withoutShutdown.notify("exit", nullptr);
    // Exiting without a shutdown first gives exit code 1; after a shutdown it gives 0.
    EXPECT_EQ(withoutShutdown.server().exitCode(), 1);
}

}  // namespace
}  // namespace lantern
