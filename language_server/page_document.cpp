/*
 * Converts between file: URIs and paths, and builds the two kinds of open document from a URI, a
 * version and text. The name taken from a page's URI is what the tests for the index page and the
 * menu bar compare.
 */
#include "language_server/page_document.h"

#include <cctype>

#include "book_file/book_file.h"
#include "viewer/book_layout.h"

namespace lantern {

namespace {

constexpr std::string_view kFileScheme = "file://";

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<std::filesystem::path> pathOfFileUri(std::string_view uri) {
    if (!uri.starts_with(kFileScheme)) return std::nullopt;
    uri.remove_prefix(kFileScheme.size());
    // "file://host/path": only the local host's files are ours.
    const size_t slash = uri.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    const std::string_view host = uri.substr(0, slash);
    if (!host.empty() && host != "localhost") return std::nullopt;
    std::string path;
    for (size_t i = slash; i < uri.size(); ++i) {
        // Only a % followed by two hex digits is decoded; any other % stays as it is, so "a%2"
        // keeps all three characters.
        if (uri[i] == '%' && i + 2 < uri.size() && hexValue(uri[i + 1]) >= 0 && hexValue(uri[i + 2]) >= 0) {
            path += char(hexValue(uri[i + 1]) * 16 + hexValue(uri[i + 2]));
            i += 2;
        } else {
            path += uri[i];
        }
    }
    return std::filesystem::path(path);
}

std::string fileUriOf(const std::filesystem::path& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri(kFileScheme);
    for (const char c : path.string()) {
        const auto byte = uint8_t(c);
        if (std::isalnum(byte) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            uri += c;
        } else {
            uri += '%';
            uri += kHex[byte >> 4];
            uri += kHex[byte & 15];
        }
    }
    return uri;
}

namespace {

// The file name a URI ends in: a file's, or the last part of any other URI.
std::string nameOfUri(std::string_view uri, const std::optional<std::filesystem::path>& path) {
    if (path) return path->filename().string();
    // For a URI that is no file, such as "untitled:Untitled-1", the name is what follows the last
    // slash or colon: "Untitled-1".
    const size_t slash = uri.find_last_of("/:");
    return std::string(slash == std::string_view::npos ? uri : uri.substr(slash + 1));
}

}  // namespace

PageDocument openPageDocument(std::string uri, int version, std::string_view utf8) {
    PageDocument document;
    document.uri = std::move(uri);
    std::optional<std::filesystem::path> path = pathOfFileUri(document.uri);
    document.name = nameOfUri(document.uri, path);
    if (path) document.path = std::move(*path);
    // checked stays empty, so the document has to be checked before any feature reads its outline.
    document.version = version;
    document.text = PageText(utf8);
    return document;
}

bool isBookFileUri(std::string_view uri) { return nameOfUri(uri, pathOfFileUri(uri)) == kBookFileName; }

void BookFileDocument::setText(std::string utf8) {
    // text and places are set together here, so places maps positions of the text just set.
    text = std::move(utf8);
    places = PageText(text);
}

BookFileDocument openBookFileDocument(std::string uri, int version, std::string utf8) {
    BookFileDocument document;
    document.uri = std::move(uri);
    if (auto path = pathOfFileUri(document.uri)) document.path = std::move(*path);
    document.version = version;
    document.setText(std::move(utf8));
    return document;
}

bool isShownWithMenuBarPage(const PageDocument& document) { return isShownWithMenuBar(document.name); }

bool isIndexPage(const PageDocument& document) { return document.name == kIndexPageName; }

}  // namespace lantern
