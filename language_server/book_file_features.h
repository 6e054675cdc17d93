#pragma once
// The editor's requests on a book file (book.toml): what its keys mean, which page a page
// number names and where that page's file is.

#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "language_server/book_context.h"
#include "language_server/page_document.h"

namespace lantern {

// What a key of the book file means ("title", "order.first_page", "index.3" ...), in a
// sentence or two; nothing for a key the book file does not know.
std::optional<std::string_view> bookFileKeyMeaning(std::string_view key);

// On a key, what it means; on a page number, that page and whether the book has it.
nlohmann::json bookFileHoverAt(const BookFileDocument& document, const BookContext& book, TextPosition at,
                               PositionEncoding encoding);
// On a page number, the page's file (null when the folder lacks it).
nlohmann::json bookFileDefinitionAt(const BookFileDocument& document, const BookContext& book, TextPosition at,
                                    PositionEncoding encoding);

}  // namespace lantern
