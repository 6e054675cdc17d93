/*
 * Builds a one-line escaped excerpt: the kept prefix ends on a UTF-8 character start, each control
 * byte becomes \xNN, and an ellipsis marks a cut.
 */
#include "platform/message_text.h"

#include <algorithm>

namespace lantern {

std::string quotedExcerpt(std::string_view text, size_t maxLength) {
    // For maxLength 0 and non-empty text, kept is 0 and the result is the ellipsis alone.
    size_t kept = std::min(text.size(), maxLength);
    // Back to the start of a UTF-8 character: continuation bytes are 10xxxxxx.
    if (kept < text.size())
        while (kept > 0 && (static_cast<unsigned char>(text[kept]) & 0xC0) == 0x80) --kept;
    std::string shown;
    for (const char c : text.substr(0, kept)) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes of 0x80 and above pass unchanged, so the UTF-8 characters kept stay whole.
        if (byte >= 0x20 && byte != 0x7F) {
            shown += c;
            continue;
        }
        constexpr char kHex[] = "0123456789abcdef";
        shown += "\\x";
        shown += kHex[byte >> 4];
        shown += kHex[byte & 15];
    }
    if (kept < text.size()) shown += "\xE2\x80\xA6";  // …
    return shown;
}

}  // namespace lantern
