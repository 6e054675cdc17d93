/*
 * Speaks the JSON-RPC side of the language server: receive parses one message body, and dispatch
 * checks its shape and the initialize and shutdown state, sends notifications to the document
 * handlers and requests to a table of member handlers, and sends back each result or error through
 * the send_ callback. Open page scripts and book files are kept by URI; opening or editing only
 * marks a URI due, and the caller must poll nextCheck_ms and call checkDue, which checks the due
 * pages and then works out each touched folder's book findings again. Book findings are kept by
 * folder and file, so only files whose findings changed are published again, joined to a page's
 * own diagnostics when the page is open.
 */
#include "language_server/language_server.h"

#include <algorithm>
#include <fstream>

#include "book_file/book_file.h"
#include "frontends/headless/headless_platform.h"
#include "language_server/book_context.h"
#include "language_server/book_file_features.h"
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

// The protocol's Full sync kind: the client sends the whole text on each change, which is what
// didChange takes.
constexpr int kFullSync = 1;

// A request whose parameters are not what the method takes.
struct BadParams : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Throws BadParams when the object is not an object or has no such member; dispatch answers a
// request with InvalidParams and passes over a notification.
const json& member(const json& object, const char* name) {
    if (!object.is_object() || !object.contains(name)) throw BadParams(std::string("missing \"") + name + "\"");
    return object[name];
}

// Same as member, and the member must be a JSON string.
std::string stringMember(const json& object, const char* name) {
    const json& value = member(object, name);
    if (!value.is_string()) throw BadParams(std::string("\"") + name + "\" is not a string");
    return value.get<std::string>();
}

// Same as member, and the member must be a JSON integer.
int intMember(const json& object, const char* name) {
    const json& value = member(object, name);
    if (!value.is_number_integer()) throw BadParams(std::string("\"") + name + "\" is not an integer");
    return value.get<int>();
}

// A negative line or character is taken as 0.
TextPosition positionOf(const json& position) {
    return {std::max(0, intMember(position, "line")), std::max(0, intMember(position, "character"))};
}

// The uri of params.textDocument, with the same throws.
std::string documentUri(const json& params) { return stringMember(member(params, "textDocument"), "uri"); }

// A test that never throws, for members that may be absent.
bool hasMember(const json& object, const char* name) { return object.is_object() && object.contains(name); }

// The book file's text as saved, for the places of what it says when it is not open.
std::string savedText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string text(kLargestBookFile, '\0');
    in.read(text.data(), std::streamsize(text.size()));
    text.resize(size_t(in.gcount()));
    return text;
}

}  // namespace

// offline_ is a headless platform, on which check runs page scripts without a screen.
LanguageServer::LanguageServer(Send send) : send_(std::move(send)), offline_(std::make_unique<HeadlessPlatform>()) {}

LanguageServer::~LanguageServer() = default;

void LanguageServer::respond(const json& id, json result) {
    send_({{"jsonrpc", "2.0"}, {"id", id}, {"result", std::move(result)}});
}

void LanguageServer::respondError(const json& id, int code, std::string message) {
    send_({{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", std::move(message)}}}});
}

// The parse does not throw; text that is not JSON gets a parse error with a null id, since no id
// can be read from it.
void LanguageServer::receive(std::string_view content, int64_t now_ms) {
    json message = json::parse(content, nullptr, false);
    if (message.is_discarded()) {
        respondError(nullptr, kParseError, "the message is not JSON");
        return;
    }
    dispatch(message, now_ms);
}

void LanguageServer::dispatch(const json& message, int64_t now_ms) {
    // Only a string or integer id counts; a message with an id of any other type is still a
    // request, and is refused further down.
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

    // exit acts in every state, before any other check; exited_ also makes nextCheck_ms give
    // nothing.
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
            else if (method == "textDocument/didSave") didSave(params);
            else if (method == "workspace/didChangeWatchedFiles") didChangeWatchedFiles(params);
            else if (method == "initialized") initialized();
            // Any other notification ($/cancelRequest ...) needs nothing.
        } catch (const std::exception&) {
            // A notification has no answer: one that cannot be read is passed over.
        }
        return;
    }
    // After shutdown every request, another shutdown included, is refused.
    if (shutdown_) {
        respondError(id, kInvalidRequest, "the server has been shut down");
        return;
    }
    // initialize is taken only once, and before it any other request gets ServerNotInitialized.
    if (method == "initialize") {
        if (initialized_) {
            respondError(id, kInvalidRequest, "initialize was sent twice");
            return;
        }
    } else if (!initialized_) {
        respondError(id, kServerNotInitialized, "initialize first");
        return;
    }
    // Built once; the handler's return value is the result, and BadParams or a JSON error thrown
    // in it becomes InvalidParams.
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

// Marks the server initialized first, then takes what it can from the client: UTF-8 positions when
// offered, file watching when its registration is dynamic, and debounceMs clamped to 0 ... 10000,
// so 25000 becomes 10000 and -5 becomes 0. Members that are absent or of another type leave the
// settings as they were.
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
    if (hasMember(params, "capabilities") && hasMember(params["capabilities"], "workspace") &&
        hasMember(params["capabilities"]["workspace"], "didChangeWatchedFiles")) {
        const json& watched = params["capabilities"]["workspace"]["didChangeWatchedFiles"];
        // Only a JSON true turns watching on; any other value, or none, turns it off.
        watchesFiles_ = hasMember(watched, "dynamicRegistration") && watched["dynamicRegistration"] == true;
    }
    if (params.is_object() && params.contains("initializationOptions")) {
        const json& options = params["initializationOptions"];
        if (options.is_object() && options.contains("debounceMs") && options["debounceMs"].is_number_integer())
            debounce_ms_ = std::clamp<int64_t>(options["debounceMs"].get<int64_t>(), 0, 10000);
    }
    // The capabilities offered match the request table, with the position encoding reported back
    // as chosen.
    return {{"capabilities",
             {{"positionEncoding", encoding_ == PositionEncoding::Utf8 ? "utf-8" : "utf-16"},
              {"textDocumentSync", {{"openClose", true}, {"change", kFullSync}, {"save", true}}},
              {"hoverProvider", true},
              {"inlayHintProvider", true},
              {"completionProvider", json::object()},
              {"documentSymbolProvider", true},
              {"foldingRangeProvider", true},
              {"documentFormattingProvider", true},
              {"definitionProvider", true}}},
            {"serverInfo", {{"name", "lantern"}}}};
}

// The result is null; after it requests are refused and notifications dropped, and only exit still
// acts.
json LanguageServer::shutdown(const json&) {
    shutdown_ = true;
    return nullptr;
}

void LanguageServer::initialized() {
    // Every file of a book folder counts (page scripts have no extension): a page created
    // or deleted outside the editor changes what the book lacks.
    if (!watchesFiles_) return;
    send_({{"jsonrpc", "2.0"},
           {"id", "lantern-watch-files"},
           {"method", "client/registerCapability"},
           {"params",
            {{"registrations",
              {{{"id", "lantern-watch-files"},
                {"method", "workspace/didChangeWatchedFiles"},
                {"registerOptions", {{"watchers", {{{"globPattern", "**/*"}}}}}}}}}}}});
}

// A book file URI goes to bookFiles_ and drops any page kept under the same URI. uriOfFile_
// remembers the editor's URI for the file, so later publishes after closing reach the editor under
// that URI. The due time is now, so the next checkDue takes it.
void LanguageServer::didOpen(const json& params, int64_t now_ms) {
    const json& item = member(params, "textDocument");
    std::string uri = stringMember(item, "uri");
    const int version = intMember(item, "version");
    std::string text = stringMember(item, "text");
    std::filesystem::path path;
    if (isBookFileUri(uri)) {
        BookFileDocument document = openBookFileDocument(uri, version, std::move(text));
        path = document.path;
        bookFiles_.insert_or_assign(uri, std::move(document));
        documents_.erase(uri);
    } else {
        PageDocument document = openPageDocument(uri, version, text);
        path = document.path;
        documents_.insert_or_assign(uri, std::move(document));
    }
    if (!path.empty()) uriOfFile_[path] = uri;
    due_ms_[uri] = now_ms;  // an opened document is checked at once
}

// Unknown URIs and empty change lists are ignored and nothing is scheduled. A page's cached check
// is dropped so it runs again. Each change moves the due time to now plus the debounce, so typing
// keeps putting the check off: changes at 1000 and 1200 with a debounce of 300 make it due at
// 1500.
void LanguageServer::didChange(const json& params, int64_t now_ms) {
    const json& item = member(params, "textDocument");
    const std::string uri = stringMember(item, "uri");
    const json& changes = member(params, "contentChanges");
    if (!changes.is_array() || changes.empty()) return;
    // Whole-text changes: the last one is the text.
    if (const auto book = bookFiles_.find(uri); book != bookFiles_.end()) {
        book->second.setText(stringMember(changes.back(), "text"));
        book->second.version = intMember(item, "version");
    } else if (const auto found = documents_.find(uri); found != documents_.end()) {
        PageDocument& document = found->second;
        document.text = PageText(stringMember(changes.back(), "text"));
        document.version = intMember(item, "version");
        document.checked.reset();
    } else {
        return;
    }
    due_ms_[uri] = now_ms + debounce_ms_;
}

// Drops the document and its due time but keeps uriOfFile_. A document without a path only has its
// diagnostics cleared.
void LanguageServer::didClose(const json& params) {
    const std::string uri = documentUri(params);
    std::filesystem::path path;
    if (const auto page = documents_.find(uri); page != documents_.end()) {
        path = page->second.path;
        documents_.erase(page);
    } else if (const auto book = bookFiles_.find(uri); book != bookFiles_.end()) {
        path = book->second.path;
        bookFiles_.erase(book);
    } else {
        return;
    }
    due_ms_.erase(uri);
    // What the book says of the file stays; a closed book file is read from the folder again.
    if (path.empty()) {
        publishDiagnostics(uri, std::nullopt, json::array());
        return;
    }
    std::set<std::filesystem::path> changed;
    // With the book file closed, bookOf reads the saved file, so the folder's findings are worked
    // out again.
    if (isBookFileUri(uri)) changed = findBookAgain(path.parent_path());
    // The closed file is always published again, now without a version and with only the book's
    // findings.
    changed.insert(path);
    for (const std::filesystem::path& file : changed) publishFile(file);
}

// Works out the saved file's folder again; no document is published as such, only files whose book
// findings changed.
void LanguageServer::didSave(const json& params) {
    const std::optional<std::filesystem::path> path = pathOfFileUri(documentUri(params));
    if (path) refreshBooks({path->parent_path()}, {});
}

// Changes without a string uri are skipped; the set holds each folder once.
void LanguageServer::didChangeWatchedFiles(const json& params) {
    const json& changes = member(params, "changes");
    if (!changes.is_array()) return;
    std::set<std::filesystem::path> folders;
    for (const json& change : changes) {
        if (!hasMember(change, "uri") || !change["uri"].is_string()) continue;
        const auto path = pathOfFileUri(change["uri"].get<std::string>());
        // Only the books the editor has shown: a change anywhere else says nothing to anyone.
        if (path && bookDiagnostics_.contains(path->parent_path())) folders.insert(path->parent_path());
    }
    refreshBooks(folders, {});
}

// The earliest due time, found by scanning every entry; nothing when none is due or after exit.
// The caller is to call checkDue at or after it.
std::optional<int64_t> LanguageServer::nextCheck_ms() const {
    if (due_ms_.empty() || exited_) return std::nullopt;
    int64_t earliest = due_ms_.begin()->second;
    for (const auto& [uri, due_ms] : due_ms_) earliest = std::min(earliest, due_ms);
    return earliest;
}

// Each due URI is erased before it is handled, erase giving the next iterator. Due pages are
// checked; a due book file is not checked but still adds its folder.
void LanguageServer::checkDue(int64_t now_ms) {
    std::set<std::string> checked;
    std::set<std::filesystem::path> folders;
    for (auto due = due_ms_.begin(); due != due_ms_.end();) {
        if (due->second > now_ms) {
            ++due;
            continue;
        }
        const std::string uri = due->first;
        due = due_ms_.erase(due);
        std::filesystem::path path;
        if (const auto page = documents_.find(uri); page != documents_.end()) {
            check(page->second);
            path = page->second.path;
        } else if (const auto book = bookFiles_.find(uri); book != bookFiles_.end()) {
            path = book->second.path;
        }
        checked.insert(uri);
        if (!path.empty()) folders.insert(path.parent_path());
    }
    // When nothing was due, nothing is sent.
    if (!checked.empty()) refreshBooks(folders, checked);
}

// Each listed document is published whole, its book findings included, and its path is taken out
// of changed so it is not published twice; the files left in changed go out through publishFile.
void LanguageServer::refreshBooks(const std::set<std::filesystem::path>& folders,
                                  const std::set<std::string>& documents) {
    std::set<std::filesystem::path> changed;
    for (const std::filesystem::path& folder : folders) changed.merge(findBookAgain(folder));
    for (const std::string& uri : documents) {
        publishDocument(uri);
        const auto path = pathOfFileUri(uri);
        if (path) changed.erase(*path);
    }
    for (const std::filesystem::path& file : changed) publishFile(file);
}

// An open book file in the folder wins over the saved one: its editor text is used, the first such
// file in bookFiles_ order.
BookContext LanguageServer::bookOf(const std::filesystem::path& folder) const {
    for (const auto& [uri, document] : bookFiles_)
        if (!document.path.empty() && document.path.parent_path() == folder)
            return bookContextOf(folder, document.text);
    return bookContextOf(folder);
}

// Works out the folder's book findings by file, at most kMostDiagnostics per file, further ones
// skipped. The file's findings are then compared with the ones known before: a file gone from the
// list, new to it, or with a different list is returned as changed, and the new lists replace the
// old.
std::set<std::filesystem::path> LanguageServer::findBookAgain(const std::filesystem::path& folder) {
    const BookContext book = bookOf(folder);
    std::map<std::filesystem::path, json> found;
    // The places on a book file count its characters: its text as the editor holds it, or
    // as saved.
    std::optional<PageText> savedBookFile;
    for (const PlacedFinding& placed : placedBookFindings(book)) {
        json& diagnostics = found.try_emplace(placed.file, json::array()).first->second;
        if (diagnostics.size() == kMostDiagnostics) continue;
        const Finding& finding = placed.finding;
        const PageText* text = nullptr;
        // Neither loop stops at a match, so the last one wins, and an open book file's places come
        // after the pages.
        for (const auto& [uri, document] : documents_)
            if (document.path == placed.file) text = &document.text;
        for (const auto& [uri, document] : bookFiles_)
            if (document.path == placed.file) text = &document.places;
        if (text == nullptr && placed.file.filename() == kBookFileName) {
            // The saved book file is read at most once per call, on its first finding.
            if (!savedBookFile) savedBookFile = PageText(savedText(placed.file));
            text = &*savedBookFile;
        }
        // A page that is not open is not read: its findings are on a line from its start.
        const TextPosition start = text ? text->positionOfFinding(finding.line, finding.column, encoding_)
                                        : TextPosition{finding.line - 1, finding.column - 1};
        const TextPosition end =
            text ? text->positionOf(text->lineEnd(start.line), encoding_) : TextPosition{finding.line, 0};
        diagnostics.push_back(diagnosticOf(finding, start, end, finding.message));
    }
    // operator[] adds the folder on its first call, which is also what makes didChangeWatchedFiles
    // follow it from then on.
    std::map<std::filesystem::path, json>& known = bookDiagnostics_[folder];
    std::set<std::filesystem::path> changed;
    for (const auto& [file, diagnostics] : known)
        if (!found.contains(file)) changed.insert(file);  // cleared
    for (const auto& [file, diagnostics] : found) {
        const auto before = known.find(file);
        if (before == known.end() || before->second != diagnostics) changed.insert(file);
    }
    known = std::move(found);
    return changed;
}

// The stored list for the file, or an empty array when its folder or the file has none.
json LanguageServer::bookDiagnostics(const std::filesystem::path& file) const {
    const auto book = bookDiagnostics_.find(file.parent_path());
    if (book == bookDiagnostics_.end()) return json::array();
    const auto found = book->second.find(file);
    return found == book->second.end() ? json::array() : found->second;
}

// A page gets its own diagnostics with the book's for its path after them; a book file gets only
// the book's, none without a path. A URI not open sends nothing.
void LanguageServer::publishDocument(const std::string& uri) {
    if (const auto page = documents_.find(uri); page != documents_.end()) {
        const PageDocument& document = page->second;
        if (!document.checked) return;  // its check publishes it
        json diagnostics = diagnosticsOf(document, encoding_);
        if (!document.path.empty())
            for (json& finding : bookDiagnostics(document.path)) diagnostics.push_back(std::move(finding));
        publishDiagnostics(uri, document.version, std::move(diagnostics));
    } else if (const auto book = bookFiles_.find(uri); book != bookFiles_.end()) {
        const BookFileDocument& document = book->second;
        publishDiagnostics(uri, document.version,
                           document.path.empty() ? json::array() : bookDiagnostics(document.path));
    }
}

// An open file is published as its document; any other goes out without a version under the URI
// the editor opened it by, or a file URI made from the path. A file with no findings gets an empty
// list, which clears it.
void LanguageServer::publishFile(const std::filesystem::path& file) {
    for (const auto& [uri, document] : documents_)
        if (document.path == file) return publishDocument(uri);
    for (const auto& [uri, document] : bookFiles_)
        if (document.path == file) return publishDocument(uri);
    const auto opened = uriOfFile_.find(file);
    publishDiagnostics(opened != uriOfFile_.end() ? opened->second : fileUriOf(file), std::nullopt,
                       bookDiagnostics(file));
}

// The version is sent only when one is given.
void LanguageServer::publishDiagnostics(const std::string& uri, std::optional<int> version, json diagnostics) {
    json params = {{"uri", uri}, {"diagnostics", std::move(diagnostics)}};
    if (version) params["version"] = *version;
    send_({{"jsonrpc", "2.0"}, {"method", "textDocument/publishDiagnostics"}, {"params", std::move(params)}});
}

// The result is kept in checked until didChange drops it; the label is the path, or the name when
// there is no path.
void LanguageServer::check(PageDocument& document) {
    if (document.checked) return;
    const std::string label = document.path.empty() ? document.name : document.path.string();
    document.checked =
        checkScriptWithOutline(offline_->platform, label, document.text.bytes(), isShownWithMenuBarPage(document));
}

// Null when the URI is not an open book file; the request then goes on as a page request.
const BookFileDocument* LanguageServer::bookFileOf(const json& params) const {
    const auto found = bookFiles_.find(documentUri(params));
    return found == bookFiles_.end() ? nullptr : &found->second;
}

// A URI not open as a page throws BadParams and so gets InvalidParams. The page is checked now, so
// a request never waits for the debounce.
PageDocument& LanguageServer::checkedDocument(const json& params) {
    const auto found = documents_.find(documentUri(params));
    if (found == documents_.end()) throw BadParams("the document is not open");
    check(found->second);
    return found->second;
}

// A book file without a path has no folder, so it gets no hover.
json LanguageServer::hover(const json& params) {
    if (const BookFileDocument* book = bookFileOf(params)) {
        if (book->path.empty()) return nullptr;
        return bookFileHoverAt(*book, bookOf(book->path.parent_path()), positionOf(member(params, "position")),
                               encoding_);
    }
    PageDocument& document = checkedDocument(params);
    return hoverAt(document, positionOf(member(params, "position")), encoding_);
}

// The range must have both start and end positions.
json LanguageServer::inlayHint(const json& params) {
    if (bookFileOf(params)) return json::array();
    PageDocument& document = checkedDocument(params);
    const json& range = member(params, "range");
    return inlayHints(document, {positionOf(member(range, "start")), positionOf(member(range, "end"))}, encoding_);
}

// A book file has no commands: it gets no keywords, outline, folds or fixes.
json LanguageServer::completion(const json& params) {
    return bookFileOf(params) ? json::array() : completionItems(checkedDocument(params));
}

json LanguageServer::documentSymbol(const json& params) {
    return bookFileOf(params) ? json::array() : documentSymbols(checkedDocument(params), encoding_);
}

json LanguageServer::foldingRange(const json& params) {
    return bookFileOf(params) ? json::array() : foldingRanges(checkedDocument(params));
}

json LanguageServer::formatting(const json& params) {
    return bookFileOf(params) ? json::array() : formattingEdits(checkedDocument(params), encoding_);
}

// A book file goes to its own definition; a page without a path has no folder to look a page up
// in, so it gets null.
json LanguageServer::definition(const json& params) {
    if (const BookFileDocument* book = bookFileOf(params)) {
        if (book->path.empty()) return nullptr;
        return bookFileDefinitionAt(*book, bookOf(book->path.parent_path()), positionOf(member(params, "position")),
                                    encoding_);
    }
    PageDocument& document = checkedDocument(params);
    if (document.path.empty()) return nullptr;
    return definitionAt(document, bookOf(document.path.parent_path()), positionOf(member(params, "position")),
                        encoding_);
}

}  // namespace lantern
