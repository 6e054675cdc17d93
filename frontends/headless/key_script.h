#pragma once
// The keys of `lantern play --keys`: blank-separated tokens, each a key name (any case),
// a single character, a raw code #N, CtrlBreak, or a "quoted text" typed character by
// character. A key without a character becomes two codes, 0 and its scan code.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontends/headless/headless_console.h"

namespace lantern {

// The typed keys in order, or nothing with error naming the first token not understood.
std::optional<std::vector<TypedKey>> parseKeyScript(std::string_view script, std::string& error);

}  // namespace lantern
