// The key-script reader of `lantern play --keys-file`: the bytes are a key file, read
// whole and read in pieces of sizes the first byte picks (so tokens, comments and quoted
// texts fall across the reader's refills anywhere), with and without comments. Whatever
// the bytes, the pieces must give the same keys, or the same error on the same line, as
// the whole; an error quotes at most a line's worth of the file; and every key a token
// gives is one key, or a 0 and a scan code, or a Ctrl-Break.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "frontends/headless/key_script.h"

namespace {

[[noreturn]] void fault(const char* what) {
    std::fprintf(stderr, "key script fuzzer: %s\n", what);
    std::abort();
}

struct Outcome {
    std::vector<lantern::TypedKey> keys;
    lantern::KeyScriptReader::Read end = lantern::KeyScriptReader::Read::End;
    std::string error;
    size_t errorLine = 0;
};

// The script read in pieces of the sizes given in turn.
Outcome readInPieces(std::string_view script, const std::vector<size_t>& sizes, lantern::KeyComments comments) {
    size_t reads = 0;
    lantern::KeyScriptReader reader(
        [&](char* buffer, size_t size, std::string&) {
            const size_t given = std::min({size, sizes[reads++ % sizes.size()], script.size()});
            std::copy_n(script.data(), given, buffer);
            script.remove_prefix(given);
            return given;
        },
        comments);
    Outcome outcome;
    lantern::KeyScriptReader::Read read;
    while ((read = reader.readMore(outcome.keys)) == lantern::KeyScriptReader::Read::Keys) {
    }
    outcome.end = read;
    outcome.error = reader.error();
    outcome.errorLine = reader.errorLine();
    return outcome;
}

bool sameKeys(const std::vector<lantern::TypedKey>& a, const std::vector<lantern::TypedKey>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const lantern::TypedKey& x, const lantern::TypedKey& y) {
                          return x.code == y.code && x.ctrlBreak == y.ctrlBreak;
                      });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::vector<size_t> sizes = {size_t(data[0] % 7) + 1, size_t(data[0] >> 3) + 1};
    const std::string_view script(reinterpret_cast<const char*>(data) + 1, size - 1);
    for (const lantern::KeyComments comments : {lantern::KeyComments::Allowed, lantern::KeyComments::Refused}) {
        const Outcome whole = readInPieces(script, {script.size() + 1}, comments);
        const Outcome pieces = readInPieces(script, sizes, comments);
        if (whole.end != pieces.end || whole.error != pieces.error || whole.errorLine != pieces.errorLine)
            fault("read in pieces, the script ends otherwise than read whole");
        // Until the error the same keys came, whichever way it was read.
        if (!sameKeys(whole.keys, pieces.keys)) fault("read in pieces, the script gives other keys");
        // "unterminated quoted text: " and 40 characters, each shown as at most \xNN, and "…".
        if (whole.error.size() > 30 + 40 * 4 + 3) fault("an error quotes more than a line's worth");
        if (whole.end != lantern::KeyScriptReader::Read::End && whole.error.find('\n') != std::string::npos)
            fault("an error message runs over lines");
        for (size_t i = 0; i < whole.keys.size(); ++i)
            if (whole.keys[i].ctrlBreak && whole.keys[i].code != 0) fault("a Ctrl-Break with a code");
        std::string error;
        const auto parsed = lantern::parseKeyScript(script, error, comments);
        if (parsed.has_value() != (whole.end == lantern::KeyScriptReader::Read::End) ||
            (parsed && !sameKeys(*parsed, whole.keys)) || (!parsed && error != whole.error))
            fault("parseKeyScript and the reader disagree");
    }
    return 0;
}
