/*
 * Folds the site's file names and bytes into a version from two zlib checksums, CRC-32 and
 * Adler-32, and writes the scripts and manifest that make the site work offline. Files are added
 * with addFile as they are written, and their bytes follow through addBytes. siteFilesScript then
 * lists every file but the service worker and site-files.js, in the order they were added, next to
 * the version.
 */
#include "publishing/offline_files.h"

#include <zlib.h>

#include <cstdio>
#include <nlohmann/json.hpp>

namespace lantern {

namespace {

constexpr std::string_view kServiceWorker = "service-worker.js";
constexpr std::string_view kSiteFiles = "site-files.js";

}  // namespace

void SiteVersion::addFile(std::string_view name) {
    files_.emplace_back(name);
    // The name with its end, so that moving bytes from one file to the next changes it.
    addBytes(name.data(), name.size());
    // The literal's terminating zero: "a" with bytes "bc" folds "a\0bc", and "ab" with bytes "c"
    // folds "ab\0c".
    addBytes("", 1);
}

void SiteVersion::addBytes(const void* bytes, size_t size) {
    const auto* data = static_cast<const Bytef*>(bytes);
    // crc_ starts at 0 and adler_ at 1, the starting values of the two checksums.
    crc_ = uint32_t(::crc32_z(crc_, data, size));
    adler_ = uint32_t(::adler32_z(adler_, data, size));
}

std::string SiteVersion::version() const {
    char hex[17];
    // Eight hex digits for each checksum fill 16 characters, and hex holds their terminating zero.
    std::snprintf(hex, sizeof hex, "%08x%08x", unsigned(crc_), unsigned(adler_));
    return hex;
}

std::string siteFilesScript(const SiteVersion& site) {
    std::vector<std::string> kept;
    for (const std::string& name : site.files())
        if (!isOfflineMachinery(name)) kept.push_back(name);
    const nlohmann::ordered_json files = {{"version", site.version()}, {"files", kept}};
    return "// Written by lantern publish: the site's files and their version, for service-worker.js.\n"
           "self.lanternSite = " +
           files.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) + ";\n";
}

std::string webAppManifest(const std::string& title) {
    const nlohmann::ordered_json manifest = {
        {"name", title},
        {"short_name", title},
        {"start_url", "."},
        {"scope", "."},
        {"display", "standalone"},
        {"background_color", "#202020"},
        {"theme_color", "#202020"},
        {"icons",
         {{{"src", "icon-192.png"}, {"sizes", "192x192"}, {"type", "image/png"}},
          {{"src", "icon-512.png"}, {"sizes", "512x512"}, {"type", "image/png"}}}},
    };
    return manifest.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

bool isOfflineMachinery(std::string_view name) { return name == kServiceWorker || name == kSiteFiles; }

}  // namespace lantern
