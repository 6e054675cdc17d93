#pragma once
// The whole viewer without a window: keys typed ahead, virtual time, and a recorder that
// writes the trace, the pictures and the sound to their files as the run goes, so a long
// run takes no more memory than a short one.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "frontends/headless/headless_platform.h"
#include "platform/files.h"
#include "platform/printer.h"
#include "viewer/book_layout.h"

namespace lantern {

inline constexpr int kKeysRanOutExitCode = 124;
inline constexpr int kOutputFailedExitCode = 1;
// A key script stopped at a token it does not understand, or could not be read on.
inline constexpr int kBadKeysExitCode = 2;

struct PlayOptions {
    std::vector<TypedKey> keys;
    std::optional<std::filesystem::path> screensFolder;  // NNNN.png at every key wait
    std::optional<std::filesystem::path> screenFile;     // the last of them only
    std::optional<std::filesystem::path> traceFile;
    std::optional<std::filesystem::path> wavFile;
    std::optional<std::filesystem::path> gifFile = std::nullopt;  // every screen shown, on the virtual clock
    uint64_t gifKeyWait_ms = 2000;                                // how long each key wait lasts in the GIF
    bool keepTrace = false;  // PlayResult::trace; the trace file and the WAV are streamed
    KeyScriptReader* moreKeys = nullptr;  // read as they are wanted, after keys
    BookLayout layout = classicBook();
    std::filesystem::path bookFolder = {};  // names the file of a page the book lacks
};

struct PlayResult {
    // The program's exit code; 124 when it waited for a key none was left for; 2 when the
    // key script stopped (moreKeys says why); 1 when an output file could not be written.
    int exitCode = 0;
    std::string consoleText;  // what the program wrote to its console as it ended
    std::string stoppedAt;    // when the keys ran out: "page NAME" or "the text screen"
    std::string unopenedPage;  // when a page could not be opened: the line that says which
    bool keyScriptStopped = false;
    std::vector<std::string> errors;
    std::string trace;  // when keepTrace
};

PlayResult playHeadless(const PlayOptions& options, Files& files, Printer& printer);

}  // namespace lantern
