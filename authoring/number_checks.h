#pragma once
// What the number rule makes of an argument line, told the way an author needs to hear
// it: whether the line is a number at all, and whether its value survives the 16- or
// 8-bit field that the command keeps it in.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "page_interpreter/command_table.h"

namespace lantern {

// True when the whole line is a number by the rule (parseNumber), zero included.
bool isNumberText(std::string_view text);
// The same for a line whose value by the number rule is known already (value: parseNumber(text)).
bool isNumberText(std::string_view text, int32_t value);

// Why the line is read as 0, e.g. `"12 " is not a number (blank after it)`.
std::string describeNonNumber(std::string_view text);

// A message when the value (parseNumber(text)) does not arrive in the field of a number kind as written (bits lost, or a
// sign that the field does not have); nothing when it does.
std::optional<std::string> describeFieldLoss(std::string_view text, int32_t value, ArgumentKind field);

// The line in double quotes for a message: control characters escaped, long lines shortened.
std::string quotedLine(std::string_view text);

}  // namespace lantern
