#pragma once
// The keys of `lantern play --keys`: blank-separated tokens, each a key name (any case),
// a single character, a raw code #N, CtrlBreak, or a "quoted text" typed character by
// character. A key without a character becomes two codes, 0 and its scan code.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pc/console_model.h"

namespace lantern {

// A key file may say why: there a # where a token could start begins a comment to the end
// of the line, unless a digit follows it (#27 is still the raw code 27; "#" types a #).
enum class KeyComments { Refused, Allowed };

// The typed keys in order, or nothing with error naming the first token not understood.
std::optional<std::vector<TypedKey>> parseKeyScript(std::string_view script, std::string& error,
                                                    KeyComments comments = KeyComments::Refused);

}  // namespace lantern
