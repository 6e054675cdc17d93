/*
 * Turns a checked page into the protocol's JSON answers. Most of the answers walk the outline the
 * check made, whose commands and argument lines count lines from 1 and are taken in line order.
 * They convert through PageText, whose lines count from 0, into positions in the client's
 * encoding. Every function that reads the outline dereferences document.checked, so the document
 * must have been checked since its last change.
 */
#include "language_server/page_features.h"

#include <algorithm>
#include <cctype>

#include "authoring/number_checks.h"
#include "language_server/command_help.h"
#include "page_interpreter/number_rule.h"
#include "viewer/book_layout.h"

namespace lantern {

namespace {

using nlohmann::json;

// The protocol's numbers for a function symbol, a keyword completion item, snippet insert text and
// a parameter inlay hint.
constexpr int kSymbolFunction = 12;
constexpr int kCompletionKeyword = 14;
constexpr int kSnippetFormat = 2;
constexpr int kHintParameter = 2;

// The whole of a line (from 0), without its line end.
json lineRange(const PageText& text, int line, PositionEncoding encoding) {
    return rangeJson(text.positionOf(text.lineStart(line), encoding), text.positionOf(text.lineEnd(line), encoding));
}

// Dereferences checked without a test: the caller must pass a document that has been checked.
const ScriptOutline& outlineOf(const PageDocument& document) { return document.checked->outline; }

// The last line (from 0) a command read: its text block's "~" or its last argument line.
int lastLineOf(const PageDocument& document, const OutlineCommand& command) {
    // An endOffset of 0 means the command read nothing past its keyword line. Otherwise endOffset
    // is one past the last byte read, so the byte before it gives the last line, never earlier
    // than the keyword's line.
    if (command.endOffset == 0) return command.line - 1;
    return std::max(command.line - 1, document.text.lineOf(command.endOffset - 1));
}

std::string argumentHover(const OutlineCommand& command, const OutlineArgument& read) {
    const ArgumentLine& argument = *read.argument;
    // The argument's index in the command's list of argument lines, found from its address; it is
    // shown counting from 1, as is the group.
    const size_t place = size_t(&argument - command.command->arguments.data());
    std::string hover = "**" + std::string(argument.name) + "**, line " + std::to_string(place + 1) + " of " +
                        std::to_string(command.command->arguments.size()) + " of `" +
                        std::string(command.command->keyword) + "`";
    if (command.command->shape == CommandShape::GroupList) hover += " (group " + std::to_string(read.group + 1) + ")";
    hover += "\n\n";
    const std::string quoted = utf8FromPageBytes(quotedLine(read.text));
    // Text and alignment lines return here; the three number kinds fall through to the reading of
    // the number below.
    switch (argument.kind) {
    case ArgumentKind::Text: return hover + "The text " + quoted + ", as it stands.";
    case ArgumentKind::Alignment: {
        for (const AlignmentChoice& choice : alignmentChoices())
            if (read.text == choice.line) return hover + quoted + " chooses an alignment.";
        return hover + quoted + " chooses no alignment: the text keeps the one in force.";
    }
    case ArgumentKind::Coordinate:
    case ArgumentKind::Unsigned16:
    case ArgumentKind::Byte: break;
    }
    if (!read.isNumber) {
        hover += utf8FromPageBytes(describeNonNumber(read.text)) + ": it reads **0**.";
    } else {
        hover += quoted + " reads **" + std::to_string(read.value) + "**.";
        if (auto loss = describeFieldLoss(read.text, parseNumber(read.text), argument.kind))
            hover += " " + utf8FromPageBytes(*loss) + ".";
    }
    if (auto effect = valueEffect(*command.command, argument, read.value)) hover += "\n\n" + *effect;
    return hover;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

json positionJson(TextPosition position) { return {{"line", position.line}, {"character", position.character}}; }

json rangeJson(TextPosition start, TextPosition end) {
    return {{"start", positionJson(start)}, {"end", positionJson(end)}};
}

json diagnosticOf(const Finding& finding, TextPosition start, TextPosition end, std::string messageUtf8) {
    // The protocol's severities: 1 error, 2 warning, 3 information.
    constexpr int kSeverities[] = {2, 1, 3};
    return {{"range", rangeJson(start, end)},
            {"severity", kSeverities[size_t(finding.severity)]},
            {"source", "lantern check"},
            {"message", std::move(messageUtf8)}};
}

json diagnosticsOf(const PageDocument& document, PositionEncoding encoding) {
    json diagnostics = json::array();
    for (const Finding& finding : document.checked->findings) {
        // At most kMostDiagnostics findings are sent; the rest of the page's findings are dropped.
        if (diagnostics.size() == kMostDiagnostics) break;
        const TextPosition start = document.text.positionOfFinding(finding.line, finding.column, encoding);
        // Each diagnostic runs from the finding's place to the end of its line.
        const TextPosition end = document.text.positionOf(document.text.lineEnd(start.line), encoding);
        diagnostics.push_back(diagnosticOf(finding, start, end, utf8FromPageBytes(finding.message)));
    }
    return diagnostics;
}

json hoverAt(const PageDocument& document, TextPosition at, PositionEncoding encoding) {
    const int line = document.text.lineOf(document.text.offsetOf(at, encoding)) + 1;
    std::vector<std::string> parts;
    for (const OutlineCommand& command : outlineOf(document).commands) {
        // line counts from 1, like the outline. Commands past the hovered line end the walk, and a
        // command whose last line is above it is skipped. A command spanning the line adds its
        // keyword's help if this is its keyword line, and an argument's help for each argument
        // read on the line.
        if (command.line > line) break;
        if (command.line == line) parts.push_back(keywordHover(*command.command));
        if (lastLineOf(document, command) + 1 < line) continue;
        for (const OutlineArgument& read : command.arguments)
            if (read.line == line) parts.push_back(argumentHover(command, read));
    }
    // No part gives a null result, which tells the client there is no hover; otherwise the parts
    // are joined with a markdown rule.
    if (parts.empty()) return nullptr;
    std::string value;
    for (const std::string& part : parts) value += (value.empty() ? "" : "\n\n---\n\n") + part;
    return {{"contents", {{"kind", "markdown"}, {"value", value}}},
            {"range", lineRange(document.text, line - 1, encoding)}};
}

json inlayHints(const PageDocument& document, TextRange range, PositionEncoding encoding) {
    json hints = json::array();
    // The requested lines, made to count from 1 and taken with both ends included; each argument
    // line among them gets its argument's name and a colon at the line's start.
    const int first = range.start.line + 1;
    const int last = range.end.line + 1;
    for (const OutlineCommand& command : outlineOf(document).commands) {
        if (command.line > last) break;
        for (const OutlineArgument& read : command.arguments) {
            if (read.line < first || read.line > last) continue;
            hints.push_back(
                {{"position", positionJson(document.text.positionOf(document.text.lineStart(read.line - 1), encoding))},
                 {"label", std::string(read.argument->name) + ":"},
                 {"kind", kHintParameter},
                 {"paddingRight", true}});
        }
    }
    return hints;
}

json completionItems(const PageDocument& document) {
    // The line end the page already uses, so that the snippet's lines are lines of it.
    const std::string& bytes = document.text.bytes();
    // Only the page's first line end decides: a lone CR gives CR, while CR LF, a lone LF or no
    // line end at all gives CR LF.
    const size_t end = bytes.find_first_of("\r\n");
    const std::string_view lineEnd =
        end != std::string::npos && bytes[end] == '\r' && (end + 1 == bytes.size() || bytes[end + 1] != '\n') ? "\r"
                                                                                                              : "\r\n";
    json items = json::array();
    for (const ScriptCommand& command : scriptCommands()) {
        items.push_back({{"label", std::string(command.keyword)},
                         {"kind", kCompletionKeyword},
                         {"detail", std::string(commandSummary(command.keyword))},
                         {"documentation", {{"kind", "markdown"}, {"value", keywordHover(command)}}},
                         {"insertTextFormat", kSnippetFormat},
                         {"insertText", commandSnippet(command, lineEnd)}});
    }
    return items;
}

json documentSymbols(const PageDocument& document, PositionEncoding encoding) {
    json symbols = json::array();
    for (const OutlineCommand& command : outlineOf(document).commands) {
        std::string detail;
        for (const OutlineArgument& read : command.arguments) {
            // The detail shows only the first group's arguments and stops adding once it passes 60
            // bytes, so it can end up one argument longer than that.
            if (read.group > 0 || detail.size() > 60) break;
            if (!detail.empty()) detail += ", ";
            // A number line shows the value read, which is 0 for a line that is no number.
            const bool isText =
                read.argument->kind == ArgumentKind::Text || read.argument->kind == ArgumentKind::Alignment;
            detail += std::string(read.argument->name) + " " +
                      (isText ? utf8FromPageBytes(read.text) : std::to_string(read.value));
        }
        // The symbol spans from the keyword line to the command's last line; its selection is the
        // keyword line alone.
        const int first = command.line - 1;
        const json keyword = lineRange(document.text, first, encoding);
        symbols.push_back({{"name", std::string(command.command->keyword)},
                           {"detail", detail},
                           {"kind", kSymbolFunction},
                           {"range", rangeJson(document.text.positionOf(document.text.lineStart(first), encoding),
                                               document.text.positionOf(
                                                   document.text.lineEnd(lastLineOf(document, command)), encoding))},
                           {"selectionRange", keyword}});
    }
    return symbols;
}

json foldingRanges(const PageDocument& document) {
    json ranges = json::array();
    for (const OutlineCommand& command : outlineOf(document).commands) {
        // Fixed-shape commands never fold. Any other command folds only when it reads beyond its
        // keyword line, with both lines counted from 0.
        if (command.command->shape == CommandShape::Fixed) continue;
        const int last = lastLineOf(document, command);
        if (last > command.line - 1) ranges.push_back({{"startLine", command.line - 1}, {"endLine", last}});
    }
    return ranges;
}

json formattingEdits(const PageDocument& document, PositionEncoding encoding) {
    json edits = json::array();
    const std::string& bytes = document.text.bytes();
    // Only the bytes the fix adds are edits: the rest of the text, and any character the
    // code page lacks, stays as the editor has it.
    for (size_t at = bytes.find('\n'); at != std::string::npos; at = bytes.find('\n', at + 1)) {
        // An LF after a CR is already a whole line end. Each lone LF gets a CR inserted before it,
        // as an empty-range edit at the LF's own place: for "a", LF, "b", CR LF, "c" one edit
        // inserts CR at offset 1. All places come from the unchanged text, as the protocol reads a
        // list of edits.
        if (at > 0 && bytes[at - 1] == '\r') continue;
        const TextPosition place = document.text.positionOf(at, encoding);
        edits.push_back({{"range", rangeJson(place, place)}, {"newText", "\r"}});
    }
    return edits;
}

json definitionAt(const PageDocument& document, const BookContext& book, TextPosition at, PositionEncoding encoding) {
    // Only the index page links numbers to pages.
    if (!isIndexPage(document)) return nullptr;
    const std::string& bytes = document.text.bytes();
    const size_t offset = document.text.offsetOf(at, encoding);
    for (const OutlineCommand& command : outlineOf(document).commands) {
        if (command.command->shape != CommandShape::TextBlock || command.arguments.empty()) continue;
        // The argument's line counts from 1 and lineStart counts from 0, so this is the start of
        // the line after the last argument line: the block's body.
        const size_t bodyStart = document.text.lineStart(command.arguments.back().line);
        // Only a place inside the body, before endOffset, is looked at.
        if (offset < bodyStart || offset >= command.endOffset) continue;
        // The number the place is in, or just after.
        size_t first = offset;
        // A place just after a number, as at the end of "12", steps back onto its last digit; a
        // place touching no digit has no definition.
        if ((first == bytes.size() || !isDigit(bytes[first])) && first > bodyStart && isDigit(bytes[first - 1]))
            --first;
        if (first >= bytes.size() || !isDigit(bytes[first])) return nullptr;
        while (first > bodyStart && isDigit(bytes[first - 1])) --first;
        size_t last = first;
        while (last < command.endOffset && isDigit(bytes[last])) ++last;
        const std::string_view digits = std::string_view(bytes).substr(first, last - first);
        // More than four digits is no page, which also keeps stoi within an int.
        if (digits.size() > 4) return nullptr;
        std::string_view body = std::string_view(bytes).substr(bodyStart, command.endOffset - bodyStart);
        // The body without its trailing ~, line ends and spaces. A block "3~" is the lone digit 3,
        // read as an index label through pageOfIndexDigit, while a block "see 12" opens page 12.
        while (!body.empty() &&
               (body.back() == '~' || body.back() == '\r' || body.back() == '\n' || body.back() == ' '))
            body.remove_suffix(1);
        // A block that is one digit is the label of an index entry: the page that digit opens.
        std::optional<int> page = body == digits && digits.size() == 1
                                      ? book.pageOfIndexDigit(digits[0])
                                      : std::optional<int>(std::stoi(std::string(digits)));
        // The page must lie between kFirstPage and the book's last page, and the page being edited
        // must be a file, since the target is looked for in its folder.
        if (!page || *page < kFirstPage || *page > book.lastPage || document.path.empty()) return nullptr;
        const std::filesystem::path target = document.path.parent_path() / pageName(*page);
        std::error_code error;
        // The error_code overload reports a missing file as false instead of throwing; the answer
        // points at the start of the existing page file.
        if (!std::filesystem::is_regular_file(target, error)) return nullptr;
        return {{"uri", fileUriOf(target)}, {"range", rangeJson({0, 0}, {0, 0})}};
    }
    return nullptr;
}

}  // namespace lantern
