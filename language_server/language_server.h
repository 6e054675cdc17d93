#pragma once
// `lantern lsp`: the protocol's lifecycle and dispatch over whole messages, without any
// input or output of its own. Each message is handed in with the time it came; answers
// and notifications go out through send. The check of a changed page or book file waits
// until the author has paused (checkDue), so a burst of changes is checked once.
//
// The findings of a book as a whole (its book file's errors, a page it lacks, a digit
// that opens nothing) are published on the book's files, open or not, each file's in one
// list with its own page's findings; they are found again when a document of the book
// is opened or checked, when its book file changes, and when a file of it is saved,
// created or deleted.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "language_server/page_document.h"

namespace lantern {

struct HeadlessPlatform;
struct BookContext;

// The pause after a change before its check, unless the client asks for another
// ("initializationOptions": {"debounceMs": N}).
inline constexpr int64_t kDefaultDebounce_ms = 50;

class LanguageServer {
public:
    using Send = std::function<void(const nlohmann::json&)>;

    explicit LanguageServer(Send send);
    ~LanguageServer();

    // One message's content (JSON) that came at now_ms.
    void receive(std::string_view content, int64_t now_ms);
    // When the next check is due, if one is waiting.
    std::optional<int64_t> nextCheck_ms() const;
    // Checks the pages whose pause has passed and publishes their diagnostics.
    void checkDue(int64_t now_ms);

    bool exited() const { return exited_; }
    // 0 after shutdown and exit, 1 after an exit without a shutdown.
    int exitCode() const { return shutdown_ ? 0 : 1; }

private:
    using Handler = nlohmann::json (LanguageServer::*)(const nlohmann::json& params);

    void dispatch(const nlohmann::json& message, int64_t now_ms);
    void respond(const nlohmann::json& id, nlohmann::json result);
    void respondError(const nlohmann::json& id, int code, std::string message);

    nlohmann::json initialize(const nlohmann::json& params);
    nlohmann::json shutdown(const nlohmann::json& params);
    nlohmann::json hover(const nlohmann::json& params);
    nlohmann::json inlayHint(const nlohmann::json& params);
    nlohmann::json completion(const nlohmann::json& params);
    nlohmann::json documentSymbol(const nlohmann::json& params);
    nlohmann::json foldingRange(const nlohmann::json& params);
    nlohmann::json formatting(const nlohmann::json& params);
    nlohmann::json definition(const nlohmann::json& params);

    void didOpen(const nlohmann::json& params, int64_t now_ms);
    void didChange(const nlohmann::json& params, int64_t now_ms);
    void didClose(const nlohmann::json& params);
    void didSave(const nlohmann::json& params);
    void didChangeWatchedFiles(const nlohmann::json& params);
    void initialized();

    // The open page a request names, checked since its last change.
    PageDocument& checkedDocument(const nlohmann::json& params);
    // The open book file a request names, if it names one.
    const BookFileDocument* bookFileOf(const nlohmann::json& params) const;
    void check(PageDocument& document);

    // The book of a folder with the editor's text of its book file, when it is open.
    BookContext bookOf(const std::filesystem::path& folder) const;
    // Finds the book's findings of a folder again; the files whose findings changed.
    std::set<std::filesystem::path> findBookAgain(const std::filesystem::path& folder);
    // The book's findings again for each folder, then one publish for each file that is
    // among documents or whose book findings changed.
    void refreshBooks(const std::set<std::filesystem::path>& folders, const std::set<std::string>& documents);
    // A document's (or a file's) findings and its book's, in one list.
    void publishDocument(const std::string& uri);
    void publishFile(const std::filesystem::path& file);
    void publishDiagnostics(const std::string& uri, std::optional<int> version, nlohmann::json diagnostics);
    nlohmann::json bookDiagnostics(const std::filesystem::path& file) const;

    Send send_;
    std::unique_ptr<HeadlessPlatform> offline_;  // the check's platform, made once
    bool initialized_ = false;
    bool shutdown_ = false;
    bool exited_ = false;
    PositionEncoding encoding_ = PositionEncoding::Utf16;
    int64_t debounce_ms_ = kDefaultDebounce_ms;
    bool watchesFiles_ = false;  // the client takes a registration for file events
    std::map<std::string, PageDocument> documents_;
    std::map<std::string, BookFileDocument> bookFiles_;
    std::map<std::string, int64_t> due_ms_;  // by URI: when a changed page or book file is checked
    // By book folder, then by file: the diagnostics of the book's findings last published.
    std::map<std::filesystem::path, std::map<std::filesystem::path, nlohmann::json>> bookDiagnostics_;
    // The URI by which the client last opened each file, to publish on a file it has closed.
    std::map<std::filesystem::path, std::string> uriOfFile_;
};

}  // namespace lantern
