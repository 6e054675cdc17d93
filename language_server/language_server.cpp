#include "language_server/language_server.h"

#include <algorithm>

#include "frontends/headless/headless_platform.h"
#include "language_server/book_context.h"
#include "language_server/page_features.h"

namespace lantern {

namespace {

using nlohmann::json;

// The protocol's error codes.
constexpr int kParseError = -32700;
constexpr int kInvalidRequest = -32600;
constexpr int kMethodNotFound = -32601;
constexpr int kInvalidParams = -32602;
constexpr int kServerNotInitialized = -32002;

constexpr int kFullSync = 1;

// A request whose parameters are not what the method takes.
struct BadParams : std::runtime_error {
    using std::runtime_error::runtime_error;
};

const json& member(const json& object, const char* name) {
    if (!object.is_object() || !object.contains(name)) throw BadParams(std::string("missing \"") + name + "\"");
    return object[name];
}

std::string stringMember(const json& object, const char* name) {
    const json& value = member(object, name);
    if (!value.is_string()) throw BadParams(std::string("\"") + name + "\" is not a string");
    return value.get<std::string>();
}

int intMember(const json& object, const char* name) {
    const json& value = member(object, name);
    if (!value.is_number_integer()) throw BadParams(std::string("\"") + name + "\" is not an integer");
    return value.get<int>();
}

TextPosition positionOf(const json& position) {
    return {std::max(0, intMember(position, "line")), std::max(0, intMember(position, "character"))};
}

std::string documentUri(const json& params) { return stringMember(member(params, "textDocument"), "uri"); }

}  // namespace

LanguageServer::LanguageServer(Send send) : send_(std::move(send)), offline_(std::make_unique<HeadlessPlatform>()) {}

LanguageServer::~LanguageServer() = default;

void LanguageServer::respond(const json& id, json result) {
    send_({{"jsonrpc", "2.0"}, {"id", id}, {"result", std::move(result)}});
}

void LanguageServer::respondError(const json& id, int code, std::string message) {
    send_({{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", std::move(message)}}}});
}

void LanguageServer::receive(std::string_view content, int64_t now_ms) {
    json message = json::parse(content, nullptr, false);
    if (message.is_discarded()) {
        respondError(nullptr, kParseError, "the message is not JSON");
        return;
    }
    dispatch(message, now_ms);
}

void LanguageServer::dispatch(const json& message, int64_t now_ms) {
    const bool hasId = message.is_object() && message.contains("id") &&
                       (message["id"].is_string() || message["id"].is_number_integer());
    const json id = hasId ? message["id"] : json(nullptr);
    if (!message.is_object() || !message.contains("method") || !message["method"].is_string()) {
        // A response to a request of ours: the server sends none, so there is nothing to match.
        if (hasId && (message.contains("result") || message.contains("error"))) return;
        respondError(id, kInvalidRequest, "not a request or notification");
        return;
    }
    const std::string method = message["method"].get<std::string>();
    const bool isRequest = message.contains("id");
    if (isRequest && !hasId) {
        respondError(nullptr, kInvalidRequest, "an id must be a string or an integer");
        return;
    }
    const json params = message.contains("params") ? message["params"] : json::object();

    if (method == "exit") {
        exited_ = true;
        return;
    }
    if (!isRequest) {
        if (!initialized_ || shutdown_) return;  // notifications before initialize or after shutdown are dropped
        try {
            if (method == "textDocument/didOpen") didOpen(params, now_ms);
            else if (method == "textDocument/didChange") didChange(params, now_ms);
            else if (method == "textDocument/didClose") didClose(params);
            // Any other notification ($/cancelRequest, initialized, didSave ...) needs nothing.
        } catch (const std::exception&) {
            // A notification has no answer: one that cannot be read is passed over.
        }
        return;
    }
    if (shutdown_) {
        respondError(id, kInvalidRequest, "the server has been shut down");
        return;
    }
    if (method == "initialize") {
        if (initialized_) {
            respondError(id, kInvalidRequest, "initialize was sent twice");
            return;
        }
    } else if (!initialized_) {
        respondError(id, kServerNotInitialized, "initialize first");
        return;
    }
    static const std::map<std::string, Handler, std::less<>> kRequests = {
        {"initialize", &LanguageServer::initialize},
        {"shutdown", &LanguageServer::shutdown},
        {"textDocument/hover", &LanguageServer::hover},
        {"textDocument/inlayHint", &LanguageServer::inlayHint},
        {"textDocument/completion", &LanguageServer::completion},
        {"textDocument/documentSymbol", &LanguageServer::documentSymbol},
        {"textDocument/foldingRange", &LanguageServer::foldingRange},
        {"textDocument/formatting", &LanguageServer::formatting},
        {"textDocument/definition", &LanguageServer::definition},
    };
    const auto handler = kRequests.find(method);
    if (handler == kRequests.end()) {
        respondError(id, kMethodNotFound, "no method \"" + method + "\"");
        return;
    }
    try {
        respond(id, (this->*handler->second)(params));
    } catch (const BadParams& error) {
        respondError(id, kInvalidParams, error.what());
    } catch (const json::exception& error) {
        respondError(id, kInvalidParams, error.what());
    }
}

json LanguageServer::initialize(const json& params) {
    initialized_ = true;
    // UTF-8 when the client offers it: the text is UTF-8 on both sides, so nothing is counted twice.
    if (params.is_object() && params.contains("capabilities")) {
        const json& capabilities = params["capabilities"];
        if (capabilities.is_object() && capabilities.contains("general") && capabilities["general"].is_object() &&
            capabilities["general"].contains("positionEncodings")) {
            const json& offered = capabilities["general"]["positionEncodings"];
            if (offered.is_array() && std::find(offered.begin(), offered.end(), json("utf-8")) != offered.end())
                encoding_ = PositionEncoding::Utf8;
        }
    }
    if (params.is_object() && params.contains("initializationOptions")) {
        const json& options = params["initializationOptions"];
        if (options.is_object() && options.contains("debounceMs") && options["debounceMs"].is_number_integer())
            debounce_ms_ = std::clamp<int64_t>(options["debounceMs"].get<int64_t>(), 0, 10000);
    }
    return {{"capabilities",
             {{"positionEncoding", encoding_ == PositionEncoding::Utf8 ? "utf-8" : "utf-16"},
              {"textDocumentSync", {{"openClose", true}, {"change", kFullSync}}},
              {"hoverProvider", true},
              {"inlayHintProvider", true},
              {"completionProvider", json::object()},
              {"documentSymbolProvider", true},
              {"foldingRangeProvider", true},
              {"documentFormattingProvider", true},
              {"definitionProvider", true}}},
            {"serverInfo", {{"name", "lantern"}}}};
}

json LanguageServer::shutdown(const json&) {
    shutdown_ = true;
    return nullptr;
}

void LanguageServer::didOpen(const json& params, int64_t now_ms) {
    const json& item = member(params, "textDocument");
    PageDocument document =
        openPageDocument(stringMember(item, "uri"), intMember(item, "version"), stringMember(item, "text"));
    const std::string uri = document.uri;
    documents_.insert_or_assign(uri, std::move(document));
    due_ms_[uri] = now_ms;  // an opened page is checked at once
}

void LanguageServer::didChange(const json& params, int64_t now_ms) {
    const json& item = member(params, "textDocument");
    const auto found = documents_.find(stringMember(item, "uri"));
    if (found == documents_.end()) return;
    const json& changes = member(params, "contentChanges");
    if (!changes.is_array() || changes.empty()) return;
    // Whole-text changes: the last one is the text.
    PageDocument& document = found->second;
    document.text = PageText(stringMember(changes.back(), "text"));
    document.version = intMember(item, "version");
    document.checked.reset();
    due_ms_[document.uri] = now_ms + debounce_ms_;
}

void LanguageServer::didClose(const json& params) {
    const std::string uri = documentUri(params);
    if (documents_.erase(uri) == 0) return;
    due_ms_.erase(uri);
    send_({{"jsonrpc", "2.0"},
           {"method", "textDocument/publishDiagnostics"},
           {"params", {{"uri", uri}, {"diagnostics", json::array()}}}});
}

std::optional<int64_t> LanguageServer::nextCheck_ms() const {
    if (due_ms_.empty() || exited_) return std::nullopt;
    int64_t earliest = due_ms_.begin()->second;
    for (const auto& [uri, due_ms] : due_ms_) earliest = std::min(earliest, due_ms);
    return earliest;
}

void LanguageServer::checkDue(int64_t now_ms) {
    for (auto due = due_ms_.begin(); due != due_ms_.end();) {
        if (due->second > now_ms) {
            ++due;
            continue;
        }
        PageDocument& document = documents_.at(due->first);
        due = due_ms_.erase(due);
        check(document);
        publish(document);
    }
}

void LanguageServer::check(PageDocument& document) {
    if (document.checked) return;
    const std::string label = document.path.empty() ? document.name : document.path.string();
    document.checked =
        checkScriptWithOutline(offline_->platform, label, document.text.bytes(), isShownWithMenuBarPage(document));
}

void LanguageServer::publish(const PageDocument& document) {
    send_({{"jsonrpc", "2.0"},
           {"method", "textDocument/publishDiagnostics"},
           {"params",
            {{"uri", document.uri},
             {"version", document.version},
             {"diagnostics", diagnosticsOf(document, encoding_)}}}});
}

PageDocument& LanguageServer::checkedDocument(const json& params) {
    const auto found = documents_.find(documentUri(params));
    if (found == documents_.end()) throw BadParams("the document is not open");
    check(found->second);
    return found->second;
}

json LanguageServer::hover(const json& params) {
    PageDocument& document = checkedDocument(params);
    return hoverAt(document, positionOf(member(params, "position")), encoding_);
}

json LanguageServer::inlayHint(const json& params) {
    PageDocument& document = checkedDocument(params);
    const json& range = member(params, "range");
    return inlayHints(document, {positionOf(member(range, "start")), positionOf(member(range, "end"))}, encoding_);
}

json LanguageServer::completion(const json& params) { return completionItems(checkedDocument(params)); }

json LanguageServer::documentSymbol(const json& params) { return documentSymbols(checkedDocument(params), encoding_); }

json LanguageServer::foldingRange(const json& params) { return foldingRanges(checkedDocument(params)); }

json LanguageServer::formatting(const json& params) { return formattingEdits(checkedDocument(params), encoding_); }

json LanguageServer::definition(const json& params) {
    PageDocument& document = checkedDocument(params);
    if (document.path.empty()) return nullptr;
    return definitionAt(document, bookContextOf(document.path.parent_path()), positionOf(member(params, "position")),
                        encoding_);
}

}  // namespace lantern
