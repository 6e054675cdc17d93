#pragma once
// `lantern lsp`: the protocol's lifecycle and dispatch over whole messages, without any
// input or output of its own. Each message is handed in with the time it came; answers
// and notifications go out through send. The check of a changed page waits until the
// author has paused (checkDue), so a burst of changes is checked once.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "language_server/page_document.h"

namespace lantern {

struct HeadlessPlatform;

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

    // The open document a request names, checked since its last change.
    PageDocument& checkedDocument(const nlohmann::json& params);
    void check(PageDocument& document);
    void publish(const PageDocument& document);

    Send send_;
    std::unique_ptr<HeadlessPlatform> offline_;  // the check's platform, made once
    bool initialized_ = false;
    bool shutdown_ = false;
    bool exited_ = false;
    PositionEncoding encoding_ = PositionEncoding::Utf16;
    int64_t debounce_ms_ = kDefaultDebounce_ms;
    std::map<std::string, PageDocument> documents_;
    std::map<std::string, int64_t> due_ms_;  // by URI: when a changed page is checked
};

}  // namespace lantern
