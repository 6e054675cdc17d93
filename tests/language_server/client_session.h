#pragma once
// A client of the language server in the same process, for its tests: each message is
// handed in at a time of the test's choosing, and what the server sends is kept.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "language_server/language_server.h"

namespace lantern::testing {

using nlohmann::json;

class Session {
public:
    Session() : server_([this](const json& message) { sent.push_back(message); }) {}

    void notify(const std::string& method, json params, int64_t now_ms = 0) {
        server_.receive(json{{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}}.dump(), now_ms);
    }
    json request(const std::string& method, json params = json::object()) {
        sent.clear();
        server_.receive(
            json{{"jsonrpc", "2.0"}, {"id", ++id_}, {"method", method}, {"params", std::move(params)}}.dump(), 0);
        EXPECT_EQ(sent.size(), 1u) << method;
        return sent.empty() ? json() : sent.back();
    }
    json initialize(json capabilities = json::object()) {
        return request("initialize",
                       {{"capabilities", std::move(capabilities)}, {"initializationOptions", {{"debounceMs", 100}}}});
    }
    void open(const std::string& uri, const std::string& text, const std::string& languageId = "lantern-page") {
        notify("textDocument/didOpen",
               {{"textDocument", {{"uri", uri}, {"languageId", languageId}, {"version", 1}, {"text", text}}}});
    }
    // The diagnostics published since the last look.
    std::vector<json> published(int64_t now_ms = 0) {
        sent.clear();
        server_.checkDue(now_ms);
        return sent;
    }
    LanguageServer& server() { return server_; }

    std::vector<json> sent;

private:
    LanguageServer server_;
    int id_ = 0;
};

// Each URI's published diagnostics, by URI; a URI published twice fails the test.
inline std::map<std::string, json> diagnosticsByUri(const std::vector<json>& messages) {
    std::map<std::string, json> byUri;
    for (const json& message : messages) {
        if (message.value("method", "") != "textDocument/publishDiagnostics") continue;
        const std::string uri = message["params"]["uri"];
        EXPECT_FALSE(byUri.contains(uri)) << "published twice: " << uri;
        byUri[uri] = message["params"]["diagnostics"];
    }
    return byUri;
}

inline json at(int line, int character) { return {{"line", line}, {"character", character}}; }

inline json onDocument(const std::string& uri, json position) {
    return {{"textDocument", {{"uri", uri}}}, {"position", std::move(position)}};
}

}  // namespace lantern::testing
