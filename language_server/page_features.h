#pragma once
// The editor's requests on a page script, answered from the check's reading of it (the
// document must have been checked since its last change): each function gives the
// protocol's JSON for its answer.

#include <nlohmann/json.hpp>

#include "language_server/book_context.h"
#include "language_server/page_document.h"

namespace lantern {

// Diagnostics beyond this many are left out: a script of a few megabytes of noise would
// otherwise send the editor more than it can show.
inline constexpr size_t kMostDiagnostics = 2000;

nlohmann::json positionJson(TextPosition position);
nlohmann::json rangeJson(TextPosition start, TextPosition end);

// A finding as the protocol's diagnostic over a range, of the finding's severity, its
// message already UTF-8.
nlohmann::json diagnosticOf(const Finding& finding, TextPosition start, TextPosition end, std::string messageUtf8);
// The check's findings, each from its place to the end of its line.
nlohmann::json diagnosticsOf(const PageDocument& document, PositionEncoding encoding);
// A keyword's command, an argument line's meaning and value; null where there is nothing.
nlohmann::json hoverAt(const PageDocument& document, TextPosition at, PositionEncoding encoding);
// The name of each argument line within the range, before the line.
nlohmann::json inlayHints(const PageDocument& document, TextRange range, PositionEncoding encoding);
// Every keyword, with its argument lines as a snippet.
nlohmann::json completionItems(const PageDocument& document);
// The commands, in order, each over its keyword and argument lines.
nlohmann::json documentSymbols(const PageDocument& document, PositionEncoding encoding);
// Each text block and each list, from its keyword to its last line.
nlohmann::json foldingRanges(const PageDocument& document);
// The check's fix: a carriage return before each line feed that has none.
nlohmann::json formattingEdits(const PageDocument& document, PositionEncoding encoding);
// On the index page, a page number (or an index digit) in a text block: that page's file.
nlohmann::json definitionAt(const PageDocument& document, const BookContext& book, TextPosition at,
                            PositionEncoding encoding);

}  // namespace lantern
