#pragma once
// Text that came from outside (a key file's token, a file's name) quoted in a message of
// one line: control characters are shown as \xNN, so none reaches the terminal, and a long
// text is cut to its first few characters and "…", so a 50 MB token is no 50 MB message.

#include <cstddef>
#include <string>
#include <string_view>

namespace lantern {

inline constexpr size_t kQuotedTextLength = 40;

// At most maxLength bytes of text as they would show (a UTF-8 character is not cut), then
// "…" when there was more.
std::string quotedExcerpt(std::string_view text, size_t maxLength = kQuotedTextLength);

}  // namespace lantern
