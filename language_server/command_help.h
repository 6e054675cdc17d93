#pragma once
// What each command of a page script does and what becomes of the value on each of its
// argument lines, in words for the editor's hover. The commands and their lines come
// from the command table; only the words are kept here.

#include <optional>
#include <string>
#include <string_view>

#include "page_interpreter/command_table.h"

namespace lantern {

// One sentence on what the command draws or does; empty for a keyword without one.
std::string_view commandSummary(std::string_view keyword);

// The hover of a keyword: what it does and its argument lines, in Markdown.
std::string keywordHover(const ScriptCommand& command);

// What the program does with the value an argument line keeps (value, as the command keeps
// it), when that says more than the value: a thickness it refuses, a pattern it ignores.
std::optional<std::string> valueEffect(const ScriptCommand& command, const ArgumentLine& argument, int32_t value);

// The command's argument lines as a snippet: the keyword, then a placeholder for each line.
std::string commandSnippet(const ScriptCommand& command, std::string_view lineEnd);

}  // namespace lantern
